// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/program_run.h"

#include <gtest/gtest.h>

#include "tests/support/modal_script.h"
#include "ui/main/tolvane_app.h"

using namespace tolvane;

void RunProgram(std::vector<std::function<void(CTolvaneDlg&)>> steps) {
    std::vector<ModalScript::Step> scriptSteps;
    for (auto& step : steps) {
        scriptSteps.push_back([step = std::move(step)](QWidget* window) {
            auto* dialog = qobject_cast<CTolvaneDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
        });
    }
    ModalScript script(std::move(scriptSteps), "program window");
    script.Start();
    CTolvaneApp app;
    EXPECT_FALSE(app.InitInstance());
}
