// SPDX-License-Identifier: GPL-3.0-or-later
// "Rotator": which rotator turns the antenna. None, a rotctld at a host and
// port, or a rotator on this machine by Hamlib's model, device and speed;
// Test connects to the one chosen, beside the window's own link, and says
// where the antenna points or why it cannot. OK hands back the choice once
// its fields read as a rotator (rotator/rotator_choice.h); else it says why
// and stays open.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "rotator/rotator.h"
#include "rotator/rotator_choice.h"
#include "widgets/template_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tolvane {

class CRotatorDlg : public TemplateDialog {
    Q_OBJECT
public:
    CRotatorDlg(const RotatorAddress& current, QWidget* parent = nullptr);
    ~CRotatorDlg() override;

    // The rotator OK accepted; the one given until then.
    const RotatorAddress& Chosen() const { return m_chosen; }
    // What the line under Test says.
    QString ResultText() const;

public slots:
    void OnClickedTest();
    void accept() override;

protected:
    void OnInitDialog() override;

private slots:
    void OnSelchangeKind();

private:
    RotatorFields Fields() const;
    // Shows `text` under Test, for screen readers too.
    void ShowResult(const std::string& text);

    RotatorAddress m_chosen;
    std::vector<RotatorModel> m_models;

    QComboBox* m_comboKind = nullptr;
    QLineEdit* m_editHost = nullptr;
    QLineEdit* m_editPort = nullptr;
    QComboBox* m_comboModel = nullptr;
    QLineEdit* m_editDevice = nullptr;
    QLineEdit* m_editSpeed = nullptr;
    QLabel* m_staticResult = nullptr;

    // Test's own link, while it is open.
    std::unique_ptr<Rotator> m_test;
    Rotator::Listeners::Subscription m_testSubscription;
};

}  // namespace tolvane
