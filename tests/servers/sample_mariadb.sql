-- The sample shop that the tests read natively and through ODBC: the tables
-- of examples/shop.sql in MariaDB's words (uniqueidentifier as char(36),
-- nvarchar as varchar, money as decimal(19,4), bit as tinyint unsigned, text
-- as longtext), with their relations, comments and defaults; then a table
-- of every type the reader maps, an unsigned self-referencing key with an
-- enum and a set, generated columns, checks, unique keys and indexes, a
-- procedure with IN, OUT and INOUT parameters, a function, and a second
-- database.
CREATE TABLE Customers (
  CustomerId int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Code char(36) NOT NULL COMMENT 'Shown on invoices',
  Name varchar(100) NOT NULL,
  Email varchar(50) UNIQUE,
  Balance decimal(19,4) NOT NULL DEFAULT 0,
  Active tinyint unsigned NOT NULL DEFAULT 1,
  CreatedAt datetime NOT NULL
) COMMENT 'People who buy';

CREATE TABLE Products (
  ProductId int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Name varchar(100) NOT NULL,
  Price decimal(18,2) NOT NULL CHECK (Price >= 0),
  Stock smallint NOT NULL DEFAULT 0,
  Notes longtext,
  INDEX ProductsByName (Name)
);

CREATE TABLE Orders (
  OrderId int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CustomerId int NOT NULL,
  PlacedAt datetime NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Shipped tinyint unsigned NOT NULL DEFAULT 0,
  Total decimal(19,4),
  CONSTRAINT OrdersCustomer FOREIGN KEY (CustomerId) REFERENCES Customers (CustomerId)
);

CREATE TABLE `Order Lines` (
  OrderId int NOT NULL,
  `LineNo` int NOT NULL,
  ProductId int NOT NULL,
  Quantity int NOT NULL,
  `Unit Price` decimal(18,2) NOT NULL,
  Amount decimal(18,2) GENERATED ALWAYS AS (Quantity * `Unit Price`) STORED,
  PRIMARY KEY (OrderId, `LineNo`),
  CONSTRAINT LinesOrder FOREIGN KEY (OrderId) REFERENCES Orders (OrderId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT LinesProduct FOREIGN KEY (ProductId) REFERENCES Products (ProductId) ON DELETE RESTRICT
);

CREATE VIEW CustomerOrders AS
  SELECT c.Name AS CustomerName, o.OrderId, o.PlacedAt, o.Total
  FROM Customers c JOIN Orders o ON o.CustomerId = c.CustomerId;

CREATE TABLE Categories (
  CategoryId int unsigned NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ParentId int unsigned,
  Name varchar(40) NOT NULL,
  Kind enum('food','tools','books and maps') NOT NULL DEFAULT 'tools',
  Labels set('new','sale','gift') DEFAULT 'new,sale',
  Slug varchar(60) GENERATED ALWAYS AS (lower(replace(Name, ' ', '-'))) VIRTUAL,
  NameLength int GENERATED ALWAYS AS (char_length(Name)) STORED,
  CONSTRAINT CategoriesParent FOREIGN KEY (ParentId) REFERENCES Categories (CategoryId) ON DELETE SET NULL,
  CONSTRAINT CategoriesName UNIQUE (ParentId, Name),
  CONSTRAINT CategoriesNameLength CHECK (NameLength > 0)
) COMMENT 'A tree of product groups';

CREATE TABLE AllTypes (
  Id bigint unsigned NOT NULL PRIMARY KEY,
  Flag tinyint(1),
  Tiny tinyint,
  TinyU tinyint unsigned,
  Small smallint unsigned,
  Medium mediumint,
  IntU int unsigned,
  Big bigint,
  Amount decimal(10,3),
  Single float,
  Doubled double,
  OneBit bit(1),
  Bits bit(12),
  Day date,
  Hour time,
  Moment datetime(3),
  Stamp timestamp NULL,
  Yr year,
  Chars char(3),
  VarChars varchar(20),
  TinyTexts tinytext,
  Texts text,
  MediumTexts mediumtext,
  LongTexts longtext,
  TinyBlobs tinyblob,
  Blobs blob,
  MediumBlobs mediumblob,
  LongBlobs longblob,
  Bin binary(16),
  VarBin varbinary(255),
  Document json,
  Place point,
  Shape geometry
);

DELIMITER //
CREATE PROCEDURE PlaceOrder(IN p_customer int, INOUT p_total decimal(19,4), OUT p_order int)
  COMMENT 'Places an order for a customer'
BEGIN
  INSERT INTO Orders (CustomerId, PlacedAt, Total) VALUES (p_customer, now(), p_total);
  SET p_order = last_insert_id();
END//

CREATE FUNCTION OrderTotal(p_order int) RETURNS decimal(19,4)
  READS SQL DATA
BEGIN
  RETURN (SELECT coalesce(sum(Quantity * `Unit Price`), 0) FROM `Order Lines` WHERE OrderId = p_order);
END//
DELIMITER ;

CREATE DATABASE wendro_sales;
CREATE TABLE wendro_sales.Regions (
  Code char(3) NOT NULL PRIMARY KEY,
  Name varchar(40) NOT NULL
);
