#include "DatePicker.h"

#include "StandardIcon.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

namespace zx::ui {

DatePicker::DatePicker(QWidget* parent)
    : QLineEdit(parent)
    , m_dropDown(addAction(standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition))
{
    m_dropDown->setObjectName(QStringLiteral("actionCalendar"));
    m_dropDown->setToolTip(tr("Calendar"));
    setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    connect(m_dropDown, &QAction::triggered, this, &DatePicker::showCalendar);
}

QDate DatePicker::date() const
{
    return QDate::fromString(text().trimmed(), format);
}

void DatePicker::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(format) : QString());
}

void DatePicker::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DatePicker::picked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DatePicker::picked);
    }
    const QDate entered = date();
    m_calendar->setSelectedDate(entered.isValid() ? entered : QDate::currentDate());
    m_calendar->move(mapToGlobal(rect().bottomLeft()));
    m_calendar->show();
    m_calendar->setFocus();
}

void DatePicker::picked(const QDate& date)
{
    setDate(date);
    m_calendar->hide();
    setFocus();
    Q_EMIT datePicked(date);
}

} // namespace zx::ui
