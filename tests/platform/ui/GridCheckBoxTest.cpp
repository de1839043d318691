#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QAbstractItemView>
#include <QImage>
#include <QProxyStyle>

#include <gtest/gtest.h>

namespace {

using zx::ui::GridColumn;

/// Two grids over the same flags, one drawing FLAG as check boxes, the other as text; rows 1 to 3
/// (the first row holds the focus) hold 1, 0 and a blank.
class GridCheckBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_session.setLogonUsername("ZANTORIX");
        m_session.setLogonPassword("zantorix");
        m_session.setLogonDatabase(m_database.descriptor());
        m_session.logOn();
        m_flags.setSql({"select 0 as id, 1 as flag from dual", "union all select 1, 1 from dual",
            "union all select 2, 0 from dual", "union all select 3, null from dual"});
        m_flags.open();
        show(m_boxes, GridColumn::checkBoxColumn("FLAG", "Flag", 60));
        show(m_texts, {"FLAG", "Flag", 60});
    }

    void show(zx::ui::GridView& grid, const GridColumn& flag)
    {
        grid.setColumns({{"ID", "Id", 40}, flag});
        grid.setDataSet(&m_flags);
        grid.resize(200, 200);
        grid.show();
    }

    /// The flag cell of a row as the grid paints it.
    static QImage cell(zx::ui::GridView& grid, int row)
    {
        QAbstractItemView* view = grid.tableView();
        const QRect rect = view->visualRect(grid.model()->index(row, 1));
        return view->viewport()->grab(rect).toImage();
    }

    zx::test::EmbeddedDatabase m_database;
    zx::db::Session m_session;
    zx::db::DataSet m_flags {&m_session};
    zx::ui::GridView m_boxes;
    zx::ui::GridView m_texts;
};

// A declared check-box column shows a box instead of the text: ticked for 1 and clear for 0, so
// the two differ from each other and from the texts; a blank stays blank.
TEST_F(GridCheckBox, OneAndZeroAreBoxesABlankStaysBlank)
{
    const QImage ticked = cell(m_boxes, 1);
    const QImage clear = cell(m_boxes, 2);
    ASSERT_FALSE(ticked.isNull());
    EXPECT_NE(ticked, clear);
    EXPECT_NE(ticked, cell(m_texts, 1));
    EXPECT_NE(clear, cell(m_texts, 2));
    EXPECT_EQ(cell(m_boxes, 3), cell(m_texts, 3));
}

// Columns not declared as check boxes keep their text, also beside a check-box column.
TEST_F(GridCheckBox, OtherColumnsKeepTheirText)
{
    QAbstractItemView* boxes = m_boxes.tableView();
    QAbstractItemView* texts = m_texts.tableView();
    for (int row = 1; row < 4; ++row) {
        const QModelIndex id = m_boxes.model()->index(row, 0);
        EXPECT_EQ(boxes->viewport()->grab(boxes->visualRect(id)).toImage(),
            texts->viewport()->grab(texts->visualRect(m_texts.model()->index(row, 0))).toImage())
            << row;
    }
}

} // namespace

namespace {

// A style whose check boxes are far taller than a grid row; it notes where it draws them.
class TallBoxes : public QProxyStyle
{
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_CheckBoxIndicator)
            return QRect(0, 0, 40, 40);
        return QProxyStyle::subElementRect(element, option, widget);
    }
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox)
            drawn.append(option->rect);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable QList<QRect> drawn;
};

} // namespace

// However big a style draws check boxes, a box in a row stays within the row.
TEST_F(GridCheckBox, BoxesAreNoTallerThanTheRows)
{
    TallBoxes style;
    QAbstractItemView* view = m_boxes.tableView();
    view->setStyle(&style);
    const QRect rect = view->visualRect(m_boxes.model()->index(1, 1));
    view->viewport()->grab(rect);
    ASSERT_FALSE(style.drawn.isEmpty());
    for (const QRect& box : std::as_const(style.drawn))
        EXPECT_LE(box.height(), rect.height());
    view->setStyle(nullptr);
}
