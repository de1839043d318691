#include "TrailDatabase.h"

#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "server/seed/TrailGenerator.h"

namespace zx::test {

TrailDatabase::TrailDatabase(int rows, int days)
{
    zx::embedded::Clock::setFixed(now());
    m_raw = std::make_unique<zx::embedded::SqliteDatabase>(m_database.filePath());
    m_raw->exec(QStringLiteral("DELETE FROM sys_unf_trail"));
    zx::server::TrailGeneratorOptions options;
    options.rows = rows;
    options.days = days;
    options.end = now();
    options.seed = 42;
    options.markedShare = 0.05;
    zx::server::TrailGenerator::generate(*m_raw, options);
}

TrailDatabase::~TrailDatabase()
{
    m_raw.reset();
    zx::embedded::Clock::setFixed({});
}

QDateTime TrailDatabase::now()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0));
}

qint64 TrailDatabase::count(const QString& condition)
{
    const QString sql = QStringLiteral("select count(*) from v_sys_unf_trail ") + condition;
    return m_raw->scalar(zx::embedded::OracleTranslator::translate(sql)).toLongLong();
}

QStringList TrailDatabase::rowIds(const QString& condition)
{
    const QString sql
        = QStringLiteral("select rowid from v_sys_unf_trail ") + condition + QStringLiteral(" order by timestamp_sts");
    QStringList ids;
    for (const QVariantList& row : m_raw->rows(zx::embedded::OracleTranslator::translate(sql)))
        ids.append(row.at(0).toString());
    return ids;
}

} // namespace zx::test
