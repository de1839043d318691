// How the trail windows look: filter panels at their widths with whole labels, the search panel's
// heights under the "Advanced" switch, the count in navy, grid captions that fit, and the marking
// modes readable also while disabled, the footer's count wording and cream lookups.
#include "TrailWindowFixture.h"
#include "auditing/TrailDetailsPage.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "tests/support/InputColour.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

using namespace zx::auditing;

namespace {

class TrailLayout : public zx::test::TrailWindowFixture
{
protected:
    void SetUp() override
    {
        TrailWindowFixture::SetUp();
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    /// Lets the layouts settle after a change.
    static void settle() { QTest::qWait(20); }
};

// Every filter, off and on, is at least as wide as its table says and shows its label whole; the
// issue mark keeps its label when off and shows its three lookups when on.
TEST_F(TrailLayout, FilterPanelsShowTheirLabelsAtTheirWidths)
{
    window().CheckBox_Search_Adv->click();
    for (const bool on : {true, false}) {
        for (TrailFilterPanel* panel : window().filters()) {
            // "=", or "Like" where the filter offers no "=": both show the value editor.
            const bool equal = panel->spec().offers & bit(TrailOperator::Eq);
            panel->choose(on ? (equal ? "=" : "Like") : "---");
        }
        settle();
        for (TrailFilterPanel* panel : window().filters()) {
            const TrailFilterSpec& spec = panel->spec();
            EXPECT_GE(panel->width(), on ? spec.openWidth : spec.closedWidth) << spec.panel;
            EXPECT_TRUE(panel->label()->isVisible()) << spec.panel;
            EXPECT_GE(panel->label()->width(), panel->label()->sizeHint().width()) << spec.panel;
            EXPECT_LE(panel->label()->geometry().right(), panel->contentsRect().right()) << spec.panel;
            EXPECT_EQ(panel->valueInput()->isVisible(), on) << spec.panel;
        }
    }
    TrailFilterPanel* issue = window().filter("Panel_16_Issue_Mark");
    EXPECT_EQ(issue->label()->text(), "Issue Mark");
    issue->choose("=");
    settle();
    for (zx::ui::DBLookupComboBox* lookup : issue->lookups())
        EXPECT_TRUE(lookup->isVisible()) << lookup->objectName().toStdString();
    EXPECT_TRUE(issue->unmarkedBox()->isVisible());
}

// The switch restores the design heights: the search panel loses exactly its advanced part while
// unchecked, and the heights the user dragged to are lost.
TEST_F(TrailLayout, AdvancedSwitchGivesTheAdvancedPartsHeightBack)
{
    settle();
    const int basic = window().Panel_Search->height();
    const int list = window().Panel_Data->height();
    window().CheckBox_Search_Adv->click();
    settle();
    auto* inner = qobject_cast<QSplitter*>(window().Panel_Search_F1->parentWidget());
    ASSERT_NE(inner, nullptr);
    const int advanced = window().Panel_Search_F2->height();
    EXPECT_GE(advanced, 2 * trailFilterPanelHeight);
    EXPECT_EQ(window().Panel_Search->height(), basic + advanced + inner->handleWidth());
    EXPECT_EQ(window().Panel_Data->height(), list - advanced - inner->handleWidth());

    auto* outer = qobject_cast<QSplitter*>(window().Panel_Search->parentWidget());
    ASSERT_NE(outer, nullptr);
    outer->setSizes({window().Panel_Search->height() + 40, window().Panel_Data->height() - 40});
    window().CheckBox_Search_Adv->click();
    settle();
    EXPECT_FALSE(window().Panel_Search_F2->isVisible());
    EXPECT_EQ(window().Panel_Search->height(), basic);
    EXPECT_EQ(window().Panel_Data->height(), list);
}

TEST_F(TrailLayout, CountShowsInLargeBoldNavy)
{
    const QColor navy(0x00, 0x00, 0x80);
    EXPECT_EQ(window().Panel_Count_Mode->title(), "Trail Count Mode");
    EXPECT_EQ(window().Panel_Count_Mode->palette().color(QPalette::WindowText), navy);
    EXPECT_TRUE(window().Panel_Count_Mode->font().bold());
    EXPECT_EQ(window().Label_Count_Rec->styleSheet(), "color: #000080");
    EXPECT_TRUE(window().Label_Count_Rec->font().bold());
    EXPECT_GT(window().Label_Count_Rec->font().pointSize(), window().font().pointSize());
}

// The list and the five detail grids give every caption the room it needs beside the filter button.
TEST_F(TrailLayout, GridCaptionsFit)
{
    QList<zx::ui::GridView*> grids {window().cxGrid1DBTableView1};
    grids += window().TabSheet_02_Card->grids();
    for (zx::ui::GridView* grid : grids) {
        zx::ui::GridHeader* header = grid->header();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            const QRect button = header->filterButtonRect(column);
            EXPECT_GE(header->sectionSize(column) - button.width(), metrics.horizontalAdvance(caption))
                << grid->objectName().toStdString() << " " << caption.toStdString();
        }
    }
}

// The footer's menu on the list's count: another summary, then Count again, reads as the window
// shows it first ("Rec No = "), not as a count the user added.
TEST_F(TrailLayout, FooterCountChosenAgainKeepsItsWording)
{
    search(QStringLiteral("Last Day"), QStringLiteral("Records"));
    zx::ui::GridView* grid = window().cxGrid1DBTableView1;
    const int rows = grid->dataSet()->recordCount();
    ASSERT_GT(rows, 0);
    const QString count = QStringLiteral("Rec No = ") + QString::number(rows);
    ASSERT_EQ(grid->footerText(0), count);
    zx::ui::GridFooter* footer = grid->footer();
    const auto choose = [&](const QString& item) {
        const QPoint inHeader(grid->header()->sectionViewportPosition(0) + 5, 0);
        const QPoint at(
            footer->mapFrom(grid, grid->header()->viewport()->mapTo(grid, inHeader)).x(), footer->height() / 2);
        Q_EMIT footer->customContextMenuRequested(at);
        auto* menu = grid->findChild<QMenu*>(QStringLiteral("GridFooterMenu"));
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == item)
                action->trigger();
        }
        menu->close();
        settle();
    };
    choose(QStringLiteral("Max"));
    EXPECT_TRUE(grid->footerText(0).startsWith(QStringLiteral("Max = "))) << grid->footerText(0).toStdString();
    choose(QStringLiteral("Count"));
    EXPECT_EQ(grid->footerText(0), count);
    choose(QStringLiteral("None"));
    choose(QStringLiteral("Count"));
    EXPECT_EQ(grid->footerText(0), count);
}

// A lookup the user can change is cream like every other input, painted flat, not shaded near white.
TEST_F(TrailLayout, LookupsAreCream)
{
    setFilter(QStringLiteral("Panel_02_Policy_Type"), QStringLiteral("="));
    settle();
    zx::ui::DBLookupComboBox* lookup = window().filter(QStringLiteral("Panel_02_Policy_Type"))->lookups().first();
    ASSERT_TRUE(lookup->isVisible());
    EXPECT_EQ(zx::test::fieldColour(lookup), QColor(0xFF, 0xFB, 0xF0));
}

TEST_F(TrailLayout, DisabledMarkingModesStayReadable)
{
    search("Last Hour", "Records");
    whileMarking([this] {
        QCheckBox* disabled = markDialog().CheckBox_Grid;
        ASSERT_FALSE(disabled->isEnabled());
        const QPalette palette = disabled->palette();
        const QColor text = palette.color(QPalette::Disabled, QPalette::WindowText);
        const QColor back = palette.color(QPalette::Disabled, QPalette::Window);
        EXPECT_GE(qAbs(text.lightness() - back.lightness()), 48) << text.name().toStdString();
    });
}

} // namespace

// The basic search part is as tall as its lines of filters need, not as the column beside them:
// the room goes to the grid's rows.
// The basic part is as tall as its filters need, with every filter off and with filters set (which
// widen their panels and wrap the lines): no empty band, and Reset is never cut.
TEST_F(TrailLayout, BasicSearchPartLeavesNoEmptyBandAboveTheGridAndCutsNoFilter)
{
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "filters set" : "filters off");
        for (TrailFilterPanel* panel : window().filters()) {
            if (!panel->spec().advanced)
                panel->choose(on ? (panel->spec().offers & bit(TrailOperator::Eq) ? "=" : "Like") : "---");
        }
        settle();
        QWidget* flow = window().FlowPanel_Search;
        const int needed = flow->layout()->heightForWidth(flow->width());
        EXPECT_LE(window().Panel_Search_F1->height(), needed + 24) << "filters need " << needed;
        EXPECT_GE(window().Panel_Search_F1->height(), needed) << "filters need " << needed;
        QWidget* reset = window().Button_RST;
        QWidget* view = flow->parentWidget();
        const QRect shown(reset->mapTo(view, QPoint(0, 0)), reset->size());
        EXPECT_TRUE(view->rect().contains(shown))
            << "Reset at " << shown.y() << "+" << shown.height() << " in " << view->height();
    }
}
