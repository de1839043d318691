/*
 * Builds the Alert Recipients list window. It is an AlnListWindow over v_aln_rcp_rcpt with three
 * text inputs and no lookup set. The constructor sets the grid, the search panel and the delete
 * and status procedures. Button_SearchClick searches name, e-mail and SMS number through
 * lowerLike, plus date created, ordered by recipient_id.
 */
#include "Tfr_aln_rcp_rcpt.h"

#include "AlertForms.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "shell/BuildSearchWhere.h"
#include "shell/SearchKeys.h"

#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

QPointer<Tfr_aln_rcp_rcpt> fr_aln_rcp_rcpt;

// All three inputs come from input_edit with a length of 100.
Tfr_aln_rcp_rcpt::Tfr_aln_rcp_rcpt(QWidget* parent)
    : AlnListWindow(QStringLiteral("fr_aln_rcp_rcpt"), QStringLiteral("Alert Recipients"),
        QStringLiteral("select t.rowid, t.*\nfrom v_aln_rcp_rcpt t\norder by t.recipient_id"),
        QStringLiteral("RECIPIENT_ID"), parent)
    , v_aln_rcp_rcpt(list())
    , Edit1(zx::ui::input_edit(this, QStringLiteral("Edit1"), 100))
    , Edit2(zx::ui::input_edit(this, QStringLiteral("Edit2"), 100))
    , Edit3(zx::ui::input_edit(this, QStringLiteral("Edit3"), 100))
{
    v_aln_rcp_rcpt->setObjectName(QStringLiteral("v_aln_rcp_rcpt"));
    using zx::ui::GridColumn;
    // One count summary, under Recipient Name only.
    const zx::ui::GridSummary count {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({
        {QStringLiteral("RECIPIENT_NAME"), QStringLiteral("Recipient Name"), 180, true, {}, count},
        {QStringLiteral("RCP_ROLE_NAME"), QStringLiteral("Rcpt. Role"), 170},
        {QStringLiteral("RECIPIENT_EMAIL"), QStringLiteral("e-Mail"), 200},
        {QStringLiteral("RECIPIENT_SMS_NO"), QStringLiteral("SMS No."), 130},
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    addSearchPanel({{"Recipient Name", Edit1}, {"e-Mail", Edit2}, {"SMS No.", Edit3}});
    // The arguments are the question, the delete procedure, the progress text and the success
    // text.
    setDelete(QStringLiteral("Delete selected Recipient ?"), QStringLiteral("P_ALN_RCP_RCPT_DEL"),
        QStringLiteral("Deleting Recipient..."), QStringLiteral("Recipient deleted !"));
    // The fifth text of the status action is empty.
    setStatAction({QStringLiteral("Change selected Recipient Active Status ?"),
        QStringLiteral("Changing Recipient Active status..."), QStringLiteral("P_ALN_RCP_RCPT_STAT"),
        QStringLiteral("Recipient Active Status changed !"), {}});
    zx::shell::search_keys(Button_Search, {Edit1, Edit2, Edit3});
}

// All three text criteria use lowerLike, including the e-mail and SMS number.
void Tfr_aln_rcp_rcpt::Button_SearchClick()
{
    using zx::shell::SearchCriterion;
    search(QStringLiteral("v_aln_rcp_rcpt"),
        {
            SearchCriterion::lowerLike(QStringLiteral("recipient_name"), Edit1),
            SearchCriterion::lowerLike(QStringLiteral("recipient_email"), Edit2),
            SearchCriterion::lowerLike(QStringLiteral("recipient_sms_no"), Edit3),
            dateCreated(),
        },
        QStringLiteral("recipient_id"));
}

} // namespace zx::alerts
