-- Version: 2.8.30
-- The security policy families: access control (ACC), real-time protection of DDL (RTP-DDL) and
-- of DML (RTP-DML); their user lists, rules, conditions, (NOT) IN lists, the DDL secured areas and
-- the caches of policy decisions. Dates are canonical texts; the P_ procedures stamp the audit
-- columns with the session's user.

CREATE TABLE sys_pol_type(
    policy_type_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_type_code TEXT NOT NULL UNIQUE,
    policy_type_name TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

INSERT INTO sys_pol_type(policy_type_id, policy_type_code, policy_type_name, date_created, user_created)
VALUES (1, 'ACC', 'Access Control', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 'AUD', 'Standard Audit', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (3, 'RTP-DDL', 'Real-Time Protection DDL', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (4, 'RTP-DML', 'Real-Time Protection DML', '2024-01-02 08:00:00.000000', 'ZANTORIX');

CREATE VIEW v_sys_pol_type AS
SELECT CAST(t.policy_type_id AS TEXT) AS "ROWID",
       t.policy_type_id AS POLICY_TYPE_ID,
       t.policy_type_code AS POLICY_TYPE_CODE,
       t.policy_type_name AS POLICY_TYPE_NAME,
       t.date_created AS DATE_CREATED,
       t.user_created AS USER_CREATED
  FROM sys_pol_type t;

-- Policies ------------------------------------------------------------------------------------

CREATE TABLE acc_pol(
    policy_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_name TEXT NOT NULL UNIQUE,
    policy_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    rule_eval INTEGER NOT NULL DEFAULT 1 CHECK (rule_eval BETWEEN 1 AND 3),
    audit_option INTEGER NOT NULL DEFAULT 0 CHECK (audit_option BETWEEN 0 AND 2),
    formula TEXT,
    user_apply INTEGER NOT NULL DEFAULT 0 CHECK (user_apply BETWEEN 0 AND 2),
    use_cache INTEGER NOT NULL DEFAULT 1 CHECK (use_cache IN (0, 1)),
    debug_log INTEGER NOT NULL DEFAULT 0 CHECK (debug_log IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_ddl_pol(
    policy_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_name TEXT NOT NULL UNIQUE,
    policy_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    rule_eval INTEGER NOT NULL DEFAULT 1 CHECK (rule_eval BETWEEN 1 AND 3),
    audit_option INTEGER NOT NULL DEFAULT 0 CHECK (audit_option BETWEEN 0 AND 2),
    formula TEXT,
    silent_deny INTEGER NOT NULL DEFAULT 0 CHECK (silent_deny IN (0, 1)),
    user_apply INTEGER NOT NULL DEFAULT 0 CHECK (user_apply BETWEEN 0 AND 2),
    use_cache INTEGER NOT NULL DEFAULT 1 CHECK (use_cache IN (0, 1)),
    debug_log INTEGER NOT NULL DEFAULT 0 CHECK (debug_log IN (0, 1)),
    log_ddl_body INTEGER NOT NULL DEFAULT 0 CHECK (log_ddl_body IN (0, 1)),
    log_cmd INTEGER NOT NULL DEFAULT 1 CHECK (log_cmd IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_dml_pol(
    policy_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_name TEXT NOT NULL UNIQUE,
    policy_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    user_apply INTEGER NOT NULL DEFAULT 0 CHECK (user_apply BETWEEN 0 AND 2),
    use_cache INTEGER NOT NULL DEFAULT 1 CHECK (use_cache IN (0, 1)),
    debug_log INTEGER NOT NULL DEFAULT 0 CHECK (debug_log IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

-- User apply (1) and exclusion (2) lists: a user or PUBLIC stands on one list of a policy at most.
CREATE TABLE acc_pol_user(
    policy_id INTEGER NOT NULL REFERENCES acc_pol(policy_id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    user_apply INTEGER NOT NULL CHECK (user_apply IN (1, 2)),
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    PRIMARY KEY (policy_id, user_id)
);

CREATE TABLE rtp_ddl_pol_user(
    policy_id INTEGER NOT NULL REFERENCES rtp_ddl_pol(policy_id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    user_apply INTEGER NOT NULL CHECK (user_apply IN (1, 2)),
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    PRIMARY KEY (policy_id, user_id)
);

CREATE TABLE rtp_dml_pol_user(
    policy_id INTEGER NOT NULL REFERENCES rtp_dml_pol(policy_id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    user_apply INTEGER NOT NULL CHECK (user_apply IN (1, 2)),
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    PRIMARY KEY (policy_id, user_id)
);

-- Rules: codes "R" and six digits of the id, given on insert when none is set. COND_EVAL 1 Any
-- True, 2 All True, 3 Formula (over condition codes); DML rules also 0 None.
CREATE TABLE acc_pol_rule(
    rule_id INTEGER PRIMARY KEY AUTOINCREMENT,
    rule_code TEXT UNIQUE,
    policy_id INTEGER NOT NULL REFERENCES acc_pol(policy_id) ON DELETE CASCADE,
    rule_name TEXT NOT NULL,
    rule_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    cond_eval INTEGER NOT NULL DEFAULT 1 CHECK (cond_eval BETWEEN 1 AND 3),
    formula TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_ddl_pol_rule(
    rule_id INTEGER PRIMARY KEY AUTOINCREMENT,
    rule_code TEXT UNIQUE,
    policy_id INTEGER NOT NULL REFERENCES rtp_ddl_pol(policy_id) ON DELETE CASCADE,
    rule_name TEXT NOT NULL,
    rule_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    cond_eval INTEGER NOT NULL DEFAULT 1 CHECK (cond_eval BETWEEN 1 AND 3),
    formula TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

-- AUDIT_CONDITION_TYPE: 1 Rule Conditions, 2 Column Condition, 3 No Condition.
CREATE TABLE rtp_dml_pol_rule(
    rule_id INTEGER PRIMARY KEY AUTOINCREMENT,
    rule_code TEXT UNIQUE,
    policy_id INTEGER NOT NULL REFERENCES rtp_dml_pol(policy_id) ON DELETE CASCADE,
    rule_name TEXT NOT NULL,
    rule_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    cond_eval INTEGER NOT NULL DEFAULT 0 CHECK (cond_eval BETWEEN 0 AND 3),
    formula TEXT,
    silent_deny INTEGER NOT NULL DEFAULT 0 CHECK (silent_deny IN (0, 1)),
    obj_owner TEXT,
    obj_name TEXT,
    fga_policy_name TEXT,
    audit_condition_type INTEGER NOT NULL DEFAULT 3 CHECK (audit_condition_type BETWEEN 1 AND 3),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TRIGGER acc_pol_rule_code AFTER INSERT ON acc_pol_rule WHEN new.rule_code IS NULL
BEGIN
    UPDATE acc_pol_rule SET rule_code = 'R' || printf('%06d', new.rule_id) WHERE rule_id = new.rule_id;
END;

CREATE TRIGGER rtp_ddl_pol_rule_code AFTER INSERT ON rtp_ddl_pol_rule WHEN new.rule_code IS NULL
BEGIN
    UPDATE rtp_ddl_pol_rule SET rule_code = 'R' || printf('%06d', new.rule_id) WHERE rule_id = new.rule_id;
END;

CREATE TRIGGER rtp_dml_pol_rule_code AFTER INSERT ON rtp_dml_pol_rule WHEN new.rule_code IS NULL
BEGIN
    UPDATE rtp_dml_pol_rule SET rule_code = 'R' || printf('%06d', new.rule_id) WHERE rule_id = new.rule_id;
END;

-- Conditions: codes "C" and six digits of the id. COND_EVAL 1 Operand, 2 Trust Level,
-- 3 Validate Expression; MIN_TRUST_LEVEL_NO is -1 unless the kind is 2.
CREATE TABLE acc_pol_cond(
    cond_id INTEGER PRIMARY KEY AUTOINCREMENT,
    cond_code TEXT UNIQUE,
    rule_id INTEGER NOT NULL REFERENCES acc_pol_rule(rule_id) ON DELETE CASCADE,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    cond_eval INTEGER NOT NULL CHECK (cond_eval BETWEEN 1 AND 3),
    factor_id INTEGER NOT NULL,
    opr_code_id INTEGER,
    operand_1 TEXT,
    operand_2 TEXT,
    min_trust_level_no INTEGER NOT NULL DEFAULT -1,
    validate_expr_owner TEXT,
    validate_expr_object TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_ddl_pol_cond(
    cond_id INTEGER PRIMARY KEY AUTOINCREMENT,
    cond_code TEXT UNIQUE,
    rule_id INTEGER NOT NULL REFERENCES rtp_ddl_pol_rule(rule_id) ON DELETE CASCADE,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    cond_eval INTEGER NOT NULL CHECK (cond_eval BETWEEN 1 AND 3),
    factor_id INTEGER NOT NULL,
    opr_code_id INTEGER,
    operand_1 TEXT,
    operand_2 TEXT,
    min_trust_level_no INTEGER NOT NULL DEFAULT -1,
    validate_expr_owner TEXT,
    validate_expr_object TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_dml_pol_cond(
    cond_id INTEGER PRIMARY KEY AUTOINCREMENT,
    cond_code TEXT UNIQUE,
    rule_id INTEGER NOT NULL REFERENCES rtp_dml_pol_rule(rule_id) ON DELETE CASCADE,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    cond_eval INTEGER NOT NULL CHECK (cond_eval BETWEEN 1 AND 3),
    factor_id INTEGER NOT NULL,
    opr_code_id INTEGER,
    operand_1 TEXT,
    operand_2 TEXT,
    min_trust_level_no INTEGER NOT NULL DEFAULT -1,
    validate_expr_owner TEXT,
    validate_expr_object TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TRIGGER acc_pol_cond_code AFTER INSERT ON acc_pol_cond WHEN new.cond_code IS NULL
BEGIN
    UPDATE acc_pol_cond SET cond_code = 'C' || printf('%06d', new.cond_id) WHERE cond_id = new.cond_id;
END;

CREATE TRIGGER rtp_ddl_pol_cond_code AFTER INSERT ON rtp_ddl_pol_cond WHEN new.cond_code IS NULL
BEGIN
    UPDATE rtp_ddl_pol_cond SET cond_code = 'C' || printf('%06d', new.cond_id) WHERE cond_id = new.cond_id;
END;

CREATE TRIGGER rtp_dml_pol_cond_code AFTER INSERT ON rtp_dml_pol_cond WHEN new.cond_code IS NULL
BEGIN
    UPDATE rtp_dml_pol_cond SET cond_code = 'C' || printf('%06d', new.cond_id) WHERE cond_id = new.cond_id;
END;

-- The operands of a condition whose operator is IN or NOT IN.
CREATE TABLE acc_pol_cond_list(
    list_id INTEGER PRIMARY KEY AUTOINCREMENT,
    cond_id INTEGER NOT NULL REFERENCES acc_pol_cond(cond_id) ON DELETE CASCADE,
    operand_1 TEXT NOT NULL,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_ddl_pol_cond_list(
    list_id INTEGER PRIMARY KEY AUTOINCREMENT,
    cond_id INTEGER NOT NULL REFERENCES rtp_ddl_pol_cond(cond_id) ON DELETE CASCADE,
    operand_1 TEXT NOT NULL,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_dml_pol_cond_list(
    list_id INTEGER PRIMARY KEY AUTOINCREMENT,
    cond_id INTEGER NOT NULL REFERENCES rtp_dml_pol_cond(cond_id) ON DELETE CASCADE,
    operand_1 TEXT NOT NULL,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

-- The secured area of a DDL policy: one operator and operand per area factor.
CREATE TABLE rtp_ddl_pol_area(
    policy_id INTEGER NOT NULL REFERENCES rtp_ddl_pol(policy_id) ON DELETE CASCADE,
    area_factor TEXT NOT NULL CHECK (area_factor IN ('OBJ_OWNER', 'OBJ_TYPE', 'OBJ_NAME', 'DDL_EVENT')),
    opr_code TEXT NOT NULL
        CHECK (opr_code IN ('=', '<>', 'LIKE', 'NOT LIKE', 'IN', 'NOT IN', 'IS NULL', 'IS NOT NULL')),
    operand TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    PRIMARY KEY (policy_id, area_factor)
);

-- Cached decisions: per policy, and per rule for DML. The standard audit policies' cache is kept
-- here too; its view comes with those policies.
CREATE TABLE acc_pol_cache(
    cache_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_id INTEGER NOT NULL REFERENCES acc_pol(policy_id) ON DELETE CASCADE,
    policy_factor_str TEXT NOT NULL,
    policy_result TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_ddl_pol_cache(
    cache_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_id INTEGER NOT NULL REFERENCES rtp_ddl_pol(policy_id) ON DELETE CASCADE,
    policy_factor_str TEXT NOT NULL,
    policy_result TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rtp_dml_pol_cache(
    cache_id INTEGER PRIMARY KEY AUTOINCREMENT,
    rule_id INTEGER NOT NULL REFERENCES rtp_dml_pol_rule(rule_id) ON DELETE CASCADE,
    rule_factor_str TEXT NOT NULL,
    policy_result TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aud_pol_cache(
    cache_id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_id INTEGER NOT NULL,
    policy_factor_str TEXT NOT NULL,
    policy_result TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

-- Views ---------------------------------------------------------------------------------------

CREATE VIEW v_acc_pol AS
SELECT CAST(p.policy_id AS TEXT) AS "ROWID",
       p.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       p.status_id AS STATUS_ID,
       CASE p.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       p.rule_eval AS RULE_EVAL,
       CASE p.rule_eval WHEN 1 THEN 'Any True' WHEN 2 THEN 'All True' ELSE 'Formula' END AS RULE_EVAL_CODE,
       p.audit_option AS AUDIT_OPTION,
       CASE p.audit_option WHEN 0 THEN 'Disabled' WHEN 1 THEN 'On Failure' ELSE 'On Success/Failure' END
           AS AUDIT_OPTION_CODE,
       p.formula AS FORMULA,
       p.user_apply AS USER_APPLY,
       CASE p.user_apply WHEN 0 THEN 'All Users' WHEN 1 THEN 'Users Apply' ELSE 'Users Exclude' END
           AS USER_APPLY_CODE,
       p.use_cache AS USE_CACHE,
       CASE p.use_cache WHEN 1 THEN 'YES' ELSE 'NO' END AS USE_CACHE_CODE,
       p.debug_log AS DEBUG_LOG,
       CASE p.debug_log WHEN 1 THEN 'YES' ELSE 'NO' END AS DEBUG_LOG_CODE,
       p.date_upd AS DATE_UPD,
       p.user_upd AS USER_UPD,
       p.date_created AS DATE_CREATED,
       p.user_created AS USER_CREATED
  FROM acc_pol p;

CREATE VIEW v_rtp_ddl_pol AS
SELECT CAST(p.policy_id AS TEXT) AS "ROWID",
       p.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       p.status_id AS STATUS_ID,
       CASE p.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       p.rule_eval AS RULE_EVAL,
       CASE p.rule_eval WHEN 1 THEN 'Any True' WHEN 2 THEN 'All True' ELSE 'Formula' END AS RULE_EVAL_CODE,
       p.audit_option AS AUDIT_OPTION,
       CASE p.audit_option WHEN 0 THEN 'Disabled' WHEN 1 THEN 'On Failure' ELSE 'On Success/Failure' END
           AS AUDIT_OPTION_CODE,
       p.formula AS FORMULA,
       p.silent_deny AS SILENT_DENY,
       CASE p.silent_deny WHEN 1 THEN 'YES' ELSE 'NO' END AS SILENT_DENY_CODE,
       p.user_apply AS USER_APPLY,
       CASE p.user_apply WHEN 0 THEN 'All Users' WHEN 1 THEN 'Users Apply' ELSE 'Users Exclude' END
           AS USER_APPLY_CODE,
       p.use_cache AS USE_CACHE,
       CASE p.use_cache WHEN 1 THEN 'YES' ELSE 'NO' END AS USE_CACHE_CODE,
       p.debug_log AS DEBUG_LOG,
       CASE p.debug_log WHEN 1 THEN 'YES' ELSE 'NO' END AS DEBUG_LOG_CODE,
       p.log_ddl_body AS LOG_DDL_BODY,
       p.log_cmd AS LOG_CMD,
       p.date_upd AS DATE_UPD,
       p.user_upd AS USER_UPD,
       p.date_created AS DATE_CREATED,
       p.user_created AS USER_CREATED
  FROM rtp_ddl_pol p;

CREATE VIEW v_rtp_dml_pol AS
SELECT CAST(p.policy_id AS TEXT) AS "ROWID",
       p.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       p.status_id AS STATUS_ID,
       CASE p.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       p.user_apply AS USER_APPLY,
       CASE p.user_apply WHEN 0 THEN 'All Users' WHEN 1 THEN 'Users Apply' ELSE 'Users Exclude' END
           AS USER_APPLY_CODE,
       p.use_cache AS USE_CACHE,
       CASE p.use_cache WHEN 1 THEN 'YES' ELSE 'NO' END AS USE_CACHE_CODE,
       p.debug_log AS DEBUG_LOG,
       CASE p.debug_log WHEN 1 THEN 'YES' ELSE 'NO' END AS DEBUG_LOG_CODE,
       p.date_upd AS DATE_UPD,
       p.user_upd AS USER_UPD,
       p.date_created AS DATE_CREATED,
       p.user_created AS USER_CREATED
  FROM rtp_dml_pol p;

CREATE VIEW v_acc_pol_user AS
SELECT u.policy_id || '/' || u.user_id AS "ROWID",
       u.policy_id AS POLICY_ID,
       u.user_id AS USER_ID,
       u.user_apply AS USER_APPLY,
       u.date_created AS DATE_CREATED,
       u.user_created AS USER_CREATED
  FROM acc_pol_user u;

CREATE VIEW v_rtp_ddl_pol_user AS
SELECT u.policy_id || '/' || u.user_id AS "ROWID",
       u.policy_id AS POLICY_ID,
       u.user_id AS USER_ID,
       u.user_apply AS USER_APPLY,
       u.date_created AS DATE_CREATED,
       u.user_created AS USER_CREATED
  FROM rtp_ddl_pol_user u;

CREATE VIEW v_rtp_dml_pol_user AS
SELECT u.policy_id || '/' || u.user_id AS "ROWID",
       u.policy_id AS POLICY_ID,
       u.user_id AS USER_ID,
       u.user_apply AS USER_APPLY,
       u.date_created AS DATE_CREATED,
       u.user_created AS USER_CREATED
  FROM rtp_dml_pol_user u;

CREATE VIEW v_acc_pol_rule AS
SELECT CAST(r.rule_id AS TEXT) AS "ROWID",
       r.rule_id AS RULE_ID,
       r.rule_code AS RULE_CODE,
       r.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.audit_option AS AUDIT_OPTION,
       r.rule_name AS RULE_NAME,
       r.rule_desc AS RULE_DESC,
       r.status_id AS STATUS_ID,
       CASE r.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       r.cond_eval AS COND_EVAL,
       CASE r.cond_eval WHEN 1 THEN 'Any True' WHEN 2 THEN 'All True' ELSE 'Formula' END AS COND_EVAL_CODE,
       r.formula AS FORMULA,
       r.user_upd AS USER_UPD,
       r.date_upd AS DATE_UPD,
       r.user_created AS USER_CREATED,
       r.date_created AS DATE_CREATED
  FROM acc_pol_rule r
  JOIN acc_pol p ON p.policy_id = r.policy_id;

CREATE VIEW v_rtp_ddl_pol_rule AS
SELECT CAST(r.rule_id AS TEXT) AS "ROWID",
       r.rule_id AS RULE_ID,
       r.rule_code AS RULE_CODE,
       r.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.audit_option AS AUDIT_OPTION,
       r.rule_name AS RULE_NAME,
       r.rule_desc AS RULE_DESC,
       r.status_id AS STATUS_ID,
       CASE r.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       r.cond_eval AS COND_EVAL,
       CASE r.cond_eval WHEN 1 THEN 'Any True' WHEN 2 THEN 'All True' ELSE 'Formula' END AS COND_EVAL_CODE,
       r.formula AS FORMULA,
       r.user_upd AS USER_UPD,
       r.date_upd AS DATE_UPD,
       r.user_created AS USER_CREATED,
       r.date_created AS DATE_CREATED
  FROM rtp_ddl_pol_rule r
  JOIN rtp_ddl_pol p ON p.policy_id = r.policy_id;

CREATE VIEW v_rtp_dml_pol_rule AS
SELECT CAST(r.rule_id AS TEXT) AS "ROWID",
       r.rule_id AS RULE_ID,
       r.rule_code AS RULE_CODE,
       r.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       r.rule_name AS RULE_NAME,
       r.rule_desc AS RULE_DESC,
       r.status_id AS STATUS_ID,
       CASE r.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       r.cond_eval AS COND_EVAL,
       CASE r.cond_eval WHEN 0 THEN 'None' WHEN 1 THEN 'Any True' WHEN 2 THEN 'All True' ELSE 'Formula' END
           AS COND_EVAL_CODE,
       r.formula AS FORMULA,
       r.silent_deny AS SILENT_DENY,
       r.obj_owner AS OBJ_OWNER,
       r.obj_name AS OBJ_NAME,
       r.fga_policy_name AS FGA_POLICY_NAME,
       r.audit_condition_type AS AUDIT_CONDITION_TYPE,
       CASE r.audit_condition_type WHEN 1 THEN 'Rule Conditions' WHEN 2 THEN 'Column Condition'
           ELSE 'No Condition' END AS AUDIT_CONDITION_TYPE_CODE,
       r.user_upd AS USER_UPD,
       r.date_upd AS DATE_UPD,
       r.user_created AS USER_CREATED,
       r.date_created AS DATE_CREATED
  FROM rtp_dml_pol_rule r
  JOIN rtp_dml_pol p ON p.policy_id = r.policy_id;

CREATE VIEW v_rtp_ddl_pol_area AS
SELECT a.policy_id || '/' || a.area_factor AS "ROWID",
       a.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       a.area_factor AS AREA_FACTOR,
       CASE a.area_factor WHEN 'OBJ_OWNER' THEN 'Object Owner' WHEN 'OBJ_TYPE' THEN 'Object Type'
           WHEN 'OBJ_NAME' THEN 'Object Name' ELSE 'Action' END AS AREA_FACTOR_NAME,
       a.opr_code AS OPR_CODE,
       a.operand AS OPERAND,
       a.date_upd AS DATE_UPD,
       a.user_upd AS USER_UPD,
       a.date_created AS DATE_CREATED,
       a.user_created AS USER_CREATED
  FROM rtp_ddl_pol_area a
  JOIN rtp_ddl_pol p ON p.policy_id = a.policy_id;

CREATE VIEW v_acc_pol_cache AS
SELECT CAST(c.cache_id AS TEXT) AS "ROWID",
       c.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       c.policy_factor_str AS POLICY_FACTOR_STR,
       c.policy_result AS POLICY_RESULT,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM acc_pol_cache c
  JOIN acc_pol p ON p.policy_id = c.policy_id;

CREATE VIEW v_rtp_ddl_pol_cache AS
SELECT CAST(c.cache_id AS TEXT) AS "ROWID",
       c.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       c.policy_factor_str AS POLICY_FACTOR_STR,
       c.policy_result AS POLICY_RESULT,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM rtp_ddl_pol_cache c
  JOIN rtp_ddl_pol p ON p.policy_id = c.policy_id;

CREATE VIEW v_rtp_dml_pol_cache AS
SELECT CAST(c.cache_id AS TEXT) AS "ROWID",
       r.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.policy_desc AS POLICY_DESC,
       c.rule_id AS RULE_ID,
       r.rule_name AS RULE_NAME,
       r.rule_desc AS RULE_DESC,
       c.rule_factor_str AS RULE_FACTOR_STR,
       c.policy_result AS POLICY_RESULT,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM rtp_dml_pol_cache c
  JOIN rtp_dml_pol_rule r ON r.rule_id = c.rule_id
  JOIN rtp_dml_pol p ON p.policy_id = r.policy_id;

-- Demo content ----------------------------------------------------------------------------------

INSERT INTO acc_pol(policy_id, policy_name, policy_desc, status_id, rule_eval, audit_option, formula, user_apply,
                    use_cache, debug_log, date_created, user_created)
VALUES (1, 'UNDEFINED', 'Decisions taken where no access control policy applies', 1, 1, 0, NULL, 0, 0, 0,
        '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 'HR_OFFICE_HOURS', 'HR schema reached from the office network in working hours only', 1, 3, 1,
        '[R000001] AND [R000002]', 1, 1, 0, '2024-02-12 10:15:00.000000', 'ZANTORIX'),
       (3, 'APP_SERVERS_ONLY', 'Application accounts log on from the application servers', 0, 1, 2, NULL, 2, 1, 1,
        '2024-03-04 14:30:00.000000', 'ZANTORIX');

INSERT INTO acc_pol_rule(rule_id, policy_id, rule_name, rule_desc, status_id, cond_eval, formula, date_created,
                         user_created)
VALUES (1, 2, 'Office network', 'Client address in the office subnet', 1, 1, NULL, '2024-02-12 10:20:00.000000',
        'ZANTORIX'),
       (2, 2, 'Working hours', 'Monday to Friday, 07:00 to 19:00', 1, 2, NULL, '2024-02-12 10:25:00.000000',
        'ZANTORIX'),
       (3, 3, 'Application hosts', 'Host name of an application server', 1, 1, NULL, '2024-03-04 14:35:00.000000',
        'ZANTORIX');

INSERT INTO acc_pol_user(policy_id, user_id, user_apply, date_created, user_created)
VALUES (2, 'HR', 1, '2024-02-12 10:30:00.000000', 'ZANTORIX'),
       (3, 'SYS', 2, '2024-03-04 14:40:00.000000', 'ZANTORIX');

INSERT INTO rtp_ddl_pol(policy_id, policy_name, policy_desc, status_id, rule_eval, audit_option, formula,
                        silent_deny, user_apply, use_cache, debug_log, log_ddl_body, log_cmd, date_created,
                        user_created)
VALUES (1, 'PROTECT_HR_OBJECTS', 'No DROP or TRUNCATE of HR objects outside the change window', 1, 1, 2, NULL, 0,
        0, 1, 0, 1, 1, '2024-02-20 09:00:00.000000', 'ZANTORIX'),
       (2, 'NO_DDL_ON_PAYROLL', 'Payroll tables are changed by release scripts only', 1, 2, 1, NULL, 1, 2, 1, 0, 0,
        1, '2024-03-11 11:45:00.000000', 'ZANTORIX');

INSERT INTO rtp_ddl_pol_area(policy_id, area_factor, opr_code, operand, date_created, user_created)
VALUES (1, 'OBJ_OWNER', '=', 'HR', '2024-02-20 09:05:00.000000', 'ZANTORIX'),
       (1, 'DDL_EVENT', 'IN', 'DROP,TRUNCATE', '2024-02-20 09:05:00.000000', 'ZANTORIX'),
       (2, 'OBJ_NAME', 'LIKE', 'PAY%', '2024-03-11 11:50:00.000000', 'ZANTORIX');

INSERT INTO rtp_ddl_pol_rule(rule_id, policy_id, rule_name, rule_desc, status_id, cond_eval, formula, date_created,
                             user_created)
VALUES (1, 1, 'Change window', 'Saturday night maintenance window', 1, 1, NULL, '2024-02-20 09:10:00.000000',
        'ZANTORIX');

INSERT INTO rtp_dml_pol(policy_id, policy_name, policy_desc, status_id, user_apply, use_cache, debug_log,
                        date_created, user_created)
VALUES (1, 'UNDEFINED-DML', 'Decisions taken where no DML policy applies', 1, 0, 0, 0, '2024-01-02 08:00:00.000000',
        'ZANTORIX'),
       (2, 'SALARY_GUARD', 'Salaries are changed through the payroll application only', 1, 2, 1, 0,
        '2024-04-08 16:00:00.000000', 'ZANTORIX');

INSERT INTO rtp_dml_pol_rule(rule_id, policy_id, rule_name, rule_desc, status_id, cond_eval, formula, silent_deny,
                             obj_owner, obj_name, fga_policy_name, audit_condition_type, date_created, user_created)
VALUES (1, 2, 'Employees salary', 'Updates of HR.EMPLOYEES.SALARY', 1, 0, NULL, 0, 'HR', 'EMPLOYEES',
        'ZX_RTP_DML_R000001', 3, '2024-04-08 16:05:00.000000', 'ZANTORIX');

INSERT INTO rtp_dml_pol_user(policy_id, user_id, user_apply, date_created, user_created)
VALUES (2, 'SCOTT', 2, '2024-04-08 16:10:00.000000', 'ZANTORIX');
