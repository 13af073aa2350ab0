// What the user reads when hovering over a control: the tip's text, a long
// text laid out to wrap read back as plain text; empty when no tip shows.
#pragma once

#include <QString>

class QWidget;

QString HoverText(QWidget* control);
