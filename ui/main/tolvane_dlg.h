// The main window: the far station's grid, the current location, the bearing
// and distance list, the recently used grids, Pin, Help and About.
#pragma once

#include <list>
#include <string>

#include <QDialog>
#include <QIcon>

#include "locations/location.h"
#include "locations/location_file.h"
#include "locations/my_pos_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class ReportListView;

class CTolvaneDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTolvaneDlg(QWidget* parent = nullptr);

    // Initialises the window and runs it until it closes.
    int DoModal();

    // Everything that happens before the window first shows. Tests call it
    // and show the window themselves instead of running the modal loop.
    bool OnInitDialog();

    // The hover text of a control of this window; empty for none.
    static std::string ToolTipText(int controlId);

    // Members the handlers work on, named as in the rest of the program.
    int m_nCurSel = 0;
    CLocation m_curLocation;
    CMyPosList m_locations;
    std::string m_strGrid1;
    std::string m_strGrid2;
    std::list<std::string> m_recentGrids;

    // Bearing and distance display.
    void FillLocationCombo();
    void ShowCurrentLocation();
    void FillResults(const std::string& grid1, const std::string& grid2, bool withGrid2);

    // Recently used grids.
    void FillRecentCombo();

public slots:
    void OnChangeGrid();
    void OnClickedUse();
    void OnSelchangeLocation();
    void OnClickedSave();
    void OnSelchangeRecent();
    void OnClickedPin();
    void OnClickedSetup();
    void OnHelpButton();
    void OnSysCommand(int commandId);
    // Exit, Esc and every close request.
    void reject() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Exchanges the grid members with their fields; writing raises no change
    // notification (the fields report user edits only).
    void UpdateData(bool saveAndValidate);
    void SaveLocations();
    void TellSaveFailure(const SaveResult& result);
    int ComboEntryOfCurrentLocation() const;
    void KeepCurrentIndexInList();

    QLineEdit* m_editLatLon = nullptr;
    QLineEdit* m_editMyGrid = nullptr;
    QComboBox* m_comboLocation = nullptr;
    QCheckBox* m_checkUse = nullptr;
    QLineEdit* m_editGrid1 = nullptr;
    QLineEdit* m_editGrid2 = nullptr;
    QLabel* m_staticLatLon1 = nullptr;
    QLabel* m_staticLatLon2 = nullptr;
    ReportListView* m_listResults = nullptr;
    QCheckBox* m_checkPin = nullptr;
    QComboBox* m_comboRecent = nullptr;
    QIcon m_hIcon;
    QMenu* m_windowMenu = nullptr;

    LocationFile m_locationFile;
    bool m_lastSaveFailed = false;
};
