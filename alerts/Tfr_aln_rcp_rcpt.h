#pragma once

#include "AlnListWindow.h"

namespace zx::alerts {

/// "Alert Recipients": a search panel (name, e-mail, SMS number, date-created range) over the list
/// of recipients, empty until the first search; Refresh, Add, Open, Delete, Active.
class Tfr_aln_rcp_rcpt : public AlnListWindow
{
    Q_OBJECT

public:
    explicit Tfr_aln_rcp_rcpt(QWidget* parent = nullptr);

    zx::db::DataSet* const v_aln_rcp_rcpt;

    QLineEdit* const Edit1; ///< name
    QLineEdit* const Edit2; ///< e-mail
    QLineEdit* const Edit3; ///< SMS number

    void Button_SearchClick() override;
};

extern QPointer<Tfr_aln_rcp_rcpt> fr_aln_rcp_rcpt;

} // namespace zx::alerts
