// Opening a data set on 100,000 rows of 20 columns, against a plain sqlite3_step loop that reads
// the same query into a vector of values. The data set goes through the whole binding: the
// translator, the embedded driver's cursor, date recognition and the row store.

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/OracleTranslator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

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
            case 0: select += QStringLiteral(", value * %1").arg(c + 1); break;
            case 1: select += QStringLiteral(", 'USER_' || (value % 97)"); break;
            case 2: select += QStringLiteral(", 'Some longer description text ' || value"); break;
            default:
                select += QStringLiteral(", strftime('%Y-%m-%d %H:%M:%S.000000', 1700000000 + value * 60, 'unixepoch')");
            }
        }
        db.exec(QStringLiteral("BEGIN; WITH RECURSIVE numbers(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM numbers "
                               "WHERE value < %2) INSERT INTO wide %1 FROM numbers; COMMIT;")
                    .arg(select)
                    .arg(rowCount));
    }
    QString authenticate(zx::embedded::SqliteDatabase&, const QString&, const QString&) override { return {}; }
    void changePassword(zx::embedded::SqliteDatabase&, const QString&, const QString&, const QString&) override {}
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
        zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(std::make_shared<BenchServer>(), dir.path(),
                                                                            QStringLiteral("bench")));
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

using PlainValue = std::variant<std::monostate, sqlite3_int64, double, std::string>;

void BM_PlainSqliteLoop(benchmark::State& state)
{
    const QString path = zx::embedded::EmbeddedDriver(std::make_shared<BenchServer>(), fixture().dir.path(),
                                                      QStringLiteral("bench"))
                             .filePath(fixture().descriptor);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray sql = zx::embedded::OracleTranslator::translate(query).toUtf8();
    std::vector<PlainValue> cells;
    size_t heap = 0;
    for (auto _ : state) {
        cells.clear();
        cells.shrink_to_fit();
        heap = 0;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        sqlite3_bind_int64(statement, 1, 0);
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER: cells.emplace_back(sqlite3_column_int64(statement, c)); break;
                case SQLITE_FLOAT: cells.emplace_back(sqlite3_column_double(statement, c)); break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    const int size = sqlite3_column_bytes(statement, c);
                    cells.emplace_back(std::string(text, size_t(size)));
                    if (size > 15)
                        heap += size_t(size) + 1;
                    break;
                }
                default: cells.emplace_back(std::monostate());
                }
            }
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(cells.data());
    }
    const double rows = double(cells.size()) / 21.0;
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = double(cells.capacity() * sizeof(PlainValue) + heap) / rows;
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqliteLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
