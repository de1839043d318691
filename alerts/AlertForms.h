#pragma once

#include "shell/RecordDialog.h"

#include <QList>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zx::db {
class DataSet;
}

namespace zx::alerts {

/// The main button of a record dialog: "Add" (Button_Add) or "Save" (Button_Save).
QPushButton* main_button(zx::shell::RecordDialog::Mode mode, QWidget* parent);

/// The status text while the call runs and the success message after it.
zx::shell::ServerCallOptions call_options(const QString& statusText, const QString& successText);

/// Enter on the box toggles it (the "Active" boxes of the search panels).
void enter_toggles(QCheckBox* box);

/// One read-only field of a dialog bound to a column of the row it shows.
struct ReadOnlyField
{
    const char* name; ///< "DBEdit_Date_Upd"
    const char* field; ///< "DATE_UPD"
    const char* label; ///< "Date Updated"
};

/// Adds silver read-only data-aware fields to the form, bound to the row's columns.
void add_read_only_fields(QWidget* parent, QFormLayout* form, zx::db::DataSet* row, const QList<ReadOnlyField>& fields);

/// The four audit fields of an editor with the labels most alert dialogs use.
QList<ReadOnlyField> audit_fields();

} // namespace zx::alerts
