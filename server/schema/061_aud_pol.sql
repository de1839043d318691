-- Version: 2.8.61
-- Standard audit policies (policy type 2): named sets of statement audits (an audit option for a
-- user, or for all users as '<*>') or of object audits (an operation on one schema object), each
-- audited on success, failure or both. Policy 0, UNDEFINED, holds the database's default audits
-- that the import brings in. Deleting a policy deletes its audits and cached decisions.

CREATE TABLE aud_pol(
    policy_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_name TEXT NOT NULL UNIQUE,
    policy_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    debug_log INTEGER NOT NULL DEFAULT 0 CHECK (debug_log IN (0, 1)),
    use_cache INTEGER NOT NULL DEFAULT 1 CHECK (use_cache IN (0, 1)),
    type_id INTEGER NOT NULL CHECK (type_id IN (1, 2)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

-- success_failure: 1 success and failure, 2 success, 3 failure.
CREATE TABLE aud_pol_stmt(
    aud_stmt_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_id INTEGER NOT NULL REFERENCES aud_pol(policy_id) ON DELETE CASCADE,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    audit_option TEXT NOT NULL,
    audit_by_user TEXT NOT NULL,
    success_failure INTEGER NOT NULL CHECK (success_failure BETWEEN 1 AND 3),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT aud_pol_stmt_un UNIQUE (policy_id, audit_option, audit_by_user),
    CHECK (NOT (audit_option = 'NOT EXISTS' AND success_failure = 2))
);

CREATE TABLE aud_pol_obj(
    aud_obj_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_id INTEGER NOT NULL REFERENCES aud_pol(policy_id) ON DELETE CASCADE,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    sql_operation TEXT NOT NULL,
    object_type TEXT NOT NULL,
    object_owner TEXT NOT NULL,
    object_name TEXT NOT NULL,
    success_failure INTEGER NOT NULL CHECK (success_failure BETWEEN 1 AND 3),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT aud_pol_obj_un UNIQUE (policy_id, sql_operation, object_owner, object_type, object_name)
);

CREATE INDEX aud_pol_stmt_policy ON aud_pol_stmt(policy_id);
CREATE INDEX aud_pol_obj_policy ON aud_pol_obj(policy_id);
CREATE INDEX aud_pol_cache_policy ON aud_pol_cache(policy_id);

-- The cached decisions were kept before their policies existed: they go with their policy now.
CREATE TRIGGER aud_pol_del_cache AFTER DELETE ON aud_pol
BEGIN
    DELETE FROM aud_pol_cache WHERE policy_id = OLD.policy_id;
END;

INSERT INTO aud_pol(policy_id, policy_name, policy_desc, status_id, type_id, date_created, user_created)
VALUES (0, 'UNDEFINED', 'The database''s default audits and audits of no other policy', 1, 2,
        '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (1, 'AUDIT_HR', 'Reads and changes of the salary tables', 1, 1,
        '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 'Privileged Statements', 'Use of powerful system privileges', 1, 2,
        '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (3, 'Sales Orders Changes', 'Changes of the order tables, switched off for now', 0, 1,
        '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO aud_pol_stmt(policy_id, status_id, audit_option, audit_by_user, success_failure, date_created, user_created)
VALUES (2, 1, 'CREATE ANY TABLE', '<*>', 1, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 1, 'SELECT ANY TABLE', 'SCOTT', 3, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 1, 'ALTER USER', '<*>', 1, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 0, 'NOT EXISTS', '<*>', 3, '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO aud_pol_obj(policy_id, status_id, sql_operation, object_type, object_owner, object_name, success_failure,
                        date_created, user_created)
VALUES (1, 1, 'SELECT', 'TABLE', 'HR', 'JOBS', 1, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (1, 1, 'UPDATE', 'TABLE', 'HR', 'JOBS', 1, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (1, 1, 'INSERT', 'TABLE', 'HR', 'JOBS', 3, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (3, 1, 'DELETE', 'TABLE', 'SCOTT', 'EMP', 1, '2024-01-02 08:00:00.000000', 'ZANTORIX');

CREATE VIEW v_aud_pol AS
SELECT CAST(p.policy_id AS TEXT) AS "ROWID",
       p.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       p.status_id AS STATUS_ID,
       CASE p.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       p.debug_log AS DEBUG_LOG,
       CASE p.debug_log WHEN 1 THEN 'YES' ELSE 'NO' END AS DEBUG_LOG_CODE,
       p.use_cache AS USE_CACHE,
       CASE p.use_cache WHEN 1 THEN 'YES' ELSE 'NO' END AS USE_CACHE_CODE,
       p.type_id AS TYPE_ID,
       CASE p.type_id WHEN 1 THEN 'Object' ELSE 'Statement [Priv.]' END AS TYPE_CODE,
       p.date_upd AS DATE_UPD,
       p.user_upd AS USER_UPD,
       p.date_created AS DATE_CREATED,
       p.user_created AS USER_CREATED
  FROM aud_pol p;

CREATE VIEW v_aud_pol_stmt AS
SELECT CAST(s.aud_stmt_id AS TEXT) AS "ROWID",
       s.aud_stmt_id AS AUD_STMT_ID,
       'STM' || printf('%04d', s.aud_stmt_id) AS AUD_STMT_CODE,
       s.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       s.status_id AS STATUS_ID,
       CASE s.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       s.audit_option AS AUDIT_OPTION,
       s.audit_by_user AS AUDIT_BY_USER,
       s.success_failure AS SUCCESS_FAILURE,
       CASE s.success_failure WHEN 1 THEN 'Success/Failure' WHEN 2 THEN 'Success' ELSE 'Failure' END
           AS SUCCESS_FAILURE_CODE,
       s.date_upd AS DATE_UPD,
       s.user_upd AS USER_UPD,
       s.date_created AS DATE_CREATED,
       s.user_created AS USER_CREATED
  FROM aud_pol_stmt s
  JOIN aud_pol p ON p.policy_id = s.policy_id;

CREATE VIEW v_aud_pol_obj AS
SELECT CAST(o.aud_obj_id AS TEXT) AS "ROWID",
       o.aud_obj_id AS AUD_OBJ_ID,
       'OBJ' || printf('%04d', o.aud_obj_id) AS AUD_OBJ_CODE,
       o.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       o.status_id AS STATUS_ID,
       CASE o.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       o.sql_operation AS SQL_OPERATION,
       o.object_type AS OBJECT_TYPE,
       o.object_owner AS OBJECT_OWNER,
       o.object_name AS OBJECT_NAME,
       o.success_failure AS SUCCESS_FAILURE,
       CASE o.success_failure WHEN 1 THEN 'Success/Failure' WHEN 2 THEN 'Success' ELSE 'Failure' END
           AS SUCCESS_FAILURE_CODE,
       o.date_upd AS DATE_UPD,
       o.user_upd AS USER_UPD,
       o.date_created AS DATE_CREATED,
       o.user_created AS USER_CREATED
  FROM aud_pol_obj o
  JOIN aud_pol p ON p.policy_id = o.policy_id;

CREATE VIEW v_aud_pol_cache AS
SELECT CAST(c.cache_id AS TEXT) AS "ROWID",
       c.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       c.policy_factor_str AS POLICY_FACTOR_STR,
       c.policy_result AS POLICY_RESULT,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM aud_pol_cache c
  JOIN aud_pol p ON p.policy_id = c.policy_id;

-- Decisions the server cached for the demo policies.
INSERT INTO aud_pol_cache(policy_id, policy_factor_str, policy_result, date_created, user_created)
VALUES (1, 'SESSION_USER=HR;OS_USER=jsmith', 'TRUE', '2024-05-06 10:00:00.000000', 'HR'),
       (1, 'SESSION_USER=SCOTT;OS_USER=oracle', 'FALSE', '2024-05-06 10:05:00.000000', 'SCOTT');

-- The standard audit policies are kept from the "Audit Policies" tab.
WITH granted(object_name, privilege) AS (
    VALUES ('V_AUD_POL', 'SELECT'), ('V_AUD_POL_STMT', 'SELECT'), ('V_AUD_POL_OBJ', 'SELECT'),
           ('V_AUD_POL_CACHE', 'SELECT'), ('V_SYS_OBJECTS', 'SELECT'),
           ('P_AUD_POL_INS', 'EXECUTE'), ('P_AUD_POL_COPY', 'EXECUTE'), ('P_AUD_POL_UPD', 'EXECUTE'),
           ('P_AUD_POL_DEL', 'EXECUTE'), ('P_AUD_POL_STAT', 'EXECUTE'), ('P_AUD_POL_CACHE_POL_DEL', 'EXECUTE'),
           ('P_AUD_POL_ORA_DF_SYNC', 'EXECUTE'), ('P_AUD_POL_STMT_INS', 'EXECUTE'), ('P_AUD_POL_STMT_UPD', 'EXECUTE'),
           ('P_AUD_POL_STMT_DEL', 'EXECUTE'), ('P_AUD_POL_STMT_STAT', 'EXECUTE'), ('P_AUD_POL_OBJ_INS', 'EXECUTE'),
           ('P_AUD_POL_OBJ_UPD', 'EXECUTE'), ('P_AUD_POL_OBJ_DEL', 'EXECUTE'), ('P_AUD_POL_OBJ_STAT', 'EXECUTE')
)
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', g.object_name, 'ZANTORIX', g.privilege
  FROM granted g
  JOIN zantorix_role_tab r ON r.tab = 'Audit Policies';
