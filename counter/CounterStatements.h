#pragma once
// The cash counter's statements, built from typed values (an order-number
// prefix, an item category, keys): its windows and bench/ take them from here.
#include <QString>

namespace ward::orders {
struct LineCodeSource;
} // namespace ward::orders

namespace ward::counter {

// The prefix piece of a counter window's browse query (" WHERE OrderNo Like  'LT-%' ").
QString CounterPrefixFilter(const QString& prefix);
// The browse piece of the window over every order (no prefix, no status).
QString EveryOrderFilter();
// Writes one corrected rate (a number the window formatted) into a line of an order.
QString LineRateUpdate(const QString& rate, qint64 lineId, qint64 orderId);
// Removes the lines of an order before they are written anew.
QString OrderLinesDelete(qint64 orderId);
// The order slip of one order, each line's item code taken from the table its
// ItemID names (none: no code).
QString CounterSlipQuery(const orders::LineCodeSource* code, double orderId);

// The orders waiting at the counter (lab tests, services, X-rays) with their kind.
QString CounterPendingOrdersQuery();
// The admitted patients under them, oldest admission first.
QString CounterAdmittedQuery();

} // namespace ward::counter
