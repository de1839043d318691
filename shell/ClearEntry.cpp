#include "ClearEntry.h"

#include "MsgDlg.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zx::shell {

bool ask_clear_entry()
{
    return msg_dlg(QStringLiteral("Clear entry data ?"), QStringLiteral("Confirmation"), mtInformation, mbYesNo)
        == mrYes;
}

void clear_entry(const QList<QWidget*>& inputs)
{
    for (QWidget* input : inputs) {
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            edit->clear();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(input))
            memo->clear();
        else if (auto* text = qobject_cast<QTextEdit*>(input))
            text->clear();
        else if (auto* lookup = qobject_cast<ui::DBLookupComboBox*>(input))
            lookup->clearValue();
        else if (auto* combo = qobject_cast<QComboBox*>(input))
            combo->setCurrentIndex(-1);
        else if (auto* box = qobject_cast<QCheckBox*>(input))
            box->setChecked(false);
    }
}

} // namespace zx::shell
