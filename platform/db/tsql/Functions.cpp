// SQL functions registered on the embedded database: SQL Server's meaning of
// '+', LEN, RIGHT, LEFT, GETDATE and CONVERT. They run on every row of the
// statements that use them, so they work on the value's UTF-8 bytes and only
// allocate for results longer than a small stack buffer.
#include "platform/db/tsql/Rules.h"
#include "platform/db/tsql/Translator.h"

#include <QChar>
#include <QMutexLocker>
#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace ward::db::tsql {

namespace {

// ---------------------------------------------------------------- values as text

struct Bytes {
    const char* p = nullptr;
    int n = 0;
};

int formatReal(double d, char* buf, size_t size)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return std::snprintf(buf, size, "%.0f", d);
    return std::snprintf(buf, size, "%.15g", d);
}

// The value as SQL Server would show it as varchar. buf (at least 32 bytes) holds a REAL's text.
Bytes textOf(sqlite3_value* v, char* buf, size_t size)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return {buf, formatReal(sqlite3_value_double(v), buf, size)};
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {p ? p : "", sqlite3_value_bytes(v)};
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `chars` characters of b (UTF-8).
int prefixBytes(Bytes b, std::int64_t chars)
{
    int i = 0;
    for (std::int64_t k = 0; k < chars && i < b.n; ++k) {
        ++i;
        while (i < b.n && isContinuation(b.p[i]))
            ++i;
    }
    return i;
}

// Byte offset where the last `chars` characters of b start.
int suffixStart(Bytes b, std::int64_t chars)
{
    int i = b.n;
    for (std::int64_t k = 0; k < chars && i > 0; ++k) {
        --i;
        while (i > 0 && isContinuation(b.p[i]))
            --i;
    }
    return i;
}

std::int64_t characterCount(const char* p, int n)
{
    std::int64_t count = 0;
    for (int i = 0; i < n; ++i)
        count += isContinuation(p[i]) ? 0 : 1;
    return count;
}

// Sets a text result. A result that SQLite knows to end in a NUL saves the next
// function reading it (sqlite3_value_text) from growing and copying it, which
// on a hot query is a malloc per row: short results are therefore handed over
// NUL-terminated. `terminated`: p[n] is a NUL already.
void resultText(sqlite3_context* ctx, const char* p, std::int64_t n, bool terminated = false)
{
    if (n < (1 << 20) && std::memchr(p, 0, size_t(n)) == nullptr) {
        if (terminated) {
            sqlite3_result_text(ctx, p, -1, SQLITE_TRANSIENT);
            return;
        }
        char small[256];
        if (n < std::int64_t(sizeof small)) {
            std::memcpy(small, p, size_t(n));
            small[n] = '\0';
            sqlite3_result_text(ctx, small, -1, SQLITE_TRANSIENT);
            return;
        }
    }
    sqlite3_result_text64(ctx, p, sqlite3_uint64(n), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// ---------------------------------------------------------------- SQL Server's conversions

std::string quoted(Bytes b) { return std::string(b.p, size_t(b.n)); }

void failConversion(sqlite3_context* ctx, Bytes text, const char* type)
{
    const std::string msg =
        "Conversion failed when converting the varchar value '" + quoted(text) + "' to data type " + type + ".";
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

void failOverflow(sqlite3_context* ctx, Bytes text, const char* type)
{
    const char* article = (type[0] == 'i') ? "an " : "a ";
    const std::string msg =
        "The conversion of the varchar value '" + quoted(text) + "' overflowed " + article + type + " column.";
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

enum class Parsed { Ok, Invalid, Overflow };

// varchar to an integer type: blanks around, an optional sign, digits; blank text
// (and a sign alone) is 0.
Parsed parseInteger(Bytes b, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
    int i = 0;
    int e = b.n;
    while (i < e && b.p[i] == ' ')
        ++i;
    while (e > i && b.p[e - 1] == ' ')
        --e;
    out = 0;
    if (i == e)
        return Parsed::Ok;
    bool negative = false;
    if (b.p[i] == '+' || b.p[i] == '-') {
        negative = b.p[i] == '-';
        ++i;
    }
    std::uint64_t acc = 0;
    bool overflow = false;
    for (; i < e; ++i) {
        const char c = b.p[i];
        if (c < '0' || c > '9')
            return Parsed::Invalid;
        if (acc > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
            overflow = true;
        else
            acc = acc * 10 + std::uint64_t(c - '0');
    }
    const std::uint64_t limit = negative ? std::uint64_t(-(lo + 1)) + 1 : std::uint64_t(hi);
    if (overflow || acc > limit)
        return Parsed::Overflow;
    out = negative ? std::int64_t(0 - acc) : std::int64_t(acc);
    return Parsed::Ok;
}

// varchar to numeric: blanks around, an optional sign, digits with one optional point.
bool parseDecimal(Bytes b, double& out)
{
    int i = 0;
    int e = b.n;
    while (i < e && b.p[i] == ' ')
        ++i;
    while (e > i && b.p[e - 1] == ' ')
        --e;
    char buf[64];
    if (e - i <= 0 || e - i >= int(sizeof buf))
        return false;
    int digits = 0;
    int points = 0;
    for (int k = i; k < e; ++k) {
        const char c = b.p[k];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (!((c == '+' || c == '-') && k == i))
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    std::memcpy(buf, b.p + i, size_t(e - i));
    buf[e - i] = '\0';
    out = std::strtod(buf, nullptr);
    return true;
}

struct Number {
    bool real = false;
    std::int64_t i = 0;
    double d = 0;
    double asDouble() const { return real ? d : double(i); }
};

// The text operand of '+' takes the type of the numeric one, as on SQL Server.
bool textToNumberLike(sqlite3_context* ctx, sqlite3_value* text, sqlite3_value* other, Number& out)
{
    char buf[8];
    const Bytes b = textOf(text, buf, sizeof buf);
    if (sqlite3_value_type(other) == SQLITE_FLOAT) {
        out.real = true;
        if (!parseDecimal(b, out.d)) {
            sqlite3_result_error(ctx, "Error converting data type varchar to numeric.", -1);
            return false;
        }
        return true;
    }
    const std::int64_t o = sqlite3_value_int64(other);
    const bool isInt = o >= std::numeric_limits<std::int32_t>::min() && o <= std::numeric_limits<std::int32_t>::max();
    const std::int64_t lo = isInt ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int64_t>::min();
    const std::int64_t hi = isInt ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int64_t>::max();
    switch (parseInteger(b, lo, hi, out.i)) {
    case Parsed::Ok:
        return true;
    case Parsed::Invalid:
        failConversion(ctx, b, isInt ? "int" : "bigint");
        return false;
    case Parsed::Overflow:
        failOverflow(ctx, b, isInt ? "int" : "bigint");
        return false;
    }
    return false;
}

Number numberOf(sqlite3_value* v)
{
    Number n;
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        n.real = true;
        n.d = sqlite3_value_double(v);
    } else {
        n.i = sqlite3_value_int64(v);
    }
    return n;
}

bool isTextual(int type) { return type == SQLITE_TEXT || type == SQLITE_BLOB; }

// ---------------------------------------------------------------- tsql_add(a, b): SQL Server's '+'

void fnAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    const int ta = sqlite3_value_type(a);
    const int tb = sqlite3_value_type(b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isTextual(ta) && isTextual(tb)) {
        const char* pa = reinterpret_cast<const char*>(sqlite3_value_text(a));
        const int na = sqlite3_value_bytes(a);
        const char* pb = reinterpret_cast<const char*>(sqlite3_value_text(b));
        const int nb = sqlite3_value_bytes(b);
        const std::int64_t total = std::int64_t(na) + nb;
        char small[256];
        char* out = total < std::int64_t(sizeof small)
                        ? small
                        : static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(total) + 1));
        if (out == nullptr) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        if (na > 0)
            std::memcpy(out, pa, size_t(na));
        if (nb > 0)
            std::memcpy(out + na, pb, size_t(nb));
        out[total] = '\0';
        if (out == small)
            resultText(ctx, out, total, true);
        else if (total <= std::numeric_limits<int>::max() && std::memchr(out, 0, size_t(total)) == nullptr)
            // Handed over as it is, and known to end in a NUL (length -1): the
            // next reader does not copy it into a buffer of its own to add one.
            sqlite3_result_text(ctx, out, -1, sqlite3_free);
        else
            sqlite3_result_text64(ctx, out, sqlite3_uint64(total), sqlite3_free, SQLITE_UTF8);
        return;
    }
    Number x;
    Number y;
    if (isTextual(ta)) {
        if (!textToNumberLike(ctx, a, b, x))
            return;
    } else {
        x = numberOf(a);
    }
    if (isTextual(tb)) {
        if (!textToNumberLike(ctx, b, a, y))
            return;
    } else {
        y = numberOf(b);
    }
    if (x.real || y.real) {
        sqlite3_result_double(ctx, x.asDouble() + y.asDouble());
        return;
    }
    std::int64_t sum = 0;
    if (__builtin_add_overflow(x.i, y.i, &sum)) {
        sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type bigint.", -1);
        return;
    }
    sqlite3_result_int64(ctx, sum);
}

// ---------------------------------------------------------------- LEN, RIGHT, LEFT

// LEN of a value's text: its characters, trailing blanks not counted.
std::int64_t lenOf(Bytes b)
{
    int e = b.n;
    while (e > 0 && b.p[e - 1] == ' ')
        --e;
    return characterCount(b.p, e);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char buf[40];
    sqlite3_result_int64(ctx, lenOf(textOf(argv[0], buf, sizeof buf)));
}

// The length argument of RIGHT/LEFT; false when the result is already set (NULL or an error).
bool lengthArgument(sqlite3_context* ctx, sqlite3_value* v, const char* function, std::int64_t& n)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return false;
    case SQLITE_INTEGER:
        n = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        n = std::int64_t(sqlite3_value_double(v));
        break;
    default: {
        char buf[8];
        const Bytes b = textOf(v, buf, sizeof buf);
        const Parsed p =
            parseInteger(b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), n);
        if (p == Parsed::Invalid) {
            failConversion(ctx, b, "int");
            return false;
        }
        if (p == Parsed::Overflow) {
            failOverflow(ctx, b, "int");
            return false;
        }
    }
    }
    if (n < 0) {
        const std::string msg = std::string("Invalid length parameter passed to the ") + function + " function.";
        sqlite3_result_error(ctx, msg.c_str(), -1);
        return false;
    }
    return true;
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::int64_t n = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!lengthArgument(ctx, argv[1], "right", n))
        return;
    char buf[40];
    const Bytes b = textOf(argv[0], buf, sizeof buf);
    const int start = suffixStart(b, n);
    resultText(ctx, b.p + start, b.n - start, true);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::int64_t n = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!lengthArgument(ctx, argv[1], "left", n))
        return;
    char buf[40];
    const Bytes b = textOf(argv[0], buf, sizeof buf);
    resultText(ctx, b.p, prefixBytes(b, n));
}

// ---------------------------------------------------------------- GETDATE

std::atomic<bool> g_nowFixed{false};
QMutex g_nowMutex;
QDateTime g_now;

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    QDateTime now;
    if (g_nowFixed.load(std::memory_order_acquire)) {
        QMutexLocker lock(&g_nowMutex);
        now = g_now;
    }
    if (!now.isValid())
        now = QDateTime::currentDateTime();
    const QByteArray text = isoDateTime(now).toLatin1();
    resultText(ctx, text.constData(), text.size());
}

// ---------------------------------------------------------------- CONVERT

bool isStoredDateTime(Bytes b)
{
    static const char pattern[] = "9999-99-99 99:99:99.999";
    if (b.n != 23)
        return false;
    for (int i = 0; i < 23; ++i) {
        if (pattern[i] == '9' ? (b.p[i] < '0' || b.p[i] > '9') : b.p[i] != pattern[i])
            return false;
    }
    return true;
}

// A stored datetime in one of SQL Server's CONVERT styles; -1 for a style not supported.
int formatDateTime(Bytes b, std::int64_t style, char* out, size_t size)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i)
            v = v * 10 + (b.p[i] - '0');
        return v;
    };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2),
              ms = num(20, 3);
    const char* mon = (mo >= 1 && mo <= 12) ? months[mo - 1] : "???";
    switch (style) {
    case 0:
    case 100:
        return std::snprintf(out, size, "%s %2d %d %2d:%02d%s", mon, d, y, (h % 12) ? h % 12 : 12, mi,
                             h < 12 ? "AM" : "PM");
    case 101:
        return std::snprintf(out, size, "%02d/%02d/%04d", mo, d, y);
    case 103:
        return std::snprintf(out, size, "%02d/%02d/%04d", d, mo, y);
    case 104:
        return std::snprintf(out, size, "%02d.%02d.%04d", d, mo, y);
    case 105:
        return std::snprintf(out, size, "%02d-%02d-%04d", d, mo, y);
    case 106:
        return std::snprintf(out, size, "%02d %s %04d", d, mon, y);
    case 108:
        return std::snprintf(out, size, "%02d:%02d:%02d", h, mi, s);
    case 112:
        return std::snprintf(out, size, "%04d%02d%02d", y, mo, d);
    case 120:
        return std::snprintf(out, size, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    case 121:
        return std::snprintf(out, size, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    default:
        return -1;
    }
}

struct TargetType {
    enum Kind { Invalid, Text, Integer } kind = Invalid;
    bool national = false;
    bool fixed = false;       // char / nchar: padded with blanks
    std::int64_t length = -1; // text: -1 = max
    std::int64_t lo = 0, hi = 0;
    const char* name = "";
};

bool startsWith(Bytes b, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return size_t(b.n) >= n && std::memcmp(b.p, prefix, n) == 0;
}

// The type argument as the translator writes it: 'varchar(30)', 'nchar(10)', 'varchar(max)', 'int', ...
TargetType parseTargetType(Bytes b)
{
    TargetType t;
    static const struct {
        const char* prefix;
        bool national, fixed;
    } texts[] = {
        {"varchar(", false, false}, {"nvarchar(", true, false}, {"char(", false, true}, {"nchar(", true, true}};
    for (const auto& x : texts) {
        if (!startsWith(b, x.prefix))
            continue;
        t.kind = TargetType::Text;
        t.national = x.national;
        t.fixed = x.fixed;
        t.name = x.national ? "nvarchar" : "varchar";
        int i = int(std::strlen(x.prefix));
        if (startsWith(Bytes{b.p + i, b.n - i}, "max"))
            return t;
        std::int64_t len = 0;
        for (; i < b.n && b.p[i] >= '0' && b.p[i] <= '9'; ++i)
            len = len * 10 + (b.p[i] - '0');
        t.length = len;
        return t;
    }
    static const struct {
        const char* name;
        std::int64_t lo, hi;
    } ints[] = {{"int", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
                {"bigint", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
                {"smallint", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()},
                {"tinyint", 0, 255}};
    for (const auto& x : ints) {
        if (b.n == int(std::strlen(x.name)) && std::memcmp(b.p, x.name, size_t(b.n)) == 0) {
            t.kind = TargetType::Integer;
            t.lo = x.lo;
            t.hi = x.hi;
            t.name = x.name;
        }
    }
    return t;
}

// A number as SQL Server's CONVERT to varchar writes it, into buf (at least 32
// bytes), NUL-terminated. An INTEGER is formatted here rather than through
// sqlite3_value_text, which would turn the argument into text in place, to be
// copied once more into the result, on every row.
Bytes numberText(sqlite3_value* v, int type, char* buf, size_t size)
{
    if (type != SQLITE_INTEGER)
        return textOf(v, buf, size);
    const auto end = std::to_chars(buf, buf + size - 1, sqlite3_value_int64(v)).ptr;
    *end = '\0';
    return {buf, int(end - buf)};
}

void convertToText(sqlite3_context* ctx, const TargetType& t, sqlite3_value* v, sqlite3_value* styleArg)
{
    char buf[64];
    Bytes b;
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_TEXT) {
        b = textOf(v, buf, sizeof buf);
        if (isStoredDateTime(b)) {
            const std::int64_t style =
                (styleArg && sqlite3_value_type(styleArg) != SQLITE_NULL) ? sqlite3_value_int64(styleArg) : 0;
            char date[64];
            const int n = formatDateTime(b, style, date, sizeof date);
            if (n < 0) {
                const std::string msg =
                    std::to_string(style)
                    + " is not a valid style number when converting from datetime to a character string.";
                sqlite3_result_error(ctx, msg.c_str(), -1);
                return;
            }
            std::memcpy(buf, date, size_t(n) + 1);
            b = {buf, n};
        }
    } else {
        b = numberText(v, type, buf, sizeof buf);
        if (t.length >= 0 && (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && b.n > t.length) {
            if (type == SQLITE_INTEGER && !t.national) {
                resultText(ctx, "*", 1); // SQL Server's result for an int that does not fit
                return;
            }
            const std::string msg = std::string("Arithmetic overflow error converting ")
                                    + (type == SQLITE_INTEGER ? "expression" : "numeric") + " to data type " + t.name
                                    + ".";
            sqlite3_result_error(ctx, msg.c_str(), -1);
            return;
        }
        if (!t.fixed && type != SQLITE_BLOB) {
            // A number's text fits whole, is ASCII and holds no NUL.
            sqlite3_result_text(ctx, b.p, -1, SQLITE_TRANSIENT);
            return;
        }
    }
    const int keep = t.length >= 0 ? prefixBytes(b, t.length) : b.n;
    if (!t.fixed) {
        // The text ends in a NUL at b.n (sqlite3_value_text's, or the date's).
        resultText(ctx, b.p, keep, keep == b.n);
        return;
    }
    const std::int64_t pad = t.length - characterCount(b.p, keep);
    std::string padded(b.p, size_t(keep));
    padded.append(size_t(pad > 0 ? pad : 0), ' ');
    resultText(ctx, padded.data(), std::int64_t(padded.size()), true);
}

void convertToInteger(sqlite3_context* ctx, const TargetType& t, sqlite3_value* v)
{
    std::int64_t n = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        n = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT: {
        const double d = std::trunc(sqlite3_value_double(v));
        if (!(d >= double(t.lo) && d <= double(t.hi))) {
            const std::string msg =
                std::string("Arithmetic overflow error converting numeric to data type ") + t.name + ".";
            sqlite3_result_error(ctx, msg.c_str(), -1);
            return;
        }
        n = std::int64_t(d);
        break;
    }
    default: {
        char buf[8];
        const Bytes b = textOf(v, buf, sizeof buf);
        switch (parseInteger(b, t.lo, t.hi, n)) {
        case Parsed::Ok:
            break;
        case Parsed::Invalid:
            failConversion(ctx, b, t.name);
            return;
        case Parsed::Overflow:
            failOverflow(ctx, b, t.name);
            return;
        }
    }
    }
    if (n < t.lo || n > t.hi) {
        const std::string msg =
            std::string("Arithmetic overflow error converting expression to data type ") + t.name + ".";
        sqlite3_result_error(ctx, msg.c_str(), -1);
        return;
    }
    sqlite3_result_int64(ctx, n);
}

// The type argument parsed. The translator always writes it as a constant, so
// the parsed type is kept with the statement (SQLite's auxiliary data of
// argument 0) and parsed once rather than on every row.
const TargetType& targetType(sqlite3_context* ctx, sqlite3_value* arg, TargetType& parsed)
{
    if (const auto* kept = static_cast<const TargetType*>(sqlite3_get_auxdata(ctx, 0)))
        return *kept;
    char buf[8];
    parsed = parseTargetType(textOf(arg, buf, sizeof buf));
    if (auto* keep = new (std::nothrow) TargetType(parsed))
        sqlite3_set_auxdata(ctx, 0, keep, [](void* p) { delete static_cast<TargetType*>(p); });
    return parsed;
}

void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    TargetType parsed;
    const TargetType& t = targetType(ctx, argv[0], parsed);
    if (t.kind == TargetType::Invalid) {
        sqlite3_result_error(ctx, "CONVERT to this type is not supported by the embedded database.", -1);
        return;
    }
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (t.kind == TargetType::Text)
        convertToText(ctx, t, argv[1], argc > 2 ? argv[2] : nullptr);
    else
        convertToInteger(ctx, t, argv[1]);
}

// ---------------------------------------------------------------- text compared with a number

// tsql_number(text, numeric): the text side of a comparison with a number, converted
// as SQL Server converts it (to int, or to numeric when numeric is 1); a value that
// is no text passes unchanged.
void fnNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (!isTextual(sqlite3_value_type(v))) {
        sqlite3_result_value(ctx, v);
        return;
    }
    char buf[8];
    const Bytes b = textOf(v, buf, sizeof buf);
    if (sqlite3_value_int(argv[1]) != 0) {
        double d = 0;
        if (!parseDecimal(b, d)) {
            sqlite3_result_error(ctx, "Error converting data type varchar to numeric.", -1);
            return;
        }
        sqlite3_result_double(ctx, d);
        return;
    }
    std::int64_t n = 0;
    switch (parseInteger(b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), n)) {
    case Parsed::Ok:
        sqlite3_result_int64(ctx, n);
        return;
    case Parsed::Invalid:
        failConversion(ctx, b, "int");
        return;
    case Parsed::Overflow:
        failOverflow(ctx, b, "int");
        return;
    }
}

// ---------------------------------------------------------------- '/' and '%'

// tsql_divisor(x, decimal[, dividendIsNull]): the right operand of '/' or '%'.
// SQLite gives NULL for a zero divisor; SQL Server raises an error, unless the
// dividend is NULL (NULL / 0 is NULL). decimal = 1: a decimal amount takes part,
// so the division is a decimal one (SQLite divides two integers as integers).
void fnDivisor(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_numeric_type(v);
    if ((type == SQLITE_INTEGER && sqlite3_value_int64(v) == 0)
        || (type == SQLITE_FLOAT && sqlite3_value_double(v) == 0.0)) {
        if (argc > 2 && sqlite3_value_int(argv[2]) != 0) {
            sqlite3_result_null(ctx);
            return;
        }
        sqlite3_result_error(ctx, "Divide by zero error encountered.", -1);
        return;
    }
    if (type == SQLITE_INTEGER && sqlite3_value_int(argv[1]) != 0)
        sqlite3_result_double(ctx, double(sqlite3_value_int64(v)));
    else
        sqlite3_result_value(ctx, v);
}

// ---------------------------------------------------------------- collation

// The next character of UTF-8 text at a[i] (i < n), advancing i. A byte that
// starts no valid sequence stands for itself, above every character.
char32_t nextChar(const unsigned char* a, int n, int& i)
{
    const unsigned char c = a[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int len = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    if (len == 0 || i + len > n) {
        ++i;
        return 0x110000 + c;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char t = a[i + k];
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + c;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += len;
    return cp;
}

// SQL Server's default collation: letters compare without case, accented ones
// too ('É' = 'é', 'ZOË' = 'zoë': each character by its simple case folding),
// and trailing blanks do not count ('CBC' = 'CBC '). Registered under the name
// NOCASE, which the schema's text columns and indexes carry, so comparisons,
// GROUP BY, DISTINCT and ORDER BY follow it and the indexes still serve = and
// LIKE.
//
// Other tools that write the file (the sqlite3 shell) keep the text indexes
// in SQLite's own NOCASE order. Both orders are the same for every text
// without trailing blanks whose letters outside A-Z fold to themselves: texts
// compare as their trailing blanks taken off, folded characters compare as
// their UTF-8 bytes do, ASCII letters fold to lower case as SQLite's do, and
// a text that is the start of another is the smaller.
//
// db::textOrderKey (TextOrder.h) gives texts the same order, for long lists
// sorted in memory; change both together.
int compareNoCase(void*, int na, const void* pa, int nb, const void* pb)
{
    const auto* a = static_cast<const unsigned char*>(pa);
    const auto* b = static_cast<const unsigned char*>(pb);
    while (na > 0 && a[na - 1] == ' ')
        --na;
    while (nb > 0 && b[nb - 1] == ' ')
        --nb;
    int i = 0;
    int j = 0;
    while (i < na && j < nb) {
        const unsigned char x = a[i];
        const unsigned char y = b[j];
        if ((x | y) < 0x80) {
            const unsigned char fx = (x >= 'A' && x <= 'Z') ? static_cast<unsigned char>(x + 32) : x;
            const unsigned char fy = (y >= 'A' && y <= 'Z') ? static_cast<unsigned char>(y + 32) : y;
            if (fx != fy)
                return fx < fy ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t cx = QChar::toCaseFolded(nextChar(a, na, i));
        const char32_t cy = QChar::toCaseFolded(nextChar(b, nb, j));
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return i < na ? 1 : j < nb ? -1 : 0;
}

} // namespace

ColumnKinds columnKinds(sqlite3* db)
{
    static const char* const sql = "SELECT p.name, p.type FROM sqlite_schema AS m JOIN pragma_table_info(m.name) AS p "
                                   "WHERE m.type IN ('table', 'view')";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(ErrStatement, QString::fromUtf8(sqlite3_errmsg(db)));
    ColumnKinds kinds;
    QSet<QString> notText;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toUpper();
        if (type.startsWith(u"DATETIME"))
            kinds.datetime.insert(name);
        if (type.startsWith(u"NUMERIC") || type.startsWith(u"DECIMAL") || type.startsWith(u"MONEY"))
            kinds.decimal.insert(name);
        // SQLite's affinity rule: INT first, then CHAR, CLOB or TEXT.
        const bool isText =
            !type.contains(u"INT") && (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"));
        (isText ? kinds.text : notText).insert(name.toUpper());
    }
    const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    if (!error.isNull())
        throw DbError(ErrStatement, error);
    kinds.text.subtract(notText);
    return kinds;
}

QSet<QString> datetimeColumns(sqlite3* db) { return columnKinds(db).datetime; }

QSet<QString> decimalColumns(sqlite3* db) { return columnKinds(db).decimal; }

QSet<QString> textColumns(sqlite3* db) { return columnKinds(db).text; }

void registerFunctions(sqlite3* db)
{
    using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const struct {
        const char* name;
        int args;
        int flags;
        Fn fn;
    } functions[] = {
        {detail::kFnAdd, 2, pure, fnAdd},
        {detail::kFnLen, 1, pure, fnLen},
        {detail::kFnRight, 2, pure, fnRight},
        {detail::kFnLeft, 2, pure, fnLeft},
        {detail::kFnGetDate, 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, fnGetDate},
        {detail::kFnConvert, 2, pure, fnConvert},
        {detail::kFnConvert, 3, pure, fnConvert},
        {detail::kFnNumber, 2, pure, fnNumber},
        {detail::kFnDivisor, 2, pure, fnDivisor},
        {detail::kFnDivisor, 3, pure, fnDivisor},
    };
    for (const auto& f : functions) {
        if (sqlite3_create_function_v2(db, f.name, f.args, f.flags, nullptr, f.fn, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw DbError(ErrStatement, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    if (sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr) != SQLITE_OK)
        throw DbError(ErrStatement, QString::fromUtf8(sqlite3_errmsg(db)));
}

QString resultColumnName(sqlite3_stmt* stmt, int column)
{
    const QString name = QString::fromUtf8(sqlite3_column_name(stmt, column));
    // SQLite names a column of a parenthesised join "ItemID:1" when the name is
    // taken already; SQL Server keeps the column's own name.
    const qsizetype colon = name.lastIndexOf(u':');
    if (colon <= 0 || colon + 1 == name.size())
        return name;
    for (qsizetype i = colon + 1; i < name.size(); ++i)
        if (!name.at(i).isDigit())
            return name;
    const char* origin = sqlite3_column_origin_name(stmt, column);
    if (origin == nullptr || QStringView(name).left(colon).compare(QString::fromUtf8(origin), Qt::CaseInsensitive) != 0)
        return name;
    return name.left(colon);
}

void setServerNow(const std::optional<QDateTime>& t)
{
    QMutexLocker lock(&g_nowMutex);
    g_now = t.value_or(QDateTime());
    g_nowFixed.store(t.has_value(), std::memory_order_release);
}

QString isoDateTime(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace ward::db::tsql
