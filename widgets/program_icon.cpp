// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tolvane {

namespace {

constexpr const char* kIconResource = ":/icons/tolvane.svg";

// Draws the SVG itself at every size asked for. Qt's own SVG icon engine is a
// plug-in that a package may lack, and a missing plug-in gives a blank icon
// without a word; linking Qt SVG makes the dependency one the linker sees.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine() : m_renderer(QString::fromLatin1(kIconResource)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        m_renderer.render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, drawn.rect(), mode, state);
        return drawn;
    }

    QIconEngine* clone() const override { return new SvgIconEngine; }
    QString key() const override { return QStringLiteral("tolvane-svg"); }
    bool isNull() override { return !m_renderer.isValid(); }

private:
    QSvgRenderer m_renderer;
};

}  // namespace

QIcon ProgramIcon() {
    return QIcon(new SvgIconEngine);
}

}  // namespace tolvane
