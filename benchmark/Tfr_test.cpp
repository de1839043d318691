/*
 * Provides the benchmark window: four grids edit the user and command tables, check boxes and spin
 * boxes set the run options, and the result memo and progress bar show what a TestRun reports
 * through its signals. Run validates the tables and options, reads the connect descriptor from the
 * INI file, disables the inputs and calls TestRun::run inside the click handler. The run's pauses
 * keep serving events, so the window repaints and can receive a close meanwhile. Closing during a
 * run only sets m_closeAfterRun and asks the run to stop; once run returns, the click handler
 * queues the real close.
 */
#include "Tfr_test.h"

#include "BenchmarkIni.h"
#include "TestRun.h"
#include "TestTables.h"
#include "platform/db/Session.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoryTable.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

namespace zx::benchmark {

using zx::ui::MemoryTable;

namespace {

/// Insert appends a row and Ctrl+Delete deletes the current one, as the navigator's buttons do.
class RowKeys : public QObject
{
public:
    // Holds the two actions given by gridBox; it is parented to the grid it filters, so it is
    // deleted with that grid.
    RowKeys(QObject* parent, std::function<void()> insert, std::function<void()> remove)
        : QObject(parent)
        , m_insert(std::move(insert))
        , m_remove(std::move(remove))
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only plain Insert and Ctrl+Delete are consumed; every other key, including Delete with
        // other modifiers, goes on to the grid.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
                m_insert();
                return true;
            }
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
                m_remove();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_insert;
    std::function<void()> m_remove;
};

/// Edits a SQL text in a multi-line editor; Ctrl+Enter or leaving the cell posts it.
class SqlMemoDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Tab moves focus out of the editor instead of inserting a tab character.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QPlainTextEdit(parent);
        editor->setTabChangesFocus(true);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText());
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        QRect rect = option.rect;
        // The editor is at least 120 pixels tall, taller than the cell when the row is shorter, so
        // several SQL lines show while editing.
        rect.setHeight(std::max(rect.height(), 120));
        editor->setGeometry(rect);
    }
};

void showError(const QString& text)
{
    zx::shell::msg_dlg(text, QStringLiteral("Error"), zx::shell::mtError, zx::shell::mbYes, 0);
}

// A snapshot of the controls taken once when Run is pressed; setRunning disables them for the run,
// so they do not change under it.
TestOptions optionsOf(const Tfr_test& w)
{
    TestOptions options;
    options.logon = w.CheckBox_Logon->isChecked();
    options.dml = w.CheckBox_DML->isChecked();
    options.dmlCommit = w.CheckBox_DML_Commit->isChecked();
    options.ddl = w.CheckBox_DDL->isChecked();
    options.security = w.CheckBox_SEC->isChecked();
    options.sleepMs = w.SpinEdit_Sleep->value();
    options.tries = w.SpinEdit_Try->value();
    options.ratio = w.SpinEdit_DML_DDL_Ratio->value();
    return options;
}
} // namespace

// Widgets created here without a parent are taken over by the layouts and the window when they are
// added below.
Tfr_test::Tfr_test(QWidget* parent)
    : QMainWindow(parent)
    , Session_Test(new zx::db::Session(this))
    , dxMem_User(TestTables::createUsers(this))
    , dxMem_DML(TestTables::createCommands(QStringLiteral("DML"), this))
    , dxMem_DDL(TestTables::createCommands(QStringLiteral("DDL"), this))
    , dxMem_SEC(TestTables::createCommands(QStringLiteral("SEC"), this))
    , cxGrid_User(new QTableView)
    , cxGrid_DML(new QTableView)
    , cxGrid_DDL(new QTableView)
    , cxGrid_SEC(new QTableView)
    , CheckBox_Logon(new QCheckBox(QStringLiteral("Logon")))
    , CheckBox_DML(new QCheckBox(QStringLiteral("DML")))
    , CheckBox_DML_Commit(new QCheckBox(QStringLiteral("Commit Every DML")))
    , CheckBox_DDL(new QCheckBox(QStringLiteral("DDL")))
    , CheckBox_SEC(new QCheckBox(QStringLiteral("Security")))
    , SpinEdit_Sleep(new QSpinBox)
    , SpinEdit_Try(new QSpinBox)
    , SpinEdit_DML_DDL_Ratio(new QSpinBox)
    , Button_Run(new QPushButton(QStringLiteral("Run")))
    , Memo_Result(new QPlainTextEdit)
    , ProgressBar1(new QProgressBar)
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_run(new TestRun(Session_Test, this))
{
    setObjectName(QStringLiteral("fr_test"));
    setWindowTitle(QStringLiteral("Zantorix Benchmark"));
    Session_Test->setObjectName(QStringLiteral("Session_Test"));
    const std::pair<QWidget*, const char*> names[] = {{cxGrid_User, "cxGrid_User"}, {cxGrid_DML, "cxGrid_DML"},
        {cxGrid_DDL, "cxGrid_DDL"}, {cxGrid_SEC, "cxGrid_SEC"}, {CheckBox_Logon, "CheckBox_Logon"},
        {CheckBox_DML, "CheckBox_DML"}, {CheckBox_DML_Commit, "CheckBox_DML_Commit"}, {CheckBox_DDL, "CheckBox_DDL"},
        {CheckBox_SEC, "CheckBox_SEC"}, {SpinEdit_Sleep, "SpinEdit_Sleep"}, {SpinEdit_Try, "SpinEdit_Try"},
        {SpinEdit_DML_DDL_Ratio, "SpinEdit_DML_DDL_Ratio"}, {Button_Run, "Button_Run"}, {Memo_Result, "Memo_Result"},
        {ProgressBar1, "ProgressBar1"}, {StatusBar1, "StatusBar1"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    SpinEdit_Sleep->setRange(0, 3600000);
    SpinEdit_Sleep->setSingleStep(100);
    SpinEdit_Sleep->setValue(500);
    // Tries may be set to 0 here; runCheck refuses to start a run with fewer than one.
    SpinEdit_Try->setRange(0, 1000000);
    SpinEdit_Try->setValue(1);
    SpinEdit_DML_DDL_Ratio->setRange(1, 100);
    SpinEdit_DML_DDL_Ratio->setValue(1);
    // A 0 to 1 range until a turn sets the real maximum.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    Memo_Result->setReadOnly(true);
    Memo_Result->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Result->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zx::ui::InputColors::paint(Memo_Result, zx::ui::InputColors::cream);

    auto* grids = new QGridLayout;
    grids->addWidget(gridBox(QStringLiteral("Testing Users"), cxGrid_User, dxMem_User), 0, 0);
    grids->addWidget(gridBox(QStringLiteral("DML Commands"), cxGrid_DML, dxMem_DML), 0, 1);
    grids->addWidget(gridBox(QStringLiteral("DDL Commands"), cxGrid_DDL, dxMem_DDL), 1, 0);
    grids->addWidget(gridBox(QStringLiteral("Security Commands"), cxGrid_SEC, dxMem_SEC), 1, 1);

    auto* optionsBox = new QGroupBox(QStringLiteral("Testing Options"));
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    for (QCheckBox* box : {CheckBox_Logon, CheckBox_DML, CheckBox_DML_Commit, CheckBox_DDL, CheckBox_SEC})
        optionsLayout->addWidget(box);
    auto* spinBox = new QGroupBox(QStringLiteral("Iterations and Frequency (millisec)"));
    auto* spinLayout = new QFormLayout(spinBox);
    spinLayout->addRow(QStringLiteral("Command"), SpinEdit_Sleep);
    spinLayout->addRow(QStringLiteral("Tries"), SpinEdit_Try);
    spinLayout->addRow(QStringLiteral("DML/DDL"), SpinEdit_DML_DDL_Ratio);
    auto* side = new QVBoxLayout;
    side->addWidget(optionsBox);
    side->addWidget(spinBox);
    side->addWidget(Button_Run);
    side->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(grids, 1);
    top->addLayout(side);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top, 3);
    layout->addWidget(Memo_Result, 2);
    layout->addWidget(ProgressBar1);
    setCentralWidget(central);
    setStatusBar(StatusBar1);
    resize(1100, 760);

    connect(Button_Run, &QPushButton::clicked, this, &Tfr_test::Button_RunClick);
    connect(m_run, &TestRun::lineAdded, this, &Tfr_test::addLine);
    connect(m_run, &TestRun::progressRangeChanged, ProgressBar1,
        [this](int maximum) { ProgressBar1->setRange(0, std::max(maximum, 1)); });
    connect(m_run, &TestRun::progressChanged, ProgressBar1, &QProgressBar::setValue);
    connect(m_run, &TestRun::turnStarted, this, [this](int row, bool holdGrids) {
        // Column 1 is the User column, so the name cell of the user whose turn starts becomes
        // current.
        cxGrid_User->setCurrentIndex(dxMem_User->index(row, 1));
        // Grid updates are switched off only for a turn with no pause; turnEnded switches them
        // back on for all four grids.
        if (holdGrids) {
            for (QTableView* grid : {cxGrid_User, cxGrid_DML, cxGrid_DDL, cxGrid_SEC})
                grid->setUpdatesEnabled(false);
        }
    });
    connect(m_run, &TestRun::turnEnded, this, [this] {
        for (QTableView* grid : {cxGrid_User, cxGrid_DML, cxGrid_DDL, cxGrid_SEC})
            grid->setUpdatesEnabled(true);
    });
}

Tfr_test::~Tfr_test() = default;

QGroupBox* Tfr_test::gridBox(const QString& title, QTableView* grid, MemoryTable* table)
{
    const zx::ui::GridStyle style = zx::ui::GridStyle::formGrid();
    grid->setModel(table);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(QStringLiteral("QTableView { background: %1; alternate-background-color: %2; "
                                       "selection-background-color: %3; selection-color: %4; }")
                            .arg(style.oddBackground.name(), style.evenBackground.name(),
                                style.selectionBackground.name(), style.selectionText.name())
        + style.headerSheet());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Tab goes on to the next control, as everywhere else in the window; the arrows move between cells.
    grid->setTabKeyNavigation(false);
    // Only command tables have an SQL column, so the users table gets no memo delegate.
    const int sqlColumn = table->fieldIndex(QStringLiteral("SQL"));
    if (sqlColumn >= 0)
        grid->setItemDelegateForColumn(sqlColumn, new SqlMemoDelegate(grid));
    grid->resizeColumnsToContents();
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    // The navigator: insert a row (an Id of its own for a command) and delete the current one.
    auto* navigator = new QHBoxLayout;
    const auto insert = [grid, table] { insertRow(grid, table); };
    const auto remove = [grid, table] { deleteRow(grid, table); };
    // The buttons and the RowKeys filter call the same two lambdas, so the mouse and the keys
    // insert and delete alike.
    for (const auto& [name, tip, action] :
        {std::tuple {QStringLiteral("+"), QStringLiteral("Insert"), std::function<void()>(insert)},
            std::tuple {QStringLiteral("-"), QStringLiteral("Delete"), std::function<void()>(remove)}}) {
        auto* button = new QToolButton(box);
        // Named after the table and the action, for example dxMem_DML_Insert.
        button->setObjectName(table->objectName() + QLatin1Char('_') + tip);
        button->setText(name);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::NoFocus); // Tab goes from grid to grid; the keys are Insert and Ctrl+Delete
        connect(button, &QToolButton::clicked, box, action);
        navigator->addWidget(button);
    }
    navigator->addStretch();
    layout->addLayout(navigator);
    grid->installEventFilter(new RowKeys(grid, insert, remove));
    return box;
}

void Tfr_test::insertRow(QTableView* grid, MemoryTable* table)
{
    // A table with an Id column is a command table, and its new row gets the next Id through
    // appendCommand. A new user row starts inactive with an empty name and password.
    const bool command = table->fieldIndex(QStringLiteral("Id")) >= 0;
    const int row = command ? TestTables::appendCommand(*table, QString(), QString())
                            : table->appendRow({0, QString(), QString()});
    const int column = table->fieldIndex(command ? QStringLiteral("Command") : QStringLiteral("User"));
    grid->setFocus();
    // The editor opens on the Command or User cell of the new row, so typing starts there.
    grid->setCurrentIndex(table->index(row, column));
    grid->edit(grid->currentIndex());
}

void Tfr_test::deleteRow(QTableView* grid, MemoryTable* table)
{
    const QModelIndex current = grid->currentIndex();
    // With no current row nothing is deleted.
    if (current.isValid())
        table->deleteRow(current.row());
}

bool Tfr_test::isUnsaved(const QTableView* grid, const MemoryTable* table)
{
    // An open cell editor is a child of the viewport.
    const QList<QWidget*> editors = grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const bool editing = std::any_of(editors.begin(), editors.end(), [](const QWidget* w) { return w->isVisible(); });
    // Either condition blocks the run: an open editor holds text not yet in the table, and a
    // negative firstIncompleteRow is taken as every row being complete.
    return editing || table->firstIncompleteRow() >= 0;
}

QString Tfr_test::runCheck()
{
    // The checks run in a fixed order and only the first failure is shown: users, then tries, then
    // options, then each checked command kind.
    if (isUnsaved(cxGrid_User, dxMem_User))
        return QStringLiteral("Unsaved record in Testing Users !");
    if (TestTables::activeUsers(*dxMem_User).isEmpty())
        return QStringLiteral("Choose at least one Testing User !");
    // Focus moves to the Tries box so the value can be corrected at once.
    if (SpinEdit_Try->value() < 1) {
        SpinEdit_Try->setFocus();
        return QStringLiteral("Select at least one Try !");
    }
    // Commit Every DML alone is not a testing option. Logon alone is, and then the run only logs
    // on and off.
    if (!CheckBox_Logon->isChecked() && !CheckBox_DML->isChecked() && !CheckBox_DDL->isChecked()
        && !CheckBox_SEC->isChecked())
        return QStringLiteral("Select at least one Testing Option !");
    struct CommandCheck
    {
        QCheckBox* option;
        QTableView* grid;
        MemoryTable* table;
        QString title;
        QString noneActive;
    };
    const CommandCheck checks[] = {{CheckBox_DML, cxGrid_DML, dxMem_DML, QStringLiteral("DML Commands"),
                                       QStringLiteral("Choose at least one DML Command !")},
        {CheckBox_DDL, cxGrid_DDL, dxMem_DDL, QStringLiteral("DDL Commands"),
            QStringLiteral("Choose at least one DDL Command !")},
        {CheckBox_SEC, cxGrid_SEC, dxMem_SEC, QStringLiteral("Security Commands"),
            QStringLiteral("Choose at least one Security Command !")}};
    // Unchecked kinds are skipped entirely, so their tables may hold unsaved or inactive rows.
    for (const CommandCheck& check : checks) {
        if (!check.option->isChecked())
            continue;
        if (isUnsaved(check.grid, check.table))
            return QStringLiteral("Unsaved record in %1 !").arg(check.title);
        // The security kind also needs securityUser among the active users, because only that
        // user's turn runs security commands; this is checked before the active-command check.
        if (check.table == dxMem_SEC) {
            const QList<TestUser> users = TestTables::activeUsers(*dxMem_User);
            const bool dbaActive = std::any_of(
                users.begin(), users.end(), [](const TestUser& user) { return user.user == TestRun::securityUser; });
            if (!dbaActive)
                return QStringLiteral("Enable user ZANTORIXTESTDBA01 for Security Commands !");
        }
        if (!TestTables::hasActive(*check.table))
            return check.noneActive;
    }
    return {};
}

void Tfr_test::Button_RunClick()
{
    // Pauses in the run serve events, so this handler can be reached again while run is still in
    // progress; a second entry returns at once.
    if (m_run->isRunning())
        return;
    const QString failed = runCheck();
    if (!failed.isEmpty()) {
        showError(failed);
        return;
    }
    QString iniError;
    const QString descriptor = BenchmarkIni::readDescriptor(iniError);
    // An empty descriptor means a key was missing, and iniError holds its message.
    if (descriptor.isEmpty()) {
        showError(iniError);
        StatusBar1->clearText();
        return;
    }
    // The descriptor is read and set before every run, so edits to the INI file take effect on the
    // next Run.
    Session_Test->setLogonDatabase(descriptor);

    // Whatever ends the run, the window returns to its idle state.
    struct RunGuard
    {
        Tfr_test* window;
        // Runs when run returns or throws, enabling the controls again and clearing the status
        // text.
        ~RunGuard()
        {
            window->setRunning(false);
            window->StatusBar1->clearText();
        }
    };
    Memo_Result->clear();
    StatusBar1->setText(QStringLiteral("Testing..."));
    setRunning(true);
    // Created after setRunning(true), so the controls are enabled again however run ends.
    RunGuard guard {this};
    m_run->run(TestTables::activeUsers(*dxMem_User), TestTables::commands(*dxMem_DML), TestTables::commands(*dxMem_DDL),
        TestTables::commands(*dxMem_SEC), optionsOf(*this));
    // Queued, so the close arrives after this handler returns and isRunning is false, when
    // closeEvent lets it through.
    if (m_closeAfterRun)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tfr_test::setRunning(bool running)
{
    // The lists and options stay as they are while the run reads them; the window still repaints.
    for (QWidget* widget : std::initializer_list<QWidget*> {cxGrid_User, cxGrid_DML, cxGrid_DDL, cxGrid_SEC,
             CheckBox_Logon, CheckBox_DML, CheckBox_DML_Commit, CheckBox_DDL, CheckBox_SEC, SpinEdit_Sleep,
             SpinEdit_Try, SpinEdit_DML_DDL_Ratio, Button_Run})
        widget->setEnabled(!running);
}

void Tfr_test::addLine(const QString& line)
{
    Memo_Result->appendPlainText(line);
    // Paints at once, because between pauses the run does not return to the event loop and a
    // queued update would wait.
    Memo_Result->repaint();
}

void Tfr_test::closeEvent(QCloseEvent* event)
{
    if (m_run->isRunning()) {
        // The run ends at its next step and closes the window then.
        m_closeAfterRun = true;
        m_run->requestStop();
        // The event is ignored, so the window stays open until the run has unwound and its session
        // is logged off.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace zx::benchmark
