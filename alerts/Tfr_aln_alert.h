#pragma once

#include "ItsListWindow.h"

class QCheckBox;
class QLineEdit;

namespace zx::ui {
class DatePicker;
class DBLookupComboBox;
} // namespace zx::ui

namespace zx::alerts {

/// "Alerts": a search panel (code, name, type, risk level, date-created range) over the list of
/// alerts, empty until the first search; Refresh, Add, Open, Delete, Active.
class Tfr_aln_alert : public ItsListWindow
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
    zx::ui::DatePicker* const JvDatePickerEdit1;
    zx::ui::DatePicker* const JvDatePickerEdit2;
    QCheckBox* const CheckBox1; ///< "Active": the date-created range counts while it is checked
    QPushButton* const Button_Search;
    QPushButton* const Button_Stat_Act;

    void Button_SearchClick();
    /// Active: the list must hold rows ("Select an Alert !"), the question, the call, the row re-read.
    void Button_Stat_ActClick();
    /// Reads the type and risk-level lookups; the list waits for a search.
    void FormActivate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchPanel();
};

extern QPointer<Tfr_aln_alert> fr_aln_alert;

} // namespace zx::alerts
