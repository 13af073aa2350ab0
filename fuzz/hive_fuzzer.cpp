// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the REGEDIT4 hive reader: no input may crash or hang
// it, and a hive it accepts writes back to text that reads back to the same
// keys and values, and from then on the text stays the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "registry/registry_hive.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto hive = ParseHive(text);
    if (!hive) {
        return 0;
    }
    const std::string written = FormatHive(*hive);
    const auto reread = ParseHive(written);
    Require(reread.has_value());
    Require(reread->Keys().size() == hive->Keys().size());
    for (std::size_t k = 0; k < hive->Keys().size(); ++k) {
        const HiveKey& before = hive->Keys()[k];
        const HiveKey& after = reread->Keys()[k];
        Require(after.path == before.path && after.values.size() == before.values.size());
        Require(reread->FindKey(before.path) == &after);
        for (std::size_t v = 0; v < before.values.size(); ++v) {
            Require(after.values[v].name == before.values[v].name);
            Require(after.values[v].type == before.values[v].type);
            Require(after.values[v].data == before.values[v].data);
        }
    }
    Require(FormatHive(*reread) == written);
    return 0;
}
