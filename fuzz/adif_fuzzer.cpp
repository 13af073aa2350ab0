// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the ADIF log reader and writer: no input may crash or
// hang it; a log it cannot read whole gives no text and a reason; a log it
// can read comes back with the same records and the same fields but for
// DISTANCE and ANT_AZ, and going through it again changes nothing more;
// read from a stream in small pieces, it gives the same bytes and errors.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "logs/adif_reader.h"
#include "logs/log_paths.h"
#include "text/ascii_text.h"

using namespace tolvane;

namespace {

bool Ours(std::string_view name) {
    return EqualsIgnoringCase(name, "DISTANCE") || EqualsIgnoringCase(name, "ANT_AZ");
}

// The fields of a record that are not ours, in order, from `index` on.
const AdifField* NextNotOurs(const AdifRecord& record, std::size_t& index) {
    while (index < record.fields.size() && Ours(record.fields[index].name)) {
        ++index;
    }
    return index < record.fields.size() ? &record.fields[index++] : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte says whether a station is given, as --from gives it.
    if (size == 0) {
        return 0;
    }
    const std::optional<LatLon> station =
        data[0] % 2 == 0 ? std::optional<LatLon>(LatLon{41.729, 72.708}) : std::nullopt;
    const std::string_view log(reinterpret_cast<const char*>(data) + 1, size - 1);

    const LogPaths paths = AddPathsToLog(log, station);

    // The same from a stream, in pieces of 1 to 16 bytes.
    std::istringstream in{std::string(log)};
    AdifReader streamedReader(in, log.size(), 1 + data[0] / 2 % 16);
    std::ostringstream streamed;
    LogPathOptions options;
    options.station = station;
    const LogPathCounts counts = WriteLogWithPaths(streamedReader, streamed, options, {});
    Require(bool(counts.error) == !paths.complete);
    if (!paths.complete) {
        Require(paths.text.empty() && paths.error && !paths.error->message.empty());
        Require(counts.error->line == paths.error->line &&
                counts.error->message == paths.error->message);
        return 0;
    }
    Require(streamed.str() == paths.text && counts.updated == paths.updated);
    Require(paths.updated + paths.withoutEnds + paths.unreadable <= paths.records);

    // The same records and fields, ours apart.
    AdifReader before(log);
    AdifReader after(paths.text);
    Require(before.HeaderEnd() == after.HeaderEnd());
    Require(log.substr(0, before.HeaderEnd()) ==
            std::string_view(paths.text).substr(0, after.HeaderEnd()));
    AdifRecord a;
    AdifRecord b;
    std::size_t records = 0;
    while (before.Next(a)) {
        Require(after.Next(b));
        ++records;
        std::size_t i = 0;
        std::size_t j = 0;
        for (;;) {
            const AdifField* x = NextNotOurs(a, i);
            const AdifField* y = NextNotOurs(b, j);
            Require((x == nullptr) == (y == nullptr));
            if (x == nullptr) {
                break;
            }
            Require(x->name == y->name && x->type == y->type && x->data == y->data);
        }
    }
    Require(!after.Next(b) && !after.Error() && !before.Error());
    Require(records == paths.records);

    // A fixed point: the figures written are the figures it would write.
    const LogPaths again = AddPathsToLog(paths.text, station);
    Require(again.complete && again.text == paths.text);
    return 0;
}
