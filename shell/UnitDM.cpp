#include "UnitDM.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"

namespace zx::shell {

TDM* DM = nullptr;
bool debug_mode = false;

namespace {

zx::db::DataSet* newUserRoles(zx::db::Session* session, QObject* parent)
{
    auto* roles = new zx::db::DataSet(session, parent);
    roles->setObjectName(QStringLiteral("ZANTORIX_USER_ROLE"));
    roles->setReadOnly(true);
    roles->setSql({QStringLiteral("select t.* "), QString(), QStringLiteral("from v_zantorix_user_role t"), QString(),
        QStringLiteral("where t.grantee = :usr")});
    roles->declareVariable(QStringLiteral("USR"), zx::db::FieldType::Text);
    roles->addField(QStringLiteral("GRANTEE"), zx::db::FieldType::Text, 30);
    roles->addField(QStringLiteral("GRANTED_ROLE"), zx::db::FieldType::Text, 30);
    roles->addField(QStringLiteral("ROLE_DESC"), zx::db::FieldType::Text, 16);
    roles->addField(QStringLiteral("ADMIN_OPTION"), zx::db::FieldType::Text, 3);
    roles->addField(QStringLiteral("DEFAULT_ROLE"), zx::db::FieldType::Text, 3);
    return roles;
}

} // namespace

TDM::TDM(QObject* parent)
    : QObject(parent)
    , Zantorix(new zx::db::Session(this))
    , p_exec(new zx::db::Script(Zantorix, this))
    , ZANTORIX_USER_ROLE(newUserRoles(Zantorix, this))
    , Style_Form_Grid(zx::ui::GridStyle::formGrid())
    , Style_Form_Card(zx::ui::CardStyle::formCard())
    , Style_Report_Grid(zx::ui::GridStyle::reportGrid())
{
    setObjectName(QStringLiteral("DM"));
    Zantorix->setObjectName(QStringLiteral("Zantorix"));
    p_exec->setObjectName(QStringLiteral("p_exec"));
    p_exec->setDebug(debug_mode);
    // The user can stop a procedure call or a search that runs long.
    Zantorix->setCancellable(true);
}

TDM* TDM::create()
{
    if (!DM)
        DM = new TDM;
    return DM;
}

void TDM::destroy()
{
    delete DM;
    DM = nullptr;
}

void set_debug_mode(bool on)
{
    debug_mode = on;
    if (DM)
        DM->p_exec->setDebug(on);
}

} // namespace zx::shell
