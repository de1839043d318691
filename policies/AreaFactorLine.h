#pragma once

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace zx::policies {

class AreaOperand;

/// One factor line of the DDL add dialog's secured area: the factor's box, its operator and
/// operand, and the "U" box. Ticking the factor makes operator and operand editable and cream;
/// unticking empties both and makes them read-only and silver.
class AreaFactorLine : public QObject
{
    Q_OBJECT

public:
    /// code: the factor (OBJ_OWNER); caption: its box's text; suffix names the line's widgets
    /// (Obj_Owner gives CheckBox_Area_Obj_Owner, cxComboBox_Area_Obj_Owner, Edit_Area_Obj_Owner);
    /// upperName names the "U" box (CheckBox_U_A_O_O). The widgets go into row of the grid.
    AreaFactorLine(QWidget* owner, QGridLayout* grid, int row, const QString& code, const QString& caption,
        const QString& suffix, const QString& upperName);

    QString code() const { return m_code; }
    bool isTicked() const;
    AreaOperand* test() const { return m_test; }

    QCheckBox* factor;
    QComboBox* opr;
    QLineEdit* operand;
    QCheckBox* upperCase;

private:
    void ticked(bool on);

    QString m_code;
    AreaOperand* m_test;
};

} // namespace zx::policies
