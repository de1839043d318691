-- Version: 2.9.9
-- Logons need CREATE SESSION: the schema owner holds it directly and every product role carries it,
-- as an installation grants it. The users' list shows a lock that failed logons brought at once,
-- also when it still waits beside the database to be written; the product role grants show each
-- account its own, and all of them to the schema owner and to the roles of the Administration tab.

INSERT OR IGNORE INTO sys_sys_priv(grantee, privilege, admin_option)
VALUES ('ZANTORIX', 'CREATE SESSION', 'NO');
INSERT OR IGNORE INTO sys_sys_priv(grantee, privilege, admin_option)
SELECT role, 'CREATE SESSION', 'NO' FROM zantorix_role;
-- The benchmark's test accounts hold it directly too: its security commands grant and revoke CONNECT
-- of ZANTORIXTESTDEV01, which must not lock that account out of the next run.
INSERT OR IGNORE INTO sys_sys_priv(grantee, privilege, admin_option)
SELECT username, 'CREATE SESSION', 'NO' FROM sys_user
WHERE username IN ('ZANTORIXTESTAPP01', 'ZANTORIXTESTDEV01', 'ZANTORIXTESTDEV02', 'ZANTORIXTESTDBA01');

-- zx_logon_lock(username): one row with the moment (locked_at, a DATE) failed logons recorded
-- beside the database locked the account, none when they did not. Both branches give LOCK_DATE
-- from a column declared DATE, so the list describes it as a date.
DROP VIEW v_acm_user;
CREATE VIEW v_acm_user AS
SELECT u.username AS "ROWID",
       u.username AS USERNAME,
       u.user_id AS USER_ID,
       CASE u.pass_mode
           WHEN 'BY' THEN 'PASSWORD'
           WHEN 'EXTERNALLY' THEN 'EXTERNAL'
           ELSE 'GLOBAL'
       END AS PASS_MODE,
       u.external_name AS EXTERNAL_NAME,
       s.status AS ACCOUNT_STATUS,
       u.lock_date AS LOCK_DATE,
       u.expiry_date AS EXPIRY_DATE,
       u.default_tablespace AS DEFAULT_TABLESPACE,
       u.temporary_tablespace AS TEMPORARY_TABLESPACE,
       u.created AS CREATED,
       p.name AS PROFILE
  FROM sys_user u
  JOIN sys_account_status s ON s.status_id = u.status_id
  JOIN sys_profile p ON p.profile_id = u.profile_id
 WHERE u.status_id & 12 <> 0 OR NOT EXISTS (SELECT 1 FROM zx_logon_lock(u.username))
UNION ALL
SELECT u.username,
       u.username,
       u.user_id,
       CASE u.pass_mode
           WHEN 'BY' THEN 'PASSWORD'
           WHEN 'EXTERNALLY' THEN 'EXTERNAL'
           ELSE 'GLOBAL'
       END,
       u.external_name,
       s.status,
       l.locked_at,
       u.expiry_date,
       u.default_tablespace,
       u.temporary_tablespace,
       u.created,
       p.name
  FROM sys_user u
  JOIN zx_logon_lock(u.username) l
  JOIN sys_account_status s ON s.status_id = u.status_id | 4
  JOIN sys_profile p ON p.profile_id = u.profile_id
 WHERE u.status_id & 12 = 0;

DROP VIEW v_zantorix_user_role;
CREATE VIEW v_zantorix_user_role AS
WITH RECURSIVE enabled(name) AS (
    SELECT zx_user()
    UNION
    SELECT g.granted_role
      FROM sys_role_grant g
      JOIN enabled e ON g.grantee = e.name
     WHERE g.grantee <> zx_user()
        OR (g.default_role = 'YES'
            AND NOT EXISTS (SELECT 1 FROM sys_role r WHERE r.role = g.granted_role AND r.authentication_type <> 'NONE'))
)
SELECT g.grantee || '/' || g.granted_role AS "ROWID",
       g.grantee AS GRANTEE,
       g.granted_role AS GRANTED_ROLE,
       z.role_desc AS ROLE_DESC,
       g.admin_option AS ADMIN_OPTION,
       g.default_role AS DEFAULT_ROLE
  FROM sys_role_grant g
  JOIN zantorix_role z ON z.role = g.granted_role
 WHERE g.grantee = zx_user()
    OR zx_user() = 'ZANTORIX'
    OR EXISTS (SELECT 1 FROM zantorix_role_tab t JOIN enabled e ON e.name = t.role WHERE t.tab = 'Administration');
