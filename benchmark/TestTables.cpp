/*
 * Builds the benchmark's in-memory tables for users and for DML, DDL and security commands, and
 * fills them with fixed starting rows. It also converts their contents into the TestUser and
 * TestCommand lists that the run reads. Rows are read by column name through MemoryTable::value,
 * so the column names given at creation are the ones every reader uses. Command Ids are assigned
 * by appendCommand and decide the run order that commands returns.
 */
#include "TestTables.h"

#include "platform/ui/MemoryTable.h"

#include <algorithm>

namespace zx::benchmark::TestTables {

using zx::ui::MemoryTable;

namespace {
// The password given to every preloaded user row.
const QString testPassword = QStringLiteral("Pelvida586");

// One preloaded command row as UTF-8 text: its short name and its SQL.
struct Preload
{
    const char* command;
    const char* sql;
};

const Preload dmlRows[] = {
    {"DML1",
        "insert into ZANTORIXTESTAPP01.emp (emp_id, first_name, last_name, dept_id, hire_date, salary) "
        "values (100, 'Arben', 'Kelmendi', 1, SYSDATE, 1000)"},
    {"DML2", "select  first_name, last_name from ZANTORIXTESTAPP01.emp where dept_id = 2"},
    {"DML3", "update ZANTORIXTESTAPP01.emp set salary = 2500 where emp_id = 100"},
    {"DML4", "delete from ZANTORIXTESTAPP01.emp where emp_id = 100"},
    {"DML5", "select first_name, last_name, dept_id, salary from ZANTORIXTESTAPP01.emp where dept_id = 3"},
};

const Preload ddlRows[] = {
    {"DDL1",
        "create or replace procedure ZANTORIXTESTAPP01.P_PROC_01 is\n"
        "begin\n"
        "  if 1 = 2 then\n"
        "    raise_application_error(-20010, 'Never raised');\n"
        "  end if;\n"
        "end;"},
    {"DDL2", "alter procedure ZANTORIXTESTAPP01.P_PROC_02 compile;"},
    {"DDL3",
        "create or replace view ZANTORIXTESTAPP01.v_emp as\n"
        "select e.emp_id, e.first_name, e.last_name, d.dept_name, e.salary\n"
        "from ZANTORIXTESTAPP01.emp e join ZANTORIXTESTAPP01.dept d on d.dept_id = e.dept_id"},
    {"DDL4", "alter view ZANTORIXTESTAPP01.v_emp compile;"},
};

const Preload secRows[] = {
    {"SEC1", "grant drop any table to ZANTORIXTESTDEV01 with admin option;"},
    {"SEC2", "revoke drop any table from ZANTORIXTESTDEV01;"},
    {"SEC3", "grant alter on ZANTORIXTESTAPP01.EMP to ZANTORIXTESTDEV01 with grant option;"},
    {"SEC4", "revoke alter on ZANTORIXTESTAPP01.EMP from ZANTORIXTESTDEV01;"},
    {"SEC5", "grant CONNECT to ZANTORIXTESTDEV01 with admin option;"},
    {"SEC6", "revoke CONNECT from ZANTORIXTESTDEV01;"},
};

// Rows go through appendCommand in array order, so a fresh table gets Ids 1, 2, 3 and so on, all
// inactive.
template<std::size_t N> void load(MemoryTable& table, const Preload (&rows)[N])
{
    for (const Preload& row : rows)
        appendCommand(table, QString::fromUtf8(row.command), QString::fromUtf8(row.sql));
}
} // namespace

MemoryTable* createUsers(QObject* parent)
{
    auto* table
        = new MemoryTable({{QStringLiteral("Active"), QStringLiteral("Active"), MemoryTable::Kind::Flag},
                              {QStringLiteral("User"), QStringLiteral("User"), MemoryTable::Kind::Text, 100},
                              {QStringLiteral("Password"), QStringLiteral("Password"), MemoryTable::Kind::Text, 10000}},
            parent);
    table->setObjectName(QStringLiteral("dxMem_User"));
    // Each user starts with Active 0, so no user is tested until one is switched on.
    for (const char* user : {"ZANTORIXTESTAPP01", "ZANTORIXTESTDEV01", "ZANTORIXTESTDEV02", "ZANTORIXTESTDBA01"})
        table->appendRow({0, QString::fromUtf8(user), testPassword});
    return table;
}

MemoryTable* createCommands(const QString& kind, QObject* parent)
{
    auto* table
        = new MemoryTable({{QStringLiteral("Id"), QStringLiteral("Id"), MemoryTable::Kind::Integer, 0, true},
                              {QStringLiteral("Active"), QStringLiteral("Active"), MemoryTable::Kind::Flag},
                              {QStringLiteral("Command"), QStringLiteral("Command"), MemoryTable::Kind::Text, 100},
                              {QStringLiteral("SQL"), QStringLiteral("SQL"), MemoryTable::Kind::Text, 10000}},
            parent);
    table->setObjectName(QStringLiteral("dxMem_") + kind);
    // Any kind other than DML or DDL loads the security rows.
    if (kind == QLatin1String("DML"))
        load(*table, dmlRows);
    else if (kind == QLatin1String("DDL"))
        load(*table, ddlRows);
    else
        load(*table, secRows);
    return table;
}

int appendCommand(MemoryTable& table, const QString& command, const QString& sql, bool active)
{
    // The next Id is one above the largest Id present, or 1 for an empty table. Ids 1, 2 and 5
    // give 6, so the new Id is never shared with a row now in the table.
    int next = 1;
    for (int row = 0; row < table.count(); ++row)
        next = std::max(next, table.value(row, QStringLiteral("Id")).toInt() + 1);
    // Active is stored as 1 or 0, and readers treat only 1 as active. The result is what appendRow
    // returns, which insertRow uses as the new row's index.
    return table.appendRow({next, active ? 1 : 0, command, sql});
}

QList<TestUser> activeUsers(const MemoryTable& users)
{
    QList<TestUser> result;
    for (int row = 0; row < users.count(); ++row) {
        // row is the table row, which turnStarted later uses to select that user in the grid.
        if (users.value(row, QStringLiteral("Active")).toInt() == 1)
            result.append({row, users.value(row, QStringLiteral("User")).toString(),
                users.value(row, QStringLiteral("Password")).toString()});
    }
    return result;
}

QList<TestCommand> commands(const MemoryTable& table)
{
    QList<int> rows;
    for (int row = 0; row < table.count(); ++row)
        rows.append(row);
    // A stable sort by Id, so rows with equal Ids keep their table order: Ids 3, 1, 3 in rows 0,
    // 1, 2 give rows 1, 0, 2. Inactive rows stay in the list; the run skips them but still pauses
    // after each.
    std::stable_sort(rows.begin(), rows.end(), [&table](int a, int b) {
        return table.value(a, QStringLiteral("Id")).toInt() < table.value(b, QStringLiteral("Id")).toInt();
    });
    QList<TestCommand> result;
    for (int row : rows)
        result.append({table.value(row, QStringLiteral("Active")).toInt() == 1,
            table.value(row, QStringLiteral("Command")).toString(),
            table.value(row, QStringLiteral("SQL")).toString()});
    return result;
}

// True as soon as one row has Active 1; false for an empty table.
bool hasActive(const MemoryTable& table)
{
    for (int row = 0; row < table.count(); ++row) {
        if (table.value(row, QStringLiteral("Active")).toInt() == 1)
            return true;
    }
    return false;
}

} // namespace zx::benchmark::TestTables
