// A procedure call or a search that runs long: the console stays painted behind a box whose Stop
// (or Escape) cancels it on the server; it then fails with ORA-01013, changes nothing and the
// session works on.
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/ui/LongCallBox.h"
#include "shell/RunServerProcedure.h"
#include "tests/support/DmFixture.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace zx::shell;
using zx::ui::MessageBox;

namespace {

/// Marks the trail rows the clause selects with issue 3, as the trail window's Mark does.
ServerCall mark(const QString& clause)
{
    return {"P_SYS_UNF_TRAIL_MARK_MLT", {ServerArg::text(clause), ServerArg::number(3)}};
}

const QString endless = QStringLiteral(
    "where sessionid in (with r(n) as (select 1 from dual union all select n + 1 from r) select n from r)");

zx::ui::LongCallBox* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("LongCallBox") && widget->isVisible())
            return static_cast<zx::ui::LongCallBox*>(widget);
    }
    return nullptr;
}

struct StopCase
{
    const char* name;
    std::function<void(zx::ui::LongCallBox*)> stop;
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.name;
}

class LongCall : public zx::test::DmFixture, public ::testing::WithParamInterface<StopCase>
{
protected:
    void SetUp() override
    {
        DmFixture::SetUp();
        logOn(m_database.descriptor());
        // No time limit: only the user ends the call.
        dynamic_cast<zx::embedded::EmbeddedConnection&>(DM->Zantorix->connection()).setCallTimeLimit(0);
        zx::ui::LongCallBox::install();
    }

    void TearDown() override
    {
        m_watch.stop();
        DmFixture::TearDown();
    }

    static qint64 markedRows()
    {
        return scalar("select count(*) from v_sys_unf_trail where issue_id = 3").toLongLong();
    }

    /// Calls act() once on the long-call box when it shows.
    void whenTheBoxShows(const std::function<void(zx::ui::LongCallBox*)>& act)
    {
        m_watch.setInterval(10);
        QObject::connect(&m_watch, &QTimer::timeout, [this, act] {
            if (zx::ui::LongCallBox* box = shownBox()) {
                m_watch.stop();
                m_boxText = box->findChild<QLabel*>("longCallText")->text();
                act(box);
            }
        });
        m_watch.start();
    }

    zx::test::EmbeddedDatabase m_database;
    QTimer m_watch;
    QString m_boxText;
};

} // namespace

TEST_P(LongCall, IsStoppedByTheUserAndChangesNothing)
{
    const qint64 before = markedRows();
    whenTheBoxShows(GetParam().stop);
    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_FALSE(run_server_procedure(mark(endless), {.commit = CommitVariant::RollbackOrCommit}));
    EXPECT_EQ(m_boxText, QStringLiteral("Waiting for the server ..."));
    EXPECT_EQ(takeBoxes(), QStringList({"Error: ORA-01013: user requested cancel of current operation"}));
    EXPECT_EQ(shownBox(), nullptr);
    EXPECT_EQ(markedRows(), before);

    // The session works on: the next call marks its rows and commits.
    const qint64 expected
        = scalar("select count(*) from v_sys_unf_trail where issue_id = 3 or username = 'HR'").toLongLong();
    ASSERT_GT(expected, before);
    EXPECT_TRUE(run_server_procedure(mark(QStringLiteral("where username = 'HR'"))));
    EXPECT_EQ(markedRows(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, LongCall,
    ::testing::Values(StopCase {"StopButton",
                          [](zx::ui::LongCallBox* box) { box->findChild<QPushButton*>("longCallStop")->click(); }},
        StopCase {"EscapeKey",
            [](zx::ui::LongCallBox* box) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
            }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(LongCall, AQuickCallShowsNoBox)
{
    int boxesSeen = 0;
    whenTheBoxShows([&boxesSeen](zx::ui::LongCallBox*) { ++boxesSeen; });
    EXPECT_TRUE(run_server_procedure(mark(QStringLiteral("where 1 = 0"))));
    QApplication::processEvents();
    EXPECT_EQ(boxesSeen, 0);
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_F(LongCall, ASearchKeepsTheRowsShownUntilTheNextAreReadAndCanBeStopped)
{
    zx::db::DataSet list(DM->Zantorix);
    list.setSqlText(QStringLiteral("select username from v_acm_user order by 1"));
    list.open();
    const int rows = list.recordCount();
    ASSERT_GT(rows, 1);
    const QVariant last = list.value(rows - 1, 0);

    list.setSqlText(QStringLiteral(
        "select count(*) from (with r(n) as (select 1 from dual union all select n + 1 from r) select n from r)"));
    int rowsWhileWaiting = -1;
    QVariant lastWhileWaiting;
    whenTheBoxShows([&](zx::ui::LongCallBox* box) {
        // A grid painting meanwhile reads the rows it shows.
        rowsWhileWaiting = list.recordCount();
        lastWhileWaiting = list.value(rows - 1, 0);
        box->findChild<QPushButton*>("longCallStop")->click();
    });
    int code = 0;
    try {
        list.refresh();
    } catch (const zx::db::ServerError& error) {
        code = error.code();
    }
    EXPECT_EQ(code, 1013);
    EXPECT_EQ(rowsWhileWaiting, rows);
    EXPECT_EQ(lastWhileWaiting, last);
    EXPECT_EQ(shownBox(), nullptr);

    // The next search runs.
    list.setSqlText(QStringLiteral("select 1 from dual"));
    list.open();
    EXPECT_EQ(list.recordCount(), 1);
}

TEST_F(LongCall, RowsStillComingWaitWhileALongReadHasTheConnection)
{
    // A large result still coming in slices, as the trail's Records list reads it.
    zx::db::DataSet trail(DM->Zantorix);
    trail.setProgressive(true);
    trail.setSlices({.firstRows = 100, .firstMs = 0, .sliceMs = 1, .waitMs = 500});
    trail.setSqlText(QStringLiteral("select * from v_sys_unf_trail"));
    trail.open();
    ASSERT_TRUE(trail.isFetching());

    zx::db::DataSet count(DM->Zantorix);
    count.setSqlText(QStringLiteral(
        "select count(*) from (with r(n) as (select 1 from dual union all select n + 1 from r) select n from r)"));
    int rowsAtTheBox = -1;
    int rowsAtStop = -1;
    whenTheBoxShows([&](zx::ui::LongCallBox* box) {
        rowsAtTheBox = trail.recordCount();
        // The box serves events for a while: the trail's slices would read on the connection.
        QTimer::singleShot(200, box, [&, box] {
            rowsAtStop = trail.recordCount();
            box->findChild<QPushButton*>("longCallStop")->click();
        });
    });
    EXPECT_THROW(count.open(), zx::db::ServerError);
    EXPECT_GT(rowsAtTheBox, 0);
    EXPECT_EQ(rowsAtStop, rowsAtTheBox);

    // Afterwards the rows come on, every one of them.
    trail.fetchAll();
    EXPECT_EQ(trail.recordCount(), scalar("select count(*) from v_sys_unf_trail").toInt());
}
