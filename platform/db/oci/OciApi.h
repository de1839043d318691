#pragma once

// The part of the Oracle Call Interface the driver uses, declared from Oracle's public OCI
// documentation (handle and descriptor types, attribute numbers, data type codes, return codes).
// The client library is loaded at run time, so these are the types of function pointers.

#include <cstddef>
#include <cstdint>

namespace zx::oci {

using sword = int32_t;
using sb1 = int8_t;
using ub1 = uint8_t;
using sb2 = int16_t;
using ub2 = uint16_t;
using sb4 = int32_t;
using ub4 = uint32_t;
using oraub8 = uint64_t;
using OraText = unsigned char;

/// Every OCI handle and descriptor is opaque to the caller.
using Handle = void;

// Return codes.
constexpr sword OCI_SUCCESS = 0;
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
constexpr sword OCI_NO_DATA = 100;
constexpr sword OCI_ERROR = -1;
constexpr sword OCI_INVALID_HANDLE = -2;

// Modes.
constexpr ub4 OCI_DEFAULT = 0x0;
constexpr ub4 OCI_THREADED = 0x1;
constexpr ub4 OCI_AUTH = 0x8;
constexpr ub4 OCI_CRED_RDBMS = 1;
constexpr ub4 OCI_NTV_SYNTAX = 1;
constexpr ub2 OCI_FETCH_NEXT = 0x02;
constexpr ub1 OCI_ONE_PIECE = 0;
constexpr ub1 SQLCS_IMPLICIT = 1;
constexpr ub2 AL32UTF8 = 873;

// Handle types.
constexpr ub4 OCI_HTYPE_ENV = 1;
constexpr ub4 OCI_HTYPE_ERROR = 2;
constexpr ub4 OCI_HTYPE_SVCCTX = 3;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_HTYPE_BIND = 5;
constexpr ub4 OCI_HTYPE_DEFINE = 6;
constexpr ub4 OCI_HTYPE_SERVER = 8;
constexpr ub4 OCI_HTYPE_SESSION = 9;

// Descriptor types.
constexpr ub4 OCI_DTYPE_LOB = 50;
constexpr ub4 OCI_DTYPE_PARAM = 53;

// Attributes.
constexpr ub4 OCI_ATTR_DATA_SIZE = 1;
constexpr ub4 OCI_ATTR_DATA_TYPE = 2;
constexpr ub4 OCI_ATTR_NAME = 4;
constexpr ub4 OCI_ATTR_PRECISION = 5;
constexpr ub4 OCI_ATTR_SCALE = 6;
constexpr ub4 OCI_ATTR_SERVER = 6;
constexpr ub4 OCI_ATTR_SESSION = 7;
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;
constexpr ub4 OCI_ATTR_USERNAME = 22;
constexpr ub4 OCI_ATTR_PASSWORD = 23;
constexpr ub4 OCI_ATTR_STMT_TYPE = 24;
constexpr ub4 OCI_ATTR_ROWS_FETCHED = 197;

// External data types.
constexpr ub2 SQLT_CHR = 1;
constexpr ub2 SQLT_NUM = 2;
constexpr ub2 SQLT_INT = 3;
constexpr ub2 SQLT_FLT = 4;
constexpr ub2 SQLT_STR = 5;
constexpr ub2 SQLT_LNG = 8;
constexpr ub2 SQLT_DAT = 12;
constexpr ub2 SQLT_BFLOAT = 21;
constexpr ub2 SQLT_BDOUBLE = 22;
constexpr ub2 SQLT_AFC = 96;
constexpr ub2 SQLT_RDD = 104;
constexpr ub2 SQLT_CLOB = 112;
constexpr ub2 SQLT_ODT = 156;
constexpr ub2 SQLT_TIMESTAMP = 187;
constexpr ub2 SQLT_TIMESTAMP_TZ = 188;
constexpr ub2 SQLT_IBFLOAT = 100;
constexpr ub2 SQLT_IBDOUBLE = 101;
constexpr ub2 SQLT_TIMESTAMP_LTZ = 232;

// Statement types.
constexpr ub2 OCI_STMT_SELECT = 1;

/// The date and time of an OCIDate (SQLT_ODT).
struct OCITime
{
    ub1 hh;
    ub1 mi;
    ub1 ss;
};

struct OCIDate
{
    sb2 yyyy;
    ub1 mm;
    ub1 dd;
    OCITime time;
};

extern "C" {
using OCIEnvNlsCreate_t = sword (*)(Handle** envp, ub4 mode, void* ctxp, void* malocfp, void* ralocfp, void* mfreefp,
    size_t xtramem_sz, void** usrmempp, ub2 charset, ub2 ncharset);
using OCIHandleAlloc_t
    = sword (*)(const Handle* parenth, Handle** hndlpp, ub4 type, size_t xtramem_sz, void** usrmempp);
using OCIHandleFree_t = sword (*)(Handle* hndlp, ub4 type);
using OCIDescriptorAlloc_t
    = sword (*)(const Handle* parenth, Handle** descpp, ub4 type, size_t xtramem_sz, void** usrmempp);
using OCIDescriptorFree_t = sword (*)(Handle* descp, ub4 type);
using OCIErrorGet_t
    = sword (*)(Handle* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep, OraText* bufp, ub4 bufsiz, ub4 type);
using OCIServerAttach_t = sword (*)(Handle* srvhp, Handle* errhp, const OraText* dblink, sb4 dblink_len, ub4 mode);
using OCIServerDetach_t = sword (*)(Handle* srvhp, Handle* errhp, ub4 mode);
using OCIAttrSet_t
    = sword (*)(Handle* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype, Handle* errhp);
using OCIAttrGet_t
    = sword (*)(const Handle* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype, Handle* errhp);
using OCISessionBegin_t = sword (*)(Handle* svchp, Handle* errhp, Handle* usrhp, ub4 credt, ub4 mode);
using OCISessionEnd_t = sword (*)(Handle* svchp, Handle* errhp, Handle* usrhp, ub4 mode);
using OCIPasswordChange_t = sword (*)(Handle* svchp, Handle* errhp, const OraText* user_name, ub4 usernm_len,
    const OraText* opasswd, ub4 opasswd_len, const OraText* npasswd, ub4 npasswd_len, ub4 mode);
using OCITransCommit_t = sword (*)(Handle* svchp, Handle* errhp, ub4 flags);
using OCITransRollback_t = sword (*)(Handle* svchp, Handle* errhp, ub4 flags);
using OCIStmtPrepare2_t = sword (*)(Handle* svchp, Handle** stmthp, Handle* errhp, const OraText* stmttext,
    ub4 stmt_len, const OraText* key, ub4 keylen, ub4 language, ub4 mode);
using OCIStmtRelease_t = sword (*)(Handle* stmthp, Handle* errhp, const OraText* key, ub4 keylen, ub4 mode);
using OCIBindByName_t
    = sword (*)(Handle* stmtp, Handle** bindpp, Handle* errhp, const OraText* placeholder, sb4 placeh_len, void* valuep,
        sb4 value_sz, ub2 dty, void* indp, ub2* alenp, ub2* rcodep, ub4 maxarr_len, ub4* curelep, ub4 mode);
using OCIDefineByPos_t = sword (*)(Handle* stmtp, Handle** defnpp, Handle* errhp, ub4 position, void* valuep,
    sb4 value_sz, ub2 dty, void* indp, ub2* rlenp, ub2* rcodep, ub4 mode);
using OCIStmtExecute_t = sword (*)(Handle* svchp, Handle* stmtp, Handle* errhp, ub4 iters, ub4 rowoff,
    const Handle* snap_in, Handle* snap_out, ub4 mode);
using OCIStmtFetch2_t = sword (*)(Handle* stmtp, Handle* errhp, ub4 nrows, ub2 orientation, sb4 scrollOffset, ub4 mode);
using OCIParamGet_t = sword (*)(const Handle* hndlp, ub4 htype, Handle* errhp, void** parmdpp, ub4 pos);
using OCILobGetLength2_t = sword (*)(Handle* svchp, Handle* errhp, Handle* locp, oraub8* lenp);
using OCILobRead2_t = sword (*)(Handle* svchp, Handle* errhp, Handle* locp, oraub8* byte_amtp, oraub8* char_amtp,
    oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void* ctxp, void* cbfp, ub2 csid, ub1 csfrm);
using OCIBreak_t = sword (*)(Handle* hndlp, Handle* errhp);
}

} // namespace zx::oci
