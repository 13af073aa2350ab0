// SPDX-License-Identifier: GPL-3.0-or-later
// What the user must hear about the settings store, as sentences: a damaged
// settings file set aside (told each time one is), and a write that could
// not be stored (told when writes start failing, and not again until one has
// worked). The settings operations report each write's facts here; the
// window installs the listener that shows them.
#pragma once

#include <functional>
#include <string>

#include "registry/registry.h"

namespace tolvane {

using SettingsNoticeListener = std::function<void(const std::string& notice)>;

// Replaces the listener; an empty one drops notices (the default).
void ListenForSettingsNotices(SettingsNoticeListener listener);

// Applies the rule above to one write and passes the notice, if any, to the
// listener. Returns the notice; empty when there is nothing to tell.
std::string NoteSettingsWrite(const RegWrite& write);

// What the user must hear at start-up about a settings store that cannot be
// read (a file in a form Tolvane does not read, or one it may not open), with
// the real reason; empty when there is nothing to tell. Told once, before
// anything is read: the program then starts with the default settings.
std::string SettingsStartupNotice();

}  // namespace tolvane
