#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QShortcut;
class QToolButton;

namespace zx::ui {

class GridModel;

/// The band under a grid while its data set is still fetching rows: how many came, whether a sort,
/// filter or grouping waits for the last row, and a Stop button. Escape anywhere in the window
/// stops the fetch as the button does; the rows that came stay. Also while a search waits for its
/// first rows: the server's call is cancelled then. Hidden when no fetch is under way.
class GridFetchBar : public QWidget
{
    Q_OBJECT

public:
    explicit GridFetchBar(GridModel* model, QWidget* parent = nullptr);

    QToolButton* stopButton() const { return m_stop; }
    QString text() const;

    /// Ends the grid's fetch; the rows that came stay. A read still running on the server is
    /// cancelled and the error box says so.
    void stop();

private:
    void follow();

    QPointer<GridModel> m_model;
    QLabel* m_text;
    QToolButton* m_stop;
    QShortcut* m_escape;
};

} // namespace zx::ui
