#pragma once

#include "AlnListWindow.h"

namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::alerts {

/// "Alert Channels": a search panel (code, name, type, date-created range) over the list of
/// notification channels, empty until the first search; Refresh, Add, Open, Delete, Active.
class Tfr_aln_channel : public AlnListWindow
{
    Q_OBJECT

public:
    explicit Tfr_aln_channel(QWidget* parent = nullptr);

    zx::db::DataSet* const v_aln_channel;
    zx::db::DataSet* const v_aln_channel_type;

    QLineEdit* const Edit1; ///< code
    QLineEdit* const Edit2; ///< name
    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< type

    void Button_SearchClick() override;
};

extern QPointer<Tfr_aln_channel> fr_aln_channel;

} // namespace zx::alerts
