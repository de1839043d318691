/*
 * Builds the "Add Alert" dialog. It is an AlertDialog in Add mode with a heading row, and its main
 * button sends P_ALN_ALERT_INS with the current alertArgs(), using its own progress and success
 * texts.
 */
#include "Tfr_aln_alert_add.h"

#include "AlertForms.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zx::alerts {

QPointer<Tfr_aln_alert_add> fr_aln_alert_add;

Tfr_aln_alert_add::Tfr_aln_alert_add(QWidget* parent)
    : AlertDialog(Mode::Add, parent)
{
    setObjectName(QStringLiteral("fr_aln_alert_add"));
    setWindowTitle(QStringLiteral("Add Alert"));
    // Row 0 puts the heading above the rows the base form has already built.
    form()->insertRow(0, new QLabel(QStringLiteral("New Alert"), this));
    resize(560, 560);
    // The channel stays picked for the next alert.
    setEntryInputs({Edit1, Edit2, Memo1, DBLookupComboBox1, cxImageComboBox1, DBLookupComboBox3, DBLookupComboBox4,
        Edit3, DBLookupComboBox5, Edit4});
}

QList<zx::shell::ServerCall> Tfr_aln_alert_add::serverCalls() const
{
    // A single call; the insert takes exactly the alert's arguments, with no key.
    return {{QStringLiteral("P_ALN_ALERT_INS"), alertArgs()}};
}

zx::shell::ServerCallOptions Tfr_aln_alert_add::callOptions() const
{
    return call_options(
        QStringLiteral("Adding Alert..."), QStringLiteral("Alert added ! Search again to see the result !"));
}

} // namespace zx::alerts
