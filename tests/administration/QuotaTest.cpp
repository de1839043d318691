#include "UsersFixture.h"
#include "administration/QuotaDialog.h"
#include "administration/Tfr_acm_user_quota.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zx::administration;
using zx::ui::MessageBox;

namespace {

class Quotas : public zx::test::UsersFixture
{
protected:
    /// The Users list on the user, its quota list shown modally while work runs.
    void withQuotas(const QString& user, const std::function<void()>& work)
    {
        search(user);
        ASSERT_TRUE(select(user));
        inModal(
            fr_acm_user_quota, [this] { users->Button_Quotas->click(); }, work);
    }

    static QString maxBytes(const QString& user, const QString& tablespace)
    {
        return scalar(QString("select max_bytes from v_acm_sys_dba_ts_quotas where username = '%1' and "
                              "tablespace_name = '%2'")
                          .arg(user, tablespace))
            .toString();
    }
};

struct QuotaText
{
    const char* title;
    const char* typed;
    const char* call; ///< nullptr: refused before any call
    const char* maxBytes; ///< what the server holds afterwards
};

class QuotaTexts : public Quotas, public ::testing::WithParamInterface<QuotaText>
{
};

TEST_P(QuotaTexts, OnlyADecimalNumberReachesTheCallAndAsANumber)
{
    const QuotaText& c = GetParam();
    recordCalls();
    withQuotas("SCOTT", [&] {
        inModal(
            fr_acm_user_quota_add, [] { fr_acm_user_quota->Button_Add->click(); },
            [&] {
                QuotaDialog* dialog = fr_acm_user_quota_add;
                EXPECT_EQ(dialog->DBEdit_User->text(), "SCOTT");
                dialog->DBLookupComboBox1->setKeyValue("SYSAUX");
                dialog->CheckBox1->setChecked(false);
                dialog->Edit1->setText(c.typed);
                answer({MessageBox::Yes});
                dialog->Button_Save->click();
                if (c.call) {
                    EXPECT_EQ(takeCalls(), QStringList {c.call});
                    EXPECT_EQ(takeBoxes(), QStringList {"Info: Quota added !"});
                    EXPECT_FALSE(dialog->isVisible());
                } else {
                    EXPECT_EQ(takeCalls(), QStringList {});
                    EXPECT_EQ(takeBoxes(),
                        QStringList {"Error: Quota M.Bytes must be a number of megabytes, digits with an "
                                     "optional \".\" and decimals !"});
                    EXPECT_TRUE(dialog->isVisible());
                }
            });
    });
    EXPECT_EQ(maxBytes("SCOTT", "SYSAUX"), c.maxBytes);
    EXPECT_EQ(column("select username from sys_user where username = 'SCOTT'"), QStringList {"SCOTT"});
}

INSTANTIATE_TEST_SUITE_P(Quota, QuotaTexts,
    ::testing::Values(QuotaText {"Whole", "10", "P_ACM_USER_QUOTA('SCOTT', 'SYSAUX', 0, 10);", "10485760"},
        QuotaText {"Decimals", "2.5", "P_ACM_USER_QUOTA('SCOTT', 'SYSAUX', 0, 2.5);", "2621440"},
        QuotaText {"AsOracleWritesAFraction", ".5", "P_ACM_USER_QUOTA('SCOTT', 'SYSAUX', 0, 0.5);", "524288"},
        QuotaText {"CommaDecimal", "1,5", nullptr, ""}, QuotaText {"Letters", "ten", nullptr, ""},
        QuotaText {"Exponent", "1e3", nullptr, ""}, QuotaText {"Negative", "-5", nullptr, ""},
        QuotaText {"PlSqlFragment", "1); EXECUTE IMMEDIATE 'DROP USER SCOTT CASCADE'; --", nullptr, ""},
        QuotaText {"TrailingBlank", "10 ", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(Quotas, AddChecksTablespaceThenQuotaAndOpensAgainUnlimited)
{
    withQuotas("SCOTT", [&] {
        inModal(
            fr_acm_user_quota_add, [] { fr_acm_user_quota->Button_Add->click(); },
            [&] {
                QuotaDialog* dialog = fr_acm_user_quota_add;
                answer({MessageBox::Yes, MessageBox::Yes});
                dialog->Button_Save->click();
                dialog->DBLookupComboBox1->setKeyValue("SYSAUX");
                dialog->Button_Save->click();
                EXPECT_EQ(takeBoxes(), (QStringList {"Error: Enter Tablespace !", "Error: Enter User Quota !"}));
                dialog->CheckBox1->setChecked(true);
                EXPECT_TRUE(dialog->Edit1->isReadOnly());
                answer({MessageBox::Yes});
                dialog->Button_Save->click();
                EXPECT_EQ(takeBoxes(), QStringList {"Info: Quota added !"});
            });
        EXPECT_TRUE(fr_acm_user_quota->v_acm_sys_dba_ts_quotas->locate("TABLESPACE_NAME", "SYSAUX"));
        EXPECT_EQ(fr_acm_user_quota->v_acm_sys_dba_ts_quotas->fieldText("MAX_MBYTES"), "Unlimited");
        EXPECT_TRUE(fr_acm_user_quota_add->CheckBox1->isChecked());
        EXPECT_FALSE(fr_acm_user_quota_add->DBLookupComboBox1->hasValue());
    });
    EXPECT_EQ(maxBytes("SCOTT", "SYSAUX"), "-1");
}

TEST_F(Quotas, OpenShowsTheRowAndSavesItsTextBackAsANumber)
{
    recordCalls();
    withQuotas("HR", [&] {
        zx::db::DataSet* quotas = fr_acm_user_quota->v_acm_sys_dba_ts_quotas;
        EXPECT_EQ(quotas->recordCount(), 2);
        ASSERT_TRUE(quotas->locate("TABLESPACE_NAME", "SYSAUX"));
        EXPECT_EQ(quotas->fieldText("MAX_MBYTES"), "1.5");
        inModal(
            fr_acm_user_quota_upd, [] { fr_acm_user_quota->Button_Open->click(); },
            [&] {
                QuotaDialog* editor = fr_acm_user_quota_upd;
                EXPECT_EQ(editor->DBLookupComboBox1->displayText(), "SYSAUX");
                EXPECT_FALSE(editor->CheckBox1->isChecked());
                EXPECT_EQ(editor->Edit1->text(), "1.5");
                answer({MessageBox::Yes});
                editor->Button_Save->click();
                EXPECT_EQ(takeBoxes(), QStringList {"Info: Quota saved !"});
            });
        EXPECT_EQ(takeCalls(), QStringList {"P_ACM_USER_QUOTA('HR', 'SYSAUX', 0, 1.5);"});
        ASSERT_TRUE(quotas->locate("TABLESPACE_NAME", "USERS"));
        EXPECT_EQ(quotas->fieldText("MAX_MBYTES"), "50");
    });
    // An unlimited row opens with the box checked and the field empty and locked.
    withQuotas("ZANTORIX", [&] {
        zx::db::DataSet* quotas = fr_acm_user_quota->v_acm_sys_dba_ts_quotas;
        ASSERT_TRUE(quotas->locate("TABLESPACE_NAME", "ZANTORIX_DATA"));
        EXPECT_EQ(quotas->fieldText("MAX_MBYTES"), "Unlimited");
        inModal(
            fr_acm_user_quota_upd, [] { fr_acm_user_quota->Button_Open->click(); },
            [&] {
                QuotaDialog* editor = fr_acm_user_quota_upd;
                EXPECT_TRUE(editor->CheckBox1->isChecked());
                EXPECT_EQ(editor->Edit1->text(), "");
                EXPECT_TRUE(editor->Edit1->isReadOnly());
            });
    });
}

// Half a megabyte comes back as Oracle writes it (".5") and is saved unchanged.
TEST_F(Quotas, AFractionOfAMegabyteOpensAsOracleWritesItAndSavesUnchanged)
{
    execOnFile("update sys_ts_quota set max_bytes = 524288 where username = 'HR' and tablespace_name = 'SYSAUX'");
    recordCalls();
    withQuotas("HR", [&] {
        zx::db::DataSet* quotas = fr_acm_user_quota->v_acm_sys_dba_ts_quotas;
        ASSERT_TRUE(quotas->locate("TABLESPACE_NAME", "SYSAUX"));
        EXPECT_EQ(quotas->fieldText("MAX_MBYTES"), ".5");
        inModal(
            fr_acm_user_quota_upd, [] { fr_acm_user_quota->Button_Open->click(); },
            [&] {
                EXPECT_EQ(fr_acm_user_quota_upd->Edit1->text(), ".5");
                answer({MessageBox::Yes});
                fr_acm_user_quota_upd->Button_Save->click();
                EXPECT_EQ(takeBoxes(), QStringList {"Info: Quota saved !"});
            });
        EXPECT_EQ(takeCalls(), QStringList {"P_ACM_USER_QUOTA('HR', 'SYSAUX', 0, 0.5);"});
    });
    EXPECT_EQ(maxBytes("HR", "SYSAUX"), "524288");
}

TEST_F(Quotas, DeleteSendsZeroAndZeroAtOnce)
{
    recordCalls();
    withQuotas("HR", [&] {
        zx::db::DataSet* quotas = fr_acm_user_quota->v_acm_sys_dba_ts_quotas;
        ASSERT_TRUE(quotas->locate("TABLESPACE_NAME", "SYSAUX"));
        answer({MessageBox::Yes});
        fr_acm_user_quota->Button_Delete->click();
        EXPECT_EQ(takeBoxes(), QStringList {"Info: Quota deleted !"});
        EXPECT_EQ(takeCalls(), QStringList {"P_ACM_USER_QUOTA('HR', 'SYSAUX', 0, 0);"});
        EXPECT_EQ(quotas->recordCount(), 1);
    });
    EXPECT_EQ(maxBytes("HR", "SYSAUX"), "");
    EXPECT_EQ(maxBytes("HR", "USERS"), "52428800");
}

} // namespace
