// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "tests/support/comma_locale.h"

using namespace tolvane;

namespace {

TEST(ReadDecimal, ReadsTheWayAtofDoesInTheCLocale) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"41.729", 41.729},
        {"-72.708", -72.708},
        {" \t\v\f\r\n 3.5", 3.5},
        {"+2.25", 2.25},
        {"1.5e2", 150.0},
        {"1E-1x", 0.1},
        {"1e", 1.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"7.", 7.0},
        {"12abc", 12.0},
        {"41.7,9", 41.7},
        {"", 0.0},
        {"abc", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"+-1", 0.0},
        {"- 1", 0.0},
        {"1 2", 1.0},
        {"00012", 12.0},
        {"41,729", 41.0},
        // Only finite decimal numbers: these would be inf, nan or hexadecimal.
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"NAN(1)", 0.0},
        {"1e999", 0.0},
        {"-1e999", 0.0},
        {"0x1p3", 0.0},
        {"0x10", 0.0},
        {"1e-999", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ReadDecimal(std::string(100000, '9') + "x"), 0.0);  // beyond any double
    EXPECT_EQ(ReadDecimal("0." + std::string(100000, '0') + "1"), 0.0);
}

TEST(ReadInteger, ReadsTheWayAtoiDoesAndClampsOutOfRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"3", 3},
        {" 1", 1},
        {"\t-12x", -12},
        {"+7", 7},
        {"x", 0},
        {"", 0},
        {"2.9", 2},
        {"- 1", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"4294967296", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(AppendFixed, PrintsWhatPrintfPrintsWithThreeDecimals) {
    const double values[] = {
        41.71449, -72.708, 0.0,    -0.0004, 2.0005, 41.7145, 0.0005,
        -0.0005,  180.0,   -180.0, 89.9995, 1e20,   5e-324,  1.7976931348623157e308};
    for (const double value : values) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.3f", value);
        std::string out = "x";
        AppendFixed(out, value, 3);
        EXPECT_EQ(out, std::string("x") + expected);
    }
    std::string out;
    AppendFixed(out, 41.71449, 3);
    EXPECT_EQ(out, "41.714");
}

TEST(AppendFixed, PrintsWhatPrintfPrintsForAnyValueAndDecimals) {
    // Values of every size the program prints (and ties, which are exact in
    // binary: 0.125 to two decimals), with 0 to 9 decimals.
    std::mt19937_64 engine(1866);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = i % 10;
        double value = std::ldexp(unit(engine), int(engine() % 80) - 20);
        if (i % 7 == 0) {
            value = std::ldexp(double(engine() % 4096), -int(engine() % 12));
        }
        value = i % 2 == 0 ? value : -value;
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        std::string out;
        AppendFixed(out, value, decimals);
        ASSERT_EQ(out, expected) << value << " to " << decimals;
    }
}

// A user whose locale writes decimal commas still gets "." both ways.
TEST(NumberText, IgnoresTheUsersLocale) {
#if !defined(_WIN32)
    const CommaLocale german;  // compiles glibc's German locale for this process
#endif
    // glibc's names, then Windows'.
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8",          "fr_FR.UTF-8",
                                        "nl_NL.UTF-8", "German_Germany.1252", "French_France.1252"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    std::string out;
    AppendFixed(out, 41.729, 3);
    const double read = ReadDecimal("41.729");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(out, "41.729");
    EXPECT_EQ(read, 41.729);
}

}  // namespace
