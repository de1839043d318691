#include "FileListing.h"

#include "FileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPrintDialog>

namespace zx::ui {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isRoot())
        return QStringLiteral("Drive");
    if (info.isDir())
        return QStringLiteral("Folder");
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mime.isDefault() || mime.comment().isEmpty() ? QStringLiteral("File") : mime.comment();
}

NameOnlyIconProvider* NameOnlyIconProvider::instance()
{
    static NameOnlyIconProvider provider;
    return &provider;
}

void PrintDialogFileGuard::install()
{
    qApp->installEventFilter(new PrintDialogFileGuard(qApp));
}

bool PrintDialogFileGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QPrintDialog*>(watched))
            guard(dialog);
    return QObject::eventFilter(watched, event);
}

bool PrintDialogFileGuard::guard(QPrintDialog* dialog)
{
    // Qt's names for the parts of its print dialog that choose the output file.
    auto* browse = dialog->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!browse || !fileName)
        return false;
    if (browse->property("zxGuarded").toBool())
        return true;
    browse->setProperty("zxGuarded", true);
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, dialog, [dialog, fileName] {
        const QString path = FileDialog::getSaveFileName(
            dialog, QStringLiteral("Print To File ..."), {QStringLiteral("PDF (*.pdf)")}, 0, QStringLiteral("pdf"));
        if (!path.isEmpty())
            fileName->setText(QDir::toNativeSeparators(path));
    });
    auto* listing = new QFileSystemModel(fileName);
    listing->setIconProvider(NameOnlyIconProvider::instance());
    listing->setRootPath(QDir::homePath());
    fileName->setCompleter(new QCompleter(listing, fileName));
    return true;
}

} // namespace zx::ui
