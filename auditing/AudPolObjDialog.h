#pragma once

#include "shell/RecordDialog.h"

#include <QPointer>

class QCheckBox;
class QPushButton;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

class AudPolAuditTab;

/// An object audit of a standard audit policy: an operation on one schema object, picked owner
/// first, then one of the owner's object types, then one of those objects and an operation the
/// type offers; audited on success, failure or both. The add dialog also sets the new audit's
/// status; the edit dialog shows the audit's audit fields.
class AudPolObjDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    AudPolObjDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr);

    db::DataSet* const v_acm_user;
    db::DataSet* const v_aud_sys_object_type;
    db::DataSet* const v_sys_objects;
    db::DataSet* const v_aud_sys_obj_opt;
    db::DataSet* const v_audit_success_clause;
    ui::DBLookupComboBox* const DBLookupComboBox_Audit_Opr;
    ui::DBLookupComboBox* const DBLookupComboBox_Object_Owner;
    ui::DBLookupComboBox* const DBLookupComboBox_Object_Type;
    ui::DBLookupComboBox* const DBLookupComboBox_Object_Name;
    ui::DBLookupComboBox* const DBLookupComboBox_Success;
    QCheckBox* const CheckBox_Status; ///< add only
    QPushButton* const Button_Main; ///< "Add" or "Save"
    ui::StatusBar* const StatusBar1;

protected:
    void showEvent(QShowEvent* event) override;
    void loadRow(const db::DataSet& row) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    void openLists();
};

/// "Add Object Audit".
class Tfr_aud_pol_obj_add : public AudPolObjDialog
{
    Q_OBJECT
public:
    Tfr_aud_pol_obj_add(db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr)
        : AudPolObjDialog(Mode::Add, list, audits, parent)
    { }
};

/// "Object Audit".
class Tfr_aud_pol_obj_upd : public AudPolObjDialog
{
    Q_OBJECT
public:
    Tfr_aud_pol_obj_upd(db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr)
        : AudPolObjDialog(Mode::Edit, list, audits, parent)
    { }
};

extern QPointer<Tfr_aud_pol_obj_add> fr_aud_pol_obj_add;
extern QPointer<Tfr_aud_pol_obj_upd> fr_aud_pol_obj_upd;

} // namespace zx::auditing
