#include "LogTimeWindow.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/InputColors.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace zx::administration {

namespace {

QSpinBox* spin(const QString& name, int maximum, int start, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setValue(start);
    return box;
}

ui::DatePicker* picker(const QString& name, QWidget* parent)
{
    auto* date = new ui::DatePicker(parent);
    date->setObjectName(name);
    date->setDate(QDate::currentDate());
    return date;
}

} // namespace

LogTimeWindow::LogTimeWindow(QWidget* parent)
    : QObject(parent)
    , CheckBox_Date(new QCheckBox(QStringLiteral("Active"), parent))
    , JvDatePickerEdit_FR(picker(QStringLiteral("JvDatePickerEdit_FR"), parent))
    , JvDatePickerEdit_TO(picker(QStringLiteral("JvDatePickerEdit_TO"), parent))
    , JvSpinEdit_Hr_FR(spin(QStringLiteral("JvSpinEdit_Hr_FR"), 23, 0, parent))
    , JvSpinEdit_Min_FR(spin(QStringLiteral("JvSpinEdit_Min_FR"), 59, 0, parent))
    , JvSpinEdit_Sec_FR(spin(QStringLiteral("JvSpinEdit_Sec_FR"), 59, 0, parent))
    , JvSpinEdit_Hr_TO(spin(QStringLiteral("JvSpinEdit_Hr_TO"), 23, 23, parent))
    , JvSpinEdit_Min_TO(spin(QStringLiteral("JvSpinEdit_Min_TO"), 59, 59, parent))
    , JvSpinEdit_Sec_TO(spin(QStringLiteral("JvSpinEdit_Sec_TO"), 59, 59, parent))
{
    CheckBox_Date->setObjectName(QStringLiteral("CheckBox_Date"));
    CheckBox_Date->setChecked(true);
    ui::InputColors::follow(CheckBox_Date,
        {JvDatePickerEdit_FR, JvDatePickerEdit_TO, JvSpinEdit_Hr_FR, JvSpinEdit_Min_FR, JvSpinEdit_Sec_FR,
            JvSpinEdit_Hr_TO, JvSpinEdit_Min_TO, JvSpinEdit_Sec_TO});
}

shell::SearchCriterion LogTimeWindow::criterion() const
{
    return shell::SearchCriterion::timestampRange(QStringLiteral("timestamp_sts"), CheckBox_Date, JvDatePickerEdit_FR,
        {JvSpinEdit_Hr_FR, JvSpinEdit_Min_FR, JvSpinEdit_Sec_FR, nullptr}, JvDatePickerEdit_TO,
        {JvSpinEdit_Hr_TO, JvSpinEdit_Min_TO, JvSpinEdit_Sec_TO, nullptr}, QStringLiteral("Date Debug"));
}

QList<QWidget*> LogTimeWindow::inputs() const
{
    return {JvDatePickerEdit_FR, JvDatePickerEdit_TO, JvSpinEdit_Hr_FR, JvSpinEdit_Min_FR, JvSpinEdit_Sec_FR,
        JvSpinEdit_Hr_TO, JvSpinEdit_Min_TO, JvSpinEdit_Sec_TO};
}

void LogTimeWindow::layOut(QGridLayout* grid, int row) const
{
    const auto line = [grid](int at, const QString& label, QWidget* date, QSpinBox* h, QSpinBox* m, QSpinBox* s) {
        auto* times = new QHBoxLayout;
        for (QWidget* input : std::initializer_list<QWidget*> {date, h, m, s})
            times->addWidget(input);
        times->addStretch(1);
        grid->addWidget(new QLabel(label), at, 0);
        grid->addLayout(times, at, 1, 1, 3);
    };
    grid->addWidget(CheckBox_Date, row, 4);
    line(row, QStringLiteral("Date-Hr, Min, Sec From"), JvDatePickerEdit_FR, JvSpinEdit_Hr_FR, JvSpinEdit_Min_FR,
        JvSpinEdit_Sec_FR);
    line(row + 1, QStringLiteral("Date-Hr, Min, Sec To"), JvDatePickerEdit_TO, JvSpinEdit_Hr_TO, JvSpinEdit_Min_TO,
        JvSpinEdit_Sec_TO);
}

} // namespace zx::administration
