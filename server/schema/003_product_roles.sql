-- Version: 2.8.2
-- The product's own roles and the views of their grants; the profile the product accounts use.

INSERT INTO sys_role(role)
VALUES ('ZANTORIX_ADMIN'), ('ZANTORIX_SECANALYST'), ('ZANTORIX_ACCTMGR'), ('ZANTORIX_AUDIT');

CREATE TABLE zantorix_role(
    role TEXT PRIMARY KEY REFERENCES sys_role(role) ON DELETE CASCADE,
    role_desc TEXT NOT NULL
);

INSERT INTO zantorix_role(role, role_desc)
VALUES ('ZANTORIX_ADMIN', 'Administrator'),
       ('ZANTORIX_SECANALYST', 'Security Analyst'),
       ('ZANTORIX_ACCTMGR', 'Account Manager'),
       ('ZANTORIX_AUDIT', 'Auditor');

CREATE VIEW v_zantorix_role AS
SELECT z.role AS "ROWID",
       r.role AS ROLE,
       CASE r.authentication_type
           WHEN 'NONE' THEN 'NO'
           WHEN 'PASSWORD' THEN 'YES'
           ELSE r.authentication_type
       END AS PASSWORD_REQUIRED,
       z.role_desc AS ROLE_DESC
  FROM zantorix_role z
  JOIN sys_role r ON r.role = z.role;

CREATE VIEW v_zantorix_user_role AS
SELECT g.grantee || '/' || g.granted_role AS "ROWID",
       g.grantee AS GRANTEE,
       g.granted_role AS GRANTED_ROLE,
       z.role_desc AS ROLE_DESC,
       g.admin_option AS ADMIN_OPTION,
       g.default_role AS DEFAULT_ROLE
  FROM sys_role_grant g
  JOIN zantorix_role z ON z.role = g.granted_role;

-- Product accounts keep their passwords until changed; failed logons lock them as for everyone.
INSERT INTO sys_profile(profile_id, name) VALUES (1, 'ZANTORIX_ACCOUNTS');
INSERT INTO sys_profile_limit(profile_id, resource_name, limit_value)
SELECT 1, resource_name, CASE resource_name WHEN 'PASSWORD_LIFE_TIME' THEN 'UNLIMITED' ELSE 'DEFAULT' END
  FROM sys_resource;

-- Passwords that have passed their life time stay usable, with a notice, until changed.
INSERT INTO sys_profile(profile_id, name) VALUES (2, 'UNLIMITED_GRACE');
INSERT INTO sys_profile_limit(profile_id, resource_name, limit_value)
SELECT 2, resource_name,
       CASE resource_name
           WHEN 'PASSWORD_LIFE_TIME' THEN '90'
           WHEN 'PASSWORD_GRACE_TIME' THEN 'UNLIMITED'
           ELSE 'DEFAULT'
       END
  FROM sys_resource;
