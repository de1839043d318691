/*
 * Creates every window of the alerts and issue tracking area and registers each under its object
 * name. Lists are parented to fr_MAIN and their dialogs to the list, so a list and its dialogs go
 * away together. Order matters: a list must exist before its dialogs, and the alert editor must
 * exist before its recipient dialogs are taken from it.
 */
#include "AlertsWindows.h"

#include "AlertRcptDialog.h"
#include "ChannelDialog.h"
#include "RecipientDialog.h"
#include "Tfr_aln_alert.h"
#include "Tfr_aln_alert_add.h"
#include "Tfr_aln_alert_upd.h"
#include "Tfr_aln_channel.h"
#include "Tfr_aln_rcp_rcpt.h"
#include "Tfr_aln_rcp_role.h"
#include "Tfr_aln_trail.h"
#include "Tfr_its_issue.h"
#include "Tfr_its_issue_add.h"
#include "Tfr_its_issue_class.h"
#include "Tfr_its_issue_class_add.h"
#include "Tfr_its_issue_class_upd.h"
#include "Tfr_its_issue_group.h"
#include "Tfr_its_issue_group_add.h"
#include "Tfr_its_issue_group_upd.h"
#include "Tfr_its_issue_upd.h"
#include "shell/Tfr_MAIN.h"
#include "shell/WindowRegistry.h"

namespace zx::alerts {

namespace {

/// A list with its add and edit dialogs, each registered under its instance name.
template<typename List, typename Add, typename Edit>
void createList(QPointer<List>& list, QPointer<Add>& add, QPointer<Edit>& edit)
{
    // The list is created first because add and edit receive it as their first argument and as
    // their parent; setDialogs runs only after both exist.
    list = new List(zx::shell::fr_MAIN);
    add = new Add(list, list);
    edit = new Edit(list, list);
    list->setDialogs(add, edit);
    for (QWidget* window : QList<QWidget*> {list, add, edit})
        zx::shell::WindowRegistry::add(window->objectName(), window);
}

} // namespace

void create_alerts_windows()
{
    createList(fr_its_issue_class, fr_its_issue_class_add, fr_its_issue_class_upd);
    createList(fr_its_issue_group, fr_its_issue_group_add, fr_its_issue_group_upd);
    createList(fr_its_issue, fr_its_issue_add, fr_its_issue_upd);
    // The recipient role list is created alone; it has no add or edit dialog here.
    fr_aln_rcp_role = new Tfr_aln_rcp_role(zx::shell::fr_MAIN);
    zx::shell::WindowRegistry::add(fr_aln_rcp_role->objectName(), fr_aln_rcp_role);
    // The alert list, its add dialog and its editor; the editor holds the two recipient role dialogs.
    fr_aln_alert = new Tfr_aln_alert(zx::shell::fr_MAIN);
    fr_aln_alert_add = new Tfr_aln_alert_add(fr_aln_alert);
    // The editor gets the list's v_aln_alert, so fr_aln_alert must be built before it.
    fr_aln_alert_upd = new Tfr_aln_alert_upd(fr_aln_alert->v_aln_alert, fr_aln_alert);
    fr_aln_alert->setDialogs(fr_aln_alert_add, fr_aln_alert_upd);
    // The two recipient role dialogs are not created here; they are members of the editor and are
    // copied into the globals once the editor exists.
    fr_aln_alert_rcpt_add = fr_aln_alert_upd->rcptAdd;
    fr_aln_alert_rcpt_upd = fr_aln_alert_upd->rcptUpd;
    for (QWidget* window : QList<QWidget*> {
             fr_aln_alert, fr_aln_alert_add, fr_aln_alert_upd, fr_aln_alert_rcpt_add, fr_aln_alert_rcpt_upd})
        zx::shell::WindowRegistry::add(window->objectName(), window);
    // The channels, the recipients and the alert trail.
    fr_aln_channel = new Tfr_aln_channel(zx::shell::fr_MAIN);
    fr_aln_channel_add = new Tfr_aln_channel_add(fr_aln_channel);
    fr_aln_channel_upd = new Tfr_aln_channel_upd(fr_aln_channel->v_aln_channel, fr_aln_channel);
    fr_aln_channel->setDialogs(fr_aln_channel_add, fr_aln_channel_upd);
    fr_aln_rcp_rcpt = new Tfr_aln_rcp_rcpt(zx::shell::fr_MAIN);
    fr_aln_rcp_rcpt_add = new Tfr_aln_rcp_rcpt_add(fr_aln_rcp_rcpt);
    fr_aln_rcp_rcpt_upd = new Tfr_aln_rcp_rcpt_upd(fr_aln_rcp_rcpt->v_aln_rcp_rcpt, fr_aln_rcp_rcpt);
    fr_aln_rcp_rcpt->setDialogs(fr_aln_rcp_rcpt_add, fr_aln_rcp_rcpt_upd);
    // The alert trail also stands alone, without dialogs.
    fr_aln_trail = new Tfr_aln_trail(zx::shell::fr_MAIN);
    for (QWidget* window : QList<QWidget*> {fr_aln_channel, fr_aln_channel_add, fr_aln_channel_upd, fr_aln_rcp_rcpt,
             fr_aln_rcp_rcpt_add, fr_aln_rcp_rcpt_upd, fr_aln_trail})
        zx::shell::WindowRegistry::add(window->objectName(), window);
}

} // namespace zx::alerts
