#pragma once

// Builds embedded ward-order databases filled with invented but plausible
// master data and orders: a small one for the demo and a hospital-sized one
// for the benchmark.
//
// Log-ins created in every generated database (login name / password):
//   admin    / Admin1      Administrator
//   nurse    / Nurse1      a ward nurse
//   counter  / Counter1    cash counter clerk
//   lab      / Lab1        laboratory technician
//   pharmacy / Pharmacy1   pharmacist
//   former   / Former1     discontinued: may no longer log in
// The hospital scale adds nurses nurse2, nurse3, ... with passwords Nurse2,
// Nurse3, ...

#include <QDate>
#include <QString>

namespace ward::demodata {

struct Scale {
    int patients;      // rows of gen_PatientsInfo
    int admitted;      // patients with a current admission (DischargeDate NULL)
    int discharged;    // admissions with a DischargeDate, over admitted and other patients
    int items;         // medicines (Items)
    int products;      // lab tests, X-rays and counter services (gen_ProductsInfo)
    int charges;       // gen_ChargesInfo rows, ids on both sides of 30
    int orders;        // Orders rows
    int linesPerOrder; // average OrdersDetail rows per order (1 .. 2*avg-1 each)
};

Scale demoScale();     // about 60 patients, 20 admitted, 50 orders
Scale hospitalScale(); // 50,000 patients, 2,000 admitted, 1,000,000 orders

// The hospital scale with its patients, past admissions and orders multiplied
// by `times` (the admitted patients, master data and lines per order stay):
// times 10 gives the file of a hospital that keeps years of orders, 500,000
// patients and 10,000,000 orders.
Scale hospitalScale(int times);

// Creates the SQLite file at `path`, replacing any existing file (and its
// -wal/-shm/-journal companions): schema, master data and orders. The data
// depends only on `s`, `seed` and `anchorDay`: orders, admissions and
// sessions lie in the years before the morning of `anchorDay`, the newest on
// that day itself. Throws std::runtime_error with a message naming the path
// and the cause ("Cannot create the database file '<path>': <cause>"), also
// for a scale too small to hold the odd cases (fewer than 6 products or 5
// charges, more admitted patients than patients).
void createDatabase(const QString& path, const Scale& s, unsigned seed, const QDate& anchorDay);

// As above with today's date as the anchor day.
void createDatabase(const QString& path, const Scale& s, unsigned seed = 1);

} // namespace ward::demodata
