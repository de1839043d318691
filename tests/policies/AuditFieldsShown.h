#pragma once

#include <QLineEdit>
#include <QStringList>

namespace zx::test {

/// What a window's audit fields show, in their order: date and user of the last change, then
/// date and user of the creation.
inline QStringList auditFieldsShown(const QWidget* window)
{
    QStringList shown;
    for (const char* column : {"DATE_UPD", "USER_UPD", "DATE_CREATED", "USER_CREATED"})
        shown.append(window->findChild<QLineEdit*>(QStringLiteral("DBEdit_") + QLatin1String(column))->text());
    return shown;
}

} // namespace zx::test
