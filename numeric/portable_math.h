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
