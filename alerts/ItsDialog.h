#pragma once

#include "ItsLookups.h"
#include "shell/RecordDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::alerts {

/// How one of the six issue vocabulary dialogs is built.
struct ItsDialogSetup
{
    zx::shell::RecordDialog::Mode mode = zx::shell::RecordDialog::Mode::Add;
    QString word; ///< "Class", "Group" or "Issue": the labels, messages and status texts say it
    enum class Lookups { None, Class, ClassAndGroup } lookups = Lookups::None;
    ItsLookups::ClassOrder classOrder = ItsLookups::ClassOrder::ByName;
    zx::db::DataSet* list = nullptr; ///< the list the dialog works over
    QString keyField; ///< edit dialogs: the list's key column (CLASS_ID)
};

/// The base of the add and edit dialogs of classes, groups and issues: a name (100 characters), the
/// class and group lookups where the level has them, a description memo (1000 characters), the
/// main button ("Add" or "Save") and a status bar; edit dialogs also hold the hidden key DBEdit100
/// and the row's four audit fields. An add dialog clears its fields and closes after every
/// successful add, without asking; an edit dialog closes after a successful save.
class ItsDialog : public zx::shell::RecordDialog
{
    Q_OBJECT

public:
    ItsDialog(const ItsDialogSetup& setup, QWidget* parent);

    QLineEdit* const Edit1;
    zx::ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; ///< class
    zx::ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; ///< group
    QPlainTextEdit* const Memo1;
    QPushButton* const mainButton; ///< Button_Add or Button_Save
    zx::ui::StatusBar* const StatusBar1;
    /// The class and group lookups; nullptr for the class dialogs.
    ItsLookups* const lookups;

    /// Reads the lookups (at every showing, so that classes and groups added meanwhile are offered).
    void FormActivate();

    static constexpr int nameLength = 100;
    static constexpr int descLength = 1000;

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    zx::shell::ServerCallOptions callOptions() const override;
    /// The success text when it is not "<Word> added !" / "<Word> saved !".
    void setSuccessText(const QString& text) { m_successText = text; }

    zx::shell::ServerArg nameArg() const;
    zx::shell::ServerArg descArg() const;
    zx::shell::ServerArg classArg() const;
    zx::shell::ServerArg groupArg() const;

private:
    void mainButtonClick();

    QString m_word;
    QString m_successText;
};

} // namespace zx::alerts
