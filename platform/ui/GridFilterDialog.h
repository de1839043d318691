#pragma once

#include "GridFilter.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace zx::ui {

/// The custom filter of one column: two conditions (operator and value) joined by AND or OR.
class GridFilterDialog : public QDialog
{
    Q_OBJECT

public:
    GridFilterDialog(
        const QString& caption, const QStringList& values, const GridFilter& current, QWidget* parent = nullptr);

    /// The conditions as filled; a row whose operator is left empty adds none.
    QList<GridFilter::Condition> conditions() const;
    bool matchAll() const;

private:
    QComboBox* m_operators[2];
    QComboBox* m_values[2];
    QRadioButton* m_and;
    QRadioButton* m_or;
};

} // namespace zx::ui
