#pragma once

#include "platform/db/DataSet.h"

namespace zx::test {

/// A field of the user's row in v_acm_user, read afresh on a new query of the session: "" when
/// there is no such user.
inline QString userField(zx::db::Session* session, const QString& user, const QString& field)
{
    zx::db::DataSet row(session);
    row.setSql({QStringLiteral("select t.* from v_acm_user t where t.username = :u")});
    row.setVariable(QStringLiteral("u"), user);
    row.open();
    return row.isEmpty() ? QString() : row.fieldText(field);
}

} // namespace zx::test
