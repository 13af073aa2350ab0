// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialog_builder.h"

#include <cmath>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "resources/resource_ids.h"
#include "widgets/accessibility.h"
#include "widgets/program_icon.h"
#include "widgets/report_list.h"

namespace tolvane {

namespace {

constexpr const char* kControlIdProperty = "tolvaneControlId";
constexpr const char* kHorizontalScaleProperty = "tolvaneDialogUnitX";

// Pixels per horizontal dialog unit of the dialog font the templates were
// drawn for.
constexpr qreal kTemplateFontDialogUnitX = kTemplateFontAverageCharWidth / 4.0;

// The size of an icon control's icon, as Windows draws the standard icon.
constexpr QSize kAboutIconSize{32, 32};

// Typed or pasted letters become upper case, as in an upper-case edit.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Windows draws '&' in control texts as an underline for the following
// letter; Qt buttons do the same, Qt labels show it literally, so labels
// drop it unless the template says otherwise.
QString LabelText(const ControlTemplate& control) {
    QString text = QString::fromUtf8(control.text);
    if (!(control.style & kNoPrefix)) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return text;
}

QWidget* CreateControl(const ControlTemplate& control, QDialog* dialog) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::kLabel: {
            auto* label = new QLabel(LabelText(control), dialog);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(text.contains(QLatin1Char('\n')) || control.cy > 12);
            if (control.style & kSunken) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            }
            return label;
        }
        case ControlKind::kEdit: {
            auto* edit = new QLineEdit(text, dialog);
            SetEditReadOnly(edit, control.style & kReadOnly);
            edit->setFrame(control.style & kBorder);
            if (control.style & kUpperCase) {
                edit->setValidator(new UpperCaseValidator(edit));
            }
            return edit;
        }
        case ControlKind::kPushButton:
        case ControlKind::kDefaultPushButton: {
            auto* button = new QPushButton(text, dialog);
            button->setAutoDefault(false);
            button->setDefault(control.kind == ControlKind::kDefaultPushButton);
            return button;
        }
        case ControlKind::kCheckBox: {
            auto* box = new QCheckBox(text, dialog);
            if (control.style & kTextLeft) {
                box->setLayoutDirection(Qt::RightToLeft);
            }
            return box;
        }
        case ControlKind::kDropDownList:
        case ControlKind::kDropDown: {
            auto* combo = new QComboBox(dialog);
            combo->setEditable(control.kind == ControlKind::kDropDown);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            return combo;
        }
        case ControlKind::kListView: {
            auto* list = new ReportListView(dialog);
            if (control.style & kAnnounceChanges) {
                list->AnnounceChanges();
            }
            return list;
        }
        case ControlKind::kGroupBox: {
            auto* group = new QGroupBox(text, dialog);
            if (control.style & kCentred) {
                group->setAlignment(Qt::AlignHCenter);
            }
            // The controls inside it become its children (GatherIntoGroups);
            // below them, it covers nothing.
            group->lower();
            return group;
        }
        case ControlKind::kIcon: {
            auto* icon = new QLabel(dialog);
            // The template's 20 by 20 dialog units hold a 32-pixel icon, drawn
            // for the screen's pixel ratio when shown.
            icon->setPixmap(ProgramIcon().pixmap(kAboutIconSize, dialog->devicePixelRatioF()));
            return icon;
        }
        case ControlKind::kPlaceholder: {
            auto* area = new QWidget(dialog);
            auto* layout = new QVBoxLayout(area);
            layout->setContentsMargins(0, 0, 0, 0);
            return area;
        }
    }
    return nullptr;
}

// The template's check boxes were sized for a smaller box and gap than the
// Qt styles draw: one too narrow for its text grows, away from its box, so
// that the text is never clipped.
void FitCheckBox(QCheckBox* box, bool textLeft) {
    const int missing = box->sizeHint().width() - box->width();
    if (missing <= 0) {
        return;
    }
    QRect place = box->geometry();
    if (textLeft) {
        place.setLeft(place.left() - missing);
    } else {
        place.setRight(place.right() + missing);
    }
    box->setGeometry(place);
}

// Makes every control that lies inside a group box a child of it, where it
// stays in place and in the tab order: a screen reader then reads the group
// with what it holds ("My Location": its grid, its coordinates, Select...)
// instead of an empty frame beside them.
void GatherIntoGroups(const std::vector<BuiltControl>& built) {
    for (const BuiltControl& group : built) {
        if (group.control->kind != ControlKind::kGroupBox) {
            continue;
        }
        const QRect frame = group.widget->geometry();
        for (const BuiltControl& inside : built) {
            if (inside.widget != group.widget &&
                inside.widget->parentWidget() == group.widget->parentWidget() &&
                frame.contains(inside.widget->geometry())) {
                const QRect place = inside.widget->geometry().translated(-frame.topLeft());
                inside.widget->setParent(group.widget);
                inside.widget->setGeometry(place);
            }
        }
    }
}

}  // namespace

QWidget* DialogControls::Control(int id) const {
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

int ControlId(const QWidget* widget) {
    const QVariant id = widget->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

void SetEditText(QLineEdit* edit, const QString& text) {
    const QValidator* typing = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(typing);
}

void SetEditReadOnly(QLineEdit* edit, bool readOnly) {
    edit->setReadOnly(readOnly);
    QPalette palette = edit->parentWidget() != nullptr ? edit->parentWidget()->palette()
                                                       : QApplication::palette(edit);
    if (readOnly) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    }
    edit->setPalette(palette);
}

int ScaleTemplatePixels(const QWidget* dialog, int pixels) {
    const QVariant scale = dialog->property(kHorizontalScaleProperty);
    if (!scale.isValid()) {
        return pixels;
    }
    return qRound(pixels * scale.toReal() / kTemplateFontDialogUnitX);
}

QPointF DialogUnitScale(const QFont& dialogFont) {
    // The average width of the 52 letters, rounded as the dialog manager does.
    const QFontMetricsF metrics(dialogFont);
    const qreal letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const qreal averageWidth = std::floor((letters / 26.0 + 1.0) / 2.0);
    return {averageWidth / 4.0, std::ceil(metrics.height()) / 8.0};
}

DialogControls BuildDialog(QDialog* dialog, const DialogTemplate& dialogTemplate,
                           QSize minimumSize) {
    QFont font = dialog->font();
    font.setPointSize(dialogTemplate.fontPointSize);
    dialog->setFont(font);
    dialog->setWindowTitle(QString::fromUtf8(dialogTemplate.caption));

    QPointF scale = DialogUnitScale(font);
    if (!minimumSize.isEmpty()) {
        scale.setX(std::max(scale.x(), qreal(minimumSize.width()) / dialogTemplate.cx));
        scale.setY(std::max(scale.y(), qreal(minimumSize.height()) / dialogTemplate.cy));
    }
    dialog->setProperty(kHorizontalScaleProperty, scale.x());
    auto toPixels = [&scale](int x, int y, int cx, int cy) {
        return QRect(qRound(x * scale.x()), qRound(y * scale.y()), qRound(cx * scale.x()),
                     qRound(cy * scale.y()));
    };
    dialog->setFixedSize(toPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy).size());

    DialogControls controls;
    std::vector<BuiltControl> built;
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control, dialog);
        QRect place = toPixels(control.x, control.y, control.cx, control.cy);
        if (control.kind == ControlKind::kDropDownList || control.kind == ControlKind::kDropDown) {
            // A combo box's template height includes its dropped-down list.
            place.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(place);
        widget->setProperty(kControlIdProperty, control.id == IDC_STATIC ? 0 : control.id);

        if (control.style & kTabStop) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        } else if (control.kind != ControlKind::kLabel && control.kind != ControlKind::kGroupBox &&
                   control.kind != ControlKind::kIcon) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        if (control.id != IDC_STATIC) {
            controls.Add(control.id, widget);
        }
        built.push_back({&control, widget});
    }
    MakeAccessible(dialogTemplate, built);
    GatherIntoGroups(built);
    for (const BuiltControl& control : built) {
        if (auto* box = qobject_cast<QCheckBox*>(control.widget)) {
            FitCheckBox(box, control.control->style & kTextLeft);
        }
    }
    return controls;
}

}  // namespace tolvane
