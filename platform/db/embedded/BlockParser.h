#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zx::embedded {

/// One procedure call of an anonymous block: [owner.]NAME[(arguments)];
struct ProcedureCall
{
    QString name; ///< as written, owner prefix included
    QStringList arguments; ///< each argument's expression text, as written
    int line = 1; ///< the block line the call starts on
};

/// Reads the calls of an anonymous block "BEGIN ... END;". Literals may span lines and hold
/// '', ;, ), -- and END;. Throws ServerError ORA-06550 for text it cannot read.
class BlockParser
{
public:
    static bool isBlock(const QString& command);
    static std::vector<ProcedureCall> parse(const QString& block);
};

} // namespace zx::embedded
