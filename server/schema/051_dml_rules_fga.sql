-- Version: 2.8.51
-- Fine-grained audit policies of the database and their columns (the dictionary's shapes), the
-- columns of the demo schemas' tables, the fine-grained audit policy behind each DML rule, and the
-- views and demo rows of the access-control, DDL and DML caches of policy decisions.

-- Table and view columns of the demo schemas, in their dictionary order.
CREATE TABLE sys_dict_tab_col(
    owner TEXT NOT NULL,
    table_name TEXT NOT NULL,
    column_name TEXT NOT NULL,
    data_type TEXT NOT NULL,
    internal_column_id INTEGER NOT NULL,
    PRIMARY KEY (owner, table_name, column_name),
    UNIQUE (owner, table_name, internal_column_id)
);

INSERT INTO sys_dict_tab_col(owner, table_name, column_name, data_type, internal_column_id)
VALUES ('HR', 'EMPLOYEES', 'EMPLOYEE_ID', 'NUMBER', 1), ('HR', 'EMPLOYEES', 'FIRST_NAME', 'VARCHAR2', 2),
       ('HR', 'EMPLOYEES', 'LAST_NAME', 'VARCHAR2', 3), ('HR', 'EMPLOYEES', 'EMAIL', 'VARCHAR2', 4),
       ('HR', 'EMPLOYEES', 'HIRE_DATE', 'DATE', 5), ('HR', 'EMPLOYEES', 'JOB_ID', 'VARCHAR2', 6),
       ('HR', 'EMPLOYEES', 'SALARY', 'NUMBER', 7), ('HR', 'EMPLOYEES', 'COMMISSION_PCT', 'NUMBER', 8),
       ('HR', 'EMPLOYEES', 'MANAGER_ID', 'NUMBER', 9), ('HR', 'EMPLOYEES', 'DEPARTMENT_ID', 'NUMBER', 10),
       ('HR', 'DEPARTMENTS', 'DEPARTMENT_ID', 'NUMBER', 1), ('HR', 'DEPARTMENTS', 'DEPARTMENT_NAME', 'VARCHAR2', 2),
       ('HR', 'DEPARTMENTS', 'MANAGER_ID', 'NUMBER', 3), ('HR', 'DEPARTMENTS', 'LOCATION_ID', 'NUMBER', 4),
       ('HR', 'JOBS', 'JOB_ID', 'VARCHAR2', 1), ('HR', 'JOBS', 'JOB_TITLE', 'VARCHAR2', 2),
       ('HR', 'JOBS', 'MIN_SALARY', 'NUMBER', 3), ('HR', 'JOBS', 'MAX_SALARY', 'NUMBER', 4),
       ('HR', 'EMP_DETAILS_VIEW', 'EMPLOYEE_ID', 'NUMBER', 1), ('HR', 'EMP_DETAILS_VIEW', 'JOB_ID', 'VARCHAR2', 2),
       ('HR', 'EMP_DETAILS_VIEW', 'SALARY', 'NUMBER', 3), ('HR', 'EMP_DETAILS_VIEW', 'DEPARTMENT_NAME', 'VARCHAR2', 4),
       ('SCOTT', 'EMP', 'EMPNO', 'NUMBER', 1), ('SCOTT', 'EMP', 'ENAME', 'VARCHAR2', 2),
       ('SCOTT', 'EMP', 'JOB', 'VARCHAR2', 3), ('SCOTT', 'EMP', 'MGR', 'NUMBER', 4),
       ('SCOTT', 'EMP', 'HIREDATE', 'DATE', 5), ('SCOTT', 'EMP', 'SAL', 'NUMBER', 6),
       ('SCOTT', 'EMP', 'COMM', 'NUMBER', 7), ('SCOTT', 'EMP', 'DEPTNO', 'NUMBER', 8),
       ('SCOTT', 'DEPT', 'DEPTNO', 'NUMBER', 1), ('SCOTT', 'DEPT', 'DNAME', 'VARCHAR2', 2),
       ('SCOTT', 'DEPT', 'LOC', 'VARCHAR2', 3),
       ('SCOTT', 'SALGRADE', 'GRADE', 'NUMBER', 1), ('SCOTT', 'SALGRADE', 'LOSAL', 'NUMBER', 2),
       ('SCOTT', 'SALGRADE', 'HISAL', 'NUMBER', 3);

CREATE VIEW v_sys_dba_tab_cols AS
SELECT c.owner || '.' || c.table_name || '.' || c.column_name AS "ROWID",
       c.owner AS OWNER,
       c.table_name AS TABLE_NAME,
       c.column_name AS COLUMN_NAME,
       c.data_type AS DATA_TYPE,
       c.internal_column_id AS COLUMN_ID,
       c.internal_column_id AS INTERNAL_COLUMN_ID
  FROM sys_dict_tab_col c;

-- Fine-grained audit policies (DBA_AUDIT_POLICIES) and their relevant columns
-- (DBA_AUDIT_POLICY_COLUMNS). AUDIT_TRAIL and POLICY_COLUMN_OPTIONS are spelled as the console
-- reads them.
CREATE TABLE sys_fga_policy(
    object_schema TEXT NOT NULL,
    object_name TEXT NOT NULL,
    policy_name TEXT NOT NULL,
    policy_text TEXT,
    pf_schema TEXT,
    pf_package TEXT,
    pf_function TEXT,
    enabled TEXT NOT NULL DEFAULT 'YES',
    sel TEXT NOT NULL DEFAULT 'YES',
    ins TEXT NOT NULL DEFAULT 'NO',
    upd TEXT NOT NULL DEFAULT 'NO',
    del TEXT NOT NULL DEFAULT 'NO',
    audit_trail TEXT NOT NULL DEFAULT 'DB',
    policy_column_options TEXT NOT NULL DEFAULT 'ANY_COLUMNS',
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    PRIMARY KEY (object_schema, object_name, policy_name)
);

CREATE TABLE sys_fga_policy_column(
    object_schema TEXT NOT NULL,
    object_name TEXT NOT NULL,
    policy_name TEXT NOT NULL,
    policy_column TEXT NOT NULL,
    PRIMARY KEY (object_schema, object_name, policy_name, policy_column),
    FOREIGN KEY (object_schema, object_name, policy_name)
        REFERENCES sys_fga_policy(object_schema, object_name, policy_name) ON DELETE CASCADE
);

CREATE VIEW v_rtp_dml_sys_dba_audit_pol AS
SELECT p.object_schema || '.' || p.object_name || '.' || p.policy_name AS "ROWID",
       p.object_schema AS OBJECT_SCHEMA,
       p.object_name AS OBJECT_NAME,
       p.policy_name AS POLICY_NAME,
       p.policy_text AS POLICY_TEXT,
       (SELECT min(c.policy_column) FROM sys_fga_policy_column c
         WHERE c.object_schema = p.object_schema AND c.object_name = p.object_name
           AND c.policy_name = p.policy_name) AS POLICY_COLUMN,
       p.pf_schema AS PF_SCHEMA,
       p.pf_package AS PF_PACKAGE,
       p.pf_function AS PF_FUNCTION,
       p.enabled AS ENABLED,
       p.sel AS SEL,
       p.ins AS INS,
       p.upd AS UPD,
       p.del AS DEL,
       p.audit_trail AS AUDIT_TRAIL,
       p.policy_column_options AS POLICY_COLUMN_OPTIONS
  FROM sys_fga_policy p;

CREATE VIEW v_rtp_dml_sys_dba_audit_pol_cl AS
SELECT c.object_schema || '.' || c.object_name || '.' || c.policy_name || '.' || c.policy_column AS "ROWID",
       c.object_schema AS OBJECT_SCHEMA,
       c.object_name AS OBJECT_NAME,
       c.policy_name AS POLICY_NAME,
       c.policy_column AS POLICY_COLUMN
  FROM sys_fga_policy_column c;

-- A DML rule with its audit policy; a rule whose policy is gone has no row.
CREATE VIEW v_rtp_dml_pol_rule_dba_aud_pol AS
SELECT CAST(r.rule_id AS TEXT) AS "ROWID",
       r.rule_id AS RULE_ID,
       r.obj_owner AS OBJ_OWNER,
       r.obj_name AS OBJ_NAME,
       r.fga_policy_name AS FGA_POLICY_NAME,
       p.policy_name AS POLICY_NAME,
       r.audit_condition_type AS AUDIT_CONDITION_TYPE,
       p.policy_text AS POLICY_TEXT,
       (SELECT min(c.policy_column) FROM sys_fga_policy_column c
         WHERE c.object_schema = p.object_schema AND c.object_name = p.object_name
           AND c.policy_name = p.policy_name) AS POLICY_COLUMN,
       p.enabled AS ENABLED,
       p.sel AS SEL,
       p.ins AS INS,
       p.upd AS UPD,
       p.del AS DEL,
       p.audit_trail AS AUDIT_TRAIL,
       p.policy_column_options AS POLICY_COLUMN_OPTIONS,
       r.user_upd AS USER_UPD,
       r.date_upd AS DATE_UPD,
       r.user_created AS USER_CREATED,
       r.date_created AS DATE_CREATED
  FROM rtp_dml_pol_rule r
  JOIN sys_fga_policy p
    ON p.object_schema = r.obj_owner AND p.object_name = r.obj_name AND p.policy_name = r.fga_policy_name;

-- A DML rule's audit policy goes with the rule.
CREATE TRIGGER rtp_dml_pol_rule_fga_drop AFTER DELETE ON rtp_dml_pol_rule
BEGIN
    DELETE FROM sys_fga_policy
     WHERE object_schema = old.obj_owner AND object_name = old.obj_name AND policy_name = old.fga_policy_name;
END;

-- Demo content ----------------------------------------------------------------------------------

INSERT INTO sys_fga_policy(object_schema, object_name, policy_name, policy_text, pf_schema, pf_package, pf_function,
                           enabled, sel, ins, upd, del, audit_trail, policy_column_options, date_created,
                           user_created)
VALUES ('HR', 'EMPLOYEES', 'ZX_RTP_DML_R000001', NULL, 'ZANTORIX', 'PKG_RTP_DML', 'P_FGA_HANDLER', 'YES', 'NO',
        'NO', 'YES', 'NO', 'DB_EXTENDED', 'ANY_COLUMNS', '2024-04-08 16:05:00.000000', 'ZANTORIX'),
       ('SCOTT', 'EMP', 'AUDIT_EMP_SAL', 'SAL > 3000', NULL, NULL, NULL, 'YES', 'YES', 'NO', 'NO', 'NO', 'DB',
        'ANY_COLUMNS', '2023-12-01 11:00:00.000000', 'SYSTEM'),
       ('HR', 'JOBS', 'audit_jobs_lower', NULL, NULL, NULL, NULL, 'NO', 'YES', 'YES', 'YES', 'YES', 'DB',
        'ALL_COLUMNS', '2024-01-15 08:30:00.000000', 'SYSTEM');

INSERT INTO sys_fga_policy_column(object_schema, object_name, policy_name, policy_column)
VALUES ('HR', 'EMPLOYEES', 'ZX_RTP_DML_R000001', 'SALARY'),
       ('HR', 'EMPLOYEES', 'ZX_RTP_DML_R000001', 'COMMISSION_PCT'),
       ('SCOTT', 'EMP', 'AUDIT_EMP_SAL', 'SAL'),
       ('HR', 'JOBS', 'audit_jobs_lower', 'MIN_SALARY'),
       ('HR', 'JOBS', 'audit_jobs_lower', 'MAX_SALARY');

INSERT INTO acc_pol_cache(policy_id, policy_factor_str, policy_result, date_created, user_created)
VALUES (2, 'CLIENT_IP=10.1.20.15;DAY_OF_WEEK=MON;HOUR_OF_DAY=09', 'TRUE', '2024-05-06 09:02:11.000000', 'HR'),
       (2, 'CLIENT_IP=192.168.7.40;DAY_OF_WEEK=MON;HOUR_OF_DAY=09', 'FALSE', '2024-05-06 09:15:40.000000', 'HR'),
       (2, 'CLIENT_IP=10.1.30.101;DAY_OF_WEEK=SAT;HOUR_OF_DAY=22', 'FALSE', '2024-05-11 22:03:05.000000', 'HR'),
       (3, 'MACHINE=APPSRV01', 'TRUE', '2024-05-06 07:00:02.000000', 'PAYROLL_APP');

INSERT INTO rtp_ddl_pol_cache(policy_id, policy_factor_str, policy_result, date_created, user_created)
VALUES (1, 'DAY_OF_WEEK=SAT;MACHINE=WKS-HR-014', 'TRUE', '2024-05-11 23:10:00.000000', 'HR'),
       (1, 'DAY_OF_WEEK=TUE;MACHINE=WKS-HR-014', 'FALSE', '2024-05-07 10:41:27.000000', 'HR');

INSERT INTO rtp_dml_pol_cache(rule_id, rule_factor_str, policy_result, date_created, user_created)
VALUES (1, 'MODULE=PAYROLL.EXE;SESSION_USER=PAYROLL_APP', 'TRUE', '2024-05-06 08:00:14.000000', 'PAYROLL_APP'),
       (1, 'MODULE=SQL Developer;SESSION_USER=HR', 'FALSE', '2024-05-06 14:22:51.000000', 'HR');

