// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for ADX logs: no input may crash or hang the reader and
// writer; a log it cannot read gives no text and a reason; a log it can read
// comes back as a log it reads again, with the same records, and after the
// library's own spelling has settled, going through it again changes
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "logs/adx_log.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    LogPathOptions options;
    options.station = LatLon{41.729, 72.708};
    const AdxPaths paths = AddPathsToAdx(log, options, {});
    if (paths.error) {
        Require(paths.text.empty() && !paths.error->message.empty());
        return 0;
    }
    const LogPathCounts& counts = paths.counts;
    Require(counts.updated + counts.withoutEnds + counts.unreadable + counts.noPath ==
            counts.records);

    const AdxPaths again = AddPathsToAdx(paths.text, options, {});
    Require(!again.error && again.counts.records == counts.records &&
            again.counts.updated == counts.updated);
    // The library may spell a thing its own way once (an empty element
    // written <X></X> comes back <X/>); after that nothing changes.
    const AdxPaths third = AddPathsToAdx(again.text, options, {});
    Require(!third.error && third.text == again.text);
    return 0;
}
