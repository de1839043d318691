/*
 * Builds the ORA-20010 application error that procedures raise, with a stack line naming the
 * upper-cased procedure, and keeps procedures in a hash keyed by upper-case name.
 */
#include "Procedures.h"

namespace zx::embedded {

zx::db::ServerError CallContext::applicationError(const QString& procedure, const QString& message)
{
    return zx::db::ServerError(20010,
        QStringLiteral("ORA-20010: %1\nORA-06512: at \"ZANTORIX.%2\", line 1").arg(message, procedure.toUpper()));
}

void CallContext::fail(const QString& message) const
{
    throw applicationError(m_procedure, message);
}

void ProcedureRegistry::add(Procedure procedure)
{
    procedure.name = procedure.name.toUpper();
    // A second procedure of the same name replaces the first one.
    m_procedures.insert(procedure.name, std::move(procedure));
}

const Procedure* ProcedureRegistry::find(const QString& name) const
{
    QString key = name.trimmed().toUpper();
    // The prefix is nine characters long: " zantorix.p_x " becomes P_X.
    if (key.startsWith(QLatin1String("ZANTORIX.")))
        key = key.mid(9);
    const auto it = m_procedures.constFind(key);
    return it == m_procedures.constEnd() ? nullptr : &*it;
}

QStringList ProcedureRegistry::names() const
{
    QStringList names = m_procedures.keys();
    names.sort();
    return names;
}

} // namespace zx::embedded
