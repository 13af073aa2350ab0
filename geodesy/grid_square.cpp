// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/grid_square.h"

#include <algorithm>
#include <cmath>

#include "text/ascii_text.h"

namespace tolvane {

namespace {

// Subsquares per degree, and per field, along each axis.
constexpr int kLonSubsquaresPerDegree = 12;  // 5 minutes each
constexpr int kLatSubsquaresPerDegree = 24;  // 2.5 minutes each
constexpr int kSubsquaresPerSquare = 24;     // A to X
constexpr int kSquaresPerField = 10;         // 0 to 9
constexpr int kSubsquaresPerField = kSubsquaresPerSquare * kSquaresPerField;

// Subsquares between the prime meridian (or the equator) and 180 degrees of
// longitude (or 90 degrees of latitude): the grid has twice as many per axis.
constexpr int kLonSubsquaresPerHalf = 180 * kLonSubsquaresPerDegree;
constexpr int kLatSubsquaresPerHalf = 90 * kLatSubsquaresPerDegree;

int LetterIndex(char c, char first) {
    return c - first;
}

// How many whole subsquares lie between the reference line (prime meridian or
// equator) and a position `magnitude` degrees away from it. A position exactly
// on an edge counts into the subsquare beyond the edge, and the outer limit
// into the last subsquare. The product with the (whole) number of subsquares
// per degree may round across a whole number, so the floor is checked with
// fma, which gives the exact sign of magnitude * perDegree - n.
int SubsquaresFromReference(double magnitude, int perDegree, int perHalf) {
    double count = std::floor(magnitude * perDegree);
    if (std::fma(magnitude, perDegree, -count) < 0.0) {
        count -= 1.0;
    } else if (std::fma(magnitude, perDegree, -(count + 1.0)) >= 0.0) {
        count += 1.0;
    }
    if (count >= perHalf) {
        count = perHalf - 1;
    }
    return static_cast<int>(count);
}

// A latitude that is not a number counts as 0; an infinite one is kept, and
// taken as the pole it points to.
double ZeroIfNotANumber(double value) {
    return std::isnan(value) ? 0.0 : value;
}

// For each subsquare letter k, the fraction of a degree between the square's
// whole-degree corner and the subsquare's centre: (5k + 2.5) / 60 of longitude
// and (2.5k + 1.25) / 60 of latitude, the same quotients computed once.
struct CentreOffsets {
    double lon[kSubsquaresPerSquare];
    double lat[kSubsquaresPerSquare];
};

constexpr CentreOffsets MakeCentreOffsets() {
    CentreOffsets offsets{};
    for (int k = 0; k < kSubsquaresPerSquare; ++k) {
        offsets.lon[k] = (5.0 * k + 2.5) / 60.0;
        offsets.lat[k] = (2.5 * k + 1.25) / 60.0;
    }
    return offsets;
}

constexpr CentreOffsets kCentreOffsets = MakeCentreOffsets();

// The check and normal form of ValidateGrid, on six characters in place.
bool NormaliseGrid(char* grid) {
    for (int i = 0; i < 2; ++i) {
        const char c = UpperAscii(grid[i]);
        if (c < 'A' || c > 'R') {
            return false;
        }
        grid[i] = c;
    }
    for (int i = 2; i < 4; ++i) {
        if (grid[i] < '0' || grid[i] > '9') {
            return false;
        }
    }
    for (int i = 4; i < 6; ++i) {
        const char c = LowerAscii(grid[i]);
        if (c < 'a' || c > 'x') {
            return false;
        }
        grid[i] = c;
    }
    return true;
}

// The subsquare the padding rule completes a short grid with.
constexpr std::string_view kPaddingSubsquare = "ll";
constexpr std::size_t kShortGridLength = kGridSquareLength - kPaddingSubsquare.size();

}  // namespace

bool ValidateGrid(std::string& grid) {
    return grid.size() == kGridSquareLength && NormaliseGrid(grid.data());
}

LatLon GridToLatLon(const std::string& grid) {
    const int lonField = LetterIndex(grid[0], 'A');
    const int latField = LetterIndex(grid[1], 'A');
    const int lonSquare = grid[2] - '0';
    const int latSquare = grid[3] - '0';
    const int lonSubsquare = LetterIndex(grid[4], 'a');
    const int latSubsquare = LetterIndex(grid[5], 'a');

    // The whole-degree part is exact; the minutes to the subsquare's centre are
    // added (latitude) or taken off (longitude, which grows westward) last.
    LatLon centre;
    centre.lon = double(180 - 20 * lonField - 2 * lonSquare) - kCentreOffsets.lon[lonSubsquare];
    centre.lat = double(-90 + 10 * latField + latSquare) + kCentreOffsets.lat[latSubsquare];
    return centre;
}

std::optional<std::string> CompleteGrid(std::string_view text) {
    // Completed and checked in a buffer of fixed size, then made a string
    // once: a path from two typed grids does this twice, and six characters
    // fit in the string's own buffer (no allocation).
    char grid[kGridSquareLength];
    if (text.size() == kShortGridLength) {
        std::copy_n(text.data(), kShortGridLength, grid);
        std::copy_n(kPaddingSubsquare.data(), kPaddingSubsquare.size(), grid + kShortGridLength);
    } else if (text.size() == kGridSquareLength) {
        std::copy_n(text.data(), kGridSquareLength, grid);
    } else {
        return std::nullopt;
    }
    if (!NormaliseGrid(grid)) {
        return std::nullopt;
    }
    return std::string(grid, kGridSquareLength);
}

std::optional<LatLon> DecodeGrid(std::string_view text) {
    const std::optional<std::string> grid = CompleteGrid(text);
    return grid ? std::optional(GridToLatLon(*grid)) : std::nullopt;
}

std::string LatLonToGrid(double lat, double lon) {
    lat = ZeroIfNotANumber(lat);
    lon = std::isfinite(lon) ? lon : 0.0;
    if (lat > 90.0) {
        lat = 90.0;
    } else if (lat < -90.0) {
        lat = -90.0;
    }
    if (std::fabs(lon) > 180.0) {
        lon = std::remainder(lon, 360.0);
    }

    // Count subsquares outward from the prime meridian and the equator, then
    // turn them into the grid's own counts, eastward from 180 W and northward
    // from 90 S. Longitude 0 is on the west side and latitude 0 on the north.
    const int lonOutward =
        SubsquaresFromReference(std::fabs(lon), kLonSubsquaresPerDegree, kLonSubsquaresPerHalf);
    const int latOutward =
        SubsquaresFromReference(std::fabs(lat), kLatSubsquaresPerDegree, kLatSubsquaresPerHalf);
    const int eastward =
        lon >= 0.0 ? kLonSubsquaresPerHalf - 1 - lonOutward : kLonSubsquaresPerHalf + lonOutward;
    const int northward =
        lat < 0.0 ? kLatSubsquaresPerHalf - 1 - latOutward : kLatSubsquaresPerHalf + latOutward;

    std::string grid(kGridSquareLength, ' ');
    grid[0] = char('A' + eastward / kSubsquaresPerField);
    grid[1] = char('A' + northward / kSubsquaresPerField);
    grid[2] = char('0' + (eastward / kSubsquaresPerSquare) % kSquaresPerField);
    grid[3] = char('0' + (northward / kSubsquaresPerSquare) % kSquaresPerField);
    grid[4] = char('A' + eastward % kSubsquaresPerSquare);
    grid[5] = char('A' + northward % kSubsquaresPerSquare);
    return grid;
}

void ApplyPaddingRule(std::string& grid) {
    if (grid.size() == kShortGridLength) {
        grid += kPaddingSubsquare;
    }
}

}  // namespace tolvane
