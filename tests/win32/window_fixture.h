// SPDX-License-Identifier: GPL-3.0-or-later
// What every test of the Windows windows starts from: a registry of its own
// (empty), a folder for Tolv.dat, the message boxes recorded and answered,
// and a driver for the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "settings/registry_settings.h"
#include "tests/support/private_registry.h"
#include "tests/support/recorded_boxes.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/modal_driver.h"

namespace tolvane::win32 {

// Home (FN31pr, current) and a beacon (JN58td).
inline constexpr const char* kTwoLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "Beacon,JN58td,48.146,-11.625,1\r\n";

class WindowTest : public ::testing::Test {
protected:
    void WriteLocations(const char* text) const { WriteBytes(m_dir / "Tolv.dat", text); }
    std::string LocationFile() const { return ReadBytes(m_dir / "Tolv.dat"); }

    PrivateRegistry m_registry;
    RegistrySettings m_settings;
    TempDir m_dir;
    RecordedBoxes m_boxes;
    ModalDriver m_driver;
};

}  // namespace tolvane::win32
