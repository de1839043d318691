#pragma once

#include "policies/PolicyAddDialog.h"
#include "policies/PolicyCopyDialog.h"
#include "policies/PolicyListWindow.h"

#include <QPointer>

namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::auditing {

class Tfr_aud_pol_upd;

/// "Standard Audit Policies": the policy kit's list over the standard audit policies, whose Open
/// shows their own editor and whose Status also refreshes that editor's audits.
class Tfr_aud_pol : public policies::PolicyListWindow
{
    Q_OBJECT

public:
    explicit Tfr_aud_pol(QWidget* parent = nullptr);

    db::DataSet* const v_aud_pol;
    void setEditor(Tfr_aud_pol_upd* editor);

    void OpenClick();
    void StatusClick();

private:
    QPointer<Tfr_aud_pol_upd> m_editor;
};

/// "Add Standard Audit Policy": name, description and the audit type (object or statement).
class Tfr_aud_pol_add : public policies::PolicyAddDialog
{
    Q_OBJECT

public:
    Tfr_aud_pol_add(Tfr_aud_pol* list, QWidget* parent = nullptr);

    db::DataSet* const v_aud_type;
    ui::DBLookupComboBox* const DBLookupComboBox_Type;

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
};

/// "Copy Standard Audit Policy ": the policy with its audits under a new name.
class Tfr_aud_pol_copy : public policies::PolicyCopyDialog
{
    Q_OBJECT

public:
    Tfr_aud_pol_copy(Tfr_aud_pol* list, QWidget* parent = nullptr)
        : PolicyCopyDialog(list, parent)
    { }
};

extern QPointer<Tfr_aud_pol> fr_aud_pol;
extern QPointer<Tfr_aud_pol_add> fr_aud_pol_add;
extern QPointer<Tfr_aud_pol_copy> fr_aud_pol_copy;

} // namespace zx::auditing
