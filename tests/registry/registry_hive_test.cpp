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
        "Windows Registry Editor Version 6.00\r\n",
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

// UTF-8 text as UTF-16LE, as the registry editor of Windows writes its files.
std::string Utf16Le(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        uint32_t code = byte;
        std::size_t length = 1;
        if (byte >= 0xF0) {
            code = byte & 0x07, length = 4;
        } else if (byte >= 0xE0) {
            code = byte & 0x0F, length = 3;
        } else if (byte >= 0xC0) {
            code = byte & 0x1F, length = 2;
        }
        for (std::size_t k = 1; k < length; ++k) {
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        const auto unit = [&out](uint32_t u) {
            out.push_back(char(u & 0xFF));
            out.push_back(char(u >> 8));
        };
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

// The same settings as the registry editor of Windows exports them by default
// (version 5: strings in hex are UTF-16LE) and as REGEDIT4 holds them.
constexpr std::string_view kVersion5Export =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n"
    "\"Pinned\"=dword:00000001\r\n"
    "\"MruList\"=\"FN31PR,JN58TD\"\r\n"
    "\"Home\"=\"Z\xC3\xBCrich \xF0\x9F\x93\xA1\"\r\n"
    "\"Expand\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n"
    "\"Blob\"=hex:01,02\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00\\MainDlg]\r\n"
    "\"top\"=dword:00000010\r\n";
constexpr std::string_view kRegedit4Export =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n"
    "\"Pinned\"=dword:00000001\r\n"
    "\"MruList\"=\"FN31PR,JN58TD\"\r\n"
    "\"Home\"=\"Z\xC3\xBCrich \xF0\x9F\x93\xA1\"\r\n"
    "\"Expand\"=hex(2):25,48,4f,4d,45,25,00\r\n"
    "\"Blob\"=hex:01,02\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00\\MainDlg]\r\n"
    "\"top\"=dword:00000010\r\n"
    "\r\n";

TEST(HiveParse, ReadsTheVersion5ExportInUtf16AndUtf8AsTheSameValues) {
    const std::string forms[] = {
        "\xFF\xFE" + Utf16Le(kVersion5Export),
        std::string(kVersion5Export),
        "\xEF\xBB\xBF" + std::string(kVersion5Export),
    };
    for (const std::string& form : forms) {
        std::string problem;
        const auto hive = ParseHive(form, &problem);
        ASSERT_TRUE(hive) << problem;
        EXPECT_EQ(problem, "");
        // Written back as REGEDIT4, holding exactly what the REGEDIT4 export holds.
        EXPECT_EQ(FormatHive(*hive), kRegedit4Export);
    }
}

TEST(HiveParse, SaysWhyItRefusesAFile) {
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"\xFE\xFF" + std::string("\0R\0E", 4), "big-endian"},
        {Utf16Le("REGEDIT4\r\n"), "NUL bytes, as UTF-16 text without a byte-order mark"},
        {"\xFF\xFE" + Utf16Le("REGEDIT4\r\n") + "x", "is not UTF-16 at byte 22"},
        {"\xFF\xFE" + Utf16Le("REGEDIT4") + "\x00\xDC"s, "is not UTF-16 at byte 18"},
        {"Windows Registry Editor Version 6.00\r\n",
         "its first line is \"Windows Registry Editor Version 6.00\", not \"REGEDIT4\" or "
         "\"Windows Registry Editor Version 5.00\""},
        {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"a\"=dword:\r\n",
         "line 4 is not a value: \"\"a\"=dword:\""},
        {"REGEDIT4\r\n\"Orphan\"=dword:00000001\r\n", "line 2 is a value before any key"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n\"Blob\"=hex:01,\\\r\n  02,\\\r\n  zz\r\n[x\r\n",
         "line 3 is not a value"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n[x\r\n", "line 3 is not a key: \"[x\""},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n" + std::string(60, 'z') + "\x01\r\n",
         "line 3 is not a key, a value or a comment: "
         "\"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\""},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseHive(c.bytes, &problem)) << c.reason;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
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
