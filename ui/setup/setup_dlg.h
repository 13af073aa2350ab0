// SPDX-License-Identifier: GPL-3.0-or-later
// Locations Setup: every saved location in a five-column list; New Location
// adds one through the editor, a right-click on a row offers Edit, Delete and
// Copy. Every command changes the list and saves it at once; there is no
// Cancel. On closing, the highlighted row becomes the current location.
#pragma once

#include "locations/saved_locations.h"
#include "widgets/template_dialog.h"

namespace tolvane {

class LocationListModel;
class ReportListView;

class CSetupDlg : public TemplateDialog {
    Q_OBJECT
public:
    CSetupDlg(SavedLocations& locations, QWidget* parent = nullptr);

    // Rebuilds the rows from the list and selects the current location's row.
    void FillLocationList();

public slots:
    void OnRClickList(QPoint position, bool byMouse);
    void OnEditLocation();
    void OnDeleteLocation();
    void OnCopyLocation();
    void OnNewLocation();
    // OK; Esc and the close box do the same.
    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    SavedLocations& m_locations;
    LocationListModel* m_rows = nullptr;
    ReportListView* m_listLocations = nullptr;
};

}  // namespace tolvane
