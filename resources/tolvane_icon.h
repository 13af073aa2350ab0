// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon (resource 128), as XPM data.
#pragma once

namespace tolvane {

extern const char* const kTolvaneIconXpm[];

}  // namespace tolvane
