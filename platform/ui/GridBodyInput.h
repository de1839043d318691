#pragma once

#include <QObject>

class QAbstractItemView;
class QModelIndex;

namespace zx::ui {

class GridModel;

/// What keys and clicks do alike on either body of a grid (its table, or its tree while grouped):
/// F2 or a click on a memo cell's button drops the memo, Enter acts on the current row, and a click
/// below the rows takes the focus but keeps the current row selected.
class GridBodyInput : public QObject
{
    Q_OBJECT

public:
    /// Watches the body's keys and its viewport's clicks; a child of the body.
    GridBodyInput(QAbstractItemView* body, const GridModel* model);

Q_SIGNALS:
    void memoRequested(const QModelIndex& index);
    /// Enter or Return was pressed on the current row.
    void rowEntered(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_body;
    /// Kept apart: while the body is destroyed, its viewport's last events reach this filter when the
    /// body is no longer a scroll area to ask.
    const QObject* m_viewport;
    const GridModel* m_model;
};

} // namespace zx::ui
