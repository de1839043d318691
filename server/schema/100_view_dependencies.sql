-- Version: 2.10.0
-- What each view of a session's schema reads, as Oracle's DBA_DEPENDENCIES keeps it: recorded when
-- the view is created or replaced. A drop of what it reads, a revoke of what its owner reads it
-- with, or a replace of a view under it marks the view INVALID (sys_object.status), and the views
-- over it; a read compiles an INVALID view again. A file made before this table gets the rows of
-- its views when it is upgraded (by the names their queries write).
CREATE TABLE sys_dependency(
    owner TEXT NOT NULL,
    name TEXT NOT NULL,
    type TEXT NOT NULL DEFAULT 'VIEW',
    referenced_owner TEXT NOT NULL,
    referenced_name TEXT NOT NULL,
    referenced_type TEXT NOT NULL,
    PRIMARY KEY (owner, name, referenced_owner, referenced_name)
) WITHOUT ROWID;
CREATE INDEX sys_dependency_referenced ON sys_dependency(referenced_owner, referenced_name);
