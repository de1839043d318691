#include "MonitorChart.h"

#include "platform/db/DataSet.h"
#include "platform/ui/NamedWidget.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace zx::auditing {

MonitorChart::MonitorChart(db::DataSet* rows, QWidget* parent)
    : QWidget(parent)
    , ComboBox_Category(new QComboBox(this))
    , List_Data_Groups(ui::named<QListWidget>(this, QStringLiteral("List_Data_Groups")))
    , Button_Level_Up(ui::named<QPushButton>(this, QStringLiteral("Button_Level_Up"), QStringLiteral("Up")))
    , Label_Path(ui::named<QLabel>(this, QStringLiteral("Label_Path")))
    , Button_Page_Prev(ui::named<QPushButton>(this, QStringLiteral("Button_Page_Prev"), QStringLiteral("<")))
    , Button_Page_Next(ui::named<QPushButton>(this, QStringLiteral("Button_Page_Next"), QStringLiteral(">")))
    , Label_Page(new QLabel(this))
    , ChartView(new QChartView(this))
    , m_rows(rows)
{
    ComboBox_Category->setObjectName(QStringLiteral("ComboBox_Category"));
    Label_Page->setObjectName(QStringLiteral("Label_Page"));
    ChartView->setObjectName(QStringLiteral("ChartView"));
    // The chart takes no keys and shows no focus: Tab passes it by (a click on a bar still opens it).
    ChartView->setFocusPolicy(Qt::NoFocus);
    int index = 0;
    for (const MonitorChartCategory& category : MonitorChartGroups::categories()) {
        ComboBox_Category->addItem(QString::fromLatin1(category.caption));
        auto* item = new QListWidgetItem(QString::fromLatin1(category.caption), List_Data_Groups);
        item->setData(Qt::UserRole, index++);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(Qt::Checked);
    }
    // The data groups in a row: ticked ones count, dragging one changes their order.
    List_Data_Groups->setFlow(QListView::LeftToRight);
    List_Data_Groups->setDragDropMode(QAbstractItemView::InternalMove);
    List_Data_Groups->setDefaultDropAction(Qt::MoveAction);
    List_Data_Groups->setToolTip(QStringLiteral("Data groups: tick them and drag them into the order to count by"));
    List_Data_Groups->setFixedHeight(List_Data_Groups->fontMetrics().height() + 12);
    List_Data_Groups->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List_Data_Groups->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List_Data_Groups->setSpacing(2);
    Button_Level_Up->setToolTip(QStringLiteral("Back to the group above"));
    Button_Level_Up->setEnabled(false);

    // The bars and axes hold what is drawn from the start; the chart that draws them is made when
    // the chart first shows (showChart), most monitors are never shown.
    m_set = new QBarSet(QStringLiteral("Trail No."), this);
    m_series = new QBarSeries(this);
    m_series->append(m_set);
    m_axisX = new QBarCategoryAxis(this);
    m_axisY = new QValueAxis(this);
    m_axisY->setLabelFormat(QStringLiteral("%d"));
    m_axisY->setMin(0);
    ChartView->setRenderHint(QPainter::Antialiasing);

    auto* toolbox = new QHBoxLayout;
    toolbox->addWidget(new QLabel(QStringLiteral("Category"), this));
    toolbox->addWidget(ComboBox_Category);
    toolbox->addWidget(Button_Level_Up);
    toolbox->addSpacing(16);
    toolbox->addWidget(Button_Page_Prev);
    toolbox->addWidget(Label_Page);
    toolbox->addWidget(Button_Page_Next);
    toolbox->addStretch(1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(new QLabel(QStringLiteral("Data Groups"), this));
    groups->addWidget(List_Data_Groups, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolbox);
    layout->addLayout(groups);
    layout->addWidget(Label_Path);
    layout->addWidget(ChartView, 1);

    // The category chosen becomes the first data group, ticked.
    connect(ComboBox_Category, &QComboBox::currentIndexChanged, this, [this](int category) {
        for (int row = 0; row < List_Data_Groups->count(); ++row) {
            if (List_Data_Groups->item(row)->data(Qt::UserRole).toInt() != category)
                continue;
            const QSignalBlocker blocker(List_Data_Groups->model());
            QListWidgetItem* item = List_Data_Groups->takeItem(row);
            item->setCheckState(Qt::Checked);
            List_Data_Groups->insertItem(0, item);
            break;
        }
        groupsRearranged();
    });
    connect(List_Data_Groups->model(), &QAbstractItemModel::rowsMoved, this, &MonitorChart::groupsRearranged);
    connect(List_Data_Groups, &QListWidget::itemChanged, this, &MonitorChart::groupsRearranged);
    connect(Button_Level_Up, &QPushButton::clicked, this, &MonitorChart::levelUp);
    // After the click is handled: redrawing removes the bar that is handling it.
    connect(m_set, &QBarSet::clicked, this, &MonitorChart::drillDown, Qt::QueuedConnection);
    // A bar tells its whole category and its count while the mouse is on it.
    connect(m_set, &QBarSet::hovered, this, [this](bool on, int bar) {
        if (on)
            QToolTip::showText(QCursor::pos(), barTip(bar), ChartView);
        else
            QToolTip::hideText();
    });
    connect(Button_Page_Prev, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(Button_Page_Next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_rows, &db::DataSet::rowsReset, this, &MonitorChart::recount);
    recount();
}

void MonitorChart::recount()
{
    m_bars.clear();
    if (m_rows->isActive())
        m_bars = MonitorChartGroups::count(*m_rows, currentCategory(), m_path);
    QStringList path;
    for (const MonitorChartGroups::Step& step : m_path)
        path.append(QString::fromLatin1(MonitorChartGroups::categories()[size_t(step.category)].caption)
            + QStringLiteral(": ") + step.label);
    if (!path.isEmpty())
        path.append(QString::fromLatin1(MonitorChartGroups::categories()[size_t(currentCategory())].caption));
    Label_Path->setText(path.join(QStringLiteral("  >  ")));
    Label_Path->setVisible(!path.isEmpty());
    Button_Level_Up->setEnabled(!m_path.empty());
    drawPage();
}

int MonitorChart::pageCount() const
{
    return std::max<int>(1, (int(m_bars.size()) + categoriesPerPage - 1) / categoriesPerPage);
}

void MonitorChart::showPage(int page)
{
    m_wantedPage = std::clamp(page, 0, pageCount() - 1);
    drawPage();
}

void MonitorChart::drawPage()
{
    // The page the user went to stays wanted while a refresh has no rows for a moment.
    m_page = std::clamp(m_wantedPage, 0, pageCount() - 1);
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
    // Buckets "dd-mm-yyyy hh:nn": within one day the time alone, the day under the axis; else without
    // the year. Shortened labels stay distinct, as the axis needs.
    QString day;
    if (currentCategory() == 0 && !labels.isEmpty()) {
        static const QRegularExpression bucket(QStringLiteral("^(\\d\\d-\\d\\d)-\\d{4} (\\d\\d:\\d\\d)$"));
        const QString firstDay = labels.front().left(10);
        const bool oneDay = std::all_of(
            labels.begin(), labels.end(), [&firstDay](const QString& label) { return label.startsWith(firstDay); });
        for (QString& label : labels) {
            const QRegularExpressionMatch match = bucket.match(label);
            if (match.hasMatch())
                label = oneDay ? match.captured(2) : match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        if (oneDay && bucket.match(m_bars[first].label).hasMatch())
            day = firstDay;
    }
    m_axisX->setTitleText(day);
    m_axisX->setTitleVisible(!day.isEmpty());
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
    fitLabels();
}

void MonitorChart::showChart()
{
    if (m_chartShown)
        return;
    m_chartShown = true;
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->addSeries(m_series);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    ChartView->setChart(chart);
    // Attaching takes the axes' ranges from the bars: the page is drawn again on the chart.
    drawPage();
}

void MonitorChart::showEvent(QShowEvent* event)
{
    showChart();
    QWidget::showEvent(event);
}

void MonitorChart::fitLabels()
{
    const QStringList labels = m_axisX->categories();
    if (labels.isEmpty() || !m_chartShown)
        return;
    const QFontMetrics metrics(m_axisX->labelsFont());
    int widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const qreal room = ChartView->chart()->plotArea().width() / qreal(labels.size());
    m_axisX->setLabelsAngle(widest + 8 > room ? -45 : 0);
}

void MonitorChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLabels();
}

QList<int> MonitorChart::activeGroups() const
{
    QList<int> groups;
    for (int row = 0; row < List_Data_Groups->count(); ++row) {
        if (List_Data_Groups->item(row)->checkState() == Qt::Checked)
            groups.append(List_Data_Groups->item(row)->data(Qt::UserRole).toInt());
    }
    return groups;
}

int MonitorChart::currentCategory() const
{
    const QList<int> groups = activeGroups();
    if (groups.isEmpty())
        return ComboBox_Category->currentIndex();
    return groups.value(std::min<qsizetype>(qsizetype(m_path.size()), groups.size() - 1));
}

bool MonitorChart::drillDown(int shownBar)
{
    const size_t bar = size_t(m_page) * categoriesPerPage + size_t(shownBar);
    if (shownBar < 0 || bar >= m_bars.size() || qsizetype(m_path.size()) + 1 >= activeGroups().size())
        return false;
    m_path.push_back({currentCategory(), m_bars[bar].label});
    m_wantedPage = 0;
    recount();
    return true;
}

void MonitorChart::levelUp()
{
    if (m_path.empty())
        return;
    m_path.pop_back();
    m_wantedPage = 0;
    recount();
}

void MonitorChart::groupsRearranged()
{
    m_path.clear();
    m_wantedPage = 0;
    const QList<int> groups = activeGroups();
    if (!groups.isEmpty()) {
        const QSignalBlocker blocker(ComboBox_Category);
        ComboBox_Category->setCurrentIndex(groups.front());
    }
    recount();
}

QString MonitorChart::barTip(int shownBar) const
{
    const size_t bar = size_t(m_page) * categoriesPerPage + size_t(shownBar);
    if (shownBar < 0 || bar >= m_bars.size())
        return {};
    const QString label = m_bars[bar].label.isEmpty() ? QStringLiteral("(none)") : m_bars[bar].label;
    QString tip = QStringLiteral("%1\n%2: %3").arg(label, m_set->label()).arg(m_bars[bar].count);
    const QList<int> groups = activeGroups();
    if (qsizetype(m_path.size()) + 1 < groups.size())
        tip += QStringLiteral("\nClick: by ")
            + QString::fromLatin1(
                MonitorChartGroups::categories()[size_t(groups[qsizetype(m_path.size()) + 1])].caption);
    return tip;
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
