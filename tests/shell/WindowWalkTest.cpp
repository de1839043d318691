// Every registered window and dialog walked as a user walks it: Tab and Shift+Tab through to the end
// and back, as it opens and as it is worked, activation after a new logon, and what a new user
// finds open.
#include "EveryWindowFixture.h"
#include "auditing/Tfr_sys_unf_trail.h"
#include "auditing/TrailFilterPanel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WindowPlacement.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "shell/ConsoleIni.h"
#include "shell/Tfr_MAIN.h"
#include "shell/UnitDM.h"
#include "shell/WindowRefill.h"
#include "tests/support/TabWalk.h"
#include "tests/support/UnansweredBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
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
/// until the focus is back where it started or has made limit stops; those not seen when the focus
/// reached them (a scroll box not scrolled to them) go to unseen as well.
QList<QWidget*> walk(QWidget* window, Qt::KeyboardModifiers modifiers, int limit, QList<QWidget*>& unseen)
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
        if (now && !seen(now))
            unseen.append(now);
    }
    stops.append(nullptr); // never came back
    return stops;
}

/// Tab from the window's first field goes round every stop and comes back to it, and Shift+Tab goes
/// the same way back: no stop holds the focus, none is unseen or shows no focus (a container), and
/// the focus never leaves the window.
void expectRoundWalk(const QString& name, QWidget* window, QWidget* first)
{
    first->setFocus(Qt::OtherFocusReason);
    const int limit = int(zx::ui::visible_order(window).size()) + 10;
    QList<QWidget*> unseenForward, unseenBackward;
    const QList<QWidget*> forward = walk(window, Qt::NoModifier, limit, unseenForward);
    first->setFocus(Qt::OtherFocusReason);
    const QList<QWidget*> backward = walk(window, Qt::ShiftModifier, limit, unseenBackward);
    if (qEnvironmentVariableIsSet("ZX_WALK_TRACE")) {
        QStringList f, b;
        for (QWidget* w : forward)
            f << describe(w);
        for (QWidget* w : backward)
            b << describe(w);
        qInfo("%s\n  fwd: %s\n  back: %s", qPrintable(name), qPrintable(f.join(" > ")), qPrintable(b.join(" > ")));
    }
    const struct
    {
        const char* way;
        const QList<QWidget*>& stops;
        const QList<QWidget*>& unseen;
    } ways[] = {{"Tab", forward, unseenForward}, {"Shift+Tab", backward, unseenBackward}};
    for (const auto& [way, stops, unseen] : ways) {
        EXPECT_TRUE(stops.isEmpty() || stops.last() != nullptr)
            << name.toStdString() << ": " << way << " never comes back to " << describe(first).toStdString()
            << "; it ends in " << describe(stops.value(stops.size() - 2)).toStdString();
        for (QWidget* stop : stops) {
            if (!stop)
                continue;
            EXPECT_EQ(stop->window(), window)
                << name.toStdString() << ": " << way << " leaves the window for " << describe(stop).toStdString();
            EXPECT_FALSE(unseen.contains(stop))
                << name.toStdString() << ": " << way << " stops in the unseen " << describe(stop).toStdString();
            EXPECT_TRUE(zx::test::shows_focus(stop)) << name.toStdString() << ": " << way << " stops in "
                                                     << describe(stop).toStdString() << ", which shows no focus";
        }
    }
    // The way back visits what the way there visits.
    QList<QWidget*> there = forward;
    QList<QWidget*> back = backward;
    std::sort(there.begin(), there.end());
    std::sort(back.begin(), back.end());
    EXPECT_EQ(there, back) << name.toStdString() << ": Tab and Shift+Tab visit different stops";
}

} // namespace

// Every window walked from its first field, as it opens.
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
        ++walked;
        expectRoundWalk(name, window, first);
        window->hide();
    }
    EXPECT_GT(walked, 20);
    zx::test::failOnUnansweredBoxes();
    zx::ui::MessageBox::reset();
}

// Windows walked in the state a user works them in: inputs built or shown by what the user did (a
// report's parameter and search panels, a filter's value shown by its operator) are stops in turn.
TEST_F(EveryWindow, TabAndShiftTabGoRoundWindowsAsTheyAreWorked)
{
    QTemporaryDir reportFiles;
    zx::shell::ConsoleIni::setPath(reportFiles.filePath(QStringLiteral("Zantorix.ini")));
    const auto loadReport = [](const QString& report) {
        return [report](QWidget*) {
            zx::reporting::Tfr_REP_CENTER* center = zx::reporting::fr_REP_CENTER;
            center->Edit1->setText(report);
            center->Button_SearchClick();
            center->v_rpt_rep_Q->first();
            center->Button_Rep_OpenClick();
            // A search panel switched on: its operator box and operands are stops too.
            for (auto* active : center->findChildren<QCheckBox*>()) {
                if (active->objectName().startsWith(QLatin1String("RPT_CheckBox_Active_Q_"))) {
                    active->click();
                    break;
                }
            }
        };
    };
    const auto chooseOperators = [](QWidget* window) {
        auto* trail = static_cast<zx::auditing::Tfr_sys_unf_trail*>(window);
        trail->CheckBox_Search_Adv->click();
        for (const char* panel : {"Panel_01_Username", "Panel_16_Issue_Mark", "Panel_104_Isdba"})
            trail->filter(QLatin1String(panel))->choose(QStringLiteral("="));
    };
    const struct
    {
        const char* window;
        const char* state;
        std::function<void(QWidget*)> work;
    } worked[] = {
        {"fr_REP_CENTER", "Audit Trail by Day loaded", loadReport(QStringLiteral("Audit Trail by Day"))},
        {"fr_REP_CENTER", "Database Users loaded", loadReport(QStringLiteral("Database Users"))},
        {"fr_sys_unf_trail", "filters chosen, advanced shown", chooseOperators},
    };
    for (const auto& each : worked) {
        const QString name = QString::fromLatin1(each.window) + QStringLiteral(", ") + QLatin1String(each.state);
        QWidget* window = zx::shell::WindowRegistry::window(QLatin1String(each.window));
        ASSERT_TRUE(window) << each.window;
        window->show();
        QApplication::setActiveWindow(window);
        each.work(window);
        QTest::qWait(10);
        QWidget* first = zx::ui::first_field(window);
        ASSERT_TRUE(first) << name.toStdString();
        expectRoundWalk(name, window, first);
        window->hide();
    }
    zx::shell::ConsoleIni::setPath(QString());
    EXPECT_TRUE(takeBoxes().isEmpty());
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
