#include "PolicyUserSide.h"

#include "PolicyEditor.h"
#include "PolicyListWindow.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

/// The words of one side.
struct SideWords
{
    const char* title;
    const char* panel;
    const char* candidates;
    const char* adding;
    const char* added;
    const char* question;
    const char* removing;
    const char* removed;
};

const SideWords& wordsOf(int list)
{
    static const SideWords apply {"Users Apply", "Add User to Policy", "v_acm_user_app",
        "Adding User to Users Appliance list...", "User added to Users Apply list !",
        "Delete selected User from Users Appliance list ?", "Removing User from Users Appliance list...",
        "User deleted from Users Appliance list !"};
    static const SideWords exclude {"Users Excluded", "Exclude User from Policy", "v_acm_user_exc",
        "Adding User to Users Exclusion list...", "User added to Users Exclusion list !",
        "Delete selected User from Users Exclusion list ?", "Removing User from Users Exclusion list...",
        "User deleted from Users Exclusion list !"};
    return list == 1 ? apply : exclude;
}

} // namespace

PolicyUserSide::PolicyUserSide(PolicyEditor* editor, int list, ui::StatusBar* statusBar, QWidget* parent)
    : QGroupBox(QLatin1String(wordsOf(list).title), parent)
    , m_editor(editor)
    , m_list(list)
    , m_statusBar(statusBar)
    , m_users(list == 1 ? editor->userApply() : editor->userExclude())
    , m_candidates(new db::DataSet(shell::DM->Zantorix, this))
{
    const SideWords& words = wordsOf(list);
    const QString number = QString::number(list);
    m_candidates->setObjectName(QLatin1String(words.candidates));
    m_candidates->setSql({QStringLiteral("select * from"), QStringLiteral("("),
        QStringLiteral("select username from v_acm_user "), QStringLiteral("union all"),
        QStringLiteral("select 'PUBLIC' from dual"), QStringLiteral(") t"), QStringLiteral("order by t.username")});

    grid = new ui::GridView(this);
    grid->setObjectName(QStringLiteral("cxGrid") + number);
    ui::GridColumns columns {{QStringLiteral("USER_ID"), QStringLiteral("User"), 120},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, ui::GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 100}};
    if (list == 1)
        columns[0].footer = {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    grid->setColumns(columns);
    grid->setGridStyle(shell::DM->Style_Form_Grid);
    grid->setGroupByBoxVisible(false);
    grid->setDataSet(m_users);

    Button_Refresh
        = ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_") + number, QStringLiteral("Refresh"));
    Button_Del = ui::named<QPushButton>(this, QStringLiteral("Button_Del_") + number, QStringLiteral("Delete"));
    auto* addPanel = new QGroupBox(QLatin1String(words.panel), this);
    DBLookupComboBox = new ui::DBLookupComboBox(addPanel);
    DBLookupComboBox->setObjectName(QStringLiteral("DBLookupComboBox") + number);
    DBLookupComboBox->setListSource(m_candidates, QStringLiteral("USERNAME"), {QStringLiteral("USERNAME")});
    DBLookupComboBox->view()->setMinimumWidth(200);
    ui::InputColors::paint(DBLookupComboBox, ui::InputColors::cream);
    Button_Add = ui::named<QPushButton>(addPanel, QStringLiteral("Button_Add_") + number, QStringLiteral("Add"));
    auto* addLayout = new QFormLayout(addPanel);
    auto* pick = new QHBoxLayout;
    pick->addWidget(DBLookupComboBox, 1);
    pick->addWidget(Button_Add);
    addLayout->addRow(QStringLiteral("User"), pick);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(grid, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_Refresh);
    buttons->addWidget(Button_Del);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top, 1);
    layout->addWidget(addPanel);

    connect(Button_Refresh, &QPushButton::clicked, this, &PolicyUserSide::refreshClick);
    connect(Button_Del, &QPushButton::clicked, this, &PolicyUserSide::delClick);
    connect(Button_Add, &QPushButton::clicked, this, &PolicyUserSide::addClick);
}

void PolicyUserSide::addClick()
{
    if (!DBLookupComboBox->hasValue()) {
        shell::show_error(QStringLiteral("Enter User !"));
        DBLookupComboBox->setFocus();
        return;
    }
    const SideWords& words = wordsOf(m_list);
    db::DataSet* policies = m_editor->record();
    const shell::ServerCall call {m_editor->family().procedure(QStringLiteral("USER_INS")),
        {ServerArg::number(policies->fieldValue(QStringLiteral("POLICY_ID"))),
            ServerArg::text(DBLookupComboBox->keyValue().toString()), ServerArg::number(m_list)}};
    const bool added = shell::run_server_procedure(call,
        {.statusText = QLatin1String(words.adding),
            .status = shell::statusBarText(m_statusBar),
            .successText = QLatin1String(words.added)});
    if (!added)
        return;
    shell::refresh_if_open(m_users);
    DBLookupComboBox->clearValue();
}

void PolicyUserSide::delClick()
{
    if (!shell::check_grid_selection(grid))
        return;
    const SideWords& words = wordsOf(m_list);
    const shell::ServerCall call {m_editor->family().procedure(QStringLiteral("USER_DEL")),
        {ServerArg::number(m_users->fieldValue(QStringLiteral("POLICY_ID"))),
            ServerArg::text(m_users->fieldText(QStringLiteral("USER_ID"))), ServerArg::number(m_list)}};
    if (shell::confirmed_call(QLatin1String(words.question), call,
            {.statusText = QLatin1String(words.removing),
                .status = shell::statusBarText(m_statusBar),
                .successText = QLatin1String(words.removed)}))
        m_users->refresh();
}

void PolicyUserSide::refreshClick()
{
    shell::refresh_if_open(m_users);
}

} // namespace zx::policies
