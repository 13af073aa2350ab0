// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "geodesy/clarke1866.h"
#include "map/night_side.h"
#include "ui/map/map_canvas.h"

namespace tolvane {

namespace {

const char* const kWindowTitle = "Tolvane Map";
// The night side moves a quarter of a degree a minute.
constexpr int kNightRefreshMs = 60 * 1000;

QString Tr(const char* text) {
    return QString::fromUtf8(text);
}

LatLon SunNow() {
    return SubsolarPoint(std::chrono::system_clock::now());
}

}  // namespace

MapWindow::MapWindow(QWidget* parent) : QWidget(parent, Qt::Window), scene_(LatLon{}) {
    setWindowTitle(Tr(kWindowTitle));
    setObjectName(QStringLiteral("TolvaneMap"));

    canvas_ = new MapCanvas(scene_, this);
    canvas_->setAccessibleName(Tr("Map"));
    canvas_->setAccessibleDescription(
        Tr("Azimuthal equidistant map centred on Grid 1: straight lines from the centre are "
           "paths, at their bearings. Plus and minus zoom, 0 shows the whole world."));
    canvas_->setToolTip(Tr("Click a place to make its grid square Grid 2"));

    status_ = new QLabel(this);
    status_->setAccessibleName(Tr("Under the pointer"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setMinimumWidth(1);

    fields_ = new QCheckBox(Tr("&Fields"), this);
    fields_->setChecked(true);
    fields_->setToolTip(Tr("Show the Maidenhead fields, AA to RR"));
    night_ = new QCheckBox(Tr("&Night side"), this);
    night_->setChecked(true);
    night_->setToolTip(Tr("Shade where the sun is down now"));
    export_ = new QPushButton(Tr("&Export..."), this);
    export_->setToolTip(Tr("Save the map as a PNG, SVG or PDF file"));
    print_ = new QPushButton(Tr("&Print..."), this);
    print_->setToolTip(Tr("Print the map with a title block"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(fields_);
    controls->addWidget(night_);
    controls->addStretch(1);
    controls->addWidget(export_);
    controls->addWidget(print_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);
    layout->addLayout(controls);

    connect(canvas_, &MapCanvas::Hovered, this, &MapWindow::OnHovered);
    connect(canvas_, &MapCanvas::GridClicked, this, &MapWindow::GridClicked);
    connect(fields_, &QCheckBox::toggled, this, &MapWindow::OnLayersToggled);
    connect(night_, &QCheckBox::toggled, this, &MapWindow::OnLayersToggled);
    connect(export_, &QPushButton::clicked, this, &MapWindow::OnExport);
    connect(print_, &QPushButton::clicked, this, &MapWindow::OnPrint);
    connect(&minute_, &QTimer::timeout, this, &MapWindow::OnMinute);
    minute_.start(kNightRefreshMs);

    scene_.SetSubsolarPoint(SunNow());
    setFocusProxy(canvas_);
    OnHovered(std::nullopt);
}

MapWindow::~MapWindow() = default;

void MapWindow::SetCentre(LatLon position, const QString& grid, const QString& name) {
    centreGrid_ = grid;
    centreName_ = name;
    const LatLon now = scene_.projection().centre();
    if (now.lat == position.lat && now.lon == position.lon) {
        return;
    }
    scene_.SetCentre(position);
    canvas_->BaseChanged();
}

void MapWindow::SetPaths(std::vector<MapPathEnds> paths) {
    scene_.SetPaths(std::move(paths));
    canvas_->PathsChanged();
}

void MapWindow::SetDistanceUnit(DistanceUnit unit) {
    unit_ = unit;
    scene_.SetDistanceUnit(unit);
    canvas_->BaseChanged();
}

QString MapWindow::StatusText() const {
    return status_->text();
}

void MapWindow::OnHovered(const std::optional<MapProbe>& probe) {
    if (!probe) {
        status_->setText(Tr("Point at the map for its grid, bearing and distance"));
        return;
    }
    const bool miles = unit_ == DistanceUnit::Miles;
    const double distance = miles ? probe->fromCentre.km / kKmPerStatuteMile : probe->fromCentre.km;
    char text[160];
    std::snprintf(text, sizeof text, "%s   %.3f %c, %.3f %c   %.1f\u00b0   %.0f %s",
                  probe->grid.c_str(), std::fabs(probe->position.lat),
                  probe->position.lat > 0.0 ? 'N' : 'S', std::fabs(probe->position.lon),
                  probe->position.lon > 0.0 ? 'W' : 'E', probe->fromCentre.bearing, distance,
                  miles ? "mi" : "km");
    status_->setText(QString::fromUtf8(text));
}

void MapWindow::OnLayersToggled() {
    canvas_->SetLayersShown({fields_->isChecked(), night_->isChecked()});
}

void MapWindow::OnMinute() {
    scene_.SetSubsolarPoint(SunNow());
    canvas_->BaseChanged();
}

void MapWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

MapTitle MapWindow::Title() const {
    const LatLon centre = scene_.projection().centre();
    char position[64];
    std::snprintf(position, sizeof position, "%.3f %c, %.3f %c", std::fabs(centre.lat),
                  centre.lat > 0.0 ? 'N' : 'S', std::fabs(centre.lon),
                  centre.lon > 0.0 ? 'W' : 'E');
    return {centreName_, centreGrid_, QString::fromLatin1(position),
            QDateTime::currentDateTime().toString(Qt::ISODate)};
}

void MapWindow::OnExport() {
    const QString fileName = QFileDialog::getSaveFileName(
        this, Tr("Export Map"), QStringLiteral("tolvane-map.png"),
        Tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
    if (fileName.isEmpty()) {
        return;
    }
    bool ok = false;
    const int pixels =
        QInputDialog::getInt(this, Tr("Export Map"), Tr("Size in pixels:"), kDefaultMapImagePixels,
                             kSmallestMapImagePixels, kLargestMapImagePixels, 100, &ok);
    if (!ok) {
        return;
    }
    WriteMapFile(fileName, scene_, canvas_->layersShown(), pixels);
}

void MapWindow::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(Tr("Print Map"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    PrintMap(printer, scene_, canvas_->layersShown(), Title());
}

}  // namespace tolvane
