-- Version: 2.8.0
-- The one-row table of Oracle and the back-end version history (the table sys_version itself is
-- kept by the schema upgrade, which records every script it applies).

CREATE VIEW dual AS SELECT 'X' AS DUMMY;

CREATE VIEW v_sys_version AS
SELECT CAST(v.version_id AS TEXT) AS "ROWID",
       v.version_id AS VERSION_ID,
       v.major_version AS MAJOR_VERSION,
       v.mntn_release AS MNTN_RELEASE,
       v.patch_no AS PATCH_NO,
       v.full_version AS FULL_VERSION,
       v.script_name AS SCRIPT_NAME,
       v.date_applied AS DATE_APPLIED,
       v.user_applied AS USER_APPLIED
  FROM sys_version v;

CREATE VIEW v_sys_version_crrnt AS
SELECT t.*
  FROM v_sys_version t
 WHERE t.VERSION_ID = (SELECT max(version_id) FROM sys_version);
