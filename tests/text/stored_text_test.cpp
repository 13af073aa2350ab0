// SPDX-License-Identifier: GPL-3.0-or-later
// Stored names decoded for display, and what is stored back after an edit.
#include "text/stored_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;

TEST(StoredTextTest, Utf8IsShownAsItIsAndAnythingElseAsWindows1252) {
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"ASCII", "FN31pr Home", "FN31pr Home"},
        {"UTF-8", "M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x93\xA1",
         "M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x93\xA1"},
        {"Windows-1252 letter", "M\xFCnchen", "M\xC3\xBCnchen"},
        {"Windows-1252 euro and quotes", "\x80 \x93x\x94",
         "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"undefined 1252 code", "\x81", "\xC2\x81"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"cut short", "ab\xC3", "ab\xC3\x83"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredTextAsUtf8(c.bytes), c.shown) << c.what;
    }
}

TEST(StoredTextTest, AnUnchangedTextKeepsItsBytes) {
    EXPECT_EQ(TextToStore("M\xFCnchen", "M\xC3\xBCnchen"), "M\xFCnchen");
    EXPECT_EQ(TextToStore("M\xFCnchen", "Muenchen"), "Muenchen");
    EXPECT_EQ(TextToStore("Home", "Home"), "Home");
    EXPECT_EQ(TextToStore("", "Caf\xC3\xA9"), "Caf\xC3\xA9");
}
