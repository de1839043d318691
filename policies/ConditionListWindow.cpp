/*
 * Shows and edits the operand list of one condition of a policy family, read from the family's
 * "_cond_list" view filtered by a :COND_ID variable. openFor binds the condition and opens the
 * list when the session is connected, and showEvent opens it later if that could not happen yet.
 * The add panel (Edit1 and its Active box) inserts through the family's COND_LIST_INS procedure.
 * The save panel's Edit2 follows the grid's current entry and updates that entry by its LIST_ID,
 * and the side buttons delete the entry or switch its status. Both operand edits can also be
 * filled by the factor identity picker, through tags built from the window's object name.
 */
#include "ConditionListWindow.h"

#include "CaptionBand.h"
#include "FactorIdentityCaller.h"
#include "LookupData.h"
#include "RowAuditFields.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

ConditionListWindow::ConditionListWindow(const PolicyFamily& family, QWidget* parent)
    : QDialog(parent)
    , m_family(family)
{
    // The family's instance name is the window's object name, and tag() derives both picker tags
    // from it.
    setObjectName(family.instance(QStringLiteral("_cond_list")));
    setWindowTitle(QStringLiteral("Operand (NOT) IN List"));
    const QString view = family.view(QStringLiteral("_cond_list"));
    m_list = session_data_set(this, view,
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from %1 t").arg(view),
            QStringLiteral("where cond_id = :COND_ID"), QStringLiteral("order by t.list_id")});
    // :COND_ID is bound by openFor; until then the data set stays closed.
    m_list->declareVariable(QStringLiteral("COND_ID"), db::FieldType::Integer);
    shell::WindowRegistry::addDetailDataSet(m_list);

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The count summary on the operand column shows how many operands the condition has.
    cxGrid1->setColumns({
        {QStringLiteral("OPERAND_1"), QStringLiteral("Operand"), 260, true, {},
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        ui::GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Active"), 70),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 140, true, ui::GridColumn::dateTimeFormat},
    });
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(m_list);
    Button_Refresh = ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh"));
    Button_Del = ui::named<QPushButton>(this, QStringLiteral("Button_Del"), QStringLiteral("Delete"));
    Button_Status = ui::named<QPushButton>(this, QStringLiteral("Button_Status"), QStringLiteral("Status"));
    Button_Status->setStyleSheet(QStringLiteral("color: #800000;"));

    // Both operand edits get the same editable colouring; only the name differs.
    const auto operandEdit = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        ui::InputColors::setEditable(edit, true);
        return edit;
    };
    Edit2 = operandEdit(QStringLiteral("Edit2"));
    Button_Fct_Ident2 = ui::named<QPushButton>(this, QStringLiteral("Button_Fct_Ident2"), QStringLiteral("F.Id."));
    Button_Save = ui::named<QPushButton>(this, QStringLiteral("Button_Save"), QStringLiteral("Save"));
    Edit1 = operandEdit(QStringLiteral("Edit1"));
    Button_Fct_Ident1 = ui::named<QPushButton>(this, QStringLiteral("Button_Fct_Ident1"), QStringLiteral("F.Id."));
    CheckBox_Status1 = new QCheckBox(QStringLiteral("Active"), this);
    CheckBox_Status1->setObjectName(QStringLiteral("CheckBox_Status1"));
    Button_Add = ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, QStringLiteral("Operand (NOT) IN List")));
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_Refresh);
    buttons->addWidget(Button_Del);
    buttons->addStretch(1);
    buttons->addWidget(Button_Status);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);
    auto* savePanel = new QGroupBox(QStringLiteral("Operand in (NOT) IN List"), this);
    auto* saveRow = new QHBoxLayout(savePanel);
    saveRow->addWidget(new QLabel(QStringLiteral("Operand"), savePanel));
    saveRow->addWidget(Edit2, 1);
    saveRow->addWidget(Button_Fct_Ident2);
    saveRow->addWidget(Button_Save);
    layout->addWidget(savePanel);
    auto* addPanel = new QGroupBox(QStringLiteral("Add Operand to (NOT) IN List"), this);
    auto* addRow = new QHBoxLayout(addPanel);
    addRow->addWidget(new QLabel(QStringLiteral("Operand"), addPanel));
    addRow->addWidget(Edit1, 1);
    addRow->addWidget(Button_Fct_Ident1);
    addRow->addWidget(CheckBox_Status1);
    addRow->addWidget(Button_Add);
    layout->addWidget(addPanel);
    layout->addWidget(new RowAuditFields(m_list, this));
    layout->addWidget(StatusBar1);
    resize(640, 520);

    // The picker delivers a chosen identity to the edit registered under the tag it was opened
    // with. For an object name N, "N_1" goes to Edit1 and "N_2" goes to Edit2.
    register_identity_target(tag(1), Edit1);
    register_identity_target(tag(2), Edit2);
    connect(Button_Refresh, &QPushButton::clicked, this, &ConditionListWindow::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &ConditionListWindow::Button_AddClick);
    connect(Button_Save, &QPushButton::clicked, this, &ConditionListWindow::Button_SaveClick);
    connect(Button_Del, &QPushButton::clicked, this, &ConditionListWindow::Button_DelClick);
    connect(Button_Status, &QPushButton::clicked, this, &ConditionListWindow::Button_StatusClick);
    connect(Button_Fct_Ident1, &QPushButton::clicked, this, [this] { pick_factor_identity(tag(1)); });
    connect(Button_Fct_Ident2, &QPushButton::clicked, this, [this] { pick_factor_identity(tag(2)); });
    // Both a row move and a full reset refill the save panel, so Edit2 tracks whichever entry is
    // current after a refresh.
    connect(m_list, &db::DataSet::currentRowChanged, this, &ConditionListWindow::entryChanged);
    connect(m_list, &db::DataSet::rowsReset, this, &ConditionListWindow::entryChanged);
}

// For field 2 and object name N the tag is "N_2", the same string the F.Id. button passes to the
// picker.
QString ConditionListWindow::tag(int field) const
{
    return objectName() + QStringLiteral("_%1").arg(field);
}

bool ConditionListWindow::openFor(const QVariant& conditionId)
{
    // A null id is refused and the previous condition stays bound.
    if (conditionId.isNull())
        return false;
    m_conditionId = conditionId;
    // Closing first makes the next open run the query with the new :COND_ID and not the old one.
    m_list->close();
    m_list->setVariable(QStringLiteral("COND_ID"), conditionId);
    // Without a connected session the list stays closed, and showEvent opens it once a condition
    // is bound.
    if (m_list->session() && m_list->session()->isConnected())
        m_list->open();
    return true;
}

void ConditionListWindow::showEvent(QShowEvent* event)
{
    // Opens only a bound, still-closed list, so showing the window again keeps the current row and
    // does not query again.
    if (!m_conditionId.isNull() && !m_list->isActive() && m_list->session()->isConnected())
        m_list->open();
    QDialog::showEvent(event);
}

void ConditionListWindow::entryChanged()
{
    // The save panel shows the current entry's operand for editing.
    if (m_list->isActive() && m_list->recordCount() > 0 && m_list->currentRow() >= 0)
        Edit2->setText(m_list->fieldText(QStringLiteral("OPERAND_1")));
}

void ConditionListWindow::Button_RefreshClick()
{
    shell::refresh_if_open(m_list);
}

void ConditionListWindow::Button_AddClick()
{
    // The operand is checked before the condition, so an empty edit gets focus even when no
    // condition is bound.
    if (Edit1->text().isEmpty()) {
        shell::show_error(QStringLiteral("Enter Operand value in list !"));
        Edit1->setFocus();
        return;
    }
    if (m_conditionId.isNull())
        return void(shell::show_error(QStringLiteral("Select a record !")));
    // The arguments are the condition id, the operand text and the Active box as a flag.
    const bool added
        = shell::run_server_procedure({m_family.procedure(QStringLiteral("COND_LIST_INS")),
                                          {ServerArg::number(m_conditionId), ServerArg::text(Edit1->text()),
                                              ServerArg::flag(CheckBox_Status1->isChecked())}},
            {.statusText = QStringLiteral("Adding Operand in List..."),
                .status = shell::statusBarText(StatusBar1),
                .successText = QStringLiteral("Operand added to list !")});
    // On failure the entered operand and the Active box are left as they were, so the user can
    // retry.
    if (!added)
        return;
    // After a successful insert the list is read again so the new entry appears. The add panel is
    // then reset, with Active unticked.
    m_list->refresh();
    Edit1->clear();
    CheckBox_Status1->setChecked(false);
}

void ConditionListWindow::Button_SaveClick()
{
    // Saving needs a selected grid row, because the update targets that row's LIST_ID.
    if (!shell::check_grid_selection(cxGrid1))
        return;
    if (Edit2->text().isEmpty()) {
        shell::show_error(QStringLiteral("Enter Operand value in list !"));
        Edit2->setFocus();
        return;
    }
    // Only the current record is re-read on success, since the update changes no other row.
    if (shell::run_server_procedure(
            {m_family.procedure(QStringLiteral("COND_LIST_UPD")),
                {ServerArg::number(m_list->fieldValue(QStringLiteral("LIST_ID"))), ServerArg::text(Edit2->text())}},
            {.statusText = QStringLiteral("Saving Operand in List..."),
                .status = shell::statusBarText(StatusBar1),
                .successText = QStringLiteral("Operand saved to list !")}))
        m_list->refreshRecord();
}

void ConditionListWindow::Button_DelClick()
{
    // The confirmation comes only after a row is selected. A deletion refreshes the whole list
    // because the row no longer exists.
    if (shell::check_grid_selection(cxGrid1)
        && shell::confirmed_call(QStringLiteral("Delete selected Operand in List ?"),
            {m_family.procedure(QStringLiteral("COND_LIST_DEL")),
                {ServerArg::number(m_list->fieldValue(QStringLiteral("LIST_ID")))}},
            {.statusText = QStringLiteral("Deleting selected Operand in List..."),
                .status = shell::statusBarText(StatusBar1),
                .successText = QStringLiteral("Operand in List deleted !")}))
        m_list->refresh();
}

void ConditionListWindow::Button_StatusClick()
{
    // Switching the status changes only the selected row, so re-reading that record is enough.
    if (shell::check_grid_selection(cxGrid1)
        && shell::confirmed_call(QStringLiteral("Change selected Operand in List Active Status ?"),
            {m_family.procedure(QStringLiteral("COND_LIST_STAT")),
                {ServerArg::number(m_list->fieldValue(QStringLiteral("LIST_ID")))}},
            {.statusText = QStringLiteral("Changing Operand in List Active Status..."),
                .status = shell::statusBarText(StatusBar1),
                .successText = QStringLiteral("Operand in List Active Status changed !")}))
        m_list->refreshRecord();
}

} // namespace zx::policies
