// SPDX-License-Identifier: GPL-3.0-or-later
// The link in a build without Hamlib: every rotator fails to open, saying why.
#include "rotator/rotator_link.h"
#include "rotator/rotator_messages.h"

namespace tolvane {

struct RotatorLink::Handle {};

RotatorLink::~RotatorLink() = default;

RotatorLink::Opened RotatorLink::Open(const RotatorAddress&) {
    return {nullptr, rotator_message::NoRotatorSupport()};
}

LinkHeading RotatorLink::Heading() {
    return {std::nullopt, rotator_message::NoRotatorSupport()};
}

std::string RotatorLink::SetAzimuth(double) {
    return rotator_message::NoRotatorSupport();
}

std::string RotatorLink::Stop() {
    return rotator_message::NoRotatorSupport();
}

std::vector<RotatorModel> RotatorModels() {
    return {};
}

}  // namespace tolvane
