// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's names for the portable functions. Every program that links
// the core is linked with --wrap for each of these names (numeric/
// CMakeLists.txt), so that the core's calls, GeographicLib's (linked
// statically for this) and the compiler's own sincos all land here; nothing
// else in the process, no shared library, is affected.
#include "numeric/portable_math.h"

using namespace tolvane::portable;

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the linker's names
extern "C" {
double __wrap_sin(double x) {
    return Sin(x);
}
double __wrap_cos(double x) {
    return Cos(x);
}
void __wrap_sincos(double x, double* sine, double* cosine) {
    SinCos(x, sine, cosine);
}
double __wrap_tan(double x) {
    return Tan(x);
}
double __wrap_atan(double x) {
    return Atan(x);
}
double __wrap_atan2(double y, double x) {
    return Atan2(y, x);
}
double __wrap_asin(double x) {
    return Asin(x);
}
double __wrap_acos(double x) {
    return Acos(x);
}
double __wrap_cbrt(double x) {
    return Cbrt(x);
}
double __wrap_hypot(double x, double y) {
    return Hypot(x, y);
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
