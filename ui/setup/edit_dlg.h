// SPDX-License-Identifier: GPL-3.0-or-later
// The location editor: name, beacon mark, grid square and coordinates of one
// saved location. OK checks the entry and writes it into the record; Cancel,
// Esc and the close box leave the record exactly as it was.
#pragma once

#include <string>

#include "locations/location.h"
#include "widgets/template_dialog.h"

class QCheckBox;
class QLineEdit;

namespace tolvane {

class CEditDlg : public TemplateDialog {
    Q_OBJECT
public:
    // `location` is the record to fill (a new location: its fields start
    // blank) or to change.
    CEditDlg(CLocation& location, bool newLocation, QWidget* parent = nullptr);

    // The record's fields into the controls.
    void FillFields();
    // Checks the entry; when it is accepted, writes it into the record and
    // returns true. Otherwise the user is told why, and nothing is written.
    bool ValidateAndStore();

public slots:
    // OK: closes only when the entry is accepted.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    // Exchanges the four texts with their edit fields.
    void UpdateData(bool saveAndValidate);

    CLocation& m_location;
    bool m_bNewLocation;
    std::string m_strName;
    std::string m_strGrid;
    std::string m_strLatitude;
    std::string m_strLongitude;

    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editGrid = nullptr;
    QLineEdit* m_editLatitude = nullptr;
    QLineEdit* m_editLongitude = nullptr;
    QCheckBox* m_checkBeacon = nullptr;
    QCheckBox* m_checkSouth = nullptr;
    QCheckBox* m_checkEast = nullptr;
};

}  // namespace tolvane
