// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/control_labels.h"

#include <cctype>
#include <set>

#include "resources/resource_ids.h"

namespace tolvane {

namespace {

// How far a label may stand from its control, in dialog units.
constexpr int kLabelGap = 12;
// A drop-down's template height includes its list; its field is about this
// high, in dialog units.
constexpr int kFieldHeight = 14;

bool IsLetterOrDigit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

char Lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

// The letter after a single '&', lower case; 0 when the text has none.
char MnemonicOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return Lower(text[i + 1]);
            }
            ++i;
        }
    }
    return 0;
}

std::string WithMnemonic(const std::string& text, std::set<char>& used) {
    if (const char own = MnemonicOf(text); own != 0) {
        used.insert(own);
        return text;
    }
    for (const bool wordStartsOnly : {true, false}) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (!IsLetterOrDigit(c) || (wordStartsOnly && i > 0 && IsLetterOrDigit(text[i - 1]))) {
                continue;
            }
            if (used.insert(Lower(c)).second) {
                return text.substr(0, i) + '&' + text.substr(i);
            }
        }
    }
    return text;
}

// A label's text as shown, every '&' itself ("&&"): a label's own marks
// are not kept (the label names its control and takes that one's letter).
std::string LabelShownText(const ControlTemplate& label) {
    std::string shown;
    const std::string text = label.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && !(label.style & kNoPrefix)) {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown += "&&";
                ++i;
            }
            continue;
        }
        shown += text[i] == '&' ? "&&" : std::string(1, text[i]);
    }
    return shown;
}

}  // namespace

bool IsLabelledByItsOwnText(ControlKind kind) {
    return kind == ControlKind::kPushButton || kind == ControlKind::kDefaultPushButton ||
           kind == ControlKind::kCheckBox;
}

bool IsControl(ControlKind kind) {
    return kind != ControlKind::kLabel && kind != ControlKind::kGroupBox &&
           kind != ControlKind::kIcon;
}

const ControlTemplate* LabelBeside(std::span<const ControlTemplate* const> controls,
                                   const ControlTemplate& control) {
    const int top = control.y;
    const int bottom = control.y + std::min(control.cy, kFieldHeight);
    const ControlTemplate* nearest = nullptr;
    for (const ControlTemplate* label : controls) {
        if (label->kind != ControlKind::kLabel || label->id != IDC_STATIC) {
            continue;
        }
        const int middle = label->y + label->cy / 2;
        const int right = label->x + label->cx;
        if (middle < top || middle > bottom || right > control.x || right < control.x - kLabelGap) {
            continue;
        }
        if (nearest == nullptr || right > nearest->x + nearest->cx) {
            nearest = label;
        }
    }
    return nearest;
}

std::vector<std::string> MnemonicTexts(const DialogTemplate& dialogTemplate) {
    std::vector<const ControlTemplate*> controls;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        controls.push_back(&control);
    }
    std::vector<std::string> texts(controls.size());
    // The template's own marks are taken first, wherever their controls
    // come: a control marked on the way never takes one of them.
    std::set<char> used;
    for (const ControlTemplate* control : controls) {
        if (IsControl(control->kind) && IsLabelledByItsOwnText(control->kind)) {
            if (const char own = MnemonicOf(control->text); own != 0) {
                used.insert(own);
            }
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = *controls[i];
        if (!IsControl(control.kind)) {
            continue;
        }
        if (IsLabelledByItsOwnText(control.kind)) {
            texts[i] = WithMnemonic(control.text, used);
        } else if (const ControlTemplate* label = LabelBeside(controls, control)) {
            texts[std::size_t(label - dialogTemplate.controls.data())] =
                WithMnemonic(LabelShownText(*label), used);
        }
    }
    return texts;
}

}  // namespace tolvane
