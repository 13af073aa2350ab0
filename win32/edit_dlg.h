// SPDX-License-Identifier: GPL-3.0-or-later
// The location editor on Windows: name, beacon, grid and coordinates, checked
// by the core's entry rules (locations/location_entry.h) when OK is clicked;
// a refusal is told in the status box and the editor stays open.
#pragma once

#include <optional>
#include <string>

#include "locations/location.h"
#include "win32/template_dialog.h"

namespace tolvane::win32 {

class CEditDlg : public TemplateDialog {
public:
    // `location`'s fields, or blank ones for a new location.
    CEditDlg(const CLocation& location, bool newLocation);

    // The location to store once OK was accepted.
    const std::optional<CLocation>& Location() const { return m_accepted; }

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void OnOK();
    bool Checked(int id) const;

    CLocation m_location;
    bool m_bNewLocation;
    std::string m_strName;  // as shown: a name left as it was keeps its stored bytes
    std::optional<CLocation> m_accepted;
};

}  // namespace tolvane::win32
