// SPDX-License-Identifier: GPL-3.0-or-later
// The main window run as the program runs it, in its modal loop, with the
// user's actions as steps; the last step closes it. True when every step ran.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "tests/support/modal_script.h"
#include "ui/main/tolvane_dlg.h"

using Step = std::function<void()>;

inline bool RunMainWindow(tolvane::CTolvaneDlg& dialog, std::vector<Step> steps) {
    std::vector<tolvane::ModalScript::Step> scriptSteps;
    for (Step& step : steps) {
        scriptSteps.push_back([step = std::move(step)](QWidget*) { step(); });
    }
    tolvane::ModalScript script(std::move(scriptSteps), "main window");
    script.Start();
    dialog.DoModal();
    return script.Done();
}
