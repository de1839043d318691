#pragma once

// The honest peers of a data set fetch, on SQLite's C API with the same translated query:
// - the step-only floor: sqlite3_step over every row, reading nothing;
// - the raw compact copy: a plain loop keeping every row as the data set does, in 16-byte cells
//   (numbers and date-times inline, canonical date texts parsed into wall-clock numbers by the same
//   routine the driver calls, other texts in one text arena); a new pass frees the previous rows
//   first, as a data set closed and opened again does. Two forms: growing as a vector does (what a
//   plain loop does), and reserved beforehand for the exact rows and text bytes of the result (what
//   no fetch can know, so the tightest peer there is: no growth, no room left over);
// - the warm sqlite3 session: the connection kept open between runs, each run preparing the query,
//   stepping every row and reading every column as text, as the sqlite3 shell does writing its rows
//   (without the shell's start-up and schema parsing, which a warm session has done once).
// Every connection is opened as the project's own is (SQLITE_OPEN_NOMUTEX: no mutex per column read).
// interleaved() runs a console figure and its peers in turns within one benchmark and reports the
// median of each and the median of the per-round ratios, so that the machine's load weighs on both.

#include "platform/db/embedded/DateText.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace zx::bench {

/// A plain connection to the file, opened without SQLite's mutexes as the server's own connections
/// are, with the one setting they add that changes query results (LIKE tells upper from lower case).
inline sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
    return db;
}

inline sqlite3_stmt* prepareRaw(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
    return statement;
}

/// Steps through every row; returns the rows.
inline int stepOnly(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = prepareRaw(db, sql);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(statement);
    return rows;
}

/// One run of the warm sqlite3 session: the query prepared, every row stepped and every column read
/// as the text the shell would write; returns the rows.
inline int warmSessionRun(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = prepareRaw(db, sql);
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            bytes += size_t(sqlite3_column_bytes(statement, c));
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

/// One contender of interleaved(): what a round runs of it (timed), and what goes before (untimed).
struct Contender
{
    std::string name;
    std::function<void()> run;
    std::function<void()> before = {};
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The processor time of the whole process (every thread) and of its ended children in
/// milliseconds: what a run cost, whatever else the shared machine ran meanwhile.
inline double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6 + ms(children.ru_utime) + ms(children.ru_stime);
}

/// Runs the contenders in turns, one round per iteration of the state (the order rotated each
/// round), and reports <name>_ms and <name>_cpu_ms, the median wall and processor time of each, and
/// <name>_per_<peer> (wall) and <name>_per_<peer>_cpu, the medians of the per-round ratios of the
/// first contender (the console's figure) to each peer, both measured within the same round.
inline void interleaved(benchmark::State& state, const std::vector<Contender>& contenders)
{
    std::vector<std::vector<double>> times(contenders.size());
    std::vector<std::vector<double>> cpu(contenders.size());
    size_t round = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < contenders.size(); ++k) {
            const size_t i = (k + round) % contenders.size();
            if (contenders[i].before)
                contenders[i].before();
            QElapsedTimer clock;
            const double cpuStart = processCpuMs();
            clock.start();
            contenders[i].run();
            times[i].push_back(double(clock.nsecsElapsed()) / 1e6);
            cpu[i].push_back(processCpuMs() - cpuStart);
        }
        ++round;
    }
    for (size_t i = 0; i < contenders.size(); ++i) {
        state.counters[contenders[i].name + "_ms"] = median(times[i]);
        state.counters[contenders[i].name + "_cpu_ms"] = median(cpu[i]);
    }
    for (size_t i = 1; i < contenders.size(); ++i) {
        std::vector<double> ratios;
        std::vector<double> cpuRatios;
        for (size_t r = 0; r < times[0].size(); ++r) {
            ratios.push_back(times[0][r] / times[i][r]);
            cpuRatios.push_back(cpu[0][r] / cpu[i][r]);
        }
        const std::string pair = contenders[0].name + "_per_" + contenders[i].name;
        state.counters[pair] = median(ratios);
        state.counters[pair + "_cpu"] = median(cpuRatios);
    }
}

/// The rows of one query kept as compact cells, as a plain loop would keep them.
class RawCompactCopy
{
public:
    /// Reserved: room for exactly the rows and text of the previous pass, taken before reading.
    void run(sqlite3* db, const QByteArray& sql, bool reserved = false)
    {
        release();
        sqlite3_stmt* statement = prepareRaw(db, sql);
        m_columns = sqlite3_column_count(statement);
        if (reserved) {
            m_cells.reserve(m_lastCells);
            m_text.reserve(m_lastText);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < m_columns; ++c)
                append(statement, c);
            ++m_rows;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(m_cells.data());
    }
    /// Frees the rows (a run frees them first when this was not called), remembering their size.
    void release()
    {
        if (!m_cells.empty()) {
            m_lastCells = m_cells.size();
            m_lastText = m_text.size();
        }
        std::vector<Cell>().swap(m_cells);
        QByteArray().swap(m_text);
        m_rows = 0;
    }
    int rows() const { return m_rows; }
    size_t bytes() const { return m_cells.capacity() * sizeof(Cell) + size_t(m_text.capacity()); }

private:
    struct Cell
    {
        uint8_t kind;
        uint32_t length;
        int64_t value; ///< the number, the text's offset or the wall-clock moment
    };
    static_assert(sizeof(Cell) == 16);

    void append(sqlite3_stmt* statement, int c)
    {
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            m_cells.push_back({1, 0, sqlite3_column_int64(statement, c)});
            return;
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(statement, c);
            int64_t bits = 0;
            std::memcpy(&bits, &real, sizeof bits);
            m_cells.push_back({2, 0, bits});
            return;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            const int size = sqlite3_column_bytes(statement, c);
            qint64 day = 0;
            int msecs = 0;
            if (zx::embedded::DateText::toWallClock(text, size, day, msecs)) {
                m_cells.push_back({4, 0, day * 86400000 + msecs});
                return;
            }
            m_cells.push_back({3, uint32_t(size), int64_t(m_text.size())});
            m_text.append(text, size);
            return;
        }
        default:
            m_cells.push_back({0, 0, 0});
        }
    }

    std::vector<Cell> m_cells;
    QByteArray m_text;
    size_t m_lastCells = 0;
    qsizetype m_lastText = 0;
    int m_columns = 0;
    int m_rows = 0;
};

/// Peer (1) as a benchmark body: the step-only floor of the query on the file.
inline void benchStepOnly(benchmark::State& state, const QString& file, const QByteArray& sql)
{
    sqlite3* db = openRaw(file);
    int rows = 0;
    for (auto _ : state)
        rows = stepOnly(db, sql);
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

/// Peer (2) as a benchmark body: the raw compact copy, reserved when the benchmark's argument is 1.
inline void benchRawCompactCopy(benchmark::State& state, const QString& file, const QByteArray& sql)
{
    sqlite3* db = openRaw(file);
    RawCompactCopy copy;
    copy.run(db, sql);
    for (auto _ : state)
        copy.run(db, sql, state.range(0) != 0);
    state.counters["rows"] = copy.rows();
    state.counters["bytes_per_row"] = double(copy.bytes()) / copy.rows();
    copy.release();
    sqlite3_close(db);
}

/// A memory figure of the process in bytes from /proc/self/status ("VmHWM: %lld kB" for the peak
/// resident memory, "VmRSS: %lld kB" for the resident memory now).
inline qint64 statusBytes(const char* format)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, format, &kib) == 1)
            break;
    }
    std::fclose(status);
    return qint64(kib) * 1024;
}

inline qint64 peakResidentBytes()
{
    return statusBytes("VmHWM: %lld kB");
}

inline qint64 residentBytes()
{
    return statusBytes("VmRSS: %lld kB");
}

/// The peak resident memory is set back to the resident memory now.

inline void resetPeakResident()
{
    if (FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

} // namespace zx::bench
