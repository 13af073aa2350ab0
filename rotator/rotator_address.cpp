// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_address.h"

#include "text/message_quote.h"

namespace tolvane {

namespace {

// Hamlib keeps a port's pathname in 512 bytes, its NUL included.
constexpr std::size_t kMaxPathname = 511;
// The longest host name DNS has.
constexpr std::size_t kMaxHost = 253;
constexpr int kMaxPort = 65535;
// Hamlib's model numbers are a backend's number times 100 plus its own.
constexpr int kMaxModel = 999999;
constexpr int kMaxSpeed = 4000000;

// A refusal leaves `address` empty, which is what callers test. `error` is a fragment with no
// capital and no full stop, so that a caller can put it in a longer message; AddressOfFields turns
// it into a sentence.
ParsedRotatorAddress Refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

// A whole number of decimal digits within 1..max; nothing otherwise.
std::optional<int> ReadCount(std::string_view digits, int max) {
    // Nine digits at most keep the value under 1,000,000,000, so the loop below cannot overflow a
    // 32-bit int. Leading zeros count towards the nine: "0000000080" is refused, "080" reads as
    // 80.
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // Zero is refused as well, so a speed of 0 (the model's default) can only be given by leaving
    // the speed out.
    if (value < 1 || value > max) {
        return std::nullopt;
    }
    return value;
}

bool HasControlOrSpace(std::string_view text) {
    for (const char c : text) {
        // Without the cast, a signed char would make every byte above 0x7f negative and so below '
        // ', and a UTF-8 device name would be refused.
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
            return true;
        }
    }
    return false;
}

// The text in quotes, on one line, a long one cut short.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    return QuoteForMessage(text, kShown, "'", "'");
}

ParsedRotatorAddress ParseDirect(std::string_view text, std::size_t at) {
    RotatorAddress address;
    address.kind = RotatorKind::kDirect;
    const std::optional<int> model = ReadCount(text.substr(0, at), kMaxModel);
    if (!model) {
        return Refuse("the rotator model " + Quoted(text.substr(0, at)) +
                      " is not one of Hamlib's model numbers (such as 202)");
    }
    address.model = *model;
    std::string_view device = text.substr(at + 1);
    // The last comma splits off the speed, so a device name may hold commas itself if a speed
    // follows: "202@/dev/a,b,9600" gives "/dev/a,b" and 9600, while "202@/dev/a,b" is refused for
    // the speed 'b'. A comma with nothing after it is refused too.
    if (const std::size_t comma = device.rfind(','); comma != std::string_view::npos) {
        const std::string_view speed = device.substr(comma + 1);
        const std::optional<int> value = ReadCount(speed, kMaxSpeed);
        if (!value) {
            return Refuse("the serial speed " + Quoted(speed) +
                          " is not a number of bits per second (such as 9600)");
        }
        address.speed = *value;
        device = device.substr(0, comma);
    }
    // Tested after the speed is cut off, so that "202@,9600" is caught as well as "202@".
    if (device.empty()) {
        return Refuse("the rotator's device is missing after '@' (such as 202@/dev/ttyUSB0)");
    }
    if (device.size() > kMaxPathname || HasControlOrSpace(device)) {
        return Refuse("the rotator's device " + Quoted(device) + " is not a device name");
    }
    address.device = std::string(device);
    return {address, {}};
}

ParsedRotatorAddress ParseNetwork(std::string_view text) {
    // The last colon separates the port, since an IPv6 address has colons of its own: "[::1]:4533"
    // splits into "[::1]" and "4533".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return Refuse("the rotator " + Quoted(text) +
                      " is neither HOST:PORT nor MODEL@DEVICE[,SPEED]");
    }
    RotatorAddress address;
    address.kind = RotatorKind::kNetwork;
    const std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    const std::optional<int> number = ReadCount(port, kMaxPort);
    if (!number) {
        return Refuse("the rotator's port " + Quoted(port) + " is not a number from 1 to 65535");
    }
    address.port = *number;
    // An IPv6 address comes in brackets, the port after them.
    const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
    // The checks look at the host without its brackets. "[]" is too short to count as bracketed,
    // so it stays whole and the search for stray brackets below refuses it.
    const std::string_view inner = bracketed ? host.substr(1, host.size() - 2) : host;
    if (inner.empty()) {
        return Refuse("the rotator's host is missing before ':' (such as localhost:4533)");
    }
    const bool fits = inner.size() <= kMaxHost && !HasControlOrSpace(inner) &&
                      inner.find_first_of("[]@/\\") == std::string_view::npos;
    // A bare "::1:4533" would split into "::1" and 4533, but it could equally be one address
    // without a port, so colons are accepted only inside brackets.
    if (!fits || (!bracketed && inner.find(':') != std::string_view::npos)) {
        return Refuse("the rotator's host " + Quoted(host) +
                      " is not a host name or address (an IPv6 address goes in brackets)");
    }
    // Stored with its brackets, so that RotatorAddressText can append ":port" and get a text that
    // parses again.
    address.host = std::string(host);
    return {address, {}};
}

}  // namespace

ParsedRotatorAddress ParseRotatorAddress(std::string_view text) {
    // Matched exactly: "None" goes on to ParseNetwork, which refuses it for lack of a colon.
    if (text == "none") {
        return {RotatorAddress{}, {}};
    }
    if (text.empty()) {
        return Refuse("the rotator is empty: give HOST:PORT, MODEL@DEVICE[,SPEED] or none");
    }
    // '@' is looked for before ':', because a device name may hold a colon and a host may not hold
    // '@'. The first '@' ends the model, so later ones belong to the device.
    if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
        return ParseDirect(text, at);
    }
    return ParseNetwork(text);
}

// Only the fields of the current kind are written, so those kept for the other kind do not survive
// a trip through the text. A speed of 0 is left out because the parser would refuse ",0".
std::string RotatorAddressText(const RotatorAddress& address) {
    switch (address.kind) {
        case RotatorKind::kNetwork:
            return address.host + ":" + std::to_string(address.port);
        case RotatorKind::kDirect:
            return std::to_string(address.model) + "@" + address.device +
                   (address.speed > 0 ? "," + std::to_string(address.speed) : "");
        case RotatorKind::kNone:
            break;
    }
    return "none";
}

std::string RotatorName(const RotatorAddress& address) {
    return address.kind == RotatorKind::kDirect ? address.device : RotatorAddressText(address);
}

}  // namespace tolvane
