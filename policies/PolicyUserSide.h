#pragma once

#include <QGroupBox>

class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

class PolicyEditor;

/// One side of a policy's users window: the apply list (1) or the exclusion list (2), with its
/// refresh, delete and the lookup of users to add.
class PolicyUserSide : public QGroupBox
{
    Q_OBJECT

public:
    /// list: 1 apply, 2 exclusion. Widgets are named with the list's number (Button_Add_1).
    PolicyUserSide(PolicyEditor* editor, int list, ui::StatusBar* statusBar, QWidget* parent);

    /// The candidates: every database user and PUBLIC (v_acm_user_app, v_acm_user_exc).
    db::DataSet* candidates() const { return m_candidates; }
    /// The editor's data set of this side.
    db::DataSet* users() const { return m_users; }

    ui::GridView* grid;
    QPushButton* Button_Refresh;
    QPushButton* Button_Del;
    ui::DBLookupComboBox* DBLookupComboBox;
    QPushButton* Button_Add;

public Q_SLOTS:
    void addClick();
    void delClick();
    void refreshClick();

private:
    PolicyEditor* m_editor;
    int m_list;
    ui::StatusBar* m_statusBar;
    db::DataSet* m_users;
    db::DataSet* m_candidates;
};

} // namespace zx::policies
