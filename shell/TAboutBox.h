#pragma once

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace zx::shell {

/// "About Zantorix": the product, its version and its maker, fading in over about 2.5 seconds
/// every time it is shown. A click on the web address opens the maker's page in the browser.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// The maker's web page.
    static const QUrl webPage;
    /// Opens a web page in the default browser; tests put their own in its place.
    static std::function<void(const QUrl&)> openPage;

    QLabel* Label_Web;
    QPushButton* Button_OK;
    QTimer* const Timer1;

    /// 0 (transparent) to 255 (opaque), in steps of 10 up to 250.
    int alphaBlendValue() const { return m_alpha; }

    void FormActivate();
    void Timer1Timer();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAlpha(int alpha);

    int m_alpha = 0;
};

/// The one About box, null before it is created and after it is freed.
extern QPointer<TAboutBox> AboutBox;

} // namespace zx::shell
