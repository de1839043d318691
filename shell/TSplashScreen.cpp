#include "TSplashScreen.h"

#include "platform/ui/JpegImage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace zx::shell {

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(zx::ui::JpegImage::load(QStringLiteral(":/pictures/product.jpg"))));
    auto* name = new QLabel(QStringLiteral("Zantorix\u2122"), this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 12);
    big.setBold(true);
    name->setFont(big);
    auto* target = new QLabel(QStringLiteral("for Oracle Database"), this);
    auto* web = new QLabel(QStringLiteral("www.zantorix.example"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    for (QLabel* label : {picture, name, target, web}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}

void TSplashScreen::showCentred()
{
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // A window system maps a new window some time after show(); what is painted before is lost.
    const QDeadlineTimer mapped(500);
    while (!(windowHandle() && windowHandle()->isExposed()) && !mapped.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
}

void TSplashScreen::hold(int milliseconds)
{
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zx::shell
