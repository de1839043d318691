#pragma once

#include <QObject>

class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::alerts {

/// The lookups of the alert add dialog and editor: alert types, channels, policy types, the
/// policies of the picked type and the interval types, each with its combo box.
class AlertLookups : public QObject
{
    Q_OBJECT

public:
    explicit AlertLookups(QWidget* parent);

    zx::db::DataSet* const v_aln_alert_type;
    zx::db::DataSet* const v_aln_channel;
    zx::db::DataSet* const v_sys_pol_type;
    zx::db::DataSet* const v_policy_all; ///< detail of the policy types on POLICY_TYPE_ID
    zx::db::DataSet* const v_interval_type;

    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< type
    zx::ui::DBLookupComboBox* const DBLookupComboBox2; ///< channel
    zx::ui::DBLookupComboBox* const DBLookupComboBox3; ///< policy type
    zx::ui::DBLookupComboBox* const DBLookupComboBox4; ///< policy of that type
    zx::ui::DBLookupComboBox* const DBLookupComboBox5; ///< interval type

    /// Opens each lookup that is not open yet; later activations do not re-read them.
    void open();
};

} // namespace zx::alerts
