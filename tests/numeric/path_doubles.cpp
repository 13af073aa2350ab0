// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for a fixed sequence of pairs of places, every double the paths
// between them are made of, as bits: Thomas's short path (or GeographicLib's
// near the antipode), the exact long path, and GeographicLib's inverse. Two
// builds that print the same lines compute the same doubles.
//
//   tolvane_path_doubles [PAIRS]     (100,000 when not given)
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geodesy/clarke1866.h"
#include "geodesy/grid_square.h"
#include "geodesy/long_path.h"
#include "geodesy/path_calc.h"

using namespace tolvane;

namespace {

// The same numbers on every machine: integers only.
class Sequence {
public:
    // In [low, high), in steps of 2^-32 of the span.
    double Next(double low, double high) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * (double(m_state >> 32) / 4294967296.0);
    }

private:
    std::uint64_t m_state = 20261216;
};

void AppendBits(std::string& line, double value) {
    // A NaN's sign and payload depend on the order the compiler gave the
    // operands of the operation that made it: only being NaN is the value.
    if (value != value) {
        line += " nan";
        return;
    }
    char digits[17];
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto written = std::to_chars(digits, digits + sizeof digits, bits, 16);
    line += ' ';
    line.append(digits, written.ptr);
}

void AppendPath(std::string& line, const std::optional<PathResult>& path) {
    if (!path) {
        line += " -";
        return;
    }
    AppendBits(line, path->km);
    AppendBits(line, path->miles);
    AppendBits(line, path->bearing);
    AppendBits(line, path->reverse);
}

}  // namespace

int main(int argc, char** argv) {
    const long pairs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    Sequence sequence;
    std::string line;
    for (long i = 0; i < pairs; ++i) {
        LatLon from{sequence.Next(-90.0, 90.0), sequence.Next(-180.0, 180.0)};
        LatLon to{sequence.Next(-90.0, 90.0), sequence.Next(-180.0, 180.0)};
        if (i % 10 == 0) {  // close to the antipode, where GeographicLib answers
            to = {-from.lat + sequence.Next(-0.5, 0.5),
                  from.lon + 180.0 + sequence.Next(-0.5, 0.5)};
            if (to.lon > 180.0) {
                to.lon -= 360.0;
            }
        }
        if (i % 3 != 0) {  // between the centres of grid squares, as most paths are
            from = DecodeGrid(LatLonToGrid(from.lat, from.lon)).value_or(from);
            to = DecodeGrid(LatLonToGrid(to.lat, to.lon)).value_or(to);
        }
        line.clear();
        const std::optional<PathResult> shortPath = SolvePath(from, to);
        AppendPath(line, shortPath);
        AppendPath(line, SolveLongPath(from, to).path);
        double metres = 0.0;
        double azimuth1 = 0.0;
        double azimuth2 = 0.0;
        // GeographicLib's longitudes are east positive, ours west positive.
        Clarke1866Geodesic().Inverse(from.lat, -from.lon, to.lat, -to.lon, metres, azimuth1,
                                     azimuth2);
        AppendBits(line, metres);
        AppendBits(line, azimuth1);
        AppendBits(line, azimuth2);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
