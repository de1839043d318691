#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace zx::ui {

/// A date input of free text dd-mm-yyyy with a calendar drop-down. Any text may be typed, so a
/// wrong date reaches the window's check and is reported there; the calendar writes a valid one.
class DatePicker : public QLineEdit
{
    Q_OBJECT

public:
    static inline const QString format = QStringLiteral("dd-MM-yyyy");

    explicit DatePicker(QWidget* parent = nullptr);

    /// The parts of the text as the date checks take them: characters 1-2, 4-5 and 7-10.
    QString dayText() const { return text().mid(0, 2); }
    QString monthText() const { return text().mid(3, 2); }
    QString yearText() const { return text().mid(6, 4); }
    /// True when no date is entered (blanks only).
    bool isEmpty() const { return text().trimmed().isEmpty(); }

    /// The entered date; invalid when the text is not a date dd-mm-yyyy.
    QDate date() const;
    /// Shows the date as dd-mm-yyyy; an invalid date empties the text.
    void setDate(const QDate& date);

    /// Opens the calendar under the field, on the entered date (today when there is none).
    void showCalendar();
    /// The calendar drop-down, for tests; nullptr until first shown.
    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    /// A date was picked in the calendar.
    void datePicked(const QDate& date);

private:
    void picked(const QDate& date);

    QAction* m_dropDown;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace zx::ui
