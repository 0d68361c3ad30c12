#pragma once
// The statements of the order-form design, shared by its windows and by
// whatever times them (bench/): each is built here from typed values (a
// prefix, a status, a flag), never composed in a window.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace ward::orders {

// The statements of the design, shared by its windows and by whatever times
// them. The browse query of an order window: every column of Orders, its
// prefix piece (" WHERE OrderNo Like 'LT-%' ") and its status piece.
QString OrderBrowseQuery(const QString& prefixFilter, const QString& statusFilter);
QString OrderPrefixFilter(const QString& prefix);
// " AND Status = n "; empty for no status.
QString OrderStatusFilter(std::optional<int> status);
// The key of a typed order number (bound to the "?"), under the status piece.
QString OrderNoLookUpQuery(const QString& statusFilter);
// A patient's open admission, newest first (with its panel company when the
// window has that list).
QString AdmissionQuery(const QString& patientId, bool withPanelCompany);
// The rows of the four data-bound header lists. The patients come unsorted
// from PatientListQuery; ReadPatientList sorts them by name as the database
// orders texts (50,000 names sort several times quicker here than in the
// database, which has no index on the names).
QString PatientListQuery();
db::Recordset ReadPatientList(db::Connection& c);
// The rows of that list whose PatientID is the key's number (the key bound
// as a parameter): at most one, since PatientID is the patients' key; nothing
// for a key that is no number.
std::optional<db::Recordset> ReadPatientListRows(db::Connection& c, const QString& key);
QString RoomListQuery();
QString PanelCompanyListQuery();
QString DoctorListQuery();

// The products of one category that an item list offers (with their sale price).
QString CategoryItemListQuery(int categoryId);

// "Select Count(*) ..." of a table (the first activation's master-data check).
QString TableCountQuery(const QString& table);

// Grid rows of the line grid as the database gave them: the line statement
// with the vw_ProductsInfo join, and the one with the Items join.
QString productLinesQuery();
QString itemLinesQuery();
// The one with the gen_ChargesInfo join (the counter's hospital services).
QString chargeLinesQuery();
// The table a window's order lines name their items in, and its line statement.
enum class LineItems { Products, Items, Charges };
QString LinesStatement(LineItems items);
// The lines of one order as entered: a window's line statement (one of the
// above, ending in "= ") with the order's key.
QString OrderLinesQuery(const QString& lineStatement, double orderId);

// The FROM clause of an order slip up to its lines: the order with its panel
// company, room, patient and doctor, ending in "LEFT OUTER JOIN " before the
// table of the lines' items.
QString SlipOrderJoins();

// --- order records
// The next serial of a prefix: the largest stored serial plus 1, or 1. With
// `locked` the read holds the order table's numbering until the transaction
// ends (call it inside the order's write transaction).
QString nextSerialStatement(const QString& prefix, bool locked);
// A new order's header and one of its lines, every value bound.
QString OrderInsertStatement();
QString OrderLineInsertStatement();
// An order's status under the write lock.
QString LockedStatusQuery(qint64 orderId);
// An order's stored lines (key, amount, line status), under the write lock when asked.
QString StoredLinesQuery(qint64 orderId, bool locked);
QString OrderStatusUpdate(int toStatus, qint64 orderId);
// An order's lines, then the order itself.
QString OrderLinesDeleteStatement(qint64 orderId);
QString OrderDeleteStatement(qint64 orderId);

// --- the search lists
QString AdmittedPatientsQuery();
QString ItemsQuery();
QString TestsQuery(const QString& categories, const QString& groups);
QString HospitalServicesQuery();

} // namespace ward::orders
