#pragma once

#include <QFileIconProvider>
#include <QObject>

class QPrintDialog;

namespace zx::ui {

/// Icons and types of the files a dialog lists, told from their names alone. Qt's own providers
/// open every file whose name does not say its type, to sniff its content; opening and closing a
/// database file (or its -wal or -shm) in this process would release SQLite's locks on it.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    /// The one provider every listing of the programs uses.
    static NameOnlyIconProvider* instance();
};

/// Keeps Qt's print dialog from listing folders its own way (installed by Application): its
/// "Print To File" browse button asks through FileDialog, and the completer of its file name lists
/// with NameOnlyIconProvider.
class PrintDialogFileGuard : public QObject
{
    Q_OBJECT

public:
    static void install();
    /// Rewires one print dialog (done when one is shown); false when its file choice was not found.
    static bool guard(QPrintDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace zx::ui
