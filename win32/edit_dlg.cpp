// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/edit_dlg.h"

#include "locations/location_entry.h"
#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "text/stored_text.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

CEditDlg::CEditDlg(const CLocation& location, bool newLocation)
    : TemplateDialog(EditDialogTemplate()), m_location(location), m_bNewLocation(newLocation) {}

void CEditDlg::OnInitDialog() {
    if (!m_bNewLocation) {
        const LocationEntry fields = EntryOf(m_location);
        m_strName = fields.name;
        SetDlgItemTextW(Handle(), IDC_EDITNAME, WideFromStored(fields.name).c_str());
        SetDlgItemTextW(Handle(), IDC_EDITGRID, WideFromStored(fields.grid).c_str());
        SetDlgItemTextW(Handle(), IDC_EDITLAT, WideFromStored(fields.latitude).c_str());
        SetDlgItemTextW(Handle(), IDC_EDITLON, WideFromStored(fields.longitude).c_str());
        CheckDlgButton(Handle(), IDC_BEACON, fields.beacon ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(Handle(), IDC_SOUTH, fields.south ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(Handle(), IDC_EAST, fields.east ? BST_CHECKED : BST_UNCHECKED);
    }
    SetFocus(Control(IDC_EDITNAME));
}

bool CEditDlg::Checked(int id) const {
    return IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

bool CEditDlg::OnCommand(int id, int) {
    switch (id) {
        case IDOK:
            OnOK();
            return true;
        case IDCANCEL:
            EndDialog(IDCANCEL);
            return true;
        default:
            return false;
    }
}

void CEditDlg::OnOK() {
    LocationEntryResult read = ReadLocationEntry(
        {TextToStore(m_strName, Utf8FromWide(ControlText(Handle(), IDC_EDITNAME))),
         OneBytePerCharacter(ControlText(Handle(), IDC_EDITGRID)),
         OneBytePerCharacter(ControlText(Handle(), IDC_EDITLAT)),
         OneBytePerCharacter(ControlText(Handle(), IDC_EDITLON)), Checked(IDC_SOUTH),
         Checked(IDC_EAST), Checked(IDC_BEACON)});
    if (!read.location) {
        CStatusWindow status;
        for (const std::string& line : read.refusal) {
            status.AddLine(line);
        }
        status.Show(nullptr, CStatusWindow::kStatus, Handle());
        return;
    }
    m_accepted = std::move(read.location);
    EndDialog(IDOK);
}

}  // namespace tolvane::win32
