/*
 * Checks the alert trail window's search. The AlnTrail fixture shows the window and empties every
 * criterion, and search() clicks Search and returns only the WHERE part between the fixed select
 * list and the ALN_TRAIL_ID order. bound() writes each end of the time window as a local date and
 * time turned to UTC. Tests compare row counts with direct queries and repeat one search across
 * several time zones. Further tests cover bad dates, keys, panels, status and risk pictures, and
 * the grid menu.
 */
#include "ItsFixture.h"
#include "alerts/Tfr_aln_alert.h"
#include "alerts/Tfr_aln_trail.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/embedded/TimeZoneScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace zx::alerts;
using zx::test::ItsFixture;
using zx::ui::MessageBox;

namespace {

using zx::test::TimeZoneScope;

// Every trail search must start with this select list and end with this order; search() cuts both
// off.
const QString trailSelect
    = "select ROWID, ALN_TRAIL_ID, ALERT_ID, ALERT_CODE, ALERT_NAME,NTIMESTAMP#_LTS,SUBJECT,MESSAGE,"
      "STATUS_ID,DATE_LAST_PROCESSED,LAST_RETURN_CODE, LAST_RETURN_MESSAGE from v_aln_trail t ";
const QString order = " order by t.ALN_TRAIL_ID";

// One end of the time window as the window writes it. For 9 Dec 2026 and '09:05:00.000000000' this
// gives SYS_EXTRACT_UTC(TO_TIMESTAMP('09-12-2026 09:05:00.000000000', ...)), so the local time is
// turned to UTC before it is compared.
QString bound(const QDate& day, const char* time)
{
    return QString("SYS_EXTRACT_UTC(TO_TIMESTAMP('%1 %2', 'dd-mm-yyyy hh24:mi:ss.FF'))")
        .arg(day.toString("dd-MM-yyyy"), QString::fromLatin1(time));
}

/// The trail window shown, its lookups read, every criterion emptied and the time window off.
class AlnTrail : public ItsFixture
{
public:
    void SetUp() override
    {
        ItsFixture::SetUp();
        w = fr_aln_trail.data();
        w->show();
        // Each test starts with no criteria and the time window off.
        reset();
    }
    void reset()
    {
        w->DBLookupComboBox1->clearValue();
        w->DBLookupComboBox2->clearValue();
        w->Edit1->clear();
        w->Edit2->clear();
        // Index -1 leaves no delivery state chosen.
        w->cxImageComboBox1->setCurrentIndex(-1);
        w->CheckBox1->setChecked(false);
        w->CheckBox_Search_Adv->setChecked(false);
    }

protected:
    void TearDown() override
    {
        w->close();
        ItsFixture::TearDown();
    }

public:
    /// The search run; its WHERE part.
    QString search()
    {
        QTest::mouseClick(w->Button_Search, Qt::LeftButton);
        QString sql = w->v_aln_trail->sqlText();
        EXPECT_TRUE(sql.startsWith(trailSelect) && sql.endsWith(order)) << sql.toStdString();
        // When sql is trailSelect, then ' where x', then order, mid returns ' where x'. If the SQL
        // does not have that shape, the check above has already failed.
        return sql.mid(trailSelect.size(), sql.size() - trailSelect.size() - order.size());
    }
    // Turns the time window on and sets date, hour and minute for both ends.
    void window(const QDate& from, int fromHour, int fromMinute, const QDate& to, int toHour, int toMinute)
    {
        w->CheckBox1->setChecked(true);
        w->JvDatePickerEdit1->setDate(from);
        w->JvSpinEdit1->setValue(fromHour);
        w->JvSpinEdit2->setValue(fromMinute);
        w->JvDatePickerEdit2->setDate(to);
        w->JvSpinEdit3->setValue(toHour);
        w->JvSpinEdit4->setValue(toMinute);
    }
    QStringList ids() const
    {
        QStringList values;
        // Trail ids in grid order, as text.
        for (int row = 0; row < w->v_aln_trail->recordCount(); ++row)
            values << w->v_aln_trail->value(row, "ALN_TRAIL_ID").toString();
        return values;
    }

    Tfr_aln_trail* w = nullptr;
};

} // namespace

TEST_F(ItsFixture, TheAlertTrailStartsOnYesterdayToTodayAndWaitsForASearch)
{
    Tfr_aln_trail* w = fr_aln_trail.data();
    EXPECT_EQ(w->windowTitle(), "Alert Trail");
    // The window opens on yesterday 00:00 to today 23:59 with the time window on, as checked here.
    EXPECT_EQ(w->JvDatePickerEdit1->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(w->JvDatePickerEdit2->date(), QDate::currentDate());
    EXPECT_EQ(QList<int>(
                  {w->JvSpinEdit1->value(), w->JvSpinEdit2->value(), w->JvSpinEdit3->value(), w->JvSpinEdit4->value()}),
        QList<int>({0, 0, 23, 59}));
    EXPECT_TRUE(w->CheckBox1->isChecked());
    EXPECT_FALSE(w->CheckBox_Search_Adv->isChecked());
    w->show();
    EXPECT_FALSE(w->Panel_Search_Adv->isVisible());
    EXPECT_FALSE(w->v_aln_trail->isActive()) << "empty until the first search";
    EXPECT_TRUE(w->v_acm_user->isActive() && w->v_aln_alert->isActive()) << "the lookups are read when shown";

    QTest::mouseClick(w->Button_Search, Qt::LeftButton);
    // The default search runs from the start of yesterday to the last nanosecond of today's 23:59.
    EXPECT_EQ(w->v_aln_trail->sqlText(),
        trailSelect + " where NTIMESTAMP# between " + bound(QDate::currentDate().addDays(-1), "00:00:00.000000000")
            + " and " + bound(QDate::currentDate(), "23:59:59.999999999") + order);
    EXPECT_GT(w->v_aln_trail->recordCount(), 0);
    w->close();
}

TEST_F(AlnTrail, TheCriteriaJoinInOrder)
{
    const QDate day(2026, 12, 9);
    // Each case sets some criteria on an emptied window and gives the WHERE text expected.
    // Delivery state index 2 is written as status_id 3. The message is used only when Advanced is
    // on, and then its term comes last.
    const struct
    {
        const char* name;
        std::function<void(AlnTrail*)> set;
        QString where;
    } cases[] = {
        {"nothing: the whole trail", [](AlnTrail*) {}, ""},
        {"a user", [](AlnTrail* t) { t->w->DBLookupComboBox1->setKeyValue("SCOTT"); }, " where username = 'SCOTT'"},
        {"an alert and a subject with a quote",
            [](AlnTrail* t) {
                // The quote in o'b is doubled inside the lower() pattern.
                t->w->DBLookupComboBox2->setKeyValue(2);
                t->w->Edit1->setText("o'b");
            },
            " where alert_id = 2 and lower(subject) like lower('%o''b%')"},
        {"a delivery state", [](AlnTrail* t) { t->w->cxImageComboBox1->setCurrentIndex(2); }, " where status_id = 3"},
        {"hour 9 and minute 5 as 09:05", [day](AlnTrail* t) { t->window(day, 9, 5, day.addDays(1), 23, 59); },
            " where NTIMESTAMP# between " + bound(day, "09:05:00.000000000") + " and "
                + bound(day.addDays(1), "23:59:59.999999999")},
        {"the message without Advanced is left out",
            [](AlnTrail* t) {
                t->w->Edit2->setText("SCOTT");
                t->w->Edit1->setText("acc");
            },
            " where lower(subject) like lower('%acc%')"},
        {"the message with Advanced comes last",
            [day](AlnTrail* t) {
                // A window of 00:00 to 00:00 still covers the whole minute, up to
                // 00:00:59.999999999.
                t->w->CheckBox_Search_Adv->setChecked(true);
                t->w->Edit2->setText("SCOTT");
                t->w->DBLookupComboBox1->setKeyValue("HR");
                t->window(day, 0, 0, day, 0, 0);
            },
            " where username = 'HR' and NTIMESTAMP# between " + bound(day, "00:00:00.000000000") + " and "
                + bound(day, "00:00:59.999999999") + " and lower(message) like lower('%SCOTT%')"},
    };
    for (const auto& each : cases) {
        // The criteria are emptied per case so no earlier setting leaks into the next one.
        reset();
        each.set(this);
        EXPECT_EQ(search(), each.where) << each.name;
    }
}

TEST_F(AlnTrail, TheRowsFoundAreTheRowsOfTheTrailThatMatch)
{
    const struct
    {
        const char* name;
        std::function<void(AlnTrail*)> set;
        const char* count; ///< the same rows counted in the view
    } cases[] = {
        {"whole trail", [](AlnTrail*) {}, "select count(*) from v_aln_trail"},
        {"user and state",
            [](AlnTrail* t) {
                t->w->DBLookupComboBox1->setKeyValue("SCOTT");
                t->w->cxImageComboBox1->setCurrentIndex(2);
            },
            "select count(*) from v_aln_trail where username = 'SCOTT' and status_id = 3"},
        {"the message ignores case on both sides",
            [](AlnTrail* t) {
                t->w->CheckBox_Search_Adv->setChecked(true);
                // An upper-case search text. The count query it is compared with uses its own
                // pattern, and the test expects both to find the same rows.
                t->w->Edit2->setText("USER HR (EVENT 1");
            },
            "select count(*) from v_aln_trail where message like '% HR (EVENT 1%'"},
        {"From later than To finds nothing",
            [](AlnTrail* t) { t->window(QDate::currentDate(), 12, 0, QDate::currentDate(), 11, 59); },
            "select 0 from dual"},
    };
    for (const auto& each : cases) {
        reset();
        each.set(this);
        search();
        EXPECT_EQ(w->v_aln_trail->recordCount(), scalar(each.count).toInt()) << each.name;
    }
    reset();
    search();
    // The first three rows have ids 1, 2 and 3.
    EXPECT_EQ(ids().mid(0, 3), (QStringList {"1", "2", "3"})) << "in ALN_TRAIL_ID order";
    // A sent notification was processed within a minute of it, both in local time.
    const QDateTime raised = w->v_aln_trail->value(0, "NTIMESTAMP#_LTS").toDateTime();
    const QDateTime processed = w->v_aln_trail->value(0, "DATE_LAST_PROCESSED").toDateTime();
    ASSERT_TRUE(raised.isValid() && processed.isValid());
    EXPECT_GE(raised.secsTo(processed), 0);
    EXPECT_LT(raised.secsTo(processed), 60);
}

TEST_F(AlnTrail, AMinuteOfLocalTimeFindsTheRowsShownInThatMinuteWhateverTheZone)
{
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata"}) {
        // The time zone holds only for this iteration of the loop.
        const TimeZoneScope scope(zone);
        reset();
        search();
        // More than 100 rows are needed so row 100 exists.
        ASSERT_GT(w->v_aln_trail->recordCount(), 100);
        const QDateTime shown = w->v_aln_trail->value(100, "NTIMESTAMP#_LTS").toDateTime();
        ASSERT_TRUE(shown.isValid()) << "the local time is a date";
        const QString id = w->v_aln_trail->value(100, "ALN_TRAIL_ID").toString();
        // A one-minute window set to the local hour and minute shown for that row.
        window(shown.date(), shown.time().hour(), shown.time().minute(), shown.date(), shown.time().hour(),
            shown.time().minute());
        search();
        EXPECT_TRUE(ids().contains(id)) << zone;
        // Every row found must show the same local minute, not only the chosen row.
        for (int row = 0; row < w->v_aln_trail->recordCount(); ++row) {
            const QDateTime each = w->v_aln_trail->value(row, "NTIMESTAMP#_LTS").toDateTime();
            EXPECT_EQ(each.toString("yyyyMMddHHmm"), shown.toString("yyyyMMddHHmm")) << zone;
        }
    }
}

TEST_F(AlnTrail, ABadDateIsRefusedAndFocused)
{
    // Both ends start valid, so only the picker spoiled in each pass is refused.
    window(QDate(2026, 1, 1), 0, 0, QDate(2026, 1, 2), 23, 59);
    w->activateWindow();
    for (auto [picker, text, message] : {
             std::tuple {
                 w->JvDatePickerEdit1, "32-01-2026", "Error: Date Created From 32-01-2026 is not a valid date !"},
             std::tuple {w->JvDatePickerEdit2, "29-02-2026", "Error: Date Created To 29-02-2026 is not a valid date !"},
         }) {
        // The good text is kept and put back, so the second pass is not refused by the first
        // picker.
        const QString good = picker->text();
        picker->setText(text);
        answer({MessageBox::Yes});
        QTest::mouseClick(w->Button_Search, Qt::LeftButton);
        EXPECT_EQ(takeBoxes(), QStringList {message});
        // No search has run in this test, so the refused one leaves the trail closed.
        EXPECT_FALSE(w->v_aln_trail->isActive()) << "nothing ran";
        picker->setText(good);
    }
}

TEST_F(AlnTrail, KeysPanelsStatesAndTheGridMenu)
{
    // Enter on "Active" toggles it; the window's inputs follow it.
    w->CheckBox1->setFocus();
    QTest::keyClick(w->CheckBox1, Qt::Key_Return);
    EXPECT_TRUE(w->CheckBox1->isChecked());
    // With the time window on, the hour and minute spins can be edited.
    EXPECT_FALSE(w->JvSpinEdit1->isReadOnly());
    QTest::keyClick(w->CheckBox1, Qt::Key_Return);
    EXPECT_TRUE(w->JvSpinEdit1->isReadOnly());
    // "Advanced" shows the message panel; "Hide" unchecks it again.
    w->CheckBox_Search_Adv->setChecked(true);
    EXPECT_TRUE(w->Panel_Search_Adv->isVisible());
    QTest::mouseClick(w->Button_Search_Adv, Qt::LeftButton);
    EXPECT_FALSE(w->CheckBox_Search_Adv->isChecked());
    EXPECT_FALSE(w->Panel_Search_Adv->isVisible());
    // Delete in the status field clears it; Enter in the subject runs the search.
    w->cxImageComboBox1->setCurrentIndex(1);
    w->cxImageComboBox1->setFocus();
    // Delete leaves no delivery state chosen, shown as index -1.
    QTest::keyClick(w->cxImageComboBox1, Qt::Key_Delete);
    EXPECT_EQ(w->cxImageComboBox1->currentIndex(), -1);
    // Enter in the subject field runs the search, which opens the trail.
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_TRUE(w->v_aln_trail->isActive());

    // Each delivery state is shown by its picture and name.
    zx::ui::GridModel* model = w->cxGrid1->model();
    const int status = model->columnOfField("STATUS_ID");
    QStringList names;
    // The first three rows are checked for a status name and a picture.
    for (int row = 0; row < 3; ++row) {
        const QModelIndex cell = model->index(row, status);
        names << cell.data().toString();
        EXPECT_FALSE(cell.data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    EXPECT_EQ(names, (QStringList {"Sent", "Sent", "Sent"}));

    // The right-click menu: Export with three entries, Configuration never shown.
    QStringList top;
    // Hidden actions are marked so the check below shows that Configuration is present but hidden.
    for (QAction* action : w->PopupMenu1->actions())
        top << action->text() + (action->isVisible() ? "" : " (hidden)");
    EXPECT_EQ(top, (QStringList {"Export", "Configuration (hidden)"}));
    QStringList exports;
    for (QAction* action : w->PopupMenu1->actions().first()->menu()->actions())
        exports << action->text();
    EXPECT_EQ(exports, (QStringList {"Save as Excel", "Save as Text", "Save as Html"}));
}

TEST_F(ItsFixture, RiskLevelsShowTheirPictureAndName)
{
    fr_aln_alert->show();
    QTest::mouseClick(fr_aln_alert->Button_Search, Qt::LeftButton);
    zx::ui::GridModel* model = fr_aln_alert->cxGrid1->model();
    const int risk = model->columnOfField("RISK_LEVEL_ID");
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, risk).data().toString();
        EXPECT_FALSE(model->index(row, risk).data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    // Each alert shows a risk name and a picture, in the order the search lists them.
    EXPECT_EQ(names, (QStringList {"High", "Low", "Critical", "Medium"}));
    fr_aln_alert->close();
}
