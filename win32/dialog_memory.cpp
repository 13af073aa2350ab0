// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialog_memory.h"

#include <algorithm>
#include <cstring>
#include <string>
#include "win32/common_controls.h"

#include "resources/control_labels.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// The predefined classes' ordinals in a dialog item.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboBoxClass = 0x0085;

// The dialog font: Windows maps "MS Shell Dlg" to the system's dialog font.
constexpr wchar_t kFontFace[] = L"MS Shell Dlg";

class Writer {
public:
    void Word(WORD value) { Bytes(&value, sizeof value); }
    void Dword(DWORD value) { Bytes(&value, sizeof value); }
    void Short(short value) { Bytes(&value, sizeof value); }
    void Text(const std::wstring& text) {
        Bytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    void AlignDword() {
        while (m_bytes.size() % sizeof(DWORD) != 0) {
            m_bytes.push_back(0);
        }
    }
    std::vector<DWORD> Done() {
        AlignDword();
        std::vector<DWORD> words(m_bytes.size() / sizeof(DWORD));
        std::memcpy(words.data(), m_bytes.data(), m_bytes.size());
        return words;
    }

private:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    std::vector<unsigned char> m_bytes;
};

struct ItemClass {
    WORD ordinal = 0;  // 0: named
    const wchar_t* name = nullptr;
    DWORD style = 0;
};

ItemClass ClassOf(const ControlTemplate& control) {
    const unsigned s = control.style;
    switch (control.kind) {
        case ControlKind::kLabel:
            return {kStaticClass, nullptr,
                    DWORD(SS_LEFT) | ((s & kSunken) ? SS_SUNKEN : 0) |
                        ((s & kNoPrefix) ? SS_NOPREFIX : 0)};
        case ControlKind::kEdit:
            return {kEditClass, nullptr,
                    DWORD(ES_LEFT) | ((s & kReadOnly) ? ES_READONLY : 0) |
                        ((s & kUpperCase) ? ES_UPPERCASE : 0) |
                        ((s & kAutoHScroll) ? ES_AUTOHSCROLL : 0)};
        case ControlKind::kPushButton:
            return {kButtonClass, nullptr, BS_PUSHBUTTON};
        case ControlKind::kDefaultPushButton:
            return {kButtonClass, nullptr, BS_DEFPUSHBUTTON};
        case ControlKind::kCheckBox:
            return {kButtonClass, nullptr,
                    DWORD(BS_AUTOCHECKBOX) | ((s & kTextLeft) ? BS_LEFTTEXT : 0)};
        case ControlKind::kDropDownList:
            return {kComboBoxClass, nullptr, CBS_DROPDOWNLIST};
        case ControlKind::kDropDown:
            return {kComboBoxClass, nullptr, CBS_DROPDOWN | CBS_AUTOHSCROLL};
        case ControlKind::kListView:
            // Virtual: the window formats only the rows it shows.
            return {0, WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS};
        case ControlKind::kGroupBox:
            return {kButtonClass, nullptr, DWORD(BS_GROUPBOX) | ((s & kCentred) ? BS_CENTER : 0)};
        case ControlKind::kIcon:
            return {kStaticClass, nullptr, SS_ICON};
        case ControlKind::kPlaceholder:
            return {kStaticClass, nullptr, SS_LEFT};
    }
    return {kStaticClass, nullptr, 0};
}

void WriteItem(Writer& writer, const ControlTemplate& control, const std::string& mnemonicText) {
    const ItemClass itemClass = ClassOf(control);
    DWORD style = WS_CHILD | WS_VISIBLE | itemClass.style;
    if (control.style & kTabStop) {
        style |= WS_TABSTOP;
    }
    if (control.style & kVScroll) {
        style |= WS_VSCROLL;
    }
    DWORD exStyle = 0;
    if (control.style & kBorder) {
        // Edits and lists in the sunken look of Windows' own dialogs.
        exStyle |= WS_EX_CLIENTEDGE;
    }
    writer.AlignDword();
    writer.Dword(0);  // help id
    writer.Dword(exStyle);
    writer.Dword(style);
    writer.Short(short(control.x));
    writer.Short(short(control.y));
    writer.Short(short(control.cx));
    writer.Short(short(control.cy));
    writer.Dword(DWORD(control.id));
    if (itemClass.ordinal != 0) {
        writer.Word(0xFFFF);
        writer.Word(itemClass.ordinal);
    } else {
        writer.Text(itemClass.name);
    }
    const std::string& text = mnemonicText.empty() ? control.text : mnemonicText;
    writer.Text(control.kind == ControlKind::kIcon ? std::wstring() : WideFromUtf8(text));
    writer.Word(0);  // no creation data
}

}  // namespace

std::vector<DWORD> MakeDialogMemory(const DialogTemplate& dialogTemplate,
                                    const DialogMemoryOptions& options) {
    const std::span<const ControlTemplate> all = dialogTemplate.controls;
    const auto leftOut = [&options](const ControlTemplate& control) {
        return std::find(options.leftOut.begin(), options.leftOut.end(), control.id) !=
               options.leftOut.end();
    };
    // A label's Alt+letter moves the focus to the next control after it in
    // the dialog's order: each label naming a control goes just before it.
    // Labels take no tab stop, so the tab order stays the template's.
    std::vector<const ControlTemplate*> pointers;
    for (const ControlTemplate& control : all) {
        pointers.push_back(&control);
    }
    std::vector<const ControlTemplate*> labelOf(all.size(), nullptr);
    std::vector<bool> namesAControl(all.size(), false);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (IsControl(all[i].kind) && !IsLabelledByItsOwnText(all[i].kind) && !leftOut(all[i])) {
            if (const ControlTemplate* label = LabelBeside(pointers, all[i])) {
                labelOf[i] = label;
                namesAControl[std::size_t(label - all.data())] = true;
            }
        }
    }
    std::vector<const ControlTemplate*> controls;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (leftOut(all[i]) || namesAControl[i]) {
            continue;
        }
        if (labelOf[i] != nullptr) {
            controls.push_back(labelOf[i]);
        }
        controls.push_back(&all[i]);
    }
    const std::vector<std::string> mnemonicTexts = MnemonicTexts(dialogTemplate);

    Writer writer;
    writer.Word(1);       // version
    writer.Word(0xFFFF);  // DLGTEMPLATEEX
    writer.Dword(0);      // help id
    writer.Dword(options.exStyle);
    writer.Dword(options.style | DS_SETFONT | DS_SHELLFONT);
    writer.Word(WORD(controls.size()));
    writer.Short(0);
    writer.Short(0);
    writer.Short(short(dialogTemplate.cx));
    writer.Short(short(dialogTemplate.cy));
    writer.Word(0);  // no menu
    writer.Word(0);  // the dialog class
    writer.Text(WideFromUtf8(dialogTemplate.caption));
    writer.Word(WORD(dialogTemplate.fontPointSize));
    writer.Word(FW_NORMAL);
    writer.Word(0);  // not italic, default character set
    writer.Text(kFontFace);
    for (const ControlTemplate* control : controls) {
        WriteItem(writer, *control, mnemonicTexts[std::size_t(control - all.data())]);
    }
    return writer.Done();
}

}  // namespace tolvane::win32
