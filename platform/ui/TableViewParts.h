#pragma once

class QAbstractItemView;
class QLabel;
class QTableView;
class QWidget;

namespace zx::ui {

/// Widens every column of a table view to at least its whole header caption, so no caption is cut.
void fit_header_captions(QTableView* view);

/// A footer label under an item view reading "Rec No = " and the view's row count, kept current as
/// rows come and go.
QLabel* record_count_label(QAbstractItemView* view, QWidget* parent);

/// The view with its "Rec No = N" footer under it, in one widget to lay out in its place.
QWidget* with_record_count(QAbstractItemView* view);

} // namespace zx::ui
