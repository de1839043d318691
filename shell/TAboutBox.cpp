#include "TAboutBox.h"

#include "platform/ui/JpegImage.h"
#include "platform/ui/NamedWidget.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::shell {

QPointer<TAboutBox> AboutBox;

const QUrl TAboutBox::webPage(QStringLiteral("https://www.zantorix.example"));
std::function<void(const QUrl&)> TAboutBox::openPage = [](const QUrl& url) { QDesktopServices::openUrl(url); };

namespace {

constexpr int tickMs = 100;
constexpr int alphaStep = 10;
constexpr int alphaShown = 250;

void colour(QLabel* label, const char* rgb)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(rgb)));
}

QLabel* centred(QWidget* parent, const QString& text, int pointsMore = 0, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointsMore);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Zantorix"));
    setModal(true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(tickMs);

    auto* picture = ui::named<QLabel>(this, QStringLiteral("ProgramIcon"));
    picture->setPixmap(QPixmap::fromImage(ui::JpegImage::load(QStringLiteral(":/pictures/product.jpg"))));
    picture->setAlignment(Qt::AlignCenter);
    auto* version = new QHBoxLayout;
    version->addStretch(1);
    version->addWidget(new QLabel(QStringLiteral("Version:"), this));
    version->addWidget(ui::named<QLabel>(this, QStringLiteral("Version"), QStringLiteral("2.8.1")));
    version->addStretch(1);
    Label_Web = centred(this, webPage.host());
    Label_Web->setObjectName(QStringLiteral("Label_Web"));
    Label_Web->setToolTip(QStringLiteral("The Zantorix Software web page"));
    Label_Web->setCursor(Qt::PointingHandCursor);
    Label_Web->installEventFilter(this);
    colour(Label_Web, "#E10000");
    Button_OK = ui::named<QPushButton>(this, QStringLiteral("Button_OK"), QStringLiteral("OK"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_OK);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(centred(this, QStringLiteral("Zantorix\u2122"), 8, true));
    layout->addWidget(centred(this, QStringLiteral("for Oracle Database")));
    layout->addLayout(version);
    layout->addWidget(Label_Web);
    layout->addWidget(
        centred(this, QStringLiteral("Copyright \u00A9 2026 Zantorix Software. All rights reserved."), -1));
    layout->addLayout(buttons);

    setAlpha(0);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setAlpha(int alpha)
{
    m_alpha = alpha;
    setWindowOpacity(alpha / 255.0);
}

void TAboutBox::FormActivate()
{
    if (!Timer1->isActive() && m_alpha < alphaShown)
        Timer1->start();
}

void TAboutBox::Timer1Timer()
{
    if (m_alpha >= alphaShown) {
        Timer1->stop();
        return;
    }
    setAlpha(m_alpha + alphaStep);
}

void TAboutBox::FormClose()
{
    Timer1->stop();
    setAlpha(0);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    // However the box closes (OK, Escape, the close box), the next showing fades in again.
    FormClose();
    QDialog::hideEvent(event);
}

void TAboutBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label_Web) {
        switch (event->type()) {
        case QEvent::Enter:
            colour(Label_Web, "#000080");
            break;
        case QEvent::Leave:
            colour(Label_Web, "#FF0000");
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                openPage(webPage);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zx::shell
