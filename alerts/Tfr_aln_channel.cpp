/*
 * Builds the Alert Channels list window. It is an AlnListWindow over v_aln_channel, with one
 * lookup set of channel types feeding the type combo box of the search panel. The constructor sets
 * the grid, the search panel, the delete and status procedures and the lookup. Button_SearchClick
 * searches v_aln_channel on code, name, type and date created, ordered by channel_id. The lookup
 * set comes from alert_lookup_set in Tfr_aln_alert.
 */
#include "Tfr_aln_channel.h"

#include "Tfr_aln_alert.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "shell/BuildSearchWhere.h"
#include "shell/SearchKeys.h"

#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

QPointer<Tfr_aln_channel> fr_aln_channel;

// v_aln_channel takes the base's list(), and the type set is built before the combo box that binds
// it. The combo box keys on CHANNEL_TYPE_ID and shows both the type code and the type name.
Tfr_aln_channel::Tfr_aln_channel(QWidget* parent)
    : AlnListWindow(QStringLiteral("fr_aln_channel"), QStringLiteral("Alert Channels"),
        QStringLiteral("select t.rowid, t.*\nfrom v_aln_channel t\norder by t.channel_id"),
        QStringLiteral("CHANNEL_ID"), parent)
    , v_aln_channel(list())
    , v_aln_channel_type(alert_lookup_set("v_aln_channel_type", QStringLiteral("channel_type_id"), this))
    , Edit1(zx::ui::upper_case_edit(this, QStringLiteral("Edit1"), 20))
    , Edit2(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit2")))
    , DBLookupComboBox1(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"),
          v_aln_channel_type, QStringLiteral("CHANNEL_TYPE_ID"),
          QStringList {QStringLiteral("CHANNEL_TYPE_CODE"), QStringLiteral("CHANNEL_TYPE_NAME")}))
{
    v_aln_channel->setObjectName(QStringLiteral("v_aln_channel"));
    using zx::ui::GridColumn;
    // One count summary, under Channel Code only.
    const zx::ui::GridSummary count {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({
        {QStringLiteral("CHANNEL_CODE"), QStringLiteral("Channel Code"), 120, true, {}, count},
        {QStringLiteral("CHANNEL_NAME"), QStringLiteral("Channel Name"), 180},
        GridColumn::memoColumn(QStringLiteral("CHANNEL_DESC"), QStringLiteral("Channel Description"), 200),
        {QStringLiteral("CHANNEL_TYPE_CODE"), QStringLiteral("Type Code"), 80},
        {QStringLiteral("CHANNEL_TYPE_NAME"), QStringLiteral("Type Name"), 130},
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    // The search panel rows are code, name and type, in that order.
    addSearchPanel({{"Channel Code", Edit1}, {"Channel Name", Edit2}, {"Channel Type", DBLookupComboBox1}});
    // The arguments are the question, the delete procedure, the progress text and the success
    // text.
    setDelete(QStringLiteral("Delete selected Channel ?"), QStringLiteral("P_ALN_CHANNEL_DEL"),
        QStringLiteral("Deleting Channel..."), QStringLiteral("Channel deleted !"));
    // The fifth text is left empty here, while the alert window fills it.
    setStatAction(
        {QStringLiteral("Change selected Channel Active Status ?"), QStringLiteral("Changing Channel Active Status..."),
            QStringLiteral("P_ALN_CHANNEL_STAT"), QStringLiteral("Channel Active Status changed !"), {}});
    // The type set is the only lookup handed to the base.
    setLookups({v_aln_channel_type});

    // Edit1's limit of 20 comes from upper_case_edit; the name gets 100 here.
    Edit2->setMaxLength(100);
    for (QWidget* input : QList<QWidget*> {Edit1, Edit2})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    // Binds the three inputs to the Search button.
    zx::shell::search_keys(Button_Search, {Edit1, Edit2, DBLookupComboBox1});
}

// The code goes through like and the name through lowerLike. The type criterion carries the
// caption "Channel Type".
void Tfr_aln_channel::Button_SearchClick()
{
    using zx::shell::SearchCriterion;
    search(QStringLiteral("v_aln_channel"),
        {
            SearchCriterion::like(QStringLiteral("channel_code"), Edit1),
            SearchCriterion::lowerLike(QStringLiteral("channel_name"), Edit2),
            SearchCriterion::lookupId(
                QStringLiteral("channel_type_id"), DBLookupComboBox1, QStringLiteral("Channel Type")),
            dateCreated(),
        },
        QStringLiteral("channel_id"));
}

} // namespace zx::alerts
