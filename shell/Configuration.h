#pragma once
// Configuration read once per run, and the two rate look-ups.
#include <QString>

namespace ward::shell {

// Sets ServerDate, AppCompanyName and AppLetterHeadFooter from the start-up tables.
void LoadConfiguration();
// A product's sale price as text, or the empty text.
QString GetSalePrice(qint64 productId);
// A hospital charge's default rate as text, or the empty text.
QString GetDefaultRate(qint64 chargesId);

// Used when the company table has no row.
inline const QString kDefaultCompanyName = QStringLiteral("Tarvel Hospital");
inline const QString kDefaultLetterHeadFooter = QString();

} // namespace ward::shell
