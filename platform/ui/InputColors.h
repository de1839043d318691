#pragma once

#include <QColor>
#include <QList>

class QCheckBox;
class QWidget;

namespace zx::ui {

/// The colours that tell the user whether an input can be changed: cream where it can, silver where
/// a switch has made it read-only. The code that switches a field sets both; a field that is only
/// disabled keeps its colour.
class InputColors
{
public:
    static inline const QColor cream = QColor(0xFF, 0xFB, 0xF0);
    static inline const QColor silver = QColor(0xC0, 0xC0, 0xC0);

    /// Paints the input's background.
    static void paint(QWidget* input, const QColor& colour);
    /// Makes the input editable and cream, or read-only and silver. Inputs with a read-only mode
    /// (edits, memos, spins, date pickers, lookups) use it and are no Tab stop while silver; others
    /// are enabled or disabled.
    static void setEditable(QWidget* input, bool editable);
    static void setEditable(const QList<QWidget*>& inputs, bool editable);
    /// The inputs follow the box from now on: editable and cream while it is checked, read-only and
    /// silver while not (an "Active" box over a date range). Applies the box's state at once.
    static void follow(QCheckBox* box, const QList<QWidget*>& inputs);
};

} // namespace zx::ui
