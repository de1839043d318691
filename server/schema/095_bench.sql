-- Version: 2.8.95
-- The benchmark's application schema: ZANTORIXTESTAPP01 owns the tables EMP and DEPT with demo
-- rows; the two developer accounts may change and read them, as the benchmark's DML commands do.
CREATE TABLE "ZANTORIXTESTAPP01.DEPT"(
    DEPT_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DEPT_NAME TEXT NOT NULL,
    LOCATION TEXT
);
CREATE TABLE "ZANTORIXTESTAPP01.EMP"(
    EMP_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FIRST_NAME TEXT,
    LAST_NAME TEXT NOT NULL,
    DEPT_ID INTEGER REFERENCES "ZANTORIXTESTAPP01.DEPT"(DEPT_ID),
    HIRE_DATE TEXT,
    SALARY NUMERIC
);
INSERT INTO "ZANTORIXTESTAPP01.DEPT"(DEPT_ID, DEPT_NAME, LOCATION)
VALUES (1, 'Administration', 'Tirana'), (2, 'Development', 'Prishtina'), (3, 'Operations', 'Durres');
INSERT INTO "ZANTORIXTESTAPP01.EMP"(EMP_ID, FIRST_NAME, LAST_NAME, DEPT_ID, HIRE_DATE, SALARY)
VALUES (1, 'Drita', 'Hoxha', 1, '2021-03-01 00:00:00.000000', 1800),
       (2, 'Besnik', 'Gashi', 2, '2021-06-14 00:00:00.000000', 2200),
       (3, 'Elira', 'Krasniqi', 2, '2022-01-10 00:00:00.000000', 2100),
       (4, 'Genti', 'Shehu', 3, '2022-09-05 00:00:00.000000', 1600),
       (5, 'Mirela', 'Berisha', 3, '2023-02-20 00:00:00.000000', 1700);
INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege)
SELECT u.grantee, 'ZANTORIXTESTAPP01', t.name, 'ZANTORIXTESTAPP01', p.privilege
FROM (SELECT 'ZANTORIXTESTDEV01' AS grantee UNION ALL SELECT 'ZANTORIXTESTDEV02') u,
     (SELECT 'EMP' AS name UNION ALL SELECT 'DEPT') t,
     (SELECT 'SELECT' AS privilege UNION ALL SELECT 'INSERT' UNION ALL SELECT 'UPDATE' UNION ALL SELECT 'DELETE') p;
