// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/setup_dlg.h"

#include <QMenu>
#include <QPushButton>

#include "resources/menu_template.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/location_list_model.h"
#include "ui/common/save_failure.h"
#include "ui/common/status_window.h"
#include "ui/setup/edit_dlg.h"
#include "widgets/report_list.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

struct LocationColumn {
    const char* heading;
    int width;  // pixels
};
constexpr LocationColumn kLocationColumns[] = {
    {"Name", 80}, {"Beacon", 50}, {"Grid", 60}, {"Latitude", 60}, {"Longitude", 60},
};

}  // namespace

CSetupDlg::CSetupDlg(SavedLocations& locations, QWidget* parent)
    : TemplateDialog(SetupDialogTemplate(), parent), m_locations(locations) {
    m_listLocations = Control<ReportListView>(IDC_LOCATIONS);
    m_rows = new LocationListModel(m_locations, LocationListModel::Rows::AllLocations, this);
    m_listLocations->UseModel(m_rows);
    m_listLocations->AllowSeveralSelected();

    connect(m_listLocations, &ReportListView::ContextMenuRequested, this, &CSetupDlg::OnRClickList);
    connect(Control<QPushButton>(IDC_NEWLOCATION), &QPushButton::clicked, this,
            &CSetupDlg::OnNewLocation);
    connect(Control<QPushButton>(IDOK), &QPushButton::clicked, this, &CSetupDlg::accept);
}

void CSetupDlg::OnInitDialog() {
    for (int column = 0; column < int(std::size(kLocationColumns)); ++column) {
        m_listLocations->InsertColumn(column, QString::fromUtf8(kLocationColumns[column].heading),
                                      ScaleTemplatePixels(this, kLocationColumns[column].width));
    }
    FillLocationList();
    m_listLocations->setFocus();
}

void CSetupDlg::FillLocationList() {
    // The rows follow the list by themselves; the current location is the
    // one highlighted.
    m_listLocations->SelectOnly(m_locations.CurrentIndex());
}

void CSetupDlg::OnRClickList(QPoint position, bool byMouse) {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    // Beside the row: where it was clicked, or below the row's start for the
    // context-menu key. The menu keeps itself on the screen.
    if (!byMouse) {
        position = m_listLocations->RowScreenRect(row).bottomLeft();
    }
    QMenu menu(this);
    for (const MenuItemTemplate& item : LocationOperationsMenu().items) {
        menu.addAction(QString::fromUtf8(item.text))->setData(item.id);
    }
    const QAction* chosen = menu.exec(position);
    if (chosen == nullptr) {
        return;
    }
    switch (chosen->data().toInt()) {
        case ID_LOCATION_EDIT:
            OnEditLocation();
            break;
        case ID_LOCATION_DELETE:
            OnDeleteLocation();
            break;
        case ID_LOCATION_COPY:
            OnCopyLocation();
            break;
        default:
            break;
    }
}

void CSetupDlg::OnNewLocation() {
    CLocation location;
    CEditDlg editor(location, true, this);
    if (editor.DoModal() != QDialog::Accepted) {
        return;
    }
    // The new record stands last: no position moves.
    const SaveOutcome saved = m_locations.Add(location);
    ShowCommandDone(saved);
}

void CSetupDlg::OnEditLocation() {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    CLocation location = m_locations.at(std::size_t(row));
    CEditDlg editor(location, false, this);
    if (editor.DoModal() != QDialog::Accepted) {
        return;
    }
    const SaveOutcome saved = m_locations.Replace(std::size_t(row), location);
    ShowCommandDone(saved);
}

void CSetupDlg::OnDeleteLocation() {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    if (m_locations.size() == 1) {
        CStatusWindow status;
        status.Show(LoadResourceString(IDS_CANNOT_DELETE_LAST), CStatusWindow::kStatus, this);
        return;
    }
    CStatusWindow question;
    question.AddFormatted(LoadResourceString(IDS_REMOVE_QUESTION),
                          m_locations.at(std::size_t(row)).m_strName.c_str());
    if (question.Show(nullptr, CStatusWindow::kQuestion, this) == 'N') {
        return;
    }
    const SaveOutcome saved = m_locations.Remove(std::size_t(row));
    ShowCommandDone(saved);
}

void CSetupDlg::OnCopyLocation() {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    const SaveOutcome saved = m_locations.Copy(std::size_t(row));
    ShowCommandDone(saved);
}

void CSetupDlg::ShowCommandDone(const SaveOutcome& saved) {
    FillLocationList();
    TellSaveFailure(saved, this);
}

void CSetupDlg::accept() {
    // The highlighted row becomes the current location, and stays so after a
    // restart: the file is saved when it holds another index.
    const int row = m_listLocations->FirstSelectedRow();
    const SaveOutcome saved = m_locations.KeepCurrent(row >= 0 ? row : m_locations.CurrentIndex());
    TellSaveFailure(saved, this);
    QDialog::accept();
}

void CSetupDlg::reject() {
    accept();
}

}  // namespace tolvane
