#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

class MonitorChart;

/// The "Unified Trail Monitoring" window: the newest trail rows of a short time window, at most
/// "Max. Rows" of them, as a chart counting them per minute, hour or another category and as a
/// table grouped by day; refreshed by Search, Enter in the range or the "Seconds" timer.
class Tfr_sys_trail_monitor : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_sys_trail_monitor(QWidget* parent = nullptr);
    ~Tfr_sys_trail_monitor() override;

    db::DataSet* const v_sys_unf_trail;
    QSpinBox* const cxSpinEdit_Max_Rows;
    QGroupBox* const RadioGroup_Chart_Dt_Fmt;
    QRadioButton* const RadioButton_Min;
    QRadioButton* const RadioButton_Hour;
    QSpinBox* const cxSpinEdit_Interval;
    QCheckBox* const CheckBox_Auto_Refresh;
    QComboBox* const ComboBox_Date_Range;
    QPushButton* const Button_Search;
    QTabWidget* const cxGrid_ALL;
    MonitorChart* const cxGrid_ALL_DBChartView1;
    ui::GridView* const cxGrid_ALL_DBTableView1;
    ui::StatusBar* const StatusBar1;
    QTimer* const Timer_Interval;

    /// The monitor's query for a WHERE clause, a bucket ('MI' or 'HH24', quoted) and a row cap.
    static QString searchSql(const QString& where, const QString& bucket, int maxRows);

    void Button_SearchClick();
    /// A tick runs the search with the timer stopped, so a box it shows never stacks up nor lets the
    /// search run again; the timer starts again after a search that worked, and an error unticks
    /// "Seconds" (the error still reaches the central display).
    void Timer_IntervalTimer();
    void CheckBox_Auto_RefreshClick();
    void cxSpinEdit_IntervalPropertiesChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// The search; false when it was refused before running.
    bool search();
    void layOut();
};

/// The one monitor window; null before it is created and after it is freed.
extern QPointer<Tfr_sys_trail_monitor> fr_sys_trail_monitor;

} // namespace zx::auditing
