#pragma once

#include "MonitorChartGroups.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChartView;
class QValueAxis;

namespace zx::db {
class DataSet;
}

namespace zx::auditing {

/// The chart of the trail monitor: one bar series "Trail No." counting the rows per category, 12
/// categories a page, and its toolbox, always shown: the data groups, which the user ticks and drags
/// into the order he wants, the first one also chosen in "Category"; the page buttons. The bars count
/// by the first ticked group; a click on a bar shows its rows counted by the next ticked group, "Up"
/// goes back. It follows its data set: every open, refresh or close draws it again.
class MonitorChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int categoriesPerPage = 12;

    MonitorChart(db::DataSet* rows, QWidget* parent = nullptr);

    /// Counts the rows again; the page shown stays (within the new page count), so a refresh does
    /// not take the user back to the first page.
    void recount();

    QComboBox* const ComboBox_Category;
    QListWidget* const List_Data_Groups;
    QPushButton* const Button_Level_Up;
    QLabel* const Label_Path;
    QPushButton* const Button_Page_Prev;
    QPushButton* const Button_Page_Next;
    QLabel* const Label_Page;
    QChartView* const ChartView;

    /// Every bar of the current category, and the page shown (0 first).
    const std::vector<MonitorChartBar>& bars() const { return m_bars; }
    int page() const { return m_page; }
    int pageCount() const;
    void showPage(int page);
    /// The categories and counts drawn now. Date buckets of one day show their time alone, the day
    /// standing under the axis; over several days they show day, month and time.
    QStringList shownLabels() const;
    QList<qreal> shownCounts() const;
    /// The whole category and count of a bar drawn now, as its tooltip shows them.
    QString barTip(int shownBar) const;
    /// The ticked data groups in their order, and the one the bars count by now.
    QList<int> activeGroups() const;
    int currentCategory() const;
    /// Shows the rows of a bar drawn now counted by the next ticked group (as a click on it does);
    /// false when no group follows.
    bool drillDown(int shownBar);
    void levelUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// Puts the bars and axes on a chart of the chart view, once.
    void showChart();
    /// Turns the labels aslant when they are wider than their bars' room.
    void fitLabels();
    void drawPage();
    /// After the groups were rearranged: back to the top level and the first page.
    void groupsRearranged();

    db::DataSet* const m_rows;
    QBarSet* m_set = nullptr;
    QBarSeries* m_series = nullptr;
    bool m_chartShown = false;
    QBarCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    std::vector<MonitorChartBar> m_bars;
    int m_page = 0;
    int m_wantedPage = 0;
    std::vector<MonitorChartGroups::Step> m_path;
};

} // namespace zx::auditing
