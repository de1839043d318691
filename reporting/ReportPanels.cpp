#include "ReportPanels.h"

#include "SearchCondition.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/TimeSpinEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace zx::reporting {

using zx::ui::InputColors;

namespace {

constexpr int panelWidth = 691;
constexpr int panelHeight = 27;
// Date and time editors: 87 and 71 wide; a pair starts where the operand's text editor starts.
constexpr int dateWidth = 87;
constexpr int timeWidth = 71;
const QColor panelSilver(0xC0, 0xC0, 0xC0);

QWidget* newPanel(QWidget* flowPanel, const QString& name)
{
    auto* panel = zx::ui::named<QFrame>(flowPanel, name);
    panel->setFixedSize(panelWidth, panelHeight);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, panelSilver);
    panel->setPalette(palette);
    flowPanel->layout()->addWidget(panel);
    return panel;
}

template<typename Widget> Widget* place(Widget* widget, const QString& name, int left, int top, int width = -1)
{
    widget->setObjectName(name);
    if (width > 0)
        widget->setGeometry(left, top, width, 21);
    else
        widget->move(left, top);
    return widget;
}

QLabel* label(QWidget* panel, const QString& name, const QString& caption)
{
    auto* result = place(new QLabel(caption, panel), name, 5, 5);
    result->adjustSize();
    return result;
}

/// The narrow date and time editors show dd-mm-yyyy beside the calendar button and hh:nn:ss beside
/// the spin arrows whole: their digits are set in the condensed face of the panel's font.
void condense(QWidget* editor)
{
    QFont font = editor->font();
    font.setStretch(QFont::Condensed);
    font.setPixelSize(11);
    editor->setFont(font);
}

/// The operator box keeps its 85 pixels and shows the longest operator ("NOT BETWEEN") whole in the
/// condensed face, a pixel smaller where that face is still too wide for it; its list drops as wide
/// as its longest item.
QComboBox* operatorBox(QWidget* panel, const QString& name, const QStringList& symbols)
{
    auto* box = place(new QComboBox(panel), name, 105, 3, 85);
    condense(box);
    box->addItems(symbols);
    QStyleOptionComboBox option;
    option.initFrom(box);
    const int room
        = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    const auto widest = [&symbols](const QFont& font) {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString& symbol : symbols)
            width = std::max(width, metrics.horizontalAdvance(symbol));
        return width;
    };
    for (QFont font = box->font(); widest(font) > room && font.pixelSize() > 8;) {
        font.setPixelSize(font.pixelSize() - 1);
        box->setFont(font);
    }
    QAbstractItemView* list = box->view();
    // A list that drops as a popup shows every item; a scrolling one needs room for its scroll bar.
    const bool scrolls
        = !box->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, box) && box->count() > box->maxVisibleItems();
    const int scrollBar = scrolls ? list->verticalScrollBar()->sizeHint().width() : 0;
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
    return box;
}

zx::ui::DatePicker* datePicker(QWidget* panel, const QString& name, int left, const QString& text)
{
    auto* picker = place(new zx::ui::DatePicker(panel), name, left, 3, dateWidth);
    condense(picker);
    picker->setText(text);
    return picker;
}

zx::ui::TimeSpinEdit* timeEdit(QWidget* panel, const QString& name, int left, const QString& text)
{
    auto* edit = place(new zx::ui::TimeSpinEdit(QTime::fromString(text, zx::ui::TimeSpinEdit::format), panel), name,
        left, 3, timeWidth);
    condense(edit);
    return edit;
}

QString id(qint64 columnId)
{
    return QString::number(columnId);
}

} // namespace

QWidget* ReportPanels::control(QWidget* window, const QString& name)
{
    return window->findChild<QWidget*>(name);
}

QWidget* ReportPanels::requireControl(QWidget* window, const QString& name)
{
    QWidget* found = control(window, name);
    if (!found)
        zx::ui::MessageBox::plain(name + QStringLiteral(" Component not found !"));
    return found;
}

QWidget* ReportPanels::buildParamPanel(QWidget* flowPanel, const ParamRow& row)
{
    QWidget* panel = newPanel(flowPanel, paramPanel + row.name);
    label(panel, paramLabel + row.name, row.caption);
    if (row.displayType == QLatin1String("ftDateTime")) {
        auto* date
            = datePicker(panel, paramDate + row.name, 105, QDate::currentDate().toString(zx::ui::DatePicker::format));
        InputColors::paint(date, InputColors::cream);
        auto* time = timeEdit(
            panel, paramTime + row.name, 193, row.timeEnd ? QStringLiteral("23:59:59") : QStringLiteral("00:00:00"));
        InputColors::paint(time, InputColors::cream);
    } else {
        auto* edit = place(new QLineEdit(panel), paramEdit + row.name, 105, 3, 209);
        InputColors::paint(edit, InputColors::cream);
    }
    return panel;
}

QWidget* ReportPanels::buildSearchPanel(QWidget* flowPanel, const SearchRow& row, const QStringList& symbols)
{
    const QString key = id(row.columnId);
    QWidget* panel = newPanel(flowPanel, searchPanel + key);
    panel->setProperty("Tag", row.columnId);
    label(panel, searchLabel + key, row.caption);
    QComboBox* box = operatorBox(panel, combo + key, symbols);
    box->setCurrentIndex(row.symbol.isEmpty() ? -1 : box->findText(row.symbol));
    box->setProperty("Tag", row.columnId);
    // After a pick, by keys or from the list with the mouse, the focus stays on the box, shown.
    QObject::connect(
        box, &QComboBox::activated, box, [box] { QTimer::singleShot(0, box, [box] { zx::ui::focus_stop(box); }); });
    const bool dateTime = row.dataType == QLatin1String("ftDateTime");
    if (dateTime) {
        datePicker(panel, date1 + key, 193, row.operand1.left(10));
        timeEdit(
            panel, time1 + key, 279, row.operand1.isEmpty() ? QStringLiteral("00:00:00") : row.operand1.mid(11, 8));
        datePicker(panel, date2 + key, 405, row.operand2.left(10));
        timeEdit(
            panel, time2 + key, 493, row.operand2.isEmpty() ? QStringLiteral("23:59:59") : row.operand2.mid(11, 8));
    } else {
        place(new QLineEdit(row.operand1, panel), edit1 + key, 193, 3, 209);
        place(new QLineEdit(row.operand2, panel), edit2 + key, 405, 3, 209);
    }
    auto* active = place(new QCheckBox(QStringLiteral("Active"), panel), activeBox + key, 621, 3, 61);
    active->setChecked(row.active);
    active->setProperty("Tag", row.columnId);
    QWidget* window = flowPanel->window();
    showOperandsFor(window, row.columnId, dateTime, box->currentText());
    setPanelEditable(window, row.columnId, dateTime, row.active);
    return panel;
}

void ReportPanels::freePanels(QWidget* flowPanel)
{
    const QList<QWidget*> panels = flowPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = panels.size() - 1; i >= 0; --i)
        delete panels.at(i);
}

void ReportPanels::showOperandsFor(QWidget* window, qint64 columnId, bool dateTime, const QString& op)
{
    const QString key = id(columnId);
    const bool first = !is_null_test(op);
    const bool second = is_range(op);
    if (dateTime) {
        for (const QString& name : {date1, time1})
            if (QWidget* each = requireControl(window, name + key))
                each->setVisible(first);
        for (const QString& name : {date2, time2})
            if (QWidget* each = requireControl(window, name + key))
                each->setVisible(second);
        return;
    }
    if (QWidget* each = requireControl(window, edit1 + key)) {
        each->setVisible(first);
        each->resize(is_list(op) ? 371 : 209, each->height());
    }
    if (QWidget* each = requireControl(window, edit2 + key))
        each->setVisible(second);
}

void ReportPanels::setPanelEditable(QWidget* window, qint64 columnId, bool dateTime, bool editable)
{
    const QString key = id(columnId);
    const QStringList names
        = dateTime ? QStringList {combo, date1, time1, date2, time2} : QStringList {combo, edit1, edit2};
    for (const QString& name : names) {
        if (QWidget* each = requireControl(window, name + key))
            InputColors::setEditable(each, editable);
    }
}

} // namespace zx::reporting
