// SPDX-License-Identifier: GPL-3.0-or-later
// A modal dialog made from its template data by Windows' dialog manager
// (DialogBoxIndirectParamW): the Windows twin of the Qt TemplateDialog. A
// window derives from it, binds its controls in OnInitDialog and forwards
// each notification to the core.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/windows_api.h"
#include "resources/dialog_template.h"
#include "win32/dialog_memory.h"

namespace tolvane::win32 {

class TemplateDialog {
public:
    TemplateDialog(const DialogTemplate& dialogTemplate, DialogMemoryOptions options = {});
    virtual ~TemplateDialog() = default;
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    // Runs the dialog to its end; the value given to EndDialog, or -1 when
    // it could not be made.
    INT_PTR DoModal(HWND owner);
    // Makes a modeless dialog (DialogMemoryOptions::modeless), hidden, owned
    // by `owner`; false when it could not be made. Its keyboard (Tab, Alt+
    // letters, Esc) works inside any other dialog's modal loop: each loop
    // hands the dialog its messages (a message filter of this thread).
    bool Create(HWND owner);

    HWND Handle() const { return m_window; }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    const DialogTemplate& Template() const { return m_template; }

    // Called with each dialog once it is shown, from inside its modal loop:
    // how tests drive a dialog as a user does. Empty: nothing is called.
    using ShownHook = std::function<void(TemplateDialog& dialog)>;
    static void SetShownHook(ShownHook hook);

protected:
    virtual void OnInitDialog() {}
    // A WM_COMMAND; true when handled.
    virtual bool OnCommand(int id, int code) = 0;
    // A WM_NOTIFY; true when handled, with the result in `result`.
    virtual bool OnNotify(const NMHDR& header, LRESULT& result);
    // Any other message; true when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void EndDialog(int result);

    // A list column's width from its template (pixels of the template's
    // font): the window's pixels for its dialog font, whose average
    // character width already follows the screen's resolution.
    int ScalePixels(int pixels) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ModelessKeys(int code, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void AddToolTips();
    void OnDpiChanged(UINT dpi);

    const DialogTemplate& m_template;
    std::vector<DWORD> m_memory;
    bool m_modeless = false;
    HWND m_window = nullptr;
    HWND m_toolTips = nullptr;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;  // the dots per inch the window is laid out for
};

// The first of the messages a window may post itself; those below it are
// TemplateDialog's own.
inline constexpr UINT kFirstOwnMessage = WM_APP + 0x200;

// Hands a new value to the dialog manager as a WM_NOTIFY's result.
void SetDialogResult(HWND dialog, LRESULT result);

}  // namespace tolvane::win32
