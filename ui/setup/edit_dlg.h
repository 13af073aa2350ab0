// SPDX-License-Identifier: GPL-3.0-or-later
// The location editor: name, beacon mark, grid square and coordinates of one
// saved location. OK checks the entry (locations/location_entry.h) and hands
// back the location it makes; Cancel, Esc and the close box hand back none.
#pragma once

#include <optional>
#include <string>

#include "locations/location.h"
#include "widgets/template_dialog.h"

class QCheckBox;
class QLineEdit;

namespace tolvane {

class CEditDlg : public TemplateDialog {
    Q_OBJECT
public:
    // `location` is the record to change, or, for a new location, nothing
    // to show: its fields start blank.
    CEditDlg(const CLocation& location, bool newLocation, QWidget* parent = nullptr);

    // The location OK accepted; nothing until then, and after Cancel.
    const std::optional<CLocation>& Location() const { return m_accepted; }

    // The record's fields into the controls.
    void FillFields();
    // Checks the entry; when it is accepted, keeps the location it makes and
    // returns true. Otherwise the user is told why.
    bool ValidateAndStore();

public slots:
    // OK: closes only when the entry is accepted.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    // Exchanges the four texts with their edit fields.
    void UpdateData(bool saveAndValidate);

    CLocation m_location;
    bool m_bNewLocation;
    std::optional<CLocation> m_accepted;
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
