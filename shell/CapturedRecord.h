#pragma once

#include "platform/db/DataSet.h"

#include <QPointer>

namespace zx::shell {

/// The record a dialog or editor acts on, captured when it opens: a one-row data set over the
/// record's view, read by the key the list's current row has at that moment. The dialog's key
/// field, audit fields and detail grids bind to it instead of the list, so they stay with that
/// record whatever the list does meanwhile (a re-read row that leaves the last search moves the
/// list's current row to another record).
///
///     m_record = new CapturedRecord(list, "v_acc_pol", "POLICY_ID", this);
///     rules->setMaster(m_record, {"POLICY_ID"});
///     // when the dialog opens: m_record->capture();
class CapturedRecord : public db::DataSet
{
    Q_OBJECT

public:
    CapturedRecord(db::DataSet* list, const QString& view, const QString& keyField, QObject* parent);

    db::DataSet* list() const { return m_list; }
    QString keyField() const { return m_keyField; }

    /// Takes the key of the list's current row and reads that record; with no current row (or no
    /// session) the record is closed and holds nothing.
    void capture();
    /// While held (the dialog is open) the record stays; otherwise it follows the list's current row.
    void hold(bool held) { m_held = held; }
    /// The captured key; null when nothing was captured.
    QVariant key() const { return variable(m_keyField); }

private:
    QPointer<db::DataSet> m_list;
    QString m_keyField;
    bool m_held = false;
};

} // namespace zx::shell
