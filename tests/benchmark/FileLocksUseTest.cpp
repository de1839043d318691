// The database file is never left unlocked: no file dialog of the programs opens the database
// file or its -wal or -shm, and the console and the benchmark writing one file while dialogs come
// and go lose nothing and leave it sound.
#include "benchmark/TestRun.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/FileDialog.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/Sqlite3Shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zx::benchmark {
namespace {

using zx::ui::FileDialog;

const QString peerDatabase = QStringLiteral("ZX_LOCK_PEER_DATABASE");

/// The names of the files opened in a folder, by anyone in this process or another, from the
/// moment it is made.
class OpenedFiles
{
public:
    explicit OpenedFiles(const QString& folder)
        : m_notify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_notify, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenedFiles() { ::close(m_notify); }

    QSet<QString> names()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = ::read(m_notify, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    m_names.insert(QString::fromUtf8(event->name));
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_names;
    }

private:
    int m_notify;
    QSet<QString> m_names;
};

/// Whether any process holds a lock on the file (the kernel's table of locks).
bool locked(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    QFile table(QStringLiteral("/proc/locks"));
    return table.open(QIODevice::ReadOnly)
        && table.readAll().contains(":" + QByteArray::number(quint64(status.st_ino)) + " ");
}

/// Closes the next file dialog once it has listed its folder (and so described each file in it).
void closeFileDialogWhenListed()
{
    auto* timer = new QTimer(qApp);
    auto* shown = new QElapsedTimer;
    auto* loaded = new bool(false);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shown, loaded] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            if (!shown->isValid()) {
                shown->start();
                if (auto* model = dialog->findChild<QFileSystemModel*>())
                    QObject::connect(model, &QFileSystemModel::directoryLoaded, timer, [loaded] { *loaded = true; });
            }
            if ((*loaded && shown->elapsed() > 300) || shown->elapsed() > 1500) {
                dialog->reject();
                timer->deleteLater();
                delete shown;
                delete loaded;
            }
            return;
        }
    });
    timer->start(20);
}

/// Shows the kinds of file dialog the programs use, each on the folder of the current directory:
/// a save dialog (exports, layouts), an open dialog (configurations) and the print dialog's
/// choice of an output file.
void showEveryKindOfFileDialog()
{
    FileDialog::setShowUnanswered(true);
    closeFileDialogWhenListed();
    FileDialog::getSaveFileName(
        nullptr, QStringLiteral("Export"), {QStringLiteral("Excel (*.xlsx)")}, 0, QStringLiteral("xlsx"));
    closeFileDialogWhenListed();
    FileDialog::getOpenFileName(nullptr, QStringLiteral("Load"), {QStringLiteral("Configuration (*.ini)")});
    QPrinter printer;
    QPrintDialog print(&printer);
    QTimer::singleShot(0, &print, [&print] {
        auto* browse = print.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        if (browse) {
            closeFileDialogWhenListed();
            browse->click();
        }
        print.reject();
    });
    print.exec();
    FileDialog::setShowUnanswered(false);
}

class FileLocksUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = qgetenv("HOME");
        // Qt's print dialog lists the home folder for its file-name completer as it is made.
        qputenv("HOME", QFile::encodeName(m_elsewhere.path()));
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_database.folder());
        m_console.setLogonDatabase(m_database.descriptor());
        m_console.setLogonUsername(QStringLiteral("ZANTORIX"));
        m_console.setLogonPassword(QStringLiteral("zantorix"));
        m_console.logOn();
        addClass(QStringLiteral("T_FIRST"));
    }

    void TearDown() override
    {
        QDir::setCurrent(m_previous);
        qputenv("HOME", m_home);
        FileDialog::clear();
    }

    void addClass(const QString& name)
    {
        m_console.connection().execute(QStringLiteral("insert into its_class(class_name, date_created, user_created)"
                                                      " values ('%1', sysdate, user)")
                                           .arg(name),
            {});
        m_console.commit();
    }

    int consoleCount(const QString& sql)
    {
        zx::db::DataSet rows(&m_console);
        rows.setSqlText(sql);
        rows.open();
        return rows.fieldValue(QStringLiteral("N")).toInt();
    }

    QTemporaryDir m_elsewhere;
    QByteArray m_home;
    QString m_previous;
    zx::test::EmbeddedDatabase m_database;
    zx::db::Session m_console;
};

TEST_F(FileLocksUse, NoFileDialogOpensTheDatabaseFilesAndTheLocksStay)
{
    const QString file = m_database.filePath();
    ASSERT_TRUE(QFile::exists(file + QStringLiteral("-wal")) && QFile::exists(file + QStringLiteral("-shm")));
    OpenedFiles opened(m_database.folder());
    showEveryKindOfFileDialog();
    const QSet<QString> names = opened.names();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        EXPECT_FALSE(names.contains(QFileInfo(file).fileName() + suffix)) << "opened " << suffix.toStdString();
    EXPECT_TRUE(locked(file));

    // Another program's write and the console's next commit are each seen by the other.
    EXPECT_EQ(zx::test::sqlite3Shell(file,
                  QStringLiteral("INSERT INTO its_class(class_name, date_created, user_created) "
                                 "VALUES ('T_OTHER', '2026-12-13 00:00:00.000000', 'SQLITE3');")),
        QString());
    EXPECT_EQ(consoleCount(QStringLiteral("select count(*) n from its_class where class_name = 'T_OTHER'")), 1);
    addClass(QStringLiteral("T_AFTER_DIALOGS"));
    EXPECT_EQ(zx::test::sqlite3Shell(
                  file, QStringLiteral("SELECT count(*) FROM its_class WHERE class_name = 'T_AFTER_DIALOGS';")),
        QStringLiteral("1"));
}

/// The benchmark's run loop in a process of its own (started by the test below): inserts a row a
/// command into EMP, committing each, on the database the environment names.
TEST(FileLocksPeer, DISABLED_RunsTheBenchmarkLoop)
{
    const QString descriptor = qEnvironmentVariable(qPrintable(peerDatabase));
    ASSERT_FALSE(descriptor.isEmpty());
    zx::test::EmbeddedDatabase::registerDriver();
    zx::db::Session session;
    session.setLogonDatabase(descriptor);
    TestRun run(&session);
    run.setPause([](int) { QThread::msleep(2); });
    QObject::connect(&run, &TestRun::lineAdded, [](const QString& line) { printf("%s\n", qPrintable(line)); });
    TestOptions options;
    options.logon = true;
    options.dml = true;
    options.dmlCommit = true;
    options.sleepMs = 0;
    options.tries = 100;
    options.ratio = 5;
    run.run({{0, QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("Pelvida586")}},
        {{true, QStringLiteral("DMLX"),
            QStringLiteral("insert into ZANTORIXTESTAPP01.emp (emp_id, first_name, last_name, dept_id, hire_date, "
                           "salary) values ((select nvl(max(emp_id), 0) + 1 from ZANTORIXTESTAPP01.emp), 'Bench', "
                           "'Load', 1, SYSDATE, 1000)")}},
        {}, {}, options);
    fflush(stdout);
}

TEST_F(FileLocksUse, ConsoleAndBenchmarkWriteOneFileWhileDialogsComeAndGo)
{
    QProcess benchmark;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(peerDatabase, m_database.descriptor());
    benchmark.setProcessEnvironment(environment);
    benchmark.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=FileLocksPeer.DISABLED_RunsTheBenchmarkLoop")});
    ASSERT_TRUE(benchmark.waitForStarted());
    QStringList acknowledged;
    int round = 0;
    QString consoleError;
    int dialogRoundsWhileRunning = 0;
    while (benchmark.state() != QProcess::NotRunning || round == 0) {
        const QString name = QStringLiteral("T_STRESS_%1").arg(round++);
        try {
            addClass(name);
            acknowledged.append(name);
        } catch (const zx::db::ServerError& error) {
            consoleError = error.message(); // a busy file may refuse a write; it must say so
        }
        if (round % 10 == 0) {
            showEveryKindOfFileDialog();
            dialogRoundsWhileRunning += benchmark.state() != QProcess::NotRunning;
        }
        benchmark.waitForFinished(5);
    }
    const QString output = QString::fromUtf8(benchmark.readAllStandardOutput());
    const int benchmarkRows = int(output.count(QLatin1String("DMLX -  executed")));
    EXPECT_GT(benchmarkRows, 0) << output.toStdString();
    EXPECT_GT(acknowledged.size(), 0) << consoleError.toStdString();
    EXPECT_GE(dialogRoundsWhileRunning, 1);
    m_console.logOff();

    const QString file = m_database.filePath();
    EXPECT_EQ(zx::test::sqlite3Shell(file, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_EQ(zx::test::sqlite3Shell(
                  file, QStringLiteral("SELECT count(*) FROM its_class WHERE class_name LIKE 'T_STRESS_%';"))
                  .toInt(),
        acknowledged.size());
    EXPECT_EQ(zx::test::sqlite3Shell(
                  file, QStringLiteral("SELECT count(*) FROM \"ZANTORIXTESTAPP01.EMP\" WHERE first_name = 'Bench';"))
                  .toInt(),
        benchmarkRows);
}

} // namespace
} // namespace zx::benchmark
