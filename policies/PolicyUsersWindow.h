#pragma once

#include <QDialog>

namespace zx::ui {
class StatusBar;
}

namespace zx::policies {

class PolicyEditor;
class PolicyUserSide;

/// The users of the policy open in the family's editor: the apply list on the left, the exclusion
/// list on the right, each with its add and delete.
class PolicyUsersWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PolicyUsersWindow(PolicyEditor* editor, QWidget* parent = nullptr);

    PolicyUserSide* applySide;
    PolicyUserSide* excludeSide;
    ui::StatusBar* StatusBar1;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace zx::policies
