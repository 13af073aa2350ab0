// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon (resource 128), drawn from its SVG (data/icons/tolvane.svg,
// compiled in) at whatever size and device pixel ratio it is asked for, so
// that it is sharp at every scale: the window's icon, the taskbar's, the About
// box's.
#pragma once

#include <QIcon>

namespace tolvane {

QIcon ProgramIcon();

}  // namespace tolvane
