// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every dialog of the program: built from its template in the
// constructor, with the program's icon, the Enter key swallowed and hover
// texts answered from the template's own table (a dialog whose template names
// none has no tips). It runs modally with DoModal() or beside the others with
// ShowModeless(); either way OnInitDialog runs once, before it first shows.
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
    // Initialises the dialog the first time, then shows it, raised and
    // active, without a modal loop of its own.
    void ShowModeless();

protected:
    // Everything that happens before the dialog first shows.
    virtual void OnInitDialog() {}

    // The control built for `id`; null when the template has none, or when it
    // is not a `Widget`.
    template <class Widget>
    Widget* Control(int id) const {
        return m_controls.Get<Widget>(id);
    }

    // Puts `widget` into the template's placeholder `id`, filling it; the
    // dialog owns it from then on.
    void FillPlaceholder(int id, QWidget* widget);

private:
    void InitialiseOnce();

    DialogControls m_controls;
    bool m_initialised = false;
};

}  // namespace tolvane
