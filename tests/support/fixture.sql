-- Master data for the window and logic tests. The harness loads
-- data/schema.sql and then this file into a fresh database for every test.
-- Tests assert these exact rows: change a value only together with them.
-- No orders: each test writes its own. Dates are in the stored form
-- "YYYY-MM-DD HH:MM:SS.fff".

-- Rooms: three in use, one closed (never offered in a room list).
INSERT INTO gen_RoomInfo (RoomID, RoomTitle, Discontinue) VALUES
 (1, 'Room 101', 0),
 (2, 'Room 102', 0),
 (3, 'ICU-1',    0),
 (4, 'Old Ward', 1);

-- Sectors: parties of a sector with ShowInReceipt = 1 are doctors.
INSERT INTO gen_SectorInfo (SectorID, SectorTitle, ShowInReceipt) VALUES
 (1, 'Doctors',   1),
 (2, 'Suppliers', 0);

-- Parties: three doctors in service, one of them written in lower case (a
-- case-insensitive sort puts it first, a binary one last). A supplier, who is
-- no doctor. A doctor who has left (Discontinue = 1).
INSERT INTO gen_PartiesInfo (PartyID, PartyTitle, SectorID, Discontinue) VALUES
 (1, 'Dr. Selma Hadley',          1, 0),
 (2, 'Dr. Bilal Rahmani',         1, 0),
 (3, 'Kestrel Surgical Supplies', 2, 0),
 (4, 'Dr. Emil Whitlock',         1, 1),
 (5, 'dr. aaron lockridge',       1, 0);

-- Panel companies: two served, one no longer (Discontinue = 1).
INSERT INTO PanelCompany (PanelCompanyID, PanelCompanyName, Discontinue) VALUES
 (1, 'Meridian Health',      0),
 (2, 'Harbor Life',          0),
 (3, 'Old Valley Insurance', 1);

-- Packages, joined to admissions by the admitted-patient lists.
INSERT INTO Packages (PackageID, PackageName) VALUES
 (1, 'General Ward'),
 (2, 'Maternity');

-- Patients: 101 admitted twice (both admissions open), 102 in lower case,
-- 103 admitted without a room and without a phone number, 104 discharged
-- only, 105 admitted by a doctor who has left, 106 never admitted.
INSERT INTO gen_PatientsInfo (PatientID, PatientName, Age, PhoneNo, Address) VALUES
 (101, 'Omar Castellan', 40, '0300-5551101', 'House 4, Street 2, Elm Park'),
 (102, 'nadia pembrook', 31, '0300-5551102', 'House 17, Street 9, Old Town'),
 (103, 'Zainab Okonjo',  65, NULL,           'House 8, Street 1, Mill Lane'),
 (104, 'Idris Marwood',  22, '0300-5551104', 'House 30, Street 5, Canal View'),
 (105, 'Hana Kestrel',   50, '0300-5551105', 'House 2, Street 12, Lakeside'),
 (106, 'Victor Ashdown', 8,  '0300-5551106', 'House 61, Street 3, Orchard Row');

-- Admissions in the order they were entered. An admission is current while
-- DischargeDate is NULL. Patient 101 has two current admissions: the newer
-- (AdmitID 6: ICU-1, Dr. Bilal Rahmani, Harbor Life) counts, not AdmitID 2.
-- 102 has no panel company or package, 103 no room, 104 was discharged, and
-- the doctor who admitted 105 has left the hospital.
INSERT INTO data_PatientAdmitInfo (AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, RoomID, PanelCompanyID, PackageID, DischargeDate) VALUES
 (1, 'AD-1', '2025-01-10 10:00:00.000', 104, 2, 2,    1,    1,    '2025-01-18 12:00:00.000'),
 (2, 'AD-2', '2025-02-20 09:15:00.000', 101, 1, 1,    1,    1,    NULL),
 (3, 'AD-3', '2025-02-25 14:40:00.000', 102, 2, 2,    NULL, NULL, NULL),
 (4, 'AD-4', '2025-02-26 08:00:00.000', 103, 5, NULL, 2,    2,    NULL),
 (5, 'AD-5', '2025-02-28 07:00:00.000', 105, 4, 2,    2,    NULL, NULL),
 (6, 'AD-6', '2025-03-01 16:20:00.000', 101, 2, 3,    2,    1,    NULL);

-- Product categories behind vw_ProductsInfo: 4 X-rays, 7 lab tests,
-- 8 the hospital services of the counter.
INSERT INTO gen_ProductCategory (CategoryID, CategoryTitle) VALUES
 (4, 'X-RAY'),
 (7, 'LAB TEST'),
 (8, 'HOSPITAL SERVICE');

-- Lab tests: Urine RE has no price yet (its rate looks up as empty), Serum
-- Iron is withdrawn, HbA1c has a price with decimals. Then two X-rays and two
-- counter services.
INSERT INTO gen_ProductsInfo (ProductID, ProductTitle, ProductCode, SalePrice, CategoryID, GroupID, Discontinue) VALUES
 (1,  'CBC',               'LT001', 1500,   7, 1, 0),
 (2,  'LFT',               'LT002', 2200,   7, 1, 0),
 (3,  'Urine RE',          'LT003', NULL,   7, 2, 0),
 (4,  'Serum Iron',        'LT004', 900,    7, 2, 1),
 (5,  'HbA1c',             'LT005', 1750.5, 7, 1, 0),
 (10, 'Chest X-Ray PA',    'XR001', 1200,   4, 3, 0),
 (11, 'Knee Joint AP/Lat', 'XR002', 1000,   4, 3, 0),
 (20, 'Dressing',          'SV001', 300,    8, 4, 0),
 (21, 'Echocardiography',  'SV002', 3500,   8, 4, 0);

-- Charges: 20 and 26 lie at or below 30 (26 is above 25, so only the
-- list of the counter with ids above 25 shows it). From 31 on the hospital
-- services. Oxygen per Hour has no default rate. Old Service is withdrawn.
INSERT INTO gen_ChargesInfo (ChargesID, ChargesTitle, DefaultRate, Remarks, Discontinue) VALUES
 (20, 'Registration Fee', 100,  NULL,          0),
 (26, 'ECG',              800,  NULL,          0),
 (31, 'Nebulization',     250,  'per session', 0),
 (32, 'Injection Fee',    50,   NULL,          0),
 (33, 'Old Service',      10,   NULL,          1),
 (34, 'Oxygen per Hour',  NULL, 'per hour',    0);

-- Medicines. Zelotin has no item code. ItemID 31 shares its number with
-- charge 31 and ItemID 1 with product 1.
INSERT INTO Items (ItemID, ItemTitle, ItemCode) VALUES
 (1,  'Paxelol 500mg Tab',     'MD001'),
 (2,  'Corvamycin 250mg Cap',  'MD002'),
 (3,  'Zelotin Syp 60ml',      NULL),
 (31, 'Fenaridex 10mg Inj',    'MD031');

-- Log-ins: ayesha / Pass1 is the ordinary nurse. "former" has left
-- (Discontinue = 1). "Shared" and "shared" are two active users whose login
-- names differ only in case and who share one password. Employee 5 has an
-- empty login name and an empty password (not NULL). Employee 6 has a NULL
-- password.
INSERT INTO Employees (EmployeeCode, EmployeeName, LoginName, Password, Discontinue) VALUES
 (1, 'Nurse Ayesha', 'ayesha', 'Pass1', 0),
 (2, 'Nurse Greta',  'former', 'Gone1', 1),
 (3, 'Nurse Bianca', 'Shared', 'Same1', 0),
 (4, 'Nurse Camila', 'shared', 'Same1', 0),
 (5, 'Ward Trainee', '',       '',      0),
 (6, 'Nurse Dalia',  'dalia',  NULL,    0);

-- Sessions: exactly one current (CurrentSession = 1) and an older one.
INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, CurrentSession) VALUES
 (1, '2023-2024', '2023-07-01 00:00:00.000', 0),
 (2, '2024-2025', '2024-07-01 00:00:00.000', 1);

-- Name and letter-head footer of the hospital, printed on slips and lists.
INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES
 ('Tarvel General Hospital', '12 Linden Road, Tarvel - Phone 041-555 0100');

-- The configuration row: read at start-up, none of its values used.
INSERT INTO gen_AppConfig (Cash, EquityAccount, CGSAccount, PurchaseAccount, PurchaseExpenseAccount,
    PurchaseDiscountAccount, AllowDuplicateInAccountsVouchers, AllowDuplicateInSystemVouchers,
    AddEachDetailEntryInAccountVouchers, ModifyBackDateVouchers, AutoPrintSales, DefaultOpeiningPrintStyle,
    DefaultBalanceSheetReportStyle, DefaultIncomeReportStyle, DefaultCashBookReportStyle,
    DefaultAcLedgerReportStyle, LabReportTopMargin, LabReportBotttomMargin) VALUES
 (1001, 3001, 5001, 5002, 5003, 4005, 0, 0, 1, 0, 1, 'Style A', 'Style A', 'Style A', 'Style B', 'Style A', 720, 720);
