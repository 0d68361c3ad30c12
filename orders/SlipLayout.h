#pragma once
// The two page designs of order slips and lists over one data contract of ten
// columns, bound by column position (a query may name a column differently,
// e.g. EntryDateTime in the third place):
//   1 OrderID  2 OrderNo  3 OrderDate  4 PatientName  5 PartyTitle
//   6 RoomTitle  7 ItemID  8 ItemCode  9 ItemTitle  10 Qty
// Texts longer than the contract's widths are cut to them; NULL prints empty.
// A report filled for either design takes the company name as value 1 and the
// letter-head footer as value 2.
#include "platform/report/Report.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace ward::orders::slip {

// SlipA: an order slip, one slip per order. SlipB: an order list, lines
// grouped under their order, over as many pages as it takes.
enum class Layout { SlipA, SlipB };

// The page design of a layout (one instance each, shared).
std::shared_ptr<const report::PageDesign> design(Layout layout);
// The layout a report is laid out in; SlipA for a report of another design.
Layout layoutOf(const report::Report& report);

// Positions of the contract's fields in the data source (0-based).
enum Field : int {
    OrderID = 0,
    OrderNo,
    OrderDate,
    PatientName,
    PartyTitle,
    RoomTitle,
    ItemID,
    ItemCode,
    ItemTitle,
    Qty,
    FieldCount
};

// Largest number of characters each text field holds; longer texts are cut.
int fieldWidth(Field field);

// One row of the data source after binding, cutting and NULL handling.
struct Row {
    QVariant orderId;
    QString orderNo;
    QVariant orderDate;
    QString patientName;
    QString partyTitle;
    QString roomTitle; // may hold a line break ("\n")
    QVariant itemId;
    QString itemCode;
    QString itemTitle;
    QVariant qty; // a double, or invalid for NULL / not a number
};

// Made from the report's data source when asked: a list of tens of thousands
// of rows is laid out from the fields it needs, and only the rows of the pages
// drawn are made in full.
Row row(const report::Report& report, int index);
// Every row made in full (a check of what a filling holds).
std::vector<Row> rows(const report::Report& report);
// One field of a row as the pages print it: a text cut to the field's width
// (the room's line breaks as "\n"), empty for NULL.
QString fieldText(const report::Report& report, int index, Field field);
// One field's value, invalid for NULL or a column the source lacks.
const QVariant& fieldValue(const report::Report& report, int index, Field field);
// The quantity as a double, invalid for NULL or not a number.
QVariant qty(const report::Report& report, int index);

} // namespace ward::orders::slip
