#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace zx::policies {

/// The operator and operand of a secured-area factor with its upper-case switch. The operator is
/// picked from a closed list; IS NULL and IS NOT NULL empty the operand and make it read-only and
/// silver, any other operator makes it editable and cream. While the switch is ticked, letters
/// typed into the operand arrive in upper case; text already there is left as it is.
class AreaOperand : public QObject
{
    Q_OBJECT

public:
    /// The operators of every operator field, in their order.
    static const QStringList& operators();
    /// True for IS NULL and IS NOT NULL, which take no operand.
    static bool takesNoOperand(const QString& opr);
    /// Fills the combo with the operators, none picked.
    static void fillOperators(QComboBox* combo);

    AreaOperand(QComboBox* opr, QLineEdit* operand, QCheckBox* upperCase);
    /// The operand's length in the add-area dialog; an editor takes the column's, so that a stored
    /// operand, however it was added, shows and saves whole.
    static constexpr int addDialogOperandLength = 200;
    static constexpr int columnOperandLength = 1024;

    /// The inputs of the area add and edit dialogs: the operator combo "cxComboBox_Area_Opr_Code",
    /// the operand "Edit_Area_Operand" (of operandLength characters) and the ticked switch
    /// "CheckBox_U" ("Uppercase"), cream, tied together.
    static AreaOperand* createDialogInputs(
        QWidget* parent, int operandLength, QComboBox*& opr, QLineEdit*& operand, QCheckBox*& upperCase);

    QString opr() const;
    QString operand() const;
    /// Picks the operator (none for an empty text).
    void setOpr(const QString& opr);
    /// The checks of a save: an operator is picked ("Operation Code must be completed !"), an
    /// operand is given where the operator takes one ("Operand must be completed !"); the message
    /// is shown as an "Error" and the field takes the focus.
    bool validate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void oprChanged();

    QPointer<QComboBox> m_opr;
    QPointer<QLineEdit> m_operand;
    QPointer<QCheckBox> m_upperCase;
};

} // namespace zx::policies
