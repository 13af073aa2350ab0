// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_dlg.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "geodesy/clarke1866.h"
#include "map/map_content.h"
#include "map/map_file_format.h"
#include "map/map_output_notices.h"
#include "map/map_window_layout.h"
#include "map/night_side.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "text/coordinate_text.h"
#include "ui/common/window_placement.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_export.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// The night side moves a quarter of a degree a minute.
constexpr int kNightRefreshMs = 60 * 1000;

LatLon SunNow() {
    return SubsolarPoint(std::chrono::system_clock::now());
}

}  // namespace

CMapDlg::CMapDlg(const PathView& paths, const SavedLocations& locations, QWidget* parent)
    : TemplateDialog(MapDialogTemplate(), parent),
      m_paths(paths),
      m_locations(locations),
      m_scene(LatLon{}) {
    // A window of its own beside the main one, resizable from the template's
    // size up.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    m_templateSize = size();
    setMinimumSize(m_templateSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);

    m_canvas = new MapCanvas(m_scene);
    FillPlaceholder(IDC_MAPVIEW, m_canvas);
    QWidget* view = Control<QWidget>(IDC_MAPVIEW);
    view->setFocusProxy(m_canvas);
    QWidget::setTabOrder(view, m_canvas);
    QWidget::setTabOrder(m_canvas, Control<QWidget>(IDC_MAPFIELDS));
    m_canvas->setAccessibleName(view->accessibleName());
    m_canvas->setAccessibleDescription(view->accessibleDescription());
    for (const ControlStretch& control : kMapWindowStretches) {
        m_templatePlaces[control.id] = Control<QWidget>(control.id)->geometry();
    }

    m_status = Control<QLabel>(IDC_MAPSTATUS);
    m_checkFields = Control<QCheckBox>(IDC_MAPFIELDS);
    m_checkNight = Control<QCheckBox>(IDC_MAPNIGHT);
    m_checkMiles = Control<QCheckBox>(IDC_MAPMILES);
    m_checkFields->setChecked(true);
    m_checkNight->setChecked(true);

    connect(m_canvas, &MapCanvas::Hovered, this, &CMapDlg::OnHovered);
    connect(m_canvas, &MapCanvas::GridClicked, this,
            [this](const QString& grid) { emit GridClicked(grid.toStdString()); });
    connect(m_checkFields, &QCheckBox::clicked, this, &CMapDlg::OnClickedLayers);
    connect(m_checkNight, &QCheckBox::clicked, this, &CMapDlg::OnClickedLayers);
    connect(m_checkMiles, &QCheckBox::clicked, this, &CMapDlg::OnClickedMiles);
    connect(Control<QPushButton>(IDC_MAPEXPORT), &QPushButton::clicked, this, &CMapDlg::OnExport);
    connect(Control<QPushButton>(IDC_MAPPRINT), &QPushButton::clicked, this, &CMapDlg::OnPrint);
    connect(&m_minute, &QTimer::timeout, this, &CMapDlg::OnMinute);

    m_pathsSubscription = m_paths.Listen([this](PathViewChange) { FollowPaths(); });
}

CMapDlg::~CMapDlg() = default;

void CMapDlg::FollowAntenna(const RotatorView& antenna) {
    const auto follow = [this, &antenna] {
        m_canvas->SetAntenna(antenna.HeadingBearing(), antenna.TargetBearing());
    };
    m_antennaSubscription = antenna.Listen([follow](RotatorViewChange change) {
        if (change == RotatorViewChange::kControls) {
            follow();
        }
    });
    follow();
}

void CMapDlg::OnInitDialog() {
    if (!m_placement || !ApplyNormalClientRect(this, *m_placement)) {
        PlaceBesideOwner();
    }
    m_scene.SetSubsolarPoint(SunNow());
    m_minute.start(kNightRefreshMs);
    OnHovered(std::nullopt);
    FollowPaths();
    m_canvas->setFocus();
}

void CMapDlg::PlaceBesideOwner() {
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    if (screen == nullptr) {
        return;
    }
    const auto box = [](const QRect& rect) {
        return ControlBox{rect.left(), rect.top(), rect.left() + rect.width(),
                          rect.top() + rect.height()};
    };
    const QSize size = frameGeometry().size();
    if (const std::optional<ControlBox> place =
            BesideOwner(box(owner->frameGeometry()), size.width(), size.height(),
                        box(screen->availableGeometry()))) {
        move(place->left, place->top);
    }
}

void CMapDlg::FollowPaths() {
    const MapContent content = MapContentOf(m_paths, m_locations);
    if (FollowContent(m_scene, content)) {
        m_canvas->BaseChanged();
    }
    if (content.centre) {
        m_centreGrid = content.centre->grid;
        m_centreName = content.centreName;
    }
    m_canvas->PathsChanged();
}

QString CMapDlg::StatusText() const {
    return m_status->text();
}

void CMapDlg::OnHovered(const std::optional<MapProbe>& probe) {
    if (!probe) {
        m_status->setText(QString::fromUtf8(kPointAtTheMap));
        return;
    }
    m_status->setText(QString::fromStdString(MapStatusText(
        *probe, m_checkMiles->isChecked() ? DistanceUnit::kMiles : DistanceUnit::kKilometres)));
}

void CMapDlg::OnClickedLayers() {
    m_canvas->SetLayersShown({m_checkFields->isChecked(), m_checkNight->isChecked()});
}

void CMapDlg::OnClickedMiles() {
    m_scene.SetDistanceUnit(m_checkMiles->isChecked() ? DistanceUnit::kMiles
                                                      : DistanceUnit::kKilometres);
    m_canvas->BaseChanged();
}

void CMapDlg::OnMinute() {
    m_scene.SetSubsolarPoint(SunNow());
    m_canvas->BaseChanged();
}

void CMapDlg::resizeEvent(QResizeEvent* event) {
    TemplateDialog::resizeEvent(event);
    for (const ControlStretch& control : kMapWindowStretches) {
        const QRect made = m_templatePlaces[control.id];
        const ControlBox box = StretchedBox(
            {made.left(), made.top(), made.left() + made.width(), made.top() + made.height()},
            control.stretch, m_templateSize.width(), m_templateSize.height(), width(), height());
        Control<QWidget>(control.id)
            ->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
}

void CMapDlg::OnExport() {
    const QString title = QString::fromLatin1(LoadResourceString(IDS_EXPORT_MAP));
    const QString fileName = QFileDialog::getSaveFileName(
        this, title, QStringLiteral("tolvane-map.png"),
        tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
    if (fileName.isEmpty()) {
        return;
    }
    bool ok = false;
    const int pixels =
        QInputDialog::getInt(this, title, tr("Size in pixels:"), kDefaultMapImagePixels,
                             kSmallestMapImagePixels, kLargestMapImagePixels, 100, &ok);
    if (ok && !WriteMapFile(fileName, m_scene, m_canvas->LayersShown(), pixels)) {
        TellMapNotWritten(fileName.toStdString(), this);
    }
}

void CMapDlg::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QString::fromLatin1(LoadResourceString(IDS_PRINT_MAP)));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!PrintMap(printer, m_scene, m_canvas->LayersShown(), PrintTitle())) {
        TellMapNotPrinted(this);
    }
}

MapTitle CMapDlg::PrintTitle() const {
    const LatLon centre = m_scene.Projection().Centre();
    return {FromAnsi(m_centreName), FromAnsi(m_centreGrid),
            QString::fromStdString(FormatLatLon(centre.lat, centre.lon)),
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))};
}

}  // namespace tolvane
