#include "Tfr_rtp_dml_fga_pol.h"

#include "CaptionBand.h"
#include "LookupData.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ExportGrid.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

ui::GridColumn column(const char* field, const char* caption, int width)
{
    return {QLatin1String(field), QLatin1String(caption), width};
}

} // namespace

Tfr_rtp_dml_fga_pol::Tfr_rtp_dml_fga_pol(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fr_rtp_dml_fga_pol"));
    setWindowTitle(QStringLiteral("Fine-Grained Audit Policies"));
    v_acm_user = session_data_set(this, QStringLiteral("v_acm_user"),
        {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")});
    v_rtp_dml_sys_dba_audit_pol = session_data_set(this, QStringLiteral("v_rtp_dml_sys_dba_audit_pol"),
        {QStringLiteral("select t.*  "), QStringLiteral("from v_rtp_dml_sys_dba_audit_pol t"),
            QStringLiteral("order by t.object_schema, t.object_name")});

    auto* search = new QGroupBox(QStringLiteral("Search Options"), this);
    DBLookupComboBox1 = ui::named<ui::DBLookupComboBox>(search, QStringLiteral("DBLookupComboBox1"), v_acm_user,
        QStringLiteral("USERNAME"), QStringList {QStringLiteral("USERNAME")});
    const auto nameEdit = [search](const QString& name) {
        auto* edit = new QLineEdit(search);
        edit->setObjectName(name);
        edit->setMaxLength(80);
        ui::upper_case_input(edit);
        ui::InputColors::setEditable(edit, true);
        return edit;
    };
    Edit1 = nameEdit(QStringLiteral("Edit1"));
    Edit2 = nameEdit(QStringLiteral("Edit2"));
    Edit3 = nameEdit(QStringLiteral("Edit3"));
    Button_Search = ui::named<QPushButton>(search, QStringLiteral("Button_Search"), QStringLiteral("Search"));
    auto* form = new QGridLayout(search);
    const QList<std::pair<const char*, QWidget*>> fields {
        {"Object Schema", DBLookupComboBox1}, {"Object Name", Edit1}, {"Policy Name", Edit2}, {"Policy Column", Edit3}};
    for (int i = 0; i < fields.size(); ++i) {
        form->addWidget(new QLabel(QLatin1String(fields.at(i).first), search), i / 2, (i % 2) * 2);
        form->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    form->addWidget(Button_Search, 1, 4);

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    ui::GridColumn schema = column("OBJECT_SCHEMA", "Object Schema", 110);
    schema.footer = {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    schema.group = {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({schema, column("OBJECT_NAME", "Object Name", 130), column("POLICY_NAME", "Policy Name", 170),
        column("POLICY_TEXT", "Audit Condition", 200), column("ENABLED", "Enabled", 65), column("SEL", "Select", 55),
        column("INS", "Insert", 55), column("UPD", "Update", 60), column("DEL", "Delete", 55),
        column("POLICY_COLUMN", "Policy Columns", 120), column("PF_SCHEMA", "Handler Owner", 110),
        column("PF_PACKAGE", "Handler Package", 120), column("PF_FUNCTION", "Handler Function", 120),
        column("AUDIT_TRAIL", "Audit Trail", 100), column("POLICY_COLUMN_OPTIONS", "Pol. Column Options", 140)});
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(true);
    cxGrid1->setDataSet(v_rtp_dml_sys_dba_audit_pol);

    Button_FGA_Drop = ui::named<QPushButton>(this, QStringLiteral("Button_FGA_Drop"), QStringLiteral("Drop"));
    CheckBox_Force_Del = new QCheckBox(QStringLiteral("Force"), this);
    CheckBox_Force_Del->setObjectName(QStringLiteral("CheckBox_Force_Del"));
    Button_Export = ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export..."));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, QStringLiteral("Fine-Grained Audit Policies")));
    layout->addWidget(search);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_FGA_Drop);
    buttons->addWidget(CheckBox_Force_Del);
    buttons->addSpacing(12);
    buttons->addWidget(Button_Export);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(1250, 640);

    connect(Button_Search, &QPushButton::clicked, this, &Tfr_rtp_dml_fga_pol::Button_SearchClick);
    connect(Button_FGA_Drop, &QPushButton::clicked, this, &Tfr_rtp_dml_fga_pol::Button_FGA_DropClick);
    shell::ExportGridOptions exportOptions;
    exportOptions.configurationItem = true;
    exportOptions.hiddenExportItem = true;
    exportOptions.status = shell::statusBarText(StatusBar1);
    PopupMenu_Export = shell::install_export_grid(Button_Export, cxGrid1, exportOptions);
    shell::search_keys(Button_Search, {DBLookupComboBox1, Edit1, Edit2, Edit3});
}

void Tfr_rtp_dml_fga_pol::showEvent(QShowEvent* event)
{
    open_if_closed({v_acm_user});
    QWidget::showEvent(event);
}

void Tfr_rtp_dml_fga_pol::Button_SearchClick()
{
    const auto where = shell::build_search_where({
        shell::SearchCriterion::lookupKey(QStringLiteral("object_schema"), DBLookupComboBox1),
        shell::SearchCriterion::like(QStringLiteral("object_name"), Edit1),
        shell::SearchCriterion::like(QStringLiteral("policy_name"), Edit2),
        shell::SearchCriterion::like(QStringLiteral("policy_column"), Edit3),
    });
    if (!where)
        return;
    shell::run_search(v_rtp_dml_sys_dba_audit_pol,
        QStringLiteral("select  t.* from v_rtp_dml_sys_dba_audit_pol t ") + *where
            + QStringLiteral(" order by t.object_schema, t.object_name"),
        shell::statusBarText(StatusBar1), cxGrid1, {.bestFit = true});
}

void Tfr_rtp_dml_fga_pol::Button_FGA_DropClick()
{
    if (!shell::check_grid_selection(cxGrid1))
        return;
    const auto text = [this](const char* field) {
        return ServerArg::text(v_rtp_dml_sys_dba_audit_pol->fieldText(QLatin1String(field)));
    };
    // Committed on success and rolled back on failure, like every other call: nothing the server
    // does beside the database's own (self-committing) drop is left pending.
    if (shell::confirmed_call(QStringLiteral("Drop selected FGA Policy ?"),
            {QStringLiteral("P_RTP_DML_AUD_POLICY_DROP"),
                {text("OBJECT_SCHEMA"), text("OBJECT_NAME"), text("POLICY_NAME"),
                    ServerArg::flag(CheckBox_Force_Del->isChecked())}},
            {.reset = [this] { CheckBox_Force_Del->setChecked(false); },
                .successText = QStringLiteral("Policy dropped !")}))
        v_rtp_dml_sys_dba_audit_pol->refresh();
}

} // namespace zx::policies
