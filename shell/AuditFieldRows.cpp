#include "AuditFieldRows.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>

namespace zx::shell {

void add_audit_fields(QWidget* dialog, QFormLayout* form, db::DataSet* record, const AuditFieldCaptions& captions)
{
    const struct
    {
        const char* name;
        const char* field;
        const char* caption;
    } fields[] = {
        {"DBEdit_Date_Upd", "DATE_UPD", captions.dateUpd},
        {"DBEdit_User_Upd", "USER_UPD", captions.userUpd},
        {"DBEdit_Date_Created", "DATE_CREATED", captions.dateCreated},
        {"DBEdit_User_Created", "USER_CREATED", captions.userCreated},
    };
    for (const auto& each : fields) {
        auto* edit = ui::named<ui::DBEdit>(dialog, QString::fromLatin1(each.name));
        edit->setDataBinding(record, QString::fromLatin1(each.field));
        ui::InputColors::setEditable(edit, false);
        form->addRow(QString::fromLatin1(each.caption), edit);
    }
}

} // namespace zx::shell
