#include "ItsListWindow.h"

#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RecordDialog.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::alerts {

ItsListWindow::ItsListWindow(const QString& objectName, const QString& caption, const QString& sql, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , cxGrid1(new zx::ui::GridView(this))
    , Button_Refresh(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , Button_Add(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Button_Open(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Open"), QStringLiteral("Open")))
    , Button_Del(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Del"), QStringLiteral("Delete")))
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_list(new zx::db::DataSet(zx::shell::DM->Zantorix, this))
    , m_top(new QVBoxLayout)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(820, 520);
    m_list->setSqlText(sql);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setGridStyle(zx::shell::DM->Style_Form_Grid);
    cxGrid1->setNavigatorVisible(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(m_list);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {Button_Refresh, Button_Add, Button_Open, Button_Del})
        buttons->addWidget(each);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(cxGrid1, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_top);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    connect(Button_Refresh, &QPushButton::clicked, this, &ItsListWindow::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &ItsListWindow::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &ItsListWindow::Button_OpenClick);
    connect(Button_Del, &QPushButton::clicked, this, &ItsListWindow::Button_DelClick);
    connect(cxGrid1, &zx::ui::GridView::rowDoubleClicked, this, &ItsListWindow::Button_OpenClick);
}

void ItsListWindow::Button_RefreshClick()
{
    zx::shell::refresh_if_open(m_list);
}

void ItsListWindow::setDialogs(zx::shell::RecordDialog* add, zx::shell::RecordDialog* edit)
{
    m_addDialog = add;
    m_editDialog = edit;
}

void ItsListWindow::FormActivate()
{
    if (!m_list->isActive())
        m_list->open();
}

void ItsListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void ItsListWindow::Button_AddClick()
{
    if (m_addDialog)
        m_addDialog->exec();
}

void ItsListWindow::Button_OpenClick()
{
    if (!zx::shell::check_grid_selection(cxGrid1) || !m_editDialog)
        return;
    m_editDialog->loadCurrentRow();
    m_editDialog->exec();
}

void ItsListWindow::Button_DelClick()
{
    if (!zx::shell::check_grid_selection(cxGrid1))
        return;
    zx::shell::ServerCallOptions options;
    options.successText = m_delete.successText;
    if (!m_deleteStatus.isEmpty()) {
        options.statusText = m_deleteStatus;
        options.status = zx::shell::statusBarText(StatusBar1);
    }
    const zx::shell::ServerCall call {
        m_delete.procedure, {zx::shell::ServerArg::number(m_list->fieldValue(m_delete.keyField))}};
    if (zx::shell::confirmed_call(m_delete.question, call, options))
        m_list->refresh();
}

} // namespace zx::alerts
