#include "LongCallBox.h"

#include "NamedWidget.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace zx::ui {

namespace {

/// How often the box looks whether the call has ended, and asks a stopping call again to stop.
constexpr int pollMs = 20;

} // namespace

LongCallBox::LongCallBox(QWidget* parent)
    : QDialog(parent)
    , m_text(named<QLabel>(this, QStringLiteral("longCallText"), QStringLiteral("Waiting for the server ...")))
    , m_stop(named<QPushButton>(this, QStringLiteral("longCallStop"), QStringLiteral("Stop")))
{
    setObjectName(QStringLiteral("LongCallBox"));
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowModality(Qt::ApplicationModal);
    // The box goes when the call has ended. Its title bar asks for no buttons; a window manager
    // that shows a close button all the same gets Stop from it (QDialog closes through reject()).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_stop);
    connect(m_stop, &QPushButton::clicked, this, &LongCallBox::stop);
}

void LongCallBox::install()
{
    zx::db::Session::setLongCallWait(&LongCallBox::wait);
}

void LongCallBox::wait(const std::function<bool()>& ended, const std::function<void()>& cancel)
{
    if (ended())
        return;
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    LongCallBox box(parent);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended())
            loop.quit();
        else if (box.m_stopping)
            cancel();
    });
    poll.start();
    box.show();
    box.m_stop->setFocus();
    loop.exec();
    box.hide();
}

void LongCallBox::reject()
{
    // Escape stops the call; the box stays until the call has ended.
    stop();
}

void LongCallBox::stop()
{
    if (m_stopping)
        return;
    m_stopping = true;
    m_text->setText(QStringLiteral("Stopping ..."));
    m_stop->setEnabled(false);
}

} // namespace zx::ui
