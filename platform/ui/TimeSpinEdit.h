#pragma once

#include <QTimeEdit>

namespace zx::ui {

/// A time of day shown and read as hh:mm:ss on the 24-hour clock, changed by typing or spinning.
class TimeSpinEdit : public QTimeEdit
{
    Q_OBJECT

public:
    static inline const QString format = QStringLiteral("HH:mm:ss");

    explicit TimeSpinEdit(QWidget* parent = nullptr);
    TimeSpinEdit(const QTime& time, QWidget* parent = nullptr);

    /// The time as hh:mm:ss.
    QString timeText() const { return time().toString(format); }
};

} // namespace zx::ui
