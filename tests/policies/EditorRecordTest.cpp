#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zx::policies;
using zx::ui::MessageBox;

namespace {

class EditorRecord : public zx::test::PolicyFixture
{
};

} // namespace

// A renamed policy that no longer matches the list's search stays in the list, renamed, until the
// next search; the open editor stays with the policy it was opened for: a second Save changes that
// policy, never another one.
TEST_F(EditorRecord, TheEditorActsOnThePolicyItWasOpenedForWhateverTheListDoes)
{
    const PolicyFamilyWindows windows = windowsOf(PolicyFamily::acc());
    windows.list->Edit1->setText("o"); // HR_OFFICE_HOURS and APP_SERVERS_ONLY
    windows.list->Edit2->clear();
    windows.list->Button_SearchClick();
    ASSERT_EQ(windows.list->dataSet()->recordCount(), 2);
    ASSERT_TRUE(windows.list->dataSet()->locate("POLICY_NAME", "APP_SERVERS_ONLY"));
    whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            windows.editor->Edit1->setText("APP_SERVERS_X");
            answer({MessageBox::Yes});
            windows.editor->Button_Save->click();
            EXPECT_EQ(windows.list->dataSet()->recordCount(), 2) << "the renamed row stays until the next search";
            EXPECT_EQ(windows.list->dataSet()->fieldText("POLICY_NAME"), "APP_SERVERS_X");
            EXPECT_EQ(windows.editor->rules()->recordCount(), 1) << "the rules are still policy 3's";
            EXPECT_EQ(windows.editor->rules()->fieldText("RULE_NAME"), "Application hosts");
            windows.editor->Memo1->setPlainText("Second save");
            answer({MessageBox::Yes});
            windows.editor->Button_Save->click();
        });
    EXPECT_EQ(takeBoxes().size(), 2);
    EXPECT_EQ(
        column("select policy_name || '/' || policy_desc from acc_pol where policy_id in (2, 3) order by policy_id"),
        QStringList({"HR_OFFICE_HOURS/HR schema reached from the office network in working hours only",
            "APP_SERVERS_X/Second save"}));
}

// Tab in the description moves on instead of storing a TAB character.
TEST_F(EditorRecord, TabInTheDescriptionMovesOn)
{
    const PolicyFamilyWindows windows = windowsOf(PolicyFamily::acc());
    searchAndLocate(PolicyFamily::acc(), "UNDEFINED");
    whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            EXPECT_TRUE(windows.editor->Memo1->tabChangesFocus());
            EXPECT_EQ(windows.editor->focusWidget(), windows.editor->Edit1) << "focus starts in the name";
        });
}
