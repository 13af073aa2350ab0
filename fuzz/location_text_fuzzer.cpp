// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the location file reader: no input may crash or hang
// it, every line after the first gives exactly one record, and what it reads
// is written and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "geodesy/grid_square.h"
#include "locations/location_text.h"

using namespace tolvane;

namespace {

// Lines after the first, counted on their own: every LF ends a line, and
// text after the last LF is a line too.
std::size_t LinesAfterTheFirst(std::string_view bytes) {
    const std::size_t firstEnd = bytes.find('\n');
    if (firstEnd == std::string_view::npos) {
        return 0;
    }
    std::size_t lines = 0;
    std::size_t start = firstEnd + 1;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        ++lines;
        start = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LocationText text = ParseLocationText(bytes);
    switch (text.form) {
        case LocationTextForm::kEmpty:
            Require(bytes.empty());
            return 0;
        case LocationTextForm::kRefused:
            Require(!bytes.empty());
            return 0;
        case LocationTextForm::kOlder:
            Require(text.locations.size() == 1 && text.curSel == 0);
            Require(text.locations.at(0).m_strName == "Current");
            Require(text.locations.at(0).m_strGrid.size() == kGridSquareLength);
            break;
        case LocationTextForm::kCurrent:
            Require(text.locations.size() == LinesAfterTheFirst(bytes));
            // The lines named as overfull are real lines, in order.
            for (std::size_t i = 0; i < text.overfullLines.size(); ++i) {
                Require(text.overfullLines[i] >= 2 &&
                        text.overfullLines[i] <= text.locations.size() + 1);
                Require(i == 0 || text.overfullLines[i] > text.overfullLines[i - 1]);
            }
            break;
    }

    // Saving and reading again keeps every name, grid, beacon and the index;
    // coordinates come back rounded to three decimals, and from then on the
    // text stays the same.
    const std::string written = FormatLocationText(text.locations, text.curSel);
    const LocationText reread = ParseLocationText(written);
    Require(reread.form == LocationTextForm::kCurrent);
    Require(reread.curSel == text.curSel);
    Require(reread.locations.size() == text.locations.size());
    for (std::size_t i = 0; i < text.locations.size(); ++i) {
        const CLocation& before = text.locations.at(i);
        const CLocation& after = reread.locations.at(i);
        Require(after.m_strName == before.m_strName && after.m_strGrid == before.m_strGrid &&
                after.m_bBeacon == before.m_bBeacon);
    }
    Require(FormatLocationText(reread.locations, reread.curSel) == written);
    return 0;
}
