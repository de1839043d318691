/*
 * Tests RecordDialog through two item dialogs over the fixture's search list: ItemAddDialog adds
 * items through P_ITEM_INS, and ItemEditDialog sends the list's current key and a new name through
 * P_ARGS. save() checks for a parent row where one is bound, then validates the inputs and runs
 * the dialog's calls with its options. It then shows the outcome and refreshes the parent list as
 * configured. After an add it also asks whether to clear the entries. The cases check the boxes
 * shown, whether the dialog stays open, what is cleared and what reaches the database.
 */
#include "SearchListFixture.h"
#include "platform/ui/DBEdit.h"
#include "shell/RecordDialog.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>

using namespace zx::shell;
using zx::ui::MessageBox;

namespace {

/// An add dialog for items: id and name, both required.
class ItemAddDialog : public RecordDialog
{
public:
    // setEntryInputs names the inputs that answering Yes to the clear question empties, as the
    // cases show for name and flag.
    ItemAddDialog()
        : RecordDialog(Mode::Add)
    {
        setEntryInputs({id, name, flag});
        setStatusBar(status);
    }

    QLineEdit* id = new QLineEdit(this);
    QLineEdit* name = new QLineEdit(this);
    QCheckBox* flag = new QCheckBox(this);
    QStatusBar* status = new QStatusBar(this);

protected:
    // Only the name is checked here; an empty id is left for the server to judge.
    bool validate() override
    {
        if (name->text().isEmpty())
            return fail("Enter Item Name !", name);
        return true;
    }
    QList<ServerCall> serverCalls() const override
    {
        return {{"P_ITEM_INS", {ServerArg::number(id->text()), ServerArg::text(name->text())}}};
    }
    ServerCallOptions callOptions() const override
    {
        ServerCallOptions options;
        options.statusText = "Adding Item, please wait...";
        options.successText = "Item added !";
        return options;
    }
};

/// An edit dialog over the list's current row: the key from the hidden DBEdit100, the name typed.
class ItemEditDialog : public RecordDialog
{
public:
    // bindParentKey ties the dialog's key to the list's ID field through a hidden DBEdit100.
    // RefreshRecord re-reads only the current row after a save.
    explicit ItemEditDialog(zx::db::DataSet* list)
        : RecordDialog(Mode::Edit)
    {
        bindParentKey(list, "ID");
        setParentList(list, ParentRefresh::RefreshRecord);
    }

    QLineEdit* name = new QLineEdit(this);

protected:
    void loadRow(const zx::db::DataSet& row) override { name->setText(row.fieldText("NAME")); }
    bool validate() override { return !name->text().isEmpty() || fail("Enter Item Name !", name); }
    QList<ServerCall> serverCalls() const override
    {
        // parentKey() is passed as it stands, and args shows it arriving as a number rather than
        // as text.
        return {{"P_ARGS", {parentKey(), ServerArg::text(name->text()), ServerArg::null()}}};
    }
    ServerCallOptions callOptions() const override
    {
        ServerCallOptions options;
        options.successText = "Item saved !";
        return options;
    }
};

class SearchDialogs : public zx::test::SearchListFixture
{
protected:
    // Reads the A and B columns of every stored P_ARGS call as "A|B", which gives each argument's
    // received type and value.
    QStringList args() const
    {
        zx::db::DataSet rows(DM->Zantorix);
        rows.setSql({"select a, b, c from args"});
        rows.open();
        QStringList result;
        for (int row = 0; row < rows.recordCount(); ++row)
            result.append(rows.value(row, "A").toString() + "|" + rows.value(row, "B").toString());
        return result;
    }
};

// answers are queued in order, shown is the expected list of boxes, and cleared means the clear
// question was answered Yes.
struct AddCase
{
    const char* title;
    QString id;
    QString name;
    QList<int> answers; ///< boxes answered in order
    QStringList shown;
    bool saved;
    bool open; ///< the dialog is still open afterwards
    bool cleared;
};

class SearchAddDialog : public SearchDialogs, public ::testing::WithParamInterface<AddCase>
{
};

} // namespace

TEST_P(SearchAddDialog, ChecksCallsThenAsksToClear)
{
    const AddCase& c = GetParam();
    list->open();
    ItemAddDialog dialog;
    // Reopen re-runs the whole list after a successful add, which is how the count rises from 10
    // to 11.
    dialog.setParentList(list, RecordDialog::ParentRefresh::Reopen);
    dialog.show();
    dialog.id->setText(c.id);
    dialog.name->setText(c.name);
    // The flag starts checked so that clearing can be seen: it stays checked unless the entries
    // were cleared.
    dialog.flag->setChecked(true);
    for (int answer : c.answers)
        MessageBox::enqueueAnswer(answer);

    EXPECT_EQ(dialog.save(), c.saved);
    EXPECT_EQ(boxes(), c.shown);
    EXPECT_EQ(dialog.isVisible(), c.open);
    EXPECT_EQ(dialog.name->text(), c.cleared ? QString() : c.name);
    EXPECT_EQ(dialog.flag->isChecked(), !c.cleared);
    EXPECT_EQ(dialog.status->currentMessage(), "") << "the status is cleared after the call";
    EXPECT_EQ(list->recordCount(), c.saved ? 11 : 10) << "the list re-runs after an add";
}

// A missing name stops before any call and leaves the dialog open. After an add, the dialog closes
// only when the clear question is answered Yes.
INSTANTIATE_TEST_SUITE_P(Add, SearchAddDialog,
    ::testing::Values(
        AddCase {"missing name", "20", "", {MessageBox::Yes}, {"Error: Enter Item Name !"}, false, true, false},
        AddCase {"added, cleared", "20", "new", {MessageBox::Yes, MessageBox::Yes},
            {"Info: Item added !", "Confirmation: Clear entry data ?"}, true, false, true},
        AddCase {"added, kept", "20", "new", {MessageBox::Yes, MessageBox::No},
            {"Info: Item added !", "Confirmation: Clear entry data ?"}, true, true, false}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::to_string(info.index); });

TEST_F(SearchDialogs, TheServersRefusalIsShownAndTheEntriesStay)
{
    ItemAddDialog dialog;
    // Id 3 is already one of the fixture's items, so the server refuses the insert and the entries
    // stay for correction.
    dialog.id->setText("3");
    dialog.name->setText("dup");
    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_FALSE(dialog.save());
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().caption, "Error");
    EXPECT_TRUE(MessageBox::shown().first().text.startsWith("ORA-00001"))
        << MessageBox::shown().first().text.toStdString();
    EXPECT_EQ(dialog.name->text(), "dup");
    EXPECT_EQ(names("where id = 3"), QStringList {"item3"});
}

TEST_F(SearchDialogs, AnEditDialogSendsTheParentKeyBareAndReReadsTheRow)
{
    list->open();
    // Row 6 of the id-ordered list holds id 7, which the hidden key field must show.
    list->setCurrentRow(6);
    ItemEditDialog dialog(list);
    auto* key = dialog.findChild<zx::ui::DBEdit*>("DBEdit100");
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->isVisible());
    EXPECT_EQ(key->text(), "7");
    dialog.loadCurrentRow();
    EXPECT_EQ(dialog.name->text(), "item7");

    dialog.name->setText("renamed");
    // P_ARGS does not touch items, so this change can only reach the list if the refresh after
    // saving re-reads the row.
    DM->Zantorix->connection().execute("update items set name = 'changed meanwhile' where id = 7", {});
    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_TRUE(dialog.save());
    EXPECT_EQ(boxes(), QStringList {"Info: Item saved !"});
    EXPECT_EQ(args(), QStringList {"qlonglong:7|QString:renamed"});
    EXPECT_EQ(list->fieldText("NAME"), "changed meanwhile") << "the parent's row is re-read";
}

// The row is asked for before any input is checked: a dialog whose list went (a logout) says so
// first, not after walking the user through its inputs.
TEST_F(SearchDialogs, WithoutAParentRowNothingIsSent)
{
    list->open();
    ItemEditDialog dialog(list);
    // Closing the list leaves no current row. save must then refuse with the row error before it
    // checks the empty name, and it must send nothing.
    list->close();
    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_FALSE(dialog.save());
    EXPECT_EQ(boxes(), QStringList {"Error: Select a record !"});
    EXPECT_TRUE(args().isEmpty());
}
