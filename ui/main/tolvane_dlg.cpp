#include "ui/main/tolvane_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "platform/dialog_builder.h"
#include "platform/enter_key_filter.h"
#include "platform/report_list.h"
#include "platform/text_codec.h"
#include "platform/tooltips.h"
#include "platform/window_placement.h"
#include "resources/resource_ids.h"
#include "resources/tolvane_icon.h"
#include "settings/registry_settings.h"
#include "ui/common/status_window.h"
#include "ui/main/about_dlg.h"
#include "ui/main/tolvane_app.h"

namespace {

const char* const kPlacementSection = "MainDlg";

// The window is never smaller than the smallest stored rectangle the settings
// accept: otherwise a window without a frame (no window manager) would be
// sent back to the screen's corner at every start.
constexpr QSize kSmallestRestorableSize{int(kSmallestPlacementWidth),
                                        int(kSmallestPlacementHeight)};

struct ResultsColumn {
    const char* heading;
    int width;  // pixels
};
constexpr ResultsColumn kResultsColumns[] = {
    {"From", 60}, {"To", 70}, {"Bearing", 60}, {"Reverse", 52}, {"Miles", 60}, {"kM", 60},
};

// A grid field's text, one byte per character as in the 8-bit strings the
// grid rules count: six typed characters are six bytes, so a letter outside
// ASCII makes a six-character grid that is refused, not a seven-byte one
// that is silently ignored. Characters beyond Latin-1 become '?'.
std::string GridBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace

CTolvaneDlg::CTolvaneDlg(QWidget* parent) : QDialog(parent), m_hIcon(QPixmap(kTolvaneIconXpm)) {
    // A window of its own with a taskbar entry, a caption and no close box:
    // Exit and Esc close it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    const DialogControls controls =
        BuildDialog(this, MainDialogTemplate(), kSmallestRestorableSize);
    m_editLatLon = controls.Get<QLineEdit>(IDC_MYLATLON);
    m_editMyGrid = controls.Get<QLineEdit>(IDC_MYGRID);
    m_comboLocation = controls.Get<QComboBox>(IDC_LOCATION);
    m_checkUse = controls.Get<QCheckBox>(IDC_USE);
    m_editGrid1 = controls.Get<QLineEdit>(IDC_GRID1);
    m_editGrid2 = controls.Get<QLineEdit>(IDC_GRID2);
    m_staticLatLon1 = controls.Get<QLabel>(IDC_LATLON1);
    m_staticLatLon2 = controls.Get<QLabel>(IDC_LATLON2);
    m_listResults = controls.Get<ReportListView>(IDC_RESULTS);
    m_checkPin = controls.Get<QCheckBox>(IDC_PIN);
    m_comboRecent = controls.Get<QComboBox>(IDC_RECENT);

    connect(controls.Get<QPushButton>(IDC_SETUP), &QPushButton::clicked, this,
            &CTolvaneDlg::OnClickedSetup);
    connect(m_checkUse, &QCheckBox::clicked, this, &CTolvaneDlg::OnClickedUse);
    connect(m_editGrid2, &QLineEdit::textEdited, this, &CTolvaneDlg::OnChangeGrid);
    connect(m_editGrid1, &QLineEdit::textEdited, this, &CTolvaneDlg::OnChangeGrid);
    connect(m_comboLocation, &QComboBox::activated, this, &CTolvaneDlg::OnSelchangeLocation);
    connect(controls.Get<QPushButton>(IDC_HELPBUTTON), &QPushButton::clicked, this,
            &CTolvaneDlg::OnHelpButton);
    connect(m_checkPin, &QCheckBox::clicked, this, &CTolvaneDlg::OnClickedPin);
    connect(controls.Get<QPushButton>(IDC_SAVE), &QPushButton::clicked, this,
            &CTolvaneDlg::OnClickedSave);
    connect(m_comboRecent, &QComboBox::activated, this, &CTolvaneDlg::OnSelchangeRecent);
    connect(controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &CTolvaneDlg::reject);

    InstallEnterKeyFilter(this);

    // The template is not centred: without a stored placement the window
    // opens at the top-left corner of the screen.
    move(0, 0);
}

int CTolvaneDlg::DoModal() {
    OnInitDialog();
    return exec();
}

bool CTolvaneDlg::OnInitDialog() {
    // The window menu's stand-in: Linux window managers own their window
    // menu, so the About item lives on a menu of the window's own.
    const std::string aboutItem = LoadResourceString(IDS_ABOUTBOX);
    if (!aboutItem.empty()) {
        m_windowMenu = new QMenu(this);
        m_windowMenu->addAction(FromAnsi(aboutItem), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    }

    setWindowIcon(m_hIcon);
    EnableToolTips(this, &CTolvaneDlg::ToolTipText);
    RestorePlacement(kPlacementSection, this);
    setWindowTitle(FromAnsi(g_strProductName + " " + g_strVersion));

    for (int column = 0; column < int(std::size(kResultsColumns)); ++column) {
        m_listResults->InsertColumn(column, QString::fromUtf8(kResultsColumns[column].heading),
                                    ScaleTemplatePixels(this, kResultsColumns[column].width));
    }

    m_checkPin->setChecked(LoadPinned());
    if (m_checkPin->isChecked()) {
        OnClickedPin();
    }

    m_checkUse->setChecked(true);

    LoadMruList(m_recentGrids);
    FillRecentCombo();

    const LoadResult loaded =
        m_locationFile.Load(m_locations, m_nCurSel, [this] { FillLocationCombo(); });
    if (!loaded.usable) {
        CStatusWindow status;
        status.Show("Invalid or missing TOLV.DAT file. Use setup to create.",
                    CStatusWindow::kStatus, this);
    }
    if (!loaded.conversion.saved) {
        TellSaveFailure(loaded.conversion);
    }

    ShowCurrentLocation();
    m_editGrid2->setFocus();
    return true;
}

void CTolvaneDlg::OnClickedPin() {
    SetWindowTopmost(this, m_checkPin->isChecked());
    g_windowState.pinned = m_checkPin->isChecked();
    SavePinned(g_windowState);
}

void CTolvaneDlg::OnClickedSetup() {
    // The Locations Setup dialog opens here once it exists.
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
    g_windowState.placement.normalPosition = CaptureNormalRect(this);
    QDialog::reject();
}

void CTolvaneDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strGrid1 = GridBytes(m_editGrid1->text());
        m_strGrid2 = GridBytes(m_editGrid2->text());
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

void CTolvaneDlg::SaveLocations() {
    const SaveResult result = m_locationFile.Save(m_locations, m_nCurSel);
    if (!result.saved) {
        TellSaveFailure(result);
    } else {
        m_lastSaveFailed = false;
    }
}

void CTolvaneDlg::TellSaveFailure(const SaveResult& result) {
    // One message when saving starts failing, not one at every later
    // attempt; a save that works again re-arms it.
    if (m_lastSaveFailed) {
        return;
    }
    m_lastSaveFailed = true;
    CStatusWindow status;
    status.AddLine(result.message);
    status.AddLine("The locations on screen are unchanged.");
    status.Show(nullptr, CStatusWindow::kStatus, this);
}
