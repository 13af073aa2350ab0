// SPDX-License-Identifier: GPL-3.0-or-later
// The location editor in its modal loop: what OK writes into the record, what
// it refuses and how, and what Cancel leaves.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "geodesy/grid_square.h"
#include "resources/resource_ids.h"
#include "tests/support/control_of.h"
#include "tests/support/hover_text.h"
#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "ui/setup/edit_dlg.h"

using namespace tolvane;

namespace {

const char* const kGridLines =
    "Invalid Grid entry. Must contain only letters from A to X, and numbers from 0 to 9\n"
    "Format must be 2 letters followed by 2 numbers, and an optional second pair of letters "
    "(Like FN21hb)";

struct Entry {
    const char* name = "";
    const char* grid = "";
    const char* latitude = "";
    const char* longitude = "";
    bool south = false;
    bool east = false;
};

class EditDialogTest : public GuiTest {
protected:
    // Runs the editor on `record`, types `entry`, presses OK and then, if the
    // editor is still open, Cancel; the location the editor hands back goes
    // into `record`. True when OK closed it.
    bool Enter(CLocation& record, bool newLocation, const Entry& entry) {
        CEditDlg editor(record, newLocation);
        bool stayedOpen = false;
        ModalScript script(
            {[&](QWidget* dialog) {
                auto fill = [dialog](int id, const char* text) {
                    ControlOf<QLineEdit>(dialog, id)->setText(QString::fromUtf8(text));
                };
                fill(IDC_EDITNAME, entry.name);
                fill(IDC_EDITGRID, entry.grid);
                fill(IDC_EDITLAT, entry.latitude);
                fill(IDC_EDITLON, entry.longitude);
                ControlOf<QCheckBox>(dialog, IDC_SOUTH)->setChecked(entry.south);
                ControlOf<QCheckBox>(dialog, IDC_EAST)->setChecked(entry.east);
                QTest::mouseClick(ControlOf<QPushButton>(dialog, IDOK), Qt::LeftButton);
                if (!dialog->isVisible()) {
                    return;
                }
                stayedOpen = true;
                // Refused: the user's text is still there.
                EXPECT_EQ(ControlOf<QLineEdit>(dialog, IDC_EDITLAT)->text(),
                          QString::fromUtf8(entry.latitude));
                QTest::mouseClick(ControlOf<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
            }},
            "editor");
        script.Start();
        const int result = editor.DoModal();
        EXPECT_EQ(result == QDialog::Accepted, !stayedOpen);
        EXPECT_EQ(editor.Location().has_value(), result == QDialog::Accepted);
        if (editor.Location()) {
            record = *editor.Location();
        }
        return result == QDialog::Accepted;
    }

    std::string LastMessage() const { return m_boxes.empty() ? "" : m_boxes.back().text; }
};

// The rules themselves are tested in tests/locations/location_entry_test.cpp;
// here, that OK hands them the fields and writes or tells what they give back.
TEST_F(EditDialogTest, OkWritesTheAcceptedEntryIntoTheRecord) {
    CLocation record;
    ASSERT_TRUE(Enter(record, true, {"A", "", "33.9", "151.2", true, true}));
    EXPECT_EQ(record.m_strGrid, LatLonToGrid(-33.9, -151.2));
    EXPECT_EQ(record.m_dLatitude, -33.9);
    EXPECT_EQ(record.m_dLongitude, -151.2);
    EXPECT_EQ(record.m_strName, "A");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(EditDialogTest, RefusalsAreToldAndLeaveTheRecord) {
    for (const Entry& entry : {Entry{"A", "SN21"}, Entry{"Smith, John", "SN"}}) {
        CLocation record{"FN31pr", "Kept", 41.729, 72.708, true};
        m_boxes.clear();
        EXPECT_FALSE(Enter(record, false, entry));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text,
                  entry.name[0] == 'A' ? kGridLines : "Do not use commas in location names.");
        EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
        EXPECT_EQ(record.m_strGrid, "FN31pr");
        EXPECT_EQ(record.m_strName, "Kept");
        EXPECT_EQ(record.m_dLatitude, 41.729);
        EXPECT_TRUE(record.m_bBeacon);
    }
}

TEST_F(EditDialogTest, FieldsShowTheRecordAndTheHoverTextsAreExact) {
    CLocation record{"FN31pr", "Caf\xc3\xa9", -12.3456, 0.0, true};
    CEditDlg editor(record, false);
    ModalScript script(
        {[&](QWidget* dialog) {
             EXPECT_EQ(dialog->windowTitle(), "Edit or Create Location");
             EXPECT_EQ(ControlOf<QLineEdit>(dialog, IDC_EDITNAME)->text(),
                       QString::fromUtf8("Caf\u00e9"));
             EXPECT_EQ(ControlOf<QLineEdit>(dialog, IDC_EDITLAT)->text(), "12.346");
             EXPECT_TRUE(ControlOf<QCheckBox>(dialog, IDC_SOUTH)->isChecked());
             EXPECT_EQ(ControlOf<QLineEdit>(dialog, IDC_EDITLON)->text(), "0.000");
             EXPECT_FALSE(ControlOf<QCheckBox>(dialog, IDC_EAST)->isChecked());
             EXPECT_TRUE(ControlOf<QCheckBox>(dialog, IDC_BEACON)->isChecked());
             EXPECT_EQ(dialog->focusWidget(), ControlOf<QLineEdit>(dialog, IDC_EDITNAME));

             auto hover = [dialog](int id) {
                 return HoverText(ControlOf<QWidget>(dialog, id)).toStdString();
             };
             EXPECT_EQ(hover(IDC_EDITNAME), "Here you may enter a name to identify your location.");
             EXPECT_EQ(hover(IDC_SOUTH),
                       "Check this box if you are in the southern hemisphere. (Do NOT use "
                       "negative values for latitude.)");
             const std::string coordinates = hover(IDC_EDITLON);
             EXPECT_EQ(coordinates, hover(IDC_EDITLAT));
             EXPECT_NE(coordinates.find("from the entered grid square.\nNote that if you"),
                       std::string::npos)
                 << coordinates;
             for (int id : {IDC_BEACON, IDOK, IDCANCEL}) {
                 EXPECT_EQ(hover(id), "") << id;
             }
             // Enter neither presses OK nor closes the editor.
             QTest::keyClick(ControlOf<QLineEdit>(dialog, IDC_EDITNAME), Qt::Key_Return);
         },
         [&](QWidget* dialog) {
             EXPECT_TRUE(dialog->isVisible());
             QTest::keyClick(dialog, Qt::Key_Escape);
         }},
        "editor");
    script.Start();
    EXPECT_EQ(editor.DoModal(), QDialog::Rejected);
    EXPECT_EQ(record.m_strName, "Caf\xc3\xa9");
    EXPECT_EQ(record.m_dLatitude, -12.3456);  // Esc writes nothing
}

}  // namespace
