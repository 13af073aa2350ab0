// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win32/modal_driver.h"

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "win32/common_controls.h"
#include "win32/template_dialog.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// Runs scripted user steps on the thread that shows the dialogs, by way of a message-only helper
// window. The shown hook gives a dialog to the first script that has none and posts kRunStep; the
// dialog's own modal loop dispatches that to HelperProc, and RunNext runs one step and posts again
// while steps remain. A timer on the same window cancels dialogs left open. The posted messages
// carry addresses of scripts in m_scripts, so entries must not move or go while the driver lives.
constexpr UINT kRunStep = WM_APP + 1;
constexpr UINT_PTR kWatchdog = 1;
constexpr UINT kWatchdogMilliseconds = 10000;
constexpr wchar_t kHelperClass[] = L"TolvaneModalDriver";

BOOL CALLBACK CloseDialog(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the window class of standard dialogs. The cancel is posted, so the enumeration
    // ends before a dialog starts to close.
    if (lstrcmpW(name, L"#32770") == 0) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return TRUE;
}

}  // namespace

ModalDriver::ModalDriver() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &ModalDriver::HelperProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kHelperClass;
    // For a second driver in the same process this call fails, and the earlier registration, with
    // the same procedure, serves it.
    RegisterClassW(&windowClass);
    m_helper = CreateWindowW(kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_helper, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    TemplateDialog::SetShownHook(
        [this](TemplateDialog& dialog) { Shown(dialog.Handle(), dialog.Template().id); });
    // Counts from the driver's construction, not from a dialog's opening, and fires again each
    // period until the window is destroyed.
    SetTimer(m_helper, kWatchdog, kWatchdogMilliseconds, nullptr);
}

ModalDriver::~ModalDriver() {
    TemplateDialog::SetShownHook({});
    DestroyWindow(m_helper);
}

void ModalDriver::Expect(int dialogId, std::vector<Step> steps) {
    // A list keeps its elements in place as it grows, so a step may expect another dialog while
    // messages point at earlier scripts.
    m_scripts.push_back({dialogId, std::move(steps)});
}

bool ModalDriver::Done() const {
    for (const Script& script : m_scripts) {
        // A script whose dialog never opened still has next at 0, so it counts as unfinished
        // unless it has no steps.
        if (script.next != script.steps.size()) {
            return false;
        }
    }
    return true;
}

void ModalDriver::Shown(HWND dialog, int dialogId) {
    for (Script& script : m_scripts) {
        if (script.dialog == nullptr) {
            EXPECT_EQ(script.dialogId, dialogId) << "another dialog opened than expected";
            // Taken even when the ids differ, so the steps still run and can close the dialog.
            script.dialog = dialog;
            PostMessageW(m_helper, kRunStep, 0, reinterpret_cast<LPARAM>(&script));
            return;
        }
    }
    ADD_FAILURE() << "dialog " << dialogId << " opened, and no script was expecting it";
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void ModalDriver::RunNext(Script& script) {
    if (script.next >= script.steps.size()) {
        return;
    }
    // Advanced before the step runs, because the step may open a nested dialog whose loop
    // dispatches more messages here. The next step is posted after this one returns, behind any
    // key it posted.
    const Step& step = script.steps[script.next++];
    step(script.dialog);
    if (script.next < script.steps.size()) {
        PostMessageW(m_helper, kRunStep, 0, reinterpret_cast<LPARAM>(&script));
    }
}

LRESULT CALLBACK ModalDriver::HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* driver = reinterpret_cast<ModalDriver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (driver != nullptr && message == kRunStep) {
        driver->RunNext(*reinterpret_cast<Script*>(lParam));
        return 0;
    }
    if (driver != nullptr && message == WM_TIMER && wParam == kWatchdog) {
        ADD_FAILURE() << "a dialog was still open after " << kWatchdogMilliseconds << " ms";
        EnumThreadWindows(GetCurrentThreadId(), &CloseDialog, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Type(HWND dialog, int id, const std::wstring& text) {
    const HWND control = GetDlgItem(dialog, id);
    SetFocus(control);
    for (const wchar_t c : text) {
        SendMessageW(control, WM_CHAR, c, 1);
    }
}

void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void PressKey(HWND dialog, UINT key) {
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(dialog, focus)) {
        focus = dialog;
    }
    // Posted, not sent: the modal loop must take the key from the queue to turn Esc or Tab into
    // dialog commands. In the key-up, bits 30 and 31 mark a key that was down and is released.
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

void Choose(HWND dialog, int id, int entry) {
    const HWND combo = GetDlgItem(dialog, id);
    SendMessageW(combo, CB_SETCURSEL, WPARAM(entry), 0);
    // CB_SETCURSEL does not notify the parent, so the notification a user's choice causes is sent
    // by hand.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

std::string Text(HWND dialog, int id) {
    return Utf8FromWide(ControlText(dialog, id));
}

bool IsChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::vector<std::string> ComboEntries(HWND dialog, int id) {
    const HWND combo = GetDlgItem(dialog, id);
    std::vector<std::string> entries;
    const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry) {
        // The length leaves out the terminating null, so a two-character entry needs a buffer of
        // three; the resize then cuts it back to the two copied.
        std::wstring text(std::size_t(SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(entry), 0)) + 1,
                          L'\0');
        text.resize(std::size_t(SendMessageW(combo, CB_GETLBTEXT, WPARAM(entry),
                                             reinterpret_cast<LPARAM>(text.data()))));
        entries.push_back(Utf8FromWide(text));
    }
    return entries;
}

std::vector<std::vector<std::string>> ListCells(HWND dialog, int id) {
    const HWND list = GetDlgItem(dialog, id);
    const HWND header = ListView_GetHeader(list);
    const int columns = Header_GetItemCount(header);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            wchar_t text[256] = {};
            ListView_GetItemText(list, row, column, text, 256);
            cells.push_back(Utf8FromWide(text));
        }
    }
    return rows;
}

}  // namespace tolvane::win32
