#include "InputColors.h"

#include <QCheckBox>
#include <QPointer>

namespace zx::ui {

void InputColors::paint(QWidget* input, const QColor& colour)
{
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    input->setPalette(palette);
}

namespace {

/// The focus policy an input had before a switch made it read-only.
constexpr const char* editableFocusPolicy = "zxEditableFocusPolicy";

} // namespace

void InputColors::setEditable(QWidget* input, bool editable)
{
    if (input->metaObject()->indexOfProperty("readOnly") >= 0) {
        input->setProperty("readOnly", !editable);
        // A silver input is no Tab stop (a click still reaches it, to select its text); it is one
        // again when it turns cream.
        QVariant policy = input->property(editableFocusPolicy);
        if (!policy.isValid()) {
            policy = int(input->focusPolicy());
            input->setProperty(editableFocusPolicy, policy);
        }
        const auto original = Qt::FocusPolicy(policy.toInt());
        input->setFocusPolicy(editable ? original : Qt::FocusPolicy(original & ~Qt::TabFocus));
    } else {
        input->setEnabled(editable);
    }
    paint(input, editable ? cream : silver);
}

void InputColors::setEditable(const QList<QWidget*>& inputs, bool editable)
{
    for (QWidget* input : inputs)
        setEditable(input, editable);
}

void InputColors::follow(QCheckBox* box, const QList<QWidget*>& inputs)
{
    QList<QPointer<QWidget>> guarded(inputs.begin(), inputs.end());
    const auto apply = [guarded](bool checked) {
        for (const auto& input : guarded) {
            if (input)
                setEditable(input, checked);
        }
    };
    QObject::connect(box, &QCheckBox::toggled, box, apply);
    apply(box->isChecked());
}

} // namespace zx::ui
