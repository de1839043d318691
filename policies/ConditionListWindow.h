#pragma once

#include "PolicyFamily.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

/// "Operand (NOT) IN List": the operands of one condition of a family, with add, save, delete and
/// status switch.
class ConditionListWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ConditionListWindow(const PolicyFamily& family, QWidget* parent = nullptr);

    /// Shows the list of this condition from now on; false for no condition.
    bool openFor(const QVariant& conditionId);
    QVariant conditionId() const { return m_conditionId; }
    db::DataSet* dataSet() const { return m_list; }

    ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    QPushButton* Button_Del;
    QPushButton* Button_Status;
    QLineEdit* Edit2;
    QPushButton* Button_Fct_Ident2;
    QPushButton* Button_Save;
    QLineEdit* Edit1;
    QPushButton* Button_Fct_Ident1;
    QCheckBox* CheckBox_Status1;
    QPushButton* Button_Add;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_RefreshClick();
    void Button_AddClick();
    void Button_SaveClick();
    void Button_DelClick();
    void Button_StatusClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void entryChanged();
    QString tag(int field) const;

    const PolicyFamily& m_family;
    db::DataSet* m_list;
    QVariant m_conditionId;
};

} // namespace zx::policies
