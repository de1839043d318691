#include "RowAuditFields.h"

#include "platform/ui/FieldLink.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/InputColors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zx::policies {

RowAuditFields::RowAuditFields(db::DataSet* row, QWidget* parent)
    : QWidget(parent)
{
    // Changes on the first line, creation on the second.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<const char*, const char*>> fields {{"DATE_UPD", "Dt. Upd."}, {"USER_UPD", "User Upd."},
        {"DATE_CREATED", "Dt. Created"}, {"USER_CREATED", "User Created"}};
    int place = 0;
    for (const auto& [column, caption] : fields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(column));
        ui::InputColors::setEditable(edit, false);
        edit->setFocusPolicy(Qt::ClickFocus);
        // Wide enough for a date and time.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00:00")) + 16);
        auto* link = new ui::FieldLink(
            [edit](const QVariant& value) {
                edit->setText(ui::FieldLink::displayText(value, ui::GridColumn::dateTimeFormat));
            },
            edit);
        link->setDataBinding(row, QLatin1String(column));
        layout->addWidget(new QLabel(QLatin1String(caption), this), place / 2, (place % 2) * 2);
        layout->addWidget(edit, place / 2, (place % 2) * 2 + 1);
        ++place;
    }
    layout->setColumnStretch(4, 1);
}

} // namespace zx::policies
