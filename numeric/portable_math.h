// SPDX-License-Identifier: GPL-3.0-or-later
// The elementary functions the paths are computed with, written out here so
// that they give the same doubles on every machine: the C library's differ
// between systems (glibc's, msvcrt's, mingw's) and even between processors
// of one system (glibc picks other code where the processor has fused
// multiply-add). These use IEEE double arithmetic alone, in a fixed order,
// and no fused multiply-add, so a path is the same bits on Linux and Windows.
//
// They are within about one unit in the last place of the exact value (not
// always the nearest double), and follow the C standard for zeros, signed
// zeros, infinities and NaN. The program is linked so that every call of
// sin, cos, sincos, tan, atan, atan2, asin, acos, cbrt and hypot in the core
// and in GeographicLib lands here (numeric/CMakeLists.txt).
//
// Why our own rather than SLEEF's deterministic functions (Sleef_cinz_*purec,
// the same doubles everywhere by that library's contract): on the path from
// two grids ours are faster (bench/elementary_bench.cpp times both in one
// run: the path takes about 0.8 of the time it takes with SLEEF's; ours are
// faster alone too, but for asin and acos), and SLEEF could not be built for
// Windows here, Debian's source package for it being unobtainable from
// Debian's archive (only the shared library and its header are packaged).
#pragma once

namespace tolvane::portable {

double Sin(double x);
double Cos(double x);
// Both at once, the same bits as Sin and Cos.
void SinCos(double x, double* sine, double* cosine);
double Tan(double x);
double Atan(double x);
double Atan2(double y, double x);
double Asin(double x);
double Acos(double x);
double Cbrt(double x);
double Hypot(double x, double y);

}  // namespace tolvane::portable
