// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/setup_dlg.h"

#include <QMenu>
#include <QPushButton>

#include "locations/location_rows.h"
#include "locations/setup_commands.h"
#include "resources/menu_template.h"
#include "resources/resource_ids.h"
#include "ui/common/location_list_model.h"
#include "ui/setup/edit_dlg.h"
#include "widgets/report_list.h"

namespace tolvane {

CSetupDlg::CSetupDlg(SavedLocations& locations, QWidget* parent)
    : TemplateDialog(SetupDialogTemplate(), parent), m_locations(locations) {
    m_listLocations = Control<ReportListView>(IDC_LOCATIONS);
    m_rows = new LocationListModel(m_locations, LocationRows::Kind::kAllLocations, this);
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
    CEditDlg editor(CLocation{}, true, this);
    if (editor.DoModal() != QDialog::Accepted) {
        return;
    }
    AddLocation(m_locations, *editor.Location(), this);
    FillLocationList();
}

void CSetupDlg::OnEditLocation() {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    CEditDlg editor(m_locations.at(std::size_t(row)), false, this);
    if (editor.DoModal() != QDialog::Accepted) {
        return;
    }
    ReplaceLocation(m_locations, std::size_t(row), *editor.Location(), this);
    FillLocationList();
}

void CSetupDlg::OnDeleteLocation() {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    DeleteLocation(m_locations, std::size_t(row), this);
    FillLocationList();
}

void CSetupDlg::OnCopyLocation() {
    const int row = m_listLocations->FirstSelectedRow();
    if (row < 0) {
        return;
    }
    CopyLocation(m_locations, std::size_t(row), this);
    FillLocationList();
}

void CSetupDlg::accept() {
    KeepHighlightedCurrent(m_locations, m_listLocations->FirstSelectedRow(), this);
    QDialog::accept();
}

void CSetupDlg::reject() {
    accept();
}

}  // namespace tolvane
