/*
 * Tests build_search_where, which turns a list of SearchCriterion inputs into an SQL where
 * fragment or refuses with an error box. A criterion adds its condition only when its input is
 * filled, the conditions are joined with "and" in list order, and SearchJoin decides whether the
 * first one opens with "where" or "and". A refusal returns no value, shows the criterion's message
 * and moves the focus to the refused input. Panel holds one input of each common kind. Further
 * tests cover lookups, custom fragments, time-stamp ranges with optional seconds and UTC, and the
 * exact date and time-stamp literals.
 */
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "shell/BuildSearchWhere.h"
#include "shell/SqlLiterals.h"
#include "tests/support/CaseName.h"
#include "tests/support/DmFixture.h"
#include "tests/support/ScratchServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>

using namespace zx::shell;
using zx::ui::DatePicker;

namespace {

/// A search panel with one input of every kind, all empty.
struct Panel
{
    QWidget window;
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* desc = new QLineEdit(&window);
    QLineEdit* id = new QLineEdit(&window);
    QComboBox* list = new QComboBox(&window);
    QCheckBox* flag = new QCheckBox(&window);
    QCheckBox* active = new QCheckBox(&window);
    DatePicker* from = new DatePicker(&window);
    DatePicker* to = new DatePicker(&window);
    QSpinBox* hourFrom = new QSpinBox(&window);
    QSpinBox* minuteFrom = new QSpinBox(&window);
    QSpinBox* hourTo = new QSpinBox(&window);
    QSpinBox* minuteTo = new QSpinBox(&window);

    // The combo box starts with no selection, so lookupId adds nothing until a case picks an item.
    // Its third item carries a key that is not an integer, for the refusal case.
    Panel()
    {
        list->addItem("ONE", 1);
        list->addItem("TWO", 2);
        list->addItem("bad", "x1");
        list->setCurrentIndex(-1);
        hourTo->setRange(0, 23);
        minuteTo->setRange(0, 59);
        window.show();
    }

    // This order, name before desc, is the order the conditions are joined in, whatever order a
    // case fills the inputs in. dateRange only counts when active is checked.
    QList<SearchCriterion> criteria() const
    {
        return {
            SearchCriterion::lowerLike("policy_name", name),
            SearchCriterion::like("policy_desc", desc),
            SearchCriterion::number("session_id", id, "Session ID"),
            SearchCriterion::lookupId("type_id", list, "Type"),
            SearchCriterion::check("status_id", flag, "1"),
            SearchCriterion::dateRange("date_created", active, from, to, "Date Created"),
        };
    }
};

// where is the exact expected fragment, with "" when no criterion is filled.
struct WhereCase
{
    const char* title;
    std::function<void(Panel&)> fill;
    SearchJoin join;
    const char* where; ///< nullptr: refused
    const char* message; ///< the refusal's "Error" text
};

class SearchWhere : public zx::test::DmFixture, public ::testing::WithParamInterface<WhereCase>
{
};

class SearchWhereFocus : public zx::test::DmFixture
{
};

} // namespace

TEST_P(SearchWhere, JoinsTheFilledCriteria)
{
    const WhereCase& c = GetParam();
    Panel panel;
    c.fill(panel);
    // An answer is queued only for refused cases, which each show one box.
    if (c.message)
        zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    const std::optional<QString> where = build_search_where(panel.criteria(), c.join);
    if (c.where) {
        ASSERT_TRUE(where.has_value());
        EXPECT_EQ(*where, QString::fromUtf8(c.where));
        EXPECT_TRUE(boxes().isEmpty());
    } else {
        EXPECT_FALSE(where.has_value());
        EXPECT_EQ(boxes(), QStringList {QString("Error: ") + c.message});
    }
}

// 2147483648 is one past the 32-bit maximum and is still accepted, while "1 or 1=1" is refused
// instead of being pasted into the SQL.
INSTANTIATE_TEST_SUITE_P(Criteria, SearchWhere,
    ::testing::Values(WhereCase {"nothing filled", [](Panel&) {}, SearchJoin::WhereThenAnd, "", nullptr},
        WhereCase {"one text", [](Panel& p) { p.name->setText("Acc"); }, SearchJoin::WhereThenAnd,
            " where lower(policy_name) like lower('%Acc%')", nullptr},
        WhereCase {"second text alone opens the clause", [](Panel& p) { p.desc->setText("x"); },
            SearchJoin::WhereThenAnd, " where policy_desc like '%x%'", nullptr},
        WhereCase {"quotes doubled", [](Panel& p) { p.name->setText("O'Neil's"); }, SearchJoin::WhereThenAnd,
            " where lower(policy_name) like lower('%O''Neil''s%')", nullptr},
        WhereCase {"all joined in order",
            [](Panel& p) {
                // desc is filled before name, yet the expected fragment puts name first, following
                // the criteria order.
                p.desc->setText("d");
                p.name->setText("n");
                p.id->setText("42");
                // Index 1 carries the key 2, so the condition reads type_id = 2.
                p.list->setCurrentIndex(1);
                p.flag->setChecked(true);
            },
            SearchJoin::WhereThenAnd,
            " where lower(policy_name) like lower('%n%') and policy_desc like '%d%' and session_id = 42"
            " and type_id = 2 and status_id = 1",
            nullptr},
        WhereCase {"and only",
            [](Panel& p) {
                p.name->setText("n");
                p.list->setCurrentIndex(0);
            },
            SearchJoin::AndOnly, " and lower(policy_name) like lower('%n%') and type_id = 1", nullptr},
        WhereCase {"inactive range with bad dates adds nothing",
            [](Panel& p) {
                // With active unchecked the range is ignored, so even invalid dates add nothing
                // and are not refused.
                p.from->setText("31-04-2026");
                p.to->setText("nonsense");
            },
            SearchJoin::WhereThenAnd, "", nullptr},
        WhereCase {"active range",
            [](Panel& p) {
                // From takes the start of its day and To the end of its day. Each date literal
                // ends with a space, which gives the double space before "and" and the trailing
                // space.
                p.active->setChecked(true);
                p.from->setText("01-04-2026");
                p.to->setText("30-04-2026");
            },
            SearchJoin::WhereThenAnd,
            " where date_created between to_date('01-04-2026 00:00:00','dd-mm-yyyy hh24:mi:ss')  and "
            "to_date('30-04-2026 23:59:59','dd-mm-yyyy hh24:mi:ss') ",
            nullptr},
        WhereCase {"day 31 of a 30-day month",
            [](Panel& p) {
                // April has 30 days, so To is refused even though name is valid and comes first;
                // no partial fragment is returned.
                p.name->setText("n");
                p.active->setChecked(true);
                p.from->setText("01-04-2026");
                p.to->setText("31-04-2026");
            },
            SearchJoin::WhereThenAnd, nullptr, "Date Created To 31-04-2026 is not a valid date !"},
        WhereCase {"empty from date",
            [](Panel& p) {
                // An empty From is refused too, and its empty text leaves two spaces in the
                // message.
                p.active->setChecked(true);
                p.to->setText("01-04-2026");
            },
            SearchJoin::WhereThenAnd, nullptr, "Date Created From  is not a valid date !"},
        WhereCase {"id beyond 32 bits", [](Panel& p) { p.id->setText("2147483648"); }, SearchJoin::WhereThenAnd,
            " where session_id = 2147483648", nullptr},
        WhereCase {"typed id that is no integer", [](Panel& p) { p.id->setText("1 or 1=1"); }, SearchJoin::WhereThenAnd,
            nullptr, "Enter an Integer as Session ID !"},
        WhereCase {"list key that is no integer", [](Panel& p) { p.list->setCurrentIndex(2); },
            SearchJoin::WhereThenAnd, nullptr, "Enter an Integer as Type !"}),
    [](const ::testing::TestParamInfo<WhereCase>& info) { return zx::test::caseName(info.param.title); });

TEST_F(SearchWhereFocus, ARefusedInputTakesTheFocus)
{
    Panel panel;
    // The panel's window is made active so that an input can take the focus.
    QApplication::setActiveWindow(&panel.window);
    panel.active->setChecked(true);
    // 2015 is not a leap year, so From is refused and the From picker takes the focus.
    panel.from->setText("29-02-2015");
    panel.to->setText("01-03-2015");
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    EXPECT_FALSE(build_search_where(panel.criteria()).has_value());
    EXPECT_EQ(boxes(), QStringList {"Error: Date Created From 29-02-2015 is not a valid date !"});
    EXPECT_TRUE(panel.from->hasFocus());
}

TEST_F(SearchWhereFocus, LookupsGiveTheirTextTheirKeyOrTheirId)
{
    // The test logs its own session on to a fresh scratch database to supply the lookup's rows.
    zx::db::Session session;
    QTemporaryDir dir;
    session.setLogonUsername("scratch");
    session.setLogonPassword("pw");
    session.setLogonDatabase(zx::test::ScratchServer::newDatabase(dir));
    session.logOn();
    // The name holds a quote to show that lookupText doubles it.
    session.connection().execute("insert into items(id, name) values (7, 'O''Neil')", {});
    zx::db::DataSet items(&session);
    items.setSql({"select id, name from items"});
    items.open();
    zx::ui::DBLookupComboBox lookup;
    lookup.setListSource(&items, "ID", {"NAME"});
    // lookupText compares the shown name as text, lookupKey compares the key as a quoted string,
    // and lookupId compares the key as a bare number.
    const QList<SearchCriterion> criteria = {SearchCriterion::lookupText("username", &lookup),
        SearchCriterion::lookupKey("trust_level_no", &lookup), SearchCriterion::lookupId("item_id", &lookup, "Item")};
    // With no row picked, or after clearValue, every lookup criterion is skipped and the result is
    // an empty string, not a refusal.
    EXPECT_EQ(build_search_where(criteria), QString()) << "no row picked";
    lookup.setKeyValue(7);
    EXPECT_EQ(build_search_where(criteria), " where username = 'O''Neil' and trust_level_no = '7' and item_id = 7");
    lookup.clearValue();
    EXPECT_EQ(build_search_where(criteria), QString());
}

TEST_F(SearchWhereFocus, CustomFragmentsJoinLikeTheOthers)
{
    QLineEdit edit;
    edit.setText("x");
    const QList<SearchCriterion> criteria
        = {SearchCriterion::custom([] { return QString(); }), SearchCriterion::equals("a", &edit),
            SearchCriterion::custom([] { return QString("exists (select 1 from dual)"); })};
    EXPECT_EQ(build_search_where(criteria), " where a = 'x' and exists (select 1 from dual)");
}

// seconds chooses whether the second spin boxes are passed, and utc wraps each bound in
// SYS_EXTRACT_UTC.
struct StampCase
{
    QTime from;
    QTime to;
    bool seconds;
    bool utc;
    const char* where;
};

class SearchWhereStamps : public zx::test::DmFixture, public ::testing::WithParamInterface<StampCase>
{
};

TEST_P(SearchWhereStamps, TimeStampRangesPadTheirTimes)
{
    const StampCase& c = GetParam();
    QCheckBox active;
    active.setChecked(true);
    DatePicker from;
    DatePicker to;
    from.setText("09-12-2026");
    to.setText("10-12-2026");
    // The six spin boxes hold the hour, minute and second of From, then those of To. A range of 0
    // to 59 holds every test value, 23 included.
    QSpinBox spins[6];
    for (QSpinBox& spin : spins)
        spin.setRange(0, 59);
    spins[0].setValue(c.from.hour());
    spins[1].setValue(c.from.minute());
    spins[2].setValue(c.from.second());
    spins[3].setValue(c.to.hour());
    spins[4].setValue(c.to.minute());
    spins[5].setValue(c.to.second());
    // When seconds is false the second spin boxes are left out, and the bounds fall back to 00 for
    // From and 59 for To, as the third case shows with 05:07 and 23:59.
    const TimeInput fromTime {&spins[0], &spins[1], c.seconds ? &spins[2] : nullptr};
    const TimeInput toTime {&spins[3], &spins[4], c.seconds ? &spins[5] : nullptr};
    const auto where = build_search_where(
        {SearchCriterion::timestampRange("timestamp_sts", &active, &from, fromTime, &to, toTime, "Date Debug", c.utc)});
    EXPECT_EQ(where, QString::fromUtf8(c.where));
}

// The lower bound gets nine zero fractional digits and the upper bound nine nines, so the upper
// bound covers its whole last second: 09:08:01 becomes 09:08:01.999999999.
INSTANTIATE_TEST_SUITE_P(Bounds, SearchWhereStamps,
    ::testing::Values(
        StampCase {QTime(0, 0, 0), QTime(23, 59, 59), true, false,
            " where timestamp_sts between TO_TIMESTAMP('09-12-2026 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')"
            " and TO_TIMESTAMP('10-12-2026 23:59:59.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')"},
        StampCase {QTime(5, 7, 3), QTime(9, 8, 1), true, false,
            " where timestamp_sts between TO_TIMESTAMP('09-12-2026 05:07:03.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')"
            " and TO_TIMESTAMP('10-12-2026 09:08:01.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')"},
        StampCase {QTime(5, 7), QTime(23, 59), false, true,
            " where timestamp_sts between SYS_EXTRACT_UTC(TO_TIMESTAMP('09-12-2026 05:07:00.000000000', "
            "'dd-mm-yyyy hh24:mi:ss.FF')) and SYS_EXTRACT_UTC(TO_TIMESTAMP('10-12-2026 23:59:59.999999999', "
            "'dd-mm-yyyy hh24:mi:ss.FF'))"}));

TEST(SearchLiterals, ExactTexts)
{
    // Bound::Lower appends 00:00:00 to a date and Bound::Upper appends 23:59:59. Date literals
    // keep a trailing space, while time-stamp literals have none.
    EXPECT_EQ(date_literal("09-12-2026", Bound::Lower), "to_date('09-12-2026 00:00:00','dd-mm-yyyy hh24:mi:ss') ");
    EXPECT_EQ(date_literal("09-12-2026", Bound::Upper), "to_date('09-12-2026 23:59:59','dd-mm-yyyy hh24:mi:ss') ");
    EXPECT_EQ(timestamp_literal("01-01-2026", 0, 0, 0, Bound::Lower),
        "TO_TIMESTAMP('01-01-2026 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')");
    EXPECT_EQ(timestamp_literal("31-12-2026", 23, 59, 59, Bound::Upper),
        "TO_TIMESTAMP('31-12-2026 23:59:59.999999999', 'dd-mm-yyyy hh24:mi:ss.FF')");
}
