#include "ServerError.h"

namespace zx::db {

ServerError::ServerError(int code, QString message)
    : m_code(code)
    , m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{ }

ServerError ServerError::oracle(int code, const QString& text)
{
    return ServerError(code, QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text));
}

} // namespace zx::db
