// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for tolvane-path --batch: no line may crash or hang it;
// every line is written as one CSV line of ten fields, with figures or with
// the reason it was refused in its last, and the whole input read as a batch
// gives a header and one line for each line read.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "locations/my_pos_list.h"
#include "path_cli/batch.h"

using namespace tolvane;

namespace {

// Fields of a CSV line, quotes respected; -1 when the quoting is broken.
int CsvFields(std::string_view line) {
    int fields = 1;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            ++fields;
        }
    }
    return quoted ? -1 : fields;
}

CMyPosList SavedLocations() {
    CMyPosList saved;
    saved.Append(CLocation{"FN31pr", "Home", 41.729, 72.708, false});
    saved.Append(CLocation{"JN58td", "Far beacon", 48.146, -11.608, true});
    saved.Append(CLocation{"XX", "Broken", 0.0, 0.0, true});
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const CMyPosList saved = SavedLocations();

    // Each line alone.
    BatchLineWriter writer(BatchSettings{&saved, std::nullopt, PathUnits::kWindow});
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        std::string out = "kept";
        const std::optional<std::string> error =
            writer.Append(input.substr(start, end - start), out);
        Require(!error || !error->empty());
        Require(out.rfind("kept", 0) == 0);
        const std::string_view line = std::string_view(out).substr(4);
        Require(line.find('\n') == std::string_view::npos && CsvFields(line) == 10);
        // A refused line has no figures.
        Require(!error || line.find(",,,,,,,") != std::string_view::npos);
        start = end + 1;
    }

    // The whole input as a batch.
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const BatchCounts counts =
        RunBatch(in, out, err, BatchSettings{&saved, std::nullopt, PathUnits::kWindow});
    Require(!counts.writeFailed && counts.written + counts.refused <= counts.lines);
    const std::string written = out.str();
    std::size_t lines = 0;
    for (const char c : written) {
        lines += c == '\n' ? 1 : 0;
    }
    Require(lines == counts.lines + 1);
    return 0;
}
