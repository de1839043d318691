#include "EveryWindowFixture.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WindowRules.h"
#include "shell/WindowRegistry.h"
#include "tests/support/UnansweredBoxes.h"

#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using zx::test::EveryWindow;

bool reachable(const QWidget* widget)
{
    // A widget whose focus goes to a proxy (a tab widget's tab bar) is passed over by Tab.
    return widget->isVisible() && widget->isEnabled() && !widget->focusProxy()
        && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The widgets Tab visits from the first one, once round.
QList<QWidget*> tabChain(QWidget* window, QWidget* first)
{
    QList<QWidget*> chain {first};
    for (QWidget* w = first->nextInFocusChain(); w != first && chain.size() < 500; w = w->nextInFocusChain()) {
        if (w->window() == window && reachable(w))
            chain.append(w);
    }
    return chain;
}

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

} // namespace

// Each window and dialog opens with the focus in its first field, and Tab goes through its inputs
// as they are shown: down the form, or on to a column to the right, never back up and left.
TEST_F(EveryWindow, FocusStartsInTheFirstFieldAndTabFollowsTheVisibleOrder)
{
    // Some windows say at once that they have no row to show: their boxes are not this test's.
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord&) {});
    int walked = 0;
    for (const QString& name : zx::shell::WindowRegistry::names()) {
        QWidget* window = zx::shell::WindowRegistry::window(name);
        // The logon windows read the INI file when shown; their own tests check their focus.
        if (!window || !zx::ui::is_arranged_window(window) || name.startsWith(QLatin1String("fr_sec_ON_LOGIN")))
            continue;
        window->show();
        QWidget* first = zx::ui::first_field(window);
        if (!first) {
            window->hide();
            continue;
        }
        ++walked;
        EXPECT_EQ(window->focusWidget(), first)
            << name.toStdString() << ": focus in "
            << (window->focusWidget() ? describe(window->focusWidget()) : QString("nothing")).toStdString();
        QWidget* start = first;
        for (QWidget* widget : zx::ui::visible_order(window)) {
            if (reachable(widget)) {
                start = widget;
                break;
            }
        }
        const QList<QWidget*> chain = tabChain(window, start);
        for (qsizetype i = 1; i < chain.size(); ++i) {
            const QRect a(chain[i - 1]->mapTo(window, QPoint()), chain[i - 1]->size());
            const QRect b(chain[i]->mapTo(window, QPoint()), chain[i]->size());
            const bool downward = b.top() >= a.top() - 2;
            const bool rightward = b.left() >= a.right() - 2;
            EXPECT_TRUE(downward || rightward)
                << name.toStdString() << ": Tab goes from " << describe(chain[i - 1]).toStdString() << " back to "
                << describe(chain[i]).toStdString();
        }
        window->hide();
    }
    EXPECT_GT(walked, 20);
    zx::test::failOnUnansweredBoxes();
    zx::ui::MessageBox::reset();
}

// The issues list stands its buttons as Add, Refresh, Open, Delete; the class and group lists keep
// Refresh first.
TEST_F(EveryWindow, IssueListButtonsStandInTheirOrder)
{
    const auto order = [](const char* window) {
        QWidget* list = zx::shell::WindowRegistry::window(QString::fromLatin1(window));
        list->show();
        QList<QPushButton*> buttons;
        for (const char* name : {"Button_Add", "Button_Refresh", "Button_Open", "Button_Del"})
            buttons.append(list->findChild<QPushButton*>(QString::fromLatin1(name)));
        std::sort(
            buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) { return a->y() < b->y(); });
        QStringList captions;
        for (const QPushButton* button : buttons)
            captions.append(button->text());
        list->hide();
        return captions;
    };
    EXPECT_EQ(order("fr_its_issue"), QStringList({"Add", "Refresh", "Open", "Delete"}));
    EXPECT_EQ(order("fr_its_issue_class"), QStringList({"Refresh", "Add", "Open", "Delete"}));
}
