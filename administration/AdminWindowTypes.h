#pragma once

// The Qt widgets and our own types the administration windows' and dialogs' headers name, declared
// once for all of them.
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
class GridView;
class StatusBar;
} // namespace zx::ui
