#include "Tfr_sys_factor_identity_q.h"

#include "CaptionBand.h"
#include "FactorIdentityCaller.h"
#include "LookupData.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

Tfr_sys_factor_identity_q::Tfr_sys_factor_identity_q(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fr_sys_factor_identity_q"));
    setWindowTitle(QStringLiteral("Search Factor Identities"));
    v_sys_factor = session_data_set(this, QStringLiteral("v_sys_factor"),
        {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_factor t"),
            QStringLiteral("order by t.factor_name")});
    v_sys_factor_trust_level = session_data_set(this, QStringLiteral("v_sys_factor_trust_level"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_factor_trust_level t"),
            QStringLiteral("order by t.trust_level_no")});
    // Replaced by every search before it is ever opened.
    v_sys_factor_identity = session_data_set(this, QStringLiteral("v_sys_factor_identity"),
        {QStringLiteral("select t.*, t.rowid"), QStringLiteral("from v_sys_factor_identity t"),
            QStringLiteral("order by t.factor_code, factor_value")});

    DBLookupComboBox1 = ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), v_sys_factor,
        QStringLiteral("FACTOR_ID"), QStringList {QStringLiteral("FACTOR_NAME")});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ui::InputColors::setEditable(Edit1, true);
    DBLookupComboBox2 = ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"),
        v_sys_factor_trust_level, QStringLiteral("TRUST_LEVEL_NO"), QStringList {QStringLiteral("TRUST_LEVEL_NAME")});
    Button_Search = ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search"));

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({
        {QStringLiteral("FACTOR_CODE"), QStringLiteral("Factor Code"), 150, true, {},
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("FACTOR_NAME"), QStringLiteral("Factor Name"), 150},
        {QStringLiteral("FACTOR_VALUE"), QStringLiteral("Factor Value"), 200},
        {QStringLiteral("TRUST_LEVEL_NAME"), QStringLiteral("Trust Level"), 110},
    });
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(v_sys_factor_identity);
    Button_Refresh = ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh"));
    Button_Open = ui::named<QPushButton>(this, QStringLiteral("Button_Open"), QStringLiteral("Open"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, QStringLiteral("Search Factor Identities")));
    auto* search = new QHBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Factor"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Factor Value"), Edit1);
    form->addRow(QStringLiteral("Trust Level"), DBLookupComboBox2);
    search->addLayout(form, 1);
    search->addWidget(Button_Search, 0, Qt::AlignBottom);
    layout->addLayout(search);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_Refresh);
    buttons->addWidget(Button_Open);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(720, 480);

    connect(Button_Search, &QPushButton::clicked, this, &Tfr_sys_factor_identity_q::Button_SearchClick);
    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_sys_factor_identity_q::Button_RefreshClick);
    connect(Button_Open, &QPushButton::clicked, this, &Tfr_sys_factor_identity_q::Button_OpenClick);
    shell::search_keys(Button_Search, {DBLookupComboBox1, Edit1, DBLookupComboBox2}, cxGrid1, Button_Open);
}

void Tfr_sys_factor_identity_q::showEvent(QShowEvent* event)
{
    open_if_closed({v_sys_factor, v_sys_factor_trust_level});
    QDialog::showEvent(event);
}

void Tfr_sys_factor_identity_q::Button_SearchClick()
{
    // The trust level goes quoted, as the level's text.
    const auto where = shell::build_search_where({
        shell::SearchCriterion::lookupId(QStringLiteral("factor_id"), DBLookupComboBox1, QStringLiteral("Factor")),
        shell::SearchCriterion::like(QStringLiteral("factor_value"), Edit1),
        shell::SearchCriterion::lookupKey(QStringLiteral("trust_level_no"), DBLookupComboBox2),
    });
    if (!where)
        return;
    shell::run_search(
        v_sys_factor_identity,
        QStringLiteral("select t.*, t.rowid from v_sys_factor_identity t ") + *where
            + QStringLiteral(" order by t.factor_code, factor_value "),
        [this](const QString& text) {
            StatusBar1->setText(text.isEmpty() ? text : QStringLiteral("Kerkim, ju lutem prisni..."));
        },
        cxGrid1);
}

void Tfr_sys_factor_identity_q::Button_RefreshClick()
{
    shell::refresh_if_open(v_sys_factor_identity);
}

void Tfr_sys_factor_identity_q::Button_OpenClick()
{
    if (!shell::check_grid_selection(cxGrid1))
        return;
    write_identity_value(v_sys_factor_identity->fieldText(QStringLiteral("FACTOR_VALUE")));
    accept();
}

} // namespace zx::policies
