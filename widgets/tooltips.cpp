// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tooltips.h"

#include <QAbstractItemView>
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
        auto* widget = static_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        QString text = ItemText(widget, help->pos());
        if (text.isEmpty()) {
            text = FromAnsi(ControlText(widget));
        }
        if (text.isEmpty()) {
            QToolTip::showText(help->globalPos(), QString());  // no tip, at once
        } else {
            QToolTip::showText(help->globalPos(), TipText(text), widget, QRect(),
                               kToolTipShowTimeMs);
        }
        return true;
    }

private:
    // A list's row may have a hover text of its own (its model's tool-tip
    // role), shown instead of the list's.
    static QString ItemText(QWidget* widget, QPoint position) {
        const auto* view = qobject_cast<const QAbstractItemView*>(widget->parentWidget());
        if (view == nullptr || view->viewport() != widget) {
            return {};
        }
        const QModelIndex index = view->indexAt(position);
        return index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    }

    // The event may reach a part of a control (a combo box's edit field, a
    // list's viewport): the control is the nearest ancestor with an id.
    std::string ControlText(QWidget* widget) const {
        int id = 0;
        for (; widget != nullptr && id == 0;
             widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            id = ControlId(widget);
        }
        return id != 0 ? m_textFor(id) : std::string();
    }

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
