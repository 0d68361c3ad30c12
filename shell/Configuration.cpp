/*
 * Loads start-up configuration over the main connection. gen_AppConfig columns are only
 * type-checked, and a mismatch throws DbError(ErrConversion) naming the column. The current
 * session's server date and the company name and footer go into the AppState globals. The rate
 * look-ups query the same connection and return the value formatted by NumText, or empty text.
 */
#include "shell/Configuration.h"
#include "platform/db/DbError.h"
#include "platform/ui/Clock.h"
#include "shell/AppState.h"
#include "shell/Numbers.h"

#include <QDateTime>
#include <limits>

namespace ward::shell {

using db::DbError;
using db::Recordset;

namespace {

DbError typeMismatch(const QString& column)
{
    return DbError(db::ErrConversion, QStringLiteral("Type mismatch in column %1.").arg(column));
}

// Reads one configuration value of a kind; NULL is skipped, a value that does
// not convert is an error.
void readNumber(const Recordset& rs, const char* col)
{
    const QString c = QString::fromLatin1(col);
    if (rs.isNull(c))
        return;
    // The conversion only tests the value and the number is discarded, so a bad value aborts
    // LoadConfiguration.
    bool ok = false;
    rs.value(c).toDouble(&ok);
    if (!ok)
        throw typeMismatch(c);
}
void readFlag(const Recordset& rs, const char* col) { readNumber(rs, col); }
void readText(const Recordset& rs, const char* col)
{
    const QString c = QString::fromLatin1(col);
    if (rs.isNull(c))
        return;
    if (!rs.value(c).canConvert<QString>())
        throw typeMismatch(c);
}
void readLong(const Recordset& rs, const char* col)
{
    const QString c = QString::fromLatin1(col);
    if (rs.isNull(c))
        return;
    bool ok = false;
    double d = rs.value(c).toDouble(&ok);
    // Only the bounds are compared, so 2147483648 fails while a fraction such as 12.5 passes.
    if (!ok || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        throw typeMismatch(c);
}

QDate dateOf(const QVariant& v)
{
    // The date may arrive as QDateTime, QDate or text. Text is cut to its first 19 characters, so
    // anything after the seconds is ignored, and any other shape throws.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    QDateTime dt = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        throw typeMismatch(QStringLiteral("MyCurrentDate"));
    return dt.date();
}

QString lookUp(const QString& sql, const QString& column)
{
    Recordset rs = mainConnection().execute(sql);
    // Only the recordset's current row is read, and no row or a NULL gives the empty text.
    if (rs.recordCount() > 0 && !rs.isNull(column))
        return NumText(rs.value(column));
    return QString();
}

} // namespace

void LoadConfiguration()
{
    db::Connection& c = mainConnection();
    {
        Recordset rs = c.execute(QStringLiteral("SELECT * FROM gen_AppConfig"));
        // An empty gen_AppConfig skips every check, and no checked value is stored.
        if (rs.recordCount() > 0) {
            for (const char* col : {"Cash", "EquityAccount", "CGSAccount", "PurchaseAccount", "PurchaseExpenseAccount",
                                    "PurchaseDiscountAccount"})
                readNumber(rs, col);
            for (const char* col : {"AllowDuplicateInAccountsVouchers", "AllowDuplicateInSystemVouchers",
                                    "AddEachDetailEntryInAccountVouchers", "ModifyBackDateVouchers", "AutoPrintSales"})
                readFlag(rs, col);
            for (const char* col :
                 {"DefaultOpeiningPrintStyle", "DefaultBalanceSheetReportStyle", "DefaultIncomeReportStyle",
                  "DefaultCashBookReportStyle", "DefaultAcLedgerReportStyle"})
                readText(rs, col);
            for (const char* col : {"LabReportTopMargin", "LabReportBotttomMargin"})
                readLong(rs, col);
        }
    }
    {
        Recordset rs = c.execute(QStringLiteral("SELECT SessionID, SessionTitle, SessionFrom, getDate() AS "
                                                "MyCurrentDate FROM SessionInfo WHERE CurrentSession = 1 "));
        if (rs.recordCount() == 0) {
            // With no current session, the local clock's date stands in for the server date.
            ServerDate = ui::Clock::today();
        } else {
            rs.value(QStringLiteral("SessionID"));
            rs.value(QStringLiteral("SessionTitle"));
            rs.value(QStringLiteral("SessionFrom"));
            // getDate() is evaluated by the server, so ServerDate follows the server's clock
            // unless the value is NULL.
            ServerDate = rs.isNull(QStringLiteral("MyCurrentDate")) ? ui::Clock::today()
                                                                    : dateOf(rs.value(QStringLiteral("MyCurrentDate")));
        }
    }
    {
        Recordset rs = c.execute(QStringLiteral("SELECT * FROM CompanyInfo"));
        if (rs.recordCount() == 0) {
            // Only an empty CompanyInfo sets both defaults. A row with NULL columns leaves the
            // earlier values in place.
            AppCompanyName = kDefaultCompanyName;
            AppLetterHeadFooter = kDefaultLetterHeadFooter;
        } else {
            if (!rs.isNull(QStringLiteral("CompanyName")))
                AppCompanyName = rs.value(QStringLiteral("CompanyName")).toString();
            if (!rs.isNull(QStringLiteral("LetterHeadFooter")))
                AppLetterHeadFooter = rs.value(QStringLiteral("LetterHeadFooter")).toString();
        }
    }
}

QString GetSalePrice(qint64 productId)
{
    // The id is appended with QString::number, so this part of the SQL holds only digits and an
    // optional minus sign.
    return lookUp(QStringLiteral("Select SalePrice from vw_ProductsInfo Where ProductID =")
                      + QString::number(productId),
                  QStringLiteral("SalePrice"));
}

QString GetDefaultRate(qint64 chargesId)
{
    return lookUp(QStringLiteral("Select DefaultRate from gen_ChargesInfo WHERE ChargesID =")
                      + QString::number(chargesId),
                  QStringLiteral("DefaultRate"));
}

} // namespace ward::shell
