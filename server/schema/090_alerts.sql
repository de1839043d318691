-- Version: 2.9.0
-- Alerts: what the server watches for (a policy's events over a threshold in an interval), the
-- channels that carry the notifications, the recipients grouped in recipient roles, and the trail of
-- notifications sent. Ids come from AUTOINCREMENT keys; codes are unique.

CREATE TABLE aln_alert_type(
    type_id INTEGER PRIMARY KEY AUTOINCREMENT,
    type_code TEXT NOT NULL UNIQUE,
    type_name TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aln_risk_level(
    risk_level_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (risk_level_id BETWEEN 1 AND 5),
    risk_level_name TEXT NOT NULL
);

CREATE TABLE aln_channel_type(
    channel_type_id INTEGER PRIMARY KEY AUTOINCREMENT,
    channel_type_code TEXT NOT NULL UNIQUE,
    channel_type_name TEXT NOT NULL,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aln_intv_type(
    intv_type_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (intv_type_id BETWEEN 0 AND 4),
    intv_type_code TEXT NOT NULL
);

CREATE TABLE aln_channel(
    channel_id INTEGER PRIMARY KEY AUTOINCREMENT,
    channel_code TEXT NOT NULL UNIQUE,
    channel_name TEXT NOT NULL,
    channel_desc TEXT,
    channel_type_id INTEGER NOT NULL REFERENCES aln_channel_type(channel_type_id),
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    email_host TEXT,
    email_port INTEGER,
    email_sender_name TEXT,
    email_sender_email TEXT,
    email_use_auth INTEGER CHECK (email_use_auth IN (0, 1)),
    email_account TEXT,
    email_pass TEXT,
    email_timeout INTEGER,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aln_rcp_role(
    rcp_role_id INTEGER PRIMARY KEY AUTOINCREMENT,
    rcp_role_code TEXT NOT NULL UNIQUE,
    rcp_role_name TEXT NOT NULL,
    rcp_role_desc TEXT,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aln_rcp_rcpt(
    recipient_id INTEGER PRIMARY KEY AUTOINCREMENT,
    recipient_type_id INTEGER NOT NULL DEFAULT 1,
    recipient_name TEXT NOT NULL,
    recipient_email TEXT NOT NULL,
    recipient_sms_no TEXT,
    rcp_role_id INTEGER NOT NULL REFERENCES aln_rcp_role(rcp_role_id),
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aln_alert(
    alert_id INTEGER PRIMARY KEY AUTOINCREMENT,
    alert_code TEXT NOT NULL UNIQUE,
    alert_name TEXT NOT NULL,
    alert_desc TEXT,
    type_id INTEGER NOT NULL REFERENCES aln_alert_type(type_id),
    risk_level_id INTEGER NOT NULL REFERENCES aln_risk_level(risk_level_id),
    channel_id INTEGER NOT NULL REFERENCES aln_channel(channel_id),
    policy_type_id INTEGER NOT NULL,
    policy_id INTEGER NOT NULL,
    threshold INTEGER NOT NULL,
    acml_intv_id INTEGER NOT NULL REFERENCES aln_intv_type(intv_type_id),
    acml_intv INTEGER NOT NULL,
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL
);

CREATE TABLE aln_alert_rcpt(
    alert_rcpt_id INTEGER PRIMARY KEY AUTOINCREMENT,
    alert_id INTEGER NOT NULL REFERENCES aln_alert(alert_id),
    rcp_role_id INTEGER NOT NULL REFERENCES aln_rcp_role(rcp_role_id),
    status_id INTEGER NOT NULL DEFAULT 1 CHECK (status_id IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT aln_alert_rcpt_un UNIQUE (alert_id, rcp_role_id)
);

-- One notification of an alert: the instant (UTC) it was raised for a user's activity, and how its
-- sending went. Only the server's alert job writes it.
CREATE TABLE aln_trail(
    aln_trail_id INTEGER PRIMARY KEY AUTOINCREMENT,
    alert_id INTEGER NOT NULL REFERENCES aln_alert(alert_id),
    username TEXT NOT NULL,
    ntimestamp TIMESTAMP NOT NULL,
    subject TEXT,
    message TEXT,
    status_id INTEGER NOT NULL CHECK (status_id BETWEEN 1 AND 3),
    date_last_processed DATE,
    last_return_code INTEGER,
    last_return_message TEXT
);

CREATE INDEX aln_trail_time ON aln_trail(ntimestamp);
CREATE INDEX aln_rcp_rcpt_role ON aln_rcp_rcpt(rcp_role_id);
CREATE INDEX aln_alert_channel ON aln_alert(channel_id);

-- Every policy of the four families with its type, for the alerts' policy and its status.
CREATE VIEW v_aln_policy AS
SELECT '1/' || policy_id AS "ROWID", 1 AS POLICY_TYPE_ID, policy_id AS POLICY_ID, policy_name AS POLICY_NAME,
       status_id AS STATUS_ID
  FROM acc_pol
 UNION ALL
SELECT '2/' || policy_id, 2, policy_id, policy_name, status_id FROM aud_pol
 UNION ALL
SELECT '3/' || policy_id, 3, policy_id, policy_name, status_id FROM rtp_ddl_pol
 UNION ALL
SELECT '4/' || policy_id, 4, policy_id, policy_name, status_id FROM rtp_dml_pol;

CREATE VIEW v_aln_alert_type AS
SELECT CAST(t.type_id AS TEXT) AS "ROWID",
       t.type_id AS TYPE_ID,
       t.type_code AS TYPE_CODE,
       t.type_name AS TYPE_NAME,
       t.date_created AS DATE_CREATED,
       t.user_created AS USER_CREATED
  FROM aln_alert_type t;

CREATE VIEW v_aln_risk_level AS
SELECT CAST(r.risk_level_id AS TEXT) AS "ROWID",
       r.risk_level_id AS RISK_LEVEL_ID,
       r.risk_level_name AS RISK_LEVEL_NAME
  FROM aln_risk_level r;

CREATE VIEW v_aln_channel_type AS
SELECT CAST(t.channel_type_id AS TEXT) AS "ROWID",
       t.channel_type_id AS CHANNEL_TYPE_ID,
       t.channel_type_code AS CHANNEL_TYPE_CODE,
       t.channel_type_name AS CHANNEL_TYPE_NAME,
       t.date_created AS DATE_CREATED,
       t.user_created AS USER_CREATED
  FROM aln_channel_type t;

CREATE VIEW v_aln_channel AS
SELECT CAST(c.channel_id AS TEXT) AS "ROWID",
       c.channel_id AS CHANNEL_ID,
       c.channel_code AS CHANNEL_CODE,
       c.channel_name AS CHANNEL_NAME,
       c.channel_desc AS CHANNEL_DESC,
       c.channel_type_id AS CHANNEL_TYPE_ID,
       t.channel_type_code AS CHANNEL_TYPE_CODE,
       t.channel_type_name AS CHANNEL_TYPE_NAME,
       c.status_id AS STATUS_ID,
       c.email_host AS EMAIL_HOST,
       c.email_port AS EMAIL_PORT,
       c.email_sender_name AS EMAIL_SENDER_NAME,
       c.email_sender_email AS EMAIL_SENDER_EMAIL,
       c.email_use_auth AS EMAIL_USE_AUTH,
       c.email_account AS EMAIL_ACCOUNT,
       c.email_pass AS EMAIL_PASS,
       c.email_timeout AS EMAIL_TIMEOUT,
       c.date_upd AS DATE_UPD,
       c.user_upd AS USER_UPD,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM aln_channel c
  JOIN aln_channel_type t ON t.channel_type_id = c.channel_type_id;

CREATE VIEW v_aln_rcp_role AS
SELECT CAST(r.rcp_role_id AS TEXT) AS "ROWID",
       r.rcp_role_id AS RCP_ROLE_ID,
       r.rcp_role_code AS RCP_ROLE_CODE,
       r.rcp_role_name AS RCP_ROLE_NAME,
       r.rcp_role_desc AS RCP_ROLE_DESC,
       r.status_id AS STATUS_ID,
       r.date_upd AS DATE_UPD,
       r.user_upd AS USER_UPD,
       r.date_created AS DATE_CREATED,
       r.user_created AS USER_CREATED
  FROM aln_rcp_role r;

CREATE VIEW v_aln_rcp_rcpt AS
SELECT CAST(p.recipient_id AS TEXT) AS "ROWID",
       p.recipient_id AS RECIPIENT_ID,
       p.recipient_type_id AS RECIPIENT_TYPE_ID,
       p.recipient_name AS RECIPIENT_NAME,
       p.recipient_email AS RECIPIENT_EMAIL,
       p.recipient_sms_no AS RECIPIENT_SMS_NO,
       p.rcp_role_id AS RCP_ROLE_ID,
       r.rcp_role_code AS RCP_ROLE_CODE,
       r.rcp_role_name AS RCP_ROLE_NAME,
       r.status_id AS ROLE_STATUS_ID,
       p.status_id AS STATUS_ID,
       p.date_upd AS DATE_UPD,
       p.user_upd AS USER_UPD,
       p.date_created AS DATE_CREATED,
       p.user_created AS USER_CREATED
  FROM aln_rcp_rcpt p
  JOIN aln_rcp_role r ON r.rcp_role_id = p.rcp_role_id;

CREATE VIEW v_aln_alert AS
SELECT CAST(a.alert_id AS TEXT) AS "ROWID",
       a.alert_id AS ALERT_ID,
       a.alert_code AS ALERT_CODE,
       a.alert_name AS ALERT_NAME,
       a.alert_desc AS ALERT_DESC,
       a.type_id AS TYPE_ID,
       t.type_code AS TYPE_CODE,
       t.type_name AS TYPE_NAME,
       a.risk_level_id AS RISK_LEVEL_ID,
       r.risk_level_name AS RISK_LEVEL_NAME,
       a.channel_id AS CHANNEL_ID,
       c.channel_code AS CHANNEL_CODE,
       c.channel_name AS CHANNEL_NAME,
       c.channel_desc AS CHANNEL_DESC,
       c.status_id AS CHANNEL_STATUS_ID,
       a.policy_type_id AS POLICY_TYPE_ID,
       pt.policy_type_code AS POLICY_TYPE_CODE,
       pt.policy_type_name AS POLICY_TYPE_NAME,
       a.policy_id AS POLICY_ID,
       p.policy_name AS POLICY_NAME,
       p.status_id AS POLICY_STATUS_ID,
       a.threshold AS THRESHOLD,
       a.acml_intv_id AS ACML_INTV_ID,
       i.intv_type_code AS ACML_INTV_CODE,
       a.acml_intv AS ACML_INTV,
       a.status_id AS STATUS_ID,
       a.date_upd AS DATE_UPD,
       a.user_upd AS USER_UPD,
       a.date_created AS DATE_CREATED,
       a.user_created AS USER_CREATED
  FROM aln_alert a
  JOIN aln_alert_type t ON t.type_id = a.type_id
  JOIN aln_risk_level r ON r.risk_level_id = a.risk_level_id
  JOIN aln_channel c ON c.channel_id = a.channel_id
  JOIN sys_pol_type pt ON pt.policy_type_id = a.policy_type_id
  JOIN aln_intv_type i ON i.intv_type_id = a.acml_intv_id
  LEFT JOIN v_aln_policy p ON p.policy_type_id = a.policy_type_id AND p.policy_id = a.policy_id;

CREATE VIEW v_aln_alert_rcpt AS
SELECT CAST(x.alert_rcpt_id AS TEXT) AS "ROWID",
       x.alert_rcpt_id AS ALERT_RCPT_ID,
       x.alert_id AS ALERT_ID,
       a.alert_code AS ALERT_CODE,
       a.alert_name AS ALERT_NAME,
       x.rcp_role_id AS RCP_ROLE_ID,
       r.rcp_role_code AS RCP_ROLE_CODE,
       r.rcp_role_name AS RCP_ROLE_NAME,
       r.status_id AS RCP_ROLE_STATUS_ID,
       x.status_id AS STATUS_ID,
       x.date_upd AS DATE_UPD,
       x.user_upd AS USER_UPD,
       x.date_created AS DATE_CREATED,
       x.user_created AS USER_CREATED
  FROM aln_alert_rcpt x
  JOIN aln_alert a ON a.alert_id = x.alert_id
  JOIN aln_rcp_role r ON r.rcp_role_id = x.rcp_role_id;

-- NTIMESTAMP# is the UTC instant, NTIMESTAMP#_LTS the same instant in the server's local time (the
-- fraction of a second copied, never rounded into the next second).
CREATE VIEW v_aln_trail AS
SELECT CAST(n.aln_trail_id AS TEXT) AS "ROWID",
       n.aln_trail_id AS ALN_TRAIL_ID,
       n.alert_id AS ALERT_ID,
       a.alert_code AS ALERT_CODE,
       a.alert_name AS ALERT_NAME,
       n.username AS USERNAME,
       n.ntimestamp AS "NTIMESTAMP#",
       strftime('%Y-%m-%d %H:%M:%S', substr(n.ntimestamp, 1, 19), 'localtime') || substr(n.ntimestamp, 20)
           AS "NTIMESTAMP#_LTS",
       n.subject AS SUBJECT,
       n.message AS MESSAGE,
       n.status_id AS STATUS_ID,
       n.date_last_processed AS DATE_LAST_PROCESSED,
       n.last_return_code AS LAST_RETURN_CODE,
       n.last_return_message AS LAST_RETURN_MESSAGE
  FROM aln_trail n
  JOIN aln_alert a ON a.alert_id = n.alert_id;

-- Lookups and demo content --------------------------------------------------------------------

INSERT INTO aln_alert_type(type_id, type_code, type_name, date_created, user_created)
VALUES (1, 'THRESHOLD', 'Events over a threshold', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (2, 'SINGLE', 'Every single event', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       (3, 'FAILURE', 'Refused operations', '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO aln_risk_level(risk_level_id, risk_level_name)
VALUES (1, 'Critical'), (2, 'High'), (3, 'Medium'), (4, 'Low'), (5, 'Info');

INSERT INTO aln_channel_type(channel_type_id, channel_type_code, channel_type_name, date_created, user_created)
VALUES (1, 'EMAIL', 'e-Mail Channel', '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO aln_intv_type(intv_type_id, intv_type_code)
VALUES (0, 'None'), (1, 'Sec'), (2, 'Min'), (3, 'Hour'), (4, 'Day');

INSERT INTO aln_channel(channel_code, channel_name, channel_desc, channel_type_id, email_host, email_port,
                        email_sender_name, email_sender_email, email_use_auth, email_account, email_pass,
                        email_timeout, date_created, user_created)
VALUES ('MAIL-MAIN', 'Main mail server', 'The company mail relay.', 1, 'mail.example.com', 587,
        'Zantorix Alerts', 'alerts@example.com', 1, 'zantorix', 'Relay2024', 30,
        '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       ('MAIL-BACKUP', 'Backup mail server', 'Used when the relay is down.', 1, 'backup.example.com', 25,
        'Zantorix Alerts', 'alerts@example.com', 0, NULL, NULL, 60, '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO aln_rcp_role(rcp_role_code, rcp_role_name, rcp_role_desc, date_created, user_created)
VALUES ('DBA', 'Database Administrators', 'Administrators on duty.', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       ('SECOFF', 'Security Officers', 'The security office.', '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       ('AUDITOR', 'Auditors', 'Internal audit.', '2024-01-02 08:00:00.000000', 'ZANTORIX');

INSERT INTO aln_rcp_rcpt(recipient_name, recipient_email, recipient_sms_no, rcp_role_id, date_created, user_created)
VALUES ('Anna Berg', 'anna.berg@example.com', '+46 70 111 2233', 1, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       ('Marco Rossi', 'marco.rossi@example.com', NULL, 1, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       ('Lea Novak', 'lea.novak@example.com', '+386 40 555 666', 2, '2024-01-02 08:00:00.000000', 'ZANTORIX'),
       ('Tom O''Neill', 'tom.oneill@example.com', NULL, 3, '2024-01-02 08:00:00.000000', 'ZANTORIX');

-- The demo alerts watch the first policy of each family that has one.
INSERT INTO aln_alert(alert_code, alert_name, alert_desc, type_id, risk_level_id, channel_id, policy_type_id,
                      policy_id, threshold, acml_intv_id, acml_intv, date_created, user_created)
SELECT v.code, v.name, v.descr, v.type_id, v.risk, v.channel, v.ptype, p.policy_id, v.threshold, v.intv_id,
       v.intv, '2024-01-02 08:00:00.000000', 'ZANTORIX'
  FROM (SELECT 1 AS ord, 'ACC-DENIED' AS code, 'Access refused repeatedly' AS name,
               'More refusals of the access policy than expected.' AS descr, 1 AS type_id, 2 AS risk,
               1 AS channel, 1 AS ptype, 10 AS threshold, 2 AS intv_id, 5 AS intv
        UNION ALL
        SELECT 2, 'AUD-HITS', 'Audited statements', 'Statements of the audit policy.', 2, 4, 1, 2, 1, 0, 0
        UNION ALL
        SELECT 3, 'DDL-BLOCK', 'DDL blocked', 'DDL stopped by real-time protection.', 3, 1, 1, 3, 1, 0, 0
        UNION ALL
        SELECT 4, 'DML-BULK', 'Bulk DML', 'Many rows changed in a short time.', 1, 3, 2, 4, 100, 3, 1) v
  JOIN (SELECT policy_type_id, min(policy_id) AS policy_id FROM v_aln_policy GROUP BY policy_type_id) p
    ON p.policy_type_id = v.ptype
 ORDER BY v.ord;

INSERT INTO aln_alert_rcpt(alert_id, rcp_role_id, date_created, user_created)
SELECT a.alert_id, r.rcp_role_id, '2024-01-02 08:00:00.000000', 'ZANTORIX'
  FROM aln_alert a
  JOIN aln_rcp_role r ON r.rcp_role_code IN ('DBA', 'SECOFF') OR (r.rcp_role_code = 'AUDITOR' AND a.alert_code = 'AUD-HITS');

-- A few thousand notifications over the last fourteen days, spread by a fixed formula: the same rows
-- (moved with the clock) at every creation of the database.
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3000),
     e AS (SELECT k,
                  strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || ((k * 397) % 1209600) || ' seconds') AS ts,
                  CASE WHEN k % 17 = 0 THEN 3 WHEN k % 11 = 0 THEN 1 ELSE 2 END AS status_id
             FROM n),
     a AS (SELECT alert_id, alert_code, alert_name, row_number() OVER (ORDER BY alert_id) - 1 AS i FROM aln_alert),
     u(i, username) AS (SELECT 0, 'SCOTT' UNION ALL SELECT 1, 'HR' UNION ALL SELECT 2, 'APP_BATCH'
                        UNION ALL SELECT 3, 'SYSTEM' UNION ALL SELECT 4, 'ZANTORIX')
INSERT INTO aln_trail(aln_trail_id, alert_id, username, ntimestamp, subject, message, status_id,
                      date_last_processed, last_return_code, last_return_message)
SELECT e.k, a.alert_id, u.username, e.ts || '.000000',
       a.alert_code || ': ' || a.alert_name,
       'ALERT ' || a.alert_code || ' RAISED FOR USER ' || u.username || ' (EVENT ' || e.k || ')',
       e.status_id,
       CASE e.status_id WHEN 1 THEN NULL
            ELSE strftime('%Y-%m-%d %H:%M:%S', e.ts, '+' || (e.k % 50) || ' seconds', 'localtime') || '.000000' END,
       CASE e.status_id WHEN 1 THEN NULL WHEN 2 THEN 0 ELSE 421 END,
       CASE e.status_id WHEN 1 THEN NULL WHEN 2 THEN 'Sent' ELSE '421 Service not available, closing channel' END
  FROM e
  JOIN a ON a.i = e.k % (SELECT count(*) FROM aln_alert)
  JOIN u ON u.i = (e.k * 7) % 5
 ORDER BY e.k;

-- Grants: the Alerts tab's role works on every alert view and procedure.
CREATE TEMP TABLE aln_grant(name TEXT, privilege TEXT);
INSERT INTO aln_grant(name, privilege)
VALUES ('V_ALN_POLICY', 'SELECT'), ('V_ALN_ALERT_TYPE', 'SELECT'), ('V_ALN_RISK_LEVEL', 'SELECT'),
       ('V_ALN_CHANNEL_TYPE', 'SELECT'), ('V_ALN_CHANNEL', 'SELECT'), ('V_ALN_RCP_ROLE', 'SELECT'),
       ('V_ALN_RCP_RCPT', 'SELECT'), ('V_ALN_ALERT', 'SELECT'), ('V_ALN_ALERT_RCPT', 'SELECT'),
       ('V_ALN_TRAIL', 'SELECT'),
       ('P_ALN_ALERT_INS', 'EXECUTE'), ('P_ALN_ALERT_UPD', 'EXECUTE'), ('P_ALN_ALERT_DEL', 'EXECUTE'),
       ('P_ALN_ALERT_STAT', 'EXECUTE'), ('P_ALN_ALERT_RCPT_INS', 'EXECUTE'), ('P_ALN_ALERT_RCPT_UPD', 'EXECUTE'),
       ('P_ALN_ALERT_RCPT_DEL', 'EXECUTE'), ('P_ALN_ALERT_RCPT_STAT', 'EXECUTE'), ('P_ALN_CHANNEL_INS', 'EXECUTE'),
       ('P_ALN_CHANNEL_UPD', 'EXECUTE'), ('P_ALN_CHANNEL_DEL', 'EXECUTE'), ('P_ALN_CHANNEL_STAT', 'EXECUTE'),
       ('P_ALN_RCP_RCPT_INS', 'EXECUTE'), ('P_ALN_RCP_RCPT_UPD', 'EXECUTE'), ('P_ALN_RCP_RCPT_DEL', 'EXECUTE'),
       ('P_ALN_RCP_RCPT_STAT', 'EXECUTE');
INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT z.role, 'ZANTORIX', g.name, 'ZANTORIX', g.privilege
  FROM zantorix_role_tab z
 CROSS JOIN aln_grant g
 WHERE z.tab = 'Alerts';
DROP TABLE aln_grant;
