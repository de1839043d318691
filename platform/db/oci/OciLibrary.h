#pragma once

#include "OciApi.h"

#include <QString>
#include <QStringList>

namespace zx::oci {

/// The Oracle client library, opened once with dlopen, and the entry points the driver calls.
struct OciLibrary
{
    OCIEnvNlsCreate_t envNlsCreate = nullptr;
    OCIHandleAlloc_t handleAlloc = nullptr;
    OCIHandleFree_t handleFree = nullptr;
    OCIDescriptorAlloc_t descriptorAlloc = nullptr;
    OCIDescriptorFree_t descriptorFree = nullptr;
    OCIErrorGet_t errorGet = nullptr;
    OCIServerAttach_t serverAttach = nullptr;
    OCIServerDetach_t serverDetach = nullptr;
    OCIAttrSet_t attrSet = nullptr;
    OCIAttrGet_t attrGet = nullptr;
    OCISessionBegin_t sessionBegin = nullptr;
    OCISessionEnd_t sessionEnd = nullptr;
    OCIPasswordChange_t passwordChange = nullptr;
    OCITransCommit_t transCommit = nullptr;
    OCITransRollback_t transRollback = nullptr;
    OCIStmtPrepare2_t stmtPrepare2 = nullptr;
    OCIStmtRelease_t stmtRelease = nullptr;
    OCIBindByName_t bindByName = nullptr;
    OCIDefineByPos_t defineByPos = nullptr;
    OCIStmtExecute_t stmtExecute = nullptr;
    OCIStmtFetch2_t stmtFetch2 = nullptr;
    OCIParamGet_t paramGet = nullptr;
    OCILobGetLength2_t lobGetLength2 = nullptr;
    OCILobRead2_t lobRead2 = nullptr;
    OCIBreak_t breakCall = nullptr;

    /// The library of the client-library path (a file, or a folder holding libclntsh.so), else
    /// libclntsh.so through the system's search path and ORACLE_HOME/lib. Loaded at the first call;
    /// throws ServerError naming every place looked at when none could be opened or lacks an entry.
    static const OciLibrary& load();

    /// Where load() looks, in order, for a client-library path (empty: not set).
    static QStringList candidates(const QString& configuredPath);
};

} // namespace zx::oci
