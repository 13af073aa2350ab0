// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and screen-reader use of every dialog, on the real widgets in
// their modal loops: what a screen reader is told about each control, the
// tab order, the mnemonics, and that no text is clipped (run again by CTest
// at a scale of 2 and with a larger font).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "locations/location.h"
#include "locations/saved_locations.h"
#include "resources/dialog_template.h"
#include "resources/resource_ids.h"
#include "tests/support/control_of.h"
#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "ui/main/about_dlg.h"
#include "ui/main/program_windows.h"
#include "ui/main/tolvane_dlg.h"
#include "widgets/message_box.h"
#include "widgets/report_list.h"

using namespace tolvane;

namespace {

const char* const kLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.714,72.727,0\r\n"
    "South Pole Station,JA00aa,-89.979,-179.958,1\r\n";

// Runs `inspect` on a window of the program while it runs its modal loop,
// then closes it.
void RunDialog(const ProgramWindow& window, const std::function<void(QWidget*)>& inspect) {
    ModalScript script({[&](QWidget* dialog) { inspect(dialog); },
                        [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }});
    script.Start();
    SavedLocations locations;
    locations.Load();
    CLocation location = locations.at(0);
    RegistrySettings settings;
    window.make({settings, locations, location})->DoModal();
    EXPECT_TRUE(script.Done()) << window.name;
}

// The dialog's controls: everything a user can act on (labels and frames
// are read as they stand), inside a group box or not.
std::vector<QWidget*> Controls(const QWidget* dialog) {
    std::vector<QWidget*> controls;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (child->property("tolvaneControlId").isValid() &&
            qobject_cast<QLabel*>(child) == nullptr && qobject_cast<QGroupBox*>(child) == nullptr) {
            controls.push_back(child);
        }
    }
    return controls;
}

QString Spoken(QWidget* control, QAccessible::Text what) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible != nullptr ? accessible->text(what) : QString();
}

// The name a screen reader announces. On Linux, Qt names a combo box by its
// current text and leaves the name to the label it is labelled by.
QString SpokenName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (qobject_cast<QComboBox*>(control) != nullptr) {
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
            QString text = label->text(QAccessible::Name);
            return text.endsWith(QLatin1Char(':')) ? text.chopped(1) : text;
        }
    }
    return accessible->text(QAccessible::Name);
}

// The control that has the keyboard focus (a combo box's edit field is its
// combo box's).
int FocusedControl() {
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (const int id = ControlId(widget); id != 0) {
            return id;
        }
    }
    return 0;
}

// The mnemonic letter a control answers to: its own, or its label's.
QChar MnemonicOf(QWidget* control) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        text = button->text();
    }
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == control) {
            text = label->text();
        }
    }
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

const ProgramWindow& MainWindow() {
    for (const ProgramWindow& window : ProgramWindows()) {
        if (std::string_view(window.name) == "Main") {
            return window;
        }
    }
    std::abort();
}

class AccessibilityTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        WriteFile("Tolv.dat", kLocations);
    }
};

TEST_F(AccessibilityTest, ScreenReadersHearANameAndADescriptionForEveryControl) {
    struct Expected {
        std::string dialog;
        int id;
        const char* name;
        const char* descriptionStart;
    };
    // Named after the label beside them or their own text, described by their
    // hover text; a few without either have texts of their own.
    const Expected expected[] = {
        {"Main", IDC_GRID2, "Grid 2", "Enter the grid square (4 or 6 digit)"},
        {"Main", IDC_RECENT, "Recently Used Grids", "Here you may select a previous grid"},
        {"Main", IDC_LOCATION, "Select", "Open this list to select"},
        {"Main", IDC_USE, "Use", "Uncheck this box"},
        {"Main", IDC_RESULTS, "Bearings and distances", "This list Shows bearing"},
        {"Main", IDC_HELPBUTTON, "Help", "Show how to use Tolvane."},
        {"Main", IDC_PIN, "Pin", "Keep the Tolvane window above"},
        {"Main", IDC_MAP, "Map", "Open the map of these paths"},
        {"Map", IDC_MAPVIEW, "Map", "Every straight line from the centre is a path"},
        {"Map", IDC_MAPEXPORT, "Export...", "Save the map as a PNG, SVG or PDF file"},
        {"About", IDOK, "OK", "Close the About box."},
        {"Setup", IDC_LOCATIONS, "Saved locations", "Your saved locations."},
        {"Setup", IDC_NEWLOCATION, "New Location", "Add a location"},
        {"Edit", IDC_EDITNAME, "Location Name", "Here you may enter a name"},
        {"Edit", IDC_EDITLON, "Longitude", "Enter your latitude and longitude"},
        {"Edit", IDC_BEACON, "Beacon", "Check this box if the location is a beacon."},
        // Their own texts are one letter each: named by what they mean.
        {"Edit", IDC_SOUTH, "South latitude", "Check this box if you are in the southern"},
        {"Edit", IDC_EAST, "East longitude", "Check this box if you are East"},
    };
    for (const ProgramWindow& which : ProgramWindows()) {
        RunDialog(which, [&](QWidget* dialog) {
            for (QWidget* control : Controls(dialog)) {
                EXPECT_FALSE(SpokenName(control).isEmpty())
                    << dialog->windowTitle().toStdString() << " " << ControlId(control);
                EXPECT_FALSE(Spoken(control, QAccessible::Description).isEmpty())
                    << dialog->windowTitle().toStdString() << " " << ControlId(control);
            }
            for (const Expected& e : expected) {
                if (e.dialog != which.name) {
                    continue;
                }
                QWidget* control = ControlOf<QWidget>(dialog, e.id);
                EXPECT_EQ(SpokenName(control), e.name);
                EXPECT_TRUE(
                    Spoken(control, QAccessible::Description).startsWith(e.descriptionStart))
                    << Spoken(control, QAccessible::Description).toStdString();
            }
        });
    }
}

TEST_F(AccessibilityTest, TabVisitsEveryTabStopInTemplateOrderAndMnemonicsAreUnique) {
    const std::map<std::string, std::vector<int>> tabOrders = {
        // The results list right after Grid 2: the answer after the question.
        {"Main",
         {IDC_GRID2, IDC_RESULTS, IDC_SAVE, IDC_RECENT, IDC_MYLATLON, IDC_MYGRID, IDC_USE,
          IDC_LOCATION, IDC_SETUP, IDCANCEL, IDC_GRID1, IDC_PIN, IDC_MAP, IDC_ROTATOR}},
        // Turn waits for a rotator and Grid 2; the fields for the kind of rotator.
        {"Rotator", {IDC_ROTATORKIND, IDOK, IDCANCEL}},
        {"About", {IDOK}},
        {"Setup", {IDC_LOCATIONS, IDOK, IDC_NEWLOCATION}},
        {"Edit",
         {IDC_EDITNAME, IDC_BEACON, IDC_EDITGRID, IDC_EDITLAT, IDC_SOUTH, IDC_EDITLON, IDC_EAST,
          IDOK, IDCANCEL}},
        {"Map",
         {IDC_MAPVIEW, IDC_MAPFIELDS, IDC_MAPNIGHT, IDC_MAPMILES, IDC_MAPEXPORT, IDC_MAPPRINT}},
    };
    for (const ProgramWindow& which : ProgramWindows()) {
        RunDialog(which, [&](QWidget* dialog) {
            const std::vector<int>& order = tabOrders.at(which.name);
            std::vector<int> visited = {FocusedControl()};
            for (std::size_t i = 0; i < order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                visited.push_back(FocusedControl());
            }
            std::vector<int> expected = order;
            expected.push_back(order.front());  // and round again
            EXPECT_EQ(visited, expected) << dialog->windowTitle().toStdString();

            // Every control a user can act on, tab stop or not, answers to an
            // Alt+letter of its own; only the lists and the map, which have no
            // label, do not.
            std::set<QChar> mnemonics;
            for (QWidget* control : Controls(dialog)) {
                if (qobject_cast<ReportListView*>(control) != nullptr ||
                    ControlId(control) == IDC_MAPVIEW) {
                    continue;
                }
                const QChar mnemonic = MnemonicOf(control);
                EXPECT_FALSE(mnemonic.isNull()) << ControlId(control);
                EXPECT_TRUE(mnemonics.insert(mnemonic).second)
                    << dialog->windowTitle().toStdString() << " uses Alt+"
                    << QString(mnemonic).toStdString() << " twice";
            }
        });
    }
}

TEST_F(AccessibilityTest, TheCoordinatesBesideEachGridReadAsThatGrids) {
    RunDialog(MainWindow(), [](QWidget* dialog) {
        QTest::keyClicks(ControlOf<QLineEdit>(dialog, IDC_GRID2), "JN58TD");
        const struct {
            int id;
            const char* name;
            const char* label;
        } texts[] = {
            {IDC_LATLON1, "Grid 1 latitude and longitude: ", "Grid 1:"},
            {IDC_LATLON2, "Grid 2 latitude and longitude: ", "Grid 2:"},
        };
        for (const auto& t : texts) {
            auto* shown = ControlOf<QLabel>(dialog, t.id);
            ASSERT_FALSE(shown->text().isEmpty());
            EXPECT_EQ(Spoken(shown, QAccessible::Name), t.name + shown->text());
            QStringList labelledBy;
            for (const auto& [label, relation] :
                 QAccessible::queryAccessibleInterface(shown)->relations(QAccessible::Label)) {
                labelledBy.append(label->text(QAccessible::Name).remove(QLatin1Char('&')));
            }
            EXPECT_EQ(labelledBy, QStringList{QString::fromUtf8(t.label)});
        }
    });
}

TEST_F(AccessibilityTest, AGroupHoldsTheControlsInsideItsFrame) {
    RunDialog(MainWindow(), [](QWidget* dialog) {
        QGroupBox* group = nullptr;
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
            group = box->title() == QStringLiteral("My Location") ? box : group;
        }
        ASSERT_NE(group, nullptr);
        for (const int id : {IDC_MYLATLON, IDC_MYGRID, IDC_USE, IDC_LOCATION, IDC_SETUP}) {
            QWidget* control = ControlOf<QWidget>(dialog, id);
            EXPECT_EQ(control->parentWidget(), group) << id;
            // Where the template puts it, on the dialog.
            EXPECT_TRUE(group->geometry().contains(
                QRect(control->mapTo(dialog, QPoint(0, 0)), control->size())))
                << id;
        }
        EXPECT_EQ(ControlOf<QWidget>(dialog, IDC_GRID2)->parentWidget(), dialog);
        EXPECT_GE(QAccessible::queryAccessibleInterface(group)->childCount(), 5);
    });
}

// The window's notifications: what a screen reader reads out when one shows.
std::vector<QAccessibleInterface*> Notifications(QWidget* dialog) {
    std::vector<QAccessibleInterface*> found;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        if (accessible != nullptr && accessible->role() == QAccessible::Notification &&
            child->isVisible()) {
            found.push_back(accessible);
        }
    }
    return found;
}

// Qt sends a screen reader the notification's showing only while one runs
// (tests/ui/screen_reader_test.py hears it over AT-SPI); here the
// notification itself is checked.
TEST_F(AccessibilityTest, AChangeOfTheResultsIsAnnouncedWhereverTheFocusIs) {
    RunDialog(MainWindow(), [](QWidget* dialog) {
        auto* grid2 = ControlOf<QLineEdit>(dialog, IDC_GRID2);
        auto* results = ControlOf<ReportListView>(dialog, IDC_RESULTS);
        grid2->setFocus();
        QTest::keyClicks(grid2, "JN58TD");
        QCoreApplication::processEvents();  // told once the program is done changing

        std::vector<QAccessibleInterface*> told = Notifications(dialog);
        ASSERT_EQ(told.size(), 1u);  // each replaces the one before
        const QString said = told[0]->text(QAccessible::Name);
        EXPECT_EQ(said, results->RowsSummary());
        EXPECT_TRUE(said.startsWith(QStringLiteral("Bearings and distances, 2 rows: From ") +
                                    results->ItemText(0, 0) + QStringLiteral(", To ") +
                                    results->ItemText(0, 1) + QStringLiteral(", Bearing ")))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral(", kM ") + results->ItemText(0, 5)))
            << said.toStdString();
        // Unseen, and no obstacle to the mouse or the keyboard.
        EXPECT_EQ(told[0]->object()->property("focusPolicy").toInt(), int(Qt::NoFocus));
        EXPECT_LE(static_cast<QWidget*>(told[0]->object())->width(), 1);

        // The list, reached by Tab, has a current row to read.
        QTest::keyClick(grid2, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), results);
        EXPECT_EQ(results->currentIndex().row(), 0);
    });
}

TEST_F(AccessibilityTest, AQuestionBoxIsAnsweredByKeyboardAndNamesItsButtons) {
    SetMessageBoxHandler({});  // the real box
    ModalScript box({[](QWidget* dialog) {
                         auto* question = qobject_cast<QMessageBox*>(dialog);
                         ASSERT_NE(question, nullptr);
                         for (QAbstractButton* button : question->buttons()) {
                             EXPECT_TRUE(button->text().contains(QLatin1Char('&')))
                                 << button->text().toStdString();
                             EXPECT_FALSE(Spoken(button, QAccessible::Name).isEmpty());
                         }
                         // Tab moves between the answers; Esc answers No.
                         QWidget* first = QApplication::focusWidget();
                         QTest::keyClick(first, Qt::Key_Tab);
                         EXPECT_NE(QApplication::focusWidget(), first);
                     },
                     [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
                    "question");
    box.Start();
    EXPECT_EQ(ShowMessageBox(nullptr, "Remove Home?", "Tolvane Query.", kMbYesNo), kIdNo);
    EXPECT_TRUE(box.Done());
}

// The width a text needs in a widget's font, widest line.
int TextWidth(const QWidget* widget, QString text) {
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

TEST_F(AccessibilityTest, NoTextIsClippedAndListColumnsShowTheirHeadings) {
    for (const ProgramWindow& which : ProgramWindows()) {
        RunDialog(which, [&](QWidget* dialog) {
            // Fill the texts the program writes at run time too.
            if (auto* grid2 = ControlOf<QLineEdit>(dialog, IDC_GRID2)) {
                QTest::keyClicks(grid2, "JA00AA");
            }
            const std::string title = dialog->windowTitle().toStdString();
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) {
                    continue;
                }
                const QRect inside = label->contentsRect();
                if (label->wordWrap()) {
                    EXPECT_LE(label->heightForWidth(label->width()), label->height())
                        << title << ": " << label->text().toStdString();
                } else {
                    EXPECT_LE(TextWidth(label, label->text()), inside.width())
                        << title << ": " << label->text().toStdString();
                }
            }
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                EXPECT_LE(box->sizeHint().width(), box->width())
                    << title << ": " << box->text().toStdString();
            }
            for (QAbstractButton* button : dialog->findChildren<QPushButton*>()) {
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
                EXPECT_LE(TextWidth(button, button->text()) + margin, button->width())
                    << title << ": " << button->text().toStdString();
            }
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (qobject_cast<QWidget*>(edit->parent())
                        ->property("tolvaneControlId")
                        .isValid() &&
                    edit->parentWidget() != dialog) {
                    continue;  // a combo box's own field
                }
                EXPECT_LT(TextWidth(edit, edit->text()), edit->width())
                    << title << ": " << edit->text().toStdString();
            }
            for (ReportListView* list : dialog->findChildren<ReportListView*>()) {
                for (int column = 0; column < list->header()->count(); ++column) {
                    EXPECT_LE(TextWidth(list->header(), list->ColumnHeading(column)),
                              list->header()->sectionSize(column))
                        << title << ": column " << list->ColumnHeading(column).toStdString();
                }
            }
        });
    }
}

}  // namespace
