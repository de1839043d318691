#pragma once

#include <QString>
#include <QStringList>

#include <deque>

class QWidget;

namespace zx::ui {

/// Every file dialog of the console goes through here, so that tests can answer it. A queued answer
/// is returned unseen (an empty text answers Cancel); each request is recorded for asserts.
class FileDialog
{
public:
    struct Request
    {
        QString title;
        QStringList filters;
        int filterIndex = 0;
        QString defaultSuffix;
        bool save = true;
    };

    /// Asks for a file to write. filters are Qt name filters ("Excel (*.xlsx)"); filterIndex picks
    /// the selected one (0-based); a name typed without a suffix gets defaultSuffix. Empty on Cancel.
    static QString getSaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
        int filterIndex = 0, const QString& defaultSuffix = {});
    /// Asks for an existing file to read. Empty on Cancel.
    static QString getOpenFileName(
        QWidget* parent, const QString& title, const QStringList& filters, const QString& defaultSuffix = {});

    /// The next dialog returns this name without showing; an empty name is a Cancel.
    static void setNextFileName(const QString& fileName);
    static int pendingAnswers();
    /// Requests made since the last clear, oldest first.
    static QList<Request> requests();
    /// Dialogs asked for under the offscreen platform with no answer queued (they return Cancel).
    static int unansweredCount();
    static void clear();
    /// Under the offscreen platform, shows the real dialog to a request with no answer queued
    /// instead of cancelling it (for tests that look at the dialog itself).
    static void setShowUnanswered(bool show);

private:
    static QString ask(QWidget* parent, const Request& request);
};

} // namespace zx::ui
