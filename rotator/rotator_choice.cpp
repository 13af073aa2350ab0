// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_choice.h"

#include <cctype>
#include <charconv>

#include "rotator/rotator_messages.h"

namespace tolvane {

namespace {

// A field put aside is kept when it reads as a number, else `fallback`.
int NumberOr(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "80x" yields 80 with `end` short
    // of the text's end; comparing `end` rejects it. An empty text sets `error`, and "-5" parses
    // but fails the sign test. Upper limits are not checked here: the parser applies them once the
    // field's kind is chosen.
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value
                                                                                  : fallback;
}

}  // namespace

RotatorFields FieldsOfAddress(const RotatorAddress& address) {
    RotatorFields fields;
    fields.kind = address.kind;
    fields.host = address.host;
    fields.port = std::to_string(address.port);
    fields.model = address.model;
    fields.device = address.device;
    fields.speed = address.speed > 0 ? std::to_string(address.speed) : std::string();
    return fields;
}

bool UsesNetworkFields(RotatorKind kind) {
    return kind == RotatorKind::kNetwork;
}

bool UsesDirectFields(RotatorKind kind) {
    return kind == RotatorKind::kDirect;
}

// The required fields are tested first, then the text is built and parsed, and last the fields of
// the kinds not chosen are copied in without a check, so that half-typed text there cannot block
// the choice.
ParsedRotatorAddress AddressOfFields(const RotatorFields& fields) {
    // The fields read as an address given with --rotator does, so that the window and the command
    // line accept and refuse the same rotators with the same sentences.
    std::string text;
    switch (fields.kind) {
        case RotatorKind::kNone:
            text = "none";
            break;
        case RotatorKind::kNetwork:
            // An empty field gets a sentence about the field itself, where the parser would speak
            // of the address syntax. These returns are whole sentences already and skip the
            // rewording further down.
            if (fields.host.empty()) {
                return {std::nullopt,
                        "Type the host rotctld runs on (localhost for this machine)."};
            }
            text = fields.host + ":" + fields.port;
            break;
        case RotatorKind::kDirect:
            if (fields.model <= 0) {
                return {std::nullopt, "Choose the rotator's model."};
            }
            if (fields.device.empty()) {
                return {std::nullopt, "Type the rotator's device, such as /dev/ttyUSB0."};
            }
            text = std::to_string(fields.model) + "@" + fields.device;
            // With no speed the comma must go too: the parser refuses "202@/dev/ttyUSB0,".
            if (!fields.speed.empty()) {
                text += "," + fields.speed;
            }
            break;
    }
    ParsedRotatorAddress parsed = ParseRotatorAddress(text);
    if (!parsed.address) {
        // The reading's fragment as a sentence of the dialog's own.
        if (!parsed.error.empty()) {
            // toupper is undefined for negative values, hence the cast to unsigned char.
            parsed.error[0] = char(std::toupper(static_cast<unsigned char>(parsed.error[0])));
            parsed.error += ".";
        }
        return parsed;
    }
    // What the other kind's fields hold is kept too.
    RotatorAddress& kept = *parsed.address;
    // With kNone both this block and the next run, as the parser returned a default address. An
    // unreadable port then falls back to that address's 4533, an unreadable speed to 0.
    if (fields.kind != RotatorKind::kNetwork) {
        kept.host = fields.host;
        kept.port = NumberOr(fields.port, kept.port);
    }
    if (fields.kind != RotatorKind::kDirect) {
        kept.model = fields.model;
        kept.device = fields.device;
        kept.speed = NumberOr(fields.speed, 0);
    }
    return parsed;
}

std::string RotatorModelText(const RotatorModel& model) {
    std::string text = model.maker;
    if (!model.name.empty()) {
        text += (text.empty() ? "" : " ") + model.name;
    }
    return text + " (" + std::to_string(model.number) + ")";
}

std::string RotatorTestText(const RotatorStatus& status) {
    switch (status.link) {
        // Status changes only on a delivery, so kNone may still stand here just after a rotator
        // was asked for; it is shown as connecting.
        case RotatorLinkState::kNone:
        case RotatorLinkState::kConnecting:
            return "Connecting to " + status.Name() + "...";
        case RotatorLinkState::kFailed:
            return status.error;
        case RotatorLinkState::kConnected:
            break;
    }
    // The link can be up before the first heading has been read, and until then there is no
    // direction to show.
    if (!status.heading) {
        return "Connecting to " + status.Name() + "...";
    }
    // The heading is in the rotator's own count and may lie outside the circle: 400 is shown as
    // 40, -90 as 270.
    return "Connected: the antenna points at " + DegreesText(BearingOfAzimuth(*status.heading)) +
           ".";
}

}  // namespace tolvane
