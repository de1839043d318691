#include "TrailTimeWindow.h"

#include "TrailTimeRange.h"
#include "TrailWhere.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/MsgDlg.h"
#include "shell/SqlLiterals.h"
#include "shell/TextRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zx::auditing {

namespace {

// An empty time edit shows this text: the edit's minimum time stands for "no time".
const QString noTime = QStringLiteral(" ");

} // namespace

TrailTimeWindow::TrailTimeWindow(std::function<QDateTime()> sysdate, QWidget* parent)
    : QGroupBox(QStringLiteral("DateTime Range"), parent)
    , ComboBox_Date_Range(ui::named<QComboBox>(this, QStringLiteral("ComboBox_Date_Range")))
    , JvDatePickerEdit_FR(ui::named<ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit_FR")))
    , JvDatePickerEdit_TO(ui::named<ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit_TO")))
    , cxTimeEdit_FR(ui::named<ui::TimeSpinEdit>(this, QStringLiteral("cxTimeEdit_FR")))
    , cxTimeEdit_TO(ui::named<ui::TimeSpinEdit>(this, QStringLiteral("cxTimeEdit_TO")))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , m_sysdate(std::move(sysdate))
{
    setObjectName(QStringLiteral("Panel_Audit_Date"));
    ComboBox_Date_Range->addItems(TrailTimeRange::items());
    ComboBox_Date_Range->setToolTip(QStringLiteral("DateTime predefined intervals"));
    Button_Search->setToolTip(QStringLiteral("Press to search"));
    // Three lines: the range with Search beside it, then From and To.
    auto* layout = new QGridLayout(this);
    layout->addWidget(ComboBox_Date_Range, 0, 0, 1, 2);
    layout->addWidget(Button_Search, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("From"), this), 1, 0);
    layout->addWidget(JvDatePickerEdit_FR, 1, 1);
    layout->addWidget(cxTimeEdit_FR, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("To"), this), 2, 0);
    layout->addWidget(JvDatePickerEdit_TO, 2, 1);
    layout->addWidget(cxTimeEdit_TO, 2, 2);

    ComboBox_Date_Range->setCurrentText(TrailTimeRange::items().first());
    cxComboBox1PropertiesChange();
    connect(ComboBox_Date_Range, &QComboBox::currentTextChanged, this, &TrailTimeWindow::cxComboBox1PropertiesChange);
}

void TrailTimeWindow::cxComboBox1PropertiesChange()
{
    const bool custom = ComboBox_Date_Range->currentText() == TrailTimeRange::custom;
    if (custom) {
        const QDateTime sysdate = m_sysdate();
        show(JvDatePickerEdit_FR, cxTimeEdit_FR, QDateTime::currentDateTime().addSecs(-3600));
        show(JvDatePickerEdit_TO, cxTimeEdit_TO, sysdate);
    } else {
        JvDatePickerEdit_FR->setDate(QDate());
        JvDatePickerEdit_TO->setDate(QDate());
        empty(cxTimeEdit_FR);
        empty(cxTimeEdit_TO);
    }
    ui::InputColors::setEditable({JvDatePickerEdit_FR, cxTimeEdit_FR, JvDatePickerEdit_TO, cxTimeEdit_TO}, custom);
}

std::optional<QString> TrailTimeWindow::whereHead()
{
    const QString range = ComboBox_Date_Range->currentText();
    if (TrailTimeRange::isPredefined(range)) {
        const QDateTime sysdate = m_sysdate();
        show(JvDatePickerEdit_FR, cxTimeEdit_FR, TrailTimeRange::from(range, sysdate));
        show(JvDatePickerEdit_TO, cxTimeEdit_TO, sysdate);
    } else if (range != TrailTimeRange::custom) {
        shell::show_error(QStringLiteral("Unknown predefined time range !"));
        return std::nullopt;
    }
    QString bounds[2];
    const struct
    {
        ui::DatePicker* picker;
        ui::TimeSpinEdit* time;
        const char* name;
        shell::Bound bound;
    } ends[] = {{JvDatePickerEdit_FR, cxTimeEdit_FR, "Date Created From ", shell::Bound::Lower},
        {JvDatePickerEdit_TO, cxTimeEdit_TO, "Date Created To ", shell::Bound::Upper}};
    for (int i = 0; i < 2; ++i) {
        ui::DatePicker* picker = ends[i].picker;
        if (!shell::is_valid_date(picker->dayText(), picker->monthText(), picker->yearText())) {
            shell::show_error(
                QString::fromLatin1(ends[i].name) + picker->text() + QStringLiteral(" is not a valid date !"));
            picker->setFocus();
            return std::nullopt;
        }
        const QTime time = ends[i].time->time();
        bounds[i] = shell::timestamp_literal(picker->text(), time.hour(), time.minute(), time.second(), ends[i].bound);
    }
    return trail_where_head(bounds[0], bounds[1]);
}

void TrailTimeWindow::show(ui::DatePicker* picker, ui::TimeSpinEdit* time, const QDateTime& moment)
{
    picker->setDate(moment.date());
    const QTime shown = moment.time();
    // A time shown is a time, midnight included.
    time->setSpecialValueText(QString());
    time->setTime(QTime(shown.hour(), shown.minute(), shown.second()));
}

void TrailTimeWindow::empty(ui::TimeSpinEdit* time)
{
    // The lowest time stands for none only while the box is emptied.
    time->setSpecialValueText(noTime);
    time->setTime(time->minimumTime());
}

} // namespace zx::auditing
