-- Version: 2.8.71
-- The system error log and the policy debug log, with a few rows of each kind. Dates are canonical
-- texts; the demo rows are dated relative to the moment the database is created.

CREATE TABLE sys_error_log(
    log_id INTEGER PRIMARY KEY AUTOINCREMENT,
    timestamp_sts TIMESTAMP NOT NULL,
    username TEXT NOT NULL,
    userhost TEXT,
    ip_address TEXT,
    os_user TEXT,
    bg_job_id TEXT,
    error_data TEXT
);

CREATE INDEX sys_error_log_time ON sys_error_log(timestamp_sts);

CREATE VIEW v_sys_error_log AS
SELECT CAST(e.log_id AS TEXT) AS "ROWID",
       e.timestamp_sts AS TIMESTAMP_STS,
       e.username AS USERNAME,
       e.userhost AS USERHOST,
       e.ip_address AS IP_ADDRESS,
       e.os_user AS OS_USER,
       e.bg_job_id AS BG_JOB_ID,
       e.error_data AS ERROR_DATA
  FROM sys_error_log e;

INSERT INTO sys_error_log(timestamp_sts, username, userhost, ip_address, os_user, bg_job_id, error_data)
VALUES (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days') || '.120000', 'SCOTT', 'WORKGROUP\PC-SCOTT',
        '10.0.0.21', 'scott', NULL,
        'ORA-01403: no data found' || char(10) || 'ORA-06512: at "ZANTORIX.P_ACC_DB_AF_LOGON", line 41'),
       (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 days') || '.500000', 'HR', 'WORKGROUP\PC-HR',
        '10.0.0.34', 'hr', NULL, 'ORA-06502: PL/SQL: numeric or value error: character string buffer too small'),
       (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days') || '.000000', 'SYS', 'dbhost', '127.0.0.1',
        'oracle', '1021', 'ORA-12012: error on auto execute of job "SYS"."ZANTORIX_TRANS"'),
       (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-30 minutes') || '.250000', 'ZX_ADMIN',
        'WORKGROUP\PC-ADMIN', '10.0.0.5', 'admin', NULL,
        'ORA-20010: Rule evaluation failed: factor IP_ADDRESS has no value');

-- One evaluation of a policy (rule_id null), of one of its rules (cond_id null) or of one of the
-- rule's conditions. The names are kept as they were when the evaluation ran.
CREATE TABLE sys_pol_debug(
    debug_id INTEGER PRIMARY KEY AUTOINCREMENT,
    timestamp_sts TIMESTAMP NOT NULL,
    username TEXT NOT NULL,
    policy_type_id INTEGER NOT NULL REFERENCES sys_pol_type(policy_type_id),
    policy_id INTEGER NOT NULL,
    policy_name TEXT NOT NULL,
    rule_id INTEGER,
    rule_name TEXT,
    cond_id INTEGER,
    cond_code TEXT,
    eval_result TEXT NOT NULL CHECK (eval_result IN ('TRUE', 'FALSE', 'NULL')),
    debug_log TEXT NOT NULL,
    CHECK (rule_id IS NOT NULL OR cond_id IS NULL)
);

CREATE INDEX sys_pol_debug_time ON sys_pol_debug(timestamp_sts);

CREATE VIEW v_sys_pol_debug AS
SELECT CAST(d.debug_id AS TEXT) AS "ROWID",
       d.timestamp_sts AS TIMESTAMP_STS,
       d.username AS USERNAME,
       d.policy_type_id AS POLICY_TYPE_ID,
       t.policy_type_code AS POLICY_TYPE_CODE,
       d.policy_id AS POLICY_ID,
       d.policy_name AS POLICY_NAME,
       d.rule_id AS RULE_ID,
       d.rule_name AS RULE_NAME,
       d.cond_id AS COND_ID,
       d.cond_code AS COND_CODE,
       d.eval_result AS EVAL_RESULT,
       d.debug_log AS DEBUG_LOG
  FROM sys_pol_debug d
  JOIN sys_pol_type t ON t.policy_type_id = d.policy_type_id;

-- A policy, rule and condition evaluation of each of the demo policies that have rules.
INSERT INTO sys_pol_debug(timestamp_sts, username, policy_type_id, policy_id, policy_name, rule_id, rule_name,
                          cond_id, cond_code, eval_result, debug_log)
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (p.policy_id * 7) || ' hours') || '.000000', 'SCOTT',
       1, p.policy_id, p.policy_name, NULL, NULL, NULL, NULL, 'TRUE',
       'Policy ' || p.policy_name || ' evaluated for SCOTT: access granted'
  FROM acc_pol p;

INSERT INTO sys_pol_debug(timestamp_sts, username, policy_type_id, policy_id, policy_name, rule_id, rule_name,
                          cond_id, cond_code, eval_result, debug_log)
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (p.policy_id * 7) || ' hours') || '.000100', 'SCOTT',
       1, p.policy_id, p.policy_name, r.rule_id, r.rule_name, NULL, NULL, 'FALSE',
       'Rule ' || r.rule_name || ' of ' || p.policy_name || ': no condition matched'
  FROM acc_pol p
  JOIN acc_pol_rule r ON r.policy_id = p.policy_id;

INSERT INTO sys_pol_debug(timestamp_sts, username, policy_type_id, policy_id, policy_name, rule_id, rule_name,
                          cond_id, cond_code, eval_result, debug_log)
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (p.policy_id * 5) || ' hours') || '.000000', 'HR',
       3, p.policy_id, p.policy_name, NULL, NULL, NULL, NULL, 'FALSE',
       'DDL policy ' || p.policy_name || ' evaluated for HR: statement allowed'
  FROM rtp_ddl_pol p;

INSERT INTO sys_pol_debug(timestamp_sts, username, policy_type_id, policy_id, policy_name, rule_id, rule_name,
                          cond_id, cond_code, eval_result, debug_log)
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (p.policy_id * 7) || ' hours') || '.000200', 'SCOTT',
       1, p.policy_id, p.policy_name, r.rule_id, r.rule_name, c.cond_id, c.cond_code, 'FALSE',
       'Condition ' || coalesce(c.cond_code, c.cond_id) || ': operand ' || coalesce(c.operand_1, 'NULL') || ' not matched'
  FROM acc_pol p
  JOIN acc_pol_rule r ON r.policy_id = p.policy_id
  JOIN acc_pol_cond c ON c.rule_id = r.rule_id;
