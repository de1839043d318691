#pragma once

#include "shell/ActivatedWindow.h"

#include <QPointer>

class QMenu;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::alerts {

/// "Alert Recipient Roles": the recipient roles above and the recipients of the focused role below,
/// read only. Filled when first shown; each grid has its own Refresh.
class Tfr_aln_rcp_role : public zx::shell::ActivatedWindow
{
    Q_OBJECT

public:
    explicit Tfr_aln_rcp_role(QWidget* parent = nullptr);

    zx::db::DataSet* const v_aln_rcp_role;
    zx::db::DataSet* const v_aln_rcp_rcpt;
    zx::ui::GridView* const cxGrid1; ///< roles
    zx::ui::GridView* const cxGrid2; ///< the focused role's recipients
    QPushButton* const Button_Refresh_1;
    QPushButton* const Button_Refresh_2;
    /// The export menu over the roles grid (Excel, Text, Html in the second wording); no control
    /// of the window shows it.
    QMenu* const PopupMenu_Export;

    /// Opens the roles, then their recipients, when they are not open yet.
    void FormActivate() override;
};

extern QPointer<Tfr_aln_rcp_role> fr_aln_rcp_role;

} // namespace zx::alerts
