#include "benchmark/BenchmarkIni.h"
#include "benchmark/TestTables.h"
#include "benchmark/Tfr_test.h"
#include "platform/ui/MemoryTable.h"
#include "shell/UnitDM.h"
#include "tests/support/BoxFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace zx::benchmark {
namespace {

using zx::ui::MemoryTable;

void activate(MemoryTable* table, int row)
{
    table->setValue(row, QStringLiteral("Active"), 1);
}

struct CheckCase
{
    const char* name;
    std::function<void(Tfr_test&)> setup;
    QString message;
};

/// Every check passes: one active user, Logon checked.
void allGood(Tfr_test& w)
{
    activate(w.dxMem_User, 0);
    w.CheckBox_Logon->setChecked(true);
}

class RunCheckTest : public zx::test::BoxFixture, public ::testing::WithParamInterface<CheckCase>
{
protected:
    void SetUp() override
    {
        BoxFixture::SetUp();
        zx::shell::TDM::create();
    }
    void TearDown() override
    {
        zx::shell::TDM::destroy();
        BenchmarkIni::setPath(QString());
        BoxFixture::TearDown();
    }
};

TEST_P(RunCheckTest, RunShowsTheFirstFailingCheck)
{
    Tfr_test window;
    GetParam().setup(window);
    answer({zx::ui::MessageBox::Yes});
    window.Button_RunClick();
    EXPECT_EQ(takeBoxes(), QStringList {QStringLiteral("Error: ") + GetParam().message});
    EXPECT_TRUE(window.Memo_Result->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Checks, RunCheckTest,
    ::testing::Values(CheckCase {"UserRowIncomplete",
                          [](Tfr_test& w) {
                              allGood(w);
                              w.dxMem_User->appendRow({1, QStringLiteral("X")});
                          },
                          QStringLiteral("Unsaved record in Testing Users !")},
        CheckCase {"NoActiveUser", [](Tfr_test& w) { w.CheckBox_Logon->setChecked(true); },
            QStringLiteral("Choose at least one Testing User !")},
        CheckCase {"NoTry",
            [](Tfr_test& w) {
                allGood(w);
                w.SpinEdit_Try->setValue(0);
            },
            QStringLiteral("Select at least one Try !")},
        CheckCase {"NoOption", [](Tfr_test& w) { activate(w.dxMem_User, 0); },
            QStringLiteral("Select at least one Testing Option !")},
        CheckCase {"DmlRowIncomplete",
            [](Tfr_test& w) {
                allGood(w);
                w.CheckBox_DML->setChecked(true);
                w.dxMem_DML->setValue(0, QStringLiteral("SQL"), QString());
            },
            QStringLiteral("Unsaved record in DML Commands !")},
        CheckCase {"NoActiveDml",
            [](Tfr_test& w) {
                allGood(w);
                w.CheckBox_DML->setChecked(true);
            },
            QStringLiteral("Choose at least one DML Command !")},
        CheckCase {"DdlRowIncomplete",
            [](Tfr_test& w) {
                allGood(w);
                w.CheckBox_DDL->setChecked(true);
                w.dxMem_DDL->setValue(1, QStringLiteral("Command"), QString());
            },
            QStringLiteral("Unsaved record in DDL Commands !")},
        CheckCase {"NoActiveDdl",
            [](Tfr_test& w) {
                allGood(w);
                w.CheckBox_DDL->setChecked(true);
            },
            QStringLiteral("Choose at least one DDL Command !")},
        CheckCase {"SecRowIncomplete",
            [](Tfr_test& w) {
                allGood(w);
                w.CheckBox_SEC->setChecked(true);
                w.dxMem_SEC->setValue(0, QStringLiteral("SQL"), QString());
            },
            QStringLiteral("Unsaved record in Security Commands !")},
        CheckCase {"DbaUserNotActive",
            [](Tfr_test& w) {
                allGood(w);
                w.CheckBox_SEC->setChecked(true);
                activate(w.dxMem_SEC, 0);
            },
            QStringLiteral("Enable user ZANTORIXTESTDBA01 for Security Commands !")},
        CheckCase {"NoActiveSec",
            [](Tfr_test& w) {
                allGood(w);
                activate(w.dxMem_User, 3);
                w.CheckBox_SEC->setChecked(true);
            },
            QStringLiteral("Choose at least one Security Command !")},
        CheckCase {"IniMissing",
            [](Tfr_test& w) {
                allGood(w);
                BenchmarkIni::setPath(QStringLiteral("/nonexistent/ZantorixBenchmark.ini"));
            },
            QStringLiteral("Error loading OCIDLL_Path parameter in ZantorixBenchmark.ini !")}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

/// Tab walks the window control by control: from a grid to the next, never from cell to cell.
TEST(TfrTestKeys, TabLeavesEachGridForTheNextControl)
{
    zx::shell::TDM::create();
    {
        Tfr_test window;
        window.show();
        QApplication::setActiveWindow(&window);
        window.cxGrid_User->setFocus();
        window.cxGrid_User->setCurrentIndex(window.dxMem_User->index(0, 0));
        for (QWidget* next : {static_cast<QWidget*>(window.cxGrid_DML), static_cast<QWidget*>(window.cxGrid_DDL),
                 static_cast<QWidget*>(window.cxGrid_SEC), static_cast<QWidget*>(window.CheckBox_Logon)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
    }
    zx::shell::TDM::destroy();
}

TEST(TestTablesTest, PreloadedRowsAreInactiveAndTheCommandsSortedById)
{
    QObject owner;
    MemoryTable* users = TestTables::createUsers(&owner);
    ASSERT_EQ(users->count(), 4);
    EXPECT_EQ(users->value(3, QStringLiteral("User")).toString(), QStringLiteral("ZANTORIXTESTDBA01"));
    EXPECT_EQ(users->value(0, QStringLiteral("Password")).toString(), QStringLiteral("Pelvida586"));
    EXPECT_TRUE(TestTables::activeUsers(*users).isEmpty());
    struct Kind
    {
        QString kind;
        int rows;
        QString second;
    };
    for (const Kind& k :
        {Kind {QStringLiteral("DML"), 5,
             QStringLiteral("select  first_name, last_name from ZANTORIXTESTAPP01.emp where dept_id = 2")},
            Kind {QStringLiteral("DDL"), 4, QStringLiteral("alter procedure ZANTORIXTESTAPP01.P_PROC_02 compile;")},
            Kind {QStringLiteral("SEC"), 6, QStringLiteral("revoke drop any table from ZANTORIXTESTDEV01;")}}) {
        MemoryTable* table = TestTables::createCommands(k.kind, &owner);
        EXPECT_FALSE(TestTables::hasActive(*table));
        EXPECT_EQ(table->count(), k.rows);
        EXPECT_EQ(TestTables::commands(*table).at(1).sql, k.second);
    }
    MemoryTable* dml = TestTables::createCommands(QStringLiteral("DML"), &owner);
    dml->setValue(0, QStringLiteral("Id"), 9);
    const int added = TestTables::appendCommand(*dml, QStringLiteral("DML6"), QStringLiteral("select 1 from dual"));
    EXPECT_EQ(dml->value(added, QStringLiteral("Id")).toInt(), 10);
    EXPECT_EQ(TestTables::commands(*dml).first().command, QStringLiteral("DML2"));
}

// Rows are inserted and deleted from the keyboard (Insert, Ctrl+Delete) and the navigator: a new
// command takes the next Id, and Run refuses it until its fields are filled.
TEST(TestTablesTest, GridsInsertAndDeleteRows)
{
    zx::shell::TDM::create();
    {
        Tfr_test window;
        window.show();
        allGood(window);
        window.CheckBox_DML->setChecked(true);
        activate(window.dxMem_DML, 0);
        window.cxGrid_DML->setFocus();
        QTest::keyClick(window.cxGrid_DML, Qt::Key_Insert);
        ASSERT_EQ(window.dxMem_DML->count(), 6);
        EXPECT_EQ(window.dxMem_DML->value(5, QStringLiteral("Id")).toInt(), 6);
        EXPECT_EQ(window.cxGrid_DML->currentIndex().row(), 5);
        EXPECT_EQ(window.runCheck(), QStringLiteral("Unsaved record in DML Commands !"));
        QTest::keyClick(window.cxGrid_DML, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(window.dxMem_DML->count(), 5);
        EXPECT_NE(window.runCheck(), QStringLiteral("Unsaved record in DML Commands !"));

        auto* insertUser = window.findChild<QToolButton*>(QStringLiteral("dxMem_User_Insert"));
        auto* deleteUser = window.findChild<QToolButton*>(QStringLiteral("dxMem_User_Delete"));
        ASSERT_TRUE(insertUser && deleteUser);
        insertUser->click();
        ASSERT_EQ(window.dxMem_User->count(), 5);
        window.cxGrid_User->setCurrentIndex(window.dxMem_User->index(0, 1));
        deleteUser->click();
        ASSERT_EQ(window.dxMem_User->count(), 4);
        EXPECT_EQ(window.dxMem_User->value(0, QStringLiteral("User")).toString(), QStringLiteral("ZANTORIXTESTDEV01"));
    }
    zx::shell::TDM::destroy();
}

} // namespace
} // namespace zx::benchmark
