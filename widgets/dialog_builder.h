// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a dialog's Qt widgets from its template: places every control by
// converting dialog units with the dialog font's metrics, sets the tab order
// to the template order, and hands the controls back by id.
#pragma once

#include <map>

#include <QWidget>

#include "resources/dialog_template.h"

class QDialog;
class QLineEdit;

namespace tolvane {

class DialogControls {
public:
    // The control with this id; null when the template has none.
    QWidget* Control(int id) const;

    template <class Widget>
    Widget* Get(int id) const {
        return qobject_cast<Widget*>(Control(id));
    }

    void Add(int id, QWidget* control) { m_byId[id] = control; }

private:
    std::map<int, QWidget*> m_byId;
};

// The id a control was built with (0 for widgets that are no control, and
// for template controls without an id).
int ControlId(const QWidget* widget);

// Creates the controls of `dialogTemplate` as children of `dialog`, gives the
// dialog the template's caption and its size, fixed. A dialog that would come
// out smaller than `minimumSize` is laid out on a larger scale instead.
DialogControls BuildDialog(QDialog* dialog, const DialogTemplate& dialogTemplate,
                           QSize minimumSize = {});

// Writes the program's own text into an edit. The upper-case conversion of an
// upper-case edit applies to what the user types, not to this text.
void SetEditText(QLineEdit* edit, const QString& text);

// Makes an edit read-only (focus and selection, no typing) or editable again.
// A read-only edit is drawn on the dialog's background, as the template's
// platform draws it, so that it does not look like a field to type into.
void SetEditReadOnly(QLineEdit* edit, bool readOnly);

// A size the templates give in pixels (list column widths), scaled by how much
// larger this dialog's font is than the one the templates were drawn for, so
// that it keeps its proportion to the controls.
int ScaleTemplatePixels(const QWidget* dialog, int pixels);

// Pixels per dialog unit for the dialog font: x = average character width / 4,
// y = character height / 8.
QPointF DialogUnitScale(const QFont& dialogFont);

}  // namespace tolvane
