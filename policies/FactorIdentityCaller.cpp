#include "FactorIdentityCaller.h"

#include "Tfr_sys_factor_identity_q.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>

namespace zx::policies {

QString factor_identity_caller;

namespace {

QHash<QString, QPointer<QLineEdit>>& targets()
{
    static QHash<QString, QPointer<QLineEdit>> registered;
    return registered;
}

} // namespace

void register_identity_target(const QString& tag, QLineEdit* field)
{
    targets().insert(tag, field);
}

bool write_identity_value(const QString& value)
{
    const QPointer<QLineEdit> field = targets().value(factor_identity_caller);
    if (!field)
        return false;
    field->setText(value);
    return true;
}

void pick_factor_identity(const QString& tag)
{
    factor_identity_caller = tag;
    if (fr_sys_factor_identity_q)
        fr_sys_factor_identity_q->exec();
}

} // namespace zx::policies
