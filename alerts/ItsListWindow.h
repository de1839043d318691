#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::shell {
class RecordDialog;
}

namespace zx::alerts {

/// What the Delete button of an issue list asks and calls.
struct ItsDeleteAction
{
    QString question; ///< "Delete selected Class ?"
    QString procedure; ///< "P_ITS_CLASS_DEL"
    QString keyField; ///< "CLASS_ID"
    QString successText; ///< "Class Set deleted !"
};

/// The frame the three issue lists share: a grid over the list data set, the buttons Refresh, Add,
/// Open and Delete beside it and a status bar. Add shows the add dialog, Open (or a double click on
/// a row) the edit dialog over the current row, both modally; the window says what Delete calls.
class ItsListWindow : public QWidget
{
    Q_OBJECT

public:
    ItsListWindow(const QString& objectName, const QString& caption, const QString& sql, QWidget* parent);

    zx::db::DataSet* list() const { return m_list; }

    zx::ui::GridView* const cxGrid1;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Add;
    QPushButton* const Button_Open;
    QPushButton* const Button_Del;
    zx::ui::StatusBar* const StatusBar1;

    /// Refresh: the list re-read with its current SQL, or "Data not opened !".
    void Button_RefreshClick();
    /// Delete: the row guard, the question, the call with the row's id, the list re-read.
    void Button_DelClick();
    /// Add: the add dialog, modally.
    void Button_AddClick();
    /// Open: the row guard, the row copied into the edit dialog, the dialog shown modally.
    void Button_OpenClick();

    /// The dialogs Add and Open show; they are created after the list, over its data set.
    void setDialogs(zx::shell::RecordDialog* add, zx::shell::RecordDialog* edit);

    /// At every showing: the list is opened when it is not open yet (the issues list instead reads
    /// its lookups and waits for a search).
    virtual void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void setDeleteAction(const ItsDeleteAction& action) { m_delete = action; }
    /// The status bar text while Delete's call runs ("Deleting Alert..."); none when empty.
    void setDeleteStatusText(const QString& text) { m_deleteStatus = text; }
    /// The panel above the grid (the search panel of the issues list).
    QBoxLayout* topLayout() const { return m_top; }

private:
    zx::db::DataSet* m_list;
    QBoxLayout* m_top;
    ItsDeleteAction m_delete;
    QString m_deleteStatus;
    QPointer<zx::shell::RecordDialog> m_addDialog;
    QPointer<zx::shell::RecordDialog> m_editDialog;
};

} // namespace zx::alerts
