#pragma once

#include "AuditSettingWindow.h"

#include <QPointer>

namespace zx::auditing {

/// "Statement [System Privilege] Audits": the statement audit settings, with NoAudit.
class Tfr_aud_std_sys_stm : public AuditSettingWindow
{
    Q_OBJECT
public:
    explicit Tfr_aud_std_sys_stm(QWidget* parent = nullptr);
};

/// "Object Privilege Audits": the object audit settings, one row per operation, with NoAudit.
class Tfr_aud_std_object_tab : public AuditSettingWindow
{
    Q_OBJECT
public:
    explicit Tfr_aud_std_object_tab(QWidget* parent = nullptr);
};

/// "Object Privilege Audits - Oracle Classic": one row per object, one column per operation.
class Tfr_aud_std_object : public AuditSettingWindow
{
    Q_OBJECT
public:
    explicit Tfr_aud_std_object(QWidget* parent = nullptr);
};

extern QPointer<Tfr_aud_std_sys_stm> fr_aud_std_sys_stm;
extern QPointer<Tfr_aud_std_object_tab> fr_aud_std_object_tab;
extern QPointer<Tfr_aud_std_object> fr_aud_std_object;

} // namespace zx::auditing
