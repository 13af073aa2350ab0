// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/template_dialog.h"

#include <iterator>
#include "win32/common_controls.h"

#include "win32/accessibility.h"
#include "win32/list_view.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// Posted at the end of WM_INITDIALOG: runs once the modal loop is turning.
constexpr UINT kShownMessage = WM_APP + 0x100;
static_assert(kShownMessage < kFirstOwnMessage);
// Wide enough that Windows wraps the long hover texts into a readable block.
constexpr int kToolTipWidth = 400;

bool IsListView(HWND window) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, int(std::size(className)));
    return lstrcmpiW(className, WC_LISTVIEWW) == 0;
}

// The modeless dialogs of this thread, and the message filter that hands
// them their keyboard while another dialog's modal loop runs: the loop calls
// IsDialogMessage for its own dialog alone, and that calls the filter first.
struct ModelessDialogs {
    std::vector<HWND> windows;
    HHOOK filter = nullptr;
    bool filtering = false;  // IsDialogMessage calls the filter again
};

ModelessDialogs& Modeless() {
    static thread_local ModelessDialogs dialogs;
    return dialogs;
}

TemplateDialog::ShownHook& Hook() {
    static TemplateDialog::ShownHook hook;
    return hook;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, DialogMemoryOptions options)
    : m_template(dialogTemplate), m_modeless(options.modeless) {
    options.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (!options.modeless) {
        options.style |= WS_VISIBLE | DS_MODALFRAME;
    }
    if (options.centred) {
        options.style |= DS_CENTER;
    }
    m_memory = MakeDialogMemory(dialogTemplate, options);
}

void TemplateDialog::SetShownHook(ShownHook hook) {
    Hook() = std::move(hook);
}

INT_PTR TemplateDialog::DoModal(HWND owner) {
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                   reinterpret_cast<LPCDLGTEMPLATEW>(m_memory.data()), owner,
                                   &TemplateDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

bool TemplateDialog::Create(HWND owner) {
    if (CreateDialogIndirectParamW(
            GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(m_memory.data()), owner,
            &TemplateDialog::DialogProc, reinterpret_cast<LPARAM>(this)) == nullptr) {
        return false;
    }
    ModelessDialogs& modeless = Modeless();
    modeless.windows.push_back(m_window);
    if (modeless.filter == nullptr) {
        modeless.filter = SetWindowsHookExW(WH_MSGFILTER, &TemplateDialog::ModelessKeys, nullptr,
                                            GetCurrentThreadId());
    }
    return true;
}

LRESULT CALLBACK TemplateDialog::ModelessKeys(int code, WPARAM wParam, LPARAM lParam) {
    ModelessDialogs& modeless = Modeless();
    if (code == MSGF_DIALOGBOX && !modeless.filtering) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        for (const HWND window : modeless.windows) {
            if (message->hwnd == window || IsChild(window, message->hwnd)) {
                modeless.filtering = true;
                const bool handled = IsDialogMessageW(window, message) != FALSE;
                modeless.filtering = false;
                if (handled) {
                    return TRUE;
                }
                break;
            }
        }
    }
    return CallNextHookEx(modeless.filter, code, wParam, lParam);
}

void TemplateDialog::EndDialog(int result) {
    ::EndDialog(m_window, result);
}

int TemplateDialog::ScalePixels(int pixels) const {
    RECT averageChar{0, 0, 4, 0};  // four dialog units: one average character
    MapDialogRect(m_window, &averageChar);
    return MulDiv(pixels, int(averageChar.right), kTemplateFontAverageCharWidth);
}

bool TemplateDialog::OnNotify(const NMHDR&, LRESULT&) {
    return false;
}

bool TemplateDialog::OnMessage(UINT, WPARAM, LPARAM) {
    return false;
}

INT_PTR CALLBACK TemplateDialog::DialogProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<TemplateDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_window = window;
    }
    auto* dialog = reinterpret_cast<TemplateDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    return dialog == nullptr ? FALSE : dialog->Dispatch(message, wParam, lParam);
}

INT_PTR TemplateDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            m_dpi = GetDpiForWindow(m_window);
            DescribeControls(m_window, m_template);
            const HWND focus = GetFocus();
            OnInitDialog();
            // After the window has filled its controls: a hover text hooks
            // into its control's messages, and Wine asks its server for the
            // hook's data on every message (500 names put into a box took
            // 50 ms with the hooks, 2 ms without).
            AddToolTips();
            PostMessageW(m_window, kShownMessage, 0, 0);
            // The window chose its focus itself when it moved it. A modeless
            // one is made hidden: it takes the focus when it is shown, if
            // its owner wants it to, never from the window the user is in.
            return GetFocus() == focus && !m_modeless ? TRUE : FALSE;
        }
        case kShownMessage:
            if (Hook()) {
                Hook()(*this);
            }
            return TRUE;
        case WM_DESTROY: {
            ModelessDialogs& modeless = Modeless();
            std::erase(modeless.windows, m_window);
            if (modeless.windows.empty() && modeless.filter != nullptr) {
                UnhookWindowsHookEx(modeless.filter);
                modeless.filter = nullptr;
            }
            return OnMessage(message, wParam, lParam) ? TRUE : FALSE;
        }
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam));
            // Windows itself scales the dialog, its controls and its font.
            return FALSE;
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) {
                SetDialogResult(m_window, result);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return OnMessage(message, wParam, lParam) ? TRUE : FALSE;
    }
}

// A list's columns are the one size Windows does not scale with the
// dialog: they keep their share of the list, and any width the user gave one.
void TemplateDialog::OnDpiChanged(UINT dpi) {
    if (dpi == 0 || dpi == m_dpi) {
        return;
    }
    for (HWND child = GetWindow(m_window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsListView(child)) {
            RescaleColumns(child, m_dpi, dpi);
        }
    }
    m_dpi = dpi;
}

void TemplateDialog::AddToolTips() {
    if (m_template.toolTips.empty()) {
        return;
    }
    // Not made topmost here (the tool tip raises itself when it shows): an
    // owned topmost window keeps Wine from making its owner topmost (Pin).
    m_toolTips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 m_window, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(m_toolTips, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
    // Hover texts stay up while they are read.
    SendMessageW(m_toolTips, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(SHRT_MAX, 0));
    for (const ToolTipTemplate& tip : m_template.toolTips) {
        const HWND control = Control(tip.id);
        // A list's rows have hover texts of their own (LVN_GETINFOTIP),
        // which say what the list is for too.
        if (control == nullptr || IsListView(control)) {
            continue;
        }
        std::wstring text = WideFromUtf8(tip.text);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_window;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text.data();
        SendMessageW(m_toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // An editable drop-down's field is a window of its own.
        if (const HWND field = FindWindowExW(control, nullptr, L"Edit", nullptr)) {
            tool.uId = reinterpret_cast<UINT_PTR>(field);
            SendMessageW(m_toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

void SetDialogResult(HWND dialog, LRESULT result) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
}

}  // namespace tolvane::win32
