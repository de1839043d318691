#pragma once

#include "MonitorChartGroups.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QValueAxis;

namespace zx::db {
class DataSet;
}

namespace zx::auditing {

/// The chart of the trail monitor: one bar series "Trail No." counting the rows per category, 12
/// categories a page, and its toolbox, always shown: the category the rows are counted by and the
/// page buttons. It follows its data set: every open, refresh or close draws it again.
class MonitorChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int categoriesPerPage = 12;

    MonitorChart(db::DataSet* rows, QWidget* parent = nullptr);

    /// Date buckets of hours ("dd-mm-yyyy hh:00") instead of minutes, as the rows were cut.
    void setHourBuckets(bool hourBuckets);
    /// Counts the rows again and shows the first page.
    void recount();

    QComboBox* const ComboBox_Category;
    QPushButton* const Button_Page_Prev;
    QPushButton* const Button_Page_Next;
    QLabel* const Label_Page;
    QChartView* const ChartView;

    /// Every bar of the current category, and the page shown (0 first).
    const std::vector<MonitorChartBar>& bars() const { return m_bars; }
    int page() const { return m_page; }
    int pageCount() const;
    void showPage(int page);
    /// The categories and counts drawn now.
    QStringList shownLabels() const;
    QList<qreal> shownCounts() const;

private:
    db::DataSet* const m_rows;
    QBarSet* m_set = nullptr;
    QBarCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    std::vector<MonitorChartBar> m_bars;
    int m_page = 0;
    bool m_hourBuckets = false;
};

} // namespace zx::auditing
