-- Version: 2.8.50
-- Context factors of the policy rules: their categories, the policy types each applies to, trust
-- levels and identities (known values with a trust level); the operators of conditions; the views
-- of rule conditions and their (NOT) IN lists; the functions of demo schemas that conditions may
-- name as validation functions.

CREATE TABLE sys_factor_category(
    category_id INTEGER PRIMARY KEY AUTOINCREMENT,
    category_name TEXT NOT NULL UNIQUE
);

INSERT INTO sys_factor_category(category_id, category_name)
VALUES (1, 'Network'), (2, 'Session'), (3, 'Client'), (4, 'Time'), (5, 'Authentication');

CREATE TABLE sys_factor(
    factor_id INTEGER PRIMARY KEY AUTOINCREMENT,
    factor_code TEXT NOT NULL UNIQUE,
    factor_name TEXT NOT NULL UNIQUE,
    description TEXT,
    category_id INTEGER NOT NULL REFERENCES sys_factor_category(category_id),
    ret_data_type TEXT,
    validate_expr TEXT,
    identification_id INTEGER NOT NULL DEFAULT 1,
    evaluation_id INTEGER NOT NULL DEFAULT 1,
    audit_option_id INTEGER NOT NULL DEFAULT 0,
    fail_option_id INTEGER NOT NULL DEFAULT 1,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE sys_factor_pol_type(
    factor_policy_type_id INTEGER PRIMARY KEY AUTOINCREMENT,
    factor_id INTEGER NOT NULL REFERENCES sys_factor(factor_id) ON DELETE CASCADE,
    policy_type_id INTEGER NOT NULL REFERENCES sys_pol_type(policy_type_id),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    UNIQUE (factor_id, policy_type_id)
);

-- -1 Untrusted is also the level of conditions that test no trust level.
CREATE TABLE sys_factor_trust_level(
    trust_level_no INTEGER PRIMARY KEY AUTOINCREMENT,
    trust_level_name TEXT NOT NULL UNIQUE
);

INSERT INTO sys_factor_trust_level(trust_level_no, trust_level_name)
VALUES (-1, 'Untrusted'), (0, 'Not Defined'), (1, 'Very Low'), (2, 'Low'), (3, 'Medium'), (4, 'High'),
       (5, 'Very High');

CREATE TABLE sys_factor_identity(
    identity_id INTEGER PRIMARY KEY AUTOINCREMENT,
    factor_id INTEGER NOT NULL REFERENCES sys_factor(factor_id) ON DELETE CASCADE,
    factor_value TEXT NOT NULL,
    trust_level_no INTEGER NOT NULL REFERENCES sys_factor_trust_level(trust_level_no),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    UNIQUE (factor_id, factor_value)
);

-- The operators of operand conditions; IN and NOT IN take their operands from the condition's list.
CREATE TABLE sys_operation_code(
    code_id INTEGER PRIMARY KEY AUTOINCREMENT,
    code_group TEXT NOT NULL,
    code_symbol TEXT NOT NULL UNIQUE,
    code_value TEXT NOT NULL,
    code_desc TEXT
);

INSERT INTO sys_operation_code(code_id, code_group, code_symbol, code_value, code_desc)
VALUES (1, 'COMPARISON', '=', 'Equal', 'The factor equals operand 1'),
       (2, 'COMPARISON', '<>', 'Not Equal', 'The factor differs from operand 1'),
       (3, 'COMPARISON', '<', 'Less Than', 'The factor is less than operand 1'),
       (4, 'COMPARISON', '<=', 'Less or Equal', 'The factor is at most operand 1'),
       (5, 'COMPARISON', '>', 'Greater Than', 'The factor is greater than operand 1'),
       (6, 'COMPARISON', '>=', 'Greater or Equal', 'The factor is at least operand 1'),
       (7, 'PATTERN', 'LIKE', 'Like', 'The factor matches the pattern of operand 1'),
       (8, 'PATTERN', 'NOT LIKE', 'Not Like', 'The factor does not match the pattern of operand 1'),
       (9, 'LIST', 'IN', 'In List', 'The factor is one of the active operands of the condition''s list'),
       (10, 'LIST', 'NOT IN', 'Not In List', 'The factor is none of the active operands of the condition''s list'),
       (11, 'RANGE', 'BETWEEN', 'Between', 'The factor lies between operand 1 and operand 2'),
       (12, 'RANGE', 'NOT BETWEEN', 'Not Between', 'The factor lies outside operand 1 to operand 2'),
       (13, 'NULL', 'IS NULL', 'Is Null', 'The factor has no value'),
       (14, 'NULL', 'IS NOT NULL', 'Is Not Null', 'The factor has a value');

-- The functions, tables and views of the demo application schemas: rows of the object catalog only.
INSERT INTO sys_object(object_id, owner, object_name, data_object_id, object_type, created, last_ddl_time, timestamp,
                       catalog_only)
SELECT d.column1, d.column2, d.column3, CASE WHEN d.column4 = 'TABLE' THEN d.column1 END, d.column4, d.column5,
       d.column6, replace(substr(d.column6, 1, 19), ' ', ':'), 1
  FROM (VALUES (73101, 'HR', 'EMPLOYEES', 'TABLE', '2023-11-06 09:12:00.000000', '2024-02-01 17:40:00.000000'),
               (73102, 'HR', 'DEPARTMENTS', 'TABLE', '2023-11-06 09:12:00.000000', '2023-11-06 09:12:00.000000'),
               (73103, 'HR', 'JOBS', 'TABLE', '2023-11-06 09:12:00.000000', '2023-11-06 09:12:00.000000'),
               (73104, 'HR', 'EMP_DETAILS_VIEW', 'VIEW', '2023-11-06 09:13:00.000000', '2023-11-06 09:13:00.000000'),
               (73105, 'HR', 'F_OFFICE_HOURS', 'FUNCTION', '2024-02-12 10:00:00.000000', '2024-02-12 10:00:00.000000'),
               (73106, 'HR', 'F_OFFICE_NETWORK', 'FUNCTION', '2024-02-12 10:02:00.000000',
                '2024-02-12 10:02:00.000000'),
               (73201, 'SCOTT', 'EMP', 'TABLE', '2023-10-02 08:00:00.000000', '2023-10-02 08:00:00.000000'),
               (73202, 'SCOTT', 'DEPT', 'TABLE', '2023-10-02 08:00:00.000000', '2023-10-02 08:00:00.000000'),
               (73203, 'SCOTT', 'SALGRADE', 'TABLE', '2023-10-02 08:00:00.000000', '2023-10-02 08:00:00.000000'),
               (73204, 'SCOTT', 'F_IS_APP_SERVER', 'FUNCTION', '2024-03-04 14:20:00.000000',
                '2024-03-04 14:20:00.000000')) d;

-- The objects of every schema, as DBA_OBJECTS shows them.
CREATE VIEW v_sys_objects AS
SELECT CAST(o.object_id AS TEXT) AS "ROWID",
       o.owner AS OWNER,
       o.object_name AS OBJECT_NAME,
       o.subobject_name AS SUBOBJECT_NAME,
       o.object_id AS OBJECT_ID,
       o.data_object_id AS DATA_OBJECT_ID,
       o.object_type AS OBJECT_TYPE,
       o.created AS CREATED,
       o.last_ddl_time AS LAST_DDL_TIME,
       o.timestamp AS "TIMESTAMP",
       o.status AS STATUS,
       o.temporary AS "TEMPORARY",
       o.generated AS "GENERATED",
       o.secondary AS SECONDARY
  FROM sys_object o;

CREATE VIEW v_sys_factor AS
SELECT CAST(f.factor_id AS TEXT) AS "ROWID",
       f.factor_id AS FACTOR_ID,
       f.factor_code AS FACTOR_CODE,
       f.factor_name AS FACTOR_NAME,
       f.description AS DESCRIPTION,
       f.category_id AS CATEGORY_ID,
       c.category_name AS CATEGORY_NAME,
       f.ret_data_type AS RET_DATA_TYPE,
       f.validate_expr AS VALIDATE_EXPR,
       f.identification_id AS IDENTIFICATION_ID,
       f.evaluation_id AS EVALUATION_ID,
       f.audit_option_id AS AUDIT_OPTION_ID,
       f.fail_option_id AS FAIL_OPTION_ID,
       f.user_upd AS USER_UPD,
       f.date_upd AS DATE_UPD,
       f.user_created AS USER_CREATED,
       f.date_created AS DATE_CREATED
  FROM sys_factor f
  JOIN sys_factor_category c ON c.category_id = f.category_id;

CREATE VIEW v_sys_factor_pol_type AS
SELECT CAST(a.factor_policy_type_id AS TEXT) AS "ROWID",
       a.factor_policy_type_id AS FACTOR_POLICY_TYPE_ID,
       a.factor_id AS FACTOR_ID,
       f.factor_code AS FACTOR_CODE,
       f.factor_name AS FACTOR_NAME,
       a.policy_type_id AS POLICY_TYPE_ID,
       p.policy_type_code AS POLICY_TYPE_CODE,
       p.policy_type_name AS POLICY_TYPE_NAME,
       a.user_upd AS USER_UPD,
       a.date_upd AS DATE_UPD,
       a.user_created AS USER_CREATED,
       a.date_created AS DATE_CREATED
  FROM sys_factor_pol_type a
  JOIN sys_factor f ON f.factor_id = a.factor_id
  JOIN sys_pol_type p ON p.policy_type_id = a.policy_type_id;

CREATE VIEW v_sys_factor_trust_level AS
SELECT CAST(l.trust_level_no AS TEXT) AS "ROWID",
       l.trust_level_no AS TRUST_LEVEL_NO,
       l.trust_level_name AS TRUST_LEVEL_NAME
  FROM sys_factor_trust_level l;

-- TRUST_LEVEL_NO stays a plain column: the identity search compares it with a quoted number.
CREATE VIEW v_sys_factor_identity AS
SELECT CAST(i.identity_id AS TEXT) AS "ROWID",
       i.identity_id AS IDENTITY_ID,
       i.factor_id AS FACTOR_ID,
       f.factor_code AS FACTOR_CODE,
       f.factor_name AS FACTOR_NAME,
       f.description AS DESCRIPTION,
       i.factor_value AS FACTOR_VALUE,
       i.trust_level_no AS TRUST_LEVEL_NO,
       l.trust_level_name AS TRUST_LEVEL_NAME,
       i.user_upd AS USER_UPD,
       i.date_upd AS DATE_UPD,
       i.user_created AS USER_CREATED,
       i.date_created AS DATE_CREATED
  FROM sys_factor_identity i
  JOIN sys_factor f ON f.factor_id = i.factor_id
  JOIN sys_factor_trust_level l ON l.trust_level_no = i.trust_level_no;

CREATE VIEW v_sys_operation_code AS
SELECT CAST(o.code_id AS TEXT) AS "ROWID",
       o.code_id AS CODE_ID,
       o.code_group AS CODE_GROUP,
       o.code_symbol AS CODE_SYMBOL,
       o.code_value AS CODE_VALUE,
       o.code_desc AS CODE_DESC
  FROM sys_operation_code o;

-- The rule conditions of the three policy families and their operand lists have one shape: these
-- two views show every family's rows, FAMILY naming the family (ACC, RTP_DDL, RTP_DML), keyed by
-- family and id; each family's views below are its rows, keyed by id.
CREATE VIEW v_pol_cond AS
SELECT c.family AS FAMILY,
       c.family || '.' || c.cond_id AS "ROWID",
       c.cond_id AS COND_ID,
       c.rule_id AS RULE_ID,
       c.cond_code AS COND_CODE,
       c.status_id AS STATUS_ID,
       CASE c.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       c.cond_eval AS COND_EVAL,
       CASE c.cond_eval WHEN 1 THEN 'Operand' WHEN 2 THEN 'Trust Level' WHEN 3 THEN 'Validate Expr.' END
           AS COND_EVAL_CODE,
       c.factor_id AS FACTOR_ID,
       f.factor_code AS FACTOR_CODE,
       f.factor_name AS FACTOR_NAME,
       c.opr_code_id AS OPR_CODE_ID,
       o.code_symbol AS OPR_CODE_SYMBOL,
       c.operand_1 AS OPERAND_1,
       c.operand_2 AS OPERAND_2,
       c.min_trust_level_no AS MIN_TRUST_LEVEL_NO,
       l.trust_level_name AS TRUST_LEVEL_NAME,
       c.validate_expr_owner AS VALIDATE_EXPR_OWNER,
       c.validate_expr_object AS VALIDATE_EXPR_OBJECT,
       c.user_upd AS USER_UPD,
       c.date_upd AS DATE_UPD,
       c.user_created AS USER_CREATED,
       c.date_created AS DATE_CREATED
  FROM (SELECT 'ACC' AS family, * FROM acc_pol_cond
        UNION ALL SELECT 'RTP_DDL', * FROM rtp_ddl_pol_cond
        UNION ALL SELECT 'RTP_DML', * FROM rtp_dml_pol_cond) c
  JOIN sys_factor f ON f.factor_id = c.factor_id
  LEFT JOIN sys_operation_code o ON o.code_id = c.opr_code_id
  LEFT JOIN sys_factor_trust_level l ON l.trust_level_no = c.min_trust_level_no;

CREATE VIEW v_pol_cond_list AS
SELECT l.family AS FAMILY,
       l.family || '.' || l.list_id AS "ROWID",
       l.list_id AS LIST_ID,
       l.cond_id AS COND_ID,
       l.operand_1 AS OPERAND_1,
       l.status_id AS STATUS_ID,
       CASE l.status_id WHEN 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS STATUS_CODE,
       l.user_upd AS USER_UPD,
       l.date_upd AS DATE_UPD,
       l.user_created AS USER_CREATED,
       l.date_created AS DATE_CREATED
  FROM (SELECT 'ACC' AS family, * FROM acc_pol_cond_list
        UNION ALL SELECT 'RTP_DDL', * FROM rtp_ddl_pol_cond_list
        UNION ALL SELECT 'RTP_DML', * FROM rtp_dml_pol_cond_list) l;

CREATE VIEW v_acc_pol_cond AS
SELECT CAST(COND_ID AS TEXT) AS "ROWID", COND_ID, RULE_ID, COND_CODE, STATUS_ID, STATUS_CODE, COND_EVAL,
       COND_EVAL_CODE, FACTOR_ID, FACTOR_CODE, FACTOR_NAME, OPR_CODE_ID, OPR_CODE_SYMBOL, OPERAND_1, OPERAND_2,
       MIN_TRUST_LEVEL_NO, TRUST_LEVEL_NAME, VALIDATE_EXPR_OWNER, VALIDATE_EXPR_OBJECT, USER_UPD, DATE_UPD,
       USER_CREATED, DATE_CREATED
  FROM v_pol_cond WHERE FAMILY = 'ACC';

CREATE VIEW v_acc_pol_cond_list AS
SELECT CAST(LIST_ID AS TEXT) AS "ROWID", LIST_ID, COND_ID, OPERAND_1, STATUS_ID, STATUS_CODE, USER_UPD, DATE_UPD,
       USER_CREATED, DATE_CREATED
  FROM v_pol_cond_list WHERE FAMILY = 'ACC';

CREATE VIEW v_rtp_ddl_pol_cond AS
SELECT CAST(COND_ID AS TEXT) AS "ROWID", COND_ID, RULE_ID, COND_CODE, STATUS_ID, STATUS_CODE, COND_EVAL,
       COND_EVAL_CODE, FACTOR_ID, FACTOR_CODE, FACTOR_NAME, OPR_CODE_ID, OPR_CODE_SYMBOL, OPERAND_1, OPERAND_2,
       MIN_TRUST_LEVEL_NO, TRUST_LEVEL_NAME, VALIDATE_EXPR_OWNER, VALIDATE_EXPR_OBJECT, USER_UPD, DATE_UPD,
       USER_CREATED, DATE_CREATED
  FROM v_pol_cond WHERE FAMILY = 'RTP_DDL';

CREATE VIEW v_rtp_ddl_pol_cond_list AS
SELECT CAST(LIST_ID AS TEXT) AS "ROWID", LIST_ID, COND_ID, OPERAND_1, STATUS_ID, STATUS_CODE, USER_UPD, DATE_UPD,
       USER_CREATED, DATE_CREATED
  FROM v_pol_cond_list WHERE FAMILY = 'RTP_DDL';

CREATE VIEW v_rtp_dml_pol_cond AS
SELECT CAST(COND_ID AS TEXT) AS "ROWID", COND_ID, RULE_ID, COND_CODE, STATUS_ID, STATUS_CODE, COND_EVAL,
       COND_EVAL_CODE, FACTOR_ID, FACTOR_CODE, FACTOR_NAME, OPR_CODE_ID, OPR_CODE_SYMBOL, OPERAND_1, OPERAND_2,
       MIN_TRUST_LEVEL_NO, TRUST_LEVEL_NAME, VALIDATE_EXPR_OWNER, VALIDATE_EXPR_OBJECT, USER_UPD, DATE_UPD,
       USER_CREATED, DATE_CREATED
  FROM v_pol_cond WHERE FAMILY = 'RTP_DML';

CREATE VIEW v_rtp_dml_pol_cond_list AS
SELECT CAST(LIST_ID AS TEXT) AS "ROWID", LIST_ID, COND_ID, OPERAND_1, STATUS_ID, STATUS_CODE, USER_UPD, DATE_UPD,
       USER_CREATED, DATE_CREATED
  FROM v_pol_cond_list WHERE FAMILY = 'RTP_DML';

-- Demo content ----------------------------------------------------------------------------------

INSERT INTO sys_factor(factor_id, factor_code, factor_name, description, category_id, ret_data_type, validate_expr,
                       date_created, user_created)
VALUES (1, 'CLIENT_IP', 'Client IP', 'IP address of the client machine of the session', 1, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''IP_ADDRESS'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 'SESSION_USER', 'Session User', 'Database user the session is logged on as', 2, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''SESSION_USER'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (3, 'MACHINE', 'Machine', 'Host name of the client machine', 3, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''HOST'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (4, 'MODULE', 'Module', 'Module name the client application sets', 3, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''MODULE'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (5, 'OS_USER', 'OS User', 'Operating system user of the client process', 3, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''OS_USER'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (6, 'AUTHENTICATION_METHOD', 'Authentication Method', 'How the session was authenticated', 5, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''AUTHENTICATION_METHOD'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (7, 'DAY_OF_WEEK', 'Day Of Week', 'Day of the week on the server clock (MON to SUN)', 4, 'VARCHAR2',
        'TO_CHAR(SYSDATE, ''DY'', ''NLS_DATE_LANGUAGE=AMERICAN'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (8, 'HOUR_OF_DAY', 'Hour Of Day', 'Hour on the server clock, 00 to 23', 4, 'VARCHAR2',
        'TO_CHAR(SYSDATE, ''HH24'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (9, 'PROGRAM', 'Program', 'Program name of the client process', 3, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''CLIENT_PROGRAM_NAME'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (10, 'NETWORK_PROTOCOL', 'Network Protocol', 'Network protocol of the connection', 1, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''NETWORK_PROTOCOL'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (11, 'PROXY_USER', 'Proxy User', 'User that opened the session on behalf of the session user', 2,
        'VARCHAR2', 'SYS_CONTEXT(''USERENV'', ''PROXY_USER'')', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (12, 'CLIENT_IDENTIFIER', 'Client Identifier', 'End-user identifier the application sets', 2, 'VARCHAR2',
        'SYS_CONTEXT(''USERENV'', ''CLIENT_IDENTIFIER'')', '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO sys_factor_pol_type(factor_id, policy_type_id, date_created, user_created)
SELECT f.factor_id, p.policy_type_id, '2024-01-02 08:00:00.000000', 'ZANTORIX'
  FROM sys_factor f, sys_pol_type p
 WHERE p.policy_type_id <> 2
   AND NOT (f.factor_code = 'PROXY_USER' AND p.policy_type_id <> 1)
   AND NOT (f.factor_code = 'CLIENT_IDENTIFIER' AND p.policy_type_id = 3)
 ORDER BY f.factor_id, p.policy_type_id;

INSERT INTO sys_factor_identity(factor_id, factor_value, trust_level_no, date_created, user_created)
VALUES (1, '10.1.20.15', 5, '2024-02-12 09:00:00.000000', 'ZANTORIX'),
       (1, '10.1.20.16', 5, '2024-02-12 09:00:00.000000', 'ZANTORIX'),
       (1, '10.1.30.101', 3, '2024-02-12 09:01:00.000000', 'ZANTORIX'),
       (1, '192.168.7.40', 1, '2024-02-12 09:02:00.000000', 'ZANTORIX'),
       (2, 'HR', 3, '2024-02-12 09:05:00.000000', 'ZANTORIX'),
       (2, 'PAYROLL_APP', 4, '2024-02-12 09:05:00.000000', 'ZANTORIX'),
       (3, 'APPSRV01', 5, '2024-03-04 14:00:00.000000', 'ZANTORIX'),
       (3, 'APPSRV02', 5, '2024-03-04 14:00:00.000000', 'ZANTORIX'),
       (3, 'WKS-HR-014', 3, '2024-03-04 14:01:00.000000', 'ZANTORIX'),
       (4, 'PAYROLL.EXE', 4, '2024-04-08 15:00:00.000000', 'ZANTORIX'),
       (4, 'SQL Developer', 1, '2024-04-08 15:00:00.000000', 'ZANTORIX'),
       (5, 'oracle', 4, '2024-03-04 14:02:00.000000', 'ZANTORIX'),
       (5, 'jsmith', 2, '2024-03-04 14:02:00.000000', 'ZANTORIX'),
       (6, 'PASSWORD', 2, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (6, 'KERBEROS', 4, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (6, 'SSL', 5, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (7, 'SAT', 0, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (7, 'SUN', 0, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (10, 'tcps', 5, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (10, 'tcp', 2, '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO acc_pol_cond(cond_id, rule_id, status_id, cond_eval, factor_id, opr_code_id, operand_1, operand_2,
                         min_trust_level_no, validate_expr_owner, validate_expr_object, date_created, user_created)
VALUES (1, 1, 1, 1, 1, 7, '10.1.%', NULL, -1, NULL, NULL, '2024-02-12 10:21:00.000000', 'ZANTORIX'),
       (2, 1, 1, 2, 1, NULL, NULL, NULL, 3, NULL, NULL, '2024-02-12 10:22:00.000000', 'ZANTORIX'),
       (3, 2, 1, 1, 7, 10, NULL, NULL, -1, NULL, NULL, '2024-02-12 10:26:00.000000', 'ZANTORIX'),
       (4, 2, 1, 1, 8, 11, '07', '19', -1, NULL, NULL, '2024-02-12 10:27:00.000000', 'ZANTORIX'),
       (5, 3, 1, 1, 3, 9, NULL, NULL, -1, NULL, NULL, '2024-03-04 14:36:00.000000', 'ZANTORIX'),
       (6, 3, 0, 3, 3, NULL, NULL, NULL, -1, 'SCOTT', 'F_IS_APP_SERVER', '2024-03-04 14:37:00.000000', 'ZANTORIX');

INSERT INTO acc_pol_cond_list(cond_id, operand_1, status_id, date_created, user_created)
VALUES (3, 'SAT', 1, '2024-02-12 10:28:00.000000', 'ZANTORIX'),
       (3, 'SUN', 1, '2024-02-12 10:28:00.000000', 'ZANTORIX'),
       (5, 'APPSRV01', 1, '2024-03-04 14:38:00.000000', 'ZANTORIX'),
       (5, 'APPSRV02', 1, '2024-03-04 14:38:00.000000', 'ZANTORIX'),
       (5, 'APPSRV03', 0, '2024-03-04 14:38:00.000000', 'ZANTORIX');

INSERT INTO rtp_ddl_pol_cond(cond_id, rule_id, status_id, cond_eval, factor_id, opr_code_id, operand_1, operand_2,
                             min_trust_level_no, validate_expr_owner, validate_expr_object, date_created,
                             user_created)
VALUES (1, 1, 1, 1, 7, 1, 'SAT', NULL, -1, NULL, NULL, '2024-02-20 09:11:00.000000', 'ZANTORIX'),
       (2, 1, 1, 2, 3, NULL, NULL, NULL, 4, NULL, NULL, '2024-02-20 09:12:00.000000', 'ZANTORIX');

INSERT INTO rtp_dml_pol_cond(cond_id, rule_id, status_id, cond_eval, factor_id, opr_code_id, operand_1, operand_2,
                             min_trust_level_no, validate_expr_owner, validate_expr_object, date_created,
                             user_created)
VALUES (1, 1, 1, 1, 4, 9, NULL, NULL, -1, NULL, NULL, '2024-04-08 16:06:00.000000', 'ZANTORIX');

INSERT INTO rtp_dml_pol_cond_list(cond_id, operand_1, status_id, date_created, user_created)
VALUES (1, 'PAYROLL.EXE', 1, '2024-04-08 16:07:00.000000', 'ZANTORIX');
