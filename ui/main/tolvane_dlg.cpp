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

#include "paths/results_table.h"
#include "resources/dialog_template.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/settings_notice.h"
#include "ui/common/location_list_model.h"
#include "ui/common/rotator_wake.h"
#include "ui/common/window_placement.h"
#include "ui/main/about_dlg.h"
#include "ui/main/path_list_model.h"
#include "ui/main/rotator_dlg.h"
#include "ui/main/tolvane_app.h"
#include "ui/map/map_dlg.h"
#include "ui/setup/setup_dlg.h"
#include "widgets/accessibility.h"
#include "widgets/report_list.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// Connects the window's controls to two models: m_state for grids, locations and paths, and
// m_rotatorView for the antenna. User input goes from a slot to one of them, and the listeners set
// up in the constructor bring changes back as a refreshed list, UpdateData(), FillRecentCombo() or
// UpdateRotatorControls(). The slots hang on signals that only user actions raise, so writing the
// state into the controls does not loop back. OnInitDialog loads the stored values and starts both
// models; reject() records what the application object stores afterwards.
constexpr QSize kSmallestRestorableSize{int(kMainWindowSmallest.width),
                                        int(kMainWindowSmallest.height)};

}  // namespace

// The order matters: the controls are looked up first, then handed to the models and listeners
// that use them, and the user's signals are connected after that.
CTolvaneDlg::CTolvaneDlg(RegistrySettings& settings, QWidget* parent)
    : TemplateDialog(MainDialogTemplate(), parent, kSmallestRestorableSize),
      m_settings(settings),
      m_state(settings) {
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
    m_buttonTurn = Control<QPushButton>(IDC_TURN);
    m_staticAntenna = Control<QLabel>(IDC_ANTENNA);

    m_state.SetOwner(static_cast<QWidget*>(this));
    m_homePositions = new LocationListModel(m_state.SelectRows(), this);
    m_comboLocation->setModel(m_homePositions);
    m_pathRows =
        new PathListModel(m_state.Paths(), ToolTipText(MainDialogTemplate(), IDC_RESULTS), this);
    m_listResults->UseModel(m_pathRows);
    // The listener uses m_homePositions and the edit boxes, so it is registered only once these
    // are set.
    m_stateSubscription = m_state.Listen([this](MainWindowChange change) {
        switch (change) {
            case MainWindowChange::kSelectRows:
                m_homePositions->Refresh();
                break;
            case MainWindowChange::kRecentGrids:
                FillRecentCombo();
                break;
            case MainWindowChange::kFields:
                UpdateData();
                break;
        }
    });

    m_rotator = std::make_unique<Rotator>(WakeOnThreadOf(this, [this] { m_rotator->Deliver(); }));
    m_rotatorView = std::make_unique<RotatorView>(*m_rotator, m_state.Paths());
    m_rotatorView->SetOwner(static_cast<QWidget*>(this));
    m_rotatorSubscription = m_rotatorView->Listen([this](RotatorViewChange change) {
        // An announcement goes to the screen reader alone; other changes refresh the button and
        // the label together.
        if (change == RotatorViewChange::kAnnouncement) {
            AnnounceToScreenReader(this, QString::fromStdString(m_rotatorView->Announcement()));
        } else {
            UpdateRotatorControls();
        }
    });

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
    connect(m_buttonTurn, &QPushButton::clicked, this, &CTolvaneDlg::OnClickedTurn);
    connect(Control<QPushButton>(IDC_ROTATOR), &QPushButton::clicked, this,
            &CTolvaneDlg::OnClickedRotator);
    connect(m_listResults, &ReportListView::ContextMenuRequested, this,
            &CTolvaneDlg::OnRClickResults);

    // The template is not centred: without a stored placement the window
    // opens at the top-left corner of the screen.
    move(0, 0);
}

// Members go in reverse order of declaration: the rotator's subscription, its view, then the
// rotator, and later m_stateSubscription before m_state. Each listener thus ends before what it
// listens to, and the view before the rotator it refers to. Keep that order when adding members.
CTolvaneDlg::~CTolvaneDlg() = default;

void CTolvaneDlg::OnInitDialog() {
    // The window menu's stand-in: Linux window managers own their window
    // menu, so the About item lives on a menu of the window's own.
    const std::string aboutItem = LoadResourceString(IDS_ABOUTBOX);
    // Without the About text no menu is made, not even for Map and Rotator. m_windowMenu then
    // stays null, which contextMenuEvent checks.
    if (!aboutItem.empty()) {
        m_windowMenu = new QMenu(this);
        m_windowMenu->addAction(FromAnsi(LoadResourceString(IDS_MAPWINDOW)), this,
                                &CTolvaneDlg::OnClickedMap);
        m_windowMenu->addAction(FromAnsi(LoadResourceString(IDS_ROTATORWINDOW)), this,
                                &CTolvaneDlg::OnClickedRotator);
        m_windowMenu->addAction(FromAnsi(aboutItem), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    }

    m_closingRect = m_settings.ReadPlacement(kMainWindowSection, kMainWindowSmallest);
    if (m_closingRect) {
        ApplyNormalRect(this, *m_closingRect);
    }
    setWindowTitle(FromAnsi(MainWindowTitle()));

    for (int column = 0; column < kResultsColumnCount; ++column) {
        m_listResults->InsertColumn(column, QString::fromUtf8(kResultsColumns[column].heading),
                                    ScaleTemplatePixels(this, kResultsColumns[column].width));
    }

    m_checkPin->setChecked(m_state.LoadPinned());
    // setChecked() raises no clicked(), so a restored pin is applied by calling the slot, which
    // reads the box itself. An unpinned window needs no call.
    if (m_checkPin->isChecked()) {
        OnClickedPin();
    }
    m_checkUse->setChecked(true);

    // Comes after the columns and check boxes are set, so that a change reported from here on
    // finds the window ready to show it.
    m_state.Start();
    // The rotator given for this run wins over the stored one. LoadRotator() runs in either case,
    // as the argument of value_or() is evaluated first.
    m_rotatorView->Use(m_rotatorForThisRun.value_or(m_settings.LoadRotator()));
    // Brings the button and label in line with the view even if Use() reported no change.
    UpdateRotatorControls();
    m_editGrid2->setFocus();

    // The map comes back when it was open as the program last ended, once
    // this window is shown: it opens beside it, keyboard focus staying here.
    if (m_settings.LoadWindowOpen(kMapWindowSection)) {
        // A zero timer fires from the event loop, after this function has returned. With `this` as
        // its context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { OpenMap(false); });
    }
}

// Both grid boxes share this slot, so both texts are passed on whichever one was edited.
void CTolvaneDlg::OnChangeGrid() {
    m_state.OnChangeGrid(OneBytePerCharacter(m_editGrid1->text()),
                         OneBytePerCharacter(m_editGrid2->text()));
}

void CTolvaneDlg::OnClickedUse() {
    m_state.OnClickedUse(m_checkUse->isChecked());
}

void CTolvaneDlg::OnSelchangeLocation() {
    m_state.OnSelchangeLocation(m_comboLocation->currentIndex());
}

void CTolvaneDlg::OnClickedSave() {
    m_state.OnClickedSave();
}

void CTolvaneDlg::OnSelchangeRecent() {
    // The entry keeps the grid's own bytes: the box can lag behind the list,
    // so a choice reads the box, not the list.
    const int entry = m_comboRecent->currentIndex();
    if (entry >= 0) {
        m_state.OnSelchangeRecent(m_comboRecent->itemData(entry).toByteArray().toStdString());
    }
}

void CTolvaneDlg::OnHelpButton() {
    m_state.OnHelpButton();
}

// Rebuilds the box from scratch: the decoded grid is what the user sees, while the item data
// carries the bytes handed to m_state. With no entries the selection is -1, otherwise the first
// row.
void CTolvaneDlg::FillRecentCombo() {
    m_comboRecent->clear();
    for (const std::string& grid : m_state.RecentGridEntries()) {
        m_comboRecent->addItem(FromAnsi(grid), QByteArray::fromStdString(grid));
    }
    // Selecting from here raises no activated(): Grid 2 is left alone.
    m_comboRecent->setCurrentIndex(m_state.RecentGridEntries().empty() ? -1 : 0);
}

void CTolvaneDlg::OnClickedPin() {
    SetWindowTopmost(this, m_checkPin->isChecked());
    m_state.OnClickedPin(m_checkPin->isChecked());
}

void CTolvaneDlg::OnClickedSetup() {
    CSetupDlg setup(m_state.Locations(), this);
    setup.DoModal();
    // The dialog's result is not looked at, so the current location is shown again after a cancel
    // too.
    m_state.ShowCurrentLocation();
}

void CTolvaneDlg::OnClickedMap() {
    OpenMap(true);
}

void CTolvaneDlg::OnClickedTurn() {
    m_rotatorView->OnClickedTurn();
}

void CTolvaneDlg::OnClickedRotator() {
    CRotatorDlg dialog(m_rotatorView->Address(), this);
    // A cancel leaves the rotator in use, the one set for this run and the stored one untouched.
    if (dialog.DoModal() != QDialog::Accepted) {
        return;
    }
    // The choice is the one for this run too, and the one kept.
    m_rotatorForThisRun.reset();
    // The rotator is put to use before it is saved, so the outcome of saving does not decide
    // whether it is used now.
    m_rotatorView->Use(dialog.Chosen());
    TellSettingsNotice(m_settings.SaveRotator(dialog.Chosen()));
}

// Builds the menu afresh for each request from what the view offers for the first selected row.
// The row is read once, so the chosen command goes to the same row number the items were made for.
void CTolvaneDlg::OnRClickResults(QPoint position, bool byMouse) {
    const int row = m_listResults->FirstSelectedRow();
    const std::vector<RotatorMenuItem> items = m_rotatorView->RowMenu(row);
    if (items.empty()) {
        return;
    }
    // A request from the keyboard has no useful pointer position, so the menu opens at the row's
    // lower left corner.
    if (!byMouse) {
        position = m_listResults->RowScreenRect(row).bottomLeft();
    }
    QMenu menu(this);
    for (const RotatorMenuItem& item : items) {
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        // The command travels in the action as an int and is cast back to RotatorCommand once the
        // menu closes.
        action->setData(int(item.command));
        action->setEnabled(item.enabled);
    }
    // exec() returns null when the menu is dismissed without a choice.
    if (const QAction* chosen = menu.exec(position)) {
        m_rotatorView->OnRowCommand(row, RotatorCommand(chosen->data().toInt()));
    }
}

void CTolvaneDlg::UpdateRotatorControls() {
    m_buttonTurn->setEnabled(m_rotatorView->TurnEnabled());
    m_staticAntenna->setVisible(m_rotatorView->LabelShown());
    m_staticAntenna->setText(QString::fromStdString(m_rotatorView->LabelText()));
    m_staticAntenna->setToolTip(QString::fromStdString(m_rotatorView->LabelHoverText()));
    // Gives screen readers the hover text as well. It has to follow setToolTip(), since it copies
    // the text just set.
    m_staticAntenna->setAccessibleDescription(m_staticAntenna->toolTip());
}

void CTolvaneDlg::OpenMap(bool activate) {
    // The map is made once and kept, and later calls only show it again. The connection belongs in
    // this branch: made at each opening, it would pile up, and after three openings one click
    // would call ShowGrid2() three times.
    if (m_map == nullptr) {
        m_map = new CMapDlg(m_state.Paths(), m_state.Locations(), this);
        m_map->FollowAntenna(*m_rotatorView);
        m_map->UsePlacement(m_settings.ReadPlacement(kMapWindowSection));
        connect(m_map, &CMapDlg::GridClicked, this,
                [this](const std::string& grid) { m_state.ShowGrid2(grid); });
    }
    // Set on every call, before showing, because the same map can be opened without focus at
    // start-up and with focus from the button later.
    m_map->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    m_map->ShowModeless();
}

void CTolvaneDlg::OnSysCommand(int commandId) {
    // The mask drops the low four bits, as Windows programs do for system commands, where those
    // bits are reserved: 0x0123 would be compared as 0x0120.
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
    // Both rectangles are taken before QDialog::reject() closes the window, while they are still
    // as the user left them.
    m_closingRect = CaptureNormalRect(this);
    if (m_map != nullptr) {
        // A map opened and then closed again still gives its rectangle, with open false, so its
        // place is kept but it does not reopen at the next start.
        m_mapClosingState = MapState{CaptureNormalClientRect(m_map), m_map->isVisible()};
    }
    QDialog::reject();
}

void CTolvaneDlg::UpdateData() {
    // setText() raises no textEdited(), so nothing is recomputed here.
    const auto show = [](QLineEdit* edit, const std::string& text) {
        const QString shown = FromAnsi(text);
        // Setting a line edit's text moves its cursor to the end, so equal text is left alone;
        // otherwise a refresh while the user types mid-text would shift the cursor.
        if (edit->text() != shown) {
            SetEditText(edit, shown);
        }
    };
    show(m_editGrid1, m_state.Grid1());
    show(m_editGrid2, m_state.Grid2());
    if (m_editGrid1->isReadOnly() != m_state.Grid1ReadOnly()) {
        SetEditReadOnly(m_editGrid1, m_state.Grid1ReadOnly());
    }
    show(m_editMyGrid, m_state.MyGrid());
    show(m_editLatLon, m_state.MyLatLon());
    m_staticLatLon1->setText(QString::fromStdString(m_state.Grid1PositionText()));
    m_staticLatLon2->setText(QString::fromStdString(m_state.Grid2PositionText()));
    // A beacon can be current (chosen in Setup): no entry is selected then.
    m_comboLocation->setCurrentIndex(m_state.SelectRow());
}

}  // namespace tolvane
