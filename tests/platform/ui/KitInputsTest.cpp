#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TimeSpinEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

using zx::ui::DatePicker;
using zx::ui::InputColors;
using zx::ui::TimeSpinEdit;

namespace {

struct TypedDate
{
    QString typed;
    QString day;
    QString month;
    QString year;
    QDate date; ///< invalid when the text is no date
};

class KitDatePicker : public ::testing::TestWithParam<TypedDate>
{
};

} // namespace

TEST_P(KitDatePicker, KeepsWhatWasTypedValidOrNot)
{
    const TypedDate& c = GetParam();
    DatePicker picker;
    picker.show();
    QTest::keyClicks(&picker, c.typed);
    EXPECT_EQ(picker.text(), c.typed);
    EXPECT_EQ(picker.dayText(), c.day);
    EXPECT_EQ(picker.monthText(), c.month);
    EXPECT_EQ(picker.yearText(), c.year);
    EXPECT_EQ(picker.date(), c.date);
    EXPECT_EQ(picker.isEmpty(), c.typed.trimmed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, KitDatePicker,
    ::testing::Values(TypedDate {"09-12-2026", "09", "12", "2026", QDate(2026, 12, 9)},
        TypedDate {"31-04-2026", "31", "04", "2026", QDate()}, TypedDate {"29-02-2015", "29", "02", "2015", QDate()},
        TypedDate {"ab-cd-efgh", "ab", "cd", "efgh", QDate()}, TypedDate {"1-1-2026", "1-", "-2", "26", QDate()},
        TypedDate {"", "", "", "", QDate()}));

TEST(KitDatePickerCalendar, PickingADayWritesItAsText)
{
    DatePicker picker;
    picker.setText("31-04-2026");
    picker.show();
    picker.showCalendar();
    ASSERT_NE(picker.calendar(), nullptr);
    EXPECT_TRUE(picker.calendar()->isVisible());
    EXPECT_EQ(picker.calendar()->firstDayOfWeek(), Qt::Monday);
    Q_EMIT picker.calendar()->clicked(QDate(2026, 4, 30));
    EXPECT_EQ(picker.text(), "30-04-2026");
    EXPECT_FALSE(picker.calendar()->isVisible());

    picker.setReadOnly(true);
    picker.showCalendar();
    EXPECT_FALSE(picker.calendar()->isVisible()) << "a read-only picker offers no calendar";
}

TEST(KitTimeSpinEdit, ReadsAsHoursMinutesSeconds)
{
    TimeSpinEdit time(QTime(23, 59, 59));
    EXPECT_EQ(time.timeText(), "23:59:59");
    EXPECT_EQ(time.text(), "23:59:59");
    time.setTime(QTime(5, 7, 0));
    EXPECT_EQ(time.timeText(), "05:07:00");
}

TEST(KitInputColors, AnActiveBoxSwitchesItsInputs)
{
    QWidget window;
    auto* active = new QCheckBox("Active", &window);
    auto* from = new DatePicker(&window);
    auto* time = new TimeSpinEdit(&window);
    auto* memo = new zx::ui::DBMemo(&window);
    auto* lookup = new zx::ui::DBLookupComboBox(&window);
    auto* button = new QPushButton(&window); // has no read-only mode: it is disabled instead
    InputColors::follow(active, {from, time, memo, lookup, button});

    for (bool checked : {false, true, false}) {
        active->setChecked(checked);
        const QColor expected = checked ? InputColors::cream : InputColors::silver;
        for (QWidget* input : QList<QWidget*> {from, time, memo, lookup, button}) {
            EXPECT_EQ(input->palette().color(QPalette::Base), expected) << input->metaObject()->className();
            EXPECT_TRUE(input->isEnabled() || input == button) << input->metaObject()->className();
        }
        EXPECT_EQ(from->isReadOnly(), !checked);
        EXPECT_EQ(time->isReadOnly(), !checked);
        EXPECT_EQ(memo->isReadOnly(), !checked);
        EXPECT_EQ(lookup->isReadOnly(), !checked);
        EXPECT_EQ(button->isEnabled(), checked);
    }
    EXPECT_EQ(InputColors::cream, QColor("#FFFBF0"));
    EXPECT_EQ(InputColors::silver, QColor("#C0C0C0"));
}

// The program's shared standard icons read their pictures when first painted: what they paint and
// offer is the style's own icon, at any size and pixel ratio. (Icons no other test here uses: Qt
// scales a painted picture from the sizes an icon was asked for before.)
TEST(KitStandardIcon, PaintsTheStylesOwnPicture)
{
    const auto painted = [](const QIcon& icon) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, image.rect(), Qt::AlignCenter, QIcon::Disabled);
        return image;
    };
    for (const QStyle::StandardPixmap which : {QStyle::SP_DialogYesButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon ours = zx::ui::standardIcon(which);
        const QIcon style = QApplication::style()->standardIcon(which);
        EXPECT_FALSE(ours.isNull());
        EXPECT_EQ(painted(ours), painted(style));
        EXPECT_EQ(ours.availableSizes(), style.availableSizes());
        EXPECT_EQ(ours.actualSize(QSize(64, 64)), style.actualSize(QSize(64, 64)));
        for (const qreal ratio : {1.0, 2.0}) {
            EXPECT_EQ(ours.pixmap(QSize(16, 16), ratio).toImage(), style.pixmap(QSize(16, 16), ratio).toImage())
                << "pixel ratio " << ratio;
        }
    }
}

// A status bar shows no size grip, in a window of its own or at the foot of a window, once shown
// (QStatusBar makes one; the bar drops it at its first show).
TEST(KitStatusBar, ShowsNoSizeGrip)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* inner = new zx::ui::StatusBar(&window);
    layout->addWidget(inner);
    zx::ui::StatusBar own;
    for (QWidget* shown : {&window, static_cast<QWidget*>(&own)})
        shown->show();
    for (zx::ui::StatusBar* bar : {inner, &own}) {
        bar->setText(QStringLiteral("Ready"));
        EXPECT_FALSE(bar->isSizeGripEnabled());
        EXPECT_EQ(bar->findChild<QSizeGrip*>(), nullptr);
        EXPECT_EQ(bar->text(), "Ready");
    }
}
