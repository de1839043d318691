#pragma once

#include "PolicyFamily.h"
#include "PolicyLookups.h"
#include "shell/RecordDialog.h"

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zx::ui {
class StatusBar;
}

namespace zx::policies {

class PolicyListWindow;

/// The add dialog of a policy family: name, description and the numbered values the family has;
/// the new policy is active. After the add, the list is opened again with its current query.
class PolicyAddDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    PolicyAddDialog(PolicyListWindow* list, QWidget* parent = nullptr);

    const PolicyFamily& family() const { return m_family; }

    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    PolicyLookups lookups;
    QPushButton* Button_Add;
    ui::StatusBar* StatusBar1;

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

    /// The call that inserts the policy.
    shell::ServerCall insertCall() const;
    /// The form the fields stand in, and the place for a family's further panels.
    QFormLayout* form() const { return m_form; }
    QVBoxLayout* extras() const { return m_extras; }
    /// The checks of the name and the lookups.
    bool validateName();

private:
    const PolicyFamily& m_family;
    QFormLayout* m_form;
    QVBoxLayout* m_extras;
};

} // namespace zx::policies
