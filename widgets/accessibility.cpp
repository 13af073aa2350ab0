// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include <set>

#include <QAbstractButton>
#include <QLabel>

#include "resources/accessible_texts.h"
#include "resources/resource_ids.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// How far a label may stand from its control, in dialog units.
constexpr int kLabelGap = 12;
// A drop-down's template height includes its list; its field is about this
// high, in dialog units.
constexpr int kFieldHeight = 14;

bool IsLabelledByItsOwnText(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton ||
           kind == ControlKind::CheckBox;
}

bool IsControl(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::GroupBox && kind != ControlKind::Icon;
}

// What a screen reader should say for a label's or button's text: without
// the mnemonic marks and the colon that ends a label.
QString SpokenText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text;
}

// The letter after a single '&', lower case; null when the text has none.
QChar MnemonicOf(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return {};
}

// Marks the first letter or digit not yet taken, preferring the first
// letter of a word, as the mnemonic; a text with a mnemonic of its own keeps
// it. `used` holds the dialog's mnemonics so far.
QString WithMnemonic(const QString& text, std::set<QChar>& used) {
    if (const QChar own = MnemonicOf(text); !own.isNull()) {
        used.insert(own);
        return text;
    }
    for (const bool wordStartsOnly : {true, false}) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isLetterOrNumber() ||
                (wordStartsOnly && i > 0 && text[i - 1].isLetterOrNumber())) {
                continue;
            }
            if (used.insert(c.toLower()).second) {
                return text.left(i) + QLatin1Char('&') + text.mid(i);
            }
        }
    }
    return text;
}

QString DescriptionOf(const DialogTemplate& dialogTemplate, int id) {
    if (const char* tip = ToolTipText(dialogTemplate, id); tip != nullptr && *tip != '\0') {
        return FromAnsi(tip);
    }
    const char* description = AccessibleTextOf(dialogTemplate.id, id).description;
    return description != nullptr ? QString::fromUtf8(description) : QString();
}

}  // namespace

const BuiltControl* LabelBeside(std::span<const BuiltControl> controls,
                                const BuiltControl& control) {
    const ControlTemplate& c = *control.control;
    const int top = c.y;
    const int bottom = c.y + std::min(c.cy, kFieldHeight);
    const BuiltControl* nearest = nullptr;
    for (const BuiltControl& candidate : controls) {
        const ControlTemplate& label = *candidate.control;
        if (label.kind != ControlKind::Label || label.id != IDC_STATIC) {
            continue;
        }
        const int middle = label.y + label.cy / 2;
        const int right = label.x + label.cx;
        if (middle < top || middle > bottom || right > c.x || right < c.x - kLabelGap) {
            continue;
        }
        if (nearest == nullptr || right > nearest->control->x + nearest->control->cx) {
            nearest = &candidate;
        }
    }
    return nearest;
}

void MakeAccessible(const DialogTemplate& dialogTemplate, std::span<const BuiltControl> controls) {
    std::set<QChar> mnemonics;
    for (const BuiltControl& built : controls) {
        const ControlTemplate& control = *built.control;
        if (!IsControl(control.kind)) {
            continue;
        }
        QString name;
        if (IsLabelledByItsOwnText(control.kind)) {
            auto* button = static_cast<QAbstractButton*>(built.widget);
            button->setText(WithMnemonic(button->text(), mnemonics));
            name = SpokenText(button->text());
        } else if (const BuiltControl* beside = LabelBeside(controls, built)) {
            auto* label = static_cast<QLabel*>(beside->widget);
            // With a buddy, a label reads '&' as a mnemonic mark.
            QString text = label->text();
            text.replace(QLatin1Char('&'), QStringLiteral("&&"));
            label->setText(WithMnemonic(text, mnemonics));
            label->setBuddy(built.widget);
            name = SpokenText(label->text());
        }
        const AccessibleText extra = AccessibleTextOf(dialogTemplate.id, control.id);
        if (extra.name != nullptr) {
            name = QString::fromUtf8(extra.name);
        }
        built.widget->setAccessibleName(name);
        built.widget->setAccessibleDescription(DescriptionOf(dialogTemplate, control.id));
    }
}

}  // namespace tolvane
