#include "AreaFactorLine.h"

#include "AreaOperand.h"
#include "platform/ui/InputColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace zx::policies {

AreaFactorLine::AreaFactorLine(QWidget* owner, QGridLayout* grid, int row, const QString& code, const QString& caption,
    const QString& suffix, const QString& upperName)
    : QObject(owner)
    , m_code(code)
{
    factor = new QCheckBox(caption, owner);
    factor->setObjectName(QStringLiteral("CheckBox_Area_") + suffix);
    opr = new QComboBox(owner);
    opr->setObjectName(QStringLiteral("cxComboBox_Area_") + suffix);
    operand = new QLineEdit(owner);
    operand->setObjectName(QStringLiteral("Edit_Area_") + suffix);
    operand->setMaxLength(1000);
    upperCase = new QCheckBox(QStringLiteral("U"), owner);
    upperCase->setObjectName(upperName);
    upperCase->setChecked(true);
    m_test = new AreaOperand(opr, operand, upperCase);
    grid->addWidget(factor, row, 0);
    grid->addWidget(opr, row, 1);
    grid->addWidget(operand, row, 2);
    grid->addWidget(upperCase, row, 3);
    connect(factor, &QCheckBox::toggled, this, &AreaFactorLine::ticked);
    ticked(false);
}

bool AreaFactorLine::isTicked() const
{
    return factor->isChecked();
}

void AreaFactorLine::ticked(bool on)
{
    if (!on) {
        opr->setCurrentIndex(-1);
        operand->clear();
    }
    ui::InputColors::setEditable(QList<QWidget*> {opr, operand}, on);
}

} // namespace zx::policies
