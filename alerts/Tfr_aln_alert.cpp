/*
 * Builds the Alerts list window. It is an AlnListWindow over v_aln_alert, plus two lookup data
 * sets (alert types and risk levels) that feed the type and risk-level combo boxes of its search
 * panel. The constructor sets the grid columns, the search panel, the delete and status-change
 * procedures and the lookups. Button_SearchClick turns the four inputs and the date-created
 * criterion into a search on v_aln_alert ordered by alert_id. alert_lookup_set is declared in the
 * header so other list windows can build their lookups the same way.
 */
#include "Tfr_aln_alert.h"

#include "AlertPictures.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "shell/BuildSearchWhere.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

// QPointer clears itself when the window is destroyed, so code holding this handle can test it
// before reusing the window.
QPointer<Tfr_aln_alert> fr_aln_alert;

using zx::ui::named;

// The SQL is three parts: the rowid with every column, the view aliased t, and the given order
// text. For example, view "v_aln_alert_type" with order "type_id" gives "select t.rowid, t.*",
// "from v_aln_alert_type t", "order by type_id". The view name also becomes the object name. The
// set is not opened here, and it is deleted with parent.
zx::db::DataSet* alert_lookup_set(const char* view, const QString& order, QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QString::fromLatin1(view));
    dataSet->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from %1 t").arg(QLatin1String(view)),
        QStringLiteral("order by ") + order});
    return dataSet;
}

// Members are initialised in declaration order. v_aln_alert takes the base's list() once the base
// exists, and both lookup sets exist before the combo boxes that are given their pointers. Each
// combo box keys on the id field and shows the name field.
Tfr_aln_alert::Tfr_aln_alert(QWidget* parent)
    : AlnListWindow(QStringLiteral("fr_aln_alert"), QStringLiteral("Alerts"),
        QStringLiteral("select t.rowid, t.*\nfrom v_aln_alert t\norder by t.alert_id"), QStringLiteral("ALERT_ID"),
        parent)
    , v_aln_alert(list())
    , v_aln_alert_type(alert_lookup_set("v_aln_alert_type", QStringLiteral("type_id"), this))
    , v_aln_risk_level(alert_lookup_set("v_aln_risk_level", QStringLiteral("risk_level_id"), this))
    , Edit1(zx::ui::upper_case_edit(this, QStringLiteral("Edit1"), 20))
    , Edit2(named<QLineEdit>(this, QStringLiteral("Edit2")))
    , DBLookupComboBox1(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"),
          v_aln_alert_type, QStringLiteral("TYPE_ID"), QStringList {QStringLiteral("TYPE_NAME")}))
    , DBLookupComboBox2(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"),
          v_aln_risk_level, QStringLiteral("RISK_LEVEL_ID"), QStringList {QStringLiteral("RISK_LEVEL_NAME")}))
{
    v_aln_alert->setObjectName(QStringLiteral("v_aln_alert"));
    using zx::ui::GridColumn;
    // One count summary, attached to the first column's footer.
    const zx::ui::GridSummary count {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({
        {QStringLiteral("ALERT_CODE"), QStringLiteral("Alert Code"), 110, true, {}, count},
        {QStringLiteral("ALERT_NAME"), QStringLiteral("Alert Name"), 180},
        GridColumn::memoColumn(QStringLiteral("ALERT_DESC"), QStringLiteral("Alert Desc."), 200),
        {QStringLiteral("TYPE_NAME"), QStringLiteral("Alert Type"), 130},
        GridColumn::imageColumn(QStringLiteral("RISK_LEVEL_ID"), QStringLiteral("Risk Level"), 90, risk_level_items()),
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("CHANNEL_NAME"), QStringLiteral("Channel Name"), 140},
        {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("Pol. Type"), 70},
        {QStringLiteral("POLICY_NAME"), QStringLiteral("Policy Name"), 180},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    // Labels and inputs are paired in the order the panel shows them.
    addSearchPanel({{"Alert Code", Edit1}, {"Alert Name", Edit2}, {"Alert Type", DBLookupComboBox1},
        {"Risk Level", DBLookupComboBox2}});
    // The arguments are the confirmation question, the delete procedure, the text shown while it
    // runs and the text shown after it succeeds.
    setDelete(QStringLiteral("Delete selected Alert ?"), QStringLiteral("P_ALN_ALERT_DEL"),
        QStringLiteral("Deleting Alert..."), QStringLiteral("Alert deleted !"));
    // The fifth text is "Select an Alert !"; the channel and recipient windows pass an empty one
    // there.
    setStatAction({QStringLiteral("Change selected Alert Active Status ?"),
        QStringLiteral("Changing Alert Active Status..."), QStringLiteral("P_ALN_ALERT_STAT"),
        QStringLiteral("Alert Active Status changed !"), QStringLiteral("Select an Alert !")});
    // Both lookup sets are handed to the base together.
    setLookups({v_aln_alert_type, v_aln_risk_level});

    // Edit1 already got its limit of 20 from upper_case_edit; the name gets 100 here.
    Edit2->setMaxLength(100);
    for (QWidget* input : QList<QWidget*> {Edit1, Edit2})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    // Binds the four inputs to the Search button.
    zx::shell::search_keys(Button_Search, {Edit1, Edit2, DBLookupComboBox1, DBLookupComboBox2});
}

// The code goes through like, as typed in the upper-case edit, while the name goes through
// lowerLike. Each lookup criterion carries its caption.
void Tfr_aln_alert::Button_SearchClick()
{
    using zx::shell::SearchCriterion;
    search(QStringLiteral("v_aln_alert"),
        {
            SearchCriterion::like(QStringLiteral("alert_code"), Edit1),
            SearchCriterion::lowerLike(QStringLiteral("alert_name"), Edit2),
            SearchCriterion::lookupId(QStringLiteral("type_id"), DBLookupComboBox1, QStringLiteral("Alert Type")),
            SearchCriterion::lookupId(QStringLiteral("risk_level_id"), DBLookupComboBox2, QStringLiteral("Risk Level")),
            dateCreated(),
        },
        QStringLiteral("alert_id"));
}

} // namespace zx::alerts
