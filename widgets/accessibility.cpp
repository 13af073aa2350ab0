// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "resources/accessible_texts.h"
#include "resources/control_labels.h"
#include "resources/resource_ids.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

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

// What a screen reader hears as news: a notification, unseen (it paints
// nothing, on one pixel that lets every click through), whose name is the
// news. Qt (before 6.8) has no announcements, and its bridge sends a changed
// name or description without the text; a notification coming into view is
// read out by Orca whatever has the focus.
class Announcement : public QWidget {
public:
    Announcement(QWidget* window, const QString& text) : QWidget(window), m_text(text) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcement* announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}

    QString text(QAccessible::Text what) const override {
        return what == QAccessible::Name ? static_cast<const Announcement*>(widget())->Text()
                                         : QAccessibleWidget::text(what);
    }
};

// A text the program writes at run time beside a field, read as its name
// followed by the text, and labelled by the field's own label.
constexpr const char* kValueNameProperty = "tolvaneValueName";
constexpr const char* kValueLabelledByProperty = "tolvaneValueLabelledBy";

class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text what) const override {
        if (what != QAccessible::Name) {
            return QAccessibleWidget::text(what);
        }
        const QString name = widget()->property(kValueNameProperty).toString();
        const QString value = static_cast<const QLabel*>(widget())->text();
        return value.isEmpty() ? name : name + QStringLiteral(": ") + value;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        const auto* label = qvariant_cast<QObject*>(widget()->property(kValueLabelledByProperty));
        if (label != nullptr && (match & QAccessible::Label)) {
            if (QAccessibleInterface* by =
                    QAccessible::queryAccessibleInterface(const_cast<QObject*>(label))) {
                found.append({by, QAccessible::Label});
            }
        }
        return found;
    }
};

QAccessibleInterface* ValueLabelFactory(const QString&, QObject* object) {
    if (auto* announcement = dynamic_cast<Announcement*>(object)) {
        return new AnnouncementAccessible(announcement);
    }
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || !label->property(kValueNameProperty).isValid()) {
        return nullptr;
    }
    return new ValueLabelAccessible(label);
}

// Qt keeps its factories for the process; this one, for the value labels and
// the announcements, is added once.
void InstallValueLabelFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(ValueLabelFactory);
        return true;
    }();
    (void)installed;
}

// The control left of `value` on its line: the field a run-time text belongs to.
const BuiltControl* FieldBefore(std::span<const BuiltControl> controls, const BuiltControl& value) {
    const ControlTemplate& v = *value.control;
    const int middle = v.y + v.cy / 2;
    const BuiltControl* nearest = nullptr;
    for (const BuiltControl& candidate : controls) {
        const ControlTemplate& c = *candidate.control;
        if (!IsControl(c.kind) || c.x + c.cx > v.x || middle < c.y || middle > c.y + c.cy) {
            continue;
        }
        if (nearest == nullptr || c.x > nearest->control->x) {
            nearest = &candidate;
        }
    }
    return nearest;
}

}  // namespace

const BuiltControl* LabelBeside(std::span<const BuiltControl> controls,
                                const BuiltControl& control) {
    std::vector<const ControlTemplate*> templates;
    for (const BuiltControl& built : controls) {
        templates.push_back(built.control);
    }
    const ControlTemplate* label = tolvane::LabelBeside(templates, *control.control);
    for (const BuiltControl& built : controls) {
        if (built.control == label) {
            return &built;
        }
    }
    return nullptr;
}

namespace {

void MakeValueLabel(std::span<const BuiltControl> controls, const BuiltControl& value,
                    const QString& name) {
    InstallValueLabelFactory();
    value.widget->setProperty(kValueNameProperty, name);
    if (const BuiltControl* field = FieldBefore(controls, value)) {
        if (const BuiltControl* label = LabelBeside(controls, *field)) {
            value.widget->setProperty(kValueLabelledByProperty,
                                      QVariant::fromValue<QObject*>(label->widget));
        }
    }
    // With a screen reader running, Qt made the label's interface when its
    // text was set; the next one asked for is made by the factory above.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(value.widget)));
}

}  // namespace

void AnnounceToScreenReader(QWidget* window, const QString& text) {
    QWidget* top = window->window();
    for (QObject* child : top->children()) {
        if (auto* previous = dynamic_cast<Announcement*>(child)) {
            delete previous;  // never hidden: a notification hidden is read out again
        }
    }
    InstallValueLabelFactory();
    auto* announcement = new Announcement(top, text);
    // Qt may have made its interface while the widget was being made; the
    // next one asked for is the factory's.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(announcement)));
    announcement->show();
}

void MakeAccessible(const DialogTemplate& dialogTemplate, std::span<const BuiltControl> controls) {
    // The same letters as the Windows window's, from the template.
    const std::vector<std::string> mnemonicTexts = MnemonicTexts(dialogTemplate);
    const auto mnemonicText = [&](const ControlTemplate& control) {
        return QString::fromUtf8(
            mnemonicTexts[std::size_t(&control - dialogTemplate.controls.data())]);
    };
    for (const BuiltControl& built : controls) {
        const ControlTemplate& control = *built.control;
        const AccessibleText extra = AccessibleTextOf(dialogTemplate.id, control.id);
        if (control.kind == ControlKind::kLabel && extra.name != nullptr) {
            MakeValueLabel(controls, built, QString::fromUtf8(extra.name));
            continue;
        }
        if (!IsControl(control.kind)) {
            continue;
        }
        QString name;
        if (IsLabelledByItsOwnText(control.kind)) {
            auto* button = static_cast<QAbstractButton*>(built.widget);
            button->setText(mnemonicText(control));
            name = SpokenText(button->text());
        } else if (const BuiltControl* beside = LabelBeside(controls, built)) {
            auto* label = static_cast<QLabel*>(beside->widget);
            // With a buddy, a label reads '&' as a mnemonic mark.
            label->setText(mnemonicText(*beside->control));
            label->setBuddy(built.widget);
            name = SpokenText(label->text());
        }
        if (extra.name != nullptr) {
            name = QString::fromUtf8(extra.name);
        }
        built.widget->setAccessibleName(name);
        built.widget->setAccessibleDescription(
            QString::fromUtf8(AccessibleDescription(dialogTemplate, control.id)));
    }
}

}  // namespace tolvane
