-- Version: 2.8.73
-- Grants as the privilege windows read them: every user ('User') and role ('Role', PUBLIC among
-- them) that can receive a grant, the roles granted to them (DBA_ROLE_PRIVS), their system
-- privileges (DBA_SYS_PRIVS) and object privileges (DBA_TAB_PRIVS), and the privilege names.

CREATE VIEW v_acm_grantee AS
SELECT u.username AS "ROWID", u.username AS GRANTEE, 'User' AS GRANTEE_TYPE
  FROM sys_user u
 UNION ALL
SELECT r.role, r.role, 'Role'
  FROM sys_role r
 UNION ALL
SELECT 'PUBLIC', 'PUBLIC', 'Role';

CREATE VIEW v_acm_sys_dba_role_privs AS
SELECT g.grantee || '/' || g.granted_role AS "ROWID",
       g.grantee AS GRANTEE,
       g.granted_role AS GRANTED_ROLE,
       g.admin_option AS ADMIN_OPTION,
       g.default_role AS DEFAULT_ROLE
  FROM sys_role_grant g;


CREATE VIEW v_acm_priv_sys AS
SELECT p.grantee || '/' || p.privilege AS "ROWID",
       p.grantee AS GRANTEE,
       CASE WHEN EXISTS (SELECT 1 FROM sys_user u WHERE u.username = p.grantee) THEN 'User' ELSE 'Role' END
           AS GRANTEE_TYPE,
       p.privilege AS PRIVILEGE,
       p.admin_option AS ADMIN_OPTION
  FROM sys_sys_priv p;

CREATE VIEW v_acm_priv_obj AS
SELECT p.grantee || '/' || p.owner || '.' || p.table_name || '/' || p.grantor || '/' || p.privilege AS "ROWID",
       p.grantee AS GRANTEE,
       CASE WHEN EXISTS (SELECT 1 FROM sys_user u WHERE u.username = p.grantee) THEN 'User' ELSE 'Role' END
           AS GRANTEE_TYPE,
       p.owner AS OWNER,
       p.table_name AS TABLE_NAME,
       p.grantor AS GRANTOR,
       p.privilege AS PRIVILEGE,
       p.grantable AS GRANTABLE,
       p.hierarchy AS HIERARCHY
  FROM sys_tab_priv p;

CREATE VIEW v_acm_sys_table_privilege_map AS
SELECT CAST(m.privilege AS TEXT) AS "ROWID", m.privilege AS PRIVILEGE, m.name AS NAME
  FROM sys_table_privilege_map m;

CREATE VIEW v_acm_sys_table_privilege AS
SELECT p.object_type || '/' || p.priv_name AS "ROWID", p.object_type AS OBJECT_TYPE, p.priv_name AS PRIV_NAME
  FROM sys_obj_type_priv p;

CREATE VIEW v_acm_sys_table_priv_obj_type AS
SELECT DISTINCT p.object_type AS "ROWID", p.object_type AS OBJECT_TYPE
  FROM sys_obj_type_priv p;

-- The administration views and procedures, granted to the product roles by the tab whose windows
-- read or call them.
WITH granted(object_name, privilege, tab) AS (
    VALUES ('V_ACM_SYS_DBA_TS_QUOTAS', 'SELECT', 'Security'), ('V_ACM_ROLE', 'SELECT', 'Security'),
           ('V_ACM_SYS_DBA_PROFILES', 'SELECT', 'Security'), ('V_ACM_GRANTEE', 'SELECT', 'Security'),
           ('V_ACM_SYS_DBA_ROLE_PRIVS', 'SELECT', 'Security'), ('V_ACM_PRIV_SYS', 'SELECT', 'Security'),
           ('V_ACM_PRIV_OBJ', 'SELECT', 'Security'), ('V_ACM_SYS_TABLE_PRIVILEGE_MAP', 'SELECT', 'Security'),
           ('V_ACM_SYS_TABLE_PRIVILEGE', 'SELECT', 'Security'), ('V_ACM_SYS_TABLE_PRIV_OBJ_TYPE', 'SELECT', 'Security'),
           ('V_SYS_SYSTEM_PRIVILEGE_MAP', 'SELECT', 'Security'), ('V_SYS_OBJECTS', 'SELECT', 'Security'),
           ('P_ACM_USER_QUOTA', 'EXECUTE', 'Security'), ('P_ACM_ROLE_CREATE', 'EXECUTE', 'Security'),
           ('P_ACM_ROLE_ALTER', 'EXECUTE', 'Security'), ('P_ACM_ROLE_DROP', 'EXECUTE', 'Security'),
           ('P_ACM_PRIV_OBJ_GRANT', 'EXECUTE', 'Security'), ('P_ACM_PRIV_OBJ_REVOKE', 'EXECUTE', 'Security'),
           ('P_ACM_PRIV_SYS_GRANT', 'EXECUTE', 'Security'), ('P_ACM_PRIV_SYS_REVOKE', 'EXECUTE', 'Security'),
           ('P_ACM_PRIV_ROLE_GRANT', 'EXECUTE', 'Security'), ('P_ACM_PRIV_ROLE_REVOKE', 'EXECUTE', 'Security'),
           ('P_ACM_PRIV_ROLE_DEFAULT', 'EXECUTE', 'Security'),
           ('V_ACM_USER', 'SELECT', 'Administration'), ('V_SYS_ERROR_LOG', 'SELECT', 'Administration'),
           ('V_SYS_TRIGGER', 'SELECT', 'Administration'), ('V_SYS_MANAGE_ACC', 'SELECT', 'Administration'),
           ('V_SYS_MANAGE_AUD', 'SELECT', 'Administration'), ('V_SYS_MANAGE_RTP_DDL', 'SELECT', 'Administration'),
           ('V_SYS_MANAGE_RTP_DML', 'SELECT', 'Administration'),
           ('V_SYS_MANAGE_AUD_SCHED_JOB', 'SELECT', 'Administration'),
           ('V_SYS_MANAGE_AUD_SCHED_JOB_LOG', 'SELECT', 'Administration'), ('V_SYS_PARAM', 'SELECT', 'Administration'),
           ('V_SYS_JOB_SCHEDULER', 'SELECT', 'Administration'), ('V_SYS_JOB_CLASSIC', 'SELECT', 'Administration'),
           ('P_SYS_ERROR_LOG_DEL', 'EXECUTE', 'Administration'), ('P_SYS_MANAGE_ACC', 'EXECUTE', 'Administration'),
           ('P_SYS_MANAGE_RTP_DDL', 'EXECUTE', 'Administration'),
           ('P_SYS_MANAGE_AUD_SCHED_JOB', 'EXECUTE', 'Administration'),
           ('P_SYS_MANAGE_AUD', 'EXECUTE', 'Administration'), ('P_ACC_SILENT', 'EXECUTE', 'Administration'),
           ('P_AUD_MAP', 'EXECUTE', 'Administration'), ('P_RTP_DML_MAP', 'EXECUTE', 'Administration'),
           ('P_RTP_DML_RTC', 'EXECUTE', 'Administration'), ('P_SYS_TRAIL_TRANS', 'EXECUTE', 'Administration'),
           ('V_SYS_POL_DEBUG', 'SELECT', 'Audit Policies'),
           ('P_SYS_POL_DEBUG_DEL', 'EXECUTE', 'Audit Policies')
)
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', g.object_name, 'ZANTORIX', g.privilege
  FROM granted g
  JOIN zantorix_role_tab r ON r.tab = g.tab;
