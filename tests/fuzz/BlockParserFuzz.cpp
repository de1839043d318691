// The anonymous-block reader on any text: it reads calls or refuses with ORA-06550, never more.
#include "FuzzCheck.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/BlockParser.h"

#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9_$#]*(\.[A-Za-z][A-Za-z0-9_$#]*)?$)"));
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    try {
        if (!zx::embedded::BlockParser::isBlock(text))
            return 0;
        for (const zx::embedded::ProcedureCall& call : zx::embedded::BlockParser::parse(text)) {
            ZX_FUZZ_CHECK(name.match(call.name).hasMatch());
            ZX_FUZZ_CHECK(call.line >= 1 && call.line <= lines);
            for (const QString& argument : call.arguments) {
                ZX_FUZZ_CHECK(!argument.trimmed().isEmpty());
                // Quotes pair up inside an argument: a literal never swallows its neighbours.
                ZX_FUZZ_CHECK(argument.count(QLatin1Char('\'')) % 2 == 0);
            }
        }
    } catch (const zx::db::ServerError& error) {
        ZX_FUZZ_CHECK(error.code() == 6550);
    }
    return 0;
}
