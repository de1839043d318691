#include "ReportLayoutText.h"
#include "ReportPanels.h"
#include "ReportStore.h"
#include "ReportTypes.h"
#include "ResultGrid.h"
#include "Tfr_REP_CENTER.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

// Load: the report's rows read, its result fields and grid columns made, its layout and print
// setup restored and its parameter and search panels built; the panels' two handlers.

namespace zx::reporting {

using zx::ui::InputColors;

namespace {
/// The size of a report's text field: the longest text a query's column holds.
constexpr int textFieldSize = 4000;
} // namespace

void Tfr_REP_CENTER::Button_Rep_OpenClick()
{
    if (!zx::shell::check_grid_selection(cxGrid1))
        return;
    // The profile and operator lists the loaded report shows (closed by a logout meanwhile).
    FormActivate();
    const QVariant reportId = v_rpt_rep_Q->fieldValue(QStringLiteral("REPORT_ID"));
    v_rpt_rep_access->close();
    v_rpt_rep_access->setVariable(QStringLiteral("REPORT_ID"), reportId);
    v_rpt_rep_access->open();
    if (v_rpt_rep_access->fieldValue(QStringLiteral("REPORT_ACCESS")).toLongLong() != 1) {
        report_error(QStringLiteral("No Read Permission on this report !"));
        return;
    }

    // The layout and print setup go through the two temporary files: a place where they cannot be
    // written stops Load before anything of the loaded report changes.
    for (const QString& path :
        {report_temp_path(QStringLiteral("Memo_Cfg_Comp.tmp")), report_temp_path(QStringLiteral("Memo_Cfg_Rep.tmp"))}) {
        QFile probe(path);
        if (!probe.open(QIODevice::Append)) {
            report_error(QStringLiteral("Cannot write the temporary file ") + path + QStringLiteral(" !"));
            return;
        }
    }

    clear_result(*Grid_REP, *V_DATASET);
    V_DATASET->setSql({});

    v_rpt_rep_prv->close();
    v_rpt_rep_prm->close();
    v_rpt_rep_col->close();
    v_rpt_rep->close();
    v_rpt_rep->setVariable(QStringLiteral("REPORT_ID"), reportId);
    v_rpt_rep->open();
    if (v_rpt_rep->isEmpty()) {
        report_error(QStringLiteral("No report found !"));
        return;
    }
    for (zx::db::DataSet* each : {v_rpt_rep_prv, v_rpt_rep_prm, v_rpt_rep_col}) {
        if (!each->isActive())
            each->open();
    }
    if (v_rpt_rep_col->isEmpty())
        report_error(QStringLiteral("No report fields found, continue !"));

    const int rememberedTab = cxPageControl_Rep->currentIndex();
    cxPageControl_Rep->setCurrentIndex(0);
    ReportPanels::freePanels(FlowPanel_PRM);
    ReportPanels::freePanels(FlowPanel_Search);
    status(QStringLiteral("Loading Report fields..."));

    Edit_Report_Name->setText(v_rpt_rep->fieldText(QStringLiteral("REPORT_NAME")));
    DBLookupComboBox_Profile->setKeyValue(v_rpt_rep->fieldValue(QStringLiteral("PROFILE_ID")));
    Memo_Rep_Desc->clear();
    if (!v_rpt_rep->fieldValue(QStringLiteral("REPORT_DESC")).isNull())
        Memo_Rep_Desc->setPlainText(v_rpt_rep->fieldText(QStringLiteral("REPORT_DESC")));
    Memo_Base_SQL->setPlainText(v_rpt_rep->fieldText(QStringLiteral("REPORT_BASE_SQL")));
    CheckBox_SQL_Lock->setChecked(true);
    CheckBox_SQL_LockClick();

    lockNative(v_rpt_rep->fieldValue(QStringLiteral("REP_NATIVE")).toLongLong() == 1);

    V_DATASET->setSqlText(Memo_Base_SQL->toPlainText());

    // Fields and grid columns, in COLUMN_ID order.
    zx::ui::GridColumns columns;
    for (int row = 0; row < v_rpt_rep_col->recordCount(); ++row) {
        const QString name = v_rpt_rep_col->value(row, QStringLiteral("COLUMN_NAME")).toString();
        const QString typeName = v_rpt_rep_col->value(row, QStringLiteral("COL_DATA_TYPE")).toString();
        const std::optional<ReportType> type = report_type(typeName);
        if (!type) {
            report_error(QStringLiteral("Unsupported field type ") + typeName + QStringLiteral(" for Field ") + name
                + QStringLiteral(" in loading of dataset columns !"));
            continue;
        }
        // Every column is a declared field of its type: a value the server gives otherwise (a
        // number or a date in a text column, a date computed as text) is converted or refused.
        V_DATASET->addField(name, field_type(*type), *type == ReportType::String ? textFieldSize : 0);
        columns.append(result_column(
            name, v_rpt_rep_col->value(row, QStringLiteral("COLUMN_CAPTION")).toString(), *type, columns.isEmpty()));
    }
    Grid_REP->setColumns(columns);
    v_rpt_rep_col->first();

    status(QStringLiteral("Loading Report configuration..."));
    REPORT_LOAD_CONFIG();

    status(QStringLiteral("Loading Report search options..."));
    if (!buildParamPanels()) {
        status(QString());
        return;
    }
    v_rpt_rep_prm->first();
    buildSearchPanels();
    v_rpt_rep_col_SF->first();
    cxPageControl_Rep->setCurrentIndex(rememberedTab);
    status(QString());
}

void Tfr_REP_CENTER::lockNative(bool native)
{
    Edit_Report_Name->setReadOnly(native);
    DBLookupComboBox_Profile->setReadOnly(native);
    Memo_Rep_Desc->setReadOnly(native);
    for (QWidget* input : QList<QWidget*> {Edit_Report_Name, DBLookupComboBox_Profile, Memo_Rep_Desc})
        InputColors::paint(input, native ? nativeLockColour : InputColors::cream);
    CheckBox_SQL_Lock->setEnabled(!native);
}

void Tfr_REP_CENTER::unloadReport()
{
    for (zx::db::DataSet* each : {v_rpt_rep_prv, v_rpt_rep_prm, v_rpt_rep_col, v_rpt_rep_col_SF, v_rpt_rep})
        each->close();
    clear_result(*Grid_REP, *V_DATASET);
    V_DATASET->setSql({});
    ReportPanels::freePanels(FlowPanel_PRM);
    ReportPanels::freePanels(FlowPanel_Search);
    Edit_Report_Name->clear();
    DBLookupComboBox_Profile->clearValue();
    Memo_Rep_Desc->clear();
    Memo_Base_SQL->clear();
    Memo_Cfg_Comp->clear();
    Memo_Cfg_Rep->clear();
    // The inputs as before the first Load.
    lockNative(false);
    CheckBox_SQL_Lock->setChecked(false);
    CheckBox_SQL_LockClick();
    Grid_Report_Link = {};
    Grid_Report_Link.title.clear();
    status(QString());
}

void Tfr_REP_CENTER::REPORT_LOAD_CONFIG()
{
    report_trace(
        QStringLiteral("Loading configuration for report: ") + v_rpt_rep->fieldText(QStringLiteral("REPORT_NAME")));
    const QString layout = v_rpt_rep->fieldText(QStringLiteral("REPORT_COMPONENT"));
    const QString printSetup = v_rpt_rep->fieldText(QStringLiteral("REPORT_LINK"));
    write_temp_file(QStringLiteral("Memo_Cfg_Comp.tmp"), layout);
    const QList<DroppedColumn> dropped
        = restore_report_layout(*Grid_REP, read_temp_file(QStringLiteral("Memo_Cfg_Comp.tmp")), objectName());
    write_temp_file(QStringLiteral("Memo_Cfg_Rep.tmp"), printSetup);
    zx::ui::GridPrintSetup defaults;
    defaults.title = v_rpt_rep->fieldText(QStringLiteral("REPORT_NAME"));
    Grid_Report_Link
        = print_setup_from_text(read_temp_file(QStringLiteral("Memo_Cfg_Rep.tmp")), objectName(), defaults);
    // The stored columns whose field the report no longer has go, from the last to the first.
    for (auto each = dropped.crbegin(); each != dropped.crend(); ++each)
        report_trace(QStringLiteral("null field on ") + QString::number(each->index) + each->name);
    Memo_Cfg_Comp->setPlainText(layout);
    Memo_Cfg_Rep->setPlainText(printSetup);
}

bool Tfr_REP_CENTER::buildParamPanels()
{
    for (int row = 0; row < v_rpt_rep_prm->recordCount(); ++row) {
        ParamRow param;
        param.name = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_NAME")).toString();
        param.dataType = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_DATA_TYPE")).toString();
        param.displayType = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_DISPLAY_TYPE")).toString();
        param.caption = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_CAPTION")).toString();
        param.timeEnd = v_rpt_rep_prm->value(row, QStringLiteral("TIME_END")).toLongLong() == 1;
        report_trace(QStringLiteral("Parameter Name: ") + param.name + QStringLiteral(", Parameter Data Name: ")
            + param.dataType + QStringLiteral(", Parameter Display Type: ") + param.displayType);
        if (!is_param_data_type(param.dataType)) {
            report_error(
                QStringLiteral("Unsupported Base SQL Parameter Data Type ") + param.dataType + QStringLiteral(" !"));
            return false;
        }
        if (!is_param_display_type(param.displayType)) {
            report_error(QStringLiteral("Unsupported Base SQL Parameter Display Type ") + param.displayType
                + QStringLiteral(" !"));
            return false;
        }
        V_DATASET->declareVariable(param.name, field_type(*report_type(param.dataType)));
        ReportPanels::buildParamPanel(FlowPanel_PRM, param);
    }
    return true;
}

void Tfr_REP_CENTER::buildSearchPanels()
{
    v_rpt_rep_col_SF->close();
    v_rpt_rep_col_SF->setVariable(QStringLiteral("REPORT_ID"), v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")));
    v_rpt_rep_col_SF->open();
    for (int row = 0; row < v_rpt_rep_col_SF->recordCount(); ++row) {
        SearchRow search;
        search.columnId = v_rpt_rep_col_SF->value(row, QStringLiteral("COLUMN_ID")).toLongLong();
        search.name = v_rpt_rep_col_SF->value(row, QStringLiteral("COLUMN_NAME")).toString();
        search.dataType = v_rpt_rep_col_SF->value(row, QStringLiteral("COL_DATA_TYPE")).toString();
        search.caption = v_rpt_rep_col_SF->value(row, QStringLiteral("COLUMN_CAPTION")).toString();
        search.symbol = v_rpt_rep_col_SF->value(row, QStringLiteral("CODE_SYMBOL")).toString();
        search.operand1 = v_rpt_rep_col_SF->value(row, QStringLiteral("OPERAND_1")).toString();
        search.operand2 = v_rpt_rep_col_SF->value(row, QStringLiteral("OPERAND_2")).toString();
        search.active = v_rpt_rep_col_SF->value(row, QStringLiteral("SEARCH_ACTIVE")).toLongLong() == 1;
        report_trace(QStringLiteral("Report Column: ") + QString::number(search.columnId)
            + QStringLiteral(", Field Name: ") + search.name + QStringLiteral(", Field Type: ") + search.dataType);
        if (!report_type(search.dataType)) {
            report_error(QStringLiteral("Unsupported field type ") + search.dataType + QStringLiteral(" for Field ")
                + search.name + QStringLiteral(" in loading of search columns !"));
            continue;
        }
        QWidget* panel = ReportPanels::buildSearchPanel(FlowPanel_Search, search, m_operatorSymbols);
        auto* box = panel->findChild<QComboBox*>(ReportPanels::combo + QString::number(search.columnId));
        auto* active = panel->findChild<QCheckBox*>(ReportPanels::activeBox + QString::number(search.columnId));
        connect(box, &QComboBox::currentTextChanged, this, [this, box] { SEARCH_OPERATOR_CHANGE(box); });
        connect(active, &QCheckBox::clicked, this, [this, active] { SEARCH_ACTIVE_CLICK(active); });
    }
}

std::optional<QPair<QString, QString>> Tfr_REP_CENTER::searchColumn(qint64 columnId, const QString& where)
{
    const QVariantList found = v_rpt_rep_col->lookup(
        {QStringLiteral("COLUMN_ID")}, {columnId}, {QStringLiteral("COL_DATA_TYPE"), QStringLiteral("COLUMN_NAME")});
    if (found.isEmpty()) {
        report_error(QStringLiteral("Record not found for Column Id ") + QString::number(columnId));
        return std::nullopt;
    }
    const QString type = found.value(0).toString();
    const QString name = found.value(1).toString();
    report_trace(QStringLiteral("Field Name: ") + name + QStringLiteral(", Field Type: ") + type);
    if (!report_type(type)) {
        report_error(QStringLiteral("Unsupported field type ") + type + QStringLiteral(" for Field ") + name + where);
        return std::nullopt;
    }
    return QPair<QString, QString> {type, name};
}

void Tfr_REP_CENTER::SEARCH_OPERATOR_CHANGE(QComboBox* sender)
{
    const qint64 columnId = sender->property("Tag").toLongLong();
    report_trace(QStringLiteral("Report Column: ") + QString::number(columnId));
    const auto column = searchColumn(columnId, QStringLiteral(" in change of search operator !"));
    if (!column)
        return;
    ReportPanels::showOperandsFor(this, columnId, column->first == QLatin1String("ftDateTime"), sender->currentText());
}

void Tfr_REP_CENTER::SEARCH_ACTIVE_CLICK(QCheckBox* sender)
{
    const qint64 columnId = sender->property("Tag").toLongLong();
    report_trace(QStringLiteral("Report Column: ") + QString::number(columnId));
    const auto column = searchColumn(columnId, QStringLiteral(" in change of search item active status !"));
    if (!column)
        return;
    ReportPanels::setPanelEditable(this, columnId, column->first == QLatin1String("ftDateTime"), sender->isChecked());
}

} // namespace zx::reporting
