#include "Tfr_sys_version.h"

#include "ListGrid.h"
#include "UnitDM.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace zx::shell {

QPointer<Tfr_sys_version> fr_sys_version;

using ui::GridColumn;

Tfr_sys_version::Tfr_sys_version(QWidget* parent)
    : ActivatedWindow(parent)
    , v_sys_version(new db::DataSet(DM->Zantorix, this))
    , v_sys_version_crrnt(new db::DataSet(DM->Zantorix, this))
{
    setObjectName(QStringLiteral("fr_sys_version"));
    setWindowTitle(QStringLiteral("Back-End Version"));
    v_sys_version->setObjectName(QStringLiteral("v_sys_version"));
    v_sys_version->setSql({QStringLiteral("select t.rowid, t.* "), QString(), QStringLiteral("from v_sys_version t"),
        QString(), QStringLiteral("order by t.version_id")});
    v_sys_version_crrnt->setObjectName(QStringLiteral("v_sys_version_crrnt"));
    v_sys_version_crrnt->setSql({QStringLiteral("select * "), QStringLiteral("from v_sys_version_crrnt")});

    auto* current = ui::named<QGroupBox>(this, QStringLiteral("Panel_Version"), QStringLiteral("Back-End Version"));
    auto* form = new QFormLayout(current);
    const auto field = [&](const char* name, const char* fieldName, const char* caption) {
        auto* edit = ui::named<ui::DBEdit>(current, QString::fromLatin1(name));
        edit->setDataBinding(v_sys_version_crrnt, QString::fromLatin1(fieldName));
        ui::InputColors::setEditable(edit, false);
        form->addRow(QString::fromLatin1(caption), edit);
        return edit;
    };
    DBEdit_Full_Version = field("DBEdit_Full_Version", "FULL_VERSION", "Version");
    DBEdit_Script_Name = field("DBEdit_Script_Name", "SCRIPT_NAME", "Script Name");
    DBEdit_Date_Applied = field("DBEdit_Date_Applied", "DATE_APPLIED", "Date Applied");
    DBEdit_Date_Applied->setDateTimeFormat(GridColumn::dateTimeFormat);
    DBEdit_User_Applied = field("DBEdit_User_Applied", "USER_APPLIED", "User Applied");

    auto* history
        = ui::named<QGroupBox>(this, QStringLiteral("Panel_History"), QStringLiteral("Back-End Version History"));
    cxGrid1 = list_grid(history, QStringLiteral("cxGrid1"), v_sys_version,
        {{QStringLiteral("VERSION_ID"), QStringLiteral("Version Id"), 80, true, {},
             {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
            {QStringLiteral("FULL_VERSION"), QStringLiteral("Version"), 80},
            {QStringLiteral("SCRIPT_NAME"), QStringLiteral("Script Name"), 260},
            {QStringLiteral("DATE_APPLIED"), QStringLiteral("Date Applied"), 140, true, GridColumn::dateTimeFormat},
            {QStringLiteral("USER_APPLIED"), QStringLiteral("User Applied"), 110}});
    auto* historyLayout = new QVBoxLayout(history);
    historyLayout->addWidget(cxGrid1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(history, 1);
    resize(760, 480);
}

void Tfr_sys_version::FormActivate()
{
    open_if_closed(v_sys_version);
    open_if_closed(v_sys_version_crrnt);
}

} // namespace zx::shell
