#include "TrailOperator.h"

#include <array>

namespace zx::auditing {

namespace {

struct OperatorNames
{
    const char* caption;
    const char* code;
};

constexpr std::array<OperatorNames, 11> names {{
    {"---", "NONE"},
    {"=", "EQ"},
    {"<>", "NEQ"},
    {"<", "LS"},
    {"<=", "LSEQ"},
    {">", "GR"},
    {">=", "GREQ"},
    {"Like", "LK"},
    {"Not Like", "NLK"},
    {"Null", "N"},
    {"Not Null", "NN"},
}};

} // namespace

QString operator_caption(TrailOperator op)
{
    return QString::fromLatin1(names[size_t(op)].caption);
}

QString operator_code(TrailOperator op)
{
    return QString::fromLatin1(names[size_t(op)].code);
}

bool operator_of_caption(const QString& caption, TrailOperator& op)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (caption == QLatin1String(names[i].caption)) {
            op = TrailOperator(i);
            return true;
        }
    }
    return false;
}

} // namespace zx::auditing
