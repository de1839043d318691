/*
 * Checks the recipient roles window. The upper grid lists the roles and the lower grid lists the
 * recipients of the focused role. Tests cover each grid's Refresh, the error Refresh gives before
 * the window is shown, and Export writing the roles to a text file through the file dialog's test
 * hooks.
 */
#include "ItsFixture.h"
#include "alerts/Tfr_aln_rcp_role.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace zx::alerts;
using zx::test::callLine;
using zx::test::ItsFixture;
using zx::test::shown;

TEST_F(ItsFixture, TheRecipientRolesWindowFillsWhenShownAndFollowsTheFocusedRole)
{
    ASSERT_TRUE(fr_aln_rcp_role);
    EXPECT_EQ(fr_aln_rcp_role->windowTitle(), "Alert Recipient Roles");
    fr_aln_rcp_role->show();
    // The roles are read when the window shows, with no search, in code order.
    EXPECT_EQ(shown(fr_aln_rcp_role->v_aln_rcp_role, "RCP_ROLE_CODE"), (QStringList {"AUDITOR", "DBA", "SECOFF"}))
        << "every role in code order, read as soon as the window shows";
    EXPECT_EQ(shown(fr_aln_rcp_role->v_aln_rcp_rcpt, "RECIPIENT_NAME"), QStringList {"Tom O'Neill"});

    // Moving the focus to another role reloads the lower grid for that role.
    ASSERT_TRUE(fr_aln_rcp_role->v_aln_rcp_role->locate("RCP_ROLE_CODE", "DBA"));
    EXPECT_EQ(shown(fr_aln_rcp_role->v_aln_rcp_rcpt, "RECIPIENT_NAME"), (QStringList {"Anna Berg", "Marco Rossi"}));

    // A recipient added elsewhere shows after the lower grid's Refresh, on the same role.
    ASSERT_TRUE(zx::shell::run_server_procedure({"P_ALN_RCP_RCPT_INS",
        {zx::shell::ServerArg::text("Zoe"), zx::shell::ServerArg::text("zoe@x"), zx::shell::ServerArg::text(""),
            zx::shell::ServerArg::number(1)}}));
    // A recipient inserted with role id 1 shows under the focused DBA role only after the lower
    // grid's Refresh.
    QTest::mouseClick(fr_aln_rcp_role->Button_Refresh_2, Qt::LeftButton);
    EXPECT_EQ(
        shown(fr_aln_rcp_role->v_aln_rcp_rcpt, "RECIPIENT_NAME"), (QStringList {"Anna Berg", "Marco Rossi", "Zoe"}));
    // Refreshing the roles keeps all three and shows no box.
    QTest::mouseClick(fr_aln_rcp_role->Button_Refresh_1, Qt::LeftButton);
    EXPECT_EQ(fr_aln_rcp_role->v_aln_rcp_role->recordCount(), 3);
    EXPECT_TRUE(takeBoxes().isEmpty());
    fr_aln_rcp_role->close();
}

TEST_F(ItsFixture, TheRecipientRolesRefreshSaysWhenNothingIsOpen)
{
    answer({zx::ui::MessageBox::Yes});
    QTest::mouseClick(fr_aln_rcp_role->Button_Refresh_1, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Data not opened !"});
}

TEST_F(ItsFixture, TheRolesExportMenuNoControlShowsWritesTheRolesWithTheSecondWording)
{
    fr_aln_rcp_role->show();
    QStringList items;
    for (QAction* action : fr_aln_rcp_role->PopupMenu_Export->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList {"Save as Excel", "Save as Text", "Save as Html"}));
    const QString path = QDir::temp().filePath("zx_roles_export_test.txt");
    QFile::remove(path);
    // The file dialog's recorded requests are cleared and the next file name is set, so the export
    // writes to this path without asking.
    zx::ui::FileDialog::clear();
    zx::ui::FileDialog::setNextFileName(path);
    // Action 1 is 'Save as Text', going by the item list checked above.
    fr_aln_rcp_role->PopupMenu_Export->actions().at(1)->trigger();
    ASSERT_EQ(zx::ui::FileDialog::requests().size(), 1);
    // The export asks for its file with this exact title.
    EXPECT_EQ(zx::ui::FileDialog::requests().first().title, "Ruaj Skedar Tekst");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The roles are written as code and name separated by ';'.
    EXPECT_TRUE(text.contains("AUDITOR;Auditors")) << text.toStdString();
    file.close();
    QFile::remove(path);
    fr_aln_rcp_role->close();
}
