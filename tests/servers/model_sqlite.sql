-- The forum and issue tracker of model_postgresql.sql in SQLite's words:
-- foreign keys of one and two columns and one to its own table, a column
-- in two keys, unique constraints and indexes, defaults, generated columns
-- and a view.
CREATE TABLE members (
  id INTEGER PRIMARY KEY,
  nick varchar(20) NOT NULL UNIQUE,
  email text NOT NULL,
  joined date NOT NULL DEFAULT CURRENT_DATE,
  badge integer
);
CREATE UNIQUE INDEX members_badge ON members (badge);
CREATE INDEX members_email ON members (lower(email));

CREATE TABLE projects (
  owner_id integer NOT NULL REFERENCES members (id) ON DELETE CASCADE,
  code char(4) NOT NULL,
  title varchar(80) NOT NULL,
  PRIMARY KEY (owner_id, code)
);

CREATE TABLE issues (
  id INTEGER PRIMARY KEY,
  owner_id integer NOT NULL,
  code char(4) NOT NULL,
  parent_id integer REFERENCES issues (id) ON DELETE SET NULL,
  state varchar(16) NOT NULL DEFAULT 'open',
  points numeric(5,1) CHECK (points >= 0),
  done BOOLEAN NOT NULL DEFAULT 0,
  size_class integer GENERATED ALWAYS AS (CASE WHEN points > 8 THEN 2 ELSE 1 END) STORED,
  label text GENERATED ALWAYS AS (code || '-' || id) VIRTUAL,
  FOREIGN KEY (owner_id, code) REFERENCES projects (owner_id, code) ON UPDATE CASCADE,
  FOREIGN KEY (owner_id) REFERENCES members (id)
);

CREATE VIEW open_issues AS SELECT id, state, label FROM issues WHERE state <> 'closed';
