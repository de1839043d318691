#pragma once

#include "FieldLink.h"

#include <QCheckBox>

namespace zx::ui {

/// A check box over one field of a data set's current row: ticked exactly when the field holds the
/// checked value ("1" unless set otherwise; compared as text); clear for any other value or null.
class DBCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    /// Follows the field of the data set's current row from now on (nullptr unbinds).
    void setDataBinding(db::DataSet* dataSet, const QString& field) { m_link->setDataBinding(dataSet, field); }
    FieldLink* dataLink() const { return m_link; }

    QString valueChecked() const { return m_valueChecked; }
    void setValueChecked(const QString& value);
    QString valueUnchecked() const { return m_valueUnchecked; }
    void setValueUnchecked(const QString& value);

    /// The value the box stands for now: the checked or the unchecked value.
    QString value() const { return isChecked() ? m_valueChecked : m_valueUnchecked; }

private:
    FieldLink* m_link;
    QString m_valueChecked = QStringLiteral("1");
    QString m_valueUnchecked = QStringLiteral("0");
};

} // namespace zx::ui
