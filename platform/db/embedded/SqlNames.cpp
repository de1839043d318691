#include "SqlNames.h"

#include <sqlite3.h>

namespace zx::embedded {

QString SqlNames::quoted(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString SqlNames::stored(const SqlToken& token)
{
    if (token.kind == SqlToken::QuotedName)
        return token.text.mid(1, token.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return token.upper;
}

QString SqlNames::identifier(const SqlToken& token)
{
    if (token.kind != SqlToken::Word)
        return token.text;
    const bool special = token.text.contains(QLatin1Char('#')) || token.text.contains(QLatin1Char('$'));
    if (special)
        return quoted(token.upper);
    const QByteArray latin = token.text.toLatin1();
    if (sqlite3_keyword_check(latin.constData(), int(latin.size())))
        return quoted(token.upper);
    return token.text;
}

QString SqlNames::table(const QString& owner, const QString& object)
{
    if (owner.isEmpty() || owner == ownSchema)
        return object;
    return owner + QLatin1Char('.') + object;
}

} // namespace zx::embedded
