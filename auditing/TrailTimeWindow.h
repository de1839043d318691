#pragma once

#include <QGroupBox>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace zx::ui {
class DatePicker;
class TimeSpinEdit;
} // namespace zx::ui

namespace zx::auditing {

/// The "DateTime Range" of the trail search: a range ending at the server's SYSDATE, or a custom
/// range typed into the From and To pickers and time edits, which the predefined ranges leave
/// empty and read-only. Also holds the Search button.
class TrailTimeWindow : public QGroupBox
{
    Q_OBJECT

public:
    /// sysdate reads the server's SYSDATE anew at each call.
    TrailTimeWindow(std::function<QDateTime()> sysdate, QWidget* parent = nullptr);

    QComboBox* const ComboBox_Date_Range;
    ui::DatePicker* const JvDatePickerEdit_FR;
    ui::DatePicker* const JvDatePickerEdit_TO;
    ui::TimeSpinEdit* const cxTimeEdit_FR;
    ui::TimeSpinEdit* const cxTimeEdit_TO;
    QPushButton* const Button_Search;

    /// On every change of the range: "Custom Range" proposes the hour before the workstation's
    /// clock up to SYSDATE and makes the inputs editable; any other range empties them read-only.
    void cxComboBox1PropertiesChange();

    /// The time window of a search, "where TIMESTAMP_STS between <lower> and <upper>": a predefined
    /// range is first written into the inputs from SYSDATE. A range that is no item, or a picker
    /// holding no valid date, is refused with its message (the picker takes the focus).
    std::optional<QString> whereHead();

private:
    void show(ui::DatePicker* picker, ui::TimeSpinEdit* time, const QDateTime& moment);
    void empty(ui::TimeSpinEdit* time);

    std::function<QDateTime()> m_sysdate;
};

} // namespace zx::auditing
