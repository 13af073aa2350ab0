// SPDX-License-Identifier: GPL-3.0-or-later
// A log of tests/logs/fixtures, whole, as bytes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TOLVANE_LOG_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
