#include "ReportDetailDialogs.h"

#include "ReportStore.h"
#include "ReportTypes.h"
#include "Tfr_REP_CENTER.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/AuditFieldRows.h"
#include "shell/ListGrid.h"
#include "shell/UnitDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zx::reporting {

using zx::shell::ServerArg;
using zx::shell::ServerCall;
using zx::ui::InputColors;

namespace {

QPushButton* mainButtonFor(zx::shell::RecordDialog::Mode mode, QWidget* parent)
{
    const bool add = mode == zx::shell::RecordDialog::Mode::Add;
    return zx::ui::named<QPushButton>(parent, add ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
        add ? QStringLiteral("Add") : QStringLiteral("Save"));
}

QComboBox* fixedList(const char* name, const QStringList& items, QWidget* parent)
{
    auto* box = zx::ui::named<QComboBox>(parent, QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

zx::db::DataSet* lookupSet(const QString& name, const QStringList& sql, QObject* parent)
{
    auto* set = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    set->setObjectName(name);
    set->setSql(sql);
    return set;
}

void openIfClosed(zx::db::DataSet* set)
{
    if (zx::shell::DM->Zantorix->isConnected())
        zx::shell::open_if_closed(set);
}

} // namespace

// The frame ---------------------------------------------------------------------------------------

namespace {

/// The room of a title bar's icon and buttons beside its caption.
constexpr int titleBarButtons = 120;

} // namespace

ReportDetailDialog::ReportDetailDialog(Mode mode, Tfr_REP_CENTER* center, zx::db::DataSet* rows,
    const QString& keyField, const QString& word, const QString& caption)
    : RecordDialog(mode, center)
    , DBEdit_Report(new zx::ui::DBEdit(this))
    , mainButton(mainButtonFor(mode, this))
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_center(center)
    , m_rows(rows)
    , m_form(new QFormLayout)
    , m_word(word)
{
    setWindowTitle(caption);
    setModal(true);
    DBEdit_Report->setObjectName(QStringLiteral("DBEdit_Report"));
    InputColors::setEditable(DBEdit_Report, false);
    m_form->addRow(QStringLiteral("Report"), DBEdit_Report);
    setStatusBar(StatusBar1);
    if (mode == Mode::Add) {
        bindParentKey(center->v_rpt_rep, QStringLiteral("REPORT_ID"));
        DBEdit_Report->setDataBinding(center->v_rpt_rep, QStringLiteral("REPORT_NAME"));
        setParentList(rows, ParentRefresh::Refresh);
    } else {
        bindParentKey(rows, keyField);
        DBEdit_Report->setDataBinding(rows, QStringLiteral("REPORT_NAME"));
        setParentList(rows, ParentRefresh::RefreshRecord);
        setCloseAfterSave(true);
    }
    connect(mainButton, &QPushButton::clicked, this, &ReportDetailDialog::mainButtonClick);
}

void ReportDetailDialog::finishLayout()
{
    if (mode() == Mode::Edit)
        zx::shell::add_audit_fields(this, m_form, m_rows, {.userUpd = "User Upd."});
    zx::ui::lay_out_form_dialog(this, m_form, {mainButton}, StatusBar1);
    // The title bar shows the whole caption beside the window's buttons.
    QFont title = QApplication::font();
    title.setBold(true);
    const int needed = QFontMetrics(title).horizontalAdvance(windowTitle()) + titleBarButtons;
    if (sizeHint().width() < needed)
        resize(needed, sizeHint().height());
}

zx::shell::ServerCallOptions ReportDetailDialog::callOptions() const
{
    const bool add = mode() == Mode::Add;
    zx::shell::ServerCallOptions options;
    options.statusText
        = (add ? QStringLiteral("Adding Report ") : QStringLiteral("Saving Report ")) + m_word + QStringLiteral("...");
    options.successText
        = QStringLiteral("Report ") + m_word + (add ? QStringLiteral(" added !") : QStringLiteral(" saved !"));
    return options;
}

void ReportDetailDialog::lockNative(const QList<QWidget*>& inputs, bool native)
{
    for (QWidget* input : inputs) {
        InputColors::setEditable(input, !native);
        if (native)
            InputColors::paint(input, nativeLockColour);
    }
}

bool ReportDetailDialog::isNativeRow() const
{
    return m_rows && m_rows->fieldValue(QStringLiteral("REP_NATIVE")).toLongLong() == 1;
}

void ReportDetailDialog::mainButtonClick()
{
    save();
}

// Columns -----------------------------------------------------------------------------------------

ReportColumnDialog::ReportColumnDialog(Mode mode, Tfr_REP_CENTER* center)
    : ReportDetailDialog(mode, center, center->v_rpt_rep_col, QStringLiteral("COLUMN_ID"), QStringLiteral("Column"),
        mode == Mode::Add ? QStringLiteral("Add Report Column") : QStringLiteral("Report Column"))
    , Edit1(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit1")))
    , cxComboBox1(fixedList("cxComboBox1", report_type_names(), this))
    , Edit2(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit2")))
    , CheckBox_S_F(zx::ui::named<QCheckBox>(this, QStringLiteral("CheckBox_S_F"), QStringLiteral("Search Field")))
    , CheckBox_S_A(zx::ui::named<QCheckBox>(this, QStringLiteral("CheckBox_S_A"), QStringLiteral("Search Active")))
    , JvSpinEdit_SO(zx::ui::named<QSpinBox>(this, QStringLiteral("JvSpinEdit_SO")))
    , DBLookupComboBox_Opr(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Opr")))
    , Edit_Operand_1(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit_Operand_1")))
    , Edit_Operand_2(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit_Operand_2")))
    , v_sys_operation_code(lookupSet(QStringLiteral("v_sys_operation_code"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_operation_code t"),
              QStringLiteral("order by t.code_symbol")},
          this))
{
    Edit1->setMaxLength(30);
    ui::upper_case_input(Edit1);
    Edit2->setMaxLength(30);
    Edit_Operand_1->setMaxLength(1024);
    Edit_Operand_2->setMaxLength(1024);
    JvSpinEdit_SO->setRange(0, 255);
    DBLookupComboBox_Opr->setListSource(
        v_sys_operation_code, QStringLiteral("CODE_ID"), {QStringLiteral("CODE_SYMBOL")});
    for (QWidget* input : QList<QWidget*> {
             Edit1, cxComboBox1, Edit2, JvSpinEdit_SO, DBLookupComboBox_Opr, Edit_Operand_1, Edit_Operand_2})
        InputColors::paint(input, InputColors::cream);
    form()->addRow(QStringLiteral("Name"), Edit1);
    form()->addRow(QStringLiteral("Data Type"), cxComboBox1);
    form()->addRow(QStringLiteral("Caption"), Edit2);
    form()->addRow(QString(), CheckBox_S_F);
    form()->addRow(QString(), CheckBox_S_A);
    form()->addRow(QStringLiteral("Search Order"), JvSpinEdit_SO);
    form()->addRow(QStringLiteral("Operation"), DBLookupComboBox_Opr);
    form()->addRow(QStringLiteral("Operand 1"), Edit_Operand_1);
    form()->addRow(QStringLiteral("Operand 2"), Edit_Operand_2);
    setEntryInputs({Edit1, cxComboBox1, Edit2, DBLookupComboBox_Opr, Edit_Operand_1, Edit_Operand_2});
    finishLayout();
}

void ReportColumnDialog::showEvent(QShowEvent* event)
{
    ReportDetailDialog::showEvent(event);
    openIfClosed(v_sys_operation_code);
    if (mode() == Mode::Edit)
        lockNative({Edit1, cxComboBox1, Edit2}, isNativeRow());
}

void ReportColumnDialog::loadRow(const zx::db::DataSet& row)
{
    openIfClosed(v_sys_operation_code);
    Edit1->setText(row.fieldText(QStringLiteral("COLUMN_NAME")));
    cxComboBox1->setCurrentIndex(cxComboBox1->findText(row.fieldText(QStringLiteral("COL_DATA_TYPE"))));
    Edit2->setText(row.fieldText(QStringLiteral("COLUMN_CAPTION")));
    CheckBox_S_F->setChecked(row.fieldValue(QStringLiteral("SEARCH_FIELD")).toLongLong() == 1);
    JvSpinEdit_SO->setValue(row.fieldValue(QStringLiteral("SEARCH_ORDER")).toInt());
    CheckBox_S_A->setChecked(row.fieldValue(QStringLiteral("SEARCH_ACTIVE")).toLongLong() == 1);
    DBLookupComboBox_Opr->setKeyValue(row.fieldValue(QStringLiteral("OPR_CODE_ID")));
    Edit_Operand_1->setText(row.fieldText(QStringLiteral("OPERAND_1")));
    Edit_Operand_2->setText(row.fieldText(QStringLiteral("OPERAND_2")));
}

bool ReportColumnDialog::validate()
{
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter Column Name !"), Edit1);
    if (cxComboBox1->currentText().isEmpty())
        return fail(QStringLiteral("Enter Column Data Type !"), cxComboBox1);
    if (Edit2->text().isEmpty())
        return fail(QStringLiteral("Enter Column Caption !"), Edit2);
    return true;
}

QList<ServerCall> ReportColumnDialog::serverCalls() const
{
    return {{mode() == Mode::Add ? QStringLiteral("P_RPT_REP_COL_INS") : QStringLiteral("P_RPT_REP_COL_UPD"),
        {parentKey(), ServerArg::text(Edit1->text()), ServerArg::text(cxComboBox1->currentText()),
            ServerArg::text(Edit2->text()), ServerArg::flag(CheckBox_S_F->isChecked()),
            ServerArg::number(JvSpinEdit_SO->value()), ServerArg::flag(CheckBox_S_A->isChecked()),
            ServerArg::number(DBLookupComboBox_Opr->keyValue()), text_or_null(Edit_Operand_1->text()),
            text_or_null(Edit_Operand_2->text())}}};
}

// Parameters --------------------------------------------------------------------------------------

ReportParamDialog::ReportParamDialog(Mode mode, Tfr_REP_CENTER* center)
    : ReportDetailDialog(mode, center, center->v_rpt_rep_prm, QStringLiteral("PARAM_ID"), QStringLiteral("Parameter"),
        mode == Mode::Add ? QStringLiteral("Add Base SQL Parameter") : QStringLiteral("Base SQL Parameter"))
    , Edit1(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit1")))
    , cxComboBox1(fixedList("cxComboBox1", param_data_type_names(), this))
    , Edit2(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit2")))
    , cxComboBox2(fixedList("cxComboBox2", param_display_type_names(), this))
    , CheckBox_TE(zx::ui::named<QCheckBox>(this, QStringLiteral("CheckBox_TE"), QStringLiteral("Time End")))
{
    Edit1->setMaxLength(30);
    ui::upper_case_input(Edit1);
    Edit2->setMaxLength(30);
    for (QWidget* input : QList<QWidget*> {Edit1, cxComboBox1, Edit2, cxComboBox2})
        InputColors::paint(input, InputColors::cream);
    form()->addRow(QStringLiteral("Param. Name"), Edit1);
    form()->addRow(QStringLiteral("Data Type"), cxComboBox1);
    form()->addRow(QStringLiteral("Param. Caption"), Edit2);
    form()->addRow(QStringLiteral("Display Type"), cxComboBox2);
    form()->addRow(QString(), CheckBox_TE);
    setEntryInputs({Edit1, cxComboBox1, cxComboBox2, Edit2, CheckBox_TE});
    finishLayout();
}

void ReportParamDialog::showEvent(QShowEvent* event)
{
    ReportDetailDialog::showEvent(event);
    if (mode() != Mode::Edit)
        return;
    const bool native = isNativeRow();
    lockNative({Edit1, cxComboBox1, Edit2, cxComboBox2}, native);
    CheckBox_TE->setEnabled(!native);
}

void ReportParamDialog::loadRow(const zx::db::DataSet& row)
{
    Edit1->setText(row.fieldText(QStringLiteral("PARAM_NAME")));
    cxComboBox1->setCurrentIndex(cxComboBox1->findText(row.fieldText(QStringLiteral("PARAM_DATA_TYPE"))));
    cxComboBox2->setCurrentIndex(cxComboBox2->findText(row.fieldText(QStringLiteral("PARAM_DISPLAY_TYPE"))));
    Edit2->setText(row.fieldText(QStringLiteral("PARAM_CAPTION")));
    CheckBox_TE->setChecked(row.fieldValue(QStringLiteral("TIME_END")).toLongLong() == 1);
}

bool ReportParamDialog::validate()
{
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter Parameter Name !"), Edit1);
    if (cxComboBox1->currentText().isEmpty())
        return fail(QStringLiteral("Enter Parameter Data Type !"), cxComboBox1);
    if (Edit2->text().isEmpty())
        return fail(QStringLiteral("Enter Parameter Caption !"), Edit2);
    if (cxComboBox2->currentText().isEmpty())
        return fail(QStringLiteral("Enter Parameter Display Type !"), cxComboBox2);
    return true;
}

QList<ServerCall> ReportParamDialog::serverCalls() const
{
    return {{mode() == Mode::Add ? QStringLiteral("P_RPT_REP_PRM_INS") : QStringLiteral("P_RPT_REP_PRM_UPD"),
        {parentKey(), ServerArg::text(Edit1->text()), ServerArg::text(cxComboBox1->currentText()),
            ServerArg::text(cxComboBox2->currentText()), ServerArg::text(Edit2->text()),
            ServerArg::flag(CheckBox_TE->isChecked())}}};
}

// Privileges --------------------------------------------------------------------------------------

ReportPrivilegeDialog::ReportPrivilegeDialog(Mode mode, Tfr_REP_CENTER* center)
    : ReportDetailDialog(mode, center, center->v_rpt_rep_prv, QStringLiteral("REP_PRIV_ID"),
        QStringLiteral("Privilege"),
        mode == Mode::Add ? QStringLiteral("Add Report Privilege") : QStringLiteral("Report Privilege"))
    , DBLookupComboBox_Role(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Role")))
    , DBLookupComboBox_Priv(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Priv")))
    , v_zantorix_role(lookupSet(QStringLiteral("v_zantorix_role"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_zantorix_role t")}, this))
    , v_rep_priv(lookupSet(QStringLiteral("v_rep_priv"),
          {QStringLiteral("select 1 as Priv_Id, 'Read' as Priv_Name from dual "), QStringLiteral("union all"),
              QStringLiteral("select 2 as Priv_Id, 'Read-Write' as Priv_Name from dual")},
          this))
{
    DBLookupComboBox_Role->setListSource(
        v_zantorix_role, QStringLiteral("ROLE"), {QStringLiteral("ROLE"), QStringLiteral("ROLE_DESC")});
    DBLookupComboBox_Role->setDropDownWidth(271);
    DBLookupComboBox_Priv->setListSource(v_rep_priv, QStringLiteral("PRIV_ID"), {QStringLiteral("PRIV_NAME")});
    for (QWidget* input : QList<QWidget*> {DBLookupComboBox_Role, DBLookupComboBox_Priv})
        InputColors::paint(input, InputColors::cream);
    form()->addRow(QStringLiteral("Zantorix Role"), DBLookupComboBox_Role);
    form()->addRow(QStringLiteral("Privilege"), DBLookupComboBox_Priv);
    setEntryInputs({DBLookupComboBox_Role, DBLookupComboBox_Priv});
    finishLayout();
}

void ReportPrivilegeDialog::showEvent(QShowEvent* event)
{
    ReportDetailDialog::showEvent(event);
    openIfClosed(v_zantorix_role);
    openIfClosed(v_rep_priv);
}

void ReportPrivilegeDialog::loadRow(const zx::db::DataSet& row)
{
    openIfClosed(v_zantorix_role);
    openIfClosed(v_rep_priv);
    DBLookupComboBox_Role->setKeyValue(row.fieldValue(QStringLiteral("PRIV_ROLE")));
    DBLookupComboBox_Priv->setKeyValue(row.fieldValue(QStringLiteral("PRIV_ID")));
}

bool ReportPrivilegeDialog::validate()
{
    if (!DBLookupComboBox_Role->hasValue())
        return fail(QStringLiteral("Enter Zantorix Role !"), DBLookupComboBox_Role);
    if (!DBLookupComboBox_Priv->hasValue())
        return fail(QStringLiteral("Enter Privilege !"), DBLookupComboBox_Priv);
    return true;
}

QList<ServerCall> ReportPrivilegeDialog::serverCalls() const
{
    return {{mode() == Mode::Add ? QStringLiteral("P_RPT_REP_PRV_INS") : QStringLiteral("P_RPT_REP_PRV_UPD"),
        {parentKey(), ServerArg::text(DBLookupComboBox_Role->keyValue().toString()),
            ServerArg::number(DBLookupComboBox_Priv->keyValue())}}};
}

} // namespace zx::reporting
