// Every dialog of the program swallows the Enter key: it never presses a
// button or closes the dialog, whichever control has the focus.
#pragma once

class QWidget;

void InstallEnterKeyFilter(QWidget* dialog);
