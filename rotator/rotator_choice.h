// SPDX-License-Identifier: GPL-3.0-or-later
// The Rotator dialog's rules, without a window: the kinds it offers, which
// fields each kind uses, how the fields read as a rotator (through the same
// reading as an address given with --rotator), how Hamlib's models are listed,
// and what Test says.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rotator/rotator.h"
#include "rotator/rotator_address.h"
#include "rotator/rotator_link.h"

namespace tolvane {

// The Rotator box's entries, in the order of RotatorKind.
inline constexpr std::array<const char*, 3> kRotatorKindTexts = {
    "None", "rotctld (Hamlib's rotator server)", "A rotator on this machine"};

// The dialog's fields as typed (port and speed are text: the user may type
// anything).
struct RotatorFields {
    RotatorKind kind = RotatorKind::kNone;
    std::string host;
    std::string port;
    int model = 0;  // Hamlib's number; 0 for none chosen
    std::string device;
    std::string speed;  // empty: the model's own
};

// The fields that show `address` (a port of the default is shown too; a speed
// of 0 is empty).
RotatorFields FieldsOfAddress(const RotatorAddress& address);

// The rotator the fields name, or what is wrong with them, one sentence.
// Only the fields of the chosen kind are read; the others are kept as they
// are, so that a choice put aside comes back when chosen again.
ParsedRotatorAddress AddressOfFields(const RotatorFields& fields);

// Whether a field is used by `kind`.
bool UsesNetworkFields(RotatorKind kind);  // Host and Port
bool UsesDirectFields(RotatorKind kind);   // Model, Device and Speed

// A model as the Model box lists it: "Easycomm EasycommII (202)".
std::string RotatorModelText(const RotatorModel& model);

// What Test says about the rotator's status: connecting, where the antenna
// points, or the fault.
std::string RotatorTestText(const RotatorStatus& status);

}  // namespace tolvane
