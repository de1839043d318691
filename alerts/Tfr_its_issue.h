#pragma once

#include "ItsListWindow.h"

class QCheckBox;
class QLineEdit;

namespace zx::ui {
class DatePicker;
class DBLookupComboBox;
} // namespace zx::ui

namespace zx::alerts {

class ItsLookups;

/// "Issues": a search panel (issue name, class, group, date-created range) over the list of
/// issues, which stays empty until the first search; Add, Refresh, Open, Delete.
class Tfr_its_issue : public ItsListWindow
{
    Q_OBJECT

public:
    explicit Tfr_its_issue(QWidget* parent = nullptr);

    zx::db::DataSet* const v_its_issue;
    ItsLookups* const lookups;
    zx::db::DataSet* const v_its_class;
    zx::db::DataSet* const v_its_group;

    QLineEdit* const Edit1;
    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< class
    zx::ui::DBLookupComboBox* const DBLookupComboBox2; ///< group of the class
    zx::ui::DatePicker* const JvDatePickerEdit1;
    zx::ui::DatePicker* const JvDatePickerEdit2;
    QCheckBox* const CheckBox1; ///< "Active": the date-created range counts while it is checked
    QPushButton* const JvXPButton1; ///< "Search"

    /// Search: the filled criteria joined into the WHERE part, the list re-run, columns fitted.
    void JvXPButton1Click();
    /// Reads the class and group lookups; the issue list waits for a search.
    void FormActivate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchPanel();
};

extern QPointer<Tfr_its_issue> fr_its_issue;

} // namespace zx::alerts
