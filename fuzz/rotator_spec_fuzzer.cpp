// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the rotator's SPEC (--rotator): no text may crash the
// reader; a text is either refused with a reason or read as a rotator whose
// SPEC reads back as the same rotator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rotator/rotator_spec.h"

using namespace tolvane;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedRotatorSpec parsed = ParseRotatorSpec(text);
    if (!parsed.spec) {
        Require(!parsed.error.empty() && parsed.error.find('\n') == std::string::npos);
        return 0;
    }
    Require(parsed.error.empty());
    const RotatorSpec& spec = *parsed.spec;
    const std::string written = RotatorSpecText(spec);
    const ParsedRotatorSpec again = ParseRotatorSpec(written);
    Require(again.spec && *again.spec == spec);
    Require(!RotatorName(spec).empty());
    switch (spec.kind) {
        case RotatorKind::kNetwork:
            Require(spec.port >= 1 && spec.port <= 65535 && !spec.host.empty());
            break;
        case RotatorKind::kDirect:
            Require(spec.model >= 1 && spec.speed >= 0 && !spec.device.empty() &&
                    spec.device.size() < 512);
            break;
        case RotatorKind::kNone:
            Require(text == "none");
            break;
    }
    return 0;
}
