// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/tolvane_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/location_list_model.h"
#include "ui/common/save_failure.h"
#include "ui/common/status_window.h"
#include "ui/common/window_placement.h"
#include "ui/main/about_dlg.h"
#include "ui/main/path_list_model.h"
#include "ui/main/tolvane_app.h"
#include "ui/map/map_dlg.h"
#include "ui/setup/setup_dlg.h"
#include "widgets/report_list.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// A stored rectangle narrower or lower than this, in pixels, is not trusted:
// the window comes back at the origin in this size. The window is never
// smaller than that: otherwise a window without a frame (no window manager)
// would be sent back to the screen's corner at every start.
constexpr WindowSize kSmallestPlacement{486, 349};
constexpr QSize kSmallestRestorableSize{int(kSmallestPlacement.width),
                                        int(kSmallestPlacement.height)};

struct ResultsColumn {
    const char* heading;
    int width;  // pixels
};
constexpr ResultsColumn kResultsColumns[] = {
    {"From", 60}, {"To", 70}, {"Bearing", 60}, {"Reverse", 52}, {"Miles", 60}, {"kM", 60},
};

}  // namespace

CTolvaneDlg::CTolvaneDlg(RegistrySettings& settings, QWidget* parent)
    : TemplateDialog(MainDialogTemplate(), parent, kSmallestRestorableSize), m_settings(settings) {
    // A window of its own with a taskbar entry, a caption and no close box:
    // Exit and Esc close it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_editLatLon = Control<QLineEdit>(IDC_MYLATLON);
    m_editMyGrid = Control<QLineEdit>(IDC_MYGRID);
    m_comboLocation = Control<QComboBox>(IDC_LOCATION);
    m_checkUse = Control<QCheckBox>(IDC_USE);
    m_editGrid1 = Control<QLineEdit>(IDC_GRID1);
    m_editGrid2 = Control<QLineEdit>(IDC_GRID2);
    m_staticLatLon1 = Control<QLabel>(IDC_LATLON1);
    m_staticLatLon2 = Control<QLabel>(IDC_LATLON2);
    m_listResults = Control<ReportListView>(IDC_RESULTS);
    m_checkPin = Control<QCheckBox>(IDC_PIN);
    m_comboRecent = Control<QComboBox>(IDC_RECENT);

    m_homePositions =
        new LocationListModel(m_locations, LocationListModel::Rows::HomePositions, this);
    m_comboLocation->setModel(m_homePositions);
    m_pathRows = new PathListModel(m_paths, this);
    m_listResults->UseModel(m_pathRows);
    // The views follow the list and the paths; the Select box's model has
    // refilled itself before the current entry is shown again.
    m_locationsSubscription =
        m_locations.Listen([this](LocationsChange) { ShowCurrentInSelectBox(); });
    m_pathsSubscription = m_paths.Listen([this](PathViewChange) { FillResults(); });

    connect(Control<QPushButton>(IDC_SETUP), &QPushButton::clicked, this,
            &CTolvaneDlg::OnClickedSetup);
    connect(m_checkUse, &QCheckBox::clicked, this, &CTolvaneDlg::OnClickedUse);
    connect(m_editGrid2, &QLineEdit::textEdited, this, &CTolvaneDlg::OnChangeGrid);
    connect(m_editGrid1, &QLineEdit::textEdited, this, &CTolvaneDlg::OnChangeGrid);
    connect(m_comboLocation, &QComboBox::activated, this, &CTolvaneDlg::OnSelchangeLocation);
    connect(Control<QPushButton>(IDC_HELPBUTTON), &QPushButton::clicked, this,
            &CTolvaneDlg::OnHelpButton);
    connect(m_checkPin, &QCheckBox::clicked, this, &CTolvaneDlg::OnClickedPin);
    connect(Control<QPushButton>(IDC_SAVE), &QPushButton::clicked, this,
            &CTolvaneDlg::OnClickedSave);
    connect(m_comboRecent, &QComboBox::activated, this, &CTolvaneDlg::OnSelchangeRecent);
    connect(Control<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &CTolvaneDlg::reject);
    connect(Control<QPushButton>(IDC_MAP), &QPushButton::clicked, this, &CTolvaneDlg::OnClickedMap);

    // The template is not centred: without a stored placement the window
    // opens at the top-left corner of the screen.
    move(0, 0);
}

CTolvaneDlg::~CTolvaneDlg() = default;

void CTolvaneDlg::OnInitDialog() {
    // The window menu's stand-in: Linux window managers own their window
    // menu, so the About item lives on a menu of the window's own.
    const std::string aboutItem = LoadResourceString(IDS_ABOUTBOX);
    if (!aboutItem.empty()) {
        m_windowMenu = new QMenu(this);
        m_windowMenu->addAction(FromAnsi(LoadResourceString(IDS_MAPWINDOW)), this,
                                &CTolvaneDlg::OnClickedMap);
        m_windowMenu->addAction(FromAnsi(aboutItem), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    }

    m_closingRect = m_settings.ReadPlacement(kMainWindowSection, kSmallestPlacement);
    if (m_closingRect) {
        ApplyNormalRect(this, *m_closingRect);
    }
    setWindowTitle(FromAnsi(g_strProductName + " " + g_strVersion));

    for (int column = 0; column < int(std::size(kResultsColumns)); ++column) {
        m_listResults->InsertColumn(column, QString::fromUtf8(kResultsColumns[column].heading),
                                    ScaleTemplatePixels(this, kResultsColumns[column].width));
    }

    m_checkPin->setChecked(m_settings.LoadPinned());
    if (m_checkPin->isChecked()) {
        OnClickedPin();
    }

    m_checkUse->setChecked(true);

    m_recentGrids = m_settings.LoadMruList();
    FillRecentCombo();

    if (const std::string unreadable = m_settings.StartupNotice(); !unreadable.empty()) {
        CStatusWindow status;
        status.Show(unreadable.c_str(), CStatusWindow::kStatus, this);
    }
    const LoadResult loaded = m_locations.Load();
    if (!loaded.usable) {
        CStatusWindow status;
        status.AddLine(LoadResourceString(IDS_NO_LOCATION_FILE));
        if (!loaded.reason.empty()) {
            status.AddLine(loaded.reason);
        }
        status.Show(nullptr, CStatusWindow::kStatus, this);
    }
    if (!loaded.overfullMessage.empty()) {
        CStatusWindow status;
        status.Show(loaded.overfullMessage.c_str(), CStatusWindow::kStatus, this);
    }
    TellSaveFailure(m_locations.Conversion(), this);
    FillResults();  // the template's placeholder texts go, whatever comes next

    ShowCurrentLocation();
    m_editGrid2->setFocus();

    // The map comes back when it was open as the program last ended, once
    // this window is shown: it opens beside it, keyboard focus staying here.
    if (m_settings.LoadWindowOpen(kMapWindowSection)) {
        QTimer::singleShot(0, this, [this] { OpenMap(false); });
    }
}

void CTolvaneDlg::OnClickedPin() {
    SetWindowTopmost(this, m_checkPin->isChecked());
    TellSettingsNotice(m_settings.SavePinned(m_checkPin->isChecked()));
}

void CTolvaneDlg::OnClickedSetup() {
    CSetupDlg setup(m_locations, this);
    setup.DoModal();
    ShowCurrentLocation();
}

void CTolvaneDlg::OnClickedMap() {
    OpenMap(true);
}

void CTolvaneDlg::OpenMap(bool activate) {
    if (m_map == nullptr) {
        m_map = new CMapDlg(m_paths, m_locations, this);
        m_map->UsePlacement(m_settings.ReadPlacement(kMapWindowSection));
        connect(m_map, &CMapDlg::GridClicked, this, [this](const std::string& grid) {
            SetEditText(m_editGrid2, FromAnsi(grid));
            OnChangeGrid();
        });
    }
    m_map->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    m_map->ShowModeless();
}

void CTolvaneDlg::OnSysCommand(int commandId) {
    if ((commandId & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    }
}

void CTolvaneDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (m_windowMenu != nullptr) {
        m_windowMenu->exec(event->globalPos());
    }
}

void CTolvaneDlg::reject() {
    m_closingRect = CaptureNormalRect(this);
    if (m_map != nullptr) {
        m_mapClosingState = MapState{CaptureNormalClientRect(m_map), m_map->isVisible()};
    }
    QDialog::reject();
}

void CTolvaneDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strGrid1 = OneBytePerCharacter(m_editGrid1->text());
        m_strGrid2 = OneBytePerCharacter(m_editGrid2->text());
        return;
    }
    // setText() raises no textEdited(), so nothing is recomputed here.
    const QString grid1 = FromAnsi(m_strGrid1);
    const QString grid2 = FromAnsi(m_strGrid2);
    if (m_editGrid1->text() != grid1) {
        SetEditText(m_editGrid1, grid1);
    }
    if (m_editGrid2->text() != grid2) {
        SetEditText(m_editGrid2, grid2);
    }
}

}  // namespace tolvane
