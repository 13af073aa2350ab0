// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_messages.h"

#include "text/number_text.h"

namespace tolvane {

std::string DegreesText(double degrees) {
    std::string text;
    AppendFixed(text, degrees, 1);
    // "-0.0°" is a heading of 0.
    return (text == "-0.0" ? "0.0" : text) + "\u00b0";
}

namespace rotator_message {

namespace {

// Exactly 1 takes the singular, so a count of 0 reads "0 seconds".
std::string Seconds(int count) {
    return std::to_string(count) + (count == 1 ? " second" : " seconds");
}

std::string RangeText(AzimuthRange range) {
    return DegreesText(range.min) + " to " + DegreesText(range.max);
}

}  // namespace

std::string NothingListening(const std::string& name) {
    return "Nothing answers at " + name + ": is rotctld running there, on that port?";
}

std::string HostUnknown(const std::string& name) {
    return "The rotator " + name + " cannot be reached: its host name is not known.";
}

std::string NoDevice(const std::string& device) {
    return "There is no device " + device + ": is the rotator's interface plugged in?";
}

std::string DeviceBusy(const std::string& device) {
    return "The rotator's device " + device +
           " is busy: another program (rotctld, perhaps) has it open.";
}

std::string DeviceDenied(const std::string& device) {
    return "The rotator's device " + device +
           " may not be opened by this user (on Debian, add the user to the group dialout).";
}

std::string NotSerial(const std::string& device) {
    return "The rotator's device " + device + " is not a serial port.";
}

std::string UnknownModel(int model) {
    return "Hamlib has no rotator model " + std::to_string(model) + ".";
}

// Rounds up to whole seconds, so the sentence never states less than the time waited: 2000 ms
// gives (2000 + 999) / 1000 = 2, and 1500 ms also gives 2.
std::string NoAnswer(const std::string& name, int milliseconds) {
    return "The rotator " + name + " did not answer within " +
           Seconds((milliseconds + 999) / 1000) + ".";
}

std::string ConnectionLost(const std::string& name) {
    return "The rotator " + name + " stopped answering: the connection was lost.";
}

std::string HeadingNotANumber(const std::string& name) {
    return "The rotator " + name + " reported a heading that is not a number.";
}

std::string HeadingOutOfRange(const std::string& name, double heading, AzimuthRange range) {
    return "The rotator " + name + " reported a heading of " + DegreesText(heading) +
           ", outside its range of " + RangeText(range) + ".";
}

// The reason goes inside the parentheses as it comes, and the full stop is added after them; an
// empty reason would leave "()".
std::string Refused(const std::string& name, const std::string& reason) {
    return "The rotator " + name + " refused the command (" + reason + ").";
}

std::string Failed(const std::string& name, const std::string& reason) {
    return "The rotator " + name + " failed (" + reason + ").";
}

std::string OutOfReach(const std::string& name, double bearing, AzimuthRange range) {
    return "The rotator " + name + " turns from " + RangeText(range) +
           " only: it cannot point to " + DegreesText(bearing) + ".";
}

// "It" needs a sentence before it that names the rotator. No separator is added here, so whoever
// joins the two supplies it.
std::string WhileTurning(double bearing) {
    return "It was turning to " + DegreesText(bearing) + ".";
}

std::string NotConnected(const std::string& name) {
    return "The rotator " + name + " is not connected.";
}

std::string NoRotator() {
    return "No rotator is set.";
}

// Without Hamlib, Open, Heading, SetAzimuth and Stop all answer with this, so it speaks of the
// build and takes no rotator's name.
std::string NoRotatorSupport() {
    return "This build of Tolvane drives no rotators: it was built without Hamlib.";
}

// Takes whole seconds, where NoAnswer takes milliseconds.
std::string NotReachedWithin(const std::string& name, double bearing, int seconds, double heading) {
    return "The rotator " + name + " did not reach " + DegreesText(bearing) + " within " +
           Seconds(seconds) + "; it was stopped at " + DegreesText(heading) + ".";
}

}  // namespace rotator_message

}  // namespace tolvane
