#include "MonitorChart.h"

#include "platform/db/DataSet.h"
#include "platform/ui/NamedWidget.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace zx::auditing {

MonitorChart::MonitorChart(db::DataSet* rows, QWidget* parent)
    : QWidget(parent)
    , ComboBox_Category(new QComboBox(this))
    , Button_Page_Prev(ui::named<QPushButton>(this, QStringLiteral("Button_Page_Prev"), QStringLiteral("<")))
    , Button_Page_Next(ui::named<QPushButton>(this, QStringLiteral("Button_Page_Next"), QStringLiteral(">")))
    , Label_Page(new QLabel(this))
    , ChartView(new QChartView(this))
    , m_rows(rows)
{
    ComboBox_Category->setObjectName(QStringLiteral("ComboBox_Category"));
    Label_Page->setObjectName(QStringLiteral("Label_Page"));
    ChartView->setObjectName(QStringLiteral("ChartView"));
    for (const MonitorChartCategory& category : MonitorChartGroups::categories())
        ComboBox_Category->addItem(QString::fromLatin1(category.caption));

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    m_set = new QBarSet(QStringLiteral("Trail No."));
    auto* series = new QBarSeries;
    series->append(m_set);
    chart->addSeries(series);
    m_axisX = new QBarCategoryAxis;
    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(QStringLiteral("%d"));
    m_axisY->setMin(0);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    series->attachAxis(m_axisX);
    series->attachAxis(m_axisY);
    ChartView->setChart(chart);
    ChartView->setRenderHint(QPainter::Antialiasing);

    auto* toolbox = new QHBoxLayout;
    toolbox->addWidget(new QLabel(QStringLiteral("Category"), this));
    toolbox->addWidget(ComboBox_Category);
    toolbox->addSpacing(16);
    toolbox->addWidget(Button_Page_Prev);
    toolbox->addWidget(Label_Page);
    toolbox->addWidget(Button_Page_Next);
    toolbox->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolbox);
    layout->addWidget(ChartView, 1);

    connect(ComboBox_Category, &QComboBox::currentIndexChanged, this, &MonitorChart::recount);
    connect(Button_Page_Prev, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(Button_Page_Next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_rows, &db::DataSet::rowsReset, this, &MonitorChart::recount);
    recount();
}

void MonitorChart::setHourBuckets(bool hourBuckets)
{
    m_hourBuckets = hourBuckets;
}

void MonitorChart::recount()
{
    m_bars.clear();
    if (m_rows->isActive())
        m_bars = MonitorChartGroups::count(*m_rows, ComboBox_Category->currentIndex(), m_hourBuckets);
    showPage(0);
}

int MonitorChart::pageCount() const
{
    return std::max<int>(1, (int(m_bars.size()) + categoriesPerPage - 1) / categoriesPerPage);
}

void MonitorChart::showPage(int page)
{
    m_page = std::clamp(page, 0, pageCount() - 1);
    const size_t first = size_t(m_page) * categoriesPerPage;
    const size_t last = std::min(m_bars.size(), first + categoriesPerPage);
    QStringList labels;
    QList<qreal> counts;
    qint64 highest = 0;
    for (size_t bar = first; bar < last; ++bar) {
        labels.append(m_bars[bar].label);
        counts.append(qreal(m_bars[bar].count));
        highest = std::max(highest, m_bars[bar].count);
    }
    m_set->remove(0, m_set->count());
    m_axisX->clear();
    m_axisX->append(labels);
    m_set->append(counts);
    // Whole-number ticks, at most six, with room above the highest bar.
    const qint64 room = highest + highest / 10 + 1;
    const qint64 step = std::max<qint64>(1, (room + 4) / 5);
    const qint64 ticks = (room + step - 1) / step;
    m_axisY->setRange(0, qreal(ticks * step));
    m_axisY->setTickCount(int(ticks) + 1);
    Label_Page->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pageCount()));
    Button_Page_Prev->setEnabled(m_page > 0);
    Button_Page_Next->setEnabled(m_page + 1 < pageCount());
}

QStringList MonitorChart::shownLabels() const
{
    return m_axisX->categories();
}

QList<qreal> MonitorChart::shownCounts() const
{
    QList<qreal> counts;
    for (int bar = 0; bar < m_set->count(); ++bar)
        counts.append(m_set->at(bar));
    return counts;
}

} // namespace zx::auditing
