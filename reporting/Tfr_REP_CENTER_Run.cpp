#include "ParamValueCheck.h"
#include "ReportPanels.h"
#include "ReportTypes.h"
#include "ResultGrid.h"
#include "SearchCondition.h"
#include "Tfr_REP_CENTER.h"
#include "platform/db/DataSet.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

// Run: the parameter values bound, each active search panel turned into its condition, the base SQL
// wrapped under them and the result opened.

namespace zx::reporting {

void Tfr_REP_CENTER::Button_Rep_RunClick()
{
    if (!reportLoaded())
        return;
    status(QStringLiteral("Loading Report search options..."));
    const auto stop = [this](const QString& message, QWidget* focus) {
        if (!message.isEmpty())
            report_error(message);
        if (focus) {
            cxPageControl_Rep->setCurrentIndex(0);
            focus->setFocus();
        }
        status(QString());
    };

    // Parameters, in PARAM_ID order.
    QList<QPair<QString, QString>> values;
    for (QWidget* panel : FlowPanel_PRM->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = panel->objectName().mid(ReportPanels::paramPanel.size());
        report_trace(QStringLiteral("Parameter Name :") + name);
        const QVariantList types = v_rpt_rep_prm->lookup({QStringLiteral("PARAM_NAME")}, {name},
            {QStringLiteral("PARAM_DATA_TYPE"), QStringLiteral("PARAM_DISPLAY_TYPE")});
        if (types.isEmpty())
            return stop(QStringLiteral("Base SQL paramter not found for parameter Name ") + name + QStringLiteral(" !"),
                nullptr);
        const QString dataType = types.value(0).toString();
        const QString displayType = types.value(1).toString();
        report_trace(QStringLiteral("PRM_Data_Type: ") + dataType + QStringLiteral(", PRM_Dsp_Type: ") + displayType);
        if (!is_param_data_type(dataType))
            return stop(
                QStringLiteral("Unsupported Base SQL Parameter Data Type ") + dataType + QStringLiteral(" !"), nullptr);
        if (!is_param_display_type(displayType))
            return stop(
                QStringLiteral("Unsupported Base SQL Parameter Display Type ") + displayType + QStringLiteral(" !"),
                nullptr);
        const bool dateTime = displayType == QLatin1String("ftDateTime");
        const QString editorName = (dateTime ? ReportPanels::paramDate : ReportPanels::paramEdit) + name;
        auto* editor = qobject_cast<QLineEdit*>(ReportPanels::requireControl(this, editorName));
        if (!editor)
            return stop(QString(), nullptr);
        if (editor->text().trimmed().isEmpty())
            return stop(QStringLiteral("Base SQL parameter ") + name + QStringLiteral(" not completed !"), editor);
        QString value = editor->text();
        if (dateTime) {
            auto* time = qobject_cast<zx::ui::TimeSpinEdit*>(
                ReportPanels::requireControl(this, ReportPanels::paramTime + name));
            if (!time)
                return stop(QString(), nullptr);
            value += QLatin1Char(' ') + time->timeText();
        }
        const QString misfit = param_value_error(name, dataType, displayType, value);
        if (!misfit.isEmpty())
            return stop(misfit, editor);
        values.append({name, value});
    }

    // Search conditions, in SEARCH_ORDER, COLUMN_ID order.
    QString where;
    for (QWidget* panel : FlowPanel_Search->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const qint64 columnId = panel->property("Tag").toLongLong();
        const QString key = QString::number(columnId);
        report_trace(QStringLiteral("Report Column: ") + key);
        auto* active = qobject_cast<QCheckBox*>(ReportPanels::requireControl(this, ReportPanels::activeBox + key));
        if (!active || !active->isChecked())
            continue;
        const auto column = searchColumn(columnId, QStringLiteral(" in SQL processing of search columns !"));
        if (!column)
            continue;
        const ReportType type = *report_type(column->first);
        auto* box = qobject_cast<QComboBox*>(ReportPanels::requireControl(this, ReportPanels::combo + key));
        if (!box)
            continue;
        const bool dateTime = type == ReportType::DateTime;
        const QStringList names = dateTime
            ? QStringList {ReportPanels::date1, ReportPanels::time1, ReportPanels::date2, ReportPanels::time2}
            : QStringList {ReportPanels::edit1, ReportPanels::edit2};
        QList<QWidget*> editors;
        for (const QString& name : names)
            editors.append(ReportPanels::control(this, name + key));
        if (!box->currentText().isEmpty() && editors.contains(nullptr)) {
            // The column's type changed after Load: this panel lacks a control of the new type.
            ReportPanels::requireControl(this, names.at(editors.indexOf(nullptr)) + key);
            continue;
        }
        SearchOperands operands;
        if (dateTime) {
            operands.date1 = qobject_cast<QLineEdit*>(editors[0])->text();
            operands.time1 = qobject_cast<zx::ui::TimeSpinEdit*>(editors[1])->timeText();
            operands.date2 = qobject_cast<QLineEdit*>(editors[2])->text();
            operands.time2 = qobject_cast<zx::ui::TimeSpinEdit*>(editors[3])->timeText();
        } else if (!editors.contains(nullptr)) {
            operands.operand1 = qobject_cast<QLineEdit*>(editors[0])->text();
            operands.operand2 = qobject_cast<QLineEdit*>(editors[1])->text();
        }
        const SearchCondition condition = build_condition(column->second, type, box->currentText(), operands);
        if (!condition.ok()) {
            QWidget* focus = box;
            if (condition.focus == SearchCondition::Focus::First)
                focus = editors.value(0);
            else if (condition.focus == SearchCondition::Focus::Second)
                focus = editors.value(dateTime ? 2 : 1);
            return stop(condition.error, focus);
        }
        if (zx::shell::debug_mode && is_list(box->currentText()) && !dateTime) {
            QStringList pieces;
            BUILD_IN_LIST(type, operands.operand1, &pieces);
            for (const QString& piece : pieces)
                report_trace(QStringLiteral("[NOT] IN Field Value: ") + piece);
        }
        where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condition.condition;
    }

    V_DATASET->close();
    V_DATASET->setSql({QStringLiteral(" select * from "), QStringLiteral("( "), Memo_Base_SQL->toPlainText(),
        QStringLiteral(" )"), where});
    for (const auto& [name, value] : values)
        V_DATASET->setVariable(name, value);
    if (zx::shell::debug_mode) {
        for (int i = 0; i < V_DATASET->variableCount(); ++i)
            report_trace(V_DATASET->variableName(i) + QStringLiteral(": ")
                + V_DATASET->variable(V_DATASET->variableName(i)).toString());
        report_trace(V_DATASET->sqlText());
    }
    status(QStringLiteral("Searching, please wait..."));
    V_DATASET->open();
    status(QString());
}

} // namespace zx::reporting
