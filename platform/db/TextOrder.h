#pragma once
// The order in which the database sorts and compares texts (text columns in
// ORDER BY, =, DISTINCT): each character by its case folding, trailing blanks
// not counted. A long list read unsorted can be sorted here exactly as the
// database would sort it, which is several times quicker than the database's
// own sort of a column without an index.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace ward::db {

class Recordset;

// A key whose byte order is the database's order of texts: texts the database
// takes as equal get equal keys.
QByteArray textOrderKey(QStringView text);

// The rows sorted by one text column as "ORDER BY field" would sort them: NULL
// first, rows of equal texts in the order they came. Throws DbError when the
// rows have no such column.
Recordset sortedByText(Recordset rows, const QString& field);

} // namespace ward::db
