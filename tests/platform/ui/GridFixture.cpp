#include "GridFixture.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/GridModel.h"

namespace {
// Ten users: mixed case names, a blank status, a missing date, dates over three days.
const QStringList usersSql = {
    "select 1 as id, 'SCOTT' as username, 'OPEN' as status, '2024-03-01 09:15:00.000000' as created, 10 as amount,"
    " 'a' as note",
    "union all select 2, 'ADAMS', 'LOCKED', '2024-03-01 17:40:10.000000', 20, 'b'",
    "union all select 3, 'BLAKE', 'OPEN', '2024-03-02 08:00:00.000000', 5, 'c'",
    "union all select 4, 'CLARK', 'EXPIRED', '2024-03-03 23:59:59.000000', 7, 'd'",
    "union all select 5, 'allen', 'OPEN', '2024-03-02 12:30:00.000000', 1.5, 'e'",
    "union all select 6, 'FORD', null, '2024-03-01 00:00:00.000000', 3, 'f'",
    "union all select 7, 'JONES', 'LOCKED', null, 8, 'g'",
    "union all select 8, 'KING', 'OPEN', '2024-03-03 10:00:00.000000', 12, 'h'",
    "union all select 9, 'O''BRIEN <&>', 'OPEN', '2024-03-02 18:00:00.000000', 2, 'i'",
    "union all select 10, 'WARD', 'EXPIRED', '2024-03-02 18:00:01.000000', 4, 'j'",
};
} // namespace

void GridFixture::SetUp()
{
    zx::ui::FileDialog::clear();
    m_session.setLogonUsername("ZANTORIX");
    m_session.setLogonPassword("zantorix");
    m_session.setLogonDatabase(m_database.descriptor());
    m_session.logOn();
    m_dataSet = std::make_unique<zx::db::DataSet>(&m_session);
    m_dataSet->setSql(usersSql);
    m_dataSet->open();
    ASSERT_EQ(m_dataSet->recordCount(), 10);

    m_grid = std::make_unique<zx::ui::GridView>();
    m_grid->setColumns({
        {"ID", "Id", 40, true, {}, {zx::ui::GridSummary::Kind::Count, "Rec No = 0"}},
        {"USERNAME", "User Name", 120},
        {"STATUS", "Status", 80},
        {"CREATED", "Created", 130},
        {"AMOUNT", "Amount", 60},
        {"NOTE", "Note", 40, false},
    });
    m_grid->setDataSet(m_dataSet.get());
    m_grid->resize(800, 400);
    m_grid->show();
}

void GridFixture::TearDown()
{
    EXPECT_EQ(zx::ui::FileDialog::pendingAnswers(), 0);
    EXPECT_EQ(zx::ui::FileDialog::unansweredCount(), 0);
    m_grid.reset();
    m_dataSet.reset();
}

int GridFixture::idOf(int dataSetRow) const
{
    return m_dataSet->value(dataSetRow, "ID").toInt();
}

int GridFixture::rowOfId(int id) const
{
    for (int row = 0; row < m_dataSet->recordCount(); ++row) {
        if (idOf(row) == id)
            return row;
    }
    return -1;
}

std::vector<int> GridFixture::visibleIds() const
{
    std::vector<int> ids;
    for (const int row : m_grid->visibleRows())
        ids.push_back(idOf(row));
    return ids;
}

std::vector<QStringList> GridFixture::shownTable() const
{
    std::vector<QStringList> table;
    QStringList captions;
    const QList<int> columns = m_grid->exportedColumns();
    for (const int c : columns)
        captions.append(m_grid->model()->columns().value(c).shownCaption());
    table.push_back(captions);
    for (const int row : m_grid->visibleRows()) {
        QStringList line;
        for (const int c : columns)
            line.append(m_grid->model()->displayText(row, c));
        table.push_back(line);
    }
    return table;
}
