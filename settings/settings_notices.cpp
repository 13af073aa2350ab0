// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_notices.h"

#include <utility>

namespace tolvane {

namespace {

// The one process-wide state of the settings: whether the user has already
// heard that writes fail. It belongs to the process as the store does.
bool g_toldFailure = false;
SettingsNoticeListener g_listener;

}  // namespace

void ListenForSettingsNotices(SettingsNoticeListener listener) {
    g_listener = std::move(listener);
}

std::string SettingsStartupNotice() {
    const std::string problem = RegistryReadProblem();
    if (problem.empty()) {
        return {};
    }
    return "The settings cannot be read from " + problem +
           ".\nTolvane starts with its default settings, and leaves the file as it is until "
           "you change a setting.";
}

std::string NoteSettingsWrite(const RegWrite& write) {
    std::string notice;
    if (!write.setAside.empty()) {
        notice = "The settings file could not be read; it has been set aside as " + write.setAside +
                 " and new settings are kept from now on.";
    }
    if (write.stored) {
        g_toldFailure = false;
    } else if (!g_toldFailure && !write.problem.empty()) {
        g_toldFailure = true;
        notice += (notice.empty() ? "" : "\n") + std::string("Could not save the settings: ") +
                  write.problem + ". They apply to this run only.";
    }
    if (!notice.empty() && g_listener) {
        g_listener(notice);
    }
    return notice;
}

}  // namespace tolvane
