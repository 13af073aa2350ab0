// SPDX-License-Identifier: GPL-3.0-or-later
// Menu templates as data: a pop-up with its items, each a command id and its
// text ('&' marks the mnemonic).
#pragma once

#include <span>

namespace tolvane {

struct MenuItemTemplate {
    int id;
    const char* text;
};

struct MenuTemplate {
    int id;
    const char* popupTitle;  // never shown: only the pop-up's items are
    std::span<const MenuItemTemplate> items;
};

// Menu 131: Edit, Delete and Copy for a row of the Locations Setup list.
const MenuTemplate& LocationOperationsMenu();

}  // namespace tolvane
