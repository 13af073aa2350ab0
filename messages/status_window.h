// SPDX-License-Identifier: GPL-3.0-or-later
// Collects lines of text and shows them in one modal message box: a status
// message ("Tolvane Status", OK) or the one yes/no question ("Tolvane Query.").
#pragma once

#include <deque>
#include <string>

#include "messages/message_box.h"

namespace tolvane {

class CStatusWindow {
public:
    // The kind of box Show opens: a status message (callers pass kStatus;
    // any value but kQuestion is one) or the yes/no question.
    enum Kind : int {
        kStatus = 0,
        kQuestion = 1,
    };

    // Keep at most 20 lines; further lines are dropped.
    void AddLine(const std::string& text);
    // printf-style; the whole formatted text is kept, however long.
    void AddFormatted(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Appends `text` (when not null) whatever the count, then shows every line
    // in one box owned by `owner` and empties the list. Returns 'Y' or 'N' for
    // a question, ' ' for a status message or when there was nothing to show.
    int Show(const char* text, Kind kind, WindowHandle owner);

    std::size_t LineCount() const {
        return m_lines.size();
    }

    bool m_defaultNo = false;
    std::string m_strCaption;

private:
    std::deque<std::string> m_lines;
};

}  // namespace tolvane
