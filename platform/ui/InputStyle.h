#pragma once

#include <QProxyStyle>

namespace zx::ui {

/// The console's widget style: the platform's own, except that a drop-down box that takes no typing
/// (a lookup, a fixed list) is painted flat in its palette's button colour. The base style shades such
/// a box like a push button, which turns a cream input near white; painted flat it is cream where
/// the user can change it and silver where a switch has made it read-only, like every other input.
class InputStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Over the style the application would use by itself.
    InputStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};

} // namespace zx::ui
