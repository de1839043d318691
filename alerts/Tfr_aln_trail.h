#pragma once

#include "shell/ActivatedWindow.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DatePicker;
class DBLookupComboBox;
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::alerts {

/// "Alert Trail": the notifications the server raised for alerts, searched by user, alert,
/// subject, delivery state, a time window to the minute (entered in local time, compared in UTC)
/// and, in the advanced panel, the message; read only, with an export menu on the grid.
class Tfr_aln_trail : public zx::shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_aln_trail(QWidget* parent = nullptr);

    zx::db::DataSet* const v_acm_user;
    zx::db::DataSet* const v_aln_alert;
    zx::db::DataSet* const v_aln_trail;

    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< user
    zx::ui::DBLookupComboBox* const DBLookupComboBox2; ///< alert
    QLineEdit* const Edit1; ///< subject
    QComboBox* const cxImageComboBox1; ///< delivery state
    zx::ui::DatePicker* const JvDatePickerEdit1;
    QSpinBox* const JvSpinEdit1; ///< from hour
    QSpinBox* const JvSpinEdit2; ///< from minute
    zx::ui::DatePicker* const JvDatePickerEdit2;
    QSpinBox* const JvSpinEdit3; ///< to hour
    QSpinBox* const JvSpinEdit4; ///< to minute
    QCheckBox* const CheckBox1; ///< "Active": the time window counts while it is checked
    QCheckBox* const CheckBox_Search_Adv;
    QPushButton* const Button_Search;
    QWidget* const Panel_Search_Adv;
    QLineEdit* const Edit2; ///< message
    QPushButton* const Button_Search_Adv; ///< "Hide"
    zx::ui::GridView* const cxGrid1;
    zx::ui::StatusBar* const StatusBar1;
    QMenu* const PopupMenu1; ///< the grid's right-click menu: Export, and Configuration never shown

    void Button_SearchClick();
    /// Opens the user and alert lookups when they are not open; the grid waits for a search.
    void FormActivate() override;

private:
    QWidget* buildSearchPanel();
    QMenu* buildPopupMenu();
};

extern QPointer<Tfr_aln_trail> fr_aln_trail;

} // namespace zx::alerts
