// SPDX-License-Identifier: GPL-3.0-or-later
// Every GUI test runs in a temporary working directory with its own settings
// store, and answers message boxes through a recorder instead of real boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "settings/registry_settings.h"

class QWidget;

struct RecordedMessageBox {
    std::string text;
    std::string caption;
    unsigned flags;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file in the test's working directory.
    void WriteFile(const std::string& name, const std::string& content) const;
    std::string ReadFile(const std::string& name) const;
    std::filesystem::path WorkingDirectory() const;

    // Every message box shown so far; each was answered with `m_answer`.
    std::vector<RecordedMessageBox> m_boxes;
    int m_answer = 1;  // OK

    // The settings the application would own, for the windows a test opens.
    tolvane::RegistrySettings m_settings;

private:
    QTemporaryDir m_directory;
    std::filesystem::path m_previousDirectory;
};
