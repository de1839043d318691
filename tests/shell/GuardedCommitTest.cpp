#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Every commit of the console goes through the guarded path (shell/RunServerProcedure: a failing
// commit is shown and rolled back): no window commits on the session by itself.
TEST(GuardedCommit, NoWindowCommitsTheSessionDirectly)
{
    const QRegularExpression directCommit(QStringLiteral(R"((->|\.)commit\(\s*\))"));
    const QString root = QStringLiteral(ZX_SOURCE_DIR);
    int read = 0;
    for (const char* folder : {"administration", "alerts", "app", "auditing", "policies", "reporting", "shell"}) {
        QDirIterator files(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QLatin1String("shell/RunServerProcedure.cpp")))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++read;
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                EXPECT_FALSE(directCommit.match(lines[i]).hasMatch())
                    << path.toStdString() << ":" << i + 1 << " commits directly: " << lines[i].trimmed().toStdString();
            }
        }
    }
    EXPECT_GT(read, 200);
}
