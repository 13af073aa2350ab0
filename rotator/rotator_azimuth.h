// SPDX-License-Identifier: GPL-3.0-or-later
// Which azimuth to send a rotator for a bearing. Rotators turn through a
// range of their own, which may be shorter than a circle (-180 to 180, with
// the stop in the south) or longer (0 to 450, with an overlap): a bearing is
// sent as the azimuth in that range nearest to where the rotator points, so
// that it turns the short way round and never against its stop.
#pragma once

#include <optional>

namespace tolvane {

// The rotator's range, in degrees clockwise from north, as Hamlib reports it.
struct AzimuthRange {
    double min = 0.0;
    double max = 360.0;
};

// The azimuth for `bearing` (degrees, any value; taken modulo 360) nearest to
// `heading` within `range`; of two as near, the lower. Nothing when the
// range holds no azimuth for the bearing.
std::optional<double> AzimuthToSend(double bearing, double heading, AzimuthRange range);

// An azimuth as a bearing from 0 up to 360, as the user reads it.
double BearingOfAzimuth(double azimuth);

}  // namespace tolvane
