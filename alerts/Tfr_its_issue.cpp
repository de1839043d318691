#include "Tfr_its_issue.h"

#include "ItsLookups.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

QPointer<Tfr_its_issue> fr_its_issue;

Tfr_its_issue::Tfr_its_issue(QWidget* parent)
    : ItsListWindow(QStringLiteral("fr_its_issue"), QStringLiteral("Issues"),
        QStringLiteral("select  t.rowid, t.* from v_its_issue  t  order by t.issue_name "), parent)
    , v_its_issue(list())
    , lookups(new ItsLookups(ItsLookups::ClassOrder::ByName, true, this))
    , v_its_class(lookups->v_its_class)
    , v_its_group(lookups->v_its_group)
    , Edit1(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit1")))
    , DBLookupComboBox1(lookups->DBLookupComboBox1)
    , DBLookupComboBox2(lookups->DBLookupComboBox2)
    , JvDatePickerEdit1(zx::ui::named<zx::ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit1")))
    , JvDatePickerEdit2(zx::ui::named<zx::ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit2")))
    , CheckBox1(zx::ui::named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("Active")))
    , JvXPButton1(zx::ui::named<QPushButton>(this, QStringLiteral("JvXPButton1"), QStringLiteral("Search")))
{
    v_its_issue->setObjectName(QStringLiteral("v_its_issue"));
    using zx::ui::GridColumn;
    using zx::ui::GridSummary;
    const GridSummary count {GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({
        // The group rows carry their count already: no second count beside it.
        {QStringLiteral("ISSUE_NAME"), QStringLiteral("Issue"), 200, true, {}, count},
        {QStringLiteral("ISSUE_DESC"), QStringLiteral("Issue Description"), 260},
        {QStringLiteral("GROUP_NAME"), QStringLiteral("Group"), 150},
        {QStringLiteral("CLASS_NAME"), QStringLiteral("Class"), 150},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Reg."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Reg."), 120},
    });
    cxGrid1->setGroupByBoxVisible(true);
    // The issues list orders its buttons Add, Refresh, Open, Delete.
    for (QBoxLayout* column : findChildren<QBoxLayout*>()) {
        if (column->indexOf(Button_Refresh) >= 0) {
            column->removeWidget(Button_Add);
            column->insertWidget(column->indexOf(Button_Refresh), Button_Add);
        }
    }
    topLayout()->addWidget(buildSearchPanel());
    setDeleteAction({QStringLiteral("Delete selected Issue ?"), QStringLiteral("P_ITS_ISSUE_DEL"),
        QStringLiteral("ISSUE_ID"), QStringLiteral("Issue deleted !")});

    Edit1->setMaxLength(100);
    zx::ui::InputColors::paint(Edit1, zx::ui::InputColors::cream);
    // Unchecked at start: the pickers are read-only and silver until "Active" is checked.
    zx::ui::InputColors::follow(CheckBox1, {JvDatePickerEdit1, JvDatePickerEdit2});
    zx::shell::search_keys(JvXPButton1, {Edit1, DBLookupComboBox1, DBLookupComboBox2});
    CheckBox1->installEventFilter(this);
    connect(JvXPButton1, &QPushButton::clicked, this, &Tfr_its_issue::JvXPButton1Click);
}

QWidget* Tfr_its_issue::buildSearchPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Issue"), panel), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Class"), panel), 1, 0);
    grid->addWidget(DBLookupComboBox1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Group"), panel), 2, 0);
    grid->addWidget(DBLookupComboBox2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created From"), panel), 0, 2);
    grid->addWidget(JvDatePickerEdit1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created To"), panel), 1, 2);
    grid->addWidget(JvDatePickerEdit2, 1, 3);
    grid->addWidget(CheckBox1, 2, 3);
    grid->addWidget(JvXPButton1, 2, 4);
    grid->setColumnStretch(1, 1);
    return panel;
}

void Tfr_its_issue::FormActivate()
{
    lookups->reread();
}

void Tfr_its_issue::JvXPButton1Click()
{
    using zx::shell::SearchCriterion;
    const auto where = zx::shell::build_search_where({
        SearchCriterion::lowerLike(QStringLiteral("issue_name"), Edit1),
        SearchCriterion::lookupId(QStringLiteral("class_id"), DBLookupComboBox1, QStringLiteral("Class")),
        SearchCriterion::lookupId(QStringLiteral("group_id"), DBLookupComboBox2, QStringLiteral("Group")),
        SearchCriterion::dateRange(QStringLiteral("date_created"), CheckBox1, JvDatePickerEdit1, JvDatePickerEdit2,
            QStringLiteral("Date Created")),
    });
    if (!where)
        return;
    zx::shell::SearchOptions options;
    options.bestFit = true;
    zx::shell::run_search(v_its_issue,
        QStringLiteral("select  t.rowid, t.* from v_its_issue  t ") + *where
            + QStringLiteral(" order by t.issue_name "),
        zx::shell::statusBarText(StatusBar1), cxGrid1, options);
}

bool Tfr_its_issue::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on "Active" toggles it.
    if (watched == CheckBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CheckBox1->toggle();
            return true;
        }
    }
    return ItsListWindow::eventFilter(watched, event);
}

} // namespace zx::alerts
