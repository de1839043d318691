#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace zx::ui {
class GridView;
}

namespace zx::shell {

/// The keys of a search panel: Enter in any of its fields clicks the Search button, Delete in a
/// lookup or list empties it (so the next Enter searches without it), and a double click on a grid
/// row clicks the Open button. Dialogs use it for "Enter in the last field runs the main button".
/// Owned by the search button.
class SearchKeys : public QObject
{
    Q_OBJECT

public:
    SearchKeys(QAbstractButton* search, const QList<QWidget*>& fields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QAbstractButton> m_search;
};

/// Installs the keys of a search panel; grid and open may be nullptr.
///
///     search_keys(Button_Search, {Edit1, Edit2, DBLookupComboBox1, JvDatePickerEdit1}, cxGrid1, Button_Open);
void search_keys(QAbstractButton* search, const QList<QWidget*>& fields, ui::GridView* grid = nullptr,
    QAbstractButton* open = nullptr);

} // namespace zx::shell
