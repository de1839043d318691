#include "DBLookupComboBox.h"

#include "FieldLink.h"
#include "InputColors.h"
#include "platform/db/DataSet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>

#include <algorithm>

namespace zx::ui {

namespace {

constexpr int keyRole = Qt::UserRole;
constexpr int rowRole = Qt::UserRole + 1;

bool sameKey(const QVariant& a, const QVariant& b)
{
    return !a.isNull() && !b.isNull() && a.toString() == b.toString();
}

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_items(qobject_cast<QStandardItemModel*>(model()))
{
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::picked);
    connect(this, &QComboBox::currentIndexChanged, this, &DBLookupComboBox::tipCutText);
}

DBLookupComboBox::DBLookupComboBox(db::DataSet* lookup, const QString& keyField, QWidget* parent)
    : DBLookupComboBox(lookup, keyField, {keyField}, parent)
{ }

DBLookupComboBox::DBLookupComboBox(
    db::DataSet* lookup, const QString& keyField, const QStringList& listFields, QWidget* parent)
    : DBLookupComboBox(parent)
{
    setListSource(lookup, keyField, listFields.isEmpty() ? QStringList {keyField} : listFields);
    InputColors::paint(this, InputColors::cream);
}

void DBLookupComboBox::setListSource(db::DataSet* lookup, const QString& keyField, const QStringList& listFields)
{
    for (auto& connection : m_connections)
        disconnect(connection);
    m_lookup = lookup;
    m_keyField = keyField;
    m_listFields = listFields.isEmpty() ? QStringList {keyField} : listFields;
    if (m_listViewMade)
        ensureListView();
    if (lookup) {
        m_connections[0] = connect(lookup, &db::DataSet::rowsReset, this, &DBLookupComboBox::rebuild);
        m_connections[1] = connect(lookup, &db::DataSet::opened, this, &DBLookupComboBox::rebuild);
        m_connections[2] = connect(lookup, &db::DataSet::closed, this, &DBLookupComboBox::rebuild);
    }
    rebuild();
}

void DBLookupComboBox::setListCaptions(const QStringList& captions)
{
    m_listCaptions = captions;
    m_items->setHorizontalHeaderLabels(captions);
    if (!m_listViewMade)
        return;
    if (auto* list = qobject_cast<QTreeView*>(QComboBox::view()))
        list->setHeaderHidden(captions.isEmpty());
}

QAbstractItemView* DBLookupComboBox::view() const
{
    ensureListView();
    return QComboBox::view();
}

void DBLookupComboBox::ensureListView() const
{
    m_listViewMade = true;
    if (m_listFields.size() <= 1 || qobject_cast<QTreeView*>(QComboBox::view()))
        return;
    auto* self = const_cast<DBLookupComboBox*>(this);
    auto* list = new QTreeView(self);
    list->setHeaderHidden(m_listCaptions.isEmpty());
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    self->setView(list);
}

db::DataSet* DBLookupComboBox::listSource() const
{
    return m_lookup;
}

void DBLookupComboBox::setKeyValue(const QVariant& key)
{
    const bool changed = !(key.isNull() && m_keyValue.isNull()) && !sameKey(key, m_keyValue);
    m_keyValue = key;
    showKey();
    if (currentIndex() >= 0)
        moveLookupTo(currentIndex());
    if (changed)
        Q_EMIT keyValueChanged(keyValue());
}

QVariant DBLookupComboBox::keyValue() const
{
    if (currentIndex() >= 0 || !m_lookup || !m_lookup->isActive())
        return m_keyValue;
    return {};
}

void DBLookupComboBox::showPopup()
{
    if (m_readOnly)
        return;
    if (m_dropDownWidth > 0) {
        // Its columns share the set width, the last taking what the others leave.
        if (auto* list = qobject_cast<QTreeView*>(view())) {
            list->header()->setStretchLastSection(true);
            list->header()->setSectionResizeMode(QHeaderView::Interactive);
            for (int column = 0; column + 1 < m_items->columnCount(); ++column)
                list->resizeColumnToContents(column);
        }
        view()->setMinimumWidth(0);
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        popup->setFixedWidth(m_dropDownWidth);
        return;
    }
    // The list shows every item whole, however narrow the box ("Access Control", not "Acc").
    int width = 0;
    for (int row = 0; row < m_items->rowCount(); ++row) {
        int rowWidth = 0;
        for (int column = 0; column < m_items->columnCount(); ++column) {
            if (const QStandardItem* item = m_items->item(row, column))
                rowWidth += view()->fontMetrics().horizontalAdvance(item->text()) + 16;
        }
        width = std::max(width, rowWidth);
    }
    int captionsWidth = 0;
    for (const QString& caption : m_listCaptions)
        captionsWidth += view()->fontMetrics().horizontalAdvance(caption) + 24;
    width = std::max(width, captionsWidth);
    view()->setMinimumWidth(width + view()->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    if (m_readOnly) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        clearValue();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_readOnly)
        QWidget::wheelEvent(event);
    else
        QComboBox::wheelEvent(event);
}

void DBLookupComboBox::rebuild()
{
    const QSignalBlocker blocker(this);
    m_items->clear();
    m_items->setColumnCount(int(m_listFields.size()));
    if (!m_listCaptions.isEmpty())
        m_items->setHorizontalHeaderLabels(m_listCaptions);
    if (m_lookup && m_lookup->isActive()) {
        const int key = m_lookup->fieldIndex(m_keyField);
        QList<int> shown;
        for (const QString& field : m_listFields)
            shown.append(m_lookup->fieldIndex(field));
        for (int row = 0; row < m_lookup->recordCount(); ++row) {
            QList<QStandardItem*> cells;
            for (int column : shown)
                cells.append(
                    new QStandardItem(column < 0 ? QString() : FieldLink::displayText(m_lookup->value(row, column))));
            cells.first()->setData(key < 0 ? QVariant() : m_lookup->value(row, key), keyRole);
            cells.first()->setData(row, rowRole);
            m_items->appendRow(cells);
        }
    }
    const QFontMetrics metrics = fontMetrics();
    m_longestText = 0;
    for (int row = 0; row < m_items->rowCount(); ++row)
        m_longestText = std::max(m_longestText, metrics.horizontalAdvance(m_items->item(row)->text()));
    updateGeometry();
    showKey();
}

QSize DBLookupComboBox::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    // Beyond this a text shows in the tooltip rather than widening its window without end.
    constexpr int widest = 320;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int needed = style()
                           ->sizeFromContents(QStyle::CT_ComboBox, &option,
                               QSize(std::min(m_longestText, widest), fontMetrics().height()), this)
                           .width();
    size.setWidth(std::max(size.width(), needed));
    return size;
}

QSize DBLookupComboBox::sizeHint() const
{
    return QComboBox::sizeHint().expandedTo(minimumSizeHint());
}

void DBLookupComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    tipCutText();
}

void DBLookupComboBox::tipCutText()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const bool cut = fontMetrics().horizontalAdvance(currentText()) > text.width();
    // A tooltip the window gave the box stays.
    if (!toolTip().isEmpty() && toolTip() != m_autoTip)
        return;
    m_autoTip = cut ? currentText() : QString();
    setToolTip(m_autoTip);
}

void DBLookupComboBox::showKey()
{
    int found = -1;
    for (int index = 0; found < 0 && index < m_items->rowCount(); ++index) {
        if (sameKey(m_items->item(index)->data(keyRole), m_keyValue))
            found = index;
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(found);
    tipCutText();
}

void DBLookupComboBox::picked(int index)
{
    if (index < 0)
        return;
    const QVariant key = m_items->item(index)->data(keyRole);
    if (sameKey(key, m_keyValue))
        return;
    m_keyValue = key;
    moveLookupTo(index);
    Q_EMIT keyValueChanged(m_keyValue);
}

void DBLookupComboBox::moveLookupTo(int index)
{
    const int row = m_items->item(index)->data(rowRole).toInt();
    if (m_lookup && m_lookup->isActive() && m_lookup->currentRow() != row)
        m_lookup->setCurrentRow(row);
}

} // namespace zx::ui
