#pragma once

#include <QObject>

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::alerts {

/// The chained class and group lookups of the issue windows: a class data set, a group data set
/// that is its detail on CLASS_ID, and their two drop-downs. Picking a class (or clearing it with
/// Delete) empties the group field, so the group field never holds a group of another class.
class ItsLookups : public QObject
{
    Q_OBJECT

public:
    /// How the class lookup is ordered: the search window and the group dialogs list classes by
    /// name, the issue dialogs by id.
    enum class ClassOrder { ByName, ById };

    /// withGroups: also the group data set and drop-down (the issue windows).
    ItsLookups(ClassOrder order, bool withGroups, QWidget* parent);

    zx::db::DataSet* const v_its_class;
    zx::db::DataSet* const v_its_group; ///< nullptr without groups
    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< class: CLASS_ID / CLASS_NAME
    zx::ui::DBLookupComboBox* const DBLookupComboBox2; ///< group: GROUP_ID / GROUP_NAME; nullptr without groups

    /// Reads the lookups afresh, so classes and groups added since the last showing are offered,
    /// and puts the picked class and group back (the group data set follows the class).
    void reread();

private:
    void classChanged();
};

} // namespace zx::alerts
