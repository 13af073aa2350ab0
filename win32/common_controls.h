// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' common controls (list view, tool tips) and the message crackers,
// included after the Windows API they are written against.
#pragma once

#include "platform/windows_api.h"

// Included after <windows.h>, whatever order a formatter sorts them in.
#include <commctrl.h>
#include <windowsx.h>
