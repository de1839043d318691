#pragma once

#include "shell/RecordDialog.h"

#include <QVariant>

class QLineEdit;
class QPushButton;

namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
} // namespace zx::ui

namespace zx::policies {

class Tfr_sys_factor;

/// The identity add dialog ("Add Factor Identity", for the factor current in the factors window) and
/// the identity editor ("Factor Identity", for the identity it was opened for): a value and its
/// trust level.
class FactorIdentityDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    FactorIdentityDialog(Mode mode, Tfr_sys_factor* factors, QWidget* parent = nullptr);

    /// The editor: takes the identity grid's current row.
    bool openIdentity();
    QVariant identityId() const { return m_identityId; }

    db::DataSet* v_sys_factor_trust_level;
    ui::DBEdit* DBEdit_Factor_Code;
    ui::DBEdit* DBEdit_Factor_Name;
    QLineEdit* Edit1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    QPushButton* JvXPButton1; ///< "Add" or "Save"

public Q_SLOTS:
    void JvXPButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    Tfr_sys_factor* m_factors;
    QVariant m_identityId;
};

} // namespace zx::policies
