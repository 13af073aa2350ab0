// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows API, included the one way the program includes it: without
// its rarely used parts, without the min and max macros that break the
// standard library, and with the macros undone that would rename our own
// functions. Every file that calls Windows includes this, never <windows.h>.
#pragma once

#if !defined(_WIN32)
#error "platform/windows_api.h is for Windows builds only"
#endif

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// <windows.h> names its own file replacement so (ReplaceFileA/W); ours
// (files/replace_file.h) keeps its name.
#undef ReplaceFile
// The dialog results and the pin cursor are macros there; the program's own
// constants of the same names (resources/resource_ids.h, the same values for
// the results) stand in for them.
#undef IDOK
#undef IDCANCEL
#undef IDC_PIN
