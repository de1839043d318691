#pragma once

#include "shell/ServerCall.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsoleWindowsFixture.h"

#include <QStringList>

namespace zx::db {
class DataSet;
}

namespace zx::test {

/// One column of every row of an open data set, as texts.
QStringList shown(zx::db::DataSet* data, const QString& field);
/// The call line of the one call a dialog makes; empty when it makes none or several.
QString callLine(const QList<zx::shell::ServerCall>& calls);

/// The console started as at start-up with the issue windows registered, DM logged on as
/// ZANTORIX to a private copy of the demo database.
class ItsFixture : public ConsoleWindowsFixture
{
protected:
    ItsFixture();
};

} // namespace zx::test
