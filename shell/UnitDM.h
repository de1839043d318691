#pragma once

#include "platform/ui/CardStyle.h"
#include "platform/ui/GridStyle.h"

#include <QObject>

namespace zx::db {
class DataSet;
class Script;
class Session;
} // namespace zx::db

namespace zx::shell {

/// The data module: the console's one session, the script every server procedure call runs
/// through, the logged-on user's product roles and the grid style sheets the windows bind.
class TDM : public QObject
{
    Q_OBJECT

public:
    explicit TDM(QObject* parent = nullptr);

    /// Creates the one instance DM; done once at start-up.
    static TDM* create();
    /// Frees DM and everything it owns; done when the console ends (and between tests).
    static void destroy();

    zx::db::Session* const Zantorix;
    /// Every server procedure call runs through this script; its debug property follows debug_mode.
    zx::db::Script* const p_exec;
    /// The logged-on user's product roles; bind USR to the logon user name before opening.
    zx::db::DataSet* const ZANTORIX_USER_ROLE;

    const zx::ui::GridStyle Style_Form_Grid;
    const zx::ui::CardStyle Style_Form_Card;
    const zx::ui::GridStyle Style_Report_Grid;
};

/// The one data module, nullptr before create() and after destroy().
extern TDM* DM;

/// The debug switch: when set, searches show their SQL first, each procedure block is shown
/// before it runs and server error texts are shown whole. Change it with set_debug_mode() only.
extern bool debug_mode;

/// Sets debug_mode and the debug property of DM's p_exec to the same value.
void set_debug_mode(bool on);

} // namespace zx::shell
