// SPDX-License-Identifier: GPL-3.0-or-later
// Random paths for the geodesy benchmarks, and the reference they are checked
// against. Every sample comes from a fixed seed, so each run sees the same
// paths.
//
// Signs as in the rest of Tolvane: latitude positive north, longitude positive
// WEST. GeographicLib counts longitude positive EAST, so every call into it
// negates the longitudes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"

using GridChars = std::array<char, tolvane::kGridSquareLength>;

// Two distinct grid squares in normal form.
struct GridPair {
    GridChars from;
    GridChars to;
};

// Two positions in degrees, north and west positive.
struct PositionPair {
    double lat0;
    double lon0;
    double lat1;
    double lon1;
};

// Uniformly drawn subsquares (so denser towards the poles than uniform on the
// globe), the two ends of a pair always different.
std::vector<GridPair> RandomGridPairs(std::size_t count, std::uint64_t seed);

// Like RandomGridPairs, but only pairs whose second centre lies less than
// `degrees` from the point opposite the first (tolvane::detail::DegreesFromAntipode).
std::vector<GridPair> RandomGridPairsNearAntipode(std::size_t count, std::uint64_t seed,
                                                  double degrees);

// The grid square `eastward` subsquares east of 180 W and `northward`
// subsquares north of 90 S, both counted from 0 to 4319.
GridChars GridAt(int eastward, int northward);

std::string GridText(const GridChars& grid);

// The path between two typed grids, as the window and tolvane-path compute
// it: both put in normal form and checked, their centres decoded, then the
// path between them; nothing for a grid that is not one.
std::optional<tolvane::PathResult> PathFromGrids(const std::string& from, const std::string& to);

// The centres of both grids, as the program decodes them.
PositionPair CentresOf(const GridPair& pair);

// Takes "--pairs=N" (for quick smoke runs on a few pairs) out of the command
// line and returns N; `fallback` when it is absent. Other arguments are left
// in place for the benchmark library.
std::size_t TakePairCountOption(int& argc, char** argv, std::size_t fallback);

// The median, the 99th percentile and the largest of some figures, as the
// accuracy tables give them (nearest-rank quantiles); zeros for none.
struct Spread {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
Spread SpreadOf(std::vector<double> values);
