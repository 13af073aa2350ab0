// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program's run, as main.cpp makes it: the application object runs
// its window in the modal loop and stores the windows' places at the end.
#pragma once

#include <functional>
#include <vector>

#include "ui/main/tolvane_dlg.h"

// Runs the program, driving its window with `steps` as the user's actions,
// one a turn of the loop; the last step must close the window.
void RunProgram(std::vector<std::function<void(tolvane::CTolvaneDlg&)>> steps);
