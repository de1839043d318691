#pragma once

#include "CapturedRecord.h"
#include "ServerCall.h"
#include "ServerCallOptions.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>

class QStatusBar;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBEdit;
}

namespace zx::shell {

/// The base of the add, edit and copy dialogs over a list's current row. A dialog lays out its
/// inputs, says what it checks and which call it makes; the base runs its main button: the checks
/// in order, the call through run_server_procedure (the dialog stays open on failure), then the
/// parent's refresh and, after an add, the question "Clear entry data ?".
///
/// The dialog acts on the record it was opened for: when it opens, the parent key is captured
/// (DBEdit100 stops following the parent's current row until the dialog closes), and an editor with
/// a CapturedRecord re-reads that record, which its detail grids follow.
///
///     class Tfr_acc_pol_add : public RecordDialog {
///         bool validate() override { return !Edit1->text().isEmpty() || fail("Enter Policy Name !", Edit1); }
///         QList<ServerCall> serverCalls() const override { return {{"P_ACC_POL_INS", {ServerArg::text(...), ...}}}; }
///         ServerCallOptions callOptions() const override { return {.statusText = ..., .successText = "..."}; }
///     };
///     // in the constructor: setParentList(fr_acc_pol->v_acc_pol, ParentRefresh::Reopen);
///     //                     setEntryInputs({Edit1, Memo1, DBLookupComboBox_Rule_Eval});
///     //                     connect(Button_Add, &QPushButton::clicked, this, &RecordDialog::save);
class RecordDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Edit };
    /// What a successful save does to the parent's list.
    enum class ParentRefresh { None, RefreshRecord, Refresh, Reopen };

    explicit RecordDialog(Mode mode, QWidget* parent = nullptr);
    Mode mode() const { return m_mode; }

    /// The parent's list, re-read as told after a successful save.
    void setParentList(db::DataSet* list, ParentRefresh refresh);
    /// The hidden data-aware key field DBEdit100 over the parent row's key field (POLICY_ID of the
    /// policy list); parentKey() sends its text bare as the id argument.
    ui::DBEdit* bindParentKey(db::DataSet* parent, const QString& keyField);
    /// The parent row's id as a call argument; check hasParentKey() first (save() does).
    ServerArg parentKey() const;
    bool hasParentKey() const;
    /// An editor's record: a one-row data set over the view, read by the parent row's key when the
    /// dialog opens; the parent key field then follows it. Detail data sets take it as master.
    CapturedRecord* captureRecord(db::DataSet* list, const QString& view, const QString& keyField);
    CapturedRecord* record() const { return m_record; }

    /// The status bar the call's status text goes to.
    void setStatusBar(QStatusBar* statusBar);
    /// The inputs "Clear entry data ?" empties after an add; with stayOpen the dialog clears and
    /// stays open, else it clears and closes. No inputs: no question.
    void setEntryInputs(const QList<QWidget*>& inputs, bool stayOpen = false);
    /// Add dialogs: after the parent's list is re-read, the record added becomes its current row,
    /// found by a field and the value the input holds (POLICY_NAME and the name typed); without it,
    /// or when it is not found, the record that was current stays current.
    void setAddedRecordKey(const QString& field, std::function<QVariant()> value);
    /// Edit dialogs: close after a successful save (else they stay open).
    void setCloseAfterSave(bool close) { m_closeAfterSave = close; }

    /// Copies the parent list's current row into the inputs through loadRow(), when it has one.
    void loadCurrentRow();

    void setVisible(bool visible) override;

public Q_SLOTS:
    /// The main button: true when every call succeeded.
    bool save();

protected:
    /// Edit dialogs copy the row's values into their inputs.
    virtual void loadRow(const db::DataSet& row);
    /// The dialog's own checks in order; a failing one returns fail(message, input).
    virtual bool validate() = 0;
    /// One call, or several run one block each where a record is stored with its parts.
    virtual QList<ServerCall> serverCalls() const = 0;
    /// Commit variant, status and success texts, reset.
    virtual ServerCallOptions callOptions() const = 0;

    /// Shows the message as an "Error", moves the focus to the input and returns false.
    static bool fail(const QString& message, QWidget* input);

private:
    void refreshParent();
    QList<QWidget*> entryInputs() const;

    Mode m_mode;
    QPointer<db::DataSet> m_parentList;
    ParentRefresh m_refresh = ParentRefresh::None;
    ui::DBEdit* m_parentKey = nullptr;
    QPointer<db::DataSet> m_keySource;
    QString m_keyField;
    CapturedRecord* m_record = nullptr;
    QPointer<QStatusBar> m_statusBar;
    QList<QPointer<QWidget>> m_entryInputs;
    bool m_stayOpenAfterClear = false;
    bool m_closeAfterSave = false;
    QString m_addedField;
    std::function<QVariant()> m_addedValue;
};

} // namespace zx::shell
