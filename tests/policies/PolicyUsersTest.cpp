#include "PolicyFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MessageBox.h"
#include "policies/PolicyEditor.h"
#include "policies/PolicyListWindow.h"
#include "policies/PolicyUserSide.h"
#include "policies/PolicyUsersWindow.h"

#include <QPushButton>

using namespace zx::policies;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

class PolicyUsers : public PolicyFixture, public ::testing::WithParamInterface<const PolicyFamily*>
{
protected:
    QStringList lists(const QString& id) const
    {
        return column("select user_id || ':' || user_apply || ':' || user_created from " + GetParam()->prefix
            + "_user where policy_id = " + id + " order by user_apply, user_id");
    }
};

} // namespace

TEST_P(PolicyUsers, AddAndDeleteOnBothListsPublicIncluded)
{
    const PolicyFamily& family = *GetParam();
    const PolicyFamilyWindows windows = windowsOf(family);
    const QString name = column("select policy_name from " + family.prefix + " order by policy_id desc").first();
    const QString id
        = scalar("select policy_id from " + family.prefix + " where policy_name = '" + name + "'").toString();
    searchAndLocate(family, name);
    const QStringList before = lists(id);
    whileModal([&] { windows.list->Button_Open->click(); },
        [&](QDialog*) {
            whileModal([&] { windows.editor->Button_List->click(); },
                [&](QDialog*) {
                    PolicyUserSide* apply = windows.users->applySide;
                    PolicyUserSide* exclude = windows.users->excludeSide;
                    EXPECT_TRUE(apply->candidates()->locate("USERNAME", "PUBLIC"));
                    answer({MessageBox::Yes});
                    apply->Button_Add->click();
                    apply->DBLookupComboBox->setKeyValue("ZX_AUDIT");
                    answer({MessageBox::Yes});
                    apply->Button_Add->click();
                    EXPECT_FALSE(apply->DBLookupComboBox->hasValue());
                    exclude->DBLookupComboBox->setKeyValue("PUBLIC");
                    answer({MessageBox::Yes});
                    exclude->Button_Add->click();
                    // Already on the other list: refused, the pick stays.
                    exclude->DBLookupComboBox->setKeyValue("ZX_AUDIT");
                    answer({MessageBox::Yes});
                    exclude->Button_Add->click();
                    EXPECT_EQ(exclude->DBLookupComboBox->keyValue().toString(), "ZX_AUDIT");
                    ASSERT_TRUE(apply->users()->locate("USER_ID", "ZX_AUDIT"));
                    answer({MessageBox::Yes, MessageBox::Yes});
                    apply->Button_Del->click();
                    EXPECT_FALSE(apply->users()->locate("USER_ID", "ZX_AUDIT"));
                    EXPECT_TRUE(exclude->users()->locate("USER_ID", "PUBLIC"));
                });
        });
    EXPECT_EQ(takeBoxes(),
        QStringList({"Error: Enter User !", "Info: User added to Users Apply list !",
            "Info: User added to Users Exclusion list !",
            "Error: User ZX_AUDIT is already in the Users Apply list of this policy !",
            "Confirm: Delete selected User from Users Appliance list ?",
            "Info: User deleted from Users Appliance list !"}));
    QStringList expected = before;
    expected.append("PUBLIC:2:ZANTORIX");
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return a.section(':', 1, 1) + a.section(':', 0, 0) < b.section(':', 1, 1) + b.section(':', 0, 0);
    });
    EXPECT_EQ(lists(id), expected);
}

INSTANTIATE_TEST_SUITE_P(Families, PolicyUsers, ::testing::ValuesIn(zx::test::allFamilies), zx::test::familyName);
