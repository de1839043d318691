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

-- The object privileges Oracle knows (TABLE_PRIVILEGE_MAP) and which of them each object type takes.
CREATE TABLE acm_table_privilege_map(
    privilege INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE
);

INSERT INTO acm_table_privilege_map(privilege, name)
VALUES (0, 'ALTER'), (1, 'AUDIT'), (2, 'COMMENT'), (3, 'DELETE'), (4, 'GRANT'), (5, 'INDEX'), (6, 'INSERT'),
       (7, 'LOCK'), (8, 'RENAME'), (9, 'SELECT'), (10, 'UPDATE'), (11, 'REFERENCES'), (12, 'EXECUTE'),
       (16, 'CREATE'), (17, 'READ'), (18, 'WRITE'), (20, 'ENQUEUE'), (21, 'DEQUEUE'), (22, 'UNDER'),
       (23, 'ON COMMIT REFRESH'), (24, 'QUERY REWRITE'), (26, 'DEBUG'), (27, 'FLASHBACK'), (28, 'MERGE VIEW');

CREATE VIEW v_acm_sys_table_privilege_map AS
SELECT CAST(m.privilege AS TEXT) AS "ROWID", m.privilege AS PRIVILEGE, m.name AS NAME
  FROM acm_table_privilege_map m;

CREATE TABLE acm_object_type_privilege(
    object_type TEXT NOT NULL,
    priv_name TEXT NOT NULL REFERENCES acm_table_privilege_map(name),
    PRIMARY KEY (object_type, priv_name)
);

INSERT INTO acm_object_type_privilege(object_type, priv_name)
SELECT 'TABLE', name FROM acm_table_privilege_map
 WHERE name IN ('ALTER', 'DELETE', 'INDEX', 'INSERT', 'REFERENCES', 'SELECT', 'UPDATE', 'DEBUG', 'FLASHBACK',
                'ON COMMIT REFRESH', 'QUERY REWRITE', 'READ')
 UNION ALL
SELECT 'VIEW', name FROM acm_table_privilege_map
 WHERE name IN ('DELETE', 'INSERT', 'REFERENCES', 'SELECT', 'UPDATE', 'DEBUG', 'FLASHBACK', 'MERGE VIEW', 'READ', 'UNDER')
 UNION ALL
SELECT 'SEQUENCE', name FROM acm_table_privilege_map WHERE name IN ('ALTER', 'SELECT')
 UNION ALL
SELECT t.object_type, 'EXECUTE' FROM (SELECT 'PROCEDURE' AS object_type UNION ALL SELECT 'FUNCTION'
                                      UNION ALL SELECT 'PACKAGE' UNION ALL SELECT 'TYPE') t
 UNION ALL
SELECT t.object_type, 'DEBUG' FROM (SELECT 'PROCEDURE' AS object_type UNION ALL SELECT 'FUNCTION'
                                    UNION ALL SELECT 'PACKAGE' UNION ALL SELECT 'TYPE') t
 UNION ALL
SELECT 'DIRECTORY', name FROM acm_table_privilege_map WHERE name IN ('READ', 'WRITE', 'EXECUTE');

CREATE VIEW v_acm_sys_table_privilege AS
SELECT p.object_type || '/' || p.priv_name AS "ROWID", p.object_type AS OBJECT_TYPE, p.priv_name AS PRIV_NAME
  FROM acm_object_type_privilege p;

CREATE VIEW v_acm_sys_table_priv_obj_type AS
SELECT DISTINCT p.object_type AS "ROWID", p.object_type AS OBJECT_TYPE
  FROM acm_object_type_privilege p;
