-- The sample shop database, in SQLite's SQL with the column types of a
-- SQL Server shop: build it with
--   sqlite3 shop.db < examples/shop.sql
-- (scripts/demo does this for you).

create table Customers (
  CustomerId integer primary key autoincrement,
  Code uniqueidentifier not null,
  Name nvarchar(100) not null,
  Email varchar(50),
  Balance money not null default 0,
  Active bit not null default 1,
  CreatedAt datetime not null
);

create table Products (
  ProductId integer primary key,
  Name nvarchar(100) not null,
  Price decimal(18,2) not null,
  Stock smallint not null default 0,
  Notes text
);

create table Orders (
  OrderId integer primary key,
  CustomerId int not null references Customers (CustomerId),
  PlacedAt datetime not null,
  Shipped bit not null default 0,
  Total money
);

create table [Order Lines] (
  OrderId int not null references Orders (OrderId),
  LineNo int not null,
  ProductId int not null references Products (ProductId),
  Quantity int not null,
  [Unit Price] decimal(18,2) not null,
  Amount decimal(18,2) generated always as (Quantity * [Unit Price]) stored,
  primary key (OrderId, LineNo)
);

create view CustomerOrders as
  select c.Name as CustomerName, o.OrderId, o.PlacedAt, o.Total
  from Customers c join Orders o on o.CustomerId = c.CustomerId;

insert into Customers (Code, Name, Email, Balance, Active, CreatedAt) values
  ('6f1c2a9e-3b7d-4e0a-9c55-1d2e3f405162', 'Ada Lovelace', 'ada@example.org', 120.50, 1, '2024-01-15 09:30:00'),
  ('0b8e7d6c-5a4f-4321-8abc-def012345678', 'Charles Babbage', null, 0, 1, '2024-02-01 14:00:00');

insert into Products (Name, Price, Stock, Notes) values
  ('Difference engine', 17000.00, 1, 'Assembly required'),
  ('Punched cards (100)', 4.95, 250, null);

insert into Orders (CustomerId, PlacedAt, Shipped, Total) values
  (1, '2024-03-10 10:15:00', 1, 17004.95);

insert into [Order Lines] (OrderId, LineNo, ProductId, Quantity, [Unit Price]) values
  (1, 1, 1, 1, 17000.00),
  (1, 2, 2, 1, 4.95);
