#pragma once

#include "PolicyFamily.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DatePicker;
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class PolicyAddDialog;
class PolicyCopyDialog;
class PolicyEditor;

/// The list window of a policy family: search by name, description and creation date, then add,
/// open in the editor, copy, switch the status of and delete the policies found.
class PolicyListWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PolicyListWindow(const PolicyFamily& family, QWidget* parent = nullptr);

    const PolicyFamily& family() const { return m_family; }
    /// The list data set, named after the family's view (v_acc_pol).
    db::DataSet* dataSet() const { return m_list; }
    /// The dialogs the buttons open.
    void setDialogs(PolicyAddDialog* add, PolicyCopyDialog* copy, PolicyEditor* editor);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    ui::DatePicker* JvDatePickerEdit1;
    ui::DatePicker* JvDatePickerEdit2;
    QCheckBox* CheckBox1;
    QPushButton* Button_Search;
    ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    QPushButton* Button_Add;
    QPushButton* Button_Open;
    QPushButton* Button_Del;
    QPushButton* Button_Copy;
    QPushButton* Button_Status;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_SearchClick();
    void Button_RefreshClick();
    void Button_AddClick();
    void Button_OpenClick();
    void Button_DelClick();
    void Button_CopyClick();
    /// True when the status was changed (asked, answered Yes, and the call succeeded).
    bool Button_StatusClick();

private:
    QWidget* createSearchPanel();
    QWidget* createButtons();
    void createGrid();

    const PolicyFamily& m_family;
    db::DataSet* m_list;
    QPointer<PolicyAddDialog> m_add;
    QPointer<PolicyCopyDialog> m_copy;
    QPointer<PolicyEditor> m_editor;
};

} // namespace zx::policies
