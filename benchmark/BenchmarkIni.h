#pragma once

#include <QString>

namespace zx::benchmark {

/// The benchmark's INI file "ZantorixBenchmark.ini": the client library path and one database.
/// Read at every run, never written.
class BenchmarkIni
{
public:
    static inline const QString fileName = QStringLiteral("ZantorixBenchmark.ini");

    /// The file beside the executable, or the path a test has set.
    static QString path();
    /// An empty path returns to the file beside the executable.
    static void setPath(const QString& path);

    /// Reads the keys in order. On success returns the connect descriptor and hands a non-empty
    /// client library path to the binding while it has not loaded the library; on a missing key
    /// returns an empty descriptor and sets error to the message naming that key.
    static QString readDescriptor(QString& error);
};

} // namespace zx::benchmark
