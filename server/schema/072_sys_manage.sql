-- Version: 2.8.72
-- The server-side components the system components window switches: the logon and DDL triggers,
-- the audit_trail parameter, the purge job and its run log, the classic jobs and the schema's
-- switches.

-- Triggers of the database (DBA_TRIGGERS).
CREATE TABLE sys_trigger(
    owner TEXT NOT NULL,
    trigger_name TEXT NOT NULL,
    trigger_type TEXT NOT NULL,
    triggering_event TEXT NOT NULL,
    table_owner TEXT,
    base_object_type TEXT NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('ENABLED', 'DISABLED')),
    action_type TEXT NOT NULL DEFAULT 'PL/SQL',
    PRIMARY KEY (owner, trigger_name)
);

INSERT INTO sys_trigger(owner, trigger_name, trigger_type, triggering_event, table_owner, base_object_type, status)
VALUES ('SYS', 'ZANTORIX_ACC_DB_AF_LOGON', 'AFTER EVENT', 'LOGON ', 'SYS', 'DATABASE        ', 'ENABLED'),
       ('SYS', 'ZANTORIX_RTP_DB_BF_DDL', 'BEFORE EVENT', 'DDL ', 'SYS', 'DATABASE        ', 'DISABLED');

CREATE VIEW v_sys_trigger AS
SELECT t.owner || '.' || t.trigger_name AS "ROWID",
       t.owner AS OWNER,
       t.trigger_name AS TRIGGER_NAME,
       'VALID' AS PROG_STATUS,
       t.trigger_type AS TRIGGER_TYPE,
       t.triggering_event AS TRIGGERING_EVENT,
       t.table_owner AS TABLE_OWNER,
       t.base_object_type AS BASE_OBJECT_TYPE,
       t.status AS STATUS,
       t.action_type AS ACTION_TYPE
  FROM sys_trigger t;

CREATE VIEW v_sys_manage_acc AS
SELECT * FROM v_sys_trigger WHERE OWNER = 'SYS' AND TRIGGER_NAME = 'ZANTORIX_ACC_DB_AF_LOGON';

CREATE VIEW v_sys_manage_rtp_ddl AS
SELECT * FROM v_sys_trigger WHERE OWNER = 'SYS' AND TRIGGER_NAME = 'ZANTORIX_RTP_DB_BF_DDL';

-- Initialisation parameters of the instance (V$PARAMETER); the console reads audit_trail.
CREATE TABLE sys_parameter(
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    type INTEGER NOT NULL,
    value TEXT,
    isdefault TEXT NOT NULL DEFAULT 'FALSE',
    isses_modifiable TEXT NOT NULL DEFAULT 'FALSE',
    issys_modifiable TEXT NOT NULL DEFAULT 'FALSE',
    isinstance_modifiable TEXT NOT NULL DEFAULT 'FALSE',
    ismodified TEXT NOT NULL DEFAULT 'FALSE',
    isadjusted TEXT NOT NULL DEFAULT 'FALSE',
    description TEXT
);

INSERT INTO sys_parameter(num, name, type, value, issys_modifiable, description)
VALUES (1700, 'audit_trail', 2, 'DB', 'FALSE', 'enable system auditing');

CREATE VIEW v_sys_manage_aud AS
SELECT CAST(p.num AS TEXT) AS "ROWID",
       p.num AS NUM,
       p.name AS NAME,
       p.type AS TYPE,
       p.value AS PARAM_VALUE,
       p.value AS DISPLAY_VALUE,
       p.isdefault AS ISDEFAULT,
       p.isses_modifiable AS ISSES_MODIFIABLE,
       p.issys_modifiable AS ISSYS_MODIFIABLE,
       p.isinstance_modifiable AS ISINSTANCE_MODIFIABLE,
       p.ismodified AS ISMODIFIED,
       p.isadjusted AS ISADJUSTED,
       p.description AS DESCRIPTION
  FROM sys_parameter p
 WHERE p.name = 'audit_trail';

-- How many real-time DML protections are active.
CREATE VIEW v_sys_manage_rtp_dml AS
SELECT 'RTP_DML' AS "ROWID",
       (SELECT count(*) FROM rtp_dml_pol WHERE status_id = 1) AS CNT_RTP_DML_ACTIVE;

-- Scheduler jobs (DBA_SCHEDULER_JOBS).
CREATE TABLE sys_scheduler_job(
    owner TEXT NOT NULL,
    job_name TEXT NOT NULL,
    job_creator TEXT,
    client_id TEXT,
    global_uid TEXT,
    program_owner TEXT,
    program_name TEXT,
    job_type TEXT,
    job_action TEXT,
    number_of_arguments INTEGER NOT NULL DEFAULT 0,
    schedule_owner TEXT,
    schedule_name TEXT,
    schedule_type TEXT,
    start_date TIMESTAMP,
    repeat_interval TEXT,
    event_queue_owner TEXT,
    event_queue_name TEXT,
    event_queue_agent TEXT,
    event_condition TEXT,
    event_rule TEXT,
    end_date TIMESTAMP,
    job_class TEXT NOT NULL DEFAULT 'DEFAULT_JOB_CLASS',
    enabled TEXT NOT NULL CHECK (enabled IN ('TRUE', 'FALSE')),
    auto_drop TEXT NOT NULL DEFAULT 'FALSE',
    restartable TEXT NOT NULL DEFAULT 'FALSE',
    state TEXT NOT NULL,
    job_priority INTEGER NOT NULL DEFAULT 3,
    run_count INTEGER NOT NULL DEFAULT 0,
    max_runs INTEGER,
    failure_count INTEGER NOT NULL DEFAULT 0,
    max_failures INTEGER,
    retry_count INTEGER NOT NULL DEFAULT 0,
    last_start_date TIMESTAMP,
    last_run_duration TEXT,
    next_run_date TIMESTAMP,
    schedule_limit TEXT,
    max_run_duration TEXT,
    logging_level TEXT NOT NULL DEFAULT 'RUNS',
    stop_on_window_close TEXT NOT NULL DEFAULT 'FALSE',
    instance_stickiness TEXT NOT NULL DEFAULT 'TRUE',
    raise_events TEXT,
    system TEXT NOT NULL DEFAULT 'FALSE',
    job_weight INTEGER NOT NULL DEFAULT 1,
    nls_env TEXT,
    source TEXT,
    destination TEXT,
    comments TEXT,
    flags INTEGER NOT NULL DEFAULT 0,
    deferred_drop TEXT NOT NULL DEFAULT 'FALSE',
    PRIMARY KEY (owner, job_name)
);

INSERT INTO sys_scheduler_job(owner, job_name, job_creator, job_type, job_action, schedule_type, start_date,
                              repeat_interval, enabled, state, run_count, last_start_date, last_run_duration,
                              next_run_date, nls_env, comments)
VALUES ('SYS', 'ZANTORIX_TRANS', 'SYS', 'STORED_PROCEDURE', 'ZANTORIX.P_SYS_TRAIL_TRANS', 'CALENDAR',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-30 days') || '.000000', 'FREQ=MINUTELY;INTERVAL=10',
        'TRUE', 'SCHEDULED', 4320, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-5 minutes') || '.000000',
        '+000 00:00:02.310000', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '+5 minutes') || '.000000',
        'NLS_LANGUAGE=''AMERICAN'' NLS_TERRITORY=''AMERICA''',
        'Moves the standard audit and RTP-DML trails into the unified trail'),
       ('SYS', 'PURGE_LOG', 'SYS', 'PLSQL_BLOCK', 'dbms_scheduler.auto_purge;', 'NAMED',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-90 days') || '.000000', NULL, 'TRUE', 'SCHEDULED', 90,
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-20 hours') || '.000000', '+000 00:00:00.410000',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '+4 hours') || '.000000', NULL, 'purge log program'),
       ('ZANTORIX', 'ZANTORIX_ALERT_COLLECT', 'ZANTORIX', 'STORED_PROCEDURE', 'ZANTORIX.P_ALN_COLLECT', 'CALENDAR',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-30 days') || '.000000', 'FREQ=MINUTELY;INTERVAL=1',
        'FALSE', 'DISABLED', 0, NULL, NULL, NULL, NULL, 'Collects the alerts of the trail');

CREATE VIEW v_sys_job_scheduler AS
SELECT j.owner || '.' || j.job_name AS "ROWID",
       j.owner AS OWNER, j.job_name AS JOB_NAME, j.job_creator AS JOB_CREATOR, j.client_id AS CLIENT_ID,
       j.global_uid AS GLOBAL_UID, j.program_owner AS PROGRAM_OWNER, j.program_name AS PROGRAM_NAME,
       j.job_type AS JOB_TYPE, j.job_action AS JOB_ACTION, j.number_of_arguments AS NUMBER_OF_ARGUMENTS,
       j.schedule_owner AS SCHEDULE_OWNER, j.schedule_name AS SCHEDULE_NAME, j.schedule_type AS SCHEDULE_TYPE,
       j.start_date AS START_DATE, j.repeat_interval AS REPEAT_INTERVAL, j.event_queue_owner AS EVENT_QUEUE_OWNER,
       j.event_queue_name AS EVENT_QUEUE_NAME, j.event_queue_agent AS EVENT_QUEUE_AGENT,
       j.event_condition AS EVENT_CONDITION, j.event_rule AS EVENT_RULE, j.end_date AS END_DATE,
       j.job_class AS JOB_CLASS, j.enabled AS ENABLED, j.auto_drop AS AUTO_DROP, j.restartable AS RESTARTABLE,
       j.state AS STATE, j.job_priority AS JOB_PRIORITY, j.run_count AS RUN_COUNT, j.max_runs AS MAX_RUNS,
       j.failure_count AS FAILURE_COUNT, j.max_failures AS MAX_FAILURES, j.retry_count AS RETRY_COUNT,
       j.last_start_date AS LAST_START_DATE, j.last_run_duration AS LAST_RUN_DURATION,
       j.next_run_date AS NEXT_RUN_DATE, j.schedule_limit AS SCHEDULE_LIMIT, j.max_run_duration AS MAX_RUN_DURATION,
       j.logging_level AS LOGGING_LEVEL, j.stop_on_window_close AS STOP_ON_WINDOW_CLOSE,
       j.instance_stickiness AS INSTANCE_STICKINESS, j.raise_events AS RAISE_EVENTS, j.system AS SYSTEM,
       j.job_weight AS JOB_WEIGHT, j.nls_env AS NLS_ENV, j.source AS SOURCE, j.destination AS DESTINATION,
       j.comments AS COMMENTS, j.flags AS FLAGS, j.deferred_drop AS DEFERRED_DROP
  FROM sys_scheduler_job j;

CREATE VIEW v_sys_manage_aud_sched_job AS
SELECT * FROM v_sys_job_scheduler WHERE OWNER = 'SYS' AND JOB_NAME = 'ZANTORIX_TRANS';

-- The runs of scheduler jobs (DBA_SCHEDULER_JOB_RUN_DETAILS).
CREATE TABLE sys_scheduler_job_log(
    log_id INTEGER PRIMARY KEY AUTOINCREMENT,
    log_date TIMESTAMP NOT NULL,
    owner TEXT NOT NULL,
    job_name TEXT NOT NULL,
    status TEXT NOT NULL,
    error_no INTEGER NOT NULL DEFAULT 0,
    req_start_date TIMESTAMP,
    actual_start_date TIMESTAMP,
    run_duration TEXT,
    instance_id INTEGER NOT NULL DEFAULT 1,
    session_id TEXT,
    slave_pid TEXT,
    cpu_used TEXT,
    additional_info TEXT
);

INSERT INTO sys_scheduler_job_log(log_date, owner, job_name, status, req_start_date, actual_start_date, run_duration,
                                  session_id, slave_pid, cpu_used)
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || m.minutes || ' minutes') || '.000000', 'SYS',
       'ZANTORIX_TRANS', 'SUCCEEDED',
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || m.minutes || ' minutes') || '.000000',
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || m.minutes || ' minutes') || '.000000',
       '+000 00:00:02', '141,' || m.minutes, '5120', '+000 00:00:01.20'
  FROM (SELECT 500 AS minutes UNION ALL SELECT 50 UNION ALL SELECT 5) m
 ORDER BY m.minutes DESC;

CREATE VIEW v_sys_manage_aud_sched_job_log AS
SELECT CAST(l.log_id AS TEXT) AS "ROWID",
       l.log_id AS LOG_ID, l.log_date AS LOG_DATE, l.owner AS OWNER, l.job_name AS JOB_NAME, l.status AS STATUS,
       l.error_no AS "ERROR#", l.req_start_date AS REQ_START_DATE, l.actual_start_date AS ACTUAL_START_DATE,
       l.run_duration AS RUN_DURATION, l.instance_id AS INSTANCE_ID, l.session_id AS SESSION_ID,
       l.slave_pid AS SLAVE_PID, l.cpu_used AS CPU_USED, l.additional_info AS ADDITIONAL_INFO
  FROM sys_scheduler_job_log l
 WHERE l.owner = 'SYS' AND l.job_name = 'ZANTORIX_TRANS';

-- Jobs of the classic job queue (DBA_JOBS).
CREATE TABLE sys_job_classic(
    job INTEGER PRIMARY KEY AUTOINCREMENT,
    log_user TEXT NOT NULL,
    priv_user TEXT NOT NULL,
    schema_user TEXT NOT NULL,
    last_date DATE,
    this_date DATE,
    next_date DATE NOT NULL,
    total_time INTEGER NOT NULL DEFAULT 0,
    broken TEXT NOT NULL CHECK (broken IN ('Y', 'N')),
    interval TEXT NOT NULL,
    failures INTEGER,
    what TEXT,
    nls_env TEXT,
    misc_env TEXT,
    instance INTEGER NOT NULL DEFAULT 0
);

INSERT INTO sys_job_classic(job, log_user, priv_user, schema_user, last_date, next_date, total_time, broken, interval,
                            failures, what)
VALUES (21, 'SCOTT', 'SCOTT', 'SCOTT', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days') || '.000000',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '+1 days') || '.000000', 12, 'N', 'SYSDATE + 1', 0,
        'dbms_stats.gather_schema_stats(''SCOTT'');'),
       (22, 'HR', 'HR', 'HR', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-9 days') || '.000000',
        '4000-01-01 00:00:00.000000', 3, 'Y', 'TRUNC(SYSDATE) + 7', 16, 'hr.p_archive_history;');

CREATE VIEW v_sys_job_classic AS
SELECT CAST(j.job AS TEXT) AS "ROWID",
       j.job AS JOB, j.log_user AS LOG_USER, j.priv_user AS PRIV_USER, j.schema_user AS SCHEMA_USER,
       j.last_date AS LAST_DATE, substr(j.last_date, 12, 8) AS LAST_SEC,
       j.this_date AS THIS_DATE, substr(j.this_date, 12, 8) AS THIS_SEC,
       j.next_date AS NEXT_DATE, substr(j.next_date, 12, 8) AS NEXT_SEC,
       j.total_time AS TOTAL_TIME, j.broken AS BROKEN, j.interval AS INTERVAL, j.failures AS FAILURES,
       j.what AS WHAT, j.nls_env AS NLS_ENV, j.misc_env AS MISC_ENV, j.instance AS INSTANCE
  FROM sys_job_classic j;

-- The schema's switches: '1' on, '0' off.
CREATE TABLE sys_param(
    parameter_id INTEGER PRIMARY KEY AUTOINCREMENT,
    parameter_name TEXT NOT NULL UNIQUE,
    parameter_desc TEXT NOT NULL,
    param_value TEXT NOT NULL CHECK (param_value IN ('0', '1')),
    param_type INTEGER NOT NULL DEFAULT 1
);

INSERT INTO sys_param(parameter_id, parameter_name, parameter_desc, param_value)
VALUES (1, 'ACCSLNT', 'Access Control silent mode: refusals end the session without an error text', '0'),
       (2, 'AUDMAP', 'Standard audit trail rows are mapped into the unified trail', '1'),
       (3, 'DMLRTC', 'RTP DML refusals return an error code to the client', '1'),
       (4, 'DMLMAP', 'RTP DML trail rows are mapped into the unified trail', '1');

CREATE VIEW v_sys_param AS
SELECT CAST(p.parameter_id AS TEXT) AS "ROWID",
       p.parameter_id AS PARAMETER_ID,
       p.parameter_name AS PARAMETER_NAME,
       p.parameter_desc AS PARAMETER_DESC,
       p.param_value AS PARAM_VALUE,
       p.param_type AS PARAM_TYPE
  FROM sys_param p;
