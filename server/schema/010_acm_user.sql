-- Version: 2.8.10
-- The database users as the Users window reads them, and the lookups of its dialogs: profile
-- names and tablespaces. Dates are canonical texts; every view has its ROWID text column.

CREATE VIEW v_acm_user AS
SELECT u.username AS "ROWID",
       u.username AS USERNAME,
       u.user_id AS USER_ID,
       CASE u.pass_mode
           WHEN 'BY' THEN 'PASSWORD'
           WHEN 'EXTERNALLY' THEN 'EXTERNAL'
           ELSE 'GLOBAL'
       END AS PASS_MODE,
       u.external_name AS EXTERNAL_NAME,
       s.status AS ACCOUNT_STATUS,
       u.lock_date AS LOCK_DATE,
       u.expiry_date AS EXPIRY_DATE,
       u.default_tablespace AS DEFAULT_TABLESPACE,
       u.temporary_tablespace AS TEMPORARY_TABLESPACE,
       u.created AS CREATED,
       p.name AS PROFILE
  FROM sys_user u
  JOIN sys_account_status s ON s.status_id = u.status_id
  JOIN sys_profile p ON p.profile_id = u.profile_id;

CREATE VIEW v_acm_sys_profname AS
SELECT CAST(p.profile_id AS TEXT) AS "ROWID",
       p.profile_id AS "PROFILE#",
       p.name AS NAME
  FROM sys_profile p;

CREATE VIEW v_sys_tablespace AS
SELECT t.tablespace_name AS "ROWID",
       t.tablespace_name AS TABLESPACE_NAME,
       t.block_size AS BLOCK_SIZE,
       t.initial_extent AS INITIAL_EXTENT,
       t.next_extent AS NEXT_EXTENT,
       t.min_extents AS MIN_EXTENTS,
       t.max_extents AS MAX_EXTENTS,
       t.pct_increase AS PCT_INCREASE,
       t.min_extlen AS MIN_EXTLEN,
       t.status AS STATUS,
       t.contents AS CONTENTS,
       t.logging AS LOGGING,
       t.force_logging AS FORCE_LOGGING,
       t.extent_management AS EXTENT_MANAGEMENT,
       t.allocation_type AS ALLOCATION_TYPE,
       t.plugged_in AS PLUGGED_IN,
       t.segment_space_management AS SEGMENT_SPACE_MANAGEMENT,
       t.def_tab_compression AS DEF_TAB_COMPRESSION,
       t.retention AS RETENTION,
       t.bigfile AS BIGFILE
  FROM sys_tablespace t;
