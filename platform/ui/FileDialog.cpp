#include "FileDialog.h"

#include "FileListing.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace zx::ui {

namespace {
struct State
{
    std::deque<QString> answers;
    QList<FileDialog::Request> requests;
    int unanswered = 0;
    bool showUnanswered = false;
};

State& state()
{
    static State s;
    return s;
}

QString withSuffix(const QString& fileName, const QString& suffix)
{
    if (fileName.isEmpty() || suffix.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}
} // namespace

QString FileDialog::getSaveFileName(
    QWidget* parent, const QString& title, const QStringList& filters, int filterIndex, const QString& defaultSuffix)
{
    return ask(parent, {title, filters, filterIndex, defaultSuffix, true});
}

QString FileDialog::getOpenFileName(
    QWidget* parent, const QString& title, const QStringList& filters, const QString& defaultSuffix)
{
    return ask(parent, {title, filters, 0, defaultSuffix, false});
}

QString FileDialog::ask(QWidget* parent, const Request& request)
{
    State& s = state();
    s.requests.append(request);
    if (!s.answers.empty()) {
        const QString answer = s.answers.front();
        s.answers.pop_front();
        return request.save ? withSuffix(answer, request.defaultSuffix) : answer;
    }
    // Under test nobody could answer a real dialog: count it and cancel instead of blocking.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && !s.showUnanswered) {
        ++s.unanswered;
        qWarning("FileDialog: no answer queued for \"%s\"", qPrintable(request.title));
        return {};
    }
    QFileDialog dialog(parent, request.title);
    // Qt's own dialog with a provider that never opens the files it lists (see FileListing.h), set
    // before it lists a folder; a desktop's dialog would sniff them.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(NameOnlyIconProvider::instance());
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void FileDialog::setNextFileName(const QString& fileName)
{
    state().answers.push_back(fileName);
}

int FileDialog::pendingAnswers()
{
    return int(state().answers.size());
}

QList<FileDialog::Request> FileDialog::requests()
{
    return state().requests;
}

int FileDialog::unansweredCount()
{
    return state().unanswered;
}

void FileDialog::clear()
{
    state() = State();
}

void FileDialog::setShowUnanswered(bool show)
{
    state().showUnanswered = show;
}

} // namespace zx::ui
