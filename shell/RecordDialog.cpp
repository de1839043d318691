#include "RecordDialog.h"

#include "CapturedRecord.h"
#include "ClearEntry.h"
#include "KeptEntry.h"
#include "MsgDlg.h"
#include "RunServerProcedure.h"
#include "TextRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/RefreshKeepingRecord.h"

#include <QStatusBar>

namespace zx::shell {

RecordDialog::RecordDialog(Mode mode, QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
{ }

void RecordDialog::setParentList(db::DataSet* list, ParentRefresh refresh)
{
    m_parentList = list;
    m_refresh = refresh;
}

ui::DBEdit* RecordDialog::bindParentKey(db::DataSet* parent, const QString& keyField)
{
    if (!m_parentKey) {
        m_parentKey = new ui::DBEdit(this);
        m_parentKey->setObjectName(QStringLiteral("DBEdit100"));
        m_parentKey->setReadOnly(true);
        m_parentKey->hide();
    }
    m_keySource = parent;
    m_keyField = keyField;
    m_parentKey->setDataBinding(parent, keyField);
    return m_parentKey;
}

CapturedRecord* RecordDialog::captureRecord(db::DataSet* list, const QString& view, const QString& keyField)
{
    m_record = new CapturedRecord(list, view, keyField, this);
    bindParentKey(m_record, keyField);
    return m_record;
}

void RecordDialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (m_mode == Mode::Add)
            show_kept_entry(this);
        if (m_record) {
            m_record->capture();
            m_record->hold(true);
        } else if (m_parentKey && m_keySource) {
            // The key of the row the dialog opens for stays until it closes.
            const QString key = m_keySource->isActive() ? m_keySource->fieldText(m_keyField) : QString();
            m_parentKey->setDataBinding(nullptr, QString());
            m_parentKey->setText(key);
        }
    } else if (!visible && isVisible()) {
        if (m_record) {
            m_record->hold(false);
            m_record->capture();
        } else if (m_parentKey && m_keySource) {
            m_parentKey->setDataBinding(m_keySource, m_keyField);
        }
    }
    QDialog::setVisible(visible);
}

bool RecordDialog::hasParentKey() const
{
    return m_parentKey && is_id(m_parentKey->text());
}

ServerArg RecordDialog::parentKey() const
{
    return ServerArg::number(m_parentKey ? m_parentKey->text() : QString());
}

void RecordDialog::setStatusBar(QStatusBar* statusBar)
{
    m_statusBar = statusBar;
}

void RecordDialog::setAddedRecordKey(const QString& field, std::function<QVariant()> value)
{
    m_addedField = field;
    m_addedValue = std::move(value);
}

void RecordDialog::setEntryInputs(const QList<QWidget*>& inputs, bool stayOpen)
{
    m_entryInputs = QList<QPointer<QWidget>>(inputs.begin(), inputs.end());
    m_stayOpenAfterClear = stayOpen;
}

QList<QWidget*> RecordDialog::entryInputs() const
{
    QList<QWidget*> inputs;
    for (const auto& input : m_entryInputs) {
        if (input)
            inputs.append(input);
    }
    return inputs;
}

void RecordDialog::loadCurrentRow()
{
    if (m_parentList && m_parentList->isActive() && m_parentList->currentRow() >= 0)
        loadRow(*m_parentList);
}

void RecordDialog::loadRow(const db::DataSet&) { }

bool RecordDialog::save()
{
    // The parent row may have gone (its list closed by a logout) while the dialog stayed open:
    // an empty key is never sent, and the row is asked for before any input is checked.
    if (m_parentKey && !hasParentKey())
        return fail(QStringLiteral("Select a record !"), nullptr);
    if (!validate())
        return false;
    ServerCallOptions options = callOptions();
    if (!options.status && m_statusBar)
        options.status = statusBarText(m_statusBar);
    const QVariant added = m_mode == Mode::Add && m_addedValue ? m_addedValue() : QVariant();
    if (!run_server_procedures(serverCalls(), options))
        return false;
    refreshParent();
    // The list shows the record just added, never an unrelated one a Delete would then act on.
    if (added.isValid() && m_parentList && m_parentList->isActive())
        m_parentList->locate(m_addedField, added);
    if (m_mode == Mode::Add && !m_entryInputs.isEmpty()) {
        if (ask_clear_entry()) {
            clear_entry(entryInputs());
            if (!m_stayOpenAfterClear)
                accept();
        }
    } else if (m_mode == Mode::Edit && m_closeAfterSave) {
        accept();
    }
    return true;
}

bool RecordDialog::fail(const QString& message, QWidget* input)
{
    show_error(message);
    if (input)
        input->setFocus();
    return false;
}

void RecordDialog::refreshParent()
{
    if (m_record && m_record->isActive())
        m_record->refresh();
    if (!m_parentList)
        return;
    switch (m_refresh) {
    case ParentRefresh::None:
        break;
    case ParentRefresh::RefreshRecord:
        if (m_parentList->isActive())
            m_parentList->refreshRecord();
        break;
    case ParentRefresh::Refresh:
        if (m_parentList->isActive())
            ui::refresh_keeping_record(m_parentList);
        break;
    case ParentRefresh::Reopen:
        if (m_parentList->isActive()) {
            ui::refresh_keeping_record(m_parentList);
        } else {
            m_parentList->open();
        }
        break;
    }
}

} // namespace zx::shell
