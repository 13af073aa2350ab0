// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/registry_hive.h"

#include <gtest/gtest.h>

#include <string>

#include "registry/registry.h"

using namespace tolvane;

namespace {

using namespace std::string_literals;

constexpr const char* kVersionKey = "HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00";

std::string Dword(uint32_t number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(char((number >> shift) & 0xFF));
    }
    return bytes;
}

Hive OneValue(uint32_t type, const std::string& data, const std::string& name = "Value") {
    Hive hive;
    Hive::SetValue(hive.CreateKey(kVersionKey), name, type, data);
    return hive;
}

TEST(HiveFormat, WritesEachTypeInTheFormRegeditWrites) {
    Hive hive;
    HiveKey& key = hive.CreateKey(kVersionKey);
    Hive::SetValue(key, "Pinned", REG_DWORD, Dword(1));
    Hive::SetValue(key, "MruList", REG_SZ, "FN31pr,JN58td\0"s);
    Hive::SetValue(key, "Path", REG_SZ, "C:\\Tolvane \"1\"\0"s);
    Hive::SetValue(key, "Expand", REG_EXPAND_SZ, "%A%\0"s);
    Hive::SetValue(key, "Blob", REG_BINARY, "\x00\xff"s);
    Hive::SetValue(key, "", REG_SZ, "default\0"s);
    hive.CreateKey(std::string(kVersionKey) + "\\MainDlg");

    EXPECT_EQ(FormatHive(hive),
              "REGEDIT4\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n"
              "\"Pinned\"=dword:00000001\r\n"
              "\"MruList\"=\"FN31pr,JN58td\"\r\n"
              "\"Path\"=\"C:\\\\Tolvane \\\"1\\\"\"\r\n"
              "\"Expand\"=hex(2):25,41,25,00\r\n"
              "\"Blob\"=hex:00,ff\r\n"
              "@=\"default\"\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00\\MainDlg]\r\n"
              "\r\n");
}

struct RoundTripCase {
    const char* what;
    uint32_t type;
    std::string data;
    std::string name;
};

TEST(HiveFormat, EveryValueSurvivesARoundTripByteForByte) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte) {
        allBytes.push_back(char(byte));
    }
    const RoundTripCase cases[] = {
        {"dword", REG_DWORD, Dword(0xFFFFFE0C), "top"},
        {"dword of 2 bytes", REG_DWORD, "\x01\x02"s, "odd"},
        {"string", REG_SZ, "FN31pr\0"s, "MruList"},
        {"escapes", REG_SZ, "\\\"\\\\\"\0"s, "Quote\"And\\Back"},
        {"bytes above 127", REG_SZ, "M\xFCnchen Z\xC3\xBCrich \x80\xFF\0"s, "Na\xEFve"},
        {"empty string", REG_SZ, "\0"s, "Empty"},
        {"string without NUL", REG_SZ, "FN31"s, "NoNul"},
        {"string with NUL inside", REG_SZ, "A\0B\0"s, "Inner"},
        {"string with line breaks", REG_SZ, "a\r\nb\nc\0"s, "Lines"},
        {"no bytes at all", REG_SZ, ""s, "Nothing"},
        {"expandable", REG_EXPAND_SZ, "%HOME%\\x\0"s, "Expand"},
        {"binary, every byte, several lines", REG_BINARY, allBytes, "Blob"},
        {"empty binary", REG_BINARY, ""s, "Zero"},
        {"other type", 0xB, "\x01\x02\x03\x04\x05\x06\x07\x08"s, "Qword"},
        {"default value", REG_SZ, "x\0"s, ""},
    };
    for (const RoundTripCase& c : cases) {
        const std::string text = FormatHive(OneValue(c.type, c.data, c.name));
        const auto parsed = ParseHive(text);
        ASSERT_TRUE(parsed) << c.what << "\n" << text;
        const HiveKey* key = parsed->FindKey(kVersionKey);
        ASSERT_NE(key, nullptr) << c.what;
        ASSERT_EQ(key->values.size(), 1u) << c.what;
        EXPECT_EQ(key->values[0].name, c.name) << c.what;
        EXPECT_EQ(key->values[0].type, c.type) << c.what;
        EXPECT_EQ(key->values[0].data, c.data) << c.what;
        EXPECT_EQ(FormatHive(*parsed), text) << c.what;
    }
}

TEST(HiveFormat, LongHexListsAreContinuedOnShortLines) {
    const std::string text = FormatHive(OneValue(REG_BINARY, std::string(300, '\x7f')));
    std::size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_LE(end - start, 80u);
        start = end + 2;
        ++lines;
    }
    EXPECT_GT(lines, 10);
}

TEST(HiveParse, AcceptsWhatAPersonOrRegeditWrites) {
    const auto hive = ParseHive(
        "\xEF\xBB\xBFREGEDIT4\n"
        "; my settings\n"
        "\n"
        "[hkey_current_user\\SOFTWARE\\ferrowen\\tolvane\\1.00]\n"
        "\"Pinned\" = dword:1\n"
        "\"MruList\"=\"FN31pr\"\n"
        "\"Path\"=\"C:\\temp\"\n"
        "\"Blob\"=hex:01,02,\\\n"
        "  03 , 0A\n"
        "\"Gone\"=\"x\"\n"
        "\"Gone\"=-\n"
        "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n"
        "\"pinned\"=DWORD:0000000A\r\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\n"
        "\"x\"=\"y\"\n"
        "[-HKEY_CURRENT_USER\\Software\\Other]\n"
        "\"ignored\"=\"under a deletion\"\n");
    ASSERT_TRUE(hive);
    ASSERT_EQ(hive->Keys().size(), 1u);
    const HiveKey* key = hive->FindKey(kVersionKey);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 4u);
    EXPECT_EQ(key->values[0].name, "Pinned");
    EXPECT_EQ(key->values[0].data, Dword(10));
    EXPECT_EQ(Hive::FindValue(*key, "mrulist")->data, "FN31pr\0"s);
    EXPECT_EQ(Hive::FindValue(*key, "Path")->data, "C:\\temp\0"s);
    EXPECT_EQ(Hive::FindValue(*key, "Blob")->data, "\x01\x02\x03\x0a"s);
    EXPECT_EQ(Hive::FindValue(*key, "Gone"), nullptr);
}

TEST(HiveParse, RefusesWhatIsNotTheFormat) {
    const char* cases[] = {
        "Windows Registry Editor Version 5.00\r\n",
        "REGEDIT4\r\nnot a line of the format\r\n",
        "REGEDIT4\r\n\"Orphan\"=dword:00000001\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\\\Software]\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=\"unterminated\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=\"x\" trailing\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=dword:123456789\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=dword:\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=hex:0g\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=hex:100\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=hex(z):00\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"=qword:00\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"a\"\r\n",
        "\x01\x02\x03garbage",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ParseHive(text)) << text;
    }
    EXPECT_TRUE(ParseHive(""));
    EXPECT_TRUE(ParseHive("\r\n\r\n"));
}

TEST(Hive, KeysAndNamesIgnoreLetterCaseAndKeepTheirFirstSpelling) {
    Hive hive;
    HiveKey& key = hive.CreateKey("HKEY_CURRENT_USER\\Software\\Ferrowen");
    EXPECT_TRUE(Hive::SetValue(key, "MruList", REG_SZ, "a\0"s));
    EXPECT_TRUE(Hive::SetValue(hive.CreateKey("hkey_current_user\\software\\FERROWEN"), "MRULIST",
                               REG_SZ, "b\0"s));
    EXPECT_FALSE(Hive::SetValue(key, "mrulist", REG_SZ, "b\0"s));  // nothing changes
    ASSERT_EQ(hive.Keys().size(), 1u);
    EXPECT_EQ(hive.Keys()[0].path, "HKEY_CURRENT_USER\\Software\\Ferrowen");
    ASSERT_EQ(key.values.size(), 1u);
    EXPECT_EQ(key.values[0].name, "MruList");

    // Keys above a stored key exist; siblings and partial names do not.
    EXPECT_TRUE(hive.KeyExists("HKEY_CURRENT_USER\\SOFTWARE"));
    EXPECT_FALSE(hive.KeyExists("HKEY_CURRENT_USER\\Soft"));
    EXPECT_FALSE(hive.KeyExists("HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane"));
}

}  // namespace
