// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the rotator's address (--rotator): no text may crash the
// reader; a text is either refused with a reason or read as a rotator whose
// address reads back as the same rotator.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "rotator/rotator_address.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedRotatorAddress parsed = ParseRotatorAddress(text);
    if (!parsed.address) {
        Require(!parsed.error.empty() && parsed.error.find('\n') == std::string::npos);
        return 0;
    }
    Require(parsed.error.empty());
    const RotatorAddress& address = *parsed.address;
    const std::string written = RotatorAddressText(address);
    const ParsedRotatorAddress again = ParseRotatorAddress(written);
    Require(again.address && *again.address == address);
    Require(!RotatorName(address).empty());
    switch (address.kind) {
        case RotatorKind::kNetwork:
            Require(address.port >= 1 && address.port <= 65535 && !address.host.empty());
            break;
        case RotatorKind::kDirect:
            Require(address.model >= 1 && address.speed >= 0 && !address.device.empty() &&
                    address.device.size() < 512);
            break;
        case RotatorKind::kNone:
            Require(text == "none");
            break;
    }
    return 0;
}
