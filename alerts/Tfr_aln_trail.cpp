#include "Tfr_aln_trail.h"

#include "AlertForms.h"
#include "AlertPictures.h"
#include "Tfr_aln_alert.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/ExportGrid.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace zx::alerts {

QPointer<Tfr_aln_trail> fr_aln_trail;

using zx::ui::named;

namespace {

QSpinBox* spin(QWidget* parent, const char* name, int maximum, int start)
{
    auto* box = named<QSpinBox>(parent, QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setValue(start);
    return box;
}

zx::ui::DatePicker* picker(QWidget* parent, const char* name, const QDate& date)
{
    auto* box = named<zx::ui::DatePicker>(parent, QString::fromLatin1(name));
    box->setDate(date);
    return box;
}

zx::db::DataSet* usersSet(QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_acm_user"));
    dataSet->setSql(
        {QStringLiteral("select t.*  "), QStringLiteral("from v_acm_user t"), QStringLiteral("order by t.username")});
    return dataSet;
}

zx::db::DataSet* trailSet(QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_aln_trail"));
    dataSet->setSql({QStringLiteral("select t.rowid, t.ALN_TRAIL_ID, t.ALERT_ID, t.ALERT_CODE, t.ALERT_NAME,"),
        QStringLiteral("t.NTIMESTAMP#_LTS, t.SUBJECT, t.MESSAGE, t.STATUS_ID, t.DATE_LAST_PROCESSED,"),
        QStringLiteral("t.LAST_RETURN_CODE, t.LAST_RETURN_MESSAGE"), QStringLiteral("from v_aln_trail t"),
        QStringLiteral("order by ALN_TRAIL_ID")});
    return dataSet;
}

} // namespace

Tfr_aln_trail::Tfr_aln_trail(QWidget* parent)
    : zx::shell::ActivatedWindow(parent)
    , v_acm_user(usersSet(this))
    , v_aln_alert(alert_lookup_set("v_aln_alert", QStringLiteral("t.alert_id"), this))
    , v_aln_trail(trailSet(this))
    , DBLookupComboBox1(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), v_acm_user,
          QStringLiteral("USERNAME"), QStringList {QStringLiteral("USERNAME")}))
    , DBLookupComboBox2(zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"), v_aln_alert,
          QStringLiteral("ALERT_ID"), QStringList {QStringLiteral("ALERT_CODE"), QStringLiteral("ALERT_NAME")}))
    , Edit1(named<QLineEdit>(this, QStringLiteral("Edit1")))
    , cxImageComboBox1(named<QComboBox>(this, QStringLiteral("cxImageComboBox1")))
    // From yesterday 00:00 to today 23:59.
    , JvDatePickerEdit1(picker(this, "JvDatePickerEdit1", QDate::currentDate().addDays(-1)))
    , JvSpinEdit1(spin(this, "JvSpinEdit1", 23, 0))
    , JvSpinEdit2(spin(this, "JvSpinEdit2", 59, 0))
    , JvDatePickerEdit2(picker(this, "JvDatePickerEdit2", QDate::currentDate()))
    , JvSpinEdit3(spin(this, "JvSpinEdit3", 23, 23))
    , JvSpinEdit4(spin(this, "JvSpinEdit4", 59, 59))
    , CheckBox1(named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("Active")))
    , CheckBox_Search_Adv(named<QCheckBox>(this, QStringLiteral("CheckBox_Search_Adv"), QStringLiteral("Advanced")))
    , Button_Search(named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , Panel_Search_Adv(named<QGroupBox>(this, QStringLiteral("Panel_Search_Adv")))
    , Edit2(zx::ui::upper_case_edit(Panel_Search_Adv, QStringLiteral("Edit2"), 80))
    , Button_Search_Adv(
          named<QPushButton>(Panel_Search_Adv, QStringLiteral("Button_Search_Adv"), QStringLiteral("Hide")))
    , cxGrid1(named<zx::ui::GridView>(this, QStringLiteral("cxGrid1")))
    , StatusBar1(new zx::ui::StatusBar(this))
    , PopupMenu1(buildPopupMenu())
{
    setObjectName(QStringLiteral("fr_aln_trail"));
    setWindowTitle(QStringLiteral("Alert Trail"));
    resize(1180, 680);
    Edit1->setMaxLength(80);
    for (QWidget* input : QList<QWidget*> {Edit1, cxImageComboBox1, Edit2})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    fill_image_combo(cxImageComboBox1, delivery_state_items());

    using zx::ui::GridColumn;
    cxGrid1->setGridStyle(zx::shell::DM->Style_Form_Grid);
    cxGrid1->setNavigatorVisible(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setGroupByBoxVisible(true);
    cxGrid1->setDataSet(v_aln_trail);
    cxGrid1->setColumns({
        {QStringLiteral("NTIMESTAMP#_LTS"), QStringLiteral("Alert Date/Time"), 130, true, GridColumn::dateTimeFormat,
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("ALERT_CODE"), QStringLiteral("Alert Code"), 100},
        {QStringLiteral("ALERT_NAME"), QStringLiteral("Alert Name"), 160},
        {QStringLiteral("SUBJECT"), QStringLiteral("Subject"), 180},
        GridColumn::memoColumn(QStringLiteral("MESSAGE"), QStringLiteral("Message"), 220),
        GridColumn::imageColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 80, delivery_state_items()),
        {QStringLiteral("DATE_LAST_PROCESSED"), QStringLiteral("Dt. Last Processed"), 130, true,
            GridColumn::dateTimeFormat},
        {QStringLiteral("LAST_RETURN_CODE"), QStringLiteral("Last Ret. Code"), 80},
        GridColumn::memoColumn(QStringLiteral("LAST_RETURN_MESSAGE"), QStringLiteral("Last Return Message"), 220),
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchPanel());
    layout->addWidget(Panel_Search_Adv);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(StatusBar1);

    CheckBox1->setChecked(true);
    zx::ui::InputColors::follow(
        CheckBox1, {JvDatePickerEdit1, JvSpinEdit1, JvSpinEdit2, JvDatePickerEdit2, JvSpinEdit3, JvSpinEdit4});
    Panel_Search_Adv->hide();
    connect(CheckBox_Search_Adv, &QCheckBox::toggled, Panel_Search_Adv, &QWidget::setVisible);
    connect(Button_Search_Adv, &QPushButton::clicked, CheckBox_Search_Adv,
        [this] { CheckBox_Search_Adv->setChecked(false); });
    zx::shell::search_keys(Button_Search, {Edit1, Edit2, DBLookupComboBox1, DBLookupComboBox2, cxImageComboBox1});
    enter_toggles(CheckBox1);
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_aln_trail::Button_SearchClick);
}

QWidget* Tfr_aln_trail::buildSearchPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* grid = new QGridLayout(panel);
    const struct
    {
        const char* label;
        QWidget* input;
    } cells[] = {{"Username", DBLookupComboBox1}, {"Alert", DBLookupComboBox2}, {"Subject", Edit1},
        {"Status", cxImageComboBox1}};
    int row = 0;
    for (const auto& cell : cells) {
        grid->addWidget(new QLabel(QString::fromLatin1(cell.label), panel), row, 0);
        grid->addWidget(cell.input, row++, 1);
    }
    const auto window = [&](int at, const char* label, QWidget* date, QWidget* hour, QWidget* minute) {
        auto* line = new QHBoxLayout;
        for (QWidget* input : {date, hour, minute})
            line->addWidget(input);
        line->addStretch(1);
        grid->addWidget(new QLabel(QString::fromLatin1(label), panel), at, 2);
        grid->addLayout(line, at, 3);
    };
    window(0, "Date-Hour-Minute From", JvDatePickerEdit1, JvSpinEdit1, JvSpinEdit2);
    window(1, "Date-Hour-Minute To", JvDatePickerEdit2, JvSpinEdit3, JvSpinEdit4);
    grid->addWidget(CheckBox1, 2, 3);
    grid->addWidget(CheckBox_Search_Adv, 3, 3);
    grid->addWidget(Button_Search, 3, 4);
    grid->setColumnStretch(1, 1);

    auto* advanced = new QHBoxLayout(Panel_Search_Adv);
    advanced->addWidget(new QLabel(QStringLiteral("Message"), Panel_Search_Adv));
    advanced->addWidget(Edit2, 1);
    advanced->addWidget(Button_Search_Adv);
    return panel;
}

QMenu* Tfr_aln_trail::buildPopupMenu()
{
    auto* menu = named<QMenu>(this, QStringLiteral("PopupMenu1"));
    zx::shell::ExportGridOptions options;
    options.withXml = false;
    options.checkSelection = false;
    options.status = zx::shell::statusBarText(StatusBar1);
    QMenu* exports = zx::shell::export_grid_menu(menu, cxGrid1, options);
    exports->setTitle(QStringLiteral("Export"));
    menu->addMenu(exports);
    // Kept for support staff: Save and Load of the grid's layout, never made visible.
    QMenu* configuration = menu->addMenu(QStringLiteral("Configuration"));
    configuration->setObjectName(QStringLiteral("PopupMenu_Configuration"));
    configuration->menuAction()->setObjectName(QStringLiteral("MenuItem_Configuration"));
    configuration->menuAction()->setVisible(false);
    connect(configuration->addAction(QStringLiteral("Save")), &QAction::triggered, this,
        [this] { zx::shell::grid_configuration_save(cxGrid1, zx::shell::statusBarText(StatusBar1)); });
    connect(configuration->addAction(QStringLiteral("Load")), &QAction::triggered, this,
        [this] { zx::shell::grid_configuration_load(cxGrid1, zx::shell::statusBarText(StatusBar1)); });
    cxGrid1->onEachBody([menu](QAbstractItemView* view) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, menu,
            [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    });
    return menu;
}

void Tfr_aln_trail::FormActivate()
{
    for (zx::db::DataSet* lookup : {v_acm_user, v_aln_alert}) {
        if (!lookup->isActive())
            lookup->open();
    }
}

void Tfr_aln_trail::Button_SearchClick()
{
    using zx::shell::SearchCriterion;
    const auto where = zx::shell::build_search_where({
        SearchCriterion::lookupKey(QStringLiteral("username"), DBLookupComboBox1),
        SearchCriterion::lookupId(QStringLiteral("alert_id"), DBLookupComboBox2, QStringLiteral("Alert")),
        SearchCriterion::lowerLike(QStringLiteral("subject"), Edit1),
        SearchCriterion::lookupId(QStringLiteral("status_id"), cxImageComboBox1, QStringLiteral("Status")),
        SearchCriterion::timestampRange(QStringLiteral("NTIMESTAMP#"), CheckBox1, JvDatePickerEdit1,
            {JvSpinEdit1, JvSpinEdit2, nullptr, nullptr}, JvDatePickerEdit2,
            {JvSpinEdit3, JvSpinEdit4, nullptr, nullptr}, QStringLiteral("Date Created"), true),
        // The message counts only while the advanced panel is asked for.
        CheckBox_Search_Adv->isChecked() ? SearchCriterion::lowerLike(QStringLiteral("message"), Edit2)
                                         : SearchCriterion::custom({}),
    });
    if (!where)
        return;
    zx::shell::run_search(v_aln_trail,
        QStringLiteral("select ROWID, ALN_TRAIL_ID, ALERT_ID, ALERT_CODE, ALERT_NAME,NTIMESTAMP#_LTS,SUBJECT,MESSAGE,"
                       "STATUS_ID,DATE_LAST_PROCESSED,LAST_RETURN_CODE, LAST_RETURN_MESSAGE from v_aln_trail t ")
            + *where + QStringLiteral(" order by t.ALN_TRAIL_ID"),
        zx::shell::statusBarText(StatusBar1), cxGrid1);
}

} // namespace zx::alerts
