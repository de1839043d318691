#include "Tfr_its_issue_class.h"

#include "platform/ui/GridView.h"

namespace zx::alerts {

QPointer<Tfr_its_issue_class> fr_its_issue_class;

Tfr_its_issue_class::Tfr_its_issue_class(QWidget* parent)
    : ItsListWindow(QStringLiteral("fr_its_issue_class"), QStringLiteral("Issue Classes"),
        QStringLiteral("select t.rowid, t.*\nfrom v_its_class t\norder by class_name"), parent)
    , v_its_class(list())
{
    v_its_class->setObjectName(QStringLiteral("v_its_class"));
    using zx::ui::GridColumn;
    cxGrid1->setColumns({
        {QStringLiteral("CLASS_NAME"), QStringLiteral("Class Name"), 260, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Reg."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Reg."), 120},
    });
    setDeleteAction({QStringLiteral("Delete selected Class ?"), QStringLiteral("P_ITS_CLASS_DEL"),
        QStringLiteral("CLASS_ID"), QStringLiteral("Class Set deleted !")});
}

} // namespace zx::alerts
