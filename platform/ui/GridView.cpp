#include "GridView.h"

#include "GridBodyInput.h"
#include "GridCheckBoxDelegate.h"
#include "GridFetchBar.h"
#include "GridFilterPopup.h"
#include "GridFooter.h"
#include "GridGroupBox.h"
#include "GridHeader.h"
#include "GridModel.h"
#include "GridPopupMenu.h"
#include "GridTableView.h"
#include "GridTreeView.h"
#include "GridValueNotice.h"
#include "RefreshKeepingRecord.h"
#include "platform/db/DataSet.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zx::ui {

namespace {
/// Header room beside a caption: the section's padding and border, the sort glyph, the filter button
/// and a margin against rounding.
constexpr int headerCaptionRoom = 40;

void setColors(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
} // namespace

GridView::GridView(QWidget* parent)
    : QWidget(parent)
    , m_model(new GridModel(this))
    , m_header(new GridHeader)
    , m_table(new GridTableView)
    , m_view(m_table)
    , m_groupBox(new GridGroupBox)
    , m_footer(nullptr)
    , m_filterBox(new QWidget)
    , m_filterText(new QLabel)
    , m_navigator(new GridNavigator)
{
    // The header first: the table's own one goes before it ever takes the model's columns.
    dockHeader(m_table, m_header);
    setUpBody(m_table);
    // A click on a caption sorts, whichever body shows.
    connect(m_header, &QHeaderView::sortIndicatorChanged, this, &GridView::sortBy);
    // Focusing the grid (as a search does when rows came back) gives the keys to its rows.
    setFocusProxy(m_view);
    m_footer = new GridFooter(m_model, m_header);

    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterText->setObjectName(QStringLiteral("filterText"));
    auto* clear = new QToolButton(m_filterBox);
    clear->setObjectName(QStringLiteral("filterClear"));
    clear->setText(QStringLiteral("X"));
    clear->setToolTip(QStringLiteral("Clear the filter"));
    auto* filterLayout = new QHBoxLayout(m_filterBox);
    filterLayout->setContentsMargins(4, 1, 4, 1);
    filterLayout->addWidget(clear);
    filterLayout->addWidget(m_filterText, 1);
    m_filterBox->hide();
    m_groupBox->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(new GridFetchBar(m_model, this));
    layout->addWidget(new GridValueNotice(m_model, this));
    layout->addWidget(m_filterBox);
    layout->addWidget(m_navigator);

    connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::modelReset);
    connect(m_model, &GridModel::arrangementChanged, this, &GridView::arrangementChanged);
    connect(m_header, &GridHeader::filterButtonClicked, this, &GridView::showFilterPopup);
    connect(m_header, &GridHeader::ungroupRequested, this, &GridView::ungroup);
    // A column moved first takes the group indentation.
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        if (!m_model->groupColumns().isEmpty())
            widenForIndentation();
    });
    connect(m_groupBox, &GridGroupBox::groupRequested, this, &GridView::groupBy);
    connect(m_navigator, &GridNavigator::clicked, this, &GridView::navigate);
    connect(clear, &QToolButton::clicked, this, &GridView::clearFilters);
    new GridPopupMenu(this);
    setGridStyle(GridStyle::formGrid());
}

void GridView::setUpBody(QAbstractItemView* body)
{
    body->setModel(m_model);
    body->setItemDelegate(new GridCheckBoxDelegate(m_model, body));
    // A body made later takes the look the grid's style gave the first.
    if (body != m_view) {
        body->setPalette(m_view->palette());
        body->setFont(m_view->font());
    }
    // Only the body shown acts: the other one's selection follows the model unseen.
    QItemSelectionModel* selection = body->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this, [this, body](const QModelIndex& current) {
        if (body == m_view)
            viewRowChanged(current);
    });
    // The row a button acts on is the row shown selected: a click that leaves the current row
    // unselected (Ctrl+click on it) selects it again.
    connect(selection, &QItemSelectionModel::selectionChanged, this, [body, selection] {
        const QModelIndex current = body->currentIndex();
        if (current.isValid() && !selection->isRowSelected(current.row(), current.parent()))
            selection->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
    connect(body, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (GridCheckBoxDelegate::isMemoCell(m_model, index)) {
            showMemo(index);
            return;
        }
        const int row = m_model->dataSetRow(index);
        if (row >= 0)
            Q_EMIT rowDoubleClicked(row);
    });
    auto* input = new GridBodyInput(body, m_model);
    // Enter on a data row does what a double click does; on a group row it opens or closes the group.
    connect(input, &GridBodyInput::rowEntered, this, [this](const QModelIndex& index) {
        const int row = m_model->dataSetRow(index);
        if (row >= 0)
            Q_EMIT rowDoubleClicked(row);
        else if (m_tree && m_view == m_tree)
            m_tree->setExpanded(index.siblingAtColumn(0), !m_tree->isExpanded(index.siblingAtColumn(0)));
    });
    connect(input, &GridBodyInput::memoRequested, this, [this](const QModelIndex& index) { showMemo(index); });
    for (const auto& setup : m_bodySetups)
        setup(body);
}

GridTreeView* GridView::tree()
{
    if (!m_tree) {
        m_tree = new GridTreeView(this);
        m_tree->hide();
        setUpBody(m_tree);
        // In the table's place in the tab order.
        QWidget::setTabOrder(m_table, m_tree);
        // The grid's own handling of a reset comes after the bodies' (which clears their current row).
        disconnect(m_model, &QAbstractItemModel::modelReset, this, &GridView::modelReset);
        connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::modelReset);
    }
    return m_tree;
}

QTreeView* GridView::treeView() const
{
    return m_tree;
}

void GridView::onEachBody(const std::function<void(QAbstractItemView*)>& setup)
{
    m_bodySetups.push_back(setup);
    setup(m_table);
    if (m_tree)
        setup(m_tree);
}

void GridView::showBody(QAbstractItemView* body)
{
    QAbstractItemView* shown = std::exchange(m_view, body);
    if (body == shown)
        return;
    const bool focused = window()->focusWidget() == shown;
    // The body taking the focus makes its first row current while it has none: the data set's
    // current row stays, and is shown once the switch is over.
    const QScopedValueRollback syncing(m_syncing, true);
    // The header goes over; the body left keeps a stand-in, so that it neither places nor follows
    // the header any more.
    disconnect(m_header, nullptr, shown, nullptr);
    dockHeader(body, m_header);
    dockHeader(shown, new QHeaderView(Qt::Horizontal));
    m_header->setOffset(body->horizontalScrollBar()->value());
    delete layout()->replaceWidget(shown, body);
    // The room of the body it replaces, now: a grid not shown (a page behind another) lays out only
    // when shown, and the new body would scroll its current row into a room of its first size.
    body->setGeometry(shown->geometry());
    shown->hide();
    body->show();
    // Laid out at once: what follows the switch measures the new body's room.
    if (isVisible())
        layout()->activate();
    setFocusProxy(body);
    if (focused)
        body->setFocus();
    if (body == m_table)
        m_table->fitRowHeight();
}

void GridView::dockHeader(QAbstractItemView* body, QHeaderView* header)
{
    if (auto* tree = qobject_cast<QTreeView*>(body))
        tree->setHeader(header);
    else
        static_cast<QTableView*>(body)->setHorizontalHeader(header);
    // A body without its model yet gives the header its selection with the model.
    if (body->selectionModel())
        header->setSelectionModel(body->selectionModel());
    // A view given a header turns its clicks and sort glyph off, as it does not sort itself (the
    // grid sorts), and decides whether its first column moves: the grid's header stays as it was.
    if (header == m_header) {
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setFirstSectionMovable(false);
    }
}

bool GridView::isExpanded(const QModelIndex& group) const
{
    return m_tree && m_tree->isExpanded(group);
}

GridView::~GridView()
{
    // A data set that is our child goes after this body has run: it must not call back into a grid
    // that is no longer one.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
}

void GridView::setDataSet(db::DataSet* dataSet)
{
    if (dataSet != m_dataSet) {
        if (m_dataSet)
            disconnect(m_dataSet, nullptr, this, nullptr);
        m_dataSet = dataSet;
        if (m_dataSet) {
            // Connected before the model's own: the grid knows the data set is going before its rows go.
            connect(m_dataSet, &QObject::destroyed, this, &GridView::dataSetDestroyed);
            connect(m_dataSet, &db::DataSet::currentRowChanged, this, &GridView::dataSetRowChanged);
            // Before the model's own: the model's reset that follows is a fill, not a new arrangement.
            connect(m_dataSet, &db::DataSet::rowsReset, this, [this] { m_filling = true; });
        }
        m_model->setDataSet(dataSet);
    }
    applyDeclaredColumns();
}

void GridView::dataSetDestroyed()
{
    // Often the window holding both is being destroyed: the model drops the rows next, and the grid's
    // widgets must not be rebuilt then (a new group-by chip in a dying window crashes).
    m_dataSetGone = true;
}

db::DataSet* GridView::dataSet() const
{
    return m_dataSet;
}

void GridView::setColumns(const GridColumns& columns)
{
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->setColumns(columns);
    applyDeclaredColumns();
}

void GridView::applyDeclaredColumns()
{
    m_hiddenByGrouping.clear();
    const GridColumns& columns = m_model->columns();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // A declared width never cuts the caption, before the first search as after it.
        m_header->resizeSection(int(c), std::max(columns[c].width, captionWidth(int(c))));
        m_header->setSectionHidden(int(c), !columns[c].visible);
    }
    m_indented = {-1, 0};
    widenForIndentation();
    // Columns declared over rows already there (a report's result) fit them as a fill does.
    if (m_dataSet && m_dataSet->isActive() && m_dataSet->recordCount() > 0)
        fitValuesToRoom();
}

void GridView::setGridStyle(const GridStyle& style)
{
    m_style = style;
    m_model->setStyle(style);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, style.background);
    palette.setColor(QPalette::Text, style.contentText);
    palette.setColor(QPalette::Highlight, style.selectionBackground);
    palette.setColor(QPalette::HighlightedText, style.selectionText);
    for (QAbstractItemView* body :
        {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_tree)}) {
        if (body) {
            body->setPalette(palette);
            body->setFont(style.font);
        }
    }
    // A style sheet gives the header a style of its own, costly to build: a grid never shown yet
    // (every window is created at start-up, most are never shown) takes it when it is first shown.
    if (m_shownOnce)
        m_header->setStyleSheet(style.headerSheet());
    else
        m_pendingHeaderSheet = style.headerSheet();
    m_footer->setColors(style.footerBackground, style.footerText);
    m_groupBox->setColors(style.groupBoxBackground, style.groupBoxText);
    setColors(m_filterBox, style.filterBoxBackground, style.filterBoxText);
    // The header's font may have grown: no caption is cut.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_header->resizeSection(c, std::max(m_header->sectionSize(c), captionWidth(c)));
}

bool GridView::event(QEvent* event)
{
    // Before the first paint; a polish is no moment for it, as every widget is polished as soon as
    // the event loop runs, shown or not.
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        if (!m_pendingHeaderSheet.isEmpty())
            m_header->setStyleSheet(std::exchange(m_pendingHeaderSheet, QString()));
    }
    // Once laid out at its shown size.
    if (event->type() == QEvent::Show && m_fitPending)
        QTimer::singleShot(0, this, [this] {
            if (m_fitPending)
                fitValuesToRoom();
        });
    return QWidget::event(event);
}

void GridView::setLevelCaption(const QString& caption)
{
    if (!m_levelCaption) {
        m_levelCaption = new QLabel(this);
        m_levelCaption->setObjectName(QStringLiteral("levelCaption"));
        QFont bold = m_levelCaption->font();
        bold.setBold(true);
        m_levelCaption->setFont(bold);
        m_levelCaption->setContentsMargins(4, 1, 4, 1);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_levelCaption);
    }
    m_levelCaption->setText(caption);
    m_levelCaption->setVisible(!caption.isEmpty());
}

QString GridView::levelCaption() const
{
    return m_levelCaption ? m_levelCaption->text() : QString();
}

void GridView::setGroupByBoxVisible(bool visible)
{
    m_groupBox->setVisible(visible);
}

void GridView::setNavigatorVisible(bool visible)
{
    m_navigator->setVisible(visible);
}

void GridView::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

void GridView::setColumnFiltersEnabled(bool enabled)
{
    if (!enabled)
        clearFilters();
    m_header->setFilterButtonsShown(enabled);
}

bool GridView::columnFiltersEnabled() const
{
    return m_header->filterButtonsShown();
}

void GridView::setColumnVisible(int column, bool visible)
{
    m_hiddenByGrouping.remove(column);
    m_header->setSectionHidden(column, !visible);
    widenForIndentation();
}

bool GridView::isColumnVisible(int column) const
{
    return column >= 0 && column < m_model->columnCount() && !m_header->isSectionHidden(column);
}

QList<int> GridView::visibleColumns() const
{
    QList<int> columns;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (logical >= 0 && logical < m_model->columnCount() && !m_header->isSectionHidden(logical))
            columns.append(logical);
    }
    return columns;
}

QList<int> GridView::exportedColumns() const
{
    QList<int> columns;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (isColumnVisible(logical) || m_hiddenByGrouping.contains(logical))
            columns.append(logical);
    }
    return columns;
}

const std::vector<int>& GridView::visibleRows() const
{
    return m_model->visibleRows();
}

bool GridView::isFiltered() const
{
    return m_model->isFiltered();
}

int GridView::focusedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    if (!m_view->selectionModel()->isRowSelected(current.row(), current.parent()))
        return -1;
    // A row inside a collapsed group is not seen, so no action may reach it.
    for (QModelIndex group = current.parent(); group.isValid(); group = group.parent()) {
        if (!isExpanded(group))
            return -1;
    }
    return m_model->dataSetRow(current);
}

void GridView::sortBy(int column, Qt::SortOrder order)
{
    m_header->setSortIndicator(column, order);
    if (m_model->sortColumn() != column || m_model->sortOrder() != order)
        m_model->sort(column, order);
}

void GridView::setFilter(int column, const GridFilter& filter)
{
    m_model->setFilter(column, filter);
}

void GridView::clearFilters()
{
    m_model->clearFilters();
}

void GridView::groupBy(int column, int level)
{
    QList<int> columns = m_model->groupColumns();
    columns.removeAll(column);
    if (level < 0 || level > columns.size())
        columns.append(column);
    else
        columns.insert(level, column);
    m_model->setGroupColumns(columns);
}

void GridView::ungroup(int column)
{
    QList<int> columns = m_model->groupColumns();
    columns.removeAll(column);
    m_model->setGroupColumns(columns);
}

void GridView::expandAll()
{
    if (m_tree)
        m_tree->expandAll();
}

void GridView::collapseAll()
{
    if (m_tree)
        m_tree->collapseAll();
}

int GridView::captionWidth(int column) const
{
    // The caption keeps clear of the section's padding, the sort glyph and the filter button. The header's
    // style sheet may draw in its own or the application's font rather than the grid's: the widest counts.
    const QString caption = m_model->columns().value(column).shownCaption();
    int width = 0;
    QList<QFont> measured; // each font once: measuring a text shapes it
    for (QFont font : {m_style.font, m_header->font(), QGuiApplication::font()}) {
        font.setBold(m_style.headerBold);
        if (measured.contains(font))
            continue;
        measured.append(font);
        width = std::max(width, QFontMetrics(font).horizontalAdvance(caption) + headerCaptionRoom);
    }
    return width;
}

int GridView::bestWidth(int column, int rows) const
{
    int width = captionWidth(column);
    // Measure only the longest texts: the width of a text grows with its length.
    constexpr size_t measured = 16;
    std::vector<QString> longest;
    for (const int row : m_model->visibleRows()) {
        if (rows-- == 0)
            break;
        const QVariant value = m_model->value(row, column);
        QString text = m_model->formatValue(value, column);
        // Every date-time of a column shows in the same width: one is enough.
        if (value.metaType().id() == QMetaType::QDateTime) {
            longest = {text};
            break;
        }
        if (longest.size() == measured && text.size() <= longest.back().size())
            continue;
        const auto at = std::upper_bound(longest.begin(), longest.end(), text,
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
        longest.insert(at, std::move(text));
        if (longest.size() > measured)
            longest.pop_back();
    }
    const QFontMetrics metrics(m_style.font);
    // A memo cell's button takes its right end.
    const int button = m_model->columns().value(column).memo ? 16 : 0;
    for (const QString& text : longest)
        width = std::max(width, metrics.horizontalAdvance(text) + 12 + button);
    return width;
}

void GridView::bestFit()
{
    for (const int column : visibleColumns())
        bestFitColumn(column);
}

int GridView::columnShare() const
{
    return std::max(m_view->viewport()->width(), 400) / 2;
}

void GridView::bestFitColumn(int column)
{
    // At most its share, but never less than the whole caption or the declared width.
    const int least = std::max(captionWidth(column), m_model->columns().value(column).width);
    m_header->resizeSection(column, std::max(least, std::min(bestWidth(column), columnShare())));
}

void GridView::fitValuesToRoom()
{
    m_fitPending = !isVisible();
    if (m_fitPending)
        return;
    // The rows of the first screens: a long fetch is not measured whole.
    constexpr int looked = 200;
    const QList<int> shown = visibleColumns();
    int room = m_view->viewport()->width();
    for (const int column : shown)
        room -= m_header->sectionSize(column);
    for (const int column : shown) {
        const int now = m_header->sectionSize(column);
        const int grow = std::min(bestWidth(column, looked), columnShare()) - now;
        if (grow <= 0 || grow > room)
            continue;
        m_header->resizeSection(column, now + grow);
        room -= grow;
    }
}

QPlainTextEdit* GridView::showMemo(const QModelIndex& index)
{
    const int row = m_model->dataSetRow(index);
    if (row < 0 || !m_dataSet)
        return nullptr;
    // A read-only memo below the cell with the whole text; a click elsewhere or Escape closes it.
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("memoPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* memo = new QPlainTextEdit(popup);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    memo->setPlainText(m_model->value(row, index.column()).toString());
    (new QVBoxLayout(popup))->addWidget(memo);
    popup->layout()->setContentsMargins(1, 1, 1, 1);
    const QRect cell = m_view->visualRect(index);
    popup->resize(std::max(cell.width(), 420), 220);
    popup->move(m_view->viewport()->mapToGlobal(cell.bottomLeft()));
    popup->show();
    memo->setFocus();
    return memo;
}

QPlainTextEdit* GridView::showMemo(int dataSetRow, int column)
{
    return showMemo(m_model->indexOfDataSetRow(dataSetRow).siblingAtColumn(column));
}

GridFilterPopup* GridView::showFilterPopup(int column)
{
    if (column < 0 || column >= m_model->columnCount() || !columnFiltersEnabled())
        return nullptr;
    auto* popup = new GridFilterPopup(m_model, column, this);
    const QPoint below(m_header->sectionViewportPosition(column), m_header->height());
    popup->move(m_header->viewport()->mapToGlobal(below));
    popup->show();
    return popup;
}

GridLayout GridView::gridLayout() const
{
    GridLayout layout;
    const GridColumns& columns = m_model->columns();
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int c = m_header->logicalIndex(visual);
        if (c < 0 || c >= columns.size())
            continue;
        GridLayout::Column column;
        column.field = columns[c].field;
        column.visible = !m_header->isSectionHidden(c) || m_hiddenByGrouping.contains(c);
        column.width = m_header->isSectionHidden(c)
            ? columns[c].width
            : m_header->sectionSize(c) - (c == m_indented.first ? m_indented.second : 0);
        column.filter = m_model->filter(c).toText();
        column.footer = columns[c].footer;
        column.group = columns[c].group;
        layout.columns.append(column);
    }
    if (m_model->sortColumn() >= 0) {
        layout.sortField = columns.value(m_model->sortColumn()).field;
        layout.sortDescending = m_model->sortOrder() == Qt::DescendingOrder;
    }
    for (const int c : m_model->groupColumns())
        layout.groupFields.append(columns.value(c).field);
    return layout;
}

void GridView::applyGridLayout(const GridLayout& layout)
{
    // Ungrouped first: the columns hidden by the grouping show again before the layout sets them.
    m_model->setGroupColumns({});
    int visual = 0;
    for (const GridLayout::Column& column : layout.columns) {
        const int c = m_model->columnOfField(column.field);
        if (c < 0)
            continue;
        m_header->moveSection(m_header->visualIndex(c), visual++);
        m_header->setSectionHidden(c, false);
        m_header->resizeSection(c, column.width);
        m_header->setSectionHidden(c, !column.visible);
        m_model->setSummaries(c, column.footer, column.group);
        m_model->setFilter(c, GridFilter::fromText(column.filter));
    }
    QList<int> groups;
    for (const QString& field : layout.groupFields)
        groups.append(m_model->columnOfField(field));
    m_model->setGroupColumns(groups);
    sortBy(m_model->columnOfField(layout.sortField), layout.sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString GridView::footerText(int column) const
{
    return m_model->footerText(column);
}

void GridView::modelReset()
{
    // The rows the model shows in groups need the tree; flat rows, as while a fetch runs, the table.
    showBody(m_model->isGrouped() ? static_cast<QAbstractItemView*>(tree()) : m_table);
    if (std::exchange(m_filling, false))
        fitValuesToRoom();
    if (!m_dataSet)
        return;
    const int row = m_dataSet->currentRow();
    if (m_model->indexOfDataSetRow(row).isValid()) {
        focusDataSetRow(row);
        return;
    }
    // The current row is filtered out: the first shown row becomes current.
    if (!m_model->visibleRows().empty())
        m_dataSet->setCurrentRow(m_model->visibleRows().front());
}

void GridView::arrangementChanged()
{
    // The grouping stays as it was when the data set went: its chips are left alone.
    if (!std::exchange(m_dataSetGone, false)) {
        QStringList captions;
        for (const int c : m_model->groupColumns())
            captions.append(m_model->columns().value(c).shownCaption());
        m_groupBox->setGroups(m_model->groupColumns(), captions);
        hideGroupedColumns();
        widenForIndentation();
    }
    QSet<int> filtered;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->filter(c).isActive())
            filtered.insert(c);
    }
    m_header->setFilteredColumns(filtered);
    m_filterText->setText(m_model->filterDescription());
    m_filterBox->setVisible(!filtered.isEmpty());
    m_footer->update();
}

void GridView::widenForIndentation()
{
    // Grouped rows are indented in the first shown column: it grows by that much, so its texts keep
    // their room.
    if (m_indented.first >= 0 && m_indented.first < m_model->columnCount())
        m_header->resizeSection(m_indented.first,
            std::max(captionWidth(m_indented.first), m_header->sectionSize(m_indented.first) - m_indented.second));
    m_indented = {-1, 0};
    const QList<int> shown = visibleColumns();
    if (shown.isEmpty() || m_model->groupColumns().isEmpty())
        return;
    // The rows are indented in that column whichever it is: not in the first of the data set, which
    // is hidden when the grid is grouped by it, or stands elsewhere once moved. A data row is
    // indented a step for each group level and one for the root's signs.
    if (tree()->treePosition() != shown.front())
        tree()->setTreePosition(shown.front());
    m_indented = {shown.front(), tree()->indentation() * int(m_model->groupColumns().size() + 1)};
    m_header->resizeSection(m_indented.first, m_header->sectionSize(m_indented.first) + m_indented.second);
}

void GridView::hideGroupedColumns()
{
    // A grouped column shows in its group rows, not as a column of its own, unless its rows show more.
    const QList<int> groups = m_model->groupColumns();
    for (auto it = m_hiddenByGrouping.begin(); it != m_hiddenByGrouping.end();) {
        if (groups.contains(*it)) {
            ++it;
            continue;
        }
        m_header->setSectionHidden(*it, false);
        it = m_hiddenByGrouping.erase(it);
    }
    for (const int c : groups) {
        // A date-time column groups by day: its rows keep their times in the column.
        const QString format = m_model->columns().value(c).format;
        if (format.contains(QLatin1Char('H')) || format.contains(QLatin1Char('h')))
            continue;
        if (c >= 0 && c < m_model->columnCount() && !m_header->isSectionHidden(c)) {
            m_header->setSectionHidden(c, true);
            m_hiddenByGrouping.insert(c);
        }
    }
}

void GridView::viewRowChanged(const QModelIndex& current)
{
    if (m_syncing || !m_dataSet)
        return;
    const int row = m_model->dataSetRow(current);
    if (row < 0)
        return;
    m_syncing = true;
    m_dataSet->setCurrentRow(row);
    m_syncing = false;
}

void GridView::dataSetRowChanged(int row)
{
    if (!m_syncing)
        focusDataSetRow(row);
}

void GridView::focusDataSetRow(int row)
{
    const QModelIndex index = m_model->indexOfDataSetRow(row);
    if (!index.isValid())
        return;
    m_syncing = true;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree()->expand(parent);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    m_syncing = false;
}

void GridView::navigate(GridNavigator::Button which)
{
    if (!m_dataSet)
        return;
    if (which == GridNavigator::Button::Refresh) {
        if (m_dataSet->isActive())
            refresh_keeping_record(m_dataSet);
        return;
    }
    const std::vector<int>& rows = m_model->visibleRows();
    if (rows.empty())
        return;
    const int last = int(rows.size()) - 1;
    const int position = m_model->displayPosition(m_dataSet->currentRow());
    int target = 0;
    switch (which) {
    case GridNavigator::Button::First:
        target = 0;
        break;
    case GridNavigator::Button::Prior:
        target = std::max(0, position - 1);
        break;
    case GridNavigator::Button::Next:
        target = position < 0 ? 0 : std::min(last, position + 1);
        break;
    default:
        target = last;
        break;
    }
    m_dataSet->setCurrentRow(rows[size_t(target)]);
    focusDataSetRow(rows[size_t(target)]);
}

} // namespace zx::ui
