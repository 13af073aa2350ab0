// SPDX-License-Identifier: GPL-3.0-or-later
// One open rotator, through Hamlib's C API. Hamlib's calls block: each waits
// at most for the reply timeout below (and a serial rotator's retries), and
// only a Rotator's worker thread (rotator.h) makes them. Every failure comes
// back as a sentence for the user that names the rotator.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rotator/rotator_address.h"
#include "rotator/rotator_azimuth.h"

namespace tolvane {

// How long a rotator may take to answer one command.
inline constexpr int kRotatorReplyTimeoutMs = 2000;

struct LinkHeading {
    std::optional<double> azimuth;  // degrees, as the rotator counts them
    std::string error;              // when there is none
};

class RotatorLink {
public:
    struct Opened;
    // Connects to the rotator (a rotctld or the device) and reads its range.
    static Opened Open(const RotatorAddress& address);

    RotatorLink(const RotatorLink&) = delete;
    RotatorLink& operator=(const RotatorLink&) = delete;
    ~RotatorLink();

    const std::string& Name() const { return m_name; }
    // The range the rotator turns through, as it reported at Open.
    AzimuthRange Range() const { return m_range; }

    // Where the antenna points; a reply that is not a number or lies outside
    // the range is an error.
    LinkHeading Heading();
    // Starts the turn to `azimuth` (within Range()); empty, or the error.
    std::string SetAzimuth(double azimuth);
    std::string Stop();

private:
    struct Handle;
    RotatorLink(std::unique_ptr<Handle> handle, RotatorKind kind, std::string name,
                AzimuthRange range);
    std::string Error(int code, int errorNumber) const;

    std::unique_ptr<Handle> m_handle;
    RotatorKind m_kind;
    std::string m_name;
    AzimuthRange m_range;
    float m_elevation = 0;  // as last read: a turn leaves it there
};

struct RotatorLink::Opened {
    std::unique_ptr<RotatorLink> link;
    std::string error;  // when there is no link
};

// One of Hamlib's rotator models, as its list names it.
struct RotatorModel {
    int number = 0;
    std::string maker;
    std::string name;
};

// Every rotator model Hamlib knows, by number; empty without Hamlib.
std::vector<RotatorModel> RotatorModels();

}  // namespace tolvane
