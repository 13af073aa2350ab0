#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

#include "platform/dialog_builder.h"
#include "platform/registry.h"
#include "platform/report_list.h"
#include "platform/tooltips.h"
#include "platform/window_placement.h"
#include "resources/resource_ids.h"
#include "settings/registry_settings.h"
#include "tests/ui/gui_fixture.h"
#include "ui/main/about_dlg.h"
#include "ui/main/tolvane_dlg.h"

namespace {

// Home (FN31pr), B1 (FN42ll, beacon), Away (EM79ll), B2 (IO91wm, beacon), each
// at its grid's centre.
const char* const kFourLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "B1,FN42ll,42.479,71.042,1\r\n"
    "Away,EM79ll,39.479,85.042,0\r\n"
    "B2,IO91wm,51.521,0.125,1\r\n";

template <class Widget>
Widget* ControlOf(const QWidget* dialog, int id) {
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (ControlId(child) == id) {
            return qobject_cast<Widget*>(child);
        }
    }
    return nullptr;
}

using Row = std::vector<std::string>;

class MainWindowTest : public GuiTest {
protected:
    // Starts a main window over the files and settings as they are now.
    std::unique_ptr<CTolvaneDlg> Start() {
        auto dialog = std::make_unique<CTolvaneDlg>();
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    static QLineEdit* Edit(const CTolvaneDlg& dialog, int id) {
        return ControlOf<QLineEdit>(&dialog, id);
    }
    static QCheckBox* Check(const CTolvaneDlg& dialog, int id) {
        return ControlOf<QCheckBox>(&dialog, id);
    }
    static QComboBox* Combo(const CTolvaneDlg& dialog, int id) {
        return ControlOf<QComboBox>(&dialog, id);
    }
    static QString Label(const CTolvaneDlg& dialog, int id) {
        return ControlOf<QLabel>(&dialog, id)->text();
    }

    static std::vector<Row> Rows(const CTolvaneDlg& dialog) {
        const auto* list = ControlOf<ReportListView>(&dialog, IDC_RESULTS);
        std::vector<Row> rows;
        for (int row = 0; row < list->ItemCount(); ++row) {
            Row cells;
            for (int column = 0; column < 6; ++column) {
                cells.push_back(list->ItemText(row, column).toStdString());
            }
            rows.push_back(cells);
        }
        return rows;
    }

    // Types into a field key by key, as a user would.
    static void Type(QLineEdit* field, const char* keys) { QTest::keyClicks(field, keys); }
    static void Erase(QLineEdit* field, int count) {
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
    }
    static void Click(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const RecordedMessageBox& box : m_boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

const Row kJn58tdRow = {"FN31pr", "JN58td", "52.37", "297.69", "3947.75", "6353.28"};
const Row kB1Row = {"FN31pr", "FN42ll (B)", "58.30", "239.42", "100.09", "161.07"};
const Row kB2Row = {"FN31pr", "IO91wm (B)", "52.24", "288.61", "3373.90", "5429.77"};

TEST_F(MainWindowTest, TypedGridsGiveTheFarStationAndEveryBeacon) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    Click(Check(*dialog, IDC_USE));  // Grid 1 becomes the user's to type
    ASSERT_FALSE(Check(*dialog, IDC_USE)->isChecked());
    EXPECT_TRUE(Rows(*dialog).empty());

    QLineEdit* grid1 = Edit(*dialog, IDC_GRID1);
    QLineEdit* grid2 = Edit(*dialog, IDC_GRID2);
    Type(grid1, "fn31pr");
    EXPECT_EQ(grid1->text(), "FN31PR");
    Type(grid2, "JN58TD");
    EXPECT_EQ(Rows(*dialog), (std::vector<Row>{kJn58tdRow, kB1Row, kB2Row}));
    EXPECT_EQ(Label(*dialog, IDC_LATLON1), "41.729 N, 72.708 W");
    EXPECT_EQ(Label(*dialog, IDC_LATLON2), "48.146 N, 11.625 E");

    // Fewer than six characters: the beacons only, the labels as they were.
    Erase(grid2, 1);
    EXPECT_EQ(Rows(*dialog), (std::vector<Row>{kB1Row, kB2Row}));
    EXPECT_EQ(Label(*dialog, IDC_LATLON2), "48.146 N, 11.625 E");
    Erase(grid2, 2);  // on the way, JN58 is a grid: the labels follow it
    EXPECT_EQ(Rows(*dialog), (std::vector<Row>{kB1Row, kB2Row}));
    Erase(grid2, 3);
    EXPECT_EQ(Rows(*dialog), (std::vector<Row>{kB1Row, kB2Row}));
    EXPECT_EQ(Label(*dialog, IDC_LATLON2), "48.479 N, 10.958 E");

    Type(grid2, "FN42");
    EXPECT_EQ(grid2->text(), "FN42");
    EXPECT_EQ(Rows(*dialog).at(0).at(1), "FN42ll");

    Erase(grid2, 4);
    Type(grid2, "FN31PR");  // the same grid as Grid 1
    EXPECT_EQ(Rows(*dialog).at(0), (Row{"FN31pr", "FN31pr", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(Label(*dialog, IDC_LATLON1), "41.729 N, 72.708 W");
    EXPECT_EQ(Label(*dialog, IDC_LATLON2), "41.729 N, 72.708 W");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MainWindowTest, BadGridsAreToldAndLeaveTheList) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    Click(Check(*dialog, IDC_USE));
    QLineEdit* grid1 = Edit(*dialog, IDC_GRID1);
    QLineEdit* grid2 = Edit(*dialog, IDC_GRID2);

    // Grid 1 empty: Grid 2 changes nothing.
    Type(grid2, "JN58TD");
    EXPECT_TRUE(Rows(*dialog).empty());
    Erase(grid2, 6);

    Type(grid1, "FN31PR");
    const std::vector<Row> beaconsOnly = Rows(*dialog);
    ASSERT_EQ(beaconsOnly.size(), 2u);
    Type(grid2, "FN2");
    EXPECT_TRUE(m_boxes.empty());
    Type(grid2, "X");
    ASSERT_EQ(Messages(), std::vector<std::string>{"Bad format for Grid2"});
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
    EXPECT_EQ(Rows(*dialog), beaconsOnly);

    // Six characters, one of them outside ASCII: refused like any other.
    Erase(grid2, 4);
    Type(grid2, "FN31P");
    QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"));
    QApplication::sendEvent(grid2, &eAcute);
    EXPECT_EQ(grid2->text(), QString::fromUtf8("FN31P\u00c9"));
    EXPECT_EQ(Messages().back(), "Bad format for Grid2");
    EXPECT_EQ(Rows(*dialog), beaconsOnly);

    // A bad Grid 1 is told at every keystroke in either field, from the
    // fourth character (the padding rule) on.
    Erase(grid2, 4);
    m_boxes.clear();
    Erase(grid1, 6);
    Type(grid1, "SN31PR");
    Type(grid2, "A");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Bad format for Grid1", "Bad format for Grid1",
                                                    "Bad format for Grid1"}));
}

TEST_F(MainWindowTest, UseTakesTheCurrentLocationAndItsOwnCoordinates) {
    WriteFile("Tolv.dat",
              "CurSel: 0\r\nHome,FN31pr,41.714,72.727,0\r\nB1,FN42ll,42.479,71.042,1\r\n");
    auto dialog = Start();
    QLineEdit* grid1 = Edit(*dialog, IDC_GRID1);
    EXPECT_TRUE(Check(*dialog, IDC_USE)->isChecked());
    EXPECT_TRUE(grid1->isReadOnly());
    EXPECT_EQ(grid1->text(), "FN31pr");
    EXPECT_EQ(Edit(*dialog, IDC_MYGRID)->text(), "FN31pr");
    EXPECT_EQ(Edit(*dialog, IDC_MYLATLON)->text(), "41.714 N, 72.727 W");
    EXPECT_EQ(Rows(*dialog).size(), 1u);  // B1 alone: Grid 2 is empty

    Type(Edit(*dialog, IDC_GRID2), "JN58TD");
    EXPECT_EQ(Rows(*dialog).at(0),
              (Row{"FN31pr", "JN58td", "52.36", "297.68", "3949.15", "6355.54"}));
    EXPECT_EQ(Label(*dialog, IDC_LATLON1), "41.714 N, 72.727 W");

    Click(Check(*dialog, IDC_USE));
    EXPECT_EQ(grid1->text(), "");
    EXPECT_FALSE(grid1->isReadOnly());
    EXPECT_TRUE(Rows(*dialog).empty());
    EXPECT_EQ(Label(*dialog, IDC_LATLON1), "41.714 N, 72.727 W");

    Click(Check(*dialog, IDC_USE));
    EXPECT_TRUE(grid1->isReadOnly());
    EXPECT_EQ(Rows(*dialog).size(), 2u);
}

TEST_F(MainWindowTest, ChoosingALocationMakesItCurrentAndSavesAtOnce) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    QComboBox* locations = Combo(*dialog, IDC_LOCATION);
    ASSERT_EQ(locations->count(), 2);
    EXPECT_EQ(locations->itemText(0), "Home, FN31pr");
    EXPECT_EQ(locations->itemText(1), "Away, EM79ll");
    EXPECT_EQ(locations->currentIndex(), 0);

    locations->setCurrentIndex(1);
    emit locations->activated(1);
    EXPECT_EQ(dialog->m_nCurSel, 2);
    EXPECT_EQ(Edit(*dialog, IDC_MYGRID)->text(), "EM79ll");
    EXPECT_EQ(Edit(*dialog, IDC_MYLATLON)->text(), "39.479 N, 85.042 W");
    EXPECT_EQ(Edit(*dialog, IDC_GRID1)->text(), "EM79ll");
    EXPECT_EQ(Rows(*dialog).at(0).at(0), "EM79ll");
    EXPECT_EQ(ReadFile("Tolv.dat").substr(0, 11), "CurSel: 2\r\n");
}

TEST_F(MainWindowTest, ACurrentIndexBeyondTheListShowsTheFirstLocation) {
    for (const char* index : {"7", "-1"}) {
        WriteFile("Tolv.dat",
                  std::string("CurSel: ") + index +
                      "\r\nB1,FN42ll,42.479,71.042,1\r\nHome,FN31pr,41.729,72.708,0\r\n");
        auto dialog = Start();
        EXPECT_EQ(dialog->m_nCurSel, 0) << index;
        EXPECT_EQ(Edit(*dialog, IDC_MYGRID)->text(), "FN42ll") << index;
        // The first location is a beacon: no combo entry is selected.
        EXPECT_EQ(Combo(*dialog, IDC_LOCATION)->currentIndex(), -1) << index;
    }
}

TEST_F(MainWindowTest, AMissingFileIsToldOnceAndTheWindowStartsEmpty) {
    auto dialog = Start();
    ASSERT_EQ(Messages(),
              std::vector<std::string>{"Invalid or missing TOLV.DAT file. Use setup to create."});
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
    EXPECT_EQ(dialog->windowTitle(), "Tolvane 1.01");
    EXPECT_TRUE(Check(*dialog, IDC_USE)->isChecked());
    EXPECT_FALSE(Check(*dialog, IDC_PIN)->isChecked());
    EXPECT_EQ(Combo(*dialog, IDC_RECENT)->count(), 0);
    EXPECT_EQ(Combo(*dialog, IDC_LOCATION)->count(), 0);
    EXPECT_TRUE(Rows(*dialog).empty());
    const auto* list = ControlOf<ReportListView>(dialog.get(), IDC_RESULTS);
    QStringList headings;
    for (int column = 0; column < 6; ++column) {
        headings << list->ColumnHeading(column);
    }
    EXPECT_EQ(headings, (QStringList{"From", "To", "Bearing", "Reverse", "Miles", "kM"}));
    EXPECT_FALSE(std::filesystem::exists(WorkingDirectory() / "Tolv.dat"));
    EXPECT_EQ(dialog->focusWidget(), Edit(*dialog, IDC_GRID2));
}

TEST_F(MainWindowTest, AFailedSaveIsToldOnceAndKeepsTheList) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    // Nothing can replace a folder that has taken the file's place.
    std::filesystem::remove(WorkingDirectory() / "Tolv.dat");
    std::filesystem::create_directory(WorkingDirectory() / "Tolv.dat");

    QComboBox* locations = Combo(*dialog, IDC_LOCATION);
    for (int entry : {1, 0}) {
        locations->setCurrentIndex(entry);
        emit locations->activated(entry);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].text.find("Tolv.dat"), std::string::npos) << m_boxes[0].text;
    EXPECT_EQ(dialog->m_locations.size(), 4u);
    EXPECT_EQ(dialog->m_nCurSel, 0);
}

TEST_F(MainWindowTest, RecentlyUsedGridsKeepTheTenNewestAndSurviveARestart) {
    auto dialog = Start();
    m_boxes.clear();
    QLineEdit* grid2 = Edit(*dialog, IDC_GRID2);
    QComboBox* recent = Combo(*dialog, IDC_RECENT);
    auto save = [&](const char* grid) {
        grid2->clear();
        Type(grid2, grid);
        dialog->OnClickedSave();
    };

    dialog->OnClickedSave();  // Grid 2 empty: nothing
    EXPECT_TRUE(dialog->m_recentGrids.empty());

    const char* grids[] = {"AA00", "BB11", "CC22", "DD33", "EE44", "FF55",
                           "GG66", "HH77", "II88", "JJ99", "KK00"};
    for (const char* grid : grids) {
        save(grid);
    }
    EXPECT_EQ(dialog->m_recentGrids.size(), 10u);
    EXPECT_EQ(dialog->m_recentGrids.front(), "KK00");
    EXPECT_EQ(dialog->m_recentGrids.back(), "BB11");
    EXPECT_EQ(recent->count(), 10);
    EXPECT_EQ(recent->currentText(), "KK00");

    save("KK00");  // already at the head: nothing changes
    EXPECT_EQ(dialog->m_recentGrids.front(), "KK00");
    save("BB11");  // the oldest of ten comes back to the head
    EXPECT_EQ(dialog->m_recentGrids.front(), "BB11");
    EXPECT_EQ(dialog->m_recentGrids.size(), 10u);
    save("EE44");  // one of the nine newest: trims the list, stores nothing
    EXPECT_EQ(dialog->m_recentGrids.size(), 9u);
    EXPECT_EQ(recent->count(), 10);

    // Letter case tells grids apart. Typed letters become upper case, so the
    // lower-case twin comes from the stored list.
    dialog->m_recentGrids = {"fn31pr"};
    save("FN31PR");
    EXPECT_EQ(dialog->m_recentGrids, (std::list<std::string>{"FN31PR", "fn31pr"}));

    // Choosing an entry puts it into Grid 2 and recomputes.
    grid2->clear();
    recent->setCurrentIndex(1);
    emit recent->activated(1);
    EXPECT_EQ(grid2->text(), "fn31pr");

    const std::list<std::string> saved = dialog->m_recentGrids;
    dialog->reject();
    dialog.reset();
    auto restarted = Start();
    EXPECT_EQ(restarted->m_recentGrids.size(), saved.size());
    EXPECT_EQ(Combo(*restarted, IDC_RECENT)->currentIndex(), 0);
    EXPECT_EQ(Edit(*restarted, IDC_GRID2)->text(), "");
    for (const std::string& message : Messages()) {
        EXPECT_EQ(message, "Invalid or missing TOLV.DAT file. Use setup to create.");
    }
}

TEST_F(MainWindowTest, PlacementComesBackExactly) {
    WriteFile("Tolv.dat", kFourLocations);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto dialog = Start();
    dialog->move(screen.left() + 40, screen.top() + 30);
    const WindowRect closedAt = CaptureNormalRect(dialog.get());
    dialog->reject();
    SavePlacement("MainDlg");
    dialog.reset();

    g_windowState = {};
    auto restarted = Start();
    const WindowRect restoredAt = CaptureNormalRect(restarted.get());
    EXPECT_EQ(restoredAt.left, closedAt.left);
    EXPECT_EQ(restoredAt.top, closedAt.top);
    EXPECT_EQ(restoredAt.right, closedAt.right);
    EXPECT_EQ(restoredAt.bottom, closedAt.bottom);

    // A rectangle wholly outside every screen is not applied.
    const QPoint before = restarted->pos();
    const WindowRect farAway = {screen.right() + 5000, 0, screen.right() + 5600, 400};
    EXPECT_FALSE(ApplyNormalRect(restarted.get(), farAway));
    EXPECT_EQ(restarted->pos(), before);
}

TEST_F(MainWindowTest, PinKeepsTheWindowOnTopAndIsStoredAtOnce) {
    auto dialog = Start();
    Click(Check(*dialog, IDC_PIN));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(LoadPinned());

    auto second = Start();
    EXPECT_TRUE(Check(*second, IDC_PIN)->isChecked());
    EXPECT_TRUE(second->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    Click(Check(*dialog, IDC_PIN));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(LoadPinned());
}

TEST_F(MainWindowTest, AnyStoredPinnedValueStartsPinnedAndIsStoredAsOne) {
    {
        auto key = RegistryKey::OpenForWriting("Software\\Ferrowen\\Tolvane\\1.00");
        ASSERT_TRUE(key);
        const uint32_t five = 5;
        key->SetValue("Pinned", REG_DWORD, &five, sizeof five);
    }
    auto dialog = Start();
    EXPECT_TRUE(Check(*dialog, IDC_PIN)->isChecked());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto key = RegistryKey::OpenForReading("Software\\Ferrowen\\Tolvane\\1.00");
    ASSERT_TRUE(key);
    uint32_t stored = 0;
    uint32_t size = sizeof stored;
    ASSERT_EQ(key->QueryValue("Pinned", nullptr, &stored, &size), RegStatus::kOk);
    EXPECT_EQ(stored, 1u);
}

TEST_F(MainWindowTest, EnterDoesNothingAnywhere) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    Type(Edit(*dialog, IDC_GRID2), "JN58TD");
    const std::vector<Row> rows = Rows(*dialog);
    for (int id : {IDC_GRID2, IDCANCEL, IDC_SAVE, IDC_HELPBUTTON}) {
        QWidget* control = ControlOf<QWidget>(dialog.get(), id);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClick(control, Qt::Key_Enter);
        EXPECT_TRUE(dialog->isVisible()) << id;
    }
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(dialog->m_recentGrids.empty());
    EXPECT_EQ(Rows(*dialog), rows);

    QTest::keyClick(Edit(*dialog, IDC_GRID2), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowTest, HelpShowsItsFiveParagraphsEveryTime) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    QPushButton* help = ControlOf<QPushButton>(dialog.get(), IDC_HELPBUTTON);
    QTest::mouseClick(help, Qt::LeftButton);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, m_boxes[1].text);
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Help");
    EXPECT_EQ(m_boxes[1].caption, "Tolvane Help");
    const std::string& text = m_boxes[0].text;
    EXPECT_EQ(
        text.rfind("Help for Tolvane, the windows Bearing and Distance program\n\t\tby Dunmere "
                   "and Ferrowen\n\nThis program was developed",
                   0),
        0u);
    EXPECT_NE(text.find("Windows 7 and higher.\nIf you already have"), std::string::npos);
    EXPECT_NE(text.find("multiple locations to be saved.\n\nYou may then"), std::string::npos);
    EXPECT_NE(text.find("is entered (Grid1).\n\nFollow the on screen"), std::string::npos);
    const std::string last = "when hovering over certain data fields.";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(MainWindowTest, HoverTextsAreAskedForPerControl) {
    WriteFile("Tolv.dat", kFourLocations);
    auto dialog = Start();
    // The tip's text as the user reads it (a long text is laid out to wrap).
    auto hover = [&](int id) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->inherits("QTipLabel")) {
                window->hide();  // the last tip, at once
            }
        }
        QWidget* control = ControlOf<QWidget>(dialog.get(), id);
        QWidget* target = control;
        if (auto* list = qobject_cast<ReportListView*>(control)) {
            target = list->viewport();
        }
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        if (!QToolTip::isVisible()) {
            return QString();
        }
        return Qt::mightBeRichText(QToolTip::text())
                   ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().trimmed()
                   : QToolTip::text();
    };
    EXPECT_EQ(hover(IDC_SAVE), "Click here to save current Grid2 to Recently Used list.");
    const QString listTip = hover(IDC_RESULTS);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel")) {
            EXPECT_LE(window->width(), kToolTipMaxWidth + 2 * 8);  // wrapped, plus the tip's frame
        }
    }
    EXPECT_TRUE(listTip.contains("recently used grids list.\n\nIf a Grid2"))
        << listTip.toStdString();
    for (int id : {IDC_MYLATLON, IDC_LATLON1, IDC_LATLON2, IDC_HELPBUTTON, IDC_PIN, IDCANCEL}) {
        EXPECT_EQ(hover(id), "") << id;
    }
    EXPECT_EQ(CTolvaneDlg::ToolTipText(IDC_SETUP), "Add or edit location items that you use");
}

TEST_F(MainWindowTest, AboutShowsTheVersionWithFourSpaces) {
    CAboutDlg about;
    about.OnInitDialog();
    EXPECT_EQ(ControlOf<QLabel>(&about, IDC_VERSION)->text(), "Tolvane    Version 1.01");
    EXPECT_EQ(about.windowTitle(), "About Tolvane");
    bool referenceShown = false;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        referenceShown |= label->text() ==
                          "Calculations taken directly from:\n\n"
                          "   Thomas, P.D., 1970, Spheroidal Geodesics,\n"
                          "    reference systems, & local geometry, U.S. Naval\n"
                          "    Oceanographic Office SP-138, 165 pp.";
    }
    EXPECT_TRUE(referenceShown);

    // Any window-menu command from 16 to 31 opens it.
    auto dialog = Start();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle();
            box->accept();
        }
    });
    dialog->OnSysCommand(0x001F);
    EXPECT_EQ(shown, "About Tolvane");
}

}  // namespace
