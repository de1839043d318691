#include "Tfr_aln_alert.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

QPointer<Tfr_aln_alert> fr_aln_alert;

using zx::ui::named;

namespace {

zx::db::DataSet* lookupSet(const char* name, const QString& view, const QString& order, QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QString::fromLatin1(name));
    dataSet->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from ") + view + QStringLiteral(" t"),
        QStringLiteral("order by ") + order});
    return dataSet;
}

zx::ui::DBLookupComboBox* lookup(
    QWidget* parent, const char* name, zx::db::DataSet* source, const QString& key, const QString& shown)
{
    auto* box = named<zx::ui::DBLookupComboBox>(parent, QString::fromLatin1(name));
    box->setListSource(source, key, {shown});
    zx::ui::InputColors::paint(box, zx::ui::InputColors::cream);
    return box;
}

} // namespace

Tfr_aln_alert::Tfr_aln_alert(QWidget* parent)
    : ItsListWindow(QStringLiteral("fr_aln_alert"), QStringLiteral("Alerts"),
        QStringLiteral("select t.rowid, t.*\nfrom v_aln_alert t\norder by t.alert_id"), parent)
    , v_aln_alert(list())
    , v_aln_alert_type(
          lookupSet("v_aln_alert_type", QStringLiteral("v_aln_alert_type"), QStringLiteral("type_id"), this))
    , v_aln_risk_level(
          lookupSet("v_aln_risk_level", QStringLiteral("v_aln_risk_level"), QStringLiteral("risk_level_id"), this))
    , Edit1(named<QLineEdit>(this, QStringLiteral("Edit1")))
    , Edit2(named<QLineEdit>(this, QStringLiteral("Edit2")))
    , DBLookupComboBox1(
          lookup(this, "DBLookupComboBox1", v_aln_alert_type, QStringLiteral("TYPE_ID"), QStringLiteral("TYPE_NAME")))
    , DBLookupComboBox2(lookup(this, "DBLookupComboBox2", v_aln_risk_level, QStringLiteral("RISK_LEVEL_ID"),
          QStringLiteral("RISK_LEVEL_NAME")))
    , JvDatePickerEdit1(named<zx::ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit1")))
    , JvDatePickerEdit2(named<zx::ui::DatePicker>(this, QStringLiteral("JvDatePickerEdit2")))
    , CheckBox1(named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("Active")))
    , Button_Search(named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , Button_Stat_Act(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Stat_Act"), QStringLiteral("Active")))
{
    v_aln_alert->setObjectName(QStringLiteral("v_aln_alert"));
    using zx::ui::GridColumn;
    const zx::ui::GridSummary count {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({
        {QStringLiteral("ALERT_CODE"), QStringLiteral("Alert Code"), 110, true, {}, count},
        {QStringLiteral("ALERT_NAME"), QStringLiteral("Alert Name"), 180},
        {QStringLiteral("ALERT_DESC"), QStringLiteral("Alert Desc."), 200},
        {QStringLiteral("TYPE_NAME"), QStringLiteral("Alert Type"), 130},
        {QStringLiteral("RISK_LEVEL_NAME"), QStringLiteral("Risk Level"), 80},
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("CHANNEL_NAME"), QStringLiteral("Channel Name"), 140},
        {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("Pol. Type"), 70},
        {QStringLiteral("POLICY_NAME"), QStringLiteral("Policy Name"), 180},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    cxGrid1->setGroupByBoxVisible(true);
    // A double click on the grid does nothing here.
    disconnect(cxGrid1, &zx::ui::GridView::rowDoubleClicked, this, nullptr);
    for (QBoxLayout* column : findChildren<QBoxLayout*>()) {
        if (column->indexOf(Button_Del) >= 0)
            column->insertWidget(column->indexOf(Button_Del) + 1, Button_Stat_Act);
    }
    topLayout()->addWidget(buildSearchPanel());
    setDeleteAction({QStringLiteral("Delete selected Alert ?"), QStringLiteral("P_ALN_ALERT_DEL"),
        QStringLiteral("ALERT_ID"), QStringLiteral("Alert deleted !")});
    setDeleteStatusText(QStringLiteral("Deleting Alert..."));

    Edit1->setMaxLength(20);
    connect(Edit1, &QLineEdit::textEdited, Edit1, [this](const QString& text) {
        const int at = Edit1->cursorPosition();
        Edit1->setText(text.toUpper());
        Edit1->setCursorPosition(at);
    });
    Edit2->setMaxLength(100);
    for (QWidget* input : QList<QWidget*> {Edit1, Edit2})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    zx::ui::InputColors::follow(CheckBox1, {JvDatePickerEdit1, JvDatePickerEdit2});
    zx::shell::search_keys(Button_Search, {Edit1, Edit2, DBLookupComboBox1, DBLookupComboBox2});
    CheckBox1->installEventFilter(this);
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_aln_alert::Button_SearchClick);
    connect(Button_Stat_Act, &QPushButton::clicked, this, &Tfr_aln_alert::Button_Stat_ActClick);
}

QWidget* Tfr_aln_alert::buildSearchPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* grid = new QGridLayout(panel);
    const struct
    {
        const char* label;
        QWidget* input;
        int row;
        int column;
    } cells[] = {
        {"Alert Code", Edit1, 0, 0},
        {"Alert Name", Edit2, 1, 0},
        {"Alert Type", DBLookupComboBox1, 2, 0},
        {"Risk Level", DBLookupComboBox2, 3, 0},
        {"Dt. Created From", JvDatePickerEdit1, 0, 2},
        {"Dt. Created To", JvDatePickerEdit2, 1, 2},
    };
    for (const auto& cell : cells) {
        grid->addWidget(new QLabel(QString::fromLatin1(cell.label), panel), cell.row, cell.column);
        grid->addWidget(cell.input, cell.row, cell.column + 1);
    }
    grid->addWidget(CheckBox1, 2, 3);
    grid->addWidget(Button_Search, 3, 4);
    grid->setColumnStretch(1, 1);
    return panel;
}

void Tfr_aln_alert::FormActivate()
{
    for (zx::db::DataSet* dataSet : {v_aln_alert_type, v_aln_risk_level}) {
        if (!dataSet->isActive())
            dataSet->open();
    }
}

void Tfr_aln_alert::Button_SearchClick()
{
    using zx::shell::SearchCriterion;
    const auto where = zx::shell::build_search_where({
        SearchCriterion::like(QStringLiteral("alert_code"), Edit1),
        SearchCriterion::lowerLike(QStringLiteral("alert_name"), Edit2),
        SearchCriterion::lookupId(QStringLiteral("type_id"), DBLookupComboBox1, QStringLiteral("Alert Type")),
        SearchCriterion::lookupId(QStringLiteral("risk_level_id"), DBLookupComboBox2, QStringLiteral("Risk Level")),
        SearchCriterion::dateRange(QStringLiteral("date_created"), CheckBox1, JvDatePickerEdit1, JvDatePickerEdit2,
            QStringLiteral("Date Created")),
    });
    if (!where)
        return;
    zx::shell::run_search(v_aln_alert,
        QStringLiteral("select  t.rowid, t.* from v_aln_alert t ") + *where + QStringLiteral(" order by t.alert_id "),
        zx::shell::statusBarText(StatusBar1), cxGrid1);
}

void Tfr_aln_alert::Button_Stat_ActClick()
{
    if (!v_aln_alert->isActive() || v_aln_alert->recordCount() == 0) {
        zx::shell::show_error(QStringLiteral("Select an Alert !"));
        return;
    }
    zx::shell::ServerCallOptions options;
    options.statusText = QStringLiteral("Changing Alert Active Status...");
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = QStringLiteral("Alert Active Status changed !");
    if (zx::shell::confirmed_call(QStringLiteral("Change selected Alert Active Status ?"),
            {QStringLiteral("P_ALN_ALERT_STAT"),
                {zx::shell::ServerArg::number(v_aln_alert->fieldValue(QStringLiteral("ALERT_ID")))}},
            options))
        v_aln_alert->refreshRecord();
}

bool Tfr_aln_alert::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on "Active" toggles it.
    if (watched == CheckBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CheckBox1->toggle();
            return true;
        }
    }
    return ItsListWindow::eventFilter(watched, event);
}

} // namespace zx::alerts
