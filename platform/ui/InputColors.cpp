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

void InputColors::setEditable(QWidget* input, bool editable)
{
    if (input->metaObject()->indexOfProperty("readOnly") >= 0)
        input->setProperty("readOnly", !editable);
    else
        input->setEnabled(editable);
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
