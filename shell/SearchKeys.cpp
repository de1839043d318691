#include "SearchKeys.h"

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zx::shell {

SearchKeys::SearchKeys(QAbstractButton* search, const QList<QWidget*>& fields)
    : QObject(search)
    , m_search(search)
{
    for (QWidget* field : fields) {
        field->installEventFilter(this);
        // An editable list types into its own line edit, which sees the keys first.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

bool SearchKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_search)
            m_search->click();
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!combo && watched->parent())
        combo = qobject_cast<QComboBox*>(watched->parent());
    if (key == Qt::Key_Delete && combo && !qobject_cast<ui::DBLookupComboBox*>(combo)) {
        // A lookup of our own empties itself; a plain list is emptied here.
        combo->setCurrentIndex(-1);
        return true;
    }
    return false;
}

void search_keys(QAbstractButton* search, const QList<QWidget*>& fields, ui::GridView* grid, QAbstractButton* open)
{
    new SearchKeys(search, fields);
    if (grid && open) {
        QObject::connect(grid, &ui::GridView::rowDoubleClicked, open, [button = QPointer(open)]() {
            if (button)
                button->click();
        });
    }
}

} // namespace zx::shell
