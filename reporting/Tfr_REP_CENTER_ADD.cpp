/*
 * Implements a wizard window that defines a new report and saves it to the server. The user names
 * the report, picks a profile, writes base SQL and its parameters, and runs the SQL against
 * V_DATASET. That run fills dxMem_rep_col with the columns it finds. The user then copies columns
 * into dxMem_rpt_rep_col and flags some of them as search fields. dxMem_rpt_rep_col is shared by
 * the Report Columns grid and both Search Options grids (the right one through a filtering proxy).
 * Running again clears every chosen column, so columns are chosen after the last run. Add
 * validates all tabs, captures the result grid's layout texts and sends one report insert plus one
 * insert per parameter and per chosen column.
 */
#include "Tfr_REP_CENTER_ADD.h"

#include "ParamValueCheck.h"
#include "ReportStore.h"
#include "ReportTypes.h"
#include "ResultGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoryTable.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableViewParts.h"
#include "shell/ListGrid.h"
#include "shell/MsgDlg.h"
#include "shell/TextRoutines.h"
#include "shell/UnitDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::reporting {

// QPointer resets itself to null when the window it points to is destroyed, so a null test tells
// whether the window still exists.
QPointer<Tfr_REP_CENTER_ADD> fr_REP_CENTER_ADD;

using zx::shell::ServerArg;
using zx::shell::ServerCall;
using zx::ui::MemoryTable;

namespace {

// Used as this window's object name and passed to capture_report_texts; Add rewrites the names the
// captured texts carry under it.
const QString windowName = QStringLiteral("fr_REP_CENTER_ADD");

/// A cell edited through a fixed drop-down list.
class FixedListDelegate : public QStyledItemDelegate
{
public:
    FixedListDelegate(QStringList items, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_items(std::move(items))
    { }
    // QComboBox is not editable by default, so the user can commit only one of the listed items.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(m_items);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // On a non-editable combo, setCurrentText selects the matching item only when one exists;
        // otherwise the first item stays current, so an empty or unknown cell commits the first
        // item if the editor is accepted.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Writes under the default edit role, the same role setEditorData reads.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    QStringList m_items;
};

/// A search order from 0 to 255.
class OrderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Loading and saving are inherited, so the spin box's value is read and written directly; a
    // stored value outside 0..255 is clamped when shown and stays clamped if committed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, 255);
        return spin;
    }
};

/// The chosen columns that are search fields; name and caption shown read-only.
class SearchFieldsProxy : public QSortFilterProxyModel
{
public:
    // The proxy adds no columns and moves none, so a proxy column index maps to the same field
    // index of the table.
    explicit SearchFieldsProxy(MemoryTable* table, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_table(table)
    {
        setSourceModel(table);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The field name comes from the source column; QList::value returns an empty entry for an
        // out-of-range column, which matches neither name and leaves the cell editable.
        Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
        const QString field = m_table->fields().value(mapToSource(index).column()).name;
        // Only name and caption are locked here, so Search_Order and Search_Active stay editable
        // in the search grid.
        if (field == QLatin1String("Column_Name") || field == QLatin1String("Column_Caption"))
            flags &= ~Qt::ItemIsEditable;
        return flags;
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // The row passed in is a source row, so it is read straight from the table instead of
        // going through an index.
        return m_table->value(row, QStringLiteral("Search_Field")).toInt() == 1;
    }

private:
    MemoryTable* m_table;
};

// Every report grid uses this: rows are selected whole, only one at a time, rows are 20 pixels
// high and the last column fills the remaining width.
QTableView* tableOn(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* view = zx::ui::named<QTableView>(parent, QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setDefaultSectionSize(20);
    zx::ui::fit_header_captions(view);
    return view;
}

// Lets one table appear with different columns in different grids; a view column index equals the
// table's field index because each view shows the table or a proxy that keeps columns.
void showOnly(QTableView* view, const MemoryTable& table, const QStringList& fields)
{
    for (int column = 0; column < table.fields().size(); ++column)
        view->setColumnHidden(column, !fields.contains(table.fields().at(column).name));
}

// Caption options start checked, so generated captions use both options until the user clears
// them.
QCheckBox* option(QWidget* parent, const char* name, const char* caption)
{
    auto* box = zx::ui::named<QCheckBox>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    box->setChecked(true);
    return box;
}

// The two boxes belong to the caller; this only lays them out behind a "Caption" label and
// left-aligns them.
QGroupBox* optionsBox(QCheckBox* titleCase, QCheckBox* underscores, QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Options"), parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("Caption"), box));
    layout->addWidget(titleCase);
    layout->addWidget(underscores);
    layout->addStretch();
    return box;
}

/// A cell editor of the view is open (a value typed but not yet given to the table).
bool isEditing(const QTableView* view)
{
    // Qt parents open item editors to the view's viewport, so a focused direct child of the
    // viewport means an editor is open.
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->parentWidget() == view->viewport();
}

int currentRowOf(const QTableView* view)
{
    // Returns -1 when the grid has no current row; the delete handlers pass that value on
    // unchanged.
    return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

} // namespace

// Members are initialized in the order the class declares them, so the memory tables must come
// before the grids that tableOn builds over them. cxGrid_Rep_Col, cxGrid_Search_All and
// cxGrid_Search all show dxMem_rpt_rep_col, so a caption edited on one tab shows on the others.
Tfr_REP_CENTER_ADD::Tfr_REP_CENTER_ADD(QWidget* parent)
    : ActivatedWindow(parent)
    , v_rpt_profile(zx::ui::named<zx::db::DataSet>(this, QStringLiteral("v_rpt_profile"), zx::shell::DM->Zantorix))
    , V_DATASET(zx::ui::named<zx::db::DataSet>(this, QStringLiteral("V_DATASET"), zx::shell::DM->Zantorix))
    , P_RPT_REP_CURRVAL(
          zx::ui::named<zx::db::DataSet>(this, QStringLiteral("P_RPT_REP_CURRVAL"), zx::shell::DM->Zantorix))
    , dxMem_rep_prm(new MemoryTable(
          {{QStringLiteral("Param_Name"), QStringLiteral("Param. Name"), MemoryTable::Kind::Text, 30},
              {QStringLiteral("Param_Caption"), QStringLiteral("Param. Caption"), MemoryTable::Kind::Text, 30},
              {QStringLiteral("Param_Data_Type"), QStringLiteral("Data Type"), MemoryTable::Kind::Text, 50},
              {QStringLiteral("Param_Display_Type"), QStringLiteral("Display Type"), MemoryTable::Kind::Text, 50},
              {QStringLiteral("Time_End"), QStringLiteral("Time End"), MemoryTable::Kind::Flag},
              {QStringLiteral("Param_Value"), QStringLiteral("Param. Value"), MemoryTable::Kind::Text, 2000}},
          this))
    , dxMem_rep_col(new MemoryTable(
          {{QStringLiteral("Column_Name"), QStringLiteral("Column Name"), MemoryTable::Kind::Text, 30, true},
              {QStringLiteral("Col_Data_Type"), QStringLiteral("Data Type"), MemoryTable::Kind::Text, 200, true}},
          this))
    , dxMem_rpt_rep_col(new MemoryTable(
          {{QStringLiteral("Column_Name"), QStringLiteral("Column Name"), MemoryTable::Kind::Text, 30, true},
              {QStringLiteral("Col_Data_Type"), QStringLiteral("Data Type"), MemoryTable::Kind::Text, 200, true},
              {QStringLiteral("Column_Caption"), QStringLiteral("Caption"), MemoryTable::Kind::Text, 30},
              {QStringLiteral("Search_Field"), QStringLiteral("Search Field"), MemoryTable::Kind::Flag},
              {QStringLiteral("Search_Order"), QStringLiteral("Order"), MemoryTable::Kind::Integer},
              {QStringLiteral("Search_Active"), QStringLiteral("Active"), MemoryTable::Kind::Flag}},
          this))
    , cxPageControl_Rep(zx::ui::named<QTabWidget>(this, QStringLiteral("cxPageControl_Rep")))
    , Edit_Report_Name(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit_Report_Name")))
    , DBLookupComboBox_Profile(
          zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Profile")))
    , Memo_Rep_Desc(zx::ui::named<QPlainTextEdit>(this, QStringLiteral("Memo_Rep_Desc")))
    , Memo_Base_SQL(zx::ui::named<QPlainTextEdit>(this, QStringLiteral("Memo_Base_SQL")))
    , cxGrid_Prm(tableOn(this, "cxGrid_Prm", dxMem_rep_prm))
    , CheckBox_Prm_TC(option(this, "CheckBox_Prm_TC", "T-C"))
    , CheckBox_Prm_US(option(this, "CheckBox_Prm_US", "U-S"))
    , Rows_Top100(new QRadioButton(QStringLiteral("Top 100"), this))
    , Rows_Top1000(new QRadioButton(QStringLiteral("Top 1000"), this))
    , Rows_All(new QRadioButton(QStringLiteral("All"), this))
    , cxGrid_Col(tableOn(this, "cxGrid_Col", dxMem_rep_col))
    , cxGrid_Rep_Col(tableOn(this, "cxGrid_Rep_Col", dxMem_rpt_rep_col))
    , CheckBox_Col_TC(option(this, "CheckBox_Col_TC", "T-C"))
    , CheckBox_Col_US(option(this, "CheckBox_Col_US", "U-S"))
    , cxGrid_Search_All(tableOn(this, "cxGrid_Search_All", dxMem_rpt_rep_col))
    , cxGrid_Search(tableOn(this, "cxGrid_Search", new SearchFieldsProxy(dxMem_rpt_rep_col, this)))
    , Button_Add(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Grid_REP(new zx::ui::GridView(this))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral("Add Report"));
    resize(1000, 720);
    // The profile list is only given its SQL here; FormActivate opens it.
    v_rpt_profile->setSql(report_profile_sql());
    make_currval_call(*P_RPT_REP_CURRVAL);

    // Tab order matters: Add sends the user to tabs 0 to 3 by index, and showParameterValue relies
    // on the Base SQL tab being index 1.
    cxPageControl_Rep->addTab(buildReportTab(), QStringLiteral("Report"));
    cxPageControl_Rep->addTab(buildSqlTab(), QStringLiteral("Base SQL"));
    cxPageControl_Rep->addTab(buildColumnsTab(), QStringLiteral("Report Columns"));
    cxPageControl_Rep->addTab(buildSearchTab(), QStringLiteral("Search Options"));

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(cxPageControl_Rep, 1);
    auto* addColumn = new QVBoxLayout;
    addColumn->addWidget(Button_Add);
    addColumn->addStretch();
    topLayout->addLayout(addColumn);

    // The lower grid shows whatever V_DATASET returns when Run opens it.
    set_up_result_grid(*Grid_REP, V_DATASET);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(Grid_REP);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar1);

    connect(Button_Add, &QPushButton::clicked, this, &Tfr_REP_CENTER_ADD::Button_AddClick);
    // Each time a parameter name changes, its caption is rebuilt from the current option boxes,
    // which replaces any caption typed earlier. For example, "start_date" with only the box
    // captioned U-S checked becomes "start date".
    connect(dxMem_rep_prm, &MemoryTable::valueChanged, this, [this](int row, const QString& field) {
        if (field == QLatin1String("Param_Name"))
            dxMem_rep_prm->setValue(row, QStringLiteral("Param_Caption"),
                captionOf(dxMem_rep_prm->value(row, field).toString(), CheckBox_Prm_TC->isChecked(),
                    CheckBox_Prm_US->isChecked()));
    });
    // Both search grids share the ">" and "<" buttons, so the grid whose current row last became
    // valid is remembered. currentSearchRow then reads that grid.
    for (QTableView* view : {cxGrid_Search_All, cxGrid_Search}) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, view](const QModelIndex& current) {
                if (current.isValid())
                    m_lastSearchView = view;
            });
    }
    // FormCreate: "Top 100", and the right grid of "Search Options" shows the search fields only.
    Rows_Top100->setChecked(true);
}

// Creates a named button and connects its click to a member slot of this window.
QPushButton* Tfr_REP_CENTER_ADD::button(
    const QString& name, const QString& caption, void (Tfr_REP_CENTER_ADD::*click)())
{
    QPushButton* result = zx::ui::named<QPushButton>(this, name, caption);
    connect(result, &QPushButton::clicked, this, click);
    return result;
}

namespace {

/// "Previous" and "Next" only switch tabs.
QPushButton* stepButton(QTabWidget* tabs, int step, QWidget* parent)
{
    // A step of -1 builds "Previous" and any other step builds "Next". Each click moves the tab
    // index by the step; QTabWidget ignores an index out of range.
    QPushButton* result = zx::ui::named<QPushButton>(parent,
        step < 0 ? QStringLiteral("Button_Previous") : QStringLiteral("Button_Next"),
        step < 0 ? QStringLiteral("Previous") : QStringLiteral("Next"));
    QObject::connect(
        result, &QPushButton::clicked, tabs, [tabs, step] { tabs->setCurrentIndex(tabs->currentIndex() + step); });
    return result;
}

// The leading stretch pushes the buttons to the right edge.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* each : buttons)
        row->addWidget(each);
    return row;
}

} // namespace

QWidget* Tfr_REP_CENTER_ADD::buildReportTab()
{
    auto* page = new QWidget(this);
    // Report names longer than 100 characters cannot be typed.
    Edit_Report_Name->setMaxLength(100);
    // The lookup keeps PROFILE_ID as its key and shows PROFILE_NAME; Add sends the key as the
    // profile argument.
    DBLookupComboBox_Profile->setListSource(
        v_rpt_profile, QStringLiteral("PROFILE_ID"), {QStringLiteral("PROFILE_NAME")});
    // Memo_Base_SQL is painted here too, although it sits on the Base SQL tab, so every required
    // text input looks the same.
    for (QWidget* input : QList<QWidget*> {Edit_Report_Name, DBLookupComboBox_Profile, Memo_Rep_Desc, Memo_Base_SQL})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Report Name"), page));
    layout->addWidget(Edit_Report_Name);
    layout->addWidget(new QLabel(QStringLiteral("Profile"), page));
    layout->addWidget(DBLookupComboBox_Profile);
    layout->addWidget(new QLabel(QStringLiteral("Description"), page));
    layout->addWidget(Memo_Rep_Desc, 1);
    layout->addLayout(buttonRow({stepButton(cxPageControl_Rep, 1, page)}));
    return page;
}

QWidget* Tfr_REP_CENTER_ADD::buildSqlTab()
{
    auto* page = new QWidget(this);
    auto* sub = new QTabWidget(page);
    // showParameterValue finds this sub-tab widget by this name, and it relies on the parameters
    // page being sub-tab 1.
    sub->setObjectName(QStringLiteral("cxPageControl_SQL"));
    sub->addTab(Memo_Base_SQL, QStringLiteral("Base SQL Text"));

    auto* params = new QWidget(page);
    auto* paramsLayout = new QVBoxLayout(params);
    // Data and display types are picked from fixed lists. Run still checks them with
    // is_param_data_type and is_param_display_type.
    cxGrid_Prm->setItemDelegateForColumn(dxMem_rep_prm->fieldIndex(QStringLiteral("Param_Data_Type")),
        new FixedListDelegate(param_data_type_names(), this));
    cxGrid_Prm->setItemDelegateForColumn(dxMem_rep_prm->fieldIndex(QStringLiteral("Param_Display_Type")),
        new FixedListDelegate(param_display_type_names(), this));
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(zx::ui::with_record_count(cxGrid_Prm), 1);
    auto* gridButtons = new QVBoxLayout;
    gridButtons->addWidget(
        button(QStringLiteral("Button_Prm_Append"), QStringLiteral("Append"), &Tfr_REP_CENTER_ADD::appendParameter));
    gridButtons->addWidget(
        button(QStringLiteral("Button_Prm_Delete"), QStringLiteral("Delete"), &Tfr_REP_CENTER_ADD::deleteParameter));
    gridButtons->addStretch();
    gridRow->addLayout(gridButtons);
    paramsLayout->addLayout(gridRow, 1);
    paramsLayout->addWidget(optionsBox(CheckBox_Prm_TC, CheckBox_Prm_US, params));
    sub->addTab(params, QStringLiteral("Base SQL Parameters"));

    auto* rows = new QGroupBox(QStringLiteral("Report Rows"), page);
    rows->setObjectName(QStringLiteral("RadioGroup_Rows"));
    auto* rowsLayout = new QHBoxLayout(rows);
    // Adding the buttons to the group box's layout reparents them under the box. Auto-exclusive
    // radio buttons that share a parent allow only one to be checked.
    for (QRadioButton* each : {Rows_Top100, Rows_Top1000, Rows_All})
        rowsLayout->addWidget(each);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sub, 1);
    layout->addWidget(rows);
    layout->addLayout(
        buttonRow({button(QStringLiteral("Button_RUN"), QStringLiteral("Run"), &Tfr_REP_CENTER_ADD::Button_RUNClick),
            stepButton(cxPageControl_Rep, -1, page), stepButton(cxPageControl_Rep, 1, page)}));
    return page;
}

QWidget* Tfr_REP_CENTER_ADD::buildColumnsTab()
{
    auto* page = new QWidget(this);
    // Columns found by Run are read-only; they are only copied to the right grid.
    cxGrid_Col->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The search flags and order are hidden on this tab and edited on the Search Options tab.
    showOnly(cxGrid_Rep_Col, *dxMem_rpt_rep_col,
        {QStringLiteral("Column_Name"), QStringLiteral("Col_Data_Type"), QStringLiteral("Column_Caption")});
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(
        button(QStringLiteral("Button_Ins_One"), QStringLiteral(">"), &Tfr_REP_CENTER_ADD::Button_Ins_OneClick));
    moves->addWidget(
        button(QStringLiteral("Button_Ins_All"), QStringLiteral(">>"), &Tfr_REP_CENTER_ADD::Button_Ins_AllClick));
    moves->addWidget(
        button(QStringLiteral("Button_Del_One"), QStringLiteral("<"), &Tfr_REP_CENTER_ADD::Button_Del_OneClick));
    moves->addWidget(
        button(QStringLiteral("Button_Del_All"), QStringLiteral("<<"), &Tfr_REP_CENTER_ADD::Button_Del_AllClick));
    moves->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(zx::ui::with_record_count(cxGrid_Col), 1);
    grids->addLayout(moves);
    // The chosen-column grid gets twice the width of the found-column grid.
    grids->addWidget(zx::ui::with_record_count(cxGrid_Rep_Col), 2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grids, 1);
    layout->addWidget(optionsBox(CheckBox_Col_TC, CheckBox_Col_US, page));
    layout->addLayout(buttonRow({stepButton(cxPageControl_Rep, -1, page), stepButton(cxPageControl_Rep, 1, page)}));
    return page;
}

QWidget* Tfr_REP_CENTER_ADD::buildSearchTab()
{
    auto* page = new QWidget(this);
    // The left grid only picks a row to mark; the captions shown there are edited on the Report
    // Columns tab.
    cxGrid_Search_All->setEditTriggers(QAbstractItemView::NoEditTriggers);
    showOnly(cxGrid_Search_All, *dxMem_rpt_rep_col, {QStringLiteral("Column_Name"), QStringLiteral("Column_Caption")});
    // Name and caption show here read-only because of the proxy's flags; only order and the active
    // flag can be edited.
    showOnly(cxGrid_Search, *dxMem_rpt_rep_col,
        {QStringLiteral("Column_Name"), QStringLiteral("Column_Caption"), QStringLiteral("Search_Order"),
            QStringLiteral("Search_Active")});
    cxGrid_Search->setItemDelegateForColumn(
        dxMem_rpt_rep_col->fieldIndex(QStringLiteral("Search_Order")), new OrderDelegate(this));
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(
        button(QStringLiteral("Button_Search_Ins"), QStringLiteral(">"), &Tfr_REP_CENTER_ADD::Button_Search_InsClick));
    moves->addWidget(
        button(QStringLiteral("Button_Search_Del"), QStringLiteral("<"), &Tfr_REP_CENTER_ADD::Button_Search_DelClick));
    moves->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(zx::ui::with_record_count(cxGrid_Search_All), 1);
    grids->addLayout(moves);
    grids->addWidget(zx::ui::with_record_count(cxGrid_Search), 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grids, 1);
    // This is the last tab, so it only has a step back.
    layout->addLayout(buttonRow({stepButton(cxPageControl_Rep, -1, page)}));
    return page;
}

void Tfr_REP_CENTER_ADD::FormActivate()
{
    // The profile list is opened only while the session is connected, so activating the window
    // offline leaves it closed.
    if (zx::shell::DM->Zantorix->isConnected())
        zx::shell::open_if_closed(v_rpt_profile);
}

void Tfr_REP_CENTER_ADD::status(const QString& text)
{
    StatusBar1->setText(text);
}

// Underscores are replaced before init_cap runs, so init_cap sees space-separated words. For
// example, "ORDER_DATE" with both options becomes "ORDER DATE" before init_cap.
QString Tfr_REP_CENTER_ADD::captionOf(const QString& name, bool titleCase, bool underscoreToSpace)
{
    QString caption = name;
    if (underscoreToSpace)
        caption.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (titleCase)
        caption = zx::shell::init_cap(caption);
    return caption;
}

void Tfr_REP_CENTER_ADD::appendParameter()
{
    // The new row becomes current and its first cell, Param_Name, opens for editing at once.
    const int row = dxMem_rep_prm->appendRow();
    cxGrid_Prm->setCurrentIndex(dxMem_rep_prm->index(row, 0));
    cxGrid_Prm->edit(cxGrid_Prm->currentIndex());
}

void Tfr_REP_CENTER_ADD::deleteParameter()
{
    dxMem_rep_prm->deleteRow(currentRowOf(cxGrid_Prm));
}

bool Tfr_REP_CENTER_ADD::parametersUnsaved() const
{
    // A parameter counts as unsaved while an editor is open in its grid or while the table reports
    // a row as incomplete.
    return isEditing(cxGrid_Prm) || dxMem_rep_prm->firstIncompleteRow() >= 0;
}

void Tfr_REP_CENTER_ADD::Button_RUNClick()
{
    // Text made only of whitespace counts as no SQL.
    if (Memo_Base_SQL->toPlainText().trimmed().isEmpty()) {
        report_error(QStringLiteral("Enter Report SQL !"));
        Memo_Base_SQL->setFocus();
        return;
    }
    if (parametersUnsaved()) {
        report_error(QStringLiteral("Unsaved Base SQL Parameter record[s] !"));
        return;
    }
    if (!Rows_Top100->isChecked() && !Rows_Top1000->isChecked() && !Rows_All->isChecked()) {
        report_error(QStringLiteral("Choose a Report records option !"));
        return;
    }
    // The test values are checked as the reporting center checks them, before anything is emptied:
    // a mistyped value costs no chosen column.
    for (int row = 0; row < dxMem_rep_prm->count(); ++row) {
        const QString dataType = dxMem_rep_prm->value(row, QStringLiteral("Param_Data_Type")).toString();
        const QString displayType = dxMem_rep_prm->value(row, QStringLiteral("Param_Display_Type")).toString();
        const QString value = dxMem_rep_prm->value(row, QStringLiteral("Param_Value")).toString();
        // Rows with an unknown type are skipped here and caught by the second loop. Rows with no
        // test value are skipped entirely, so an empty value is bound as it stands.
        if (!is_param_data_type(dataType) || !is_param_display_type(displayType) || value.isEmpty())
            continue;
        const QString misfit = param_value_error(
            dxMem_rep_prm->value(row, QStringLiteral("Param_Name")).toString(), dataType, displayType, value);
        // Only the first misfit is reported, and the grid is moved onto that value so it can be
        // corrected.
        if (!misfit.isEmpty()) {
            report_error(misfit);
            showParameterValue(row);
            return;
        }
    }
    // From here on the run is destructive: found columns, chosen columns with their captions and
    // search flags, and the previous result are all discarded. An error below leaves them empty.
    dxMem_rep_col->clear();
    dxMem_rpt_rep_col->clear();
    clear_result(*Grid_REP, *V_DATASET);
    for (int row = 0; row < dxMem_rep_prm->count(); ++row) {
        const QString dataType = dxMem_rep_prm->value(row, QStringLiteral("Param_Data_Type")).toString();
        const QString displayType = dxMem_rep_prm->value(row, QStringLiteral("Param_Display_Type")).toString();
        if (!is_param_data_type(dataType)) {
            report_error(QStringLiteral("Unsupported Base SQL Parameter Data Type ") + dataType + QStringLiteral(" !"));
            // status(QString()) clears the status bar and ends the click in the same statement.
            return status(QString());
        }
        if (!is_param_display_type(displayType)) {
            report_error(
                QStringLiteral("Unsupported Base SQL Parameter Display Type ") + displayType + QStringLiteral(" !"));
            return status(QString());
        }
        const QString name = dxMem_rep_prm->value(row, QStringLiteral("Param_Name")).toString();
        // Each parameter becomes a variable of V_DATASET, typed by the field type mapped from its
        // report data type and bound to its test value.
        V_DATASET->declareVariable(name, field_type(*report_type(dataType)));
        V_DATASET->setVariable(name, dxMem_rep_prm->value(row, QStringLiteral("Param_Value")));
    }
    QString statement = Memo_Base_SQL->toPlainText();
    // Limits rows with Oracle's rownum unless "All" is chosen. For example, "select a from t" with
    // Top 100 becomes " select * from ( select a from t\n ) where rownum <= 100".
    if (!Rows_All->isChecked())
        // The closing bracket on a line of its own: base SQL ending in a "--" comment keeps it.
        statement = QStringLiteral(" select * from ( ") + statement + QStringLiteral("\n )")
            + QStringLiteral(" where rownum <= ")
            + (Rows_Top100->isChecked() ? QStringLiteral("100") : QStringLiteral("1000"));
    V_DATASET->setSqlText(statement);
    // In debug mode every bound variable and the final statement are traced before the run.
    if (zx::shell::debug_mode) {
        for (int i = 0; i < V_DATASET->variableCount(); ++i)
            report_trace(V_DATASET->variableName(i) + QStringLiteral(": ")
                + V_DATASET->variable(V_DATASET->variableName(i)).toString());
        report_trace(statement);
    }
    status(QStringLiteral("Running the Report SQL..."));
    // The status text is set before open and cleared after it.
    V_DATASET->open();
    status(QString());

    zx::ui::GridColumns columns;
    for (int column = 0; column < V_DATASET->fieldCount(); ++column) {
        const QString name = V_DATASET->fields().at(size_t(column)).name;
        // The type the server described for the column, named by the binding.
        const QString type = zx::db::describedTypeName(V_DATASET->columnTypes().at(size_t(column)));
        // A column whose type has no report type is reported and left out of both the found
        // columns and the result grid. Later columns are still processed.
        if (!report_type(type)) {
            report_error(QStringLiteral("Unsupported field type ") + type + QStringLiteral(" for Field ") + name
                + QStringLiteral(" in Dataset columns !"));
            continue;
        }
        dxMem_rep_col->appendRow({name, type});
        // columns.isEmpty() is true only for the first column kept, so only that column gets the
        // final argument set.
        columns.append(result_column(name, name, *report_type(type), columns.isEmpty()));
    }
    Grid_REP->setColumns(columns);
    // Selecting the first found column lets ">" work without a click in the grid.
    if (dxMem_rep_col->count() > 0)
        cxGrid_Col->setCurrentIndex(dxMem_rep_col->index(0, 0));
}

void Tfr_REP_CENTER_ADD::showParameterValue(int row)
{
    // Tab 1 is Base SQL, and sub-tab 1 is its parameter grid.
    cxPageControl_Rep->setCurrentIndex(1);
    if (auto* sub = findChild<QTabWidget*>(QStringLiteral("cxPageControl_SQL")))
        sub->setCurrentIndex(1);
    // The current cell is the row's Param_Value cell, so the user lands on the value that failed.
    cxGrid_Prm->setCurrentIndex(dxMem_rep_prm->index(row, dxMem_rep_prm->fieldIndex(QStringLiteral("Param_Value"))));
    cxGrid_Prm->setFocus();
}

void Tfr_REP_CENTER_ADD::appendChosen(int discoveredRow)
{
    // A chosen column copies name and type from the found row. Its caption follows the Report
    // Columns option boxes at the moment of copying.
    const QString name = dxMem_rep_col->value(discoveredRow, QStringLiteral("Column_Name")).toString();
    // The three trailing zeros leave a new column out of search and give it order 0 and an
    // inactive flag.
    dxMem_rpt_rep_col->appendRow({name, dxMem_rep_col->value(discoveredRow, QStringLiteral("Col_Data_Type")),
        captionOf(name, CheckBox_Col_TC->isChecked(), CheckBox_Col_US->isChecked()), 0, 0, 0});
}

void Tfr_REP_CENTER_ADD::Button_Ins_OneClick()
{
    const int row = currentRowOf(cxGrid_Col);
    if (row < 0)
        return;
    // Columns are unique by name. The same found column cannot be added twice, though ">>" can
    // later replace all of them.
    if (dxMem_rpt_rep_col->findRow(
            QStringLiteral("Column_Name"), dxMem_rep_col->value(row, QStringLiteral("Column_Name")))
        >= 0) {
        report_error(QStringLiteral("Column already declared !"));
        return;
    }
    appendChosen(row);
}

void Tfr_REP_CENTER_ADD::Button_Ins_AllClick()
{
    // Clearing first keeps names unique, but it also drops captions and search settings made so
    // far and regenerates every caption.
    dxMem_rpt_rep_col->clear();
    for (int row = 0; row < dxMem_rep_col->count(); ++row)
        appendChosen(row);
    // The first chosen column becomes current so "<" has a row to remove at once.
    if (dxMem_rpt_rep_col->count() > 0)
        cxGrid_Rep_Col->setCurrentIndex(dxMem_rpt_rep_col->index(0, 0));
}

void Tfr_REP_CENTER_ADD::Button_Del_OneClick()
{
    // Deletes the current chosen column together with its search settings, since these live in the
    // same row.
    dxMem_rpt_rep_col->deleteRow(currentRowOf(cxGrid_Rep_Col));
}

void Tfr_REP_CENTER_ADD::Button_Del_AllClick()
{
    dxMem_rpt_rep_col->clear();
}

int Tfr_REP_CENTER_ADD::currentSearchRow() const
{
    // The row current now in the grid focused last: the chosen columns may have changed since.
    if (!m_lastSearchView)
        return -1;
    const QModelIndex current = m_lastSearchView->currentIndex();
    if (!current.isValid())
        return -1;
    // Rows in the search grid are proxy rows, and setValue takes table rows, so they are mapped to
    // the source. For example, proxy row 0 may be table row 3.
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(m_lastSearchView->model());
    return proxy ? proxy->mapToSource(current).row() : current.row();
}

void Tfr_REP_CENTER_ADD::Button_Search_InsClick()
{
    const int row = currentSearchRow();
    // Marking a row that is already a search field changes nothing.
    if (row >= 0)
        dxMem_rpt_rep_col->setValue(row, QStringLiteral("Search_Field"), 1);
    // invalidate reruns filterAcceptsRow over every row, so the right grid picks up the new flag
    // at once.
    qobject_cast<QSortFilterProxyModel*>(cxGrid_Search->model())->invalidate();
}

void Tfr_REP_CENTER_ADD::Button_Search_DelClick()
{
    const int row = currentSearchRow();
    if (row >= 0) {
        // Order and the active flag are reset along with the flag, so a column marked again starts
        // from 0.
        for (const char* field : {"Search_Field", "Search_Order", "Search_Active"})
            dxMem_rpt_rep_col->setValue(row, QString::fromLatin1(field), 0);
    }
    qobject_cast<QSortFilterProxyModel*>(cxGrid_Search->model())->invalidate();
}

void Tfr_REP_CENTER_ADD::Button_AddClick()
{
    // A tab of -1 keeps the current tab, and a null focus leaves focus where it is.
    const auto stop = [this](const QString& message, int tab, QWidget* focus) {
        report_error(message);
        if (tab >= 0)
            cxPageControl_Rep->setCurrentIndex(tab);
        if (focus)
            focus->setFocus();
    };
    // Checks run in tab order, and only the first failure is reported.
    if (Edit_Report_Name->text().isEmpty())
        return stop(QStringLiteral("Enter Report Name !"), 0, Edit_Report_Name);
    if (!DBLookupComboBox_Profile->hasValue())
        return stop(QStringLiteral("Enter Report Profile !"), 0, DBLookupComboBox_Profile);
    if (Memo_Base_SQL->toPlainText().trimmed().isEmpty())
        return stop(QStringLiteral("Enter Report SQL !"), 1, Memo_Base_SQL);
    if (parametersUnsaved())
        return stop(QStringLiteral("Unsaved Base SQL Parameter record[s] !"), -1, nullptr);
    // Editors in cxGrid_Search_All never open because its edit triggers are off, so only the two
    // editable column grids are checked.
    if (isEditing(cxGrid_Rep_Col) || isEditing(cxGrid_Search) || dxMem_rpt_rep_col->firstIncompleteRow() >= 0)
        return stop(QStringLiteral("Unsaved record in Report Columns !"), -1, nullptr);
    if (dxMem_rpt_rep_col->count() == 0)
        return stop(QStringLiteral("No Report Columns found, continue !"), 2, nullptr);
    // At least one chosen column must be flagged as a search field.
    if (dxMem_rpt_rep_col->findRow(QStringLiteral("Search_Field"), 1) < 0)
        return stop(QStringLiteral("Choose at least one Column for Search Options !"), 3, nullptr);

    // The report name becomes the grid link's title before the layout texts are captured.
    Grid_Report_Link.title = Edit_Report_Name->text();
    std::optional<ReportTexts> texts = capture_report_texts(*Grid_REP, Grid_Report_Link, windowName);
    // An empty result ends the save without a message from this method; nothing has been sent to
    // the server yet.
    if (!texts)
        return;
    // The names under the wizard's window become names under the reporting center's.
    texts->layout.replace(QStringLiteral("REP_CENTER_ADD"), QStringLiteral("REP_CENTER"), Qt::CaseInsensitive);
    // So does the print setup's section, which the centre reads under its own window name.
    texts->printSetup.replace(QStringLiteral("fr_REP_CENTER_ADD.Grid_Report_Link"),
        QStringLiteral("fr_REP_CENTER.Grid_Report_Link"), Qt::CaseInsensitive);
    status(QStringLiteral("Saving the new report..."));
    // Argument order: profile key, report name, description, base SQL, layout text and print setup
    // text.
    const ServerCall insert {QStringLiteral("P_RPT_REP_INS"),
        {ServerArg::number(DBLookupComboBox_Profile->keyValue()), ServerArg::text(Edit_Report_Name->text()),
            ServerArg::text(Memo_Rep_Desc->toPlainText()), ServerArg::text(Memo_Base_SQL->toPlainText()),
            ServerArg::text(texts->layout), ServerArg::text(texts->printSetup)}};
    // Builds the detail calls once the new report's id is known: one parameter insert per
    // parameter row, then one column insert per chosen column, each starting with that id.
    const auto parts = [this](const QVariant& newId) {
        QList<ServerCall> calls;
        const auto text = [](const MemoryTable* table, int row, const char* field) {
            return ServerArg::text(table->value(row, QString::fromLatin1(field)).toString());
        };
        for (int row = 0; row < dxMem_rep_prm->count(); ++row) {
            calls.append({QStringLiteral("P_RPT_REP_PRM_INS"),
                {ServerArg::number(newId), text(dxMem_rep_prm, row, "Param_Name"),
                    text(dxMem_rep_prm, row, "Param_Data_Type"), text(dxMem_rep_prm, row, "Param_Display_Type"),
                    text(dxMem_rep_prm, row, "Param_Caption"),
                    ServerArg::flag(dxMem_rep_prm->value(row, QStringLiteral("Time_End")).toInt() == 1)}});
        }
        for (int row = 0; row < dxMem_rpt_rep_col->count(); ++row) {
            const auto number
                = [&](const char* field) { return dxMem_rpt_rep_col->value(row, QString::fromLatin1(field)).toInt(); };
            // Search_Order is sent as a number; the two search flags are true only when their
            // value is 1. The last three arguments are always null.
            calls.append({QStringLiteral("P_RPT_REP_COL_INS"),
                {ServerArg::number(newId), text(dxMem_rpt_rep_col, row, "Column_Name"),
                    text(dxMem_rpt_rep_col, row, "Col_Data_Type"), text(dxMem_rpt_rep_col, row, "Column_Caption"),
                    ServerArg::flag(number("Search_Field") == 1), ServerArg::number(number("Search_Order")),
                    ServerArg::flag(number("Search_Active") == 1), ServerArg::null(), ServerArg::null(),
                    ServerArg::null()}});
        }
        return calls;
    };
    // insert_report receives the report insert, the currval dataset prepared in the constructor,
    // the detail builder, the status bar, the id label and the success message, with SqlThenId as
    // its trace mode.
    insert_report(insert, *P_RPT_REP_CURRVAL, parts, StatusBar1, QStringLiteral("Report Id: "),
        QStringLiteral("New Report saved !"), CurrvalTrace::SqlThenId);
    status(QString());
}

} // namespace zx::reporting
