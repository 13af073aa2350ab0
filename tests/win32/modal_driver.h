// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Windows dialogs the way a user does while the program runs them:
// inside their modal loops, by messages. Each dialog that opens takes the
// next script expected; each step of a script runs on a turn of the loop of
// its own, so that what the step posted (a key) is handled before the next.
// A step that opens a nested dialog runs that dialog's script before it
// returns.
//
//     ModalDriver driver;
//     driver.Expect(IDD_TOLVANE_DIALOG, {[](HWND d) { Type(d, IDC_GRID2, L"jn58td"); },
//                                        [](HWND d) { PressKey(d, VK_ESCAPE); }});
//     dialog.DoModal(nullptr);
//     EXPECT_TRUE(driver.Done());
//
// A dialog nobody expected, or one still open after ten seconds, is a test
// failure, and it is closed so that the test does not hang.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "platform/windows_api.h"

namespace tolvane::win32 {

class ModalDriver {
public:
    using Step = std::function<void(HWND dialog)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The next dialog to open is template `dialogId`'s, and these are the
    // user's steps in it; the last one closes it.
    void Expect(int dialogId, std::vector<Step> steps);
    // Every script expected has run to its end.
    bool Done() const;

private:
    struct Script {
        int dialogId;
        std::vector<Step> steps;
        std::size_t next = 0;
        HWND dialog = nullptr;
    };
    static LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Shown(HWND dialog, int dialogId);
    void RunNext(Script& script);

    HWND m_helper = nullptr;
    std::list<Script> m_scripts;
};

// What a user does: types into a control (character by character, as the
// keyboard would), clicks a button or check box, presses a key where the
// focus is (handled by the dialog's loop), chooses a combo box's entry.
void Type(HWND dialog, int id, const std::wstring& text);
void Click(HWND dialog, int id);
void PressKey(HWND dialog, UINT key);
void Choose(HWND dialog, int id, int entry);

// What the user sees: a control's text, a check box, a combo box's entries,
// a report list's cells.
std::string Text(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
std::vector<std::string> ComboEntries(HWND dialog, int id);
std::vector<std::vector<std::string>> ListCells(HWND dialog, int id);

}  // namespace tolvane::win32
