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
    /// Shows it centred on the primary screen and paints it at once.
    void showCentred();
};

} // namespace zx::shell
