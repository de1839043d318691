#include "StandardIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>

namespace zx::ui {

namespace {

/// Stands for a standard icon of the application style and reads the style's pictures when first
/// painted or measured: a start-up that creates every window decodes only the icons it shows.
class StyleIconEngine : public QIconEngine
{
public:
    explicit StyleIconEngine(QStyle::StandardPixmap which)
        : m_which(which)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    /// The style has a picture for every standard icon the programs use: known without reading it
    /// (buttons ask while they measure themselves).
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("zx::StyleIconEngine"); }
    QIconEngine* clone() const override { return new StyleIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!m_read) {
            m_icon = QApplication::style()->standardIcon(m_which);
            m_read = true;
        }
        return m_icon;
    }

    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_read = false;
};

} // namespace

QIcon standardIcon(QStyle::StandardPixmap which)
{
    static QHash<int, QIcon> icons;
    auto found = icons.find(int(which));
    if (found == icons.end())
        found = icons.insert(int(which), QIcon(new StyleIconEngine(which)));
    return *found;
}

} // namespace zx::ui
