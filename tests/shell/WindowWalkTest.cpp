// Every registered window and dialog walked as a user walks it: Tab and Shift+Tab through to the end
// and back, activation after a new logon, and what a new user finds open.
#include "EveryWindowFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/Tfr_MAIN.h"
#include "shell/UnitDM.h"
#include "shell/WindowRefill.h"
#include "tests/support/UnansweredBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

using zx::test::EveryWindow;

namespace {

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

/// A stop the user can see: shown, of some size, inside its window and not scrolled out of view.
bool seen(const QWidget* widget)
{
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return false;
    for (const QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect shown(widget->mapTo(holder, QPoint()), widget->size());
        if (!shown.intersects(holder->rect()))
            return false;
        if (holder->isWindow())
            break;
    }
    return true;
}

/// The widgets the focus visits from the window's first field, pressing key (Tab or Shift+Tab)
/// until the focus is back where it started or has made limit stops.
QList<QWidget*> walk(QWidget* window, Qt::KeyboardModifiers modifiers, int limit)
{
    QWidget* start = QApplication::focusWidget();
    QList<QWidget*> stops;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (now == start)
            return stops;
        stops.append(now);
    }
    stops.append(nullptr); // never came back
    return stops;
}

} // namespace

// Tab from a window's first field goes round every stop and comes back to it, and Shift+Tab goes
// the same way back: no stop holds the focus, none is unseen, and the focus never leaves the window.
TEST_F(EveryWindow, TabAndShiftTabGoRoundEveryWindowWithoutLoopsOrUnseenStops)
{
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord&) {});
    int walked = 0;
    for (const auto& [name, window] : workWindows()) {
        window->show();
        QApplication::setActiveWindow(window);
        QWidget* first = zx::ui::first_field(window);
        if (!first || !QApplication::focusWidget() || QApplication::focusWidget()->window() != window) {
            window->hide();
            continue;
        }
        first->setFocus(Qt::OtherFocusReason);
        const int limit = int(zx::ui::visible_order(window).size()) + 10;
        const QList<QWidget*> forward = walk(window, Qt::NoModifier, limit);
        first->setFocus(Qt::OtherFocusReason);
        const QList<QWidget*> backward = walk(window, Qt::ShiftModifier, limit);
        ++walked;
        if (qEnvironmentVariableIsSet("ZX_WALK_TRACE")) {
            QStringList f, b;
            for (QWidget* w : forward)
                f << describe(w);
            for (QWidget* w : backward)
                b << describe(w);
            qInfo("%s\n  fwd: %s\n  back: %s", qPrintable(name), qPrintable(f.join(" > ")), qPrintable(b.join(" > ")));
        }
        for (const auto& [way, stops] : {std::pair {"Tab", forward}, std::pair {"Shift+Tab", backward}}) {
            EXPECT_TRUE(stops.isEmpty() || stops.last() != nullptr)
                << name.toStdString() << ": " << way << " never comes back to " << describe(first).toStdString()
                << "; it ends in " << describe(stops.value(stops.size() - 2)).toStdString();
            for (QWidget* stop : stops) {
                if (!stop)
                    continue;
                EXPECT_EQ(stop->window(), window)
                    << name.toStdString() << ": " << way << " leaves the window for " << describe(stop).toStdString();
                EXPECT_TRUE(seen(stop)) << name.toStdString() << ": " << way << " stops in the unseen "
                                        << describe(stop).toStdString();
            }
        }
        // The way back visits what the way there visits.
        QList<QWidget*> there = forward;
        QList<QWidget*> back = backward;
        std::sort(there.begin(), there.end());
        std::sort(back.begin(), back.end());
        EXPECT_EQ(there, back) << name.toStdString() << ": Tab and Shift+Tab visit different stops";
        window->hide();
    }
    EXPECT_GT(walked, 20);
    zx::test::failOnUnansweredBoxes();
    zx::ui::MessageBox::reset();
}

// A window left open across a logout and a new logon has, once activated, every data set open again
// that it had open once shown: its lookups and, where it fills when shown, its list.
TEST_F(EveryWindow, ActivationAfterANewLogonOpensWhatTheWindowHadOpen)
{
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord&) {});
    QList<QPair<QString, QWidget*>> windows;
    for (const auto& entry : workWindows()) {
        // Modal dialogs are closed before a logout can be reached; the feature windows stay.
        if (entry.second->isModal() || qobject_cast<QDialog*>(entry.second))
            continue;
        entry.second->show();
        QCoreApplication::processEvents();
        windows.append(entry);
    }
    int refilled = 0;
    for (const auto& [name, window] : windows)
        refilled += zx::shell::WindowRefill::dataSetsOf(window).isEmpty() ? 0 : 1;
    EXPECT_GT(refilled, 15);

    for (zx::db::DataSet* dataSet : zx::shell::WindowRegistry::detailDataSets())
        dataSet->close();
    zx::shell::DM->Zantorix->logOff();
    logOn(m_db->descriptor());

    for (const auto& [name, window] : windows) {
        QApplication::setActiveWindow(window);
        for (zx::db::DataSet* dataSet : zx::shell::WindowRefill::dataSetsOf(window))
            EXPECT_TRUE(dataSet->isActive()) << name.toStdString() << ": " << dataSet->objectName().toStdString();
        window->hide();
    }
    zx::test::failOnUnansweredBoxes();
    zx::ui::MessageBox::reset();
}

// A user who logs on after another finds no window of a tab he does not see, nor a window opened from
// one (an editor over its list, privileges shown from it), so neither the last user's search nor a
// window he may not read stays behind; the windows of his own tabs, and what they opened, stay.
TEST_F(EveryWindow, ANewUserFindsNoWindowOfATabHeDoesNotSee)
{
    QWidget* users = zx::shell::WindowRegistry::window("fr_acm_user");
    QWidget* editor = zx::shell::WindowRegistry::window("fr_acm_user_upd");
    QWidget* grantee = zx::shell::WindowRegistry::window("fr_acm_grantee_priv_all");
    QWidget* trail = zx::shell::WindowRegistry::window("fr_sys_unf_trail");
    ASSERT_TRUE(users && editor && grantee && trail);
    zx::ui::show_feature_window(users, zx::shell::fr_MAIN);
    QApplication::setActiveWindow(users);
    zx::ui::show_over(editor, users);
    QApplication::setActiveWindow(users);
    zx::ui::show_feature_window(grantee, zx::shell::fr_MAIN);
    QWidget fromTrail(trail, Qt::Window);
    zx::ui::show_feature_window(trail, zx::shell::fr_MAIN);
    QApplication::setActiveWindow(trail);
    zx::ui::show_over(&fromTrail, trail);
    // A list closed by the user leaves its editor open: the editor still goes.
    users->hide();

    zx::shell::DM->Zantorix->logOff();
    logOn(m_db->descriptor(), "ZX_AUDIT", "zx_audit");
    zx::shell::fr_MAIN->showRoleTabs("ZANTORIX_AUDIT");
    zx::shell::fr_MAIN->closeWindowsOfHiddenTabs();
    EXPECT_FALSE(users->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(grantee->isVisible());
    EXPECT_TRUE(trail->isVisible());
    EXPECT_TRUE(fromTrail.isVisible());
    trail->hide();
}
