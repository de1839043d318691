#include "ReportPanels.h"
#include "ReportStore.h"
#include "ResultGrid.h"
#include "Tfr_REP_CENTER.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/ConfirmedCall.h"
#include "shell/RunServerProcedure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Save, Clone and Delete of report definitions, with the grid's layout and print setup texts.

namespace zx::reporting {

using zx::shell::ServerArg;
using zx::shell::ServerCall;

bool Tfr_REP_CENTER::captureTexts()
{
    Grid_Report_Link.title = Edit_Report_Name->text();
    const std::optional<ReportTexts> texts = capture_report_texts(*Grid_REP, Grid_Report_Link, objectName());
    if (!texts)
        return false;
    Memo_Cfg_Comp->setPlainText(texts->layout);
    Memo_Cfg_Rep->setPlainText(texts->printSetup);
    return true;
}

QList<ServerCall> Tfr_REP_CENTER::columnCalls(bool clone, const QVariant& newId)
{
    QList<ServerCall> calls;
    for (int row = 0; row < v_rpt_rep_col->recordCount(); ++row) {
        v_rpt_rep_col->setCurrentRow(row);
        const zx::db::DataSet* stored = v_rpt_rep_col;
        const QString key = stored->fieldText(QStringLiteral("COLUMN_ID"));
        const QString typeName = stored->fieldText(QStringLiteral("COL_DATA_TYPE"));
        // Stored values: without a panel, Clone keeps the column's stored defaults.
        ServerArg op = ServerArg::number(stored->fieldValue(QStringLiteral("OPR_CODE_ID")));
        ServerArg operand1 = text_or_null(stored->fieldText(QStringLiteral("OPERAND_1")));
        ServerArg operand2 = text_or_null(stored->fieldText(QStringLiteral("OPERAND_2")));
        ServerArg active = ServerArg::flag(stored->fieldValue(QStringLiteral("SEARCH_ACTIVE")).toLongLong() == 1);
        bool hasPanel
            = FlowPanel_Search->findChild<QWidget*>(ReportPanels::searchPanel + key, Qt::FindDirectChildrenOnly);
        report_trace(QStringLiteral("Report Column: ") + key);
        if (hasPanel) {
            const bool dateTime = typeName == QLatin1String("ftDateTime");
            const QStringList names = dateTime
                ? QStringList {ReportPanels::combo, ReportPanels::date1, ReportPanels::time1, ReportPanels::date2,
                    ReportPanels::time2, ReportPanels::activeBox}
                : QStringList {ReportPanels::combo, ReportPanels::edit1, ReportPanels::edit2, ReportPanels::activeBox};
            QList<QWidget*> controls;
            for (const QString& name : names) {
                QWidget* control = ReportPanels::requireControl(this, name + key);
                if (!control) {
                    hasPanel = false;
                    break;
                }
                controls.append(control);
            }
            if (hasPanel) {
                const QString symbol = qobject_cast<QComboBox*>(controls.first())->currentText();
                const QVariantList code = symbol.isEmpty()
                    ? QVariantList {}
                    : v_sys_operation_code->lookup(
                        {QStringLiteral("CODE_SYMBOL")}, {symbol}, {QStringLiteral("CODE_ID")});
                op = ServerArg::number(code.value(0));
                if (dateTime) {
                    const auto dateTimeArg = [](QWidget* date, QWidget* time) {
                        const QString day = qobject_cast<QLineEdit*>(date)->text();
                        return day.trimmed().isEmpty() ? ServerArg::null()
                                                       : ServerArg::text(day + QLatin1Char(' ')
                                                           + qobject_cast<zx::ui::TimeSpinEdit*>(time)->timeText());
                    };
                    operand1 = dateTimeArg(controls[1], controls[2]);
                    operand2 = dateTimeArg(controls[3], controls[4]);
                } else {
                    operand1 = text_or_null(qobject_cast<QLineEdit*>(controls[1])->text());
                    operand2 = text_or_null(qobject_cast<QLineEdit*>(controls[2])->text());
                }
                active = ServerArg::flag(qobject_cast<QCheckBox*>(controls.last())->isChecked());
            }
        }
        if (!clone && !hasPanel)
            continue;
        QList<ServerArg> args {ServerArg::text(stored->fieldText(QStringLiteral("COLUMN_NAME"))),
            ServerArg::text(typeName), ServerArg::text(stored->fieldText(QStringLiteral("COLUMN_CAPTION"))),
            ServerArg::flag(stored->fieldValue(QStringLiteral("SEARCH_FIELD")).toLongLong() == 1),
            ServerArg::number(stored->fieldValue(QStringLiteral("SEARCH_ORDER"))), active, op, operand1, operand2};
        if (clone)
            calls.append({QStringLiteral("P_RPT_REP_COL_INS"), QList<ServerArg> {ServerArg::number(newId)} + args});
        else
            calls.append({QStringLiteral("P_RPT_REP_COL_UPD"),
                QList<ServerArg> {ServerArg::number(stored->fieldValue(QStringLiteral("COLUMN_ID")))} + args});
    }
    v_rpt_rep_col->first();
    return calls;
}

namespace {

/// The checks Save and Clone share; false after showing the failing one's message.
bool definitionComplete(Tfr_REP_CENTER& window)
{
    if (window.Edit_Report_Name->text().isEmpty()) {
        report_error(QStringLiteral("Enter Report Name !"));
        window.Edit_Report_Name->setFocus();
        return false;
    }
    if (!window.DBLookupComboBox_Profile->hasValue()) {
        report_error(QStringLiteral("Enter Report Profile !"));
        window.DBLookupComboBox_Profile->setFocus();
        return false;
    }
    return true;
}

} // namespace

bool Tfr_REP_CENTER::runTransaction(const QList<ServerCall>& calls, const QString& successText)
{
    zx::shell::ServerCallOptions options;
    options.commit = zx::shell::CommitVariant::RollbackOrCommit;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = successText;
    return zx::shell::run_server_procedures(calls, options);
}

void Tfr_REP_CENTER::Button_SaveClick()
{
    if (!reportLoaded() || !definitionComplete(*this) || !captureTexts())
        return;
    QList<ServerCall> calls {{QStringLiteral("P_RPT_REP_UPD"),
        {ServerArg::number(v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID"))),
            ServerArg::number(DBLookupComboBox_Profile->keyValue()), ServerArg::text(Edit_Report_Name->text()),
            ServerArg::text(Memo_Rep_Desc->toPlainText()), ServerArg::text(Memo_Base_SQL->toPlainText()),
            ServerArg::text(Memo_Cfg_Comp->toPlainText()), ServerArg::text(Memo_Cfg_Rep->toPlainText())}}};
    calls += columnCalls(false, {});
    if (!runTransaction(calls, QStringLiteral("Report saved !")) || !v_rpt_rep_Q->isActive())
        return;
    // The list re-reads the row of the report saved, wherever its current row stands.
    const int current = v_rpt_rep_Q->currentRow();
    if (v_rpt_rep_Q->locate(QStringLiteral("REPORT_ID"), v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID"))))
        v_rpt_rep_Q->refreshRecord();
    v_rpt_rep_Q->setCurrentRow(current);
}

void Tfr_REP_CENTER::Button_CloneClick()
{
    if (!reportLoaded() || !definitionComplete(*this) || !captureTexts())
        return;
    const ServerCall insert {QStringLiteral("P_RPT_REP_INS"),
        {ServerArg::number(DBLookupComboBox_Profile->keyValue()), ServerArg::text(Edit_Report_Name->text()),
            ServerArg::text(Memo_Rep_Desc->toPlainText()), ServerArg::text(Memo_Base_SQL->toPlainText()),
            ServerArg::text(Memo_Cfg_Comp->toPlainText()), ServerArg::text(Memo_Cfg_Rep->toPlainText())}};
    const auto parts = [this](const QVariant& newId) {
        QList<ServerCall> calls;
        for (int row = 0; row < v_rpt_rep_prm->recordCount(); ++row) {
            const auto text = [&](const char* field) {
                return ServerArg::text(v_rpt_rep_prm->value(row, QString::fromLatin1(field)).toString());
            };
            calls.append({QStringLiteral("P_RPT_REP_PRM_INS"),
                {ServerArg::number(newId), text("PARAM_NAME"), text("PARAM_DATA_TYPE"), text("PARAM_DISPLAY_TYPE"),
                    text("PARAM_CAPTION"),
                    ServerArg::flag(v_rpt_rep_prm->value(row, QStringLiteral("TIME_END")).toLongLong() == 1)}});
        }
        v_rpt_rep_prm->first();
        return calls + columnCalls(true, newId);
    };
    if (insert_report(insert, *P_RPT_REP_CURRVAL, parts, StatusBar1, QStringLiteral("New Report Id: "),
            QStringLiteral("New Report saved !"))
        && v_rpt_rep_Q->isActive())
        v_rpt_rep_Q->refresh();
}

void Tfr_REP_CENTER::Button_DelClick()
{
    if (!v_rpt_rep_Q->isActive()) {
        report_error(QStringLiteral("Reports not opened !"));
        return;
    }
    if (v_rpt_rep_Q->isEmpty()) {
        report_error(QStringLiteral("No report[s] found !"));
        return;
    }
    if (cxGrid1->focusedRow() < 0) {
        report_error(QStringLiteral("Select a report !"));
        return;
    }
    const QVariant reportId = v_rpt_rep_Q->fieldValue(QStringLiteral("REPORT_ID"));
    // The question names no report: it is asked only when the report the list selects is the one on
    // the right (or none is loaded), so the user never deletes one report taking it for another.
    if (v_rpt_rep->isActive() && !v_rpt_rep->isEmpty()
        && v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")) != reportId) {
        report_error(QStringLiteral("Report ") + v_rpt_rep_Q->fieldText(QStringLiteral("REPORT_NAME"))
            + QStringLiteral(" of the list is not the loaded report, Load it before Delete !"));
        return;
    }
    zx::shell::ServerCallOptions options;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = QStringLiteral("Report deleted !");
    if (!zx::shell::confirmed_call(QStringLiteral("Delete selected Report ?"),
            {QStringLiteral("P_RPT_REP_DEL"), {ServerArg::number(reportId)}}, options))
        return;
    // Nothing of the deleted report stays on screen; Save and Run then say "No Report selected !".
    if (v_rpt_rep->isActive() && v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")) == reportId)
        unloadReport();
    v_rpt_rep_Q->refresh();
}

} // namespace zx::reporting
