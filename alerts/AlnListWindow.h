#pragma once

#include "AlertForms.h"
#include "ItsListWindow.h"

#include <QList>

class QCheckBox;
class QLineEdit;

namespace zx::ui {
class DatePicker;
}
namespace zx::shell {
struct SearchCriterion;
}

namespace zx::alerts {

/// What the Active button of an alert list asks and calls with the current row's id.
struct AlnStatAction
{
    QString question; ///< "Change selected Channel Active Status ?"
    QString statusText; ///< "Changing Channel Active Status..."
    QString procedure; ///< "P_ALN_CHANNEL_STAT"
    QString successText; ///< "Channel Active Status changed !"
    /// The guard: empty for the row guard (check_grid_selection); else the one message shown when
    /// the list is not open or has no rows ("Select an Alert !").
    QString emptyText;
};

/// The frame of the alert, channel and recipient lists: a search panel ("Search Options") with the
/// window's own fields and a date-created range under its "Active" box, the list empty until the
/// first search with a group-by box, and the buttons Refresh, Add, Open, Delete and Active. A double
/// click on the list does nothing; Enter on "Active" toggles it.
class AlnListWindow : public ItsListWindow
{
    Q_OBJECT

public:
    /// keyField: the id column the Delete and Active calls send.
    AlnListWindow(const QString& objectName, const QString& caption, const QString& sql, const QString& keyField,
        QWidget* parent);

    zx::ui::DatePicker* const JvDatePickerEdit1;
    zx::ui::DatePicker* const JvDatePickerEdit2;
    QCheckBox* const CheckBox1; ///< "Active": the date-created range counts while it is checked
    QPushButton* const Button_Search;
    QPushButton* const Button_Stat_Act;

    virtual void Button_SearchClick() = 0;
    /// Active: the guard, the question, the call with the row's id, the row re-read.
    void Button_Stat_ActClick();
    /// The list waits for a search: nothing is opened here but the window's lookups.
    void FormActivate() override;

protected:
    struct SearchCell
    {
        const char* label;
        QWidget* input;
    };
    /// The search panel: the cells one under the other, the date range and "Active" beside them.
    void addSearchPanel(const QList<SearchCell>& cells);
    void setStatAction(const AlnStatAction& action) { m_stat = action; }
    /// The delete action of the window, with its status text.
    void setDelete(
        const QString& question, const QString& procedure, const QString& statusText, const QString& successText);
    /// The lookups FormActivate opens when they are not open.
    void setLookups(const QList<zx::db::DataSet*>& lookups) { m_lookups = lookups; }
    /// The criterion of the date-created range.
    zx::shell::SearchCriterion dateCreated() const;
    /// The search: the criteria joined, the list read with "select  t.rowid, t.* from <view> t ",
    /// the WHERE part and " order by t.<order> ".
    void search(const QString& view, const QList<zx::shell::SearchCriterion>& criteria, const QString& order);

private:
    QString m_keyField;
    AlnStatAction m_stat;
    QList<zx::db::DataSet*> m_lookups;
};

} // namespace zx::alerts
