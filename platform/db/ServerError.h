#pragma once

#include <QString>

#include <exception>

namespace zx::db {

/// An error reported by the database server: the Oracle error code (1017 for ORA-01017) and the
/// server's full text, which starts with "ORA-nnnnn: " and may carry further stack lines.
class ServerError : public std::exception
{
public:
    ServerError(int code, QString message);

    /// Builds "ORA-<code, 5 digits>: <text>" as the server would.
    static ServerError oracle(int code, const QString& text);

    int code() const { return m_code; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    int m_code;
    QString m_message;
    QByteArray m_utf8;
};

} // namespace zx::db
