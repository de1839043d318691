/*
 * Provides the shared frame of the alert, channel and recipient lists on top of ItsListWindow. It
 * adds a date-created range, an Active box, a Search button and an Active-status button placed
 * after Delete. Subclasses fill the search panel, implement Button_SearchClick by passing their
 * view, criteria and order to search(), and set the delete action, the status action and the
 * lookups. The status button calls its procedure with the current row's keyField value and
 * re-reads that row.
 */
#include "AlnListWindow.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

using zx::ui::named;

AlnListWindow::AlnListWindow(
    const QString& objectName, const QString& caption, const QString& sql, const QString& keyField, QWidget* parent)
    : ItsListWindow(objectName, caption, sql, parent)
    , JvDatePickerEdit1(named<zx::ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit1")))
    , JvDatePickerEdit2(named<zx::ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit2")))
    , CheckBox1(named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("Active")))
    , Button_Search(named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , Button_Stat_Act(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Stat_Act"), QStringLiteral("Active")))
    , m_keyField(keyField)
{
    // Wide enough for every column of the list.
    resize(1060, 560);
    // The pickers hold today's date until the user picks another.
    JvDatePickerEdit1->setDate(QDate::currentDate());
    JvDatePickerEdit2->setDate(QDate::currentDate());
    // The list shows a box for grouping rows by column.
    cxGrid1->setGroupByBoxVisible(true);
    // A double click on the list does nothing here.
    disconnect(cxGrid1, &zx::ui::GridView::rowDoubleClicked, this, nullptr);
    // The status button goes right after Delete in whichever box layout holds it; if no layout
    // holds Button_Del, the button is placed in none.
    for (QBoxLayout* column : findChildren<QBoxLayout*>()) {
        if (column->indexOf(Button_Del) >= 0)
            column->insertWidget(column->indexOf(Button_Del) + 1, Button_Stat_Act);
    }
    // The date pickers follow the Active box, and the range counts only while the box is checked.
    zx::ui::InputColors::follow(CheckBox1, {JvDatePickerEdit1, JvDatePickerEdit2});
    enter_toggles(CheckBox1);
    connect(Button_Search, &QPushButton::clicked, this, [this] { Button_SearchClick(); });
    connect(Button_Stat_Act, &QPushButton::clicked, this, &AlnListWindow::Button_Stat_ActClick);
}

void AlnListWindow::addSearchPanel(const QList<SearchCell>& cells)
{
    auto* panel = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    for (const SearchCell& cell : cells) {
        grid->addWidget(new QLabel(QString::fromLatin1(cell.label), panel), row, 0);
        // Each cell takes one row, labels in column 0 and inputs in column 1, and row ends as the
        // count of cells.
        grid->addWidget(cell.input, row++, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created From"), panel), 0, 2);
    grid->addWidget(JvDatePickerEdit1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created To"), panel), 1, 2);
    grid->addWidget(JvDatePickerEdit2, 1, 3);
    grid->addWidget(CheckBox1, 2, 3);
    // Search sits in the last cell row, or in row 2 beside Active when there are fewer than three
    // cells. With 2 cells, qMax(2, 3) - 1 = 2; with 4 cells, it is row 3.
    grid->addWidget(Button_Search, qMax(row, 3) - 1, 4);
    grid->setColumnStretch(1, 1);
    topLayout()->addWidget(panel);
}

void AlnListWindow::setDelete(
    const QString& question, const QString& procedure, const QString& statusText, const QString& successText)
{
    // Delete sends the same keyField column as the status call.
    setDeleteAction({question, procedure, m_keyField, successText});
    setDeleteStatusText(statusText);
}

void AlnListWindow::FormActivate()
{
    // Only the lookups are opened; the list itself stays empty until a search.
    for (zx::db::DataSet* lookup : m_lookups) {
        if (!lookup->isActive())
            lookup->open();
    }
}

zx::shell::SearchCriterion AlnListWindow::dateCreated() const
{
    return zx::shell::SearchCriterion::dateRange(QStringLiteral("date_created"), CheckBox1, JvDatePickerEdit1,
        JvDatePickerEdit2, QStringLiteral("Date Created"));
}

void AlnListWindow::search(const QString& view, const QList<zx::shell::SearchCriterion>& criteria, const QString& order)
{
    const auto where = zx::shell::build_search_where(criteria);
    // With no WHERE part, the search stops and the list keeps its rows.
    if (!where)
        return;
    // For view v_aln_channel and order channel_id, the query is "select  t.rowid, t.* from
    // v_aln_channel t " + WHERE + " order by t.channel_id ".
    zx::shell::run_search(list(),
        QStringLiteral("select  t.rowid, t.* from %1 t ").arg(view) + *where
            + QStringLiteral(" order by t.%1 ").arg(order),
        zx::shell::statusBarText(StatusBar1), cxGrid1);
}

void AlnListWindow::Button_Stat_ActClick()
{
    // With no emptyText, the grid selection check guards the call. Otherwise the guard only needs
    // an open list with at least one row, and shows emptyText when that fails.
    if (m_stat.emptyText.isEmpty()) {
        if (!zx::shell::check_grid_selection(cxGrid1))
            return;
    } else if (!list()->isActive() || list()->recordCount() == 0) {
        zx::shell::show_error(m_stat.emptyText);
        return;
    }
    zx::shell::ServerCallOptions options;
    options.statusText = m_stat.statusText;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = m_stat.successText;
    // The current row is re-read only when confirmed_call returns true.
    if (zx::shell::confirmed_call(m_stat.question,
            {m_stat.procedure, {zx::shell::ServerArg::number(list()->fieldValue(m_keyField))}}, options))
        list()->refreshRecord();
}

} // namespace zx::alerts
