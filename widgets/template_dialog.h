// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every dialog of the program: built from its template, with the
// program's icon, the Enter key swallowed and hover texts answered from the
// template's own table (a dialog whose template names none has no tips); run
// modally with DoModal().
#pragma once

#include <QDialog>

#include "resources/dialog_template.h"
#include "widgets/dialog_builder.h"

namespace tolvane {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog that would come out smaller than `minimumSize` is laid out on
    // a larger scale (see BuildDialog).
    explicit TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
                            QSize minimumSize = {});

    // Initialises the dialog and runs its modal loop; returns how it ended
    // (QDialog::Accepted or Rejected, or the code given to done()).
    int DoModal();

protected:
    // Everything that happens before the dialog first shows.
    virtual void OnInitDialog() {}

    // The control built for `id`; null when the template has none, or when it
    // is not a `Widget`.
    template <class Widget>
    Widget* Control(int id) const {
        return m_controls.Get<Widget>(id);
    }

private:
    DialogControls m_controls;
};

}  // namespace tolvane
