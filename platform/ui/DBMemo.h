#pragma once

#include "FieldLink.h"

#include <QPlainTextEdit>

namespace zx::ui {

/// A multi-line text that shows one field of a data set's current row and follows it.
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DBMemo(QWidget* parent = nullptr);

    /// Follows the field of the data set's current row from now on (nullptr unbinds).
    void setDataBinding(db::DataSet* dataSet, const QString& field) { m_link->setDataBinding(dataSet, field); }
    FieldLink* dataLink() const { return m_link; }

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

private:
    FieldLink* m_link;
};

} // namespace zx::ui
