// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the GUI tests inside one QApplication. CTest sets QT_QPA_PLATFORM
// (offscreen); listing the tests needs no window system at all, so that
// discovery works on a machine without a display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A fresh 0700 directory (mkdtemp's mode, which XDG_RUNTIME_DIR requires),
// removed again when the tests are done.
class ScopedTempDir {
public:
    explicit ScopedTempDir(const char* purpose) {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (std::string("tolvane-ui-") + purpose + "-XXXXXX"))
                                  .string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();  // never fall back to the user's own directories
        }
        m_path = pattern;
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;
    ~ScopedTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const char* Path() const { return m_path.c_str(); }

private:
    std::filesystem::path m_path;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // The windows' settings and Qt's runtime files go to directories of
    // their own: the tests never see or touch the user's.
    const ScopedTempDir config("config");
    const ScopedTempDir runtime("runtime");
    ::setenv("XDG_CONFIG_HOME", config.Path(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.Path(), 1);

    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
