#pragma once

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QListWidget;

namespace zx::ui {

class GridModel;

/// The drop-down under a column header: the column's values to tick, (All), Custom..., Clear, OK.
class GridFilterPopup : public QFrame
{
    Q_OBJECT

public:
    static inline const QString blanksText = QStringLiteral("(Blanks)");

    GridFilterPopup(GridModel* model, int column, QWidget* parent = nullptr);

    int column() const { return m_column; }
    QListWidget* valueList() const { return m_list; }
    /// Ticks exactly these shown texts ("(Blanks)" for blank cells).
    void tick(const QStringList& texts);

public Q_SLOTS:
    /// Filters by the ticked values (all ticked: no value filter) and closes.
    void applyTicked();
    /// Asks for custom conditions and filters by them.
    void editCustom();
    void clearFilter();

Q_SIGNALS:
    void finished();

private:
    QPointer<GridModel> m_model;
    int m_column;
    QListWidget* m_list;
    QCheckBox* m_all;
};

} // namespace zx::ui
