#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

/// What a formula window lists and says: a policy formula over the policy's rules, or a rule
/// formula over the rule's conditions.
struct FormulaKind
{
    QString caption; ///< "Policy Formula" or "Rule Formula"
    QString codeField; ///< "RULE_CODE" or "COND_CODE"
    QString nameField; ///< "RULE_NAME" or "FACTOR_NAME"
    QString codeCaption;
    QString nameCaption;
    QString inactiveMessage; ///< "Inactive Rule cannot be added to formula !"
    bool namedButtons = false; ///< the DML rule window names its buttons by their roles

    static FormulaKind policy();
    static FormulaKind rule(bool namedButtons = false);
};

/// A formula window: the formula is built from the opener's rows (their bracketed codes), AND, OR,
/// NOT, parentheses and blanks, never typed; Save writes it into the opener's formula field.
class FormulaWindow : public QDialog
{
    Q_OBJECT

public:
    /// rows: the opener's rules or conditions, whose current row the grid shares.
    FormulaWindow(const QString& instance, const FormulaKind& kind, db::DataSet* rows, QWidget* parent = nullptr);

    /// Shows the field's formula modally; Save writes the built formula back into the field.
    void edit(QLineEdit* field);
    /// Inserts the current row's token, or refuses an inactive row; true when inserted.
    bool insertToken();
    /// Replaces the selection (or inserts at the caret) with the text.
    void insert(const QString& piece);

    QPlainTextEdit* Memo1;
    ui::GridView* cxGrid1 = nullptr;
    QPushButton* Button_Save;
    QPushButton* Button_Cond;
    QPushButton* Button_AND;
    QPushButton* Button_OR;
    QPushButton* Button_NOT;
    QPushButton* Button_BR_L;
    QPushButton* Button_BR_R;
    QPushButton* Button_Space;
    QPushButton* Button_Delete;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_SaveClick();
    void Button_DeleteClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormulaKind m_kind;
    db::DataSet* m_rows;
    QPointer<QLineEdit> m_field;
};

} // namespace zx::policies
