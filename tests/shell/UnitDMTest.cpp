/*
 * Checks two things on the shell data module. Switching debug mode also switches the debug
 * property of the p_exec script. The ZANTORIX_USER_ROLE data set lists the roles of the logged-on
 * user from an embedded database and closes when the session logs off.
 */
#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "tests/support/DmFixture.h"
#include "tests/support/EmbeddedDatabase.h"

using namespace zx::shell;
using zx::test::DmFixture;

TEST_F(DmFixture, DebugModeAndTheScriptsDebugPropertyChangeTogether)
{
    // set_debug_mode sets both the global flag and p_exec's debug property, and p_exec runs on the
    // Zantorix session.
    EXPECT_FALSE(debug_mode);
    EXPECT_FALSE(DM->p_exec->debug());
    set_debug_mode(true);
    EXPECT_TRUE(debug_mode);
    EXPECT_TRUE(DM->p_exec->debug());
    set_debug_mode(false);
    EXPECT_FALSE(DM->p_exec->debug());
    EXPECT_EQ(DM->p_exec->session(), DM->Zantorix);
}

TEST_F(DmFixture, UserRolesOfTheLoggedOnUser)
{
    // The embedded database lives to the end of the test. Username, password and descriptor are
    // all set before logOn.
    zx::test::EmbeddedDatabase database;
    DM->Zantorix->setLogonUsername("ZANTORIX");
    DM->Zantorix->setLogonPassword("zantorix");
    DM->Zantorix->setLogonDatabase(database.descriptor());
    DM->Zantorix->logOn();

    zx::db::DataSet* roles = DM->ZANTORIX_USER_ROLE;
    EXPECT_EQ(
        roles->sql(), QStringList({"select t.* ", "", "from v_zantorix_user_role t", "", "where t.grantee = :usr"}));
    roles->setVariable("USR", DM->Zantorix->logonUsername());
    roles->open();
    const QStringList fields = roles->fieldNames();
    const QStringList expected {"GRANTEE", "GRANTED_ROLE", "ROLE_DESC", "ADMIN_OPTION", "DEFAULT_ROLE"};
    // Only the last five field names are compared, since t.* may bring other columns before them.
    EXPECT_EQ(fields.mid(fields.size() - expected.size()), expected);
    ASSERT_GT(roles->recordCount(), 0);
    for (int row = 0; row < roles->recordCount(); ++row) {
        EXPECT_EQ(roles->value(row, "GRANTEE").toString(), "ZANTORIX");
        EXPECT_TRUE(roles->value(row, "GRANTED_ROLE").toString().startsWith("ZANTORIX_"));
    }
    EXPECT_TRUE(roles->locate("GRANTED_ROLE", "ZANTORIX_ADMIN"));

    DM->Zantorix->logOff();
    // Logging off closes the data set opened on that session.
    EXPECT_FALSE(roles->isActive());
}
