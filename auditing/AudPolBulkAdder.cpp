#include "AudPolBulkAdder.h"

#include "AudPolAuditDialog.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/TextRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::auditing {

namespace {

const QStringList successNames {
    QStringLiteral("Success/Failure"), QStringLiteral("Success"), QStringLiteral("Failure")};

/// The success/failure column: a list of the three choices; the item keeps the id.
class SuccessDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(successNames);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::UserRole).toInt() - 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const int id = static_cast<QComboBox*>(editor)->currentIndex() + 1;
        model->setData(index, id, Qt::UserRole);
        model->setData(index, successNames.value(id - 1), Qt::DisplayRole);
    }
};

/// The grid of rows to audit; it tells whether a cell editor is open.
class BulkAdderGrid : public QTableView
{
public:
    using QTableView::QTableView;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
};

QStandardItem* flagItem(int value, bool userCheckable)
{
    auto* item = new QStandardItem;
    item->setCheckable(true);
    item->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    item->setEditable(false);
    if (!userCheckable)
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    return item;
}

} // namespace

AudPolBulkAdder::AudPolBulkAdder(
    const BulkAdderWords& words, const QStringList& columns, db::DataSet* policies, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , v_audit_success_clause(audit_success_clause(this))
    , CheckBox_ALL_Table(
          ui::named<QCheckBox>(this, QString::fromLatin1(words.checkAllTable), QStringLiteral("Check All")))
    , DBLookupComboBox_SF(new ui::DBLookupComboBox(this))
    , table(new QStandardItemModel(0, int(columns.size()), this))
    , grid(new BulkAdderGrid(this))
    , Label_Rec_No(new QLabel(QStringLiteral("Rec No = 0"), this))
    , Navigator(new ui::GridNavigator(this))
    , CheckBox_ALL_List(
          ui::named<QCheckBox>(this, QString::fromLatin1(words.checkAllList), QStringLiteral("Check All")))
    , checkList(new QListWidget(this))
    , Button_Add(ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , CheckBox_Status(ui::named<QCheckBox>(this, QStringLiteral("CheckBox_Status"), QStringLiteral("Active")))
    , cxPageControl(new QTabWidget(this))
    , Memo_Log(new QPlainTextEdit(this))
    , StatusBar1(new ui::StatusBar(this))
    , m_words(words)
    , m_policies(policies)
{
    setObjectName(QString::fromLatin1(words.instance));
    setWindowTitle(QString::fromLatin1(words.caption));
    // Shown from the modal policy editor, it takes the input while it is open.
    setWindowModality(Qt::ApplicationModal);
    DBLookupComboBox_SF->setObjectName(QStringLiteral("DBLookupComboBox_SF"));
    DBLookupComboBox_SF->setListSource(
        v_audit_success_clause, QStringLiteral("AUDIT_SUCCESS_ID"), {QStringLiteral("AUDIT_SUCCESS_NAME")});
    ui::InputColors::setEditable(DBLookupComboBox_SF, true);
    checkList->setObjectName(QString::fromLatin1(words.checkList));
    Memo_Log->setObjectName(QStringLiteral("Memo_Log"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    grid->setObjectName(QStringLiteral("cxGrid_Table"));
    table->setHorizontalHeaderLabels(columns);
    grid->setModel(table);
    grid->setItemDelegateForColumn(successColumn(), new SuccessDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->installEventFilter(this);
    // The navigator only moves between rows.
    Navigator->button(ui::GridNavigator::Button::Refresh)->hide();
    connect(Navigator, &ui::GridNavigator::clicked, this, [this](ui::GridNavigator::Button which) {
        const int rows = table->rowCount();
        if (rows == 0)
            return;
        const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
        int row = 0;
        switch (which) {
        case ui::GridNavigator::Button::Prior:
            row = std::max(0, current - 1);
            break;
        case ui::GridNavigator::Button::Next:
            row = std::min(rows - 1, current + 1);
            break;
        case ui::GridNavigator::Button::Last:
            row = rows - 1;
            break;
        default:
            break;
        }
        grid->setCurrentIndex(table->index(row, 1));
    });
    // A new row left is dropped, as it could never be posted; after the move, not amid a removal.
    connect(
        grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this] {
            if (m_blankRow.isValid() && grid->currentIndex().row() != m_blankRow.row())
                dropBlankRow();
        },
        Qt::QueuedConnection);

    auto* tablePanel = new QGroupBox(QString::fromLatin1(words.tablePanel));
    auto* tableLayout = new QVBoxLayout(tablePanel);
    auto* tableBar = new QHBoxLayout;
    tableBar->addWidget(CheckBox_ALL_Table);
    tableBar->addWidget(new QLabel(QStringLiteral("Success/Failure")));
    tableBar->addWidget(DBLookupComboBox_SF);
    tableBar->addStretch(1);
    tableLayout->addLayout(tableBar);
    tableLayout->addWidget(grid, 1);
    tableLayout->addWidget(Label_Rec_No);
    tableLayout->addWidget(Navigator);
    auto* listPanel = new QGroupBox(QString::fromLatin1(words.listPanel));
    m_list = new QVBoxLayout(listPanel);
    m_list->addWidget(CheckBox_ALL_List);
    m_list->addWidget(checkList, 1);
    auto* operations = new QWidget;
    m_operations = new QVBoxLayout(operations);
    auto* middle = new QHBoxLayout;
    middle->addWidget(tablePanel, 3);
    middle->addWidget(listPanel, 1);
    m_operations->addLayout(middle, 1);
    auto* logTab = new QGroupBox(QStringLiteral("Audit Operation result log"));
    auto* logLayout = new QVBoxLayout(logTab);
    logLayout->addWidget(Memo_Log);
    cxPageControl->addTab(operations, QStringLiteral("Audit Operations"));
    cxPageControl->addTab(logTab, QStringLiteral("Audit Operations Log"));
    auto* top = new QHBoxLayout;
    top->addWidget(cxPageControl, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Button_Add);
    side->addWidget(CheckBox_Status);
    side->addStretch(1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(StatusBar1);
    resize(1250, 700);

    connect(CheckBox_ALL_Table, &QCheckBox::clicked, this, &AudPolBulkAdder::CheckBox_ALL_TableClick);
    connect(CheckBox_ALL_List, &QCheckBox::clicked, this, &AudPolBulkAdder::CheckBox_ALL_ListClick);
    connect(Button_Add, &QPushButton::clicked, this, &AudPolBulkAdder::Button_AddClick);
}

int AudPolBulkAdder::successColumn() const
{
    return table->columnCount() - 1;
}

void AudPolBulkAdder::showEvent(QShowEvent* event)
{
    if (!v_audit_success_clause->isActive())
        v_audit_success_clause->open();
    QWidget::showEvent(event);
}

int AudPolBulkAdder::defaultSuccess() const
{
    return DBLookupComboBox_SF->hasValue() ? DBLookupComboBox_SF->keyValue().toInt() : 1;
}

void AudPolBulkAdder::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AudPolBulkAdder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid || event->type() != QEvent::KeyPress || static_cast<BulkAdderGrid*>(grid)->editing())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && m_blankRow.isValid()) {
        dropBlankRow();
        return true;
    }
    if (!m_keyboardRows || !m_filled)
        return QWidget::eventFilter(watched, event);
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        insertBlankRow();
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier && grid->currentIndex().isValid()) {
        const int row = grid->currentIndex().row();
        if (m_blankRow.isValid() && m_blankRow.row() == row)
            m_blankRow = QPersistentModelIndex();
        table->removeRow(row);
        if (table->rowCount() > 0)
            grid->setCurrentIndex(table->index(std::min(row, table->rowCount() - 1), 1));
        showRowCount();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AudPolBulkAdder::insertBlankRow()
{
    if (m_blankRow.isValid())
        return;
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    QList<QStandardItem*> items {flagItem(0, true)};
    for (int column = 1; column < successColumn(); ++column) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        items.append(item);
    }
    auto* success = new QStandardItem(successNames.value(defaultSuccess() - 1));
    success->setData(defaultSuccess(), Qt::UserRole);
    items.append(success);
    table->insertRow(row, items);
    m_blankRow = table->index(row, 1);
    grid->setCurrentIndex(table->index(row, 1));
    showRowCount();
}

void AudPolBulkAdder::dropBlankRow()
{
    if (!m_blankRow.isValid())
        return;
    const int row = m_blankRow.row();
    m_blankRow = QPersistentModelIndex();
    table->removeRow(row);
    showRowCount();
}

bool AudPolBulkAdder::hasUnpostedChange() const
{
    return static_cast<const BulkAdderGrid*>(grid)->editing() || m_blankRow.isValid();
}

void AudPolBulkAdder::showRowCount()
{
    Label_Rec_No->setText(QStringLiteral("Rec No = %1").arg(table->rowCount()));
}

void AudPolBulkAdder::clearTable()
{
    m_blankRow = QPersistentModelIndex();
    table->removeRows(0, table->rowCount());
    grid->setUpdatesEnabled(false);
}

void AudPolBulkAdder::appendRow(const QStringList& texts, const QList<int>& flags, int successId)
{
    QList<QStandardItem*> items {flagItem(CheckBox_ALL_Table->isChecked() ? 1 : 0, true)};
    for (const QString& text : texts) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        items.append(item);
    }
    for (int flag : flags)
        items.append(flagItem(flag, false));
    auto* success = new QStandardItem(successNames.value(successId - 1));
    success->setData(successId, Qt::UserRole);
    items.append(success);
    table->appendRow(items);
}

void AudPolBulkAdder::tableFilled()
{
    grid->setUpdatesEnabled(true);
    m_filled = true;
    m_blankRow = QPersistentModelIndex();
    showRowCount();
    if (table->rowCount() > 0) {
        grid->setCurrentIndex(table->index(0, 1));
        grid->setFocus();
    }
}

void AudPolBulkAdder::fillList(const QStringList& items)
{
    checkList->clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, checkList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void AudPolBulkAdder::CheckBox_ALL_TableClick()
{
    const Qt::CheckState state = CheckBox_ALL_Table->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < table->rowCount(); ++row)
        table->item(row, selectedColumn())->setCheckState(state);
    if (table->rowCount() > 0)
        grid->setCurrentIndex(table->index(0, 1));
}

void AudPolBulkAdder::CheckBox_ALL_ListClick()
{
    const Qt::CheckState state = CheckBox_ALL_List->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < checkList->count(); ++row)
        checkList->item(row)->setCheckState(state);
    if (checkList->count() > 0)
        checkList->setCurrentRow(0);
}

QString AudPolBulkAdder::statusText(bool active)
{
    return active ? QStringLiteral("Status Active") : QStringLiteral("Status Inactive");
}

bool AudPolBulkAdder::checkRun()
{
    const auto error = [](const QString& text) {
        shell::msg_dlg(text, QStringLiteral("Error"), 1, 1);
        return false;
    };
    if (!m_filled)
        return error(QStringLiteral("Data not opened !"));
    if (table->rowCount() == 0)
        return error(QStringLiteral("No record[s] found !"));
    if (!grid->currentIndex().isValid())
        return error(QStringLiteral("Select a record !"));
    // A success/failure still being chosen, or a new row, is not taken.
    if (hasUnpostedChange())
        return error(QStringLiteral("Unsaved record in %1 !").arg(QLatin1String(m_words.tablePanel)));
    bool anyRow = false;
    for (int row = 0; row < table->rowCount(); ++row)
        anyRow = anyRow || table->item(row, selectedColumn())->checkState() == Qt::Checked;
    if (!anyRow)
        return error(QString::fromLatin1(m_words.noneChosen));
    if (checkList->count() == 0)
        return error(QString::fromLatin1(m_words.emptyList));
    // Counting visits every item, each selected in turn.
    bool anyItem = false;
    for (int row = 0; row < checkList->count(); ++row) {
        checkList->setCurrentRow(row);
        anyItem = anyItem || checkList->item(row)->checkState() == Qt::Checked;
    }
    if (!anyItem) {
        checkList->setCurrentRow(0);
        return error(QString::fromLatin1(m_words.noneTicked));
    }
    return true;
}

void AudPolBulkAdder::Button_AddClick()
{
    if (!checkRun())
        return;
    Prompt_Errors = true;
    Memo_Log->clear();
    Memo_Log->appendPlainText(QString::fromLatin1(m_words.started)
        + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    const bool active = CheckBox_Status->isChecked();
    grid->setUpdatesEnabled(false);
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, selectedColumn())->checkState() != Qt::Checked)
            continue;
        grid->setCurrentIndex(table->index(row, 1));
        for (int index = 0; index < checkList->count(); ++index) {
            QListWidgetItem* item = checkList->item(index);
            checkList->setCurrentItem(item);
            if (item->checkState() != Qt::Checked)
                continue;
            const Pair pair = addPair(row, item->text(), active);
            if (!pair.error) {
                Memo_Log->appendPlainText(pair.head + QStringLiteral(": OK"));
                continue;
            }
            Memo_Log->appendPlainText(pair.head + QStringLiteral(": ") + *pair.error);
            if (Prompt_Errors
                && shell::msg_dlg(
                       shell::ora_err_text(*pair.error) + QStringLiteral(" Continue prompting error messages ?"),
                       QStringLiteral("Error"), 1, 3)
                    != 6)
                Prompt_Errors = false;
        }
    }
    if (table->rowCount() > 0)
        grid->setCurrentIndex(table->index(0, 1));
    grid->setUpdatesEnabled(true);
}

} // namespace zx::auditing
