#pragma once

class QFormLayout;
class QWidget;

namespace zx::db {
class DataSet;
}

namespace zx::shell {

/// The captions an edit dialog gives its record's four audit fields.
struct AuditFieldCaptions
{
    const char* dateUpd = "Dt. Upd.";
    const char* userUpd = "User Updated";
    const char* dateCreated = "Dt. Created";
    const char* userCreated = "User Created";
};

/// Adds the record's audit fields to an edit dialog's form as read-only rows bound to the record:
/// DBEdit_Date_Upd (DATE_UPD), DBEdit_User_Upd (USER_UPD), DBEdit_Date_Created (DATE_CREATED) and
/// DBEdit_User_Created (USER_CREATED), under the captions given.
void add_audit_fields(QWidget* dialog, QFormLayout* form, db::DataSet* record, const AuditFieldCaptions& captions = {});

} // namespace zx::shell
