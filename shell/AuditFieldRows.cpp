#include "AuditFieldRows.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>
#include <QStyle>

namespace zx::shell {

namespace {

/// The width a line edit needs to show "dd-mm-yyyy hh:nn:ss" whole: the text, the edit's inner
/// margins and its frame.
int dateTimeWidth(const QLineEdit* edit)
{
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    return edit->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00:00")) + margins.left()
        + margins.right() + 2 * frame + 6;
}

} // namespace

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
        // A date and time shows whole, however narrow the dialog's other inputs are.
        if (QByteArray(each.field).startsWith("DATE_"))
            edit->setMinimumWidth(dateTimeWidth(edit));
        form->addRow(QString::fromLatin1(each.caption), edit);
    }
}

} // namespace zx::shell
