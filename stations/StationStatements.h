#pragma once
// The laboratory's and the pharmacy's statements, built from typed values:
// their windows and bench/ take them from here.
#include <QString>

namespace ward::stations {

// Where a department's order slip takes each line's item code from.
enum class SlipItemCode {
    ProductCode, // the code of the line's product (lab tests), empty when it has none
    None,        // no code (medicine lines are free text without an item key)
};
// The order of the lines on a department's slip.
enum class SlipLineOrder {
    AsEntered, // by line key
    ByNotes,   // by the line's text
};

// The slip statement of an order for a department: ten columns, one row per line.
QString DepartmentSlipStatement(SlipItemCode code, SlipLineOrder order, qint64 orderId);
// The patients now admitted, with room, doctor and the search text of the list.
QString AdmittedPatientsListQuery();
// A department's pending orders: those of one kind (its prefix) at one status.
QString DepartmentPendingOrdersQuery(int status, const QString& prefix);
// The admitted patients under the pending orders: the laboratory's (with the
// panel company), the pharmacy's (with the package).
QString LaboratoryAdmittedQuery();
QString PharmacyAdmittedQuery();

} // namespace ward::stations
