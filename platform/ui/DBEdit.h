#pragma once

#include "FieldLink.h"

#include <QLineEdit>

namespace zx::ui {

/// A line edit that shows one field of a data set's current row and follows it as the row moves.
/// The user may type over the text (a dialog sends it to a procedure); the next row move replaces it.
class DBEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DBEdit(QWidget* parent = nullptr);

    /// Follows the field of the data set's current row from now on (nullptr unbinds).
    void setDataBinding(db::DataSet* dataSet, const QString& field) { m_link->setDataBinding(dataSet, field); }
    FieldLink* dataLink() const { return m_link; }
    /// Date-time values show in this Qt format (a date at midnight with its time too); by default a
    /// date alone at midnight, else the date and the time.
    void setDateTimeFormat(const QString& format);

private:
    FieldLink* m_link;
    QString m_dateTimeFormat;
};

} // namespace zx::ui
