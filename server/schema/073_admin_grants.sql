-- Version: 2.8.73
-- Grantees and role grants as the privilege windows read them: every user ('User') and role
-- ('Role') that can receive a grant, and the roles granted to them (DBA_ROLE_PRIVS).

CREATE VIEW v_acm_grantee AS
SELECT u.username AS "ROWID", u.username AS GRANTEE, 'User' AS GRANTEE_TYPE
  FROM sys_user u
 UNION ALL
SELECT r.role, r.role, 'Role'
  FROM sys_role r;

CREATE VIEW v_acm_sys_dba_role_privs AS
SELECT g.grantee || '/' || g.granted_role AS "ROWID",
       g.grantee AS GRANTEE,
       g.granted_role AS GRANTED_ROLE,
       g.admin_option AS ADMIN_OPTION,
       g.default_role AS DEFAULT_ROLE
  FROM sys_role_grant g;
