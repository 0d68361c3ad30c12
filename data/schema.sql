-- Embedded ward-order database (SQLite).
--
-- The four programs send SQL Server statements. The embedded backend translates
-- them and runs them against the tables below. The tables therefore mirror the
-- SQL Server database column for column, with these storage rules:
--
--  * Identity keys are INTEGER PRIMARY KEY AUTOINCREMENT, so a deleted id is
--    never handed out again. (An id taken by an insert that is rolled back is
--    reused, which SQL Server would not do. Nothing depends on that gap.)
--  * Date-times are stored as text "YYYY-MM-DD HH:MM:SS.fff" in local time,
--    always 23 characters, so text order is time order and BETWEEN works on
--    the plain text. The declared type DATETIME_TEXT keeps TEXT affinity (a
--    declared DATETIME would turn "2015" into a number) and tells the
--    translation layer which columns hold date-times: it looks for declared
--    types starting with DATETIME. A CHECK refuses any other shape, so a date
--    literal that escaped translation fails loudly instead of being stored.
--  * Text columns are COLLATE NOCASE, as the default collation of SQL Server ignores
--    case for "=", ORDER BY, DISTINCT and GROUP BY. The programs' connections
--    replace NOCASE with SQL Server's rule (the case of every letter, accented
--    ones too, and trailing blanks ignored); other tools keep SQLite's own
--    (A-Z only, trailing blanks significant). The one exception is
--    Employees.Password: the log-in compares it exactly.
--  * The file stays a plain SQLite file: indexes use SQLite's own functions
--    only, so any SQLite tool can write every table. Both NOCASE rules order
--    texts without trailing blanks and without accented capitals the same;
--    only order numbers, which have that shape, are indexed in NOCASE, so a
--    row such a tool writes leaves the indexes as the programs read them.
--  * money and decimal columns are NUMERIC, bit columns are INTEGER 0/1.
--  * Text lengths the programs rely on (Orders.Remarks) are CHECKed, where SQL
--    Server would raise "String or binary data would be truncated".
--
-- The backend opens the file in WAL mode with a busy time-out and starts every
-- write with BEGIN IMMEDIATE. This file sets no journal mode of its own.
--
-- Indexes are chosen for a hospital-sized file (about a million orders, three
-- million lines, 50,000 patients of whom 2,000 are admitted, 20,000 items).
-- Each one names the statements it serves.

-- ============================================================== orders

CREATE TABLE Orders (
    OrderID         INTEGER PRIMARY KEY AUTOINCREMENT,
    OrderNo         TEXT COLLATE NOCASE,            -- "LT-12", "XR-3", "HS-7", "MO-40"
    OrderDate       DATETIME_TEXT
                    CHECK (OrderDate IS NULL OR OrderDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]'),
    PatientID       INTEGER,
    DoctorID        INTEGER,                        -- gen_PartiesInfo.PartyID
    RoomID          INTEGER,
    PanelCompanyID  INTEGER,
    Remarks         TEXT COLLATE NOCASE CHECK (Remarks IS NULL OR length(Remarks) <= 100),
    OrderType       INTEGER,                        -- 0 normal, otherwise emergency
    Status          INTEGER,
    LoginID         INTEGER,                        -- Employees.EmployeeCode
    EntryDateTime   DATETIME_TEXT NOT NULL
                    DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
                    CHECK (EntryDateTime GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]')
);

-- Next order number (MAX over OrderNo LIKE "LT-%"), look-up by number
-- (OrderNo = "XR-3"). LIKE ignores case in SQLite, so only an index with the
-- NOCASE collation lets the prefix LIKE become an index range.
CREATE INDEX ix_Orders_OrderNo ON Orders (OrderNo COLLATE NOCASE);

-- Next order number of a prefix, MAX(Right(OrderNo, Len(OrderNo)-3) + 1) over
-- OrderNo LIKE "LT-%": the embedded backend answers it from the end of this
-- index's range (the prefix, whether the rest holds anything but digits, the
-- rest as a number) when every order number of the prefix is digits after it;
-- otherwise the statement runs as written.
CREATE INDEX ix_Orders_Serial ON Orders (upper(substr(OrderNo, 1, 3)), substr(OrderNo, 4) GLOB '*[^0-9]*', CAST(substr(OrderNo, 4) AS INTEGER));

-- Record navigation and pending lists: Status = n AND OrderNo LIKE "XX-%"
-- (count, MIN/MAX(OrderID), OrderID > n), ordered by OrderNo without a sort.
CREATE INDEX ix_Orders_Status_OrderNo ON Orders (Status, OrderNo COLLATE NOCASE);

-- Record navigation over a set by its keys: the position of a row is the count
-- of the keys up to its own (OrderID <= n, or the set less OrderID > n). The
-- table itself holds whole rows; this index holds only the keys, so a count over
-- half a million of them reads a few MB instead of the orders themselves.
CREATE INDEX ix_Orders_OrderID ON Orders (OrderID);

-- The orders of one patient: the work list through vw_Order, the medicine order list,
-- the printed order lists. The work list wants a patient's open lines, newest
-- first: the index gives the patient's orders in entry-time order with what
-- the list tests of each (its number), so an order whose lines are all done
-- costs one look into the lines' index (OrderID, OrderStatus) and no read of
-- the order's own row, and no sort is needed.
CREATE INDEX ix_Orders_PatientID ON Orders (PatientID, EntryDateTime, OrderNo);

-- Order lists over a date range (EntryDateTime BETWEEN ...). The index also
-- carries what the order lists read of each order in the range (its number for
-- the kind, the patient, doctor and room to join), so a week of a hospital's
-- orders is read off the index alone, not looked up row by row in the table.
-- The order number is only carried here, so it keeps SQLite's plain order.
CREATE INDEX ix_Orders_EntryDateTime ON Orders (EntryDateTime, OrderNo COLLATE BINARY, PatientID, DoctorID, RoomID);

CREATE TABLE OrdersDetail (
    OrderDetailID   INTEGER PRIMARY KEY AUTOINCREMENT,
    OrderID         INTEGER NOT NULL,
    ItemID          INTEGER,                        -- product, charge or item id, by order kind
    Qty             NUMERIC,                        -- quantity or rate
    Notes           TEXT COLLATE NOCASE,
    OrderStatus     INTEGER NOT NULL DEFAULT 0      -- 0 open, 1 done
);

-- Lines of one order (show, slip, delete) and the open lines of the work list.
CREATE INDEX ix_OrdersDetail_OrderID ON OrdersDetail (OrderID, OrderStatus);

-- ============================================================== patients

CREATE TABLE gen_PatientsInfo (
    PatientID       INTEGER PRIMARY KEY,
    PatientName     TEXT COLLATE NOCASE,
    Age             INTEGER,
    PhoneNo         TEXT COLLATE NOCASE,
    Address         TEXT COLLATE NOCASE
);

-- No index on the patients' names: names hold accented letters, which the
-- programs and other tools order differently, so an index on them that one of
-- them writes would be out of order for the other. The patient list (50,000
-- names) is read unsorted and sorted in the programs' memory, in the order
-- the programs' connection gives texts. Files of earlier versions lose the
-- index.
DROP INDEX IF EXISTS ix_PatientsInfo_PatientName;

CREATE TABLE data_PatientAdmitInfo (
    AdmitID         INTEGER PRIMARY KEY AUTOINCREMENT,
    AdmitVNo        TEXT COLLATE NOCASE,
    AdmitDate       DATETIME_TEXT
                    CHECK (AdmitDate IS NULL OR AdmitDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]'),
    PatientID       INTEGER,
    PartyID         INTEGER,                        -- the admitting doctor
    RoomID          INTEGER,
    PanelCompanyID  INTEGER,
    PackageID       INTEGER,
    DischargeDate   DATETIME_TEXT                   -- NULL while the patient is admitted
                    CHECK (DischargeDate IS NULL OR DischargeDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]')
);

-- The current admission of a patient: PatientID = n AND DischargeDate IS NULL
-- ORDER BY AdmitID DESC.
CREATE INDEX ix_PatientAdmitInfo_PatientID ON data_PatientAdmitInfo (PatientID, DischargeDate);

-- Admitted patients (DischargeDate IS NULL), a few thousand rows out of many
-- more discharged ones. Ordered by AdmitDate for the pending lists.
CREATE INDEX ix_PatientAdmitInfo_Admitted ON data_PatientAdmitInfo (AdmitDate)
    WHERE DischargeDate IS NULL;

-- ============================================================== master data

CREATE TABLE gen_RoomInfo (
    RoomID          INTEGER PRIMARY KEY,
    RoomTitle       TEXT COLLATE NOCASE,
    Discontinue     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE gen_SectorInfo (
    SectorID        INTEGER PRIMARY KEY,
    SectorTitle     TEXT COLLATE NOCASE,
    ShowInReceipt   INTEGER NOT NULL DEFAULT 0      -- 1: its parties are doctors
);

CREATE TABLE gen_PartiesInfo (
    PartyID         INTEGER PRIMARY KEY,
    PartyTitle      TEXT COLLATE NOCASE,
    SectorID        INTEGER,
    Discontinue     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE PanelCompany (
    PanelCompanyID   INTEGER PRIMARY KEY,
    PanelCompanyName TEXT COLLATE NOCASE,
    Discontinue      INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Packages (
    PackageID       INTEGER PRIMARY KEY,
    PackageName     TEXT COLLATE NOCASE
);

CREATE TABLE gen_ProductCategory (
    CategoryID      INTEGER PRIMARY KEY,
    CategoryTitle   TEXT COLLATE NOCASE
);

CREATE TABLE gen_ProductsInfo (
    ProductID       INTEGER PRIMARY KEY,
    ProductTitle    TEXT COLLATE NOCASE,
    ProductCode     TEXT COLLATE NOCASE,
    SalePrice       NUMERIC,
    CategoryID      INTEGER,                        -- 4 X-rays, 7 lab tests, 8 counter services
    GroupID         INTEGER,
    Discontinue     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE gen_ChargesInfo (
    ChargesID       INTEGER PRIMARY KEY,            -- hospital services are the ids above 30
    ChargesTitle    TEXT COLLATE NOCASE,
    DefaultRate     NUMERIC,
    Remarks         TEXT COLLATE NOCASE,
    Discontinue     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Items (                                -- medicines
    ItemID          INTEGER PRIMARY KEY,
    ItemTitle       TEXT COLLATE NOCASE,
    ItemCode        TEXT COLLATE NOCASE
);

-- ============================================================== start-up

CREATE TABLE Employees (
    EmployeeCode    INTEGER PRIMARY KEY,            -- the programs hold it in 16 bits
    EmployeeName    TEXT COLLATE NOCASE,
    LoginName       TEXT COLLATE NOCASE,
    Password        TEXT,                           -- compared exactly: case counts
    Discontinue     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE SessionInfo (
    SessionID       INTEGER PRIMARY KEY,
    SessionTitle    TEXT COLLATE NOCASE,
    SessionFrom     DATETIME_TEXT
                    CHECK (SessionFrom IS NULL OR SessionFrom GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]'),
    CurrentSession  INTEGER NOT NULL DEFAULT 0      -- exactly one row holds 1
);

CREATE TABLE CompanyInfo (                          -- one row: the hospital
    CompanyName      TEXT COLLATE NOCASE,
    LetterHeadFooter TEXT COLLATE NOCASE
);

CREATE TABLE gen_AppConfig (                        -- one row, read at start-up
    Cash                                INTEGER,
    EquityAccount                       INTEGER,
    CGSAccount                          INTEGER,
    PurchaseAccount                     INTEGER,
    PurchaseExpenseAccount              INTEGER,
    PurchaseDiscountAccount             INTEGER,
    AllowDuplicateInAccountsVouchers    INTEGER,
    AllowDuplicateInSystemVouchers      INTEGER,
    AddEachDetailEntryInAccountVouchers INTEGER,
    ModifyBackDateVouchers              INTEGER,
    AutoPrintSales                      INTEGER,
    DefaultOpeiningPrintStyle           TEXT,
    DefaultBalanceSheetReportStyle      TEXT,
    DefaultIncomeReportStyle            TEXT,
    DefaultCashBookReportStyle          TEXT,
    DefaultAcLedgerReportStyle          TEXT,
    LabReportTopMargin                  INTEGER,
    LabReportBotttomMargin              INTEGER
);

-- ============================================================== views
-- Both view texts read the same in T-SQL and SQLite: outer joins are LEFT
-- only and no "+" appears, so they need no translation.

CREATE VIEW vw_ProductsInfo AS
SELECT  gen_ProductsInfo.ProductID, gen_ProductsInfo.ProductTitle, gen_ProductsInfo.ProductCode,
        gen_ProductsInfo.SalePrice, gen_ProductsInfo.CategoryID, gen_ProductCategory.CategoryTitle,
        gen_ProductsInfo.GroupID, gen_ProductsInfo.Discontinue
FROM    gen_ProductsInfo LEFT OUTER JOIN
        gen_ProductCategory ON gen_ProductsInfo.CategoryID = gen_ProductCategory.CategoryID;

-- One row per order line. The work list marks lines done by OrderDetailID.
CREATE VIEW vw_Order AS
SELECT  Orders.OrderID, OrdersDetail.OrderDetailID, Orders.OrderNo, Orders.PatientID,
        gen_PatientsInfo.PatientName, gen_PartiesInfo.PartyTitle, gen_RoomInfo.RoomTitle,
        PanelCompany.PanelCompanyName, Orders.EntryDateTime, OrdersDetail.Notes,
        OrdersDetail.Qty, OrdersDetail.OrderStatus
FROM    OrdersDetail INNER JOIN
        Orders ON OrdersDetail.OrderID = Orders.OrderID LEFT OUTER JOIN
        gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID LEFT OUTER JOIN
        gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN
        gen_RoomInfo ON Orders.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN
        PanelCompany ON Orders.PanelCompanyID = PanelCompany.PanelCompanyID;

-- The mark of a file whose indexes are those of this schema (see
-- data/Schema.h): a program that opens an older file brings it up to date once.
PRAGMA user_version = 5;
