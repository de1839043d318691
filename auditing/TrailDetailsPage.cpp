#include "TrailDetailsPage.h"

#include "GridCaptionWidths.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "shell/UnitDM.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zx::auditing {

namespace {

using ui::GridColumn;
using ui::GridColumns;

GridColumn column(const char* field, const char* caption, int width = 100, bool dateTime = false)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width, true,
        dateTime ? GridColumn::dateTimeFormat : QString()};
}

/// Long texts read in a memo pop-up.
GridColumn memo(const char* field, const char* caption, int width)
{
    return GridColumn::memoColumn(QString::fromLatin1(field), QString::fromLatin1(caption), width);
}

/// The columns of the five grids, each grid one row of the focused trail row.
QList<GridColumns> detailColumns()
{
    return {
        {column("TIMESTAMP_STS", "Audit DateTime", 125, true), column("TIMESTAMP_UTC", "Audit UTC", 125, true),
            column("POLICY_TYPE_CODE", "Pol. Type", 70), column("POLICY_TYPE_NAME", "Pol. Type Name", 150),
            column("USERNAME", "Username"), column("SESSIONID", "Session Id", 80), column("OS_USER", "OS User"),
            column("USERHOST", "UserHost"), column("ACTION_ID", "Action Id", 65), column("ACTION_NAME", "Action Name")},
        {column("OBJECT_OWNER", "Owner"), column("OBJECT_NAME", "Object Name", 130),
            column("OBJECT_TYPE", "Object Type"), column("RETURNCODE", "Rtn. Code", 70),
            column("RETURN_MESSAGE", "Return Message", 200), memo("SQL_BIND", "SQL Bind", 150),
            memo("SQL_TEXT", "SQL Text", 250), memo("DDL_BODY", "DDL Body", 200)},
        {column("PRIVILEGE_ID", "Priv. Id", 60), column("SYSTEM_PRIVILEGE", "System Privilege", 130),
            column("OBJ_PRIVILEGE", "Obj Privilege"), column("SYS_PRIVILEGE", "Sys. Privilege", 110),
            column("ADMIN_OPTION", "Adm. Opt.", 65), column("GRANTEE", "Grantee"),
            column("AUDIT_OPTION", "Audit Option"), column("LOGOFF_TIME", "Logoff Time", 125, true),
            column("LOGOFF_LREAD", "Logoff LRead", 85), column("LOGOFF_PREAD", "Logoff PRead", 85),
            column("LOGOFF_LWRITE", "Logoff LWrite", 85), column("LOGOFF_DLOCK", "Logoff DLock", 85)},
        {column("STATEMENTID", "Statement Id", 85), column("ENTRYID", "Entry Id", 70),
            column("TRANSACTIONID", "Transaction Id", 120), column("SCN", "SCN", 100),
            column("PROXY_SESSIONID", "Proxy Session Id", 110), column("NEW_OWNER", "New Owner"),
            column("NEW_NAME", "New Name"), column("GLOBAL_UID", "Global User Id"),
            memo("COMMENT_TEXT", "Comment", 150), column("OS_PROCESS", "OS Process", 80),
            column("SESSIONCPU", "Session CPU", 85), column("FGA_POLICY_NAME", "FGA Policy Name", 130)},
        {column("IP_ADDRESS", "IP Address"), column("TERMINAL", "Terminal"), column("CLIENT_ID", "Client Id", 130),
            column("NETWORK_PROTOCOL", "Net. Prot.", 75), column("DBID", "Db Id", 90),
            column("DB_NAME", "DB. Name", 80), column("INSTANCE_NUMBER", "Instance No.", 80),
            column("AUTHENTICATION_METHOD", "Auth. Method", 100), column("IDENTIFICATION_TYPE", "Ident. Type", 90),
            column("ISDBA", "IsDBA", 60), column("MODULE", "Module", 130), column("BG_JOB_ID", "Bg Job Id", 70),
            column("FG_JOB_ID", "Fg Job Id", 70)},
    };
}

ui::DBEdit* shownEdit(const char* name, db::DataSet* dataSet, const char* field, QWidget* parent)
{
    auto* edit = new ui::DBEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    ui::InputColors::paint(edit, ui::InputColors::silver);
    edit->setDataBinding(dataSet, QString::fromLatin1(field));
    return edit;
}

QPushButton* navigationButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setFixedWidth(40);
    return button;
}

} // namespace

TrailDetailsPage::TrailDetailsPage(db::DataSet* details, db::DataSet* issue, QWidget* parent)
    : QWidget(parent)
    , TRAIL_EVAL(new ui::DBMemo(this))
    , Edit_Issue_Class(shownEdit("Edit_Issue_Class", issue, "CLASS_NAME", this))
    , Edit_Issue_Group(shownEdit("Edit_Issue_Group", issue, "GROUP_NAME", this))
    , Edit_Issue_Name(shownEdit("Edit_Issue_Name", issue, "ISSUE_NAME", this))
    , Button_Grid_First(navigationButton("Button_Grid_First", "<<", this))
    , Button_Grid_Prev(navigationButton("Button_Grid_Prev", "<", this))
    , Button_Grid_Next(navigationButton("Button_Grid_Next", ">", this))
    , Button_Grid_Last(navigationButton("Button_Grid_Last", ">>", this))
{
    // The grids and fields scroll where the window is lower than they need; the buttons stay.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // One row each, shown without a selection.
    ui::GridStyle style = shell::DM->Style_Form_Grid;
    style.selectionBackground = style.oddBackground;
    style.selectionText = style.oddText;
    const QList<GridColumns> columns = detailColumns();
    for (int index = 0; index < columns.size(); ++index) {
        auto* grid = new ui::GridView(content);
        grid->setObjectName(QStringLiteral("cxGrid_Det%1DBTableView1").arg(index + 1));
        grid->setGridStyle(style);
        grid->setGroupByBoxVisible(false);
        grid->setNavigatorVisible(false);
        grid->setFooterVisible(false);
        grid->setColumnFiltersEnabled(false);
        grid->setColumns(widened_to_captions(columns.at(index), style));
        grid->setDataSet(details);
        grid->setLevelCaption(QStringLiteral("Audit Monitor"));
        grid->setFixedHeight(62 + grid->fontMetrics().height() + 4);
        m_grids.append(grid);
        layout->addWidget(grid);
    }

    TRAIL_EVAL->setObjectName(QStringLiteral("TRAIL_EVAL"));
    TRAIL_EVAL->setReadOnly(true);
    TRAIL_EVAL->setFixedHeight(TRAIL_EVAL->fontMetrics().lineSpacing() * 4 + 10);
    TRAIL_EVAL->setDataBinding(details, QStringLiteral("TRAIL_EVAL"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Trail Evaluation"), TRAIL_EVAL);
    fields->addRow(QStringLiteral("Issue Class"), Edit_Issue_Class);
    fields->addRow(QStringLiteral("Issue Group"), Edit_Issue_Group);
    fields->addRow(QStringLiteral("Issue Name"), Edit_Issue_Name);
    layout->addLayout(fields);
    layout->addStretch(1);
    scroll->setWidget(content);

    auto* navigation = new QHBoxLayout;
    for (QPushButton* button : {Button_Grid_First, Button_Grid_Prev, Button_Grid_Next, Button_Grid_Last})
        navigation->addWidget(button);
    navigation->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(scroll, 1);
    page->addLayout(navigation);
}

} // namespace zx::auditing
