#pragma once

#include "PolicyFamily.h"
#include "shell/RecordDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::ui {
class DBEdit;
class DBMemo;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class PolicyListWindow;

/// The copy dialog of a policy family: the list's current policy copied under a new name, with its
/// rules, lists, users and (DDL) secured area.
class PolicyCopyDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    PolicyCopyDialog(PolicyListWindow* list, QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1;
    ui::DBMemo* DBMemo1;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton* Button_Copy;
    ui::StatusBar* StatusBar1;

protected:
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    const PolicyFamily& m_family;
};

} // namespace zx::policies
