#include "PolicyUsersWindow.h"

#include "CaptionBand.h"
#include "PolicyEditor.h"
#include "PolicyUserSide.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/StatusBar.h"
#include "shell/UnitDM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zx::policies {

PolicyUsersWindow::PolicyUsersWindow(PolicyEditor* editor, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(editor->family().instance(QStringLiteral("_user")));
    setWindowTitle(editor->family().usersCaption);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    applySide = new PolicyUserSide(editor, 1, StatusBar1, this);
    excludeSide = new PolicyUserSide(editor, 2, StatusBar1, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, editor->family().usersCaption));
    auto* sides = new QHBoxLayout;
    sides->addWidget(applySide);
    sides->addWidget(excludeSide);
    layout->addLayout(sides, 1);
    layout->addWidget(StatusBar1);
    resize(900, 500);
}

void PolicyUsersWindow::showEvent(QShowEvent* event)
{
    // The candidates are read once and kept until the logout closes them.
    if (shell::DM->Zantorix->isConnected()) {
        for (PolicyUserSide* side : {applySide, excludeSide}) {
            if (!side->candidates()->isActive())
                side->candidates()->open();
        }
    }
    QDialog::showEvent(event);
}

} // namespace zx::policies
