-- Version: 2.9.7
-- The database's audit settings under the standard audit policies, and the columns of the
-- benchmark's tables in the column catalog.

-- The active audits of the active standard audit policies lie over what the database has of its
-- own (base_success, base_failure, base_kept_by; all null for a setting only policies made):
-- success, failure and kept_by are that base with the policies' audits by access added.
ALTER TABLE aud_stmt_setting ADD COLUMN base_success TEXT;
ALTER TABLE aud_stmt_setting ADD COLUMN base_failure TEXT;
ALTER TABLE aud_stmt_setting ADD COLUMN base_kept_by TEXT;
ALTER TABLE aud_obj_setting ADD COLUMN base_success TEXT;
ALTER TABLE aud_obj_setting ADD COLUMN base_failure TEXT;
ALTER TABLE aud_obj_setting ADD COLUMN base_kept_by TEXT;

-- What no policy keeps is the database's own; a setting kept by a policy is that policy's.
UPDATE aud_stmt_setting SET base_success = success, base_failure = failure, base_kept_by = kept_by
 WHERE kept_by IS NULL OR kept_by = 'Oracle Default Audits';
UPDATE aud_obj_setting SET base_success = success, base_failure = failure, base_kept_by = kept_by
 WHERE kept_by IS NULL OR kept_by = 'Oracle Default Audits';

-- Their columns in the column catalog, as the dictionary types them.
INSERT INTO sys_dict_tab_col(owner, table_name, column_name, data_type, internal_column_id)
SELECT 'ZANTORIXTESTAPP01', t.name, c.name,
       CASE WHEN c.name = 'HIRE_DATE' THEN 'DATE' WHEN c.type IN ('INTEGER', 'NUMERIC') THEN 'NUMBER'
            ELSE 'VARCHAR2' END,
       c.cid + 1
  FROM (SELECT 'DEPT' AS name UNION ALL SELECT 'EMP') t
  JOIN pragma_table_info('ZANTORIXTESTAPP01.' || t.name) c;

