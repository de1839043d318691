-- Version: 2.8.70
-- Database administration: users' tablespace quotas, roles and profile limits as the console
-- reads them. Dates are canonical texts; every view has its ROWID text column.

-- The space a user may take in a tablespace (DBA_TS_QUOTAS); -1 means unlimited.
CREATE TABLE sys_ts_quota(
    username TEXT NOT NULL REFERENCES sys_user(username) ON DELETE CASCADE ON UPDATE CASCADE,
    tablespace_name TEXT NOT NULL REFERENCES sys_tablespace(tablespace_name),
    bytes INTEGER NOT NULL DEFAULT 0,
    max_bytes INTEGER NOT NULL CHECK (max_bytes = -1 OR max_bytes > 0),
    blocks INTEGER NOT NULL DEFAULT 0,
    max_blocks INTEGER NOT NULL CHECK (max_blocks = -1 OR max_blocks > 0),
    PRIMARY KEY (username, tablespace_name)
);

INSERT INTO sys_ts_quota(username, tablespace_name, bytes, max_bytes, blocks, max_blocks)
SELECT u.username, q.tablespace_name, q.bytes, q.max_bytes, q.bytes / 8192,
       CASE q.max_bytes WHEN -1 THEN -1 ELSE q.max_bytes / 8192 END
  FROM sys_user u
  JOIN (SELECT 'ZANTORIX' AS username, 'ZANTORIX_DATA' AS tablespace_name, 9437184 AS bytes, -1 AS max_bytes
        UNION ALL SELECT 'ZANTORIX', 'USERS', 0, 104857600
        UNION ALL SELECT 'SCOTT', 'USERS', 393216, 10485760
        UNION ALL SELECT 'HR', 'USERS', 1572864, 52428800
        UNION ALL SELECT 'HR', 'SYSAUX', 0, 1572864) q ON q.username = u.username;

CREATE VIEW v_acm_sys_dba_ts_quotas AS
SELECT q.username || '/' || q.tablespace_name AS "ROWID",
       q.username AS USERNAME,
       q.tablespace_name AS TABLESPACE_NAME,
       q.bytes AS BYTES,
       q.max_bytes AS MAX_BYTES,
       q.blocks AS BLOCKS,
       q.max_blocks AS MAX_BLOCKS
  FROM sys_ts_quota q;

-- Roles as DBA_ROLES shows them: PASSWORD_REQUIRED NO, YES, EXTERNAL or GLOBAL.
CREATE VIEW v_acm_role AS
SELECT r.role AS "ROWID",
       r.role AS ROLE,
       CASE r.authentication_type
           WHEN 'NONE' THEN 'NO'
           WHEN 'PASSWORD' THEN 'YES'
           ELSE r.authentication_type
       END AS PASSWORD_REQUIRED
  FROM sys_role r;

INSERT INTO sys_role(role, authentication_type) VALUES ('ZX_EXTERNAL_ROLE', 'EXTERNAL'), ('ZX_GLOBAL_ROLE', 'GLOBAL');

-- Every limit of every profile (DBA_PROFILES).
CREATE VIEW v_acm_sys_dba_profiles AS
SELECT p.name || '/' || l.resource_name AS "ROWID",
       p.name AS PROFILE,
       l.resource_name AS RESOURCE_NAME,
       r.resource_type AS RESOURCE_TYPE,
       l.limit_value AS "LIMIT"
  FROM sys_profile_limit l
  JOIN sys_profile p ON p.profile_id = l.profile_id
  JOIN sys_resource r ON r.resource_name = l.resource_name;
