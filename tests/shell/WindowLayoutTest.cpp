// Every window of the console at its own size shows its texts whole: labels, buttons, check boxes,
// drop-down texts (or their tooltip), grid captions and footers, measured with their fonts; and no
// read-only field looks editable.
#include "EveryWindowFixture.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/WindowRules.h"
#include "shell/WindowRegistry.h"
#include "tests/support/UnansweredBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class EveryWindowLayout : public zx::test::EveryWindow
{
};

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QString where(const QString& window, const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1: %2 (%3) \"%4\"")
        .arg(window, widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), text);
}

/// The texts of a shown window that its widgets cut; `measured` counts the texts looked at.
QStringList cutTexts(const QString& name, QWidget* window, int& measured)
{
    QStringList cut;
    const auto check = [&cut, &measured, &name](bool isCut, const QWidget* widget, const QString& text) {
        ++measured;
        if (isCut)
            cut.append(where(name, widget, text));
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = plain(label->text());
        if (!label->isVisible() || label->wordWrap() || text.isEmpty() || text.contains(QLatin1Char('<'))
            || !label->pixmap().isNull())
            continue;
        check(label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width() + 1, label, text);
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = plain(button->text());
        if (!button->isVisible() || text.isEmpty())
            continue;
        const bool box = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        const bool push = qobject_cast<const QPushButton*>(button);
        check((box && button->width() + 1 < button->sizeHint().width())
                || (push && button->fontMetrics().horizontalAdvance(text) + 6 > button->width()),
            button, text);
    }
    // Cream says a field takes typing: a read-only one is never cream.
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || !edit->isReadOnly() || qobject_cast<const QComboBox*>(edit->parentWidget()))
            continue;
        ++measured;
        if (edit->palette().color(QPalette::Base) == zx::ui::InputColors::cream)
            cut.append(where(name, edit, QStringLiteral("read-only but cream")));
    }
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        const QString text = combo->currentText();
        if (!combo->isVisible() || text.isEmpty() || combo->toolTip().contains(text))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field
            = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        check(combo->fontMetrics().horizontalAdvance(text) > field.width(), combo, text);
    }
    for (zx::ui::GridView* grid : window->findChildren<zx::ui::GridView*>()) {
        if (!grid->isVisible())
            continue;
        zx::ui::GridHeader* header = grid->header();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const QList<int> shown = grid->visibleColumns();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const int column = shown[i];
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            check(metrics.horizontalAdvance(caption) + 16 > header->sectionSize(column), grid, caption);
            // A footer text has its column and the following ones without a text of their own.
            const QString footer = grid->footer()->shownText(column);
            if (footer.isEmpty() || !grid->footer()->isVisible())
                continue;
            int room = header->sectionSize(column);
            for (qsizetype next = i + 1; next < shown.size() && grid->footer()->shownText(shown[next]).isEmpty();
                 ++next)
                room += header->sectionSize(shown[next]);
            check(grid->footer()->fontMetrics().horizontalAdvance(footer) + 8 > room, grid, footer);
        }
    }
    return cut;
}

} // namespace

TEST_F(EveryWindowLayout, NoWindowCutsItsTexts)
{
    // Some windows say at once that they have no row to show: their boxes are not this test's.
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord&) {});
    QStringList cut;
    int windows = 0;
    int texts = 0;
    for (const auto& [name, window] : workWindows()) {
        window->show();
        QApplication::processEvents();
        cut += cutTexts(name, window, texts);
        // The title bar: the caption in a bold font beside the window buttons.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        if (QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + 120 > window->width())
            cut.append(QStringLiteral("%1: title \"%2\"").arg(name, window->windowTitle()));
        // Every page of every page control, as the user turns to it.
        for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
            if (!pages->isVisible())
                continue;
            const int shown = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                QApplication::processEvents();
                cut += cutTexts(name, pages->widget(page), texts);
            }
            pages->setCurrentIndex(shown);
        }
        ++windows;
        window->hide();
    }
    zx::test::failOnUnansweredBoxes();
    cut.removeDuplicates();
    EXPECT_GT(windows, 40);
    EXPECT_GT(texts, 1000);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}
