-- Rows for the T-SQL translation test (tst_tsql), loaded after data/schema.sql
-- into an in-memory database. Each row is here for a case the translation can
-- get wrong: NULL keys on outer joins, text whose case differs, serial numbers
-- that sort differently as text and as numbers, boundary times of a date range.
-- The test's expected values follow these rows: change both together.
-- Datetimes are in the stored form 'YYYY-MM-DD HH:MM:SS.fff'.

INSERT INTO gen_RoomInfo (RoomID, RoomTitle, Discontinue) VALUES
 (1, 'Room 101', 0), (2, 'Room 102', 0), (3, 'ICU Bay 1', 0), (4, 'Old Ward', 1);

INSERT INTO gen_SectorInfo (SectorID, SectorTitle, ShowInReceipt) VALUES
 (1, 'Doctors', 1), (2, 'Suppliers', 0);

-- Party 5 is written in lower case: a case-insensitive sort puts it first.
INSERT INTO gen_PartiesInfo (PartyID, PartyTitle, SectorID, Discontinue) VALUES
 (1, 'Dr. Ines Calloway', 1, 0), (2, 'Dr. Tomas Reyes', 1, 0),
 (3, 'Northgate Medical Supplies', 2, 0), (4, 'Dr. Anton Pike', 1, 1), (5, 'dr. abel marsh', 1, 0);

INSERT INTO PanelCompany (PanelCompanyID, PanelCompanyName, Discontinue) VALUES
 (1, 'Crestline Assurance', 0), (2, 'Beacon Mutual', 0), (3, 'Old Panel', 1);

INSERT INTO Packages (PackageID, PackageName) VALUES (1, 'General'), (2, 'Maternity');

-- 102 is written in lower case; 104 is discharged only.
INSERT INTO gen_PatientsInfo (PatientID, PatientName, Age, PhoneNo, Address) VALUES
 (101, 'Farid Osman',    40, '0300-7770101', 'Lane 1'),
 (102, 'mira talbot',    31, '0300-7770102', 'Lane 2'),
 (103, 'Yusuf Brandt',   65, NULL,           'Lane 3'),
 (104, 'Leila Dorsey',   22, '0300-7770104', 'Lane 4'),
 (105, 'Cora Whitfield', 50, '0300-7770105', 'Lane 5');

INSERT INTO data_PatientAdmitInfo (AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, RoomID, PanelCompanyID, PackageID, DischargeDate) VALUES
 (1, 'A-1', '2015-01-02 09:15:00.000', 101, 1,  1,    1,    1,    NULL),
 (2, 'A-2', '2015-01-02 14:40:00.000', 102, 2,  2,    NULL, NULL, NULL),  -- no panel company
 (3, 'A-3', '2015-01-01 08:00:00.000', 103, 1,  NULL, 2,    2,    NULL),  -- no room
 (4, 'A-4', '2014-12-20 10:00:00.000', 104, 2,  2,    1,    1,    '2014-12-28 12:00:00.000'),
 (5, 'A-5', '2015-01-03 16:20:00.000', 101, 2,  3,    2,    1,    NULL),  -- 101's newer open admission
 (6, 'A-6', '2014-12-30 07:00:00.000', 105, 4,  4,    3,    NULL, NULL),  -- discontinued doctor, room, panel
 (7, 'A-7', NULL,                      999, 77, 1,    1,    9,    NULL);  -- patient, doctor, package rows missing

INSERT INTO gen_ProductCategory (CategoryID, CategoryTitle) VALUES
 (4, 'X-RAY'), (7, 'LAB TEST'), (8, 'HOSPITAL SERVICE');

INSERT INTO gen_ProductsInfo (ProductID, ProductTitle, ProductCode, SalePrice, CategoryID, GroupID, Discontinue) VALUES
 (1,  'CBC',         'LT001', 1500,   7, 1, 0),
 (2,  'LFT',         'LT002', 2200,   7, 1, 0),
 (3,  'Urine RE',    'LT003', NULL,   7, 2, 0),   -- no price
 (4,  'Old Test',    'LT004', 900,    7, 2, 1),   -- discontinued
 (10, 'Chest X-Ray', 'XR001', 1200,   4, 3, 0),
 (11, 'Knee X-Ray',  'XR002', 1000.5, 4, 3, 0),   -- price with a fraction
 (20, 'Dressing',    'HS001', 300,    8, 4, 0);

INSERT INTO gen_ChargesInfo (ChargesID, ChargesTitle, DefaultRate, Remarks, Discontinue) VALUES
 (20, 'Registration',    100,  NULL, 0),
 (26, 'ECG',             800,  NULL, 0),          -- above 25, not above 30
 (31, 'Nebulization',    250,  'per session', 0),
 (32, 'Injection Fee',   50,   NULL, 0),
 (33, 'Old Service',     10,   NULL, 1),
 (34, 'Oxygen per hour', NULL, NULL, 0);

-- Item numbers that are also product and charge numbers.
INSERT INTO Items (ItemID, ItemTitle, ItemCode) VALUES
 (1,  'Paracetamol 500mg', 'PC500'),
 (2,  'Amoxiclav 625',     'AX625'),
 (10, 'Ibuprofen 400',     NULL),               -- no code: title + code is NULL
 (31, 'Metronidazole 400', 'MZ400');

INSERT INTO Employees (EmployeeCode, EmployeeName, LoginName, Password, Discontinue) VALUES
 (1, 'Nurse Dana Holt', 'dana', 'Pass1', 0),
 (2, 'Nurse Former',    'former', 'x',   1);

INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, CurrentSession) VALUES
 (1, '2013-2014', '2013-07-01 00:00:00.000', 0),
 (2, '2014-2015', '2014-07-01 00:00:00.000', 1);

INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES
 ('Riverside Community Hospital', 'River Road - Phone 000-000000');

INSERT INTO gen_AppConfig VALUES
 (1, 2, 3, 4, 5, 6, 0, 0, 1, 0, 1, 'A', 'A', 'A', 'A', 'A', 10, 10);

-- Orders: LT-9 and LT-10 sort the other way round as text; 'lt-5' is in lower
-- case; HS-1 and HS-2 sit on the last second of 4 Jan 2015 (HS-2 half a second
-- later); MO-3 has no lines; XR-3's patient and doctor rows are missing.
INSERT INTO Orders (OrderID, OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, Remarks, OrderType, Status, LoginID, EntryDateTime) VALUES
 (1,  'LT-9',  '2014-12-06 00:00:00.000', 101, 1,  3,    2,    '',            0,    2, 1, '2014-12-06 00:00:00.000'),
 (2,  'LT-10', '2015-01-02 00:00:00.000', 101, 1,  3,    2,    'urgent',      1,    1, 1, '2015-01-02 10:30:00.000'),
 (3,  'XR-1',  '2015-01-03 00:00:00.000', 102, 2,  2,    NULL, '',            0,    0, 1, '2015-01-03 11:00:00.000'),
 (4,  'XR-2',  '2015-01-03 00:00:00.000', 102, 2,  2,    NULL, 'cancel XR-1', 1,    0, 1, '2015-01-03 11:05:00.000'),
 (5,  'HS-1',  '2015-01-04 00:00:00.000', 101, 1,  3,    2,    '',            0,    0, 1, '2015-01-04 23:59:59.000'),
 (6,  'HS-2',  '2015-01-04 00:00:00.000', 103, 1,  NULL, 2,    '',            0,    3, 1, '2015-01-04 23:59:59.500'),
 (7,  'MO-1',  '2015-01-04 00:00:00.000', 101, 1,  3,    2,    'after meal',  0,    0, 1, '2015-01-04 08:00:00.000'),
 (8,  'MO-2',  '2015-01-04 00:00:00.000', 101, 1,  3,    2,    '',            1,    1, 1, '2015-01-04 09:00:00.000'),
 (9,  'MO-3',  '2015-01-05 00:00:00.000', 101, 1,  3,    2,    '',            0,    0, 1, '2015-01-05 07:00:00.000'),
 (10, 'LT-2',  '2014-12-01 00:00:00.000', 102, 2,  2,    NULL, '',            0,    0, 1, '2014-12-01 12:00:00.000'),
 (11, 'lt-5',  '2015-01-01 00:00:00.000', 105, 4,  4,    3,    'hand-edited', NULL, 0, 1, '2015-01-01 06:00:00.000'),
 (12, 'XR-3',  '2015-01-01 00:00:00.000', 999, 77, NULL, NULL, '',            0,    3, 1, '2015-01-01 05:00:00.000'),
 (13, 'LT-11', '2015-01-05 00:00:00.000', 103, 1,  NULL, 2,    '',            0,    1, 1, '2015-01-05 08:00:00.000');

-- Lines: notes with trailing blanks; medicine lines without an item; line 17
-- points to an item that does not exist.
INSERT INTO OrdersDetail (OrderDetailID, OrderID, ItemID, Qty, Notes, OrderStatus) VALUES
 (1,  1,  1,    1500,   'CBC ',                1),
 (2,  1,  2,    2200,   'LFT FASTING',         0),
 (3,  2,  1,    1500,   'CBC ',                0),
 (4,  2,  3,    0,      'URINE RE ',           0),
 (5,  3,  10,   1200,   'CHEST X-RAY PA VIEW', 0),
 (6,  4,  10,   -1200,  'CHEST X-RAY ',        0),
 (7,  5,  31,   250,    'NEBULIZATION ',       0),
 (8,  5,  32,   50,     'INJECTION FEE TWICE', 1),
 (9,  6,  31,   250,    'NEBULIZATION ',       0),
 (10, 7,  NULL, 10,     'PARACETAMOL 500MG',   0),
 (11, 7,  NULL, 2.5,    'AMOXICLAV 625MG',     0),
 (12, 8,  NULL, 5,      'IBUPROFEN 400',       0),
 (13, 10, 2,    2200,   'LFT ',                0),
 (14, 11, 1,    1500,   'CBC ',                0),
 (15, 12, 11,   1000.5, 'KNEE X-RAY ',         0),
 (16, 13, 2,    2200,   'LFT ',                0),
 (17, 2,  99,   100,    'MISC ',               0);
