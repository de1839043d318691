#include "AreaOperand.h"

#include "platform/ui/InputColors.h"
#include "shell/MsgDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zx::policies {

const QStringList& AreaOperand::operators()
{
    static const QStringList list {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("LIKE"),
        QStringLiteral("NOT LIKE"), QStringLiteral("IN"), QStringLiteral("NOT IN"), QStringLiteral("IS NULL"),
        QStringLiteral("IS NOT NULL")};
    return list;
}

bool AreaOperand::takesNoOperand(const QString& opr)
{
    return opr == QLatin1String("IS NULL") || opr == QLatin1String("IS NOT NULL");
}

void AreaOperand::fillOperators(QComboBox* combo)
{
    combo->setEditable(false);
    combo->addItems(operators());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setCurrentIndex(-1);
}

AreaOperand::AreaOperand(QComboBox* opr, QLineEdit* operand, QCheckBox* upperCase)
    : QObject(opr)
    , m_opr(opr)
    , m_operand(operand)
    , m_upperCase(upperCase)
{
    if (opr->count() == 0)
        fillOperators(opr);
    connect(opr, &QComboBox::currentIndexChanged, this, &AreaOperand::oprChanged);
    operand->installEventFilter(this);
}

AreaOperand* AreaOperand::createDialogInputs(
    QWidget* parent, int operandLength, QComboBox*& opr, QLineEdit*& operand, QCheckBox*& upperCase)
{
    opr = new QComboBox(parent);
    opr->setObjectName(QStringLiteral("cxComboBox_Area_Opr_Code"));
    operand = new QLineEdit(parent);
    operand->setObjectName(QStringLiteral("Edit_Area_Operand"));
    operand->setMaxLength(operandLength);
    upperCase = new QCheckBox(QStringLiteral("Uppercase"), parent);
    upperCase->setObjectName(QStringLiteral("CheckBox_U"));
    upperCase->setChecked(true);
    ui::InputColors::setEditable(QList<QWidget*> {opr, operand}, true);
    return new AreaOperand(opr, operand, upperCase);
}

QString AreaOperand::opr() const
{
    return m_opr->currentIndex() < 0 ? QString() : m_opr->currentText();
}

QString AreaOperand::operand() const
{
    return m_operand->text();
}

void AreaOperand::setOpr(const QString& opr)
{
    m_opr->setCurrentIndex(opr.isEmpty() ? -1 : m_opr->findText(opr));
}

void AreaOperand::oprChanged()
{
    if (takesNoOperand(opr())) {
        m_operand->clear();
        ui::InputColors::setEditable(m_operand, false);
    } else if (m_opr->isEnabled()) {
        ui::InputColors::setEditable(m_operand, true);
    }
}

bool AreaOperand::validate() const
{
    QWidget* missing = nullptr;
    QString message;
    if (opr().isEmpty()) {
        missing = m_opr;
        message = QStringLiteral("Operation Code must be completed !");
    } else if (!takesNoOperand(opr()) && operand().isEmpty()) {
        missing = m_operand;
        message = QStringLiteral("Operand must be completed !");
    }
    if (!missing)
        return true;
    shell::show_error(message);
    missing->setFocus();
    return false;
}

bool AreaOperand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_operand || event->type() != QEvent::KeyPress || !m_upperCase || !m_upperCase->isChecked()
        || m_operand->isReadOnly())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool letters = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    if (!letters || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || text.toUpper() == text)
        return QObject::eventFilter(watched, event);
    m_operand->insert(text.toUpper());
    return true;
}

} // namespace zx::policies
