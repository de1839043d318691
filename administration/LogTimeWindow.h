#pragma once

#include "shell/SearchCriterion.h"

#include <QObject>

class QCheckBox;
class QGridLayout;
class QSpinBox;
class QWidget;

namespace zx::ui {
class DatePicker;
}

namespace zx::administration {

/// The time window of the log searches: "Active" (checked at start), the From and To dates with
/// their hour, minute and second spins (00:00:00 and 23:59:59 at start). The dates start at today.
class LogTimeWindow : public QObject
{
    Q_OBJECT

public:
    explicit LogTimeWindow(QWidget* parent);

    QCheckBox* const CheckBox_Date;
    ui::DatePicker* const JvDatePickerEdit_FR;
    ui::DatePicker* const JvDatePickerEdit_TO;
    QSpinBox* const JvSpinEdit_Hr_FR;
    QSpinBox* const JvSpinEdit_Min_FR;
    QSpinBox* const JvSpinEdit_Sec_FR;
    QSpinBox* const JvSpinEdit_Hr_TO;
    QSpinBox* const JvSpinEdit_Min_TO;
    QSpinBox* const JvSpinEdit_Sec_TO;

    /// The criterion "timestamp_sts between ..." while Active is checked; a bad date is reported as
    /// "Date Debug From <text> is not a valid date !".
    shell::SearchCriterion criterion() const;
    /// The inputs that run the search on Enter.
    QList<QWidget*> inputs() const;
    /// Lays the controls out in two rows from the row given.
    void layOut(QGridLayout* grid, int row) const;
};

} // namespace zx::administration
