#pragma once
// The rewrite rules that turn one SQL Server statement into SQLite.
//
// Order of work:
//  1. tokens: one statement only; !< and !> become >= and <=; @@IDENTITY becomes
//     last_insert_rowid(); variables, bitwise operators and words outside the
//     subset are refused.
//  2. groups: ( ) and CASE ... END nest (at most kMaxNesting deep); table hints are checked and dropped
//     (only the locking hints; the embedded backend already holds the write lock).
//  3. statement: SELECT, INSERT, UPDATE or DELETE; INSERT gets INTO and DELETE gets
//     FROM where SQL Server lets them out.
//  4. bottom-up over every nesting level:
//     - RIGHT, LEFT, LEN, GETDATE, CONVERT, SCOPE_IDENTITY become registered
//       functions (RIGHT and LEFT are join keywords in SQLite and cannot be
//       called by those names); other functions outside a short list are refused;
//       LEFT(column, n) of a text column with a whole number n >= 1 becomes
//       SQLite's substr(column, 1, n), which gives the same text (see leftIsSubstr);
//     - 'dd-MMM-yyyy[ hh:mm:ss]' literals become the stored form
//       'yyyy-mm-dd hh:mm:ss.fff', but only in a datetime context (inserted into,
//       compared with or listed for a datetime column); any other literal there is
//       refused;
//     - a 'dd-MMM-yyyy' literal compared with MAX/MIN/COALESCE/NULLIF of a datetime,
//       a subquery or CASE over one, or GETDATE() converts too; compared with a name
//       that is no datetime column (a derived table's alias) it is refused;
//     - the right operand b of '/' and '%' becomes tsql_divisor(b, decimal): a zero
//       raises SQL Server's error, and a division with a money or decimal column
//       divides as a decimal even when the stored values are whole numbers;
//     - every binary '+' becomes tsql_add(a, b), which follows SQL Server's rules
//       at run time (text joins, text with a number converts, NULL gives NULL);
//     - a text result (LEFT, RIGHT, '+', CONVERT to char, UPPER, ..., CASE) or a
//       string literal compared with a number (=, <, BETWEEN, IN) becomes tsql_number(x, decimal),
//       which converts as SQL Server does; otherwise a text result gets COLLATE
//       NOCASE, so it compares, groups, orders and DISTINCTs as the database's
//       collation does;
//     - a string literal compared with = < > ... gets COLLATE NOCASE, as SQL
//       Server's default collation ignores case;
//     - SELECT [DISTINCT] TOP n becomes LIMIT n at the end of that SELECT's level;
//     - a FROM clause with joins is parsed by SQL Server's rule (each ON closes the
//       latest JOIN still without one) and written back left-deep: RIGHT JOIN is
//       written as LEFT JOIN with the operands swapped, and a nested join is
//       written inline where that gives the same rows, in parentheses otherwise.
#include "platform/db/tsql/Syntax.h"
#include <QSet>
#include <QString>

namespace ward::db::tsql::detail {

// Names of the registered functions the rewritten statements call.
inline constexpr const char* kFnAdd = "tsql_add";
inline constexpr const char* kFnLen = "tsql_len";
inline constexpr const char* kFnRight = "tsql_right";
inline constexpr const char* kFnLeft = "tsql_left";
inline constexpr const char* kFnGetDate = "tsql_getdate";
inline constexpr const char* kFnConvert = "tsql_convert";
inline constexpr const char* kFnNumber = "tsql_number";
inline constexpr const char* kFnDivisor = "tsql_divisor";

// True when v is the stored datetime form 'yyyy-mm-dd hh:mm:ss.fff' (shape only).
bool isStoredDateTime(QStringView v);

// 'd-MMM-yyyy[ h:mm[:ss[.fff]]]' (month name in English, any case) to the stored
// form. Returns false when v does not have that shape; refuses a date or time
// that does not exist.
bool dayMonthYearToStored(QStringView v, QString& stored);

// CONVERT styles the embedded database formats datetimes with.
bool isSupportedDateStyle(int style);

class TranslationRules {
public:
    TranslationRules(const QSet<QString>& datetimeColumnsUpper, const QSet<QString>& decimalColumnsUpper,
                     const QSet<QString>& textColumnsUpper)
        : dtcols_(datetimeColumnsUpper)
        , deccols_(decimalColumnsUpper)
        , textcols_(textColumnsUpper)
    {}
    QString rewrite(QStringView sql);

private:
    void prepareTokens(Items& tokens);
    void stripHints(Items& level);
    void checkStatement(Items& top);
    void rewriteLevel(Items& level, bool top);
    void alwaysTrue(Items& level);

    void functions(Items& level);
    void convertCall(Node& name, Node& args);
    void dates(Items& level, bool top);
    void insertValueDates(Items& level);
    void divisors(Items& level);
    void plus(Items& level);
    void textResults(Items& level);
    void collate(Items& level);
    bool removeTop(Items& level, QString& count);
    void fromClauses(Items& level);

    bool isDatetimeRef(const Items& v, int first, int last) const;
    bool datetimeOperandBefore(const Items& v, int op) const;
    bool mentionsDatetime(const Items& v) const;
    bool datetimeExpressionAcross(const Items& v, int literal) const;
    Node toStoredDateTime(const Node& str) const;

    bool mentionsDecimal(const Items& v, int first, int last) const;

    bool leftIsSubstr(const Node& args) const;

    const QSet<QString>& dtcols_;
    const QSet<QString>& deccols_;
    const QSet<QString>& textcols_;
};

} // namespace ward::db::tsql::detail
