#pragma once

#include "AlnListWindow.h"

namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::alerts {

/// "Alerts": a search panel (code, name, type, risk level, date-created range) over the list of
/// alerts, empty until the first search; Refresh, Add, Open, Delete, Active.
class Tfr_aln_alert : public AlnListWindow
{
    Q_OBJECT

public:
    explicit Tfr_aln_alert(QWidget* parent = nullptr);

    zx::db::DataSet* const v_aln_alert;
    zx::db::DataSet* const v_aln_alert_type;
    zx::db::DataSet* const v_aln_risk_level;

    QLineEdit* const Edit1; ///< code
    QLineEdit* const Edit2; ///< name
    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< type
    zx::ui::DBLookupComboBox* const DBLookupComboBox2; ///< risk level

    void Button_SearchClick() override;
};

extern QPointer<Tfr_aln_alert> fr_aln_alert;

/// A read-only lookup data set "select t.rowid, t.* from <view> t order by <order>" on DM's session.
zx::db::DataSet* alert_lookup_set(const char* view, const QString& order, QObject* parent);

} // namespace zx::alerts
