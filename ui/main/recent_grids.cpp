// SPDX-License-Identifier: GPL-3.0-or-later
// The recently used far-station grids: Save puts Grid 2 at the head of the
// list, the combo box offers the list, and the list survives restarts.
#include <QComboBox>

#include "ui/common/save_failure.h"
#include "ui/main/tolvane_dlg.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// After a Save that adds a grid the list holds the new grid and at most this
// many of the ones before it.
constexpr std::size_t kKeptBehindNewGrid = 9;

}  // namespace

void CTolvaneDlg::OnClickedSave() {
    UpdateData(true);
    if (m_strGrid2.empty()) {
        return;
    }
    // The oldest entries go before the duplicate test, so saving the oldest
    // grid of a full list brings it back to the head.
    while (m_recentGrids.size() > kKeptBehindNewGrid) {
        m_recentGrids.pop_back();
    }
    for (const std::string& grid : m_recentGrids) {
        if (grid == m_strGrid2) {
            return;
        }
    }
    m_recentGrids.push_front(m_strGrid2);
    FillRecentCombo();
    TellSettingsNotice(m_settings.SaveMruList(m_recentGrids));
}

void CTolvaneDlg::FillRecentCombo() {
    m_comboRecent->clear();
    for (const std::string& grid : m_recentGrids) {
        // The entry keeps the grid's own bytes: the combo can lag behind the
        // list (see OnClickedSave), so a choice reads the combo, not the list.
        m_comboRecent->addItem(FromAnsi(grid), QByteArray::fromStdString(grid));
    }
    // Selecting from here raises no activated(): Grid 2 is left alone.
    m_comboRecent->setCurrentIndex(m_recentGrids.empty() ? -1 : 0);
}

void CTolvaneDlg::OnSelchangeRecent() {
    const int entry = m_comboRecent->currentIndex();
    if (entry < 0) {
        return;
    }
    m_strGrid2 = m_comboRecent->itemData(entry).toByteArray().toStdString();
    UpdateData(false);
    OnChangeGrid();
}

}  // namespace tolvane
