// Opening a data set on 100,000 rows of 20 columns through the whole binding (the translator, the
// embedded driver's cursor, date recognition, the row store), against its honest peers on the same
// translated query (bench/RawPeers.h): the step-only floor and a raw C-API loop keeping the same
// compact cells. Each names its figure; bench/README.md gives them as ratios.

#include "RawPeers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/OracleTranslator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int rowCount = 100000;

class BenchServer : public zx::embedded::ServerModel
{
public:
    void prepare(zx::embedded::SqliteDatabase& db) override
    {
        db.exec(QStringLiteral("CREATE VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy"));
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'wide'")).toInt())
            return;
        QString columns;
        for (int c = 0; c < 20; ++c)
            columns += QStringLiteral(", c%1").arg(c);
        db.exec(QStringLiteral("CREATE TABLE wide(id INTEGER PRIMARY KEY%1)").arg(columns));
        // Five columns each of numbers, short texts, longer texts and dates, as list windows show.
        QString select = QStringLiteral("SELECT value");
        for (int c = 0; c < 20; ++c) {
            switch (c % 4) {
            case 0:
                select += QStringLiteral(", value * %1").arg(c + 1);
                break;
            case 1:
                select += QStringLiteral(", 'USER_' || (value % 97)");
                break;
            case 2:
                select += QStringLiteral(", 'Some longer description text ' || value");
                break;
            default:
                select
                    += QStringLiteral(", strftime('%Y-%m-%d %H:%M:%S.000000', 1700000000 + value * 60, 'unixepoch')");
            }
        }
        db.exec(
            QStringLiteral("BEGIN; WITH RECURSIVE numbers(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM numbers "
                           "WHERE value < %2) INSERT INTO wide %1 FROM numbers; COMMIT;")
                .arg(select)
                .arg(rowCount));
    }
    QString authenticate(zx::embedded::SqliteDatabase&, const QString&, const QString&) override { return {}; }
    void changePassword(zx::embedded::SqliteDatabase&, const QString&, const QString&, const QString&) override { }
    const zx::embedded::ProcedureRegistry& procedures() const override { return m_procedures; }

private:
    zx::embedded::ProcedureRegistry m_procedures;
};

const QString query = QStringLiteral("select t.* from wide t where t.id > :lowest order by t.id");

struct Fixture
{
    QTemporaryDir dir;
    QString descriptor;
    Fixture()
    {
        zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
            std::make_shared<BenchServer>(), dir.path(), QStringLiteral("bench")));
        descriptor = zx::embedded::EmbeddedDriver::descriptorFor(dir.filePath("bench.db"), QStringLiteral("bench"));
        zx::db::Session session;
        session.setLogonDatabase(descriptor);
        session.logOn(); // creates and fills the file
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_DataSetOpen(benchmark::State& state)
{
    zx::db::Session session;
    session.setLogonDatabase(fixture().descriptor);
    session.logOn();
    zx::db::DataSet dataSet(&session);
    dataSet.setSql({query});
    dataSet.setVariable("LOWEST", 0);
    size_t bytes = 0;
    for (auto _ : state) {
        dataSet.close();
        dataSet.open();
        benchmark::DoNotOptimize(dataSet.recordCount());
    }
    bytes = dataSet.memoryUsed();
    state.counters["rows"] = dataSet.recordCount();
    state.counters["bytes_per_row"] = double(bytes) / dataSet.recordCount();
}

// The same rows read progressively, as a trail search reads them: open, then every slice between
// turns of the event loop until the last row came.
void BM_DataSetProgressive(benchmark::State& state)
{
    zx::db::Session session;
    session.setLogonDatabase(fixture().descriptor);
    session.logOn();
    zx::db::DataSet dataSet(&session);
    dataSet.setProgressive(true);
    dataSet.setSql({query});
    dataSet.setVariable("LOWEST", 0);
    for (auto _ : state) {
        dataSet.close();
        dataSet.open();
        dataSet.waitForFetched();
    }
    state.counters["rows"] = dataSet.recordCount();
    state.counters["bytes_per_row"] = double(dataSet.memoryUsed()) / dataSet.recordCount();
}

/// A logged-on session's data set over the rows, the id and the five number columns declared
/// floats, as a report declares them.
struct DeclaredRows
{
    DeclaredRows()
    {
        session.setLogonDatabase(fixture().descriptor);
        session.logOn();
        dataSet.addField(QStringLiteral("ID"), zx::db::FieldType::Float);
        for (int c = 0; c < 20; c += 4)
            dataSet.addField(QStringLiteral("C%1").arg(c), zx::db::FieldType::Float);
        dataSet.setSql({query});
        dataSet.setVariable("LOWEST", 0);
    }

    zx::db::Session session;
    zx::db::DataSet dataSet {&session};
};

// The open of a report's result: the same rows, every number cell of the declared columns
// converted to its field's type. The peer of the count below.
void BM_DataSetOpenDeclared(benchmark::State& state)
{
    DeclaredRows rows;
    for (auto _ : state) {
        rows.dataSet.close();
        rows.dataSet.open();
        benchmark::DoNotOptimize(rows.dataSet.recordCount());
    }
    state.counters["rows"] = rows.dataSet.recordCount();
}

// What the grid's band counts once the rows are in: the cells of every column whose declared type
// cannot hold their value, over all rows (linear in rows, a small part of the open above).
void BM_CountValuesNotHeld(benchmark::State& state)
{
    DeclaredRows rows;
    rows.dataSet.open();
    for (auto _ : state) {
        qsizetype count = 0;
        for (int column = 0; column < rows.dataSet.fieldCount(); ++column)
            count += rows.dataSet.valuesNotHeld(column);
        benchmark::DoNotOptimize(count);
    }
    state.counters["rows"] = rows.dataSet.recordCount();
}

QString benchFile()
{
    return zx::embedded::EmbeddedDriver(std::make_shared<BenchServer>(), fixture().dir.path(), QStringLiteral("bench"))
        .filePath(fixture().descriptor);
}

QByteArray translatedQuery()
{
    return zx::embedded::OracleTranslator::translate(QString(query).replace(":lowest", "0")).toUtf8();
}

// Peer (1): the floor, SQLite stepping the rows and nothing more.
void BM_StepOnlyFloor(benchmark::State& state)
{
    zx::bench::benchStepOnly(state, benchFile(), translatedQuery());
}

// Peer (2): a raw loop keeping the same compact cells; reserved: with the exact room taken beforehand.
void BM_RawCompactCopy(benchmark::State& state)
{
    zx::bench::benchRawCompactCopy(state, benchFile(), translatedQuery());
}

} // namespace

BENCHMARK(BM_StepOnlyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCompactCopy)->Arg(0)->Arg(1)->ArgNames({"reserved"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetProgressive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DataSetOpenDeclared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountValuesNotHeld)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
