#include "GridFilterDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace zx::ui {

namespace {
const char* const operatorTexts[] = {"equals", "does not equal", "is less than", "is less than or equal to",
    "is greater than", "is greater than or equal to", "is like", "is not like", "is blank", "is not blank"};
}

GridFilterDialog::GridFilterDialog(
    const QString& caption, const QStringList& values, const GridFilter& current, QWidget* parent)
    : QDialog(parent)
    , m_and(new QRadioButton(QStringLiteral("AND"), this))
    , m_or(new QRadioButton(QStringLiteral("OR"), this))
{
    setObjectName(QStringLiteral("gridFilterDialog"));
    setWindowTitle(QStringLiteral("Custom Filter"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Show rows where: ") + caption, this), 0, 0, 1, 2);
    const QList<GridFilter::Condition> conditions = current.conditions();
    for (int row = 0; row < 2; ++row) {
        m_operators[row] = new QComboBox(this);
        m_operators[row]->setObjectName(QStringLiteral("operator%1").arg(row + 1));
        m_operators[row]->addItem(QString(), -1);
        for (int op = 0; op < int(std::size(operatorTexts)); ++op)
            m_operators[row]->addItem(QLatin1String(operatorTexts[op]), op);
        m_values[row] = new QComboBox(this);
        m_values[row]->setObjectName(QStringLiteral("value%1").arg(row + 1));
        m_values[row]->setEditable(true);
        m_values[row]->addItems(values);
        m_values[row]->setCurrentText(QString());
        if (row < conditions.size()) {
            m_operators[row]->setCurrentIndex(int(conditions[row].op) + 1);
            m_values[row]->setCurrentText(conditions[row].value);
        }
        grid->addWidget(m_operators[row], row * 2 + 1, 0);
        grid->addWidget(m_values[row], row * 2 + 1, 1);
        if (row == 0) {
            auto* joins = new QHBoxLayout;
            m_and->setObjectName(QStringLiteral("radioAnd"));
            m_or->setObjectName(QStringLiteral("radioOr"));
            joins->addWidget(m_and);
            joins->addWidget(m_or);
            joins->addStretch();
            grid->addLayout(joins, 2, 0, 1, 2);
        }
    }
    (current.conditions().isEmpty() || current.matchAll() ? m_and : m_or)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 2);
}

QList<GridFilter::Condition> GridFilterDialog::conditions() const
{
    QList<GridFilter::Condition> list;
    for (int row = 0; row < 2; ++row) {
        const int op = m_operators[row]->currentData().toInt();
        if (op >= 0)
            list.append({GridFilter::Operator(op), m_values[row]->currentText()});
    }
    return list;
}

bool GridFilterDialog::matchAll() const
{
    return !m_or->isChecked();
}

} // namespace zx::ui
