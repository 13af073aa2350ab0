// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes answered by the test instead of the user: every box the
// program asks for is recorded, and answered with `answer` (or the next of
// `answers`), for the life of the object.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "messages/message_box.h"

namespace tolvane {

struct RecordedBox {
    WindowHandle owner;
    std::string text;
    std::string caption;
    unsigned flags;
};

class RecordedBoxes {
public:
    RecordedBoxes() {
        SetMessageBoxPresenter([this](WindowHandle owner, const std::string& text,
                                      const std::string& caption, unsigned flags) {
            boxes.push_back({owner, text, caption, flags});
            if (!answers.empty()) {
                const int next = answers.front();
                answers.pop_front();
                return next;
            }
            return answer;
        });
    }
    ~RecordedBoxes() { SetMessageBoxPresenter({}); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    // The boxes' texts, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const RecordedBox& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    std::vector<RecordedBox> boxes;
    int answer = kIdOk;
    std::deque<int> answers;
};

}  // namespace tolvane
