// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tooltips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "widgets/dialog_builder.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// Plain text that fits is shown as it is; a wider text is laid out as rich
// text in a box of the maximum width, so that it wraps there.
QString TipText(const QString& text) {
    const QFontMetrics metrics(QToolTip::font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    const bool fits = std::all_of(lines.begin(), lines.end(), [&metrics](const QString& line) {
        return metrics.horizontalAdvance(line) <= kToolTipMaxWidth;
    });
    if (fits) {
        return text;
    }
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral(
               "<table width=\"%1\" cellspacing=\"0\" "
               "cellpadding=\"0\"><tr><td>%2</td></tr></table>")
        .arg(kToolTipMaxWidth)
        .arg(html);
}

class ToolTipFilter : public QObject {
public:
    ToolTipFilter(QWidget* dialog, ToolTipTextForControl textFor)
        : QObject(dialog), m_textFor(std::move(textFor)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        // The event may reach a part of a control (a combo box's edit field,
        // a list's viewport): the control is the nearest ancestor with an id.
        int id = 0;
        for (auto* widget = static_cast<QWidget*>(watched); widget != nullptr && id == 0;
             widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            id = ControlId(widget);
        }
        const std::string text = id != 0 ? m_textFor(id) : std::string();
        auto* help = static_cast<QHelpEvent*>(event);
        if (text.empty()) {
            QToolTip::showText(help->globalPos(), QString());  // no tip, at once
        } else {
            QToolTip::showText(help->globalPos(), TipText(FromAnsi(text)),
                               static_cast<QWidget*>(watched), QRect(), kToolTipShowTimeMs);
        }
        return true;
    }

private:
    ToolTipTextForControl m_textFor;
};

}  // namespace

void EnableToolTips(QWidget* dialog, ToolTipTextForControl textFor) {
    auto* filter = new ToolTipFilter(dialog, std::move(textFor));
    dialog->installEventFilter(filter);
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        child->installEventFilter(filter);
    }
}

}  // namespace tolvane
