#pragma once
// The nursing station's statements, built from typed values: its windows and
// bench/ take them from here.
#include <QString>

namespace ward::nursing {

// The hospital services the service windows' item list offers.
QString ServiceItemListQuery();
// The pending lines of a patient's orders other than medicine, newest first
// (the patient's id as plain digits).
QString PendingLinesQuery(const QString& patientId);
// The newest 500 medicine orders, of one patient when an id (plain digits) is given.
QString MedicineOrdersQuery(const QString& patientId);
// The lines of every order of the patient bound to the "?", each with its own item's code.
QString PatientMedicineSlipQuery();

} // namespace ward::nursing
