#pragma once

#include <QMainWindow>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace zx::db {
class Session;
}
namespace zx::ui {
class MemoryTable;
class StatusBar;
} // namespace zx::ui

namespace zx::benchmark {

class TestRun;

/// The benchmark window: the testing users and the three command lists, the options, and Run,
/// which logs on as each active user and writes the results line by line into the memo.
class Tfr_test : public QMainWindow
{
    Q_OBJECT

public:
    explicit Tfr_test(QWidget* parent = nullptr);
    ~Tfr_test() override;

    void Button_RunClick();
    /// The first failing check of Run, empty when all pass; focus set where the check says.
    QString runCheck();
    TestRun* testRun() const { return m_run; }

    zx::db::Session* const Session_Test;
    zx::ui::MemoryTable* const dxMem_User;
    zx::ui::MemoryTable* const dxMem_DML;
    zx::ui::MemoryTable* const dxMem_DDL;
    zx::ui::MemoryTable* const dxMem_SEC;
    QTableView* const cxGrid_User;
    QTableView* const cxGrid_DML;
    QTableView* const cxGrid_DDL;
    QTableView* const cxGrid_SEC;
    QCheckBox* const CheckBox_Logon;
    QCheckBox* const CheckBox_DML;
    QCheckBox* const CheckBox_DML_Commit;
    QCheckBox* const CheckBox_DDL;
    QCheckBox* const CheckBox_SEC;
    QSpinBox* const SpinEdit_Sleep;
    QSpinBox* const SpinEdit_Try;
    QSpinBox* const SpinEdit_DML_DDL_Ratio;
    QPushButton* const Button_Run;
    QPlainTextEdit* const Memo_Result;
    QProgressBar* const ProgressBar1;
    zx::ui::StatusBar* const StatusBar1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* gridBox(const QString& title, QTableView* grid, zx::ui::MemoryTable* table);
    /// Appends a row (a command row with the next Id) and opens its first text cell for editing.
    static void insertRow(QTableView* grid, zx::ui::MemoryTable* table);
    /// Deletes the grid's current row.
    static void deleteRow(QTableView* grid, zx::ui::MemoryTable* table);
    /// True while the grid has an open editor or its table a row with an empty field.
    static bool isUnsaved(const QTableView* grid, const zx::ui::MemoryTable* table);
    void addLine(const QString& line);
    void setRunning(bool running);

    TestRun* const m_run;
    bool m_closeAfterRun = false;
};

} // namespace zx::benchmark
