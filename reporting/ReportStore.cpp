#include "ReportStore.h"

#include "ReportLayoutText.h"
#include "ResultGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "shell/ConsoleIni.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"
#include "shell/TextRoutines.h"
#include "shell/UnitDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include <stdexcept>

namespace zx::reporting {

zx::shell::ServerArg text_or_null(const QString& text)
{
    return text.isEmpty() ? zx::shell::ServerArg::null() : zx::shell::ServerArg::text(text);
}

QString report_temp_path(const QString& fileName)
{
    return QFileInfo(zx::shell::ConsoleIni::path()).absoluteDir().filePath(fileName);
}

void write_temp_file(const QString& fileName, const QString& text)
{
    const QString path = report_temp_path(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush())
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
}

QString read_temp_file(const QString& fileName)
{
    const QString path = report_temp_path(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Cannot read " + path + ": " + file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

std::optional<ReportTexts> capture_report_texts(
    const zx::ui::GridView& grid, const zx::ui::GridPrintSetup& setup, const QString& windowName)
{
    const QString comp = QStringLiteral("Memo_Cfg_Comp.tmp");
    const QString rep = QStringLiteral("Memo_Cfg_Rep.tmp");
    try {
        write_temp_file(comp, report_layout_text(grid, windowName));
        write_temp_file(rep, print_setup_text(setup, windowName));
        return ReportTexts {read_temp_file(comp), read_temp_file(rep)};
    } catch (const std::runtime_error& failure) {
        report_error(QString::fromStdString(failure.what()));
        return std::nullopt;
    }
}

QStringList report_profile_sql()
{
    return {QStringLiteral("select 1 as PROFILE_ID, 'Access Control' as PROFILE_NAME from dual union all"),
        QStringLiteral("select 2, 'Account Manager' from dual union all"),
        QStringLiteral("select 3, 'Auditor' from dual union all"),
        QStringLiteral("select 4, 'Administrator' from dual union all"),
        QStringLiteral("select 5, 'Others' from dual")};
}

void make_currval_call(zx::db::DataSet& currval)
{
    currval.setSql({QStringLiteral("BEGIN"), QStringLiteral("P_RPT_REP_CURRVAL("), QStringLiteral(":p_report_id"),
        QStringLiteral(");"), QStringLiteral("END;")});
    currval.deleteVariables();
    currval.declareVariable(QStringLiteral("P_REPORT_ID"), zx::db::FieldType::Integer);
}

bool insert_report(const zx::shell::ServerCall& insert, zx::db::DataSet& currval,
    const std::function<QList<zx::shell::ServerCall>(const QVariant& newId)>& parts, QStatusBar* statusBar,
    const QString& idTrace, const QString& successText, CurrvalTrace trace)
{
    zx::shell::ServerCallOptions options;
    options.commit = zx::shell::CommitVariant::RollbackOnError;
    options.status = zx::shell::statusBarText(statusBar);
    if (!zx::shell::run_server_procedure(insert, options))
        return false;
    QVariant newId;
    try {
        currval.close();
        currval.open();
        newId = currval.variable(QStringLiteral("P_REPORT_ID"));
    } catch (const zx::db::ServerError& failure) {
        zx::shell::DM->Zantorix->rollback();
        report_error(zx::shell::ora_err_text(failure.message()));
        statusBar->clearMessage();
        return false;
    }
    if (trace == CurrvalTrace::SqlThenId)
        report_trace(currval.sqlText());
    report_trace(idTrace + newId.toString());
    options.commit = zx::shell::CommitVariant::RollbackOrCommit;
    options.successText = successText;
    return zx::shell::run_server_procedures(parts(newId), options);
}

} // namespace zx::reporting
