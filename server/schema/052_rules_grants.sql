-- Version: 2.8.52
-- The product roles' grants on the views and procedures of rules, conditions, (NOT) IN lists,
-- factors, formulas' checks, caches, DML rules and fine-grained audit policies, by the ribbon tab
-- whose windows use them.

WITH granted(object_name, tab) AS (
    VALUES ('V_SYS_FACTOR', 'Audit Policies'), ('V_SYS_FACTOR_POL_TYPE', 'Audit Policies'),
           ('V_SYS_FACTOR_TRUST_LEVEL', 'Audit Policies'), ('V_SYS_FACTOR_IDENTITY', 'Audit Policies'),
           ('V_SYS_OPERATION_CODE', 'Audit Policies'), ('V_SYS_OBJECTS', 'Audit Policies'),
           ('V_ACC_POL_COND', 'Audit Policies'), ('V_RTP_DDL_POL_COND', 'Audit Policies'),
           ('V_RTP_DML_POL_COND', 'Audit Policies'), ('V_ACC_POL_COND_LIST', 'Audit Policies'),
           ('V_RTP_DDL_POL_COND_LIST', 'Audit Policies'), ('V_RTP_DML_POL_COND_LIST', 'Audit Policies'),
           ('V_SYS_DBA_TAB_COLS', 'Audit Policies'), ('V_RTP_DML_SYS_DBA_AUDIT_POL', 'Audit Policies'),
           ('V_RTP_DML_SYS_DBA_AUDIT_POL_CL', 'Audit Policies'), ('V_RTP_DML_POL_RULE_DBA_AUD_POL', 'Audit Policies'),
           ('V_AUD_POL_CACHE', 'Audit Policies'),
           ('V_POL_COND', 'Audit Policies'), ('V_POL_COND_LIST', 'Audit Policies'),
           ('V_SYS_FACTOR', 'Administration'), ('V_SYS_FACTOR_POL_TYPE', 'Administration'),
           ('V_SYS_FACTOR_TRUST_LEVEL', 'Administration'), ('V_SYS_FACTOR_IDENTITY', 'Administration')
)
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', g.object_name, 'ZANTORIX', 'SELECT'
  FROM granted g
  JOIN zantorix_role_tab r ON r.tab = g.tab;

-- P_<family>_<verb> of rules, conditions and lists; ACC and DDL rules and the DML rules alike.
WITH family(prefix) AS (VALUES ('P_ACC_POL_'), ('P_RTP_DDL_POL_'), ('P_RTP_DML_POL_')),
     verb(name) AS (VALUES ('RULE_INS'), ('RULE_UPD'), ('COND_INS'), ('COND_UPD'), ('COND_DEL'), ('COND_STAT'),
                           ('COND_LIST_INS'), ('COND_LIST_UPD'), ('COND_LIST_DEL'), ('COND_LIST_STAT'),
                           ('CACHE_DEL'))
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', f.prefix || v.name, 'ZANTORIX', 'EXECUTE'
  FROM family f
 CROSS JOIN verb v
  JOIN zantorix_role_tab r ON r.tab = 'Audit Policies';

WITH granted(object_name, tab) AS (
    VALUES ('P_RTP_DML_POL_CACHE_RULE_DEL', 'Audit Policies'), ('P_RTP_DML_AUD_POLICY_DROP', 'Audit Policies'),
           ('P_AUD_POL_CACHE_DEL', 'Audit Policies'),
           ('P_SYS_FACTOR_IDENTITY_INS', 'Administration'), ('P_SYS_FACTOR_IDENTITY_UPD', 'Administration'),
           ('P_SYS_FACTOR_IDENTITY_DEL', 'Administration')
)
INSERT OR IGNORE INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT r.role, 'ZANTORIX', g.object_name, 'ZANTORIX', 'EXECUTE'
  FROM granted g
  JOIN zantorix_role_tab r ON r.tab = g.tab;
