#pragma once

#include <QString>

namespace zx::db {

/// The parts of an Oracle Net connect descriptor that the drivers need:
/// (DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=p))(CONNECT_DATA=(SID=s))) or SERVICE_NAME=s.
struct ConnectDescriptor
{
    QString host;
    QString port;
    QString sid;
    QString serviceName;

    /// Reads the keys wherever they stand in the nested parentheses, without regard to case.
    static ConnectDescriptor parse(const QString& text);
    /// SID when given, else SERVICE_NAME.
    QString databaseName() const { return sid.isEmpty() ? serviceName : sid; }
};

} // namespace zx::db
