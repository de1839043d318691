#pragma once

#include "AuditCatalogWindow.h"

#include <QPointer>

namespace zx::auditing {

/// "Standard Audit Actions": the audit actions with their active object and statement links, and
/// the "Object" and "Statement" links of the current action.
class Tfr_aud_sys_action : public AuditCatalogWindow
{
    Q_OBJECT
public:
    explicit Tfr_aud_sys_action(QWidget* parent = nullptr);
};

/// "Standard Audit SQL Statements and Operations": the statement audit options and their actions.
class Tfr_aud_sys_stmt_opt : public AuditCatalogWindow
{
    Q_OBJECT
public:
    explicit Tfr_aud_sys_stmt_opt(QWidget* parent = nullptr);
};

/// "Standard Audit Schema Object Auditing Operations": the operations per object type and their
/// actions.
class Tfr_aud_sys_obj_opt : public AuditCatalogWindow
{
    Q_OBJECT
public:
    explicit Tfr_aud_sys_obj_opt(QWidget* parent = nullptr);
};

/// "System Privileges": the database's system privileges.
class Tfr_sys_system_privilege : public AuditCatalogWindow
{
    Q_OBJECT
public:
    explicit Tfr_sys_system_privilege(QWidget* parent = nullptr);
};

extern QPointer<Tfr_aud_sys_action> fr_aud_sys_action;
extern QPointer<Tfr_aud_sys_stmt_opt> fr_aud_sys_stmt_opt;
extern QPointer<Tfr_aud_sys_obj_opt> fr_aud_sys_obj_opt;
extern QPointer<Tfr_sys_system_privilege> fr_sys_system_privilege;

} // namespace zx::auditing
