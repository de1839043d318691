-- Version: 2.8.3
-- Oracle's privilege model: the objects of each schema, the object and system privileges granted
-- on them and the maps of privilege names. A session may use an object of another schema only
-- through a grant to its user, to PUBLIC or to a role it holds (roles nest, see sys_role_grant).

-- The schemas' objects (DBA_OBJECTS), the one object catalog. The server keeps this table in step
-- with the database's tables, views, indexes and triggers and with its procedures; other kinds are
-- rows only, and so are the objects of a row with catalog_only = 1 (the demo schemas' objects).
CREATE TABLE sys_object(
    object_id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner TEXT NOT NULL,
    object_name TEXT NOT NULL,
    subobject_name TEXT,
    data_object_id INTEGER,
    object_type TEXT NOT NULL,
    created DATE NOT NULL,
    last_ddl_time DATE NOT NULL,
    timestamp TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'VALID' CHECK (status IN ('VALID', 'INVALID')),
    temporary TEXT NOT NULL DEFAULT 'N' CHECK (temporary IN ('Y', 'N')),
    generated TEXT NOT NULL DEFAULT 'N' CHECK (generated IN ('Y', 'N')),
    secondary TEXT NOT NULL DEFAULT 'N' CHECK (secondary IN ('Y', 'N')),
    catalog_only INTEGER NOT NULL DEFAULT 0 CHECK (catalog_only IN (0, 1)),
    UNIQUE (owner, object_name, object_type)
);

-- The privileges of objects (TABLE_PRIVILEGE_MAP) and which apply to which kind of object.
CREATE TABLE sys_table_privilege_map(
    privilege INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE
);

INSERT INTO sys_table_privilege_map(privilege, name)
VALUES (0, 'ALTER'), (1, 'AUDIT'), (2, 'COMMENT'), (3, 'DELETE'), (4, 'GRANT'), (5, 'INDEX'), (6, 'INSERT'),
       (7, 'LOCK'), (8, 'RENAME'), (9, 'SELECT'), (10, 'UPDATE'), (11, 'REFERENCES'), (12, 'EXECUTE'),
       (16, 'CREATE'), (17, 'READ'), (18, 'WRITE'), (20, 'ENQUEUE'), (21, 'DEQUEUE'), (22, 'UNDER'),
       (23, 'ON COMMIT REFRESH'), (24, 'QUERY REWRITE'), (26, 'DEBUG'), (27, 'FLASHBACK'), (28, 'MERGE VIEW'),
       (29, 'USE'), (30, 'FLASHBACK ARCHIVE');

CREATE TABLE sys_obj_type_priv(
    object_type TEXT NOT NULL,
    priv_name TEXT NOT NULL REFERENCES sys_table_privilege_map(name),
    PRIMARY KEY (object_type, priv_name)
);

INSERT INTO sys_obj_type_priv(object_type, priv_name)
SELECT 'TABLE', name FROM sys_table_privilege_map
 WHERE name IN ('ALTER', 'DEBUG', 'DELETE', 'FLASHBACK', 'INDEX', 'INSERT', 'ON COMMIT REFRESH', 'QUERY REWRITE',
                'READ', 'REFERENCES', 'SELECT', 'UPDATE');
INSERT INTO sys_obj_type_priv(object_type, priv_name)
SELECT 'VIEW', name FROM sys_table_privilege_map
 WHERE name IN ('DEBUG', 'DELETE', 'FLASHBACK', 'INSERT', 'MERGE VIEW', 'ON COMMIT REFRESH', 'QUERY REWRITE', 'READ',
                'REFERENCES', 'SELECT', 'UNDER', 'UPDATE');
INSERT INTO sys_obj_type_priv(object_type, priv_name)
VALUES ('SEQUENCE', 'ALTER'), ('SEQUENCE', 'SELECT'),
       ('PROCEDURE', 'DEBUG'), ('PROCEDURE', 'EXECUTE'),
       ('FUNCTION', 'DEBUG'), ('FUNCTION', 'EXECUTE'),
       ('PACKAGE', 'DEBUG'), ('PACKAGE', 'EXECUTE'),
       ('TYPE', 'DEBUG'), ('TYPE', 'EXECUTE'), ('TYPE', 'UNDER');

-- Object privileges (DBA_TAB_PRIVS): grantee is a user, a role or PUBLIC; owner and table_name
-- name the object (a table, view or procedure) as its schema spells it.
CREATE TABLE sys_tab_priv(
    grantee TEXT NOT NULL,
    owner TEXT NOT NULL,
    table_name TEXT NOT NULL,
    grantor TEXT NOT NULL,
    privilege TEXT NOT NULL REFERENCES sys_table_privilege_map(name),
    grantable TEXT NOT NULL DEFAULT 'NO' CHECK (grantable IN ('YES', 'NO')),
    hierarchy TEXT NOT NULL DEFAULT 'NO' CHECK (hierarchy IN ('YES', 'NO')),
    PRIMARY KEY (grantee, owner, table_name, grantor, privilege)
);

CREATE INDEX sys_tab_priv_object ON sys_tab_priv(owner, table_name);

-- The system privileges (SYSTEM_PRIVILEGE_MAP); row 0 stands for no privilege.
CREATE TABLE sys_system_privilege_map(
    privilege INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    property INTEGER NOT NULL DEFAULT 0
);

INSERT INTO sys_system_privilege_map(privilege, name)
VALUES (0, 'ZANTORIX Unused'),
       (-3, 'ALTER SYSTEM'), (-4, 'AUDIT SYSTEM'), (-5, 'CREATE SESSION'), (-6, 'ALTER SESSION'),
       (-7, 'RESTRICTED SESSION'), (-10, 'CREATE TABLESPACE'), (-11, 'ALTER TABLESPACE'),
       (-12, 'MANAGE TABLESPACE'), (-13, 'DROP TABLESPACE'), (-15, 'UNLIMITED TABLESPACE'),
       (-20, 'CREATE USER'), (-21, 'BECOME USER'), (-22, 'ALTER USER'), (-23, 'DROP USER'),
       (-40, 'CREATE TABLE'), (-41, 'CREATE ANY TABLE'), (-42, 'ALTER ANY TABLE'), (-43, 'BACKUP ANY TABLE'),
       (-44, 'DROP ANY TABLE'), (-45, 'LOCK ANY TABLE'), (-46, 'COMMENT ANY TABLE'), (-47, 'SELECT ANY TABLE'),
       (-48, 'INSERT ANY TABLE'), (-49, 'UPDATE ANY TABLE'), (-50, 'DELETE ANY TABLE'),
       (-70, 'CREATE INDEX'), (-71, 'CREATE ANY INDEX'), (-72, 'ALTER ANY INDEX'), (-73, 'DROP ANY INDEX'),
       (-80, 'CREATE SYNONYM'), (-81, 'CREATE ANY SYNONYM'), (-82, 'DROP ANY SYNONYM'),
       (-85, 'CREATE PUBLIC SYNONYM'), (-86, 'DROP PUBLIC SYNONYM'),
       (-90, 'CREATE VIEW'), (-91, 'CREATE ANY VIEW'), (-92, 'DROP ANY VIEW'),
       (-105, 'CREATE SEQUENCE'), (-106, 'CREATE ANY SEQUENCE'), (-107, 'ALTER ANY SEQUENCE'),
       (-108, 'DROP ANY SEQUENCE'), (-109, 'SELECT ANY SEQUENCE'),
       (-140, 'CREATE PROCEDURE'), (-141, 'CREATE ANY PROCEDURE'), (-142, 'ALTER ANY PROCEDURE'),
       (-143, 'DROP ANY PROCEDURE'), (-144, 'EXECUTE ANY PROCEDURE'),
       (-151, 'CREATE TRIGGER'), (-152, 'CREATE ANY TRIGGER'), (-153, 'ALTER ANY TRIGGER'),
       (-154, 'DROP ANY TRIGGER'),
       (-160, 'CREATE PROFILE'), (-161, 'ALTER PROFILE'), (-162, 'DROP PROFILE'),
       (-163, 'ALTER RESOURCE COST'),
       (-190, 'CREATE ROLE'), (-191, 'DROP ANY ROLE'), (-192, 'GRANT ANY ROLE'), (-193, 'ALTER ANY ROLE'),
       (-194, 'AUDIT ANY'), (-197, 'CREATE ANY DIRECTORY'), (-198, 'DROP ANY DIRECTORY'),
       (-200, 'CREATE TYPE'), (-201, 'CREATE ANY TYPE'), (-202, 'ALTER ANY TYPE'), (-203, 'DROP ANY TYPE'),
       (-204, 'EXECUTE ANY TYPE'), (-236, 'GRANT ANY PRIVILEGE'), (-237, 'SELECT ANY DICTIONARY'),
       (-244, 'GRANT ANY OBJECT PRIVILEGE'), (-245, 'CREATE JOB'), (-246, 'CREATE ANY JOB'),
       (-247, 'EXECUTE ANY PROGRAM'), (-248, 'EXECUTE ANY CLASS'), (-249, 'MANAGE SCHEDULER'),
       (-263, 'ADMINISTER DATABASE TRIGGER'), (-265, 'FLASHBACK ANY TABLE'), (-283, 'READ ANY TABLE'),
       (-350, 'AUDIT ADMINISTRATOR'), (-351, 'AUDIT VIEWER');

-- System privileges (DBA_SYS_PRIVS), granted to a user, a role or PUBLIC.
CREATE TABLE sys_sys_priv(
    grantee TEXT NOT NULL,
    privilege TEXT NOT NULL REFERENCES sys_system_privilege_map(name),
    admin_option TEXT NOT NULL DEFAULT 'NO' CHECK (admin_option IN ('YES', 'NO')),
    PRIMARY KEY (grantee, privilege)
);

INSERT INTO sys_sys_priv(grantee, privilege, admin_option)
VALUES ('CONNECT', 'CREATE SESSION', 'NO'),
       ('RESOURCE', 'CREATE TABLE', 'NO'), ('RESOURCE', 'CREATE SEQUENCE', 'NO'),
       ('RESOURCE', 'CREATE PROCEDURE', 'NO'), ('RESOURCE', 'CREATE TRIGGER', 'NO'),
       ('RESOURCE', 'CREATE TYPE', 'NO'),
       ('AUDIT_ADMIN', 'AUDIT SYSTEM', 'NO'), ('AUDIT_ADMIN', 'AUDIT ANY', 'NO'),
       ('AUDIT_ADMIN', 'AUDIT ADMINISTRATOR', 'NO'), ('AUDIT_VIEWER', 'AUDIT VIEWER', 'NO');

INSERT INTO sys_sys_priv(grantee, privilege, admin_option)
SELECT 'DBA', name, 'YES' FROM sys_system_privilege_map WHERE privilege <> 0;

-- A grantee that goes takes its privileges along; an object that goes takes the grants on it.
CREATE TRIGGER sys_user_drop_privs AFTER DELETE ON sys_user
BEGIN
    DELETE FROM sys_tab_priv WHERE grantee = old.username;
    DELETE FROM sys_sys_priv WHERE grantee = old.username;
END;

CREATE TRIGGER sys_role_drop_privs AFTER DELETE ON sys_role
BEGIN
    DELETE FROM sys_tab_priv WHERE grantee = old.role;
    DELETE FROM sys_sys_priv WHERE grantee = old.role;
END;

CREATE TRIGGER sys_object_drop_privs AFTER DELETE ON sys_object
BEGIN
    DELETE FROM sys_tab_priv WHERE owner = old.owner AND table_name = old.object_name;
END;

-- Which product role works on which tab of the console's ribbon. Schema scripts grant their
-- views and procedures through it, for example:
--   INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
--   SELECT role, 'ZANTORIX', 'V_ACM_ROLE', 'ZANTORIX', 'SELECT' FROM zantorix_role_tab WHERE tab = 'Security';
CREATE TABLE zantorix_role_tab(
    role TEXT NOT NULL REFERENCES zantorix_role(role) ON DELETE CASCADE,
    tab TEXT NOT NULL,
    PRIMARY KEY (role, tab)
);

INSERT INTO zantorix_role_tab(role, tab)
SELECT r.role, t.tab
  FROM (SELECT 'ZANTORIX_ADMIN' AS role UNION ALL SELECT 'ZANTORIX_SECANALYST') r
 CROSS JOIN (SELECT 'Audit Trails' AS tab UNION ALL SELECT 'Audit Policies' UNION ALL SELECT 'Security'
             UNION ALL SELECT 'Issue Tracking' UNION ALL SELECT 'Reports' UNION ALL SELECT 'Administration'
             UNION ALL SELECT 'Tools') t;
INSERT INTO zantorix_role_tab(role, tab)
VALUES ('ZANTORIX_ACCTMGR', 'Security'), ('ZANTORIX_ACCTMGR', 'Reports'), ('ZANTORIX_ACCTMGR', 'Tools'),
       ('ZANTORIX_AUDIT', 'Audit Trails'), ('ZANTORIX_AUDIT', 'Audit Policies'), ('ZANTORIX_AUDIT', 'Issue Tracking'),
       ('ZANTORIX_AUDIT', 'Reports'), ('ZANTORIX_AUDIT', 'Tools');
INSERT INTO zantorix_role_tab(role, tab) VALUES ('ZANTORIX_ADMIN', 'Alerts');

-- The ZANTORIX views of the scripts before and after this one (a new file applies this script
-- before 010-040, an older file after them: a grant names its object, which may come later).
WITH granted(object_name, privilege, tab) AS (
    VALUES ('V_SYS_VERSION', 'SELECT', 'Tools'), ('V_SYS_VERSION_CRRNT', 'SELECT', 'Tools'),
           ('V_ZANTORIX_ROLE', 'SELECT', 'Administration'), ('V_ZANTORIX_USER_ROLE', 'SELECT', 'Administration'),
           ('V_ACM_USER', 'SELECT', 'Security'), ('V_ACM_USER', 'SELECT', 'Audit Policies'),
           ('V_ACM_SYS_PROFNAME', 'SELECT', 'Security'), ('V_SYS_TABLESPACE', 'SELECT', 'Security'),
           ('V_ITS_CLASS', 'SELECT', 'Issue Tracking'), ('V_ITS_GROUP', 'SELECT', 'Issue Tracking'),
           ('V_ITS_ISSUE', 'SELECT', 'Issue Tracking'), ('V_ITS_CLASS', 'SELECT', 'Audit Trails'),
           ('V_ITS_GROUP', 'SELECT', 'Audit Trails'), ('V_ITS_ISSUE', 'SELECT', 'Audit Trails'),
           ('V_SYS_POL_TYPE', 'SELECT', 'Audit Policies'), ('V_SYS_POL_TYPE', 'SELECT', 'Audit Trails'),
           ('V_ACC_POL', 'SELECT', 'Audit Policies'), ('V_RTP_DDL_POL', 'SELECT', 'Audit Policies'),
           ('V_RTP_DML_POL', 'SELECT', 'Audit Policies'), ('V_ACC_POL_USER', 'SELECT', 'Audit Policies'),
           ('V_RTP_DDL_POL_USER', 'SELECT', 'Audit Policies'), ('V_RTP_DML_POL_USER', 'SELECT', 'Audit Policies'),
           ('V_ACC_POL_RULE', 'SELECT', 'Audit Policies'), ('V_RTP_DDL_POL_RULE', 'SELECT', 'Audit Policies'),
           ('V_RTP_DML_POL_RULE', 'SELECT', 'Audit Policies'), ('V_RTP_DDL_POL_AREA', 'SELECT', 'Audit Policies'),
           ('V_ACC_POL_CACHE', 'SELECT', 'Audit Policies'), ('V_RTP_DDL_POL_CACHE', 'SELECT', 'Audit Policies'),
           ('V_RTP_DML_POL_CACHE', 'SELECT', 'Audit Policies'),
           ('V_SYS_UNF_TRAIL', 'SELECT', 'Audit Trails'), ('V_SYS_UNF_TRAIL_DET', 'SELECT', 'Audit Trails'),
           ('V_SYS_UNF_ITS_ISSUE', 'SELECT', 'Audit Trails')
)
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', g.object_name, 'ZANTORIX', g.privilege
  FROM granted g
  JOIN zantorix_role_tab r ON r.tab = g.tab;

-- Every session reads the one-row table, says which schema it works in and, at logon, which
-- product roles it holds.
INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
VALUES ('PUBLIC', 'ZANTORIX', 'DUAL', 'ZANTORIX', 'SELECT'),
       ('PUBLIC', 'ZANTORIX', 'V_ZANTORIX_USER_ROLE', 'ZANTORIX', 'SELECT'),
       ('PUBLIC', 'ZANTORIX', 'P_SYS_SET_CURRENT_SCHEMA', 'ZANTORIX', 'EXECUTE');

-- The procedures of the areas before this script, by the tab whose windows call them.
WITH granted(object_name, tab) AS (
    VALUES ('P_ACM_USER_PASS_OWN', 'Tools'),
           ('P_ACM_USER_CREATE', 'Security'), ('P_ACM_USER_ALTER', 'Security'), ('P_ACM_USER_DROP', 'Security'),
           ('P_ACM_USER_PASS_EXPIRE', 'Security'), ('P_ACM_USER_PASS_SET', 'Security'),
           ('P_ITS_CLASS_INS', 'Issue Tracking'), ('P_ITS_CLASS_UPD', 'Issue Tracking'),
           ('P_ITS_CLASS_DEL', 'Issue Tracking'), ('P_ITS_GROUP_INS', 'Issue Tracking'),
           ('P_ITS_GROUP_UPD', 'Issue Tracking'), ('P_ITS_GROUP_DEL', 'Issue Tracking'),
           ('P_ITS_ISSUE_INS', 'Issue Tracking'), ('P_ITS_ISSUE_UPD', 'Issue Tracking'),
           ('P_ITS_ISSUE_DEL', 'Issue Tracking'),
           ('P_SYS_UNF_TRAIL_MARK_SNG', 'Audit Trails'), ('P_SYS_UNF_TRAIL_MARK_MLT', 'Audit Trails')
)
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', g.object_name, 'ZANTORIX', 'EXECUTE'
  FROM granted g
  JOIN zantorix_role_tab r ON r.tab = g.tab;

-- The three policy families' procedures: P_<family>_<verb>.
WITH family(prefix) AS (VALUES ('P_ACC_POL_'), ('P_RTP_DDL_POL_'), ('P_RTP_DML_POL_')),
     verb(name) AS (VALUES ('INS'), ('UPD'), ('COPY'), ('DEL'), ('STAT'), ('USER_INS'), ('USER_DEL'), ('RULE_DEL'),
                           ('RULE_STAT'), ('CACHE_POL_DEL'), ('AREA_INS'), ('AREA_UPD'), ('AREA_DEL'))
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', f.prefix || v.name, 'ZANTORIX', 'EXECUTE'
  FROM family f
 CROSS JOIN verb v
  JOIN zantorix_role_tab r ON r.tab = 'Audit Policies'
 WHERE (v.name NOT LIKE 'AREA%' OR f.prefix = 'P_RTP_DDL_POL_')
   AND (v.name <> 'CACHE_POL_DEL' OR f.prefix <> 'P_RTP_DML_POL_');

-- The generation of the grants (object and system privileges, roles): every row written bumps it,
-- so a session may keep its privilege decisions while it reads the same generation (its own
-- uncommitted changes included).
CREATE TABLE sys_privilege_generation(n INTEGER NOT NULL);
INSERT INTO sys_privilege_generation(n) VALUES (0);
CREATE TRIGGER sys_tab_priv_generation_insert AFTER INSERT ON sys_tab_priv BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_tab_priv_generation_update AFTER UPDATE ON sys_tab_priv BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_tab_priv_generation_delete AFTER DELETE ON sys_tab_priv BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_sys_priv_generation_insert AFTER INSERT ON sys_sys_priv BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_sys_priv_generation_update AFTER UPDATE ON sys_sys_priv BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_sys_priv_generation_delete AFTER DELETE ON sys_sys_priv BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_role_grant_generation_insert AFTER INSERT ON sys_role_grant BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_role_grant_generation_update AFTER UPDATE ON sys_role_grant BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
CREATE TRIGGER sys_role_grant_generation_delete AFTER DELETE ON sys_role_grant BEGIN UPDATE sys_privilege_generation SET n = n + 1; END;
