#include "FormDialogLayout.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::ui {

QVBoxLayout* lay_out_form_dialog(
    QWidget* dialog, QFormLayout* form, const QList<QPushButton*>& buttons, QWidget* statusBar)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form, 1);
    layout->addLayout(row);
    layout->addWidget(statusBar);
    return layout;
}

} // namespace zx::ui
