// The About box: name and version, who made it, and the geodesy reference.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    int DoModal();
    bool OnInitDialog();

private:
    QLabel* m_staticVersion = nullptr;
};
