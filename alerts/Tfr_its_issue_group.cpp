#include "Tfr_its_issue_group.h"

#include "platform/ui/GridView.h"

namespace zx::alerts {

QPointer<Tfr_its_issue_group> fr_its_issue_group;

Tfr_its_issue_group::Tfr_its_issue_group(QWidget* parent)
    : ItsListWindow(QStringLiteral("fr_its_issue_group"), QStringLiteral("Issue Groups"),
        QStringLiteral("select t.rowid, t.*\nfrom v_its_group t\norder by group_name"), parent)
    , v_its_group(list())
{
    v_its_group->setObjectName(QStringLiteral("v_its_group"));
    using zx::ui::GridColumn;
    cxGrid1->setColumns({
        {QStringLiteral("GROUP_NAME"), QStringLiteral("Group Name"), 200, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("GROUP_DESC"), QStringLiteral("Group Desc."), 260},
        {QStringLiteral("CLASS_NAME"), QStringLiteral("Class Name"), 160},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Reg."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Reg."), 120},
    });
    setDeleteAction({QStringLiteral("Delete selected Group ?"), QStringLiteral("P_ITS_GROUP_DEL"),
        QStringLiteral("GROUP_ID"), QStringLiteral("Group Set deleted !")});
}

} // namespace zx::alerts
