// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told about a rotator, each sentence in one place. Every
// message names the rotator as rotator_address.h's RotatorName does.
#pragma once

#include <string>

#include "rotator/rotator_azimuth.h"

namespace tolvane {

// "232.4°": a bearing or azimuth with one decimal and the degree sign (UTF-8).
std::string DegreesText(double degrees);

namespace rotator_message {

std::string NothingListening(const std::string& name);
std::string HostUnknown(const std::string& name);
std::string NoDevice(const std::string& device);
std::string DeviceBusy(const std::string& device);
std::string DeviceDenied(const std::string& device);
std::string NotSerial(const std::string& device);
std::string UnknownModel(int model);
std::string NoAnswer(const std::string& name, int milliseconds);
std::string ConnectionLost(const std::string& name);
std::string HeadingNotANumber(const std::string& name);
std::string HeadingOutOfRange(const std::string& name, double heading, AzimuthRange range);
// The rotator (or Hamlib) refused what was asked; `reason` is Hamlib's.
std::string Refused(const std::string& name, const std::string& reason);
std::string Failed(const std::string& name, const std::string& reason);
std::string OutOfReach(const std::string& name, double bearing, AzimuthRange range);
// Said after another message when it came while the rotator was turning.
std::string WhileTurning(double bearing);
std::string NotConnected(const std::string& name);
std::string NoRotator();
std::string NoRotatorSupport();
// tolvane-path gave up waiting.
std::string NotReachedWithin(const std::string& name, double bearing, int seconds, double heading);

}  // namespace rotator_message

}  // namespace tolvane
