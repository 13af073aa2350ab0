// SPDX-License-Identifier: GPL-3.0-or-later
// Which rotator to drive, as the user names it: none, a rotctld reached over
// the network ("HOST:PORT"), or a rotator attached to this machine, by
// Hamlib's model number, the serial device and its speed
// ("MODEL@DEVICE[,SPEED]", such as "202@/dev/ttyUSB0,9600").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

enum class RotatorKind {
    kNone,
    kNetwork,  // a rotctld, through Hamlib's network model
    kDirect,   // a Hamlib model on a serial device
};

// Every field is kept whatever the kind, so that a choice put aside (none)
// comes back with its host or device when chosen again.
struct RotatorAddress {
    RotatorKind kind = RotatorKind::kNone;
    std::string host;  // a name, an IPv4 address or a bracketed IPv6 one
    int port = 4533;   // rotctld's own default
    int model = 0;     // Hamlib's rotator model number
    std::string device;
    int speed = 0;  // bits per second; 0: the model's own default

    friend bool operator==(const RotatorAddress&, const RotatorAddress&) = default;
};

// Hamlib's network rotator model, which talks to a rotctld.
inline constexpr int kHamlibNetworkModel = 2;

struct ParsedRotatorAddress {
    std::optional<RotatorAddress> address;
    std::string error;  // when there is none: what is wrong, one sentence
};

// Reads "none", "HOST:PORT" or "MODEL@DEVICE[,SPEED]". Nothing around them
// is skipped: an address is one word.
ParsedRotatorAddress ParseRotatorAddress(std::string_view text);

// The text that reads back as `address` ("none" for none).
std::string RotatorAddressText(const RotatorAddress& address);

// How messages name the rotator: "127.0.0.1:4533", "/dev/ttyUSB0". It is also
// the address Hamlib opens.
std::string RotatorName(const RotatorAddress& address);

}  // namespace tolvane
