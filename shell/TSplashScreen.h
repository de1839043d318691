#pragma once

#include <QWidget>

namespace zx::shell {

/// The start-up picture: a borderless white window centred on the screen with the product
/// picture, name, "for Oracle Database" and the maker's web address. It lives only during start-up.
class TSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashScreen(QWidget* parent = nullptr);
    /// Shows it centred on the primary screen and paints it as soon as the window system has
    /// mapped it (at most half a second later).
    void showCentred();
    /// Keeps it up for the given time, painting it again whenever the window system asks, so the
    /// picture shows for the whole wait; user input waits until the console runs.
    void hold(int milliseconds);
};

} // namespace zx::shell
