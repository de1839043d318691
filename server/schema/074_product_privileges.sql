-- Version: 2.8.74
-- The system privileges the product roles carry: what their holders may do to accounts, roles and
-- grants by Oracle's rules (the administration procedures check them; docs/architecture.md says why).
-- An administrator creates, changes and drops users and roles and grants any role, system privilege
-- and object privilege; an account manager creates, changes and drops users, creates roles and
-- grants CONNECT; the security analyst and the auditor change no account.
INSERT OR IGNORE INTO sys_sys_priv(grantee, privilege, admin_option)
VALUES ('ZANTORIX_ADMIN', 'CREATE USER', 'NO'), ('ZANTORIX_ADMIN', 'ALTER USER', 'NO'),
       ('ZANTORIX_ADMIN', 'DROP USER', 'NO'), ('ZANTORIX_ADMIN', 'CREATE ROLE', 'NO'),
       ('ZANTORIX_ADMIN', 'ALTER ANY ROLE', 'NO'), ('ZANTORIX_ADMIN', 'DROP ANY ROLE', 'NO'),
       ('ZANTORIX_ADMIN', 'GRANT ANY ROLE', 'NO'), ('ZANTORIX_ADMIN', 'GRANT ANY PRIVILEGE', 'NO'),
       ('ZANTORIX_ADMIN', 'GRANT ANY OBJECT PRIVILEGE', 'NO'),
       ('ZANTORIX_ACCTMGR', 'CREATE USER', 'NO'), ('ZANTORIX_ACCTMGR', 'ALTER USER', 'NO'),
       ('ZANTORIX_ACCTMGR', 'DROP USER', 'NO'), ('ZANTORIX_ACCTMGR', 'CREATE ROLE', 'NO');

-- (A file whose CONNECT role was dropped gets no grant of it.)
INSERT OR IGNORE INTO sys_role_grant(grantee, granted_role, admin_option, default_role)
SELECT 'ZANTORIX_ACCTMGR', role, 'YES', 'YES' FROM sys_role WHERE role = 'CONNECT';
