-- Version: 2.8.1
-- The Oracle data dictionary the embedded server models: tablespaces, profiles and their limits,
-- account states, users, roles and role grants. Dates are canonical texts.

CREATE TABLE sys_tablespace(
    tablespace_name TEXT PRIMARY KEY,
    block_size INTEGER NOT NULL DEFAULT 8192,
    initial_extent INTEGER,
    next_extent INTEGER,
    min_extents INTEGER,
    max_extents INTEGER,
    pct_increase INTEGER,
    min_extlen INTEGER,
    status TEXT NOT NULL DEFAULT 'ONLINE' CHECK (status IN ('ONLINE', 'OFFLINE', 'READ ONLY')),
    contents TEXT NOT NULL CHECK (contents IN ('PERMANENT', 'TEMPORARY', 'UNDO')),
    logging TEXT NOT NULL DEFAULT 'LOGGING',
    force_logging TEXT NOT NULL DEFAULT 'NO',
    extent_management TEXT NOT NULL DEFAULT 'LOCAL',
    allocation_type TEXT NOT NULL DEFAULT 'SYSTEM',
    plugged_in TEXT NOT NULL DEFAULT 'NO',
    segment_space_management TEXT NOT NULL DEFAULT 'AUTO',
    def_tab_compression TEXT NOT NULL DEFAULT 'DISABLED',
    retention TEXT NOT NULL DEFAULT 'NOT APPLY',
    bigfile TEXT NOT NULL DEFAULT 'NO'
);

INSERT INTO sys_tablespace(tablespace_name, initial_extent, next_extent, min_extents, max_extents, pct_increase,
                           min_extlen, contents, logging, allocation_type, segment_space_management, retention)
VALUES ('SYSTEM', 65536, NULL, 1, 2147483645, NULL, 65536, 'PERMANENT', 'LOGGING', 'SYSTEM', 'MANUAL', 'NOT APPLY'),
       ('SYSAUX', 65536, NULL, 1, 2147483645, NULL, 65536, 'PERMANENT', 'LOGGING', 'SYSTEM', 'AUTO', 'NOT APPLY'),
       ('UNDOTBS1', 65536, NULL, 1, 2147483645, NULL, 65536, 'UNDO', 'LOGGING', 'SYSTEM', 'MANUAL', 'NOGUARANTEE'),
       ('TEMP', 1048576, 1048576, 1, NULL, 0, 1048576, 'TEMPORARY', 'NOLOGGING', 'UNIFORM', 'MANUAL', 'NOT APPLY'),
       ('USERS', 65536, NULL, 1, 2147483645, NULL, 65536, 'PERMANENT', 'LOGGING', 'SYSTEM', 'AUTO', 'NOT APPLY'),
       ('ZANTORIX_DATA', 65536, NULL, 1, 2147483645, NULL, 65536, 'PERMANENT', 'LOGGING', 'SYSTEM', 'AUTO',
        'NOT APPLY');

-- The limits a profile sets; PASSWORD limits drive the logon, KERNEL limits are kept for display.
CREATE TABLE sys_resource(
    resource_name TEXT PRIMARY KEY,
    resource_type TEXT NOT NULL CHECK (resource_type IN ('KERNEL', 'PASSWORD')),
    default_limit TEXT NOT NULL
);

INSERT INTO sys_resource(resource_name, resource_type, default_limit)
VALUES ('COMPOSITE_LIMIT', 'KERNEL', 'UNLIMITED'),
       ('SESSIONS_PER_USER', 'KERNEL', 'UNLIMITED'),
       ('CPU_PER_SESSION', 'KERNEL', 'UNLIMITED'),
       ('CPU_PER_CALL', 'KERNEL', 'UNLIMITED'),
       ('LOGICAL_READS_PER_SESSION', 'KERNEL', 'UNLIMITED'),
       ('LOGICAL_READS_PER_CALL', 'KERNEL', 'UNLIMITED'),
       ('IDLE_TIME', 'KERNEL', 'UNLIMITED'),
       ('CONNECT_TIME', 'KERNEL', 'UNLIMITED'),
       ('PRIVATE_SGA', 'KERNEL', 'UNLIMITED'),
       ('FAILED_LOGIN_ATTEMPTS', 'PASSWORD', '10'),
       ('PASSWORD_LIFE_TIME', 'PASSWORD', '180'),
       ('PASSWORD_REUSE_TIME', 'PASSWORD', 'UNLIMITED'),
       ('PASSWORD_REUSE_MAX', 'PASSWORD', 'UNLIMITED'),
       ('PASSWORD_VERIFY_FUNCTION', 'PASSWORD', 'NULL'),
       ('PASSWORD_LOCK_TIME', 'PASSWORD', '1'),
       ('PASSWORD_GRACE_TIME', 'PASSWORD', '7'),
       ('INACTIVE_ACCOUNT_TIME', 'PASSWORD', 'UNLIMITED');

CREATE TABLE sys_profile(
    profile_id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE
);

-- One row per profile and resource. A limit is a number (days for the times, fractions allowed),
-- UNLIMITED, DEFAULT (the DEFAULT profile's value) or, for the verify function, a name or NULL.
CREATE TABLE sys_profile_limit(
    profile_id INTEGER NOT NULL REFERENCES sys_profile(profile_id) ON DELETE CASCADE,
    resource_name TEXT NOT NULL REFERENCES sys_resource(resource_name),
    limit_value TEXT NOT NULL,
    PRIMARY KEY (profile_id, resource_name)
);

INSERT INTO sys_profile(profile_id, name) VALUES (0, 'DEFAULT');
INSERT INTO sys_profile_limit(profile_id, resource_name, limit_value)
SELECT 0, resource_name, default_limit FROM sys_resource;

-- Oracle's account states: a bit set of EXPIRED (1), EXPIRED(GRACE) (2), LOCKED(TIMED) (4) and
-- LOCKED (8), each combination with its name.
CREATE TABLE sys_account_status(
    status_id INTEGER PRIMARY KEY AUTOINCREMENT,
    status TEXT NOT NULL UNIQUE
);

INSERT INTO sys_account_status(status_id, status)
VALUES (0, 'OPEN'),
       (1, 'EXPIRED'),
       (2, 'EXPIRED(GRACE)'),
       (4, 'LOCKED(TIMED)'),
       (8, 'LOCKED'),
       (5, 'EXPIRED & LOCKED(TIMED)'),
       (6, 'EXPIRED(GRACE) & LOCKED(TIMED)'),
       (9, 'EXPIRED & LOCKED'),
       (10, 'EXPIRED(GRACE) & LOCKED');

-- A database user. The password is kept only as a salted verifier (pass_mode BY); EXTERNALLY and
-- GLOBALLY identified users have none and log on through no password.
CREATE TABLE sys_user(
    user_id INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT NOT NULL UNIQUE,
    pass_mode TEXT NOT NULL DEFAULT 'BY' CHECK (pass_mode IN ('BY', 'EXTERNALLY', 'GLOBALLY')),
    password_verifier TEXT,
    external_name TEXT,
    status_id INTEGER NOT NULL DEFAULT 0 REFERENCES sys_account_status(status_id),
    lock_date DATE,
    expiry_date DATE,
    created DATE NOT NULL,
    profile_id INTEGER NOT NULL DEFAULT 0 REFERENCES sys_profile(profile_id),
    default_tablespace TEXT NOT NULL DEFAULT 'USERS' REFERENCES sys_tablespace(tablespace_name),
    temporary_tablespace TEXT NOT NULL DEFAULT 'TEMP' REFERENCES sys_tablespace(tablespace_name),
    failed_logins INTEGER NOT NULL DEFAULT 0,
    password_changed DATE
);

CREATE TABLE sys_role(
    role_id INTEGER PRIMARY KEY AUTOINCREMENT,
    role TEXT NOT NULL UNIQUE,
    authentication_type TEXT NOT NULL DEFAULT 'NONE'
        CHECK (authentication_type IN ('NONE', 'PASSWORD', 'EXTERNAL', 'GLOBAL')),
    password_verifier TEXT
);

INSERT INTO sys_role(role)
VALUES ('CONNECT'), ('RESOURCE'), ('DBA'), ('SELECT_CATALOG_ROLE'), ('AUDIT_ADMIN'), ('AUDIT_VIEWER');

-- A role granted to a user or to another role.
CREATE TABLE sys_role_grant(
    grantee TEXT NOT NULL,
    granted_role TEXT NOT NULL REFERENCES sys_role(role) ON DELETE CASCADE,
    admin_option TEXT NOT NULL DEFAULT 'NO' CHECK (admin_option IN ('YES', 'NO')),
    default_role TEXT NOT NULL DEFAULT 'YES' CHECK (default_role IN ('YES', 'NO')),
    PRIMARY KEY (grantee, granted_role)
);

-- A grantee that goes takes its grants along.
CREATE TRIGGER sys_user_drop_grants AFTER DELETE ON sys_user
BEGIN
    DELETE FROM sys_role_grant WHERE grantee = old.username;
END;

CREATE TRIGGER sys_role_drop_grants AFTER DELETE ON sys_role
BEGIN
    DELETE FROM sys_role_grant WHERE grantee = old.role;
END;
