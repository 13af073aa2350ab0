// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/gui_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "widgets/message_box.h"

using namespace tolvane;

void GuiTest::SetUp() {
    ASSERT_TRUE(m_directory.isValid());
    const std::filesystem::path root = m_directory.path().toStdString();
    std::filesystem::create_directories(root / "work");
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    m_previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(root / "work");

    SetMessageBoxHandler(
        [this](QWidget*, const std::string& text, const std::string& caption, unsigned flags) {
            m_boxes.push_back({text, caption, flags});
            return m_answer;
        });
}

void GuiTest::TearDown() {
    SetMessageBoxHandler({});
    std::filesystem::current_path(m_previousDirectory);
}

std::filesystem::path GuiTest::WorkingDirectory() const {
    return std::filesystem::path(m_directory.path().toStdString()) / "work";
}

void GuiTest::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(WorkingDirectory() / name, std::ios::binary) << content;
}

std::string GuiTest::ReadFile(const std::string& name) const {
    std::ifstream in(WorkingDirectory() / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
