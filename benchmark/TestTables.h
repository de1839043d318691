#pragma once

#include "TestRun.h"

#include <QList>

namespace zx::ui {
class MemoryTable;
}

namespace zx::benchmark {

/// The benchmark's four in-memory tables and the rows every start loads into them (all inactive).
namespace TestTables {

/// "Active", "User", "Password".
zx::ui::MemoryTable* createUsers(QObject* parent);
/// "Id", "Active", "Command", "SQL"; kind is "DML", "DDL" or "SEC" and chooses the preloaded rows.
zx::ui::MemoryTable* createCommands(const QString& kind, QObject* parent);
/// Appends a command row with the next Id.
int appendCommand(zx::ui::MemoryTable& table, const QString& command, const QString& sql, bool active = false);

/// The active users, first row first.
QList<TestUser> activeUsers(const zx::ui::MemoryTable& users);
/// Every command row, sorted by Id.
QList<TestCommand> commands(const zx::ui::MemoryTable& table);
bool hasActive(const zx::ui::MemoryTable& table);

} // namespace TestTables
} // namespace zx::benchmark
