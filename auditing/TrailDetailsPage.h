#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBEdit;
class DBMemo;
class GridView;
} // namespace zx::ui

namespace zx::auditing {

/// The "Record Details" page of the trail window: every column of the list's focused row in five
/// one-row grids, the row's evaluation text and the issue it is marked with, and the buttons that
/// move the list's focus.
class TrailDetailsPage : public QWidget
{
    Q_OBJECT

public:
    TrailDetailsPage(db::DataSet* details, db::DataSet* issue, QWidget* parent = nullptr);

    /// The five grids, from the time stamp to the module.
    const QList<ui::GridView*>& grids() const { return m_grids; }
    ui::DBMemo* const TRAIL_EVAL;
    ui::DBEdit* const Edit_Issue_Class;
    ui::DBEdit* const Edit_Issue_Group;
    ui::DBEdit* const Edit_Issue_Name;
    QPushButton* const Button_Grid_First;
    QPushButton* const Button_Grid_Prev;
    QPushButton* const Button_Grid_Next;
    QPushButton* const Button_Grid_Last;

private:
    QList<ui::GridView*> m_grids;
};

} // namespace zx::auditing
