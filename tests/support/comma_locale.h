// SPDX-License-Identifier: GPL-3.0-or-later
// A locale that writes numbers with a decimal comma (German, de_DE.UTF-8),
// for tests that check that no number the program shows follows the user's
// locale. The locale is compiled once per process into a private directory
// (LOCPATH), so the machine needs only glibc's locale sources.
#pragma once

#if !defined(_WIN32)

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace tolvane {

// Sets LC_ALL to de_DE.UTF-8 for the life of the object; true when the C
// library then really writes 1.5 as "1,5".
class CommaLocale {
public:
    CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {
        static TempDir directory;
        static const bool compiled =
            std::system(("localedef -i de_DE -f UTF-8 '" + (directory / "de_DE.utf8").string() +
                         "' >/dev/null 2>&1")
                            .c_str()) == 0;
        if (compiled) {
            ::setenv("LOCPATH", directory.Path().c_str(), 1);
            std::setlocale(LC_ALL, "de_DE.UTF-8");
        }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    static bool WritesComma() {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }

private:
    std::string m_previous;
};

}  // namespace tolvane

#endif
