// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/tolvane_icon.h"

namespace tolvane {

// A globe with its graticule and a bearing line from the centre, 32 by 32.
const char* const kTolvaneIconXpm[] = {
    "32 32 6 1",
    "  c None",
    "b c #2F6FB5",
    "g c #9CC3EA",
    "k c #143B66",
    "r c #E0302A",
    "y c #FFD23F",
    "                                ",
    "                                ",
    "           kkkggggkkk           ",
    "         kbggbbggbbggbk         ",
    "       kkbggbbbggbbbggbkk       ",
    "      kbbbgbbbbggbbbbgbbbk      ",
    "     kbbbggbbbbggbbbbggbbbk     ",
    "    kbbbbgbbbbbggbbbbbgbbbbk    ",
    "    kbbbbgbbbbbggbbbbbgbrrrk    ",
    "   kbbbbgbbbbbbggbbbbbbrrrbbk   ",
    "   bbbbbgbbbbbbggbbbbrrrrbbbb   ",
    "  kbbbbbgbbbbbbggbbbrrrgbbbbbk  ",
    "  kbbbbbgbbbbbbggbbrrrbgbbbbbk  ",
    "  kbbbbbgbbbbbbggbrrrbbgbbbbbk  ",
    "  bbbbbbgbbbbbyyyyrrbbbgbbbbbb  ",
    "  ggggggggggggyyyygggggggggggg  ",
    "  ggggggggggggyyyygggggggggggg  ",
    "  bbbbbbgbbbbbyyyybbbbbgbbbbbb  ",
    "  kbbbbbgbbbbbbggbbbbbbgbbbbbk  ",
    "  kbbbbbgbbbbbbggbbbbbbgbbbbbk  ",
    "  kbbbbbgbbbbbbggbbbbbbgbbbbbk  ",
    "   bbbbbgbbbbbbggbbbbbbgbbbbb   ",
    "   kbbbbgbbbbbbggbbbbbbgbbbbk   ",
    "    kbbbbgbbbbbggbbbbbgbbbbk    ",
    "    kbbbbgbbbbbggbbbbbgbbbbk    ",
    "     kbbbggbbbbggbbbbggbbbk     ",
    "      kbbbgbbbbggbbbbgbbbk      ",
    "       kkbggbbbggbbbggbkk       ",
    "         kbggbbggbbggbk         ",
    "           kkkggggkkk           ",
    "                                ",
    "                                ",
};

}  // namespace tolvane
