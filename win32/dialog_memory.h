// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog template as Windows' dialog manager reads it: an in-memory
// DLGTEMPLATEEX with its items, made from the template data that the Qt
// window is built from too, so that a control's place, text, id and tab order
// are stated once.
#pragma once

#include <span>
#include <vector>

#include "platform/windows_api.h"
#include "resources/dialog_template.h"

namespace tolvane::win32 {

struct DialogMemoryOptions {
    DWORD style = 0;                    // the dialog's own window styles, beside the font's
    DWORD exStyle = 0;                  // and extended styles
    std::span<const int> leftOut = {};  // ids of controls this front end does not have
    bool centred = true;    // over its owner; false: where the template says (the screen's corner)
    bool modeless = false;  // made hidden, shown by its owner (TemplateDialog::Create)
};

// The DLGTEMPLATEEX bytes, DWORD-aligned (a vector of DWORDs).
std::vector<DWORD> MakeDialogMemory(const DialogTemplate& dialogTemplate,
                                    const DialogMemoryOptions& options);

}  // namespace tolvane::win32
