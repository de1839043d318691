#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class GridNavigator;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

/// The words of one bulk adder.
struct BulkAdderWords
{
    const char* instance;
    const char* caption;
    const char* tablePanel; ///< "Statements for Audit [Audit Options]"
    const char* listPanel; ///< "Audit Users"
    const char* checkAllTable; ///< component name of the table's "Check All"
    const char* checkAllList;
    const char* checkList; ///< component name of the check list
    const char* noneChosen; ///< "Choose at least one Statement Audit !"
    const char* emptyList; ///< "No Audit Users found !"
    const char* noneTicked; ///< "Choose at least one Audited User !"
    const char* started; ///< "-- Statement Audits started: "
};

/// What the statement and object bulk adders share: a table of rows to audit (a tick, read-only
/// columns, the success/failure of each), a check list (users or operations), "Active", and a run
/// that makes one committed call per ticked row and ticked item, logging each pair with what the
/// database made of it, and asking about errors until the administrator declines.
class AudPolBulkAdder : public QWidget
{
    Q_OBJECT

public:
    /// The table's first column is the tick, its last the success/failure (id in Qt::UserRole).
    AudPolBulkAdder(const BulkAdderWords& words, const QStringList& columns, db::DataSet* policies, QWidget* parent);

    db::DataSet* const v_audit_success_clause;
    QCheckBox* const CheckBox_ALL_Table;
    ui::DBLookupComboBox* const DBLookupComboBox_SF;
    QStandardItemModel* const table;
    QTableView* const grid;
    QLabel* const Label_Rec_No;
    ui::GridNavigator* const Navigator;
    QCheckBox* const CheckBox_ALL_List;
    QListWidget* const checkList;
    QPushButton* const Button_Add;
    QCheckBox* const CheckBox_Status;
    QTabWidget* const cxPageControl;
    QPlainTextEdit* const Memo_Log;
    ui::StatusBar* const StatusBar1;

    /// Set when a run starts; cleared when the administrator declines further error questions.
    bool Prompt_Errors = true;

    int selectedColumn() const { return 0; }
    int successColumn() const;

    void CheckBox_ALL_TableClick();
    void CheckBox_ALL_ListClick();
    void Button_AddClick();

    /// Whether a change in the grid is not yet posted: an open cell editor, or a row inserted by the
    /// keyboard that holds no audit option yet.
    bool hasUnpostedChange() const;

protected:
    void showEvent(QShowEvent* event) override;
    /// Escape closes the window (an open cell editor or a new row takes it first).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Lets Insert add a blank row and Ctrl+Delete remove the current one in the grid.
    void setKeyboardRows(bool allowed) { m_keyboardRows = allowed; }

    /// The parts a window adds: its search panel above, its list's search inside the list panel.
    QVBoxLayout* operationsLayout() const { return m_operations; }
    QVBoxLayout* listLayout() const { return m_list; }
    db::DataSet* policies() const { return m_policies; }
    /// The success/failure a search gives its rows: the chosen one, or 1.
    int defaultSuccess() const;
    /// Empties the table and appends rows of texts (flags given as 0/1 become ticks), the tick from
    /// "Check All" and the success id last.
    void clearTable();
    void appendRow(const QStringList& texts, const QList<int>& flags, int successId);
    /// After the table was filled: the count, the first row current, the grid focused.
    void tableFilled();
    /// Fills the check list with unticked items.
    void fillList(const QStringList& items);

    /// One pair of the run: the log line's head ("Auditing ... Status Active") and the outcome
    /// (nothing when added, else the error text).
    struct Pair
    {
        QString head;
        std::optional<QString> error;
    };
    virtual Pair addPair(int row, const QString& item, bool active) = 0;
    /// The status word of the log lines.
    static QString statusText(bool active);

private:
    bool checkRun();
    void insertBlankRow();
    void dropBlankRow();
    void showRowCount();
    const BulkAdderWords& m_words;
    db::DataSet* const m_policies;
    QVBoxLayout* m_operations = nullptr;
    QVBoxLayout* m_list = nullptr;
    bool m_filled = false;
    bool m_keyboardRows = false;
    QPersistentModelIndex m_blankRow; ///< the row Insert added, until it is left or cancelled
};

} // namespace zx::auditing
