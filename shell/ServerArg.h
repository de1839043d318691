#pragma once

#include <QString>
#include <QVariant>

namespace zx::shell {

/// One argument of a server procedure call, already in the form the call line takes it.
/// Build it with the constructors below; nothing else reaches the call line.
class ServerArg
{
public:
    /// A quoted literal with inner single quotes doubled; an empty text gives ''.
    static ServerArg text(const QString& value);
    /// Bare digits (an id from a grid row, a spin value); a null value gives NULL. Throws
    /// std::invalid_argument when the value is not a number, so no text is pasted unchecked.
    static ServerArg number(const QVariant& value);
    /// 1 or 0, bare.
    static ServerArg flag(bool value);
    /// '1' or '0', for the few procedures that take the flag as text.
    static ServerArg quotedFlag(bool value);
    /// An absent optional value.
    static ServerArg null();
    /// A date or time expression built by the caller (a TO_TIMESTAMP(...) literal), as given.
    static ServerArg expression(const QString& sql);

    const QString& sql() const { return m_sql; }
    bool operator==(const ServerArg& other) const = default;

private:
    explicit ServerArg(QString sql);
    QString m_sql;
};

} // namespace zx::shell
