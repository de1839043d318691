#pragma once

namespace zx::ui {

/// While a script's debug property is set, each command's text is shown in a plain modal box
/// before it runs.
class DebugTextDisplay
{
public:
    /// Hands the display to the database binding; done once at start-up.
    static void install();
};

} // namespace zx::ui
