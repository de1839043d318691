#include "ItsFixture.h"
#include "alerts/Tfr_its_issue.h"
#include "alerts/Tfr_its_issue_add.h"
#include "alerts/Tfr_its_issue_group_add.h"
#include "platform/db/DataSet.h"
#include "platform/db/embedded/DateText.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MessageBox.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zx::alerts;
using zx::shell::ServerArg;
using zx::test::ItsFixture;
using zx::ui::MessageBox;

namespace {

QStringList offered(const zx::ui::DBLookupComboBox* box)
{
    QStringList texts;
    for (int index = 0; index < box->count(); ++index)
        texts.append(box->itemText(index));
    return texts;
}

void pick(zx::ui::DBLookupComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

/// The issues window over the demo vocabulary plus issues whose names test the text search, created
/// at known moments.
class ItsIssueSearch : public ItsFixture
{
protected:
    void SetUp() override
    {
        ItsFixture::SetUp();
        const struct
        {
            const char* name;
            int group;
            QDateTime created;
        } issues[] = {
            {"ABC", 1, {{2030, 5, 1}, {0, 0, 0}}},
            {"Abc", 3, {{2030, 5, 1}, {23, 59, 59}}},
            {"xabcx", 5, {{2030, 5, 2}, {0, 0, 0}}},
            {"O'Brien Access", 2, {{2030, 4, 30}, {23, 59, 59}}},
        };
        for (const auto& issue : issues) {
            zx::embedded::Clock::setFixed(issue.created);
            ASSERT_TRUE(zx::shell::run_server_procedure({"P_ITS_ISSUE_INS",
                {ServerArg::text(issue.name), ServerArg::text(""), ServerArg::number(issue.group)}}));
        }
        zx::embedded::Clock::setFixed({});
        window = fr_its_issue;
        window->show();
    }

    QStringList found() const
    {
        QStringList names;
        for (int row = 0; row < window->v_its_issue->recordCount(); ++row)
            names.append(window->v_its_issue->value(row, "ISSUE_NAME").toString());
        return names;
    }

    Tfr_its_issue* window = nullptr;
};

struct SearchCase
{
    const char* title;
    QString text;
    QString className;
    QString groupName;
    bool active = false;
    QString from;
    QString to;
    QStringList found;
    QString error; ///< the refusal shown instead of a search
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.title;
}

class ItsIssueSearchCases : public ItsIssueSearch, public ::testing::WithParamInterface<SearchCase>
{
};

} // namespace

TEST_P(ItsIssueSearchCases, FindsWhatTheCriteriaSelect)
{
    const SearchCase& c = GetParam();
    QTest::keyClicks(window->Edit1, c.text);
    if (!c.className.isEmpty())
        pick(window->DBLookupComboBox1, c.className);
    if (!c.groupName.isEmpty())
        pick(window->DBLookupComboBox2, c.groupName);
    window->JvDatePickerEdit1->setText(c.from);
    window->JvDatePickerEdit2->setText(c.to);
    window->CheckBox1->setChecked(c.active);
    if (!c.error.isEmpty())
        answer({MessageBox::Yes});
    QTest::keyClick(window->Edit1, Qt::Key_Return);
    if (c.error.isEmpty()) {
        EXPECT_EQ(found(), c.found);
        EXPECT_TRUE(takeBoxes().isEmpty());
    } else {
        EXPECT_FALSE(window->v_its_issue->isActive()) << "nothing is run";
        EXPECT_EQ(takeBoxes(), QStringList {"Error: " + c.error});
        EXPECT_TRUE(window->JvDatePickerEdit1->hasFocus() || window->JvDatePickerEdit2->hasFocus()
            || !window->isActiveWindow());
    }
}

INSTANTIATE_TEST_SUITE_P(Its, ItsIssueSearchCases,
    ::testing::Values(SearchCase {"text ignores case", "abc", {}, {}, false, {}, {}, {"ABC", "Abc", "xabcx"}},
        SearchCase {"a quote in the text", "o'b", {}, {}, false, {}, {}, {"O'Brien Access"}},
        SearchCase {"class", {}, "Compliance", {}, false, {}, {},
            {"Abc", "Audit Policy Disabled", "Bulk Read of Personal Data"}},
        SearchCase {"class and group", {}, "Security Incident", "Privilege Misuse", false, {}, {},
            {"DBA Reading Application Data", "Grant Outside Change Window", "O'Brien Access"}},
        SearchCase {"text and class", "abc", "Operations", {}, false, {}, {}, {"xabcx"}},
        SearchCase {"one whole day", {}, {}, {}, true, "01-05-2030", "01-05-2030", {"ABC", "Abc"}},
        SearchCase {
            "a range unchecked adds nothing", "abc", {}, {}, false, "31-04-2030", "xx", {"ABC", "Abc", "xabcx"}},
        SearchCase {"a bad lower date", {}, {}, {}, true, "31-04-2030", "01-05-2030", {},
            "Date Created From 31-04-2030 is not a valid date !"},
        SearchCase {"a bad upper date", {}, {}, {}, true, "01-05-2030", "2030-05-01", {},
            "Date Created To 2030-05-01 is not a valid date !"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return zx::test::caseName(info.param.title); });

TEST_F(ItsIssueSearch, TheSearchTextGoesQuotedIntoTheSql)
{
    QTest::keyClicks(window->Edit1, "o'b");
    zx::shell::set_debug_mode(true);
    answer({MessageBox::Ok});
    QTest::mouseClick(window->JvXPButton1, Qt::LeftButton);
    const QString sql = "select  t.rowid, t.* from v_its_issue  t  where lower(issue_name) like lower('%o''b%') "
                        "order by t.issue_name ";
    EXPECT_EQ(window->v_its_issue->sqlText(), sql);
    const QStringList shown = takeBoxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().endsWith(sql.trimmed())) << "debug mode shows the SQL first";
}

TEST_F(ItsIssueSearch, ClassThenGroupAndDeleteInTheClassClearsBoth)
{
    EXPECT_EQ(offered(window->DBLookupComboBox1), (QStringList {"Compliance", "Operations", "Security Incident"}));
    pick(window->DBLookupComboBox1, "Operations");
    EXPECT_EQ(offered(window->DBLookupComboBox2), (QStringList {"False Positive", "Maintenance"}));
    pick(window->DBLookupComboBox2, "Maintenance");
    QTest::keyClick(window->DBLookupComboBox2, Qt::Key_Return);
    EXPECT_EQ(found(), (QStringList {"Planned Maintenance", "xabcx"})) << "Enter in the group field searches";

    pick(window->DBLookupComboBox1, "Compliance");
    EXPECT_EQ(window->DBLookupComboBox2->currentIndex(), -1) << "another class empties the group field";
    EXPECT_EQ(offered(window->DBLookupComboBox2), (QStringList {"Audit Configuration", "Personal Data"}));
    pick(window->DBLookupComboBox2, "Personal Data");

    window->DBLookupComboBox1->setFocus();
    QTest::keyClick(window->DBLookupComboBox1, Qt::Key_Delete);
    EXPECT_FALSE(window->DBLookupComboBox1->hasValue());
    EXPECT_FALSE(window->DBLookupComboBox2->hasValue());
    QTest::keyClick(window->DBLookupComboBox1, Qt::Key_Return);
    EXPECT_EQ(found().size(), 12) << "neither class nor group filters any more";

    pick(window->DBLookupComboBox2, "Audit Configuration");
    QTest::keyClick(window->DBLookupComboBox2, Qt::Key_Delete);
    EXPECT_FALSE(window->DBLookupComboBox2->hasValue());
}

TEST_F(ItsIssueSearch, TheActiveBoxSwitchesThePickers)
{
    for (auto* picker : {window->JvDatePickerEdit1, window->JvDatePickerEdit2}) {
        EXPECT_TRUE(picker->isReadOnly());
        EXPECT_EQ(picker->palette().color(QPalette::Base), zx::ui::InputColors::silver);
    }
    window->CheckBox1->setFocus();
    QTest::keyClick(window->CheckBox1, Qt::Key_Return);
    EXPECT_TRUE(window->CheckBox1->isChecked()) << "Enter on Active toggles it";
    for (auto* picker : {window->JvDatePickerEdit1, window->JvDatePickerEdit2}) {
        EXPECT_FALSE(picker->isReadOnly());
        EXPECT_EQ(picker->palette().color(QPalette::Base), zx::ui::InputColors::cream);
    }
}

TEST_F(ItsIssueSearch, AClassAddedMeanwhileIsOfferedAtTheNextShowing)
{
    window->hide();
    ASSERT_TRUE(
        zx::shell::run_server_procedure({"P_ITS_CLASS_INS", {ServerArg::text("Brand New"), ServerArg::text("")}}));
    window->show();
    EXPECT_TRUE(offered(window->DBLookupComboBox1).contains("Brand New"));

    bool offeredInDialog = false;
    inModal(
        fr_its_issue_group_add, [] { fr_its_issue_group_add->exec(); },
        [&] { offeredInDialog = offered(fr_its_issue_group_add->DBLookupComboBox1).contains("Brand New"); });
    EXPECT_TRUE(offeredInDialog);
}

TEST_F(ItsIssueSearch, AnIssueDialogOffersOnlyTheGroupsOfItsClass)
{
    const bool stayed = inModal(
        fr_its_issue_add, [] { QTest::mouseClick(fr_its_issue->Button_Add, Qt::LeftButton); },
        [&] {
            auto* dialog = fr_its_issue_add.data();
            EXPECT_EQ(
                offered(dialog->DBLookupComboBox1), (QStringList {"Security Incident", "Compliance", "Operations"}))
                << "ordered by id";
            pick(dialog->DBLookupComboBox1, "Operations");
            EXPECT_EQ(offered(dialog->DBLookupComboBox2), (QStringList {"False Positive", "Maintenance"}));
            dialog->Edit1->setText("Needs A Group");
            answer({MessageBox::Yes});
            QTest::mouseClick(dialog->mainButton, Qt::LeftButton);
        });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: Enter Group !"});
}
