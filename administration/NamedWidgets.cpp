#include "NamedWidgets.h"

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"

#include <QLineEdit>

namespace zx::administration {

ui::DBLookupComboBox* lookup_combo(const QString& name, db::DataSet* list, const QString& field, QWidget* parent)
{
    auto* combo = new ui::DBLookupComboBox(parent);
    combo->setObjectName(name);
    combo->setListSource(list, field, {field});
    ui::InputColors::paint(combo, ui::InputColors::cream);
    return combo;
}

QLineEdit* input_edit(const QString& name, int maxLength, bool secret, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    ui::InputColors::setEditable(edit, true);
    return edit;
}

QLineEdit* shown_edit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    ui::InputColors::setEditable(edit, false);
    return edit;
}

} // namespace zx::administration
