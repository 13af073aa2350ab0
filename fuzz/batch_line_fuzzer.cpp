// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for tolvane-path --batch: no line may crash or hang it;
// every line is either written as one CSV line of eight fields or refused
// with a reason, and the whole input read as a batch gives a header and one
// line for each line written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "locations/my_pos_list.h"
#include "path_cli/batch.h"

using namespace tolvane;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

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
    BatchLineWriter writer(&saved);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        std::string out = "kept";
        const std::optional<std::string> error =
            writer.Append(input.substr(start, end - start), out);
        if (error) {
            Require(!error->empty() && out == "kept");
        } else {
            Require(out.rfind("kept", 0) == 0);
            const std::string_view line = std::string_view(out).substr(4);
            Require(line.find('\n') == std::string_view::npos && CsvFields(line) == 8);
        }
        start = end + 1;
    }

    // The whole input as a batch.
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const BatchCounts counts = RunBatch(in, out, err, &saved);
    Require(!counts.writeFailed && counts.written + counts.refused <= counts.lines);
    const std::string written = out.str();
    std::size_t lines = 0;
    for (const char c : written) {
        lines += c == '\n' ? 1 : 0;
    }
    Require(lines == counts.written + 1);
    return 0;
}
