-- Version: 2.8.96
-- The source of the schemas' procedures (DBA_SOURCE), one row per line; the procedure's
-- dictionary row is in sys_object. The benchmark's P_PROC_02 is there for it to compile.
CREATE TABLE sys_source(
    owner TEXT NOT NULL,
    name TEXT NOT NULL,
    type TEXT NOT NULL,
    line INTEGER NOT NULL,
    text TEXT,
    PRIMARY KEY (owner, name, type, line)
);
INSERT INTO sys_object(owner, object_name, object_type, created, last_ddl_time, timestamp)
VALUES ('ZANTORIXTESTAPP01', 'P_PROC_02', 'PROCEDURE', strftime('%Y-%m-%d %H:%M:%f', 'now'),
        strftime('%Y-%m-%d %H:%M:%f', 'now'), strftime('%Y-%m-%d %H:%M:%f', 'now'));
INSERT INTO sys_source(owner, name, type, line, text)
VALUES ('ZANTORIXTESTAPP01', 'P_PROC_02', 'PROCEDURE', 1, 'procedure P_PROC_02 is'),
       ('ZANTORIXTESTAPP01', 'P_PROC_02', 'PROCEDURE', 2, 'begin'),
       ('ZANTORIXTESTAPP01', 'P_PROC_02', 'PROCEDURE', 3, '  null;'),
       ('ZANTORIXTESTAPP01', 'P_PROC_02', 'PROCEDURE', 4, 'end;');
