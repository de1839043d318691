// The reporting center by keyboard: the parameter and search panels a Load builds are Tab stops in
// the order they stand, panel by panel, left to right; an operator picked by keys or with the mouse
// leaves the focus on its box, shown.
#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "tests/support/TabWalk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using zx::test::is_stop_of;
using zx::test::ReportFixture;
using zx::test::tab_stops;

namespace {

class ReportKeyboard : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        center().show();
        QApplication::setActiveWindow(&center());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&center()));
        load(QStringLiteral("Audit Trail by Day"));
        QTest::qWait(10); // the panels built show once the event loop runs
    }

    /// The search panels' column ids, in the order Load built them.
    QStringList searchIds() const
    {
        QStringList ids;
        const zx::db::DataSet* columns = center().v_rpt_rep_col_SF;
        for (int row = 0; row < columns->recordCount(); ++row)
            ids.append(columns->value(row, QStringLiteral("COLUMN_ID")).toString());
        return ids;
    }

    /// The names of the stops Tab visits from Clone up to the result grid: each stop named by the
    /// control it is part of (a time box's edit by the time box).
    QStringList panelStops(Qt::KeyboardModifiers way = Qt::NoModifier)
    {
        QWidget* start
            = way == Qt::NoModifier ? static_cast<QWidget*>(center().Button_Clone) : center().Grid_REP->tableView();
        start->setFocus(Qt::TabFocusReason);
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, way);
            QWidget* stop = QApplication::focusWidget();
            if (!stop)
                return names << QStringLiteral("nothing");
            if (way == Qt::NoModifier ? is_stop_of(stop, center().Grid_REP)
                                      : stop == static_cast<QWidget*>(center().Button_Clone))
                return names;
            if (stop == center().cxPageControl_Rep->tabBar()) {
                names.append(QStringLiteral("Search Options"));
                continue;
            }
            QWidget* named = stop;
            while (named && !named->objectName().startsWith(QLatin1String("RPT_")))
                named = named->parentWidget();
            names.append(named ? named->objectName() : QString::fromLatin1(stop->metaObject()->className()));
            EXPECT_TRUE(stop->isVisible()) << names.last().toStdString();
        }
        return names << QStringLiteral("no end");
    }

    QComboBox* operatorBox(const QString& id) const { return control<QComboBox>(QStringLiteral("RPT_Combo_Q_") + id); }
};

} // namespace

// Tab from Clone goes to the "Search Options" tab, then through the parameters' dates and times and
// the search panels' inputs that are not switched off, then to the result grid; Shift+Tab the same
// way back. An "Active" box checked by Space adds its panel's operator box and operand.
TEST_F(ReportKeyboard, TabGoesThroughThePanelsInTheOrderTheyStand)
{
    const QStringList ids = searchIds();
    ASSERT_EQ(ids.size(), 4);
    const QString active = QStringLiteral("RPT_CheckBox_Active_Q_");
    QStringList expected {QStringLiteral("Search Options"), QStringLiteral("RPT_Date_PRM_DATE_FROM"),
        QStringLiteral("RPT_Time_PRM_DATE_FROM"), QStringLiteral("RPT_Date_PRM_DATE_TO"),
        QStringLiteral("RPT_Time_PRM_DATE_TO")};
    for (const QString& id : ids)
        expected.append(active + id);
    EXPECT_EQ(panelStops(), expected);

    // The user name panel (operator IN): checked by Space, its operator and first operand join.
    auto* box = control<QCheckBox>(active + ids[1]);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->isChecked());
    QTest::qWait(10);
    const qsizetype at = expected.indexOf(active + ids[1]);
    expected.insert(at, QStringLiteral("RPT_Edit_01_Q_") + ids[1]);
    expected.insert(at, QStringLiteral("RPT_Combo_Q_") + ids[1]);
    EXPECT_EQ(panelStops(), expected);

    QStringList back = expected;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(panelStops(Qt::ShiftModifier), back);
}

// An operator picked with the mouse from the box's list, or by the arrow keys, leaves the focus on
// the box and shown; NOT BETWEEN shows the second operand, which Tab then reaches after the first.
TEST_F(ReportKeyboard, AnOperatorPickedByMouseOrKeysKeepsTheFocusShownOnItsBox)
{
    const QString id = searchIds().at(1);
    control<QCheckBox>(QStringLiteral("RPT_CheckBox_Active_Q_") + id)->click();
    QComboBox* box = operatorBox(id);
    ASSERT_TRUE(box);

    // The mouse: the list dropped and NOT BETWEEN clicked in it.
    center().setAttribute(Qt::WA_KeyboardFocusChange, false);
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 1000));
    QTest::qWait(300); // a click too soon after the list drops is taken for the drop's own
    const int row = box->findText(QStringLiteral("NOT BETWEEN"));
    ASSERT_GE(row, 0);
    list->scrollTo(list->model()->index(row, 0));
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseMove(list->viewport(), item.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::qWait(30);
    EXPECT_EQ(box->currentText(), "NOT BETWEEN");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(center().testAttribute(Qt::WA_KeyboardFocusChange));
    QWidget* second = findControl(QStringLiteral("RPT_Edit_02_Q_") + id);
    EXPECT_TRUE(second->isVisible());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), findControl(QStringLiteral("RPT_Edit_01_Q_") + id));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);

    // The keys: Down picks the next operator; the focus stays.
    center().setAttribute(Qt::WA_KeyboardFocusChange, false);
    box->setFocus(Qt::MouseFocusReason);
    const QString before = box->currentText();
    QTest::keyClick(box, Qt::Key_Down);
    QTest::qWait(30);
    EXPECT_NE(box->currentText(), before);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(center().testAttribute(Qt::WA_KeyboardFocusChange));
}
