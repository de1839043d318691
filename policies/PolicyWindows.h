#pragma once

namespace zx::policies {

struct PolicyFamily;
class PolicyAddDialog;
class PolicyCopyDialog;
class PolicyEditor;
class PolicyListWindow;
class PolicyUsersWindow;

/// The windows of one policy family, as created at start-up.
struct PolicyFamilyWindows
{
    PolicyListWindow* list = nullptr;
    PolicyAddDialog* add = nullptr;
    PolicyCopyDialog* copy = nullptr;
    PolicyEditor* editor = nullptr;
    PolicyUsersWindow* users = nullptr;
};

/// Creates every window of the three policy families once, each under its global instance
/// (fr_acc_pol, fr_acc_pol_add, ...), and registers them in the window registry; the registry
/// frees them at exit.
void createWindows();

/// The windows of a family; empty before createWindows() and after the registry freed them.
PolicyFamilyWindows windowsOf(const PolicyFamily& family);

} // namespace zx::policies
