#include "OciLibrary.h"

#include "platform/db/ClientLibrary.h"
#include "platform/db/ServerError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <memory>

namespace zx::oci {

namespace {

constexpr auto libraryName = "libclntsh.so";

template<typename Function> void resolve(void* handle, Function& target, const char* name, QStringList& missing)
{
    target = reinterpret_cast<Function>(dlsym(handle, name));
    if (!target)
        missing.append(QString::fromLatin1(name));
}

/// Opens the first candidate that dlopen accepts; the reasons of the others go into tried.
void* openFirst(const QStringList& candidates, QStringList& tried)
{
    for (const QString& candidate : candidates) {
        if (void* handle = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        tried.append(QString::fromLocal8Bit(dlerror()));
    }
    return nullptr;
}

std::unique_ptr<OciLibrary> open()
{
    const QStringList candidates = OciLibrary::candidates(zx::db::ClientLibrary::path());
    QStringList tried;
    void* handle = openFirst(candidates, tried);
    if (!handle)
        throw zx::db::ServerError(-1,
            QStringLiteral("The Oracle client library could not be loaded; looked for: %1\n%2")
                .arg(candidates.join(QStringLiteral(", ")), tried.join(QLatin1Char('\n'))));
    auto library = std::make_unique<OciLibrary>();
    QStringList missing;
    resolve(handle, library->envNlsCreate, "OCIEnvNlsCreate", missing);
    resolve(handle, library->handleAlloc, "OCIHandleAlloc", missing);
    resolve(handle, library->handleFree, "OCIHandleFree", missing);
    resolve(handle, library->descriptorAlloc, "OCIDescriptorAlloc", missing);
    resolve(handle, library->descriptorFree, "OCIDescriptorFree", missing);
    resolve(handle, library->errorGet, "OCIErrorGet", missing);
    resolve(handle, library->serverAttach, "OCIServerAttach", missing);
    resolve(handle, library->serverDetach, "OCIServerDetach", missing);
    resolve(handle, library->attrSet, "OCIAttrSet", missing);
    resolve(handle, library->attrGet, "OCIAttrGet", missing);
    resolve(handle, library->sessionBegin, "OCISessionBegin", missing);
    resolve(handle, library->sessionEnd, "OCISessionEnd", missing);
    resolve(handle, library->passwordChange, "OCIPasswordChange", missing);
    resolve(handle, library->transCommit, "OCITransCommit", missing);
    resolve(handle, library->transRollback, "OCITransRollback", missing);
    resolve(handle, library->stmtPrepare2, "OCIStmtPrepare2", missing);
    resolve(handle, library->stmtRelease, "OCIStmtRelease", missing);
    resolve(handle, library->bindByName, "OCIBindByName", missing);
    resolve(handle, library->defineByPos, "OCIDefineByPos", missing);
    resolve(handle, library->stmtExecute, "OCIStmtExecute", missing);
    resolve(handle, library->stmtFetch2, "OCIStmtFetch2", missing);
    resolve(handle, library->paramGet, "OCIParamGet", missing);
    resolve(handle, library->lobGetLength2, "OCILobGetLength2", missing);
    resolve(handle, library->lobRead2, "OCILobRead2", missing);
    resolve(handle, library->breakCall, "OCIBreak", missing);
    if (!missing.isEmpty()) {
        dlclose(handle);
        throw zx::db::ServerError(
            -1, QStringLiteral("The Oracle client library lacks %1").arg(missing.join(QStringLiteral(", "))));
    }
    // The library stays loaded until the program ends, as its handles may live as long.
    zx::db::ClientLibrary::markLoaded();
    return library;
}

} // namespace

QStringList OciLibrary::candidates(const QString& configuredPath)
{
    QStringList list;
    if (!configuredPath.isEmpty()) {
        const QFileInfo info(configuredPath);
        list.append(info.isDir() ? QDir(configuredPath).filePath(QString::fromLatin1(libraryName)) : configuredPath);
    }
    // dlopen with a bare name searches LD_LIBRARY_PATH, the cache and the system folders.
    list.append(QString::fromLatin1(libraryName));
    const QString home = qEnvironmentVariable("ORACLE_HOME");
    if (!home.isEmpty())
        list.append(QDir(home).filePath(QStringLiteral("lib/%1").arg(QString::fromLatin1(libraryName))));
    return list;
}

const OciLibrary& OciLibrary::load()
{
    // Only a successful load is kept: a later logon tries again after the path was corrected.
    static std::unique_ptr<OciLibrary> loaded;
    if (!loaded)
        loaded = open();
    return *loaded;
}

} // namespace zx::oci
