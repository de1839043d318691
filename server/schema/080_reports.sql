-- Version: 2.8.80
-- The reporting center: report definitions (base SQL, typed result columns, bind parameters,
-- role privileges, layout and print setup texts) and demo reports.
-- Ids come from AUTOINCREMENT keys; deleting a report takes its columns, parameters and privileges.

-- The search operators are the condition operators of sys_operation_code (rules script).

CREATE TABLE rpt_rep(
    report_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (report_id > 0),
    profile_id INTEGER NOT NULL CHECK (profile_id BETWEEN 1 AND 5),
    rep_native INTEGER NOT NULL DEFAULT 0,
    report_name TEXT NOT NULL CHECK (length(report_name) <= 100),
    report_desc TEXT CHECK (length(report_desc) <= 250),
    report_base_sql TEXT NOT NULL CHECK (length(report_base_sql) <= 4000),
    report_component CLOB,
    report_link CLOB,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE rpt_rep_col(
    column_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (column_id > 0),
    report_id INTEGER NOT NULL REFERENCES rpt_rep(report_id) ON DELETE CASCADE,
    column_name TEXT NOT NULL CHECK (length(column_name) <= 30),
    col_data_type TEXT NOT NULL
        CHECK (col_data_type IN ('ftString', 'ftFloat', 'ftInteger', 'ftDateTime', 'ftOraClob')),
    column_caption TEXT NOT NULL CHECK (length(column_caption) <= 30),
    search_field INTEGER NOT NULL DEFAULT 0 CHECK (search_field IN (0, 1)),
    search_order INTEGER CHECK (search_order BETWEEN 0 AND 255),
    search_active INTEGER NOT NULL DEFAULT 0 CHECK (search_active IN (0, 1)),
    opr_code_id INTEGER REFERENCES sys_operation_code(code_id),
    operand_1 TEXT CHECK (length(operand_1) <= 1024),
    operand_2 TEXT CHECK (length(operand_2) <= 1024),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT rpt_rep_col_un UNIQUE (report_id, column_name)
);

CREATE TABLE rpt_rep_prm(
    param_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (param_id > 0),
    report_id INTEGER NOT NULL REFERENCES rpt_rep(report_id) ON DELETE CASCADE,
    param_name TEXT NOT NULL CHECK (length(param_name) <= 30),
    param_data_type TEXT NOT NULL CHECK (param_data_type IN ('ftString', 'ftFloat', 'ftInteger')),
    param_display_type TEXT NOT NULL
        CHECK (param_display_type IN ('ftString', 'ftFloat', 'ftInteger', 'ftDateTime')),
    param_caption TEXT NOT NULL CHECK (length(param_caption) <= 30),
    time_end INTEGER NOT NULL DEFAULT 0 CHECK (time_end IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT rpt_rep_prm_un UNIQUE (report_id, param_name)
);

CREATE TABLE rpt_rep_prv(
    rep_priv_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (rep_priv_id > 0),
    report_id INTEGER NOT NULL REFERENCES rpt_rep(report_id) ON DELETE CASCADE,
    priv_id INTEGER NOT NULL CHECK (priv_id IN (1, 2)),
    priv_role TEXT NOT NULL REFERENCES zantorix_role(role),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT rpt_rep_prv_un UNIQUE (report_id, priv_role)
);

CREATE INDEX rpt_rep_col_report ON rpt_rep_col(report_id);
CREATE INDEX rpt_rep_prm_report ON rpt_rep_prm(report_id);
CREATE INDEX rpt_rep_prv_report ON rpt_rep_prv(report_id);

CREATE VIEW v_rpt_rep AS
SELECT CAST(r.report_id AS TEXT) AS "ROWID",
       r.report_id AS REPORT_ID,
       r.profile_id AS PROFILE_ID,
       CASE r.profile_id
           WHEN 1 THEN 'Access Control'
           WHEN 2 THEN 'Account Manager'
           WHEN 3 THEN 'Auditor'
           WHEN 4 THEN 'Administrator'
           ELSE 'Others'
       END AS PROFILE_NAME,
       r.rep_native AS REP_NATIVE,
       r.report_name AS REPORT_NAME,
       r.report_desc AS REPORT_DESC,
       r.report_base_sql AS REPORT_BASE_SQL,
       r.report_component AS REPORT_COMPONENT,
       r.report_link AS REPORT_LINK,
       r.date_upd AS DATE_UPD,
       r.user_upd AS USER_UPD,
       r.date_created AS DATE_CREATED,
       r.user_created AS USER_CREATED
  FROM rpt_rep r;

CREATE VIEW v_rpt_rep_col AS
SELECT CAST(c.column_id AS TEXT) AS "ROWID",
       c.column_id AS COLUMN_ID,
       c.report_id AS REPORT_ID,
       r.report_name AS REPORT_NAME,
       r.report_desc AS REPORT_DESC,
       r.rep_native AS REP_NATIVE,
       c.column_name AS COLUMN_NAME,
       c.col_data_type AS COL_DATA_TYPE,
       c.column_caption AS COLUMN_CAPTION,
       c.search_field AS SEARCH_FIELD,
       c.search_order AS SEARCH_ORDER,
       c.search_active AS SEARCH_ACTIVE,
       c.opr_code_id AS OPR_CODE_ID,
       o.code_symbol AS CODE_SYMBOL,
       o.code_value AS CODE_VALUE,
       c.operand_1 AS OPERAND_1,
       c.operand_2 AS OPERAND_2,
       c.date_upd AS DATE_UPD,
       c.user_upd AS USER_UPD,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM rpt_rep_col c
  JOIN rpt_rep r ON r.report_id = c.report_id
  LEFT JOIN sys_operation_code o ON o.code_id = c.opr_code_id;

CREATE VIEW v_rpt_rep_prm AS
SELECT CAST(p.param_id AS TEXT) AS "ROWID",
       p.param_id AS PARAM_ID,
       p.report_id AS REPORT_ID,
       r.report_name AS REPORT_NAME,
       r.rep_native AS REP_NATIVE,
       p.param_name AS PARAM_NAME,
       p.param_data_type AS PARAM_DATA_TYPE,
       p.param_display_type AS PARAM_DISPLAY_TYPE,
       p.param_caption AS PARAM_CAPTION,
       p.time_end AS TIME_END,
       p.date_upd AS DATE_UPD,
       p.user_upd AS USER_UPD,
       p.date_created AS DATE_CREATED,
       p.user_created AS USER_CREATED
  FROM rpt_rep_prm p
  JOIN rpt_rep r ON r.report_id = p.report_id;

CREATE VIEW v_rpt_rep_prv AS
SELECT CAST(v.rep_priv_id AS TEXT) AS "ROWID",
       v.rep_priv_id AS REP_PRIV_ID,
       v.report_id AS REPORT_ID,
       r.report_name AS REPORT_NAME,
       r.profile_id AS PROFILE_ID,
       CASE r.profile_id
           WHEN 1 THEN 'Access Control'
           WHEN 2 THEN 'Account Manager'
           WHEN 3 THEN 'Auditor'
           WHEN 4 THEN 'Administrator'
           ELSE 'Others'
       END AS PROFILE_NAME,
       r.rep_native AS REP_NATIVE,
       v.priv_id AS PRIV_ID,
       CASE v.priv_id WHEN 2 THEN 'Read-Write' ELSE 'Read' END AS PRIVILEGE_NAME,
       v.priv_role AS PRIV_ROLE,
       z.role_desc AS ROLE_DESC,
       v.date_upd AS DATE_UPD,
       v.user_upd AS USER_UPD,
       v.date_created AS DATE_CREATED,
       v.user_created AS USER_CREATED
  FROM rpt_rep_prv v
  JOIN rpt_rep r ON r.report_id = v.report_id
  LEFT JOIN zantorix_role z ON z.role = v.priv_role;

-- A report may be read by the schema owner, an administrator, the holder of a role it is granted to,
-- and the user who created it (so a clone, which carries no privileges, stays loadable by its maker).
-- The view answers for the logged-on user: one row per report.
CREATE VIEW v_rpt_rep_access AS
SELECT CAST(r.report_id AS TEXT) AS "ROWID",
       r.report_id AS REPORT_ID,
       r.rep_native AS REP_NATIVE,
       r.report_name AS REPORT_NAME,
       r.report_desc AS REPORT_DESC,
       CASE
           WHEN r.user_created = u.username OR u.username = 'ZANTORIX' THEN 1
           WHEN EXISTS (SELECT 1 FROM sys_role_grant g
                         WHERE g.grantee = u.username AND g.granted_role = 'ZANTORIX_ADMIN') THEN 1
           WHEN EXISTS (SELECT 1 FROM rpt_rep_prv v
                          JOIN sys_role_grant g ON g.granted_role = v.priv_role
                         WHERE v.report_id = r.report_id AND g.grantee = u.username) THEN 1
           ELSE 0
       END AS REPORT_ACCESS,
       r.date_upd AS DATE_UPD,
       r.user_upd AS USER_UPD,
       r.date_created AS DATE_CREATED,
       r.user_created AS USER_CREATED
  FROM rpt_rep r
 CROSS JOIN (SELECT zx_user() AS username) u;

-- Demo reports, built in (native): the trail, the users, the access-control policies and the
-- product role grants. Their base SQL is Oracle's dialect with binds, as a real server keeps it.
INSERT INTO rpt_rep(report_id, profile_id, rep_native, report_name, report_desc, report_base_sql,
                    date_created, user_created)
VALUES (1, 3, 1, 'Audit Trail by Day',
        'Unified audit trail rows between two points in time, by user, action and return code.',
        'select t.timestamp_sts, t.username, t.action_name, t.object_owner, t.object_name,' || char(10) ||
        '       t.returncode, t.sql_text' || char(10) ||
        '  from v_sys_unf_trail t' || char(10) ||
        ' where t.timestamp_sts between to_date(:date_from, ''dd-mm-yyyy hh24:mi:ss'')' || char(10) ||
        '                           and to_date(:date_to, ''dd-mm-yyyy hh24:mi:ss'')',
        '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 2, 1, 'Database Users', 'Database accounts with their status, tablespace and profile.',
        'select u.username, u.account_status, u.default_tablespace, u.profile, u.created, u.user_id' || char(10) ||
        '  from v_acm_user u',
        '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 1, 1, 'Access Control Policies', 'Access-control policies with their status and evaluation.',
        'select p.policy_id, p.policy_name, p.status_code, p.rule_eval_code, p.use_cache_code, p.date_created' || char(10) ||
        '  from v_acc_pol p',
        '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 4, 1, 'Product Role Grants', 'Who holds which product role, with admin option and default flag.',
        'select g.grantee, g.granted_role, g.role_desc, g.admin_option, g.default_role' || char(10) ||
        '  from v_zantorix_user_role g' || char(10) ||
        ' where g.grantee like :grantee',
        '2016-01-01 00:00:00.000000', 'ZANTORIX');

INSERT INTO rpt_rep_prm(report_id, param_name, param_data_type, param_display_type, param_caption, time_end,
                        date_created, user_created)
VALUES (1, 'DATE_FROM', 'ftString', 'ftDateTime', 'Date From', 0, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'DATE_TO', 'ftString', 'ftDateTime', 'Date To', 1, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 'GRANTEE', 'ftString', 'ftString', 'Grantee', 0, '2016-01-01 00:00:00.000000', 'ZANTORIX');

INSERT INTO rpt_rep_col(report_id, column_name, col_data_type, column_caption, search_field, search_order,
                        search_active, opr_code_id, operand_1, operand_2, date_created, user_created)
VALUES (1, 'TIMESTAMP_STS', 'ftDateTime', 'Time Stamp', 1, 1, 0, 11, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'USERNAME', 'ftString', 'User Name', 1, 2, 0, 9, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'ACTION_NAME', 'ftString', 'Action', 1, 3, 0, 7, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'OBJECT_OWNER', 'ftString', 'Object Owner', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'OBJECT_NAME', 'ftString', 'Object Name', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'RETURNCODE', 'ftInteger', 'Return Code', 1, 4, 0, 1, '0', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 'SQL_TEXT', 'ftOraClob', 'SQL Text', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 'USERNAME', 'ftString', 'User Name', 1, 1, 0, 7, 'ZX%', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 'ACCOUNT_STATUS', 'ftString', 'Account Status', 1, 2, 0, 9, 'OPEN#LOCKED', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 'DEFAULT_TABLESPACE', 'ftString', 'Default Tablespace', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 'PROFILE', 'ftString', 'Profile', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 'CREATED', 'ftDateTime', 'Created', 1, 3, 0, 11, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 'USER_ID', 'ftInteger', 'User Id', 1, 4, 0, 6, '0', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 'POLICY_ID', 'ftInteger', 'Policy Id', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 'POLICY_NAME', 'ftString', 'Policy Name', 1, 1, 0, 7, '%', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 'STATUS_CODE', 'ftString', 'Status', 1, 2, 0, 1, 'ACTIVE', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 'RULE_EVAL_CODE', 'ftString', 'Rule Evaluation', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 'USE_CACHE_CODE', 'ftString', 'Use Cache', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 'DATE_CREATED', 'ftDateTime', 'Date Created', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 'GRANTEE', 'ftString', 'Grantee', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 'GRANTED_ROLE', 'ftString', 'Granted Role', 1, 1, 0, 9, 'ZANTORIX_ADMIN#ZANTORIX_AUDIT', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 'ROLE_DESC', 'ftString', 'Role Description', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 'ADMIN_OPTION', 'ftString', 'Admin Option', 1, 2, 0, 1, 'YES', NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 'DEFAULT_ROLE', 'ftString', 'Default Role', 0, 0, 0, NULL, NULL, NULL, '2016-01-01 00:00:00.000000', 'ZANTORIX');

INSERT INTO rpt_rep_prv(report_id, priv_id, priv_role, date_created, user_created)
VALUES (1, 1, 'ZANTORIX_AUDIT', '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (1, 1, 'ZANTORIX_SECANALYST', '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (2, 1, 'ZANTORIX_ACCTMGR', '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (3, 1, 'ZANTORIX_SECANALYST', '2016-01-01 00:00:00.000000', 'ZANTORIX'),
       (4, 2, 'ZANTORIX_ADMIN', '2016-01-01 00:00:00.000000', 'ZANTORIX');

-- The reporting center is on the Reports tab of every product role: its views, the operator and
-- role lists its panels and dialogs pick from, and its procedures.
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT t.role, 'ZANTORIX', o.name, 'ZANTORIX', 'SELECT'
  FROM zantorix_role_tab t
  CROSS JOIN (SELECT 'V_RPT_REP' AS name UNION ALL SELECT 'V_RPT_REP_COL' UNION ALL SELECT 'V_RPT_REP_PRM'
              UNION ALL SELECT 'V_RPT_REP_PRV' UNION ALL SELECT 'V_RPT_REP_ACCESS'
              UNION ALL SELECT 'V_SYS_OPERATION_CODE' UNION ALL SELECT 'V_ZANTORIX_ROLE') o
 WHERE t.tab = 'Reports';

INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT t.role, 'ZANTORIX', o.name, 'ZANTORIX', 'EXECUTE'
  FROM zantorix_role_tab t
  CROSS JOIN (SELECT 'P_RPT_REP_INS' AS name UNION ALL SELECT 'P_RPT_REP_UPD' UNION ALL SELECT 'P_RPT_REP_DEL'
              UNION ALL SELECT 'P_RPT_REP_COL_INS' UNION ALL SELECT 'P_RPT_REP_COL_UPD'
              UNION ALL SELECT 'P_RPT_REP_COL_DEL' UNION ALL SELECT 'P_RPT_REP_PRM_INS'
              UNION ALL SELECT 'P_RPT_REP_PRM_UPD' UNION ALL SELECT 'P_RPT_REP_PRM_DEL'
              UNION ALL SELECT 'P_RPT_REP_PRV_INS' UNION ALL SELECT 'P_RPT_REP_PRV_UPD'
              UNION ALL SELECT 'P_RPT_REP_PRV_DEL' UNION ALL SELECT 'P_RPT_REP_CURRVAL') o
 WHERE t.tab = 'Reports';
