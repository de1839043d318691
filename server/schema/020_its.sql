-- Version: 2.8.20
-- The issue vocabulary that audit trail rows are marked with: classes, groups inside a class and
-- issues inside a group. Ids come from AUTOINCREMENT keys, so they start at 1 and are never reused:
-- the trail keeps an issue id, and 0 there means "not marked". Descriptions are kept whole.

CREATE TABLE its_class(
    class_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (class_id > 0),
    class_name TEXT NOT NULL,
    class_desc TEXT,
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT its_class_un UNIQUE (class_name)
);

CREATE TABLE its_group(
    group_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (group_id > 0),
    group_name TEXT NOT NULL,
    group_desc TEXT,
    class_id INTEGER NOT NULL REFERENCES its_class(class_id),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT its_group_un UNIQUE (class_id, group_name)
);

CREATE TABLE its_issue(
    issue_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (issue_id > 0),
    issue_name TEXT NOT NULL,
    issue_desc TEXT,
    group_id INTEGER NOT NULL REFERENCES its_group(group_id),
    perpetual INTEGER NOT NULL DEFAULT 0 CHECK (perpetual IN (0, 1)),
    date_upd DATE,
    user_upd TEXT,
    date_created DATE NOT NULL,
    user_created TEXT NOT NULL,
    CONSTRAINT its_issue_un UNIQUE (issue_name)
);

CREATE INDEX its_group_class ON its_group(class_id);
CREATE INDEX its_issue_group ON its_issue(group_id);

CREATE VIEW v_its_class AS
SELECT CAST(c.class_id AS TEXT) AS "ROWID",
       c.class_id AS CLASS_ID,
       c.class_name AS CLASS_NAME,
       c.class_desc AS CLASS_DESC,
       c.date_upd AS DATE_UPD,
       c.user_upd AS USER_UPD,
       c.date_created AS DATE_CREATED,
       c.user_created AS USER_CREATED
  FROM its_class c;

CREATE VIEW v_its_group AS
SELECT CAST(g.group_id AS TEXT) AS "ROWID",
       g.group_id AS GROUP_ID,
       g.group_name AS GROUP_NAME,
       g.group_desc AS GROUP_DESC,
       g.class_id AS CLASS_ID,
       c.class_name AS CLASS_NAME,
       c.class_desc AS CLASS_DESC,
       g.date_upd AS DATE_UPD,
       g.user_upd AS USER_UPD,
       g.date_created AS DATE_CREATED,
       g.user_created AS USER_CREATED
  FROM its_group g
  JOIN its_class c ON c.class_id = g.class_id;

-- An issue's class is always that of its group.
CREATE VIEW v_its_issue AS
SELECT CAST(i.issue_id AS TEXT) AS "ROWID",
       i.issue_id AS ISSUE_ID,
       i.issue_name AS ISSUE_NAME,
       i.issue_desc AS ISSUE_DESC,
       i.group_id AS GROUP_ID,
       g.group_name AS GROUP_NAME,
       g.group_desc AS GROUP_DESC,
       g.class_id AS CLASS_ID,
       c.class_name AS CLASS_NAME,
       c.class_desc AS CLASS_DESC,
       i.perpetual AS PERPETUAL,
       CASE i.perpetual WHEN 1 THEN 'Y' ELSE 'N' END AS PERPETUAL_STATUS,
       i.date_upd AS DATE_UPD,
       i.user_upd AS USER_UPD,
       i.date_created AS DATE_CREATED,
       i.user_created AS USER_CREATED
  FROM its_issue i
  JOIN its_group g ON g.group_id = i.group_id
  JOIN its_class c ON c.class_id = g.class_id;

-- The demo vocabulary, created by the schema owner when the database is made.
CREATE TEMP TABLE its_seed_moment AS
SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') || '.000000' AS moment;

INSERT INTO its_class(class_name, class_desc, date_created, user_created)
SELECT v.name, v.descr, m.moment, 'ZANTORIX'
  FROM (SELECT 1 AS ord, 'Security Incident' AS name,
               'Activity that breaks or tries to break the security rules of the database.' AS descr
        UNION ALL
        SELECT 2, 'Compliance', 'Activity that an audit or a regulation asks to be reviewed.'
        UNION ALL
        SELECT 3, 'Operations', 'Expected activity of administrators, jobs and applications.') v,
       its_seed_moment m
 ORDER BY v.ord;

INSERT INTO its_group(group_name, group_desc, class_id, date_created, user_created)
SELECT v.name, v.descr, c.class_id, m.moment, 'ZANTORIX'
  FROM (SELECT 1 AS ord, 'Unauthorized Access' AS name, 'Logons and reads that no rule allows.' AS descr,
               'Security Incident' AS class_name
        UNION ALL
        SELECT 2, 'Privilege Misuse', 'Privileges used or granted beyond their purpose.', 'Security Incident'
        UNION ALL
        SELECT 3, 'Personal Data', 'Access to personal data that must be accounted for.', 'Compliance'
        UNION ALL
        SELECT 4, 'Audit Configuration', 'Changes to what the database audits.', 'Compliance'
        UNION ALL
        SELECT 5, 'Maintenance', 'Planned work of the administrators.', 'Operations'
        UNION ALL
        SELECT 6, 'False Positive', 'Rows found harmless after review.', 'Operations') v
  JOIN its_class c ON c.class_name = v.class_name
 CROSS JOIN its_seed_moment m
 ORDER BY v.ord;

INSERT INTO its_issue(issue_name, issue_desc, group_id, perpetual, date_created, user_created)
SELECT v.name, v.descr, g.group_id, v.perpetual, m.moment, 'ZANTORIX'
  FROM (SELECT 1 AS ord, 'Repeated Failed Logons' AS name,
               'Several failed logons of one account in a short time.' AS descr,
               'Unauthorized Access' AS group_name, 0 AS perpetual
        UNION ALL
        SELECT 2, 'Logon Outside Working Hours', 'A logon at a time the account is not expected to work.',
               'Unauthorized Access', 0
        UNION ALL
        SELECT 3, 'Grant Outside Change Window', 'A privilege granted without an approved change.',
               'Privilege Misuse', 0
        UNION ALL
        SELECT 4, 'DBA Reading Application Data', 'An administrator queried business tables.',
               'Privilege Misuse', 0
        UNION ALL
        SELECT 5, 'Bulk Read of Personal Data', 'Many rows of personal data read by one session.',
               'Personal Data', 0
        UNION ALL
        SELECT 6, 'Audit Policy Disabled', 'An audit policy was switched off.', 'Audit Configuration', 1
        UNION ALL
        SELECT 7, 'Planned Maintenance', 'Work announced and approved beforehand.', 'Maintenance', 1
        UNION ALL
        SELECT 8, 'Reviewed - No Action', 'Reviewed by an analyst; nothing to do.', 'False Positive', 1) v
  JOIN its_group g ON g.group_name = v.group_name
 CROSS JOIN its_seed_moment m
 ORDER BY v.ord;

DROP TABLE its_seed_moment;
