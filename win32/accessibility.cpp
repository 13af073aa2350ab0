// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/accessibility.h"

// Included after the Windows API.
#include <initguid.h>
#include <oleacc.h>

#include "resources/accessible_texts.h"
#include "resources/control_labels.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// UI Automation's LiveSetting property, which makes a window a live region
// (documented by Microsoft; not in mingw-w64's headers), and its "polite"
// value.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d,
            0x58, 0xeb);
constexpr LONG kPolite = 1;

// Windows' annotation service, or null where there is none.
class Annotations {
public:
    Annotations() {
        CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         reinterpret_cast<void**>(&m_services));
    }
    ~Annotations() {
        if (m_services != nullptr) {
            m_services->Release();
        }
    }
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    void SetText(HWND window, const MSAAPROPID& property, const std::string& utf8) const {
        if (m_services != nullptr && !utf8.empty()) {
            std::wstring text = WideFromUtf8(utf8);
            m_services->SetHwndPropStr(window, DWORD(OBJID_CLIENT), CHILDID_SELF, property,
                                       text.data());
        }
    }
    void MakeLiveRegion(HWND window) const {
        if (m_services != nullptr) {
            VARIANT polite{};
            polite.vt = VT_I4;
            polite.lVal = kPolite;
            m_services->SetHwndProp(window, DWORD(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty,
                                    polite);
        }
    }

private:
    IAccPropServices* m_services = nullptr;
};

}  // namespace

void DescribeControls(HWND dialog, const DialogTemplate& dialogTemplate) {
    const Annotations annotations;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const HWND window = GetDlgItem(dialog, control.id);
        if (!IsControl(control.kind) || window == nullptr) {
            continue;
        }
        if (const char* name = AccessibleTextOf(dialogTemplate.id, control.id).name) {
            annotations.SetText(window, PROPID_ACC_NAME, name);
        }
        annotations.SetText(window, PROPID_ACC_DESCRIPTION,
                            AccessibleDescription(dialogTemplate, control.id));
    }
}

void Announce(HWND dialog, const std::string& text) {
    HWND region = GetDlgItem(dialog, kAnnouncementId);
    if (region == nullptr) {
        // Shown, so that it is read, but of no size, and last in the tab
        // order, which it takes no part in.
        region = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0,
                                 dialog, reinterpret_cast<HMENU>(INT_PTR(kAnnouncementId)),
                                 GetModuleHandleW(nullptr), nullptr);
        Annotations().MakeLiveRegion(region);
    }
    SetWindowTextW(region, WideFromUtf8(text).c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, region, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace tolvane::win32
