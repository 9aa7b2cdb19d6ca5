-- The same tables as alike_postgresql.sql, in SQLite's words: each column
-- type here reads as the PostgreSQL type there does.
CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  name varchar(50) NOT NULL,
  email varchar(100),
  country char(2) NOT NULL,
  notes text,
  active bit NOT NULL,
  created datetime NOT NULL,
  balance money,
  rating float,
  weight real,
  stock smallint NOT NULL,
  code uniqueidentifier,
  price numeric(18,2) NOT NULL,
  total numeric(12),
  visits bigint
);
CREATE TABLE "order lines" (
  order_id int NOT NULL,
  line_no smallint NOT NULL,
  quantity int NOT NULL,
  PRIMARY KEY (order_id, line_no)
);
CREATE VIEW customer_names AS SELECT id, name, price FROM customers;
