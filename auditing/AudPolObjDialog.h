#pragma once

#include "AudPolAuditDialog.h"

#include <QPointer>

namespace zx::auditing {

/// An object audit of a standard audit policy: an operation on one schema object, picked owner
/// first, then one of the owner's object types, then one of those objects and an operation the
/// type offers; audited on success, failure or both. The add dialog also sets the new audit's
/// status; the edit dialog shows the audit's audit fields.
class AudPolObjDialog : public AudPolAuditDialog
{
    Q_OBJECT

public:
    AudPolObjDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr);

    db::DataSet* const v_acm_user;
    db::DataSet* const v_aud_sys_object_type;
    db::DataSet* const v_sys_objects;
    db::DataSet* const v_aud_sys_obj_opt;
    ui::DBLookupComboBox* const DBLookupComboBox_Audit_Opr;
    ui::DBLookupComboBox* const DBLookupComboBox_Object_Owner;
    ui::DBLookupComboBox* const DBLookupComboBox_Object_Type;
    ui::DBLookupComboBox* const DBLookupComboBox_Object_Name;

protected:
    void loadRow(const db::DataSet& row) override;
    bool validate() override;
    QList<shell::ServerArg> auditArgs() const override;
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
