/*
 * Translates one T-SQL statement into SQL for the embedded SQLite database, or stops with a
 * message through refuse. rewrite runs fixed stages: tokens are checked and respelled, nested into
 * groups, stripped of lock hints and checked as a statement. rewriteLevel then handles each level
 * of parentheses, rewriting a level's groups before most of its own stages run. Those stages
 * rename functions, normalise datetime literals, guard divisors, turn '+' into calls, coerce and
 * collate text, turn TOP into LIMIT and hand FROM clauses with joins to writeJoins. The column
 * sets textcols_, dtcols_ and deccols_, looked up by nameKey, decide which names count as text,
 * datetime or decimal columns.
 */
#include "platform/db/tsql/Rules.h"
#include "platform/db/tsql/Joins.h"

#include <QDate>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace ward::db::tsql::detail {

namespace {

QString unsupported(const QString& what)
{
    return QStringLiteral("The embedded database does not support %1.").arg(what);
}

[[noreturn]] void refuseConstruct(const QString& what) { refuse(unsupported(what)); }

// The call flag tells later stages, and the join writer's spacing, that this word is a function
// name, so a group after it is written with no blank.
Node callWord(const char* name)
{
    Node n = Node::word(QString::fromLatin1(name));
    n.call = true;
    return n;
}

// Only ASCII digits count, unlike QChar::isDigit.
bool isDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }

using Span = std::pair<int, int>; // [first, last) item indexes

// Commas inside nested groups sit in their kids and are not split on. There is always at least one
// span: an empty v gives [0, 0), and 'a,,b' gives an empty middle span.
std::vector<Span> splitCommas(const Items& v)
{
    std::vector<Span> parts;
    int from = 0;
    for (int i = 0; i < int(v.size()); ++i) {
        if (v[size_t(i)].kind == Kind::Comma) {
            parts.emplace_back(from, i);
            from = i + 1;
        }
    }
    parts.emplace_back(from, int(v.size()));
    return parts;
}

// The only solid item of v[first, last), or -1.
int onlySolid(const Items& v, Span s)
{
    int found = -1;
    for (int i = s.first; i < s.second; ++i) {
        if (v[size_t(i)].isSpace())
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

// Zero for a group holding only blanks, otherwise one more than its commas: '(a, b, c)' gives 3,
// while '(f(a, b))' gives 1 because the inner commas belong to the inner group.
int argumentCount(const Node& group)
{
    if (nextSolid(group.kids, -1) < 0)
        return 0;
    int n = 1;
    for (const Node& k : group.kids)
        if (k.kind == Kind::Comma)
            ++n;
    return n;
}

// Start of the dotted name (a.b.c) whose last part is v[last].
int dottedStart(const Items& v, int last)
{
    // Walks back over '. name' pairs: for 'a . b . c' with last at c it returns a's index. A '.'
    // with no name before it stops the walk.
    int a = last;
    for (;;) {
        const int d = prevSolid(v, a);
        if (d >= 0 && v[size_t(d)].kind == Kind::Dot) {
            const int nm = prevSolid(v, d);
            if (nm >= 0 && v[size_t(nm)].isName()) {
                a = nm;
                continue;
            }
        }
        return a;
    }
}

// End of the dotted name starting at v[first].
int dottedEnd(const Items& v, int first)
{
    int e = first;
    for (;;) {
        const int d = nextSolid(v, e);
        if (d >= 0 && v[size_t(d)].kind == Kind::Dot) {
            const int nm = nextSolid(v, d);
            if (nm >= 0 && v[size_t(nm)].isName()) {
                e = nm;
                continue;
            }
        }
        return e;
    }
}

// Gives the index of a NOT just before v[k], or k otherwise, so 'x NOT IN' and 'x NOT BETWEEN'
// reach x with one more prevSolid.
int skipNotBefore(const Items& v, int k)
{
    const int p = prevSolid(v, k);
    return (p >= 0 && v[size_t(p)].is(Kw::Not)) ? p : k;
}

// ---------------------------------------------------------------- table hints

const QSet<QString>& acceptedHints()
{
    // Locks the embedded backend already holds for the whole write transaction.
    static const QSet<QString> s = {QStringLiteral("UPDLOCK"),  QStringLiteral("HOLDLOCK"),
                                    QStringLiteral("ROWLOCK"),  QStringLiteral("XLOCK"),
                                    QStringLiteral("TABLOCKX"), QStringLiteral("SERIALIZABLE")};
    return s;
}

// Used to recognise hint lists written without WITH. A name here is not yet accepted, because
// checkHintList then allows only acceptedHints.
const QSet<QString>& knownHints()
{
    static const QSet<QString> s = {QStringLiteral("UPDLOCK"),
                                    QStringLiteral("HOLDLOCK"),
                                    QStringLiteral("ROWLOCK"),
                                    QStringLiteral("XLOCK"),
                                    QStringLiteral("TABLOCKX"),
                                    QStringLiteral("SERIALIZABLE"),
                                    QStringLiteral("NOLOCK"),
                                    QStringLiteral("NOWAIT"),
                                    QStringLiteral("PAGLOCK"),
                                    QStringLiteral("READCOMMITTED"),
                                    QStringLiteral("READCOMMITTEDLOCK"),
                                    QStringLiteral("READPAST"),
                                    QStringLiteral("READUNCOMMITTED"),
                                    QStringLiteral("REPEATABLEREAD"),
                                    QStringLiteral("SNAPSHOT"),
                                    QStringLiteral("TABLOCK"),
                                    QStringLiteral("NOEXPAND"),
                                    QStringLiteral("INDEX"),
                                    QStringLiteral("FORCESEEK"),
                                    QStringLiteral("FORCESCAN"),
                                    QStringLiteral("KEEPIDENTITY"),
                                    QStringLiteral("KEEPDEFAULTS"),
                                    QStringLiteral("IGNORE_CONSTRAINTS"),
                                    QStringLiteral("IGNORE_TRIGGERS")};
    return s;
}

// Every solid item must be a word in acceptedHints with no '(...)' after it. '(UPDLOCK, ROWLOCK)'
// passes; '(NOLOCK)', 'INDEX(ix)' and a list with no hint at all are refused.
void checkHintList(const Node& group)
{
    const Items& k = group.kids;
    bool any = false;
    for (int i = 0; i < int(k.size()); ++i) {
        const Node& n = k[size_t(i)];
        if (n.isSpace() || n.kind == Kind::Comma)
            continue;
        if (n.kind == Kind::Word) {
            const QString name = n.text.toUpper();
            const int j = nextSolid(k, i);
            if (j >= 0 && k[size_t(j)].kind == Kind::Paren)
                refuseConstruct(QStringLiteral("the table hint %1(...)").arg(name));
            if (!acceptedHints().contains(name))
                refuseConstruct(QStringLiteral("the table hint %1").arg(name));
            any = true;
            continue;
        }
        refuseConstruct(QStringLiteral("the table hint list (%1)").arg(toText(k).simplified()));
    }
    if (!any)
        refuseConstruct(QStringLiteral("an empty table hint list"));
}

// A group written right after a table name that holds table hints (the form without WITH).
bool looksLikeHintList(const Node& group)
{
    // Each solid item must be a known hint; a group after one, as in INDEX(ix), is stepped over so
    // the list still counts. A list with no hint is not one, so an empty '()' after a name stays.
    const Items& k = group.kids;
    bool any = false;
    for (int i = 0; i < int(k.size()); ++i) {
        const Node& n = k[size_t(i)];
        if (n.isSpace() || n.kind == Kind::Comma)
            continue;
        if (n.kind != Kind::Word || !knownHints().contains(n.text.toUpper()))
            return false;
        any = true;
        const int j = nextSolid(k, i);
        if (j >= 0 && k[size_t(j)].kind == Kind::Paren)
            i = j;
    }
    return any;
}

// ---------------------------------------------------------------- operands of '+'

// Index of the last item of the operand starting at v[i], or -1 when none starts there.
// Operands: literal, number, ?, name(.name)*, name.*, function call, ( ... ), CASE ... END.
int operandEnd(const Items& v, int i)
{
    const Node& n = v[size_t(i)];
    if (n.isGroup())
        return i;
    if (n.kind == Kind::Str || n.kind == Kind::Number || n.kind == Kind::Param || n.kind == Kind::Variable)
        return i;
    if (n.kind != Kind::Word && n.kind != Kind::QuotedId)
        return -1;
    // Keywords start no operand.
    if (n.kind == Kind::Word && n.reserved)
        return -1;
    int j = i;
    for (;;) {
        const int k = nextSolid(v, j);
        if (k >= 0 && v[size_t(k)].kind == Kind::Dot) {
            const int k2 = nextSolid(v, k);
            if (k2 >= 0 && (v[size_t(k2)].kind == Kind::Word || v[size_t(k2)].kind == Kind::QuotedId)) {
                j = k2;
                continue;
            }
            // 't.*' ends at the star.
            if (k2 >= 0 && v[size_t(k2)].isOp(u"*"))
                return k2;
        }
        break;
    }
    const int k = nextSolid(v, j);
    // Only an undotted name followed by a group is a call; 'a.b (' ends at b.
    if (j == i && k >= 0 && v[size_t(k)].kind == Kind::Paren)
        return k; // function call
    return j;
}

bool isUnary(const Node& n) { return n.isOp(u"-") || n.isOp(u"+"); }

// term := [unary] operand { (* | / | %) [unary] operand }
int termEnd(const Items& v, int i)
{
    // Gives -1 when an operand is missing, as in 'a *' at the end.
    int j = i;
    if (isUnary(v[size_t(j)])) {
        j = nextSolid(v, j);
        if (j < 0)
            return -1;
    }
    int e = operandEnd(v, j);
    if (e < 0)
        return -1;
    for (;;) {
        const int k = nextSolid(v, e);
        if (k < 0 || !(v[size_t(k)].isOp(u"*") || v[size_t(k)].isOp(u"/") || v[size_t(k)].isOp(u"%")))
            return e;
        int m = nextSolid(v, k);
        if (m < 0)
            return -1;
        if (isUnary(v[size_t(m)])) {
            m = nextSolid(v, m);
            if (m < 0)
                return -1;
        }
        const int e2 = operandEnd(v, m);
        if (e2 < 0)
            return -1;
        e = e2;
    }
}

// Holds the terms of 'a + b - c' and which operator joined each pair; plus always has one entry
// fewer than terms.
struct Chain {
    int end = -1;
    std::vector<Span> terms; // [first, last] inclusive
    std::vector<bool> plus;  // operator before terms[k+1]: '+' or '-'
};

bool readAdditiveChain(const Items& v, int i, Chain& c)
{
    // If the item before a sign is a one-item operand that is no keyword, the sign is binary. A
    // chain has already started there, so none starts at the sign.
    if (isUnary(v[size_t(i)])) {
        const int p = prevSolid(v, i);
        if (p >= 0 && operandEnd(v, p) == p && !(v[size_t(p)].kind == Kind::Word && v[size_t(p)].reserved))
            return false; // a binary operator whose left operand was already taken
    }
    int end = termEnd(v, i);
    if (end < 0)
        return false;
    c.terms.assign(1, Span(i, end));
    c.plus.clear();
    for (;;) {
        const int k = nextSolid(v, end);
        if (k < 0 || !isUnary(v[size_t(k)]))
            break;
        const bool isPlus = v[size_t(k)].text == u"+";
        const int m = nextSolid(v, k);
        if (m < 0)
            refuse(QStringLiteral("The statement ends after '%1'.").arg(v[size_t(k)].text));
        const int e2 = termEnd(v, m);
        // A '-' without a readable term just ends the chain and stays as written; only a '+'
        // without one is refused.
        if (e2 < 0) {
            if (isPlus)
                refuse(QStringLiteral("The embedded database cannot find the right operand of '+' near '%1'.")
                           .arg(v[size_t(m)].text));
            break;
        }
        c.plus.push_back(isPlus);
        c.terms.emplace_back(m, e2);
        end = e2;
    }
    c.end = end;
    return true;
}

// ---------------------------------------------------------------- date literals

int monthNumber(QStringView m)
{
    // Gives 1 to 12 for the three-letter month names in any case, and 0 for anything else.
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 12; ++i)
        if (m.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// Zero-padded stored form: (2015, 1, 5, 9, 30, 0, 0) gives '2015-01-05 09:30:00.000'.
QString storedText(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
}

// QDate checks month and day, leap years included. Years reach here with four digits, so 9999 is
// the highest.
bool validDateTime(int y, int mo, int d, int h, int mi, int s)
{
    return y >= 1753 && QDate(y, mo, d).isValid() && h <= 23 && mi <= 59 && s <= 59;
}

} // namespace

// Checks only the shape: '2015-13-45 99:99:99.999' passes, and its range is checked by the caller.
bool isStoredDateTime(QStringView v)
{
    static const char pattern[] = "9999-99-99 99:99:99.999";
    if (v.size() != 23)
        return false;
    for (int i = 0; i < 23; ++i) {
        if (pattern[i] == '9') {
            if (!isDigitChar(v[i]))
                return false;
        } else if (v[i] != QLatin1Char(pattern[i])) {
            return false;
        }
    }
    return true;
}

// Parses 'd-MMM-yyyy' with an optional time 'h:mm[:ss[.f]]' after blanks, taking one or two day
// digits and one to three fraction digits. Any other shape gives false, and a well-shaped value
// out of range is refused. For example, '5-Jan-2015 9:30' gives '2015-01-05 09:30:00.000'.
bool dayMonthYearToStored(QStringView original, QString& stored)
{
    const QStringView v = original.trimmed();
    const qsizetype n = v.size();
    qsizetype i = 0;
    // Reads up to maxDigits digits at i into out and advances i. It fails when fewer than
    // minDigits were read; a fifth year digit is left unread and then fails the checks that
    // follow.
    auto number = [&](int minDigits, int maxDigits, int& out) {
        int count = 0;
        out = 0;
        while (i < n && count < maxDigits && isDigitChar(v[i])) {
            out = out * 10 + (v[i].unicode() - u'0');
            ++i;
            ++count;
        }
        return count >= minDigits;
    };
    int d = 0, y = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!number(1, 2, d) || i >= n || v[i] != u'-')
        return false;
    ++i;
    if (i + 3 > n)
        return false;
    const int mo = monthNumber(v.mid(i, 3));
    if (mo == 0)
        return false;
    i += 3;
    if (i >= n || v[i] != u'-')
        return false;
    ++i;
    if (!number(4, 4, y))
        return false;
    // Without a time the text ends right after the year; with one, at least one blank must
    // separate the two.
    if (i < n) {
        if (!v[i].isSpace())
            return false;
        while (i < n && v[i].isSpace())
            ++i;
        if (!number(1, 2, h) || i >= n || v[i] != u':')
            return false;
        ++i;
        if (!number(2, 2, mi))
            return false;
        if (i < n && v[i] == u':') {
            ++i;
            if (!number(2, 2, s))
                return false;
            if (i < n && v[i] == u'.') {
                ++i;
                const qsizetype from = i;
                if (!number(1, 3, ms))
                    return false;
                // The fraction is scaled to thousandths: '.5' gives 500 and '.05' gives 50.
                for (qsizetype k = i - from; k < 3; ++k)
                    ms *= 10;
            }
        }
        // Anything left after the time, such as a fourth fraction digit, fails the shape.
        if (i != n)
            return false;
    }
    if (!validDateTime(y, mo, d, h, mi, s))
        refuse(QStringLiteral("The datetime literal '%1' is out of range.").arg(original));
    stored = storedText(y, mo, d, h, mi, s, ms);
    return true;
}

// The style numbers that CONVERT's third argument may carry; convertCall refuses any other.
bool isSupportedDateStyle(int style)
{
    switch (style) {
    case 0:
    case 100:
    case 101:
    case 103:
    case 104:
    case 105:
    case 106:
    case 108:
    case 112:
    case 120:
    case 121:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- TranslationRules

QString TranslationRules::rewrite(QStringView sql)
{
    // checkStatement inserts INTO and FROM before rewriteLevel runs, so 'INSERT t' and 'DELETE t'
    // reach the later stages in their full form.
    Items tokens = tokenize(sql);
    prepareTokens(tokens);
    Items tree = nestGroups(std::move(tokens));
    stripHints(tree);
    checkStatement(tree);
    rewriteLevel(tree, true);
    return toText(tree, sql.size() + sql.size() / 3 + 32);
}

// Works on the flat tokens before any groups exist, so it sees every token of the statement,
// including those inside parentheses.
void TranslationRules::prepareTokens(Items& t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        Node& n = t[size_t(i)];
        switch (n.kind) {
        case Kind::Semicolon:
            for (int j = i + 1; j < int(t.size()); ++j)
                if (!t[size_t(j)].isSpace())
                    refuseConstruct(QStringLiteral("more than one statement in one call (';')"));
            // A ';' is allowed only as the last solid token. It is erased and i is stepped back,
            // so the token that moves into its place is still examined.
            t.erase(t.begin() + i); // a closing ';' changes nothing
            --i;
            break;
        case Kind::Op:
            // '!<' (not less than) becomes '>=', and '!>' becomes '<='.
            if (n.text == u"!<")
                n.text = QStringLiteral(">=");
            else if (n.text == u"!>")
                n.text = QStringLiteral("<=");
            else if (n.text == u"||")
                refuseConstruct(QStringLiteral("the operator '||' (text is joined with '+')"));
            else if (n.text == u"&" || n.text == u"|" || n.text == u"^" || n.text == u"~")
                refuseConstruct(QStringLiteral("the bitwise operator '%1'").arg(n.text));
            else if (n.text == u"!")
                refuseConstruct(QStringLiteral("the operator '!'"));
            break;
        case Kind::Variable:
            // @@IDENTITY becomes a call word whose text carries its own '()', so no group follows
            // it.
            if (n.text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0)
                n = callWord("last_insert_rowid()");
            else if (n.text.startsWith(QLatin1String("@@")))
                refuseConstruct(n.text.toUpper());
            else
                refuseConstruct(QStringLiteral("variables (%1)").arg(n.text));
            break;
        case Kind::Word:
            switch (n.kw) {
            // These keywords start constructs that have no translation, and they are refused
            // wherever they occur as words.
            case Kw::Limit:
            case Kw::Offset:
            case Kw::Fetch:
            case Kw::Option:
            case Kw::Apply:
            case Kw::Pivot:
            case Kw::Unpivot:
            case Kw::Output:
            case Kw::Over:
            case Kw::For:
            case Kw::Merge:
            case Kw::Any:
            case Kw::Some:
            case Kw::Glob:
            case Kw::Regexp:
            case Kw::Match:
                refuseConstruct(n.text.toUpper());
            case Kw::Collate:
                refuseConstruct(QStringLiteral("COLLATE clauses"));
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

// Removes 'WITH (hints)' and a bare '(hints)' after a table name once checkHintList accepts them.
// Any other WITH is refused, with TOP ... WITH TIES, a leading WITH of a common table expression
// and anything else told apart.
void TranslationRules::stripHints(Items& v)
{
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& n = v[size_t(i)];
        int from = -1;
        int to = -1;
        if (n.is(Kw::With)) {
            const int j = nextSolid(v, i);
            if (j >= 0 && v[size_t(j)].kind == Kind::Paren) {
                checkHintList(v[size_t(j)]);
                from = i;
                to = j;
            } else if (j >= 0 && v[size_t(j)].is(Kw::Ties)) {
                refuseConstruct(QStringLiteral("TOP ... WITH TIES"));
            } else if (prevSolid(v, i) < 0) {
                refuseConstruct(QStringLiteral("common table expressions (WITH ... AS)"));
            } else {
                refuseConstruct(QStringLiteral("WITH %1").arg(j >= 0 ? v[size_t(j)].text.toUpper() : QString()));
            }
        } else if (n.kind == Kind::Paren) {
            const int p = prevSolid(v, i);
            // The group must follow a name that is no call and must look like a hint list, so a
            // column list such as '(a, b)' stays unless every entry is a hint word.
            if (p >= 0 && v[size_t(p)].isName() && !v[size_t(p)].call && looksLikeHintList(n)) {
                checkHintList(n);
                from = i;
                to = i;
            }
        }
        if (from < 0)
            continue;
        v.erase(v.begin() + from, v.begin() + to + 1);
        // one blank is enough where the hint list was
        if (from > 0 && v[size_t(from - 1)].kind == Kind::Space
            && (from == int(v.size()) || v[size_t(from)].kind == Kind::Space)) {
            // For example, 't WITH (UPDLOCK) WHERE' becomes 't WHERE' rather than keeping two
            // blanks.
            v.erase(v.begin() + from - 1);
            --from;
        }
        // The scan resumes at from, so the item that moved there is examined too.
        i = from - 1;
    }
    for (Node& n : v)
        if (n.isGroup())
            stripHints(n.kids);
}

// The first solid item decides the statement kind. Only top-level items are counted, so an INTO or
// FROM inside a subquery group is not.
void TranslationRules::checkStatement(Items& top)
{
    const int s = nextSolid(top, -1);
    if (s < 0)
        refuse(QStringLiteral("The statement is empty."));
    const Node& first = top[size_t(s)];
    auto count = [&](Kw kw) {
        int c = 0;
        for (const Node& n : top)
            c += n.is(kw) ? 1 : 0;
        return c;
    };
    if (first.is(Kw::Select)) {
        if (count(Kw::Into) > 0)
            refuseConstruct(QStringLiteral("SELECT ... INTO"));
        return;
    }
    if (first.is(Kw::Insert)) {
        const int j = nextSolid(top, s);
        if (j >= 0 && top[size_t(j)].isName()) { // INSERT t ... is INSERT INTO t ...
            top.insert(top.begin() + j, {Node::word(QStringLiteral("INTO")), Node::space()});
        } else if (j < 0 || !top[size_t(j)].is(Kw::Into)) {
            refuseConstruct(QStringLiteral("this form of INSERT"));
        }
        return;
    }
    if (first.is(Kw::Update)) {
        const int j = nextSolid(top, s);
        if (j >= 0 && top[size_t(j)].is(Kw::Top))
            refuseConstruct(QStringLiteral("UPDATE TOP"));
        if (count(Kw::From) > 0)
            refuseConstruct(QStringLiteral("UPDATE ... FROM"));
        return;
    }
    if (first.is(Kw::Delete)) {
        const int j = nextSolid(top, s);
        if (j >= 0 && top[size_t(j)].is(Kw::Top))
            refuseConstruct(QStringLiteral("DELETE TOP"));
        if (j >= 0 && top[size_t(j)].isName()) // DELETE t WHERE ... is DELETE FROM t WHERE ...
            top.insert(top.begin() + j, {Node::word(QStringLiteral("FROM")), Node::space()});
        // Once FROM is inserted, 'DELETE t FROM t JOIN ...' holds two FROMs and is refused here.
        if (count(Kw::From) > 1)
            refuseConstruct(QStringLiteral("DELETE ... FROM ... with a second FROM"));
        return;
    }
    refuse(QStringLiteral("The embedded database runs only SELECT, INSERT, UPDATE and DELETE statements, not %1.")
               .arg(first.isGroup() ? first.text : first.text.toUpper()));
}

// ---------------------------------------------------------------- WHERE 0=0

namespace {

// v[i] starts "0=0" (or "(0=0)"); the index of its last item, or -1.
int alwaysTrueEnd(const Items& v, int i)
{
    const auto isZero = [](const Node& n) { return n.kind == Kind::Number && n.text == QLatin1String("0"); };
    // The parenthesised form must hold exactly three solid items, and it ends at the group itself.
    if (v[size_t(i)].kind == Kind::Paren) {
        const Items& k = v[size_t(i)].kids;
        const int a = nextSolid(k, -1);
        const int b = a < 0 ? -1 : nextSolid(k, a);
        const int c = b < 0 ? -1 : nextSolid(k, b);
        return c >= 0 && nextSolid(k, c) < 0 && isZero(k[size_t(a)]) && k[size_t(b)].isOp(u"=") && isZero(k[size_t(c)])
                   ? i
                   : -1;
    }
    const int b = nextSolid(v, i);
    const int c = b < 0 ? -1 : nextSolid(v, b);
    return c >= 0 && isZero(v[size_t(i)]) && v[size_t(b)].isOp(u"=") && isZero(v[size_t(c)]) ? c : -1;
}

} // namespace

// A condition that is always true ("WHERE 0=0", "WHERE 0=0 AND ...", the way
// list windows start the conditions they add) is left out: SQLite counts a
// whole table from its smallest index only when the count has no WHERE at all.
// "0=0 OR ..." stays as written.
void TranslationRules::alwaysTrue(Items& v)
{
    for (int w = 0; w < int(v.size()); ++w) {
        if (!v[size_t(w)].is(Kw::Where))
            continue;
        const int first = nextSolid(v, w);
        if (first < 0)
            continue;
        const int last = alwaysTrueEnd(v, first);
        if (last < 0)
            continue;
        const int after = nextSolid(v, last);
        // '0=0 AND' is removed and the rest of the condition stays: 'WHERE 0=0 AND a = 1' becomes
        // 'WHERE a = 1'.
        if (after >= 0 && v[size_t(after)].is(Kw::And)) {
            v.erase(v.begin() + first, v.begin() + after + 1);
        } else if (after < 0 || v[size_t(after)].kind == Kind::Semicolon || v[size_t(after)].is(Kw::Order)
                   || v[size_t(after)].is(Kw::Group) || v[size_t(after)].is(Kw::Union)
                   || v[size_t(after)].is(Kw::Except) || v[size_t(after)].is(Kw::Intersect)) {
            // The whole WHERE goes only when the end or a clause boundary follows; anything else,
            // such as OR, leaves it in place.
            v.erase(v.begin() + w, v.begin() + last + 1);
        }
    }
}

// Handles one level: always-true WHEREs and CONVERT types come first, then the nested groups, then
// the stages below in their fixed order.
void TranslationRules::rewriteLevel(Items& v, bool top)
{
    alwaysTrue(v);
    // CONVERT's type, as varchar(10), is no call: it becomes a literal before the
    // arguments are rewritten.
    for (int i = 0; i < int(v.size()); ++i) {
        Node& n = v[size_t(i)];
        const int j = nextSolid(v, i);
        const int p = prevSolid(v, i);
        // A word not yet marked as a call, followed by a group and not after a '.', is taken as
        // CONVERT.
        if (n.kind == Kind::Word && !n.call && j >= 0 && v[size_t(j)].kind == Kind::Paren
            && n.text.compare(QLatin1String("CONVERT"), Qt::CaseInsensitive) == 0
            && !(p >= 0 && v[size_t(p)].kind == Kind::Dot))
            convertCall(n, v[size_t(j)]);
    }
    // Inner groups are rewritten before this level's stages, so those stages see inner arguments
    // already rewritten, as textResult does when it looks inside kFnAdd's arguments.
    for (Node& n : v)
        if (n.isGroup())
            rewriteLevel(n.kids, false);
    // functions runs first, so the renamed words are marked as calls before dates, plus and
    // textResults test the call flag.
    functions(v);
    dates(v, top);
    divisors(v);
    plus(v);
    textResults(v);
    collate(v);
    QString count;
    // removeTop takes away the one TOP allowed, so any TOP still present is refused.
    const bool limited = removeTop(v, count);
    for (const Node& n : v)
        if (n.is(Kw::Top))
            refuseConstruct(QStringLiteral("TOP here (only SELECT [DISTINCT] TOP n)"));
    // fromClauses runs last, on join conditions that are already rewritten.
    fromClauses(v);
    // LIMIT goes at the end of this level, before its trailing blanks; in a subquery that is
    // inside its parentheses. 'SELECT TOP 5 a FROM t' becomes 'SELECT a FROM t LIMIT 5'.
    if (limited) {
        int e = int(v.size());
        while (e > 0 && v[size_t(e - 1)].isSpace())
            --e;
        v.insert(v.begin() + e,
                 {Node::space(), Node::word(QStringLiteral("LIMIT")), Node::space(), Node::make(Kind::Number, count)});
    }
}

// ---------------------------------------------------------------- functions

void TranslationRules::functions(Items& v)
{
    // Marks each word followed by a group as a call. The T-SQL functions that differ are renamed
    // and their argument counts checked, and any function not listed is refused.
    for (int i = 0; i < int(v.size()); ++i) {
        Node& n = v[size_t(i)];
        if (n.kind != Kind::Word || n.call)
            continue;
        // Keywords are skipped, except LEFT and RIGHT, which are both join words and functions.
        if (n.reserved && n.kw != Kw::Left && n.kw != Kw::Right)
            continue;
        const int j = nextSolid(v, i);
        if (j < 0 || v[size_t(j)].kind != Kind::Paren)
            continue;
        const int start = dottedStart(v, i);
        const int p = prevSolid(v, start);
        // A name after INTO, INSERT, FROM, JOIN, UPDATE or TABLE with a group after it is a table
        // with a column list.
        const bool tablePosition =
            p >= 0
            && (v[size_t(p)].is(Kw::Into) || v[size_t(p)].is(Kw::Insert) || v[size_t(p)].is(Kw::From)
                || v[size_t(p)].is(Kw::Join) || v[size_t(p)].is(Kw::Update) || v[size_t(p)].is(Kw::Table));
        if (tablePosition)
            continue; // a table with its column list
        // A dotted function name such as 'dbo.f()' is refused.
        if (start != i) {
            Items name(v.begin() + start, v.begin() + i + 1);
            refuseConstruct(QStringLiteral("the function %1()").arg(toText(name)));
        }
        if (p >= 0 && (v[size_t(p)].is(Kw::As) || v[size_t(p)].isName()))
            continue; // an alias, not a call
        Node& args = v[size_t(j)];
        const QString name = n.text.toUpper();
        const int argc = argumentCount(args);
        // Checks the argument count, then gives the word its new name and clears its keyword
        // flags, so LEFT is no longer read as a join word.
        auto rename = [&](const char* to, int wanted) {
            if (argc != wanted)
                refuse(
                    QStringLiteral("The function %1() takes %2 argument(s), not %3.").arg(name).arg(wanted).arg(argc));
            n.text = QString::fromLatin1(to);
            n.kw = Kw::None;
            n.reserved = false;
            n.call = true;
        };
        if (name == u"RIGHT")
            rename(kFnRight, 2);
        else if (name == u"LEFT") {
            rename(kFnLeft, 2);
            if (leftIsSubstr(args)) {
                // substr(x, 1, n): the start goes in after the first argument's comma.
                n.text = QStringLiteral("substr");
                // This is the first comma at the group's level, and leftIsSubstr has made sure
                // there is exactly one. 'LEFT(name, 3)' becomes 'substr(name, 1, 3)'.
                auto comma = std::find_if(args.kids.begin(), args.kids.end(),
                                          [](const Node& k) { return k.kind == Kind::Comma; });
                args.kids.insert(comma + 1, {Node::space(), Node::make(Kind::Number, QStringLiteral("1")),
                                             Node::make(Kind::Comma, QStringLiteral(","))});
            }
        } else if (name == u"LEN")
            rename(kFnLen, 1);
        else if (name == u"GETDATE")
            rename(kFnGetDate, 0);
        else if (name == u"SCOPE_IDENTITY")
            rename("last_insert_rowid", 0);
        else if (name == u"COUNT" || name == u"MAX" || name == u"MIN" || name == u"SUM" || name == u"COALESCE"
                 || name == u"NULLIF" || name == u"UPPER" || name == u"LOWER" || name == u"LTRIM" || name == u"RTRIM"
                 || name == u"ABS")
            n.call = true; // same meaning in SQLite
        else
            refuseConstruct(QStringLiteral("the function %1()").arg(name));
    }
}

// LEFT(x, n) gives what SQLite's substr(x, 1, n) gives when x is a column
// whose values are text (or NULL) and n a whole number of at least 1: both
// count characters, not bytes, and give NULL for NULL. tsql_left differs where
// SQL Server's text of a value differs from SQLite's, a floating-point number,
// and where SQLite counts bytes, a blob; a column of text affinity holds
// neither (SQLite stores numbers written into it as text), so x must be a
// column (a.b or b) that every table and view that has a column of that name
// declares as text, and no datetime column, whose text SQL Server writes in a
// form of its own.
bool TranslationRules::leftIsSubstr(const Node& args) const
{
    const Items& k = args.kids;
    std::vector<int> solid;
    for (int i = nextSolid(k, -1); i >= 0; i = nextSolid(k, i))
        solid.push_back(i);
    // column , n  or  table . column , n
    const size_t count = solid.size();
    // There must be exactly three or five solid items, 'c , n' or 't . c , n'; an expression as
    // the first argument keeps the kFnLeft call.
    if (count != 3 && count != 5)
        return false;
    const Node& column = k[size_t(solid[count - 3])];
    const Node& comma = k[size_t(solid[count - 2])];
    const Node& length = k[size_t(solid[count - 1])];
    if (count == 5 && !(k[size_t(solid[0])].isName() && k[size_t(solid[1])].kind == Kind::Dot))
        return false;
    if (!column.isName() || comma.kind != Kind::Comma || length.kind != Kind::Number)
        return false;
    const QString key = nameKey(column);
    if (!textcols_.contains(key) || dtcols_.contains(key))
        return false;
    bool ok = false;
    // The length must read as a whole number: '3.0' fails toLongLong and '0' is below 1, so both
    // keep kFnLeft.
    const qlonglong n = length.text.toLongLong(&ok);
    return ok && n >= 1;
}

// Replaces the type of CONVERT(type[(length)], value[, style]) with a string literal of its
// normalised spelling and renames the call. For example, 'CONVERT(VARCHAR(10), d, 103)' becomes a
// kFnConvert call with 'varchar(10)', d and 103.
void TranslationRules::convertCall(Node& name, Node& args)
{
    Items& k = args.kids;
    const int a = nextSolid(k, -1);
    if (a < 0 || k[size_t(a)].kind != Kind::Word)
        refuseConstruct(QStringLiteral("CONVERT without a type name"));
    const QString type = k[size_t(a)].text.toUpper();
    int b = a;
    QString length;
    const int c = nextSolid(k, a);
    if (c >= 0 && k[size_t(c)].kind == Kind::Paren) {
        length = toText(k[size_t(c)].kids).trimmed().toUpper();
        b = c;
    }
    const int comma = nextSolid(k, b);
    if (comma < 0 || k[size_t(comma)].kind != Kind::Comma)
        refuse(QStringLiteral("CONVERT(%1 ...) needs a value after the type.").arg(type));
    const QString written = length.isEmpty() ? type : type + u'(' + length + u')';
    QString normalized;
    if (type == u"VARCHAR" || type == u"NVARCHAR" || type == u"CHAR" || type == u"NCHAR") {
        const bool variable = type.endsWith(QLatin1String("VARCHAR"));
        if (length.isEmpty()) {
            length = QStringLiteral("30"); // CONVERT's length when none is given
        } else if (length == u"MAX" && variable) {
            length = QStringLiteral("max");
        } else {
            bool ok = false;
            const int n = length.toInt(&ok);
            // A length must be 1 to 8000. MAX is taken only for VARCHAR and NVARCHAR, so CHAR(MAX)
            // is refused here.
            if (!ok || n < 1 || n > 8000)
                refuseConstruct(QStringLiteral("CONVERT to %1").arg(written));
        }
        normalized = type.toLower() + u'(' + length + u')';
    } else if ((type == u"INT" || type == u"BIGINT" || type == u"SMALLINT" || type == u"TINYINT") && length.isEmpty()) {
        normalized = type.toLower();
    } else {
        refuseConstruct(QStringLiteral("CONVERT to %1").arg(written));
    }
    const int argc = argumentCount(args);
    if (argc < 2 || argc > 3)
        refuse(QStringLiteral("CONVERT takes 2 or 3 arguments, not %1.").arg(argc));
    if (argc == 3) {
        const std::vector<Span> parts = splitCommas(k);
        const int s = onlySolid(k, parts.back());
        // The style is checked only when it is a lone number; any other expression in that place
        // is not checked.
        if (s >= 0 && k[size_t(s)].kind == Kind::Number) {
            bool ok = false;
            const int style = k[size_t(s)].text.toInt(&ok);
            if (!ok || !isSupportedDateStyle(style))
                refuseConstruct(QStringLiteral("CONVERT style %1").arg(k[size_t(s)].text));
        }
    }
    // The type and its length group are replaced by the literal. The comma after them stays, so
    // the literal becomes the first argument.
    k.erase(k.begin() + a, k.begin() + b + 1);
    k.insert(k.begin() + a, stringLiteral(normalized));
    name.text = QString::fromLatin1(kFnConvert);
    name.kw = Kw::None;
    name.reserved = false;
    name.call = true;
}

// ---------------------------------------------------------------- datetime literals

bool TranslationRules::isDatetimeRef(const Items& v, int first, int last) const
{
    // v[first, last] must be a plain, possibly dotted, name with no call. The last part decides,
    // so 't.created' and 'created' are judged alike.
    for (int i = first; i <= last; ++i) {
        const Node& n = v[size_t(i)];
        if (n.isSpace() || n.kind == Kind::Dot)
            continue;
        if (!n.isName() || n.call)
            return false;
    }
    return dtcols_.contains(nameKey(v[size_t(last)]));
}

// The solid item before the operator must end such a name; a function result does not count.
bool TranslationRules::datetimeOperandBefore(const Items& v, int op) const
{
    const int b = prevSolid(v, op);
    if (b < 0 || !v[size_t(b)].isName() || v[size_t(b)].call)
        return false;
    return isDatetimeRef(v, dottedStart(v, b), b);
}

// A literal already in stored form is range-checked and kept; any other must have the 'd-MMM-yyyy'
// shape. The offsets read year, month, day, hour, minute and second from 'yyyy-MM-dd hh:mm:ss'.
// Three digits of milliseconds never exceed 999, so they need no check.
Node TranslationRules::toStoredDateTime(const Node& str) const
{
    const QString value = stringValue(str);
    if (isStoredDateTime(value)) {
        const auto part = [&](int from, int len) { return QStringView(value).mid(from, len).toInt(); };
        if (!validDateTime(part(0, 4), part(5, 2), part(8, 2), part(11, 2), part(14, 2), part(17, 2)))
            refuse(QStringLiteral("The datetime literal '%1' is out of range.").arg(value));
        return stringLiteral(value);
    }
    QString stored;
    if (!dayMonthYearToStored(value, stored))
        refuse(
            QStringLiteral("The embedded database reads a datetime literal only as 'dd-MMM-yyyy[ hh:mm[:ss[.fff]]]', "
                           "not %1.")
                .arg(str.text));
    return stringLiteral(stored);
}

// In a top-level 'INSERT ... (columns) VALUES (...), (...)', a string that is the whole value for
// a datetime column is brought to the stored form.
void TranslationRules::insertValueDates(Items& v)
{
    const int s = nextSolid(v, -1);
    if (s < 0 || !v[size_t(s)].is(Kw::Insert))
        return;
    int values = -1;
    for (int i = s; i < int(v.size()); ++i) {
        if (v[size_t(i)].is(Kw::Values)) {
            values = i;
            break;
        }
    }
    int cols = -1;
    // The first group before VALUES is taken as the column list; without VALUES or such a group,
    // nothing changes.
    for (int i = s; i < values; ++i) {
        if (v[size_t(i)].kind == Kind::Paren) {
            cols = i;
            break;
        }
    }
    if (values < 0 || cols < 0)
        return;
    const Items& colItems = v[size_t(cols)].kids;
    std::vector<bool> isDatetime;
    for (const Span& part : splitCommas(colItems)) {
        // The last name in each column entry decides, so a qualified entry is looked up by its
        // column part.
        int last = -1;
        for (int i = part.first; i < part.second; ++i)
            if (colItems[size_t(i)].isName())
                last = i;
        isDatetime.push_back(last >= 0 && dtcols_.contains(nameKey(colItems[size_t(last)])));
    }
    // Rows are read while the groups are separated by commas; anything else ends the list.
    for (int g = nextSolid(v, values); g >= 0 && v[size_t(g)].kind == Kind::Paren;) {
        Items& row = v[size_t(g)].kids;
        const std::vector<Span> parts = splitCommas(row);
        if (parts.size() != isDatetime.size())
            refuse(QStringLiteral("The INSERT statement names %1 columns but gives %2 values.")
                       .arg(isDatetime.size())
                       .arg(parts.size()));
        for (size_t k = 0; k < parts.size(); ++k) {
            if (!isDatetime[k])
                continue;
            const int only = onlySolid(row, parts[k]);
            if (only >= 0 && row[size_t(only)].kind == Kind::Str)
                row[size_t(only)] = toStoredDateTime(row[size_t(only)]);
        }
        const int c = nextSolid(v, g);
        if (c < 0 || v[size_t(c)].kind != Kind::Comma)
            break;
        g = nextSolid(v, c);
    }
}

// Brings each string literal compared with a datetime column, or with an expression shown to hold
// a datetime, to the stored form. When no datetime columns are known, nothing is touched.
void TranslationRules::dates(Items& v, bool top)
{
    if (dtcols_.isEmpty())
        return;
    if (top)
        insertValueDates(v);
    for (int i = 0; i < int(v.size()); ++i) {
        Node& n = v[size_t(i)];
        const int p = prevSolid(v, i);
        if (n.kind == Kind::Paren) {
            // <datetime column> [NOT] IN ('...', '...')
            if (p >= 0 && v[size_t(p)].is(Kw::In) && datetimeOperandBefore(v, skipNotBefore(v, p))) {
                for (const Span& part : splitCommas(n.kids)) {
                    const int only = onlySolid(n.kids, part);
                    if (only >= 0 && n.kids[size_t(only)].kind == Kind::Str)
                        n.kids[size_t(only)] = toStoredDateTime(n.kids[size_t(only)]);
                }
            }
            continue;
        }
        if (n.kind != Kind::Str)
            continue;
        bool context = false;
        if (p >= 0) {
            const Node& before = v[size_t(p)];
            if (isComparison(before)) {
                context = datetimeOperandBefore(v, p);
            } else if (before.is(Kw::Between)) {
                context = datetimeOperandBefore(v, skipNotBefore(v, p));
            } else if (before.is(Kw::Like)) {
                if (datetimeOperandBefore(v, skipNotBefore(v, p)))
                    refuseConstruct(QStringLiteral("LIKE on a datetime column"));
            } else if (before.is(Kw::And)) {
                // <datetime column> BETWEEN x AND '...'
                int k = prevSolid(v, p);
                // Walking back to the nearest keyword or comma finds BETWEEN only when this AND
                // closes it. In "d BETWEEN '1-Jan-2015' AND '2-Jan-2015'", the first literal is
                // found through BETWEEN and the second through this AND.
                while (k >= 0 && !(v[size_t(k)].kind == Kind::Word && v[size_t(k)].reserved)
                       && v[size_t(k)].kind != Kind::Comma)
                    k = prevSolid(v, k);
                if (k >= 0 && v[size_t(k)].is(Kw::Between))
                    context = datetimeOperandBefore(v, skipNotBefore(v, k));
            }
        }
        if (!context) {
            // '...' <comparison> <datetime column>
            const int cmp = nextSolid(v, i);
            if (cmp >= 0 && isComparison(v[size_t(cmp)])) {
                const int m = nextSolid(v, cmp);
                // The name must not be followed by a group, which would make it a call.
                if (m >= 0 && v[size_t(m)].isName() && !v[size_t(m)].call) {
                    const int e = dottedEnd(v, m);
                    const int after = nextSolid(v, e);
                    context = !(after >= 0 && v[size_t(after)].kind == Kind::Paren) && isDatetimeRef(v, m, e);
                }
            }
        }
        // datetimeExpressionAcross is the last test, for literals that no plain column decides.
        if (!context)
            context = datetimeExpressionAcross(v, i);
        if (context)
            n = toStoredDateTime(n);
    }
}

// True when a datetime column name or the kFnGetDate call appears anywhere in v, nested groups
// included.
bool TranslationRules::mentionsDatetime(const Items& v) const
{
    for (const Node& n : v) {
        if (n.isGroup() ? mentionsDatetime(n.kids)
                        : ((n.isName() && !n.call && dtcols_.contains(nameKey(n)))
                           || (n.call && n.text == QLatin1String(kFnGetDate))))
            return true;
    }
    return false;
}

// Finds what a date-shaped literal is compared with: the item before its comparison or BETWEEN, or
// failing that, the item after a comparison that follows it. It answers true for kFnGetDate, and
// for MAX, MIN, COALESCE, NULLIF, CASE or a group that mentions a datetime. It answers false
// otherwise, except that a plain name of unknown type is refused.
bool TranslationRules::datetimeExpressionAcross(const Items& v, int literal) const
{
    // Only a literal written as a date matters: '05-Jan-2015' compared as text
    // with a datetime would give rows SQL Server does not.
    QString stored;
    if (!dayMonthYearToStored(stringValue(v[size_t(literal)]), stored))
        return false;
    int op = prevSolid(v, literal);
    if (op >= 0 && v[size_t(op)].is(Kw::And)) {
        // x BETWEEN ... AND '...': judged by x
        int k = prevSolid(v, op);
        while (k >= 0 && !(v[size_t(k)].kind == Kind::Word && v[size_t(k)].reserved)
               && v[size_t(k)].kind != Kind::Comma)
            k = prevSolid(v, k);
        if (k >= 0 && v[size_t(k)].is(Kw::Between))
            op = k;
    }
    int other = -1;
    if (op >= 0 && (isComparison(v[size_t(op)]) || v[size_t(op)].is(Kw::Between))) {
        // The item before the operator, skipping any NOT, is the other side.
        other = prevSolid(v, skipNotBefore(v, op));
    } else {
        op = nextSolid(v, literal);
        if (op < 0 || !isComparison(v[size_t(op)]))
            return false;
        other = nextSolid(v, op);
        if (other >= 0 && v[size_t(other)].isName() && !v[size_t(other)].call) {
            const int e = dottedEnd(v, other);
            const int after = nextSolid(v, e);
            if (after >= 0 && v[size_t(after)].kind == Kind::Paren)
                other = after; // a call: judged by its name below
            else
                other = e;
        } else if (other >= 0 && v[size_t(other)].kind == Kind::Word) {
            const int after = nextSolid(v, other);
            if (after >= 0 && v[size_t(after)].kind == Kind::Paren)
                other = after;
        }
    }
    if (other < 0)
        return false;
    const Node& o = v[size_t(other)];
    // A group is shown as its opening and closing text around '...'.
    const QString shown = o.isGroup() ? o.text + QStringLiteral("...") + o.close : o.text;
    if (o.kind == Kind::Paren) {
        const int name = prevSolid(v, other);
        const Node* fn = (name >= 0 && v[size_t(name)].kind == Kind::Word) ? &v[size_t(name)] : nullptr;
        if (fn != nullptr && fn->call) {
            if (fn->text == QLatin1String(kFnGetDate))
                return true;
            static const char* const passing[] = {"MAX", "MIN", "COALESCE", "NULLIF"};
            for (const char* p : passing)
                if (fn->text.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
                    return mentionsDatetime(o.kids);
            return false; // text functions: compared as text, as SQL Server does
        }
        return mentionsDatetime(o.kids); // (subquery) or (expression)
    }
    if (o.kind == Kind::Case)
        return mentionsDatetime(o.kids);
    if (o.isName() && !o.call) {
        // A name that is no datetime column: a derived table's column or an alias
        // whose type the translation cannot see.
        refuseConstruct(QStringLiteral("comparing the date literal %1 with %2, whose type it cannot tell "
                                       "(compare it with a datetime column)")
                            .arg(v[size_t(literal)].text, shown));
    }
    return false;
}

// ---------------------------------------------------------------- '+'

void TranslationRules::plus(Items& v)
{
    // Rewrites each additive chain that holds a '+' into nested kFnAdd calls and keeps each '-' as
    // written: 'a + b - c + d' becomes kFnAdd(kFnAdd(a, b) - c, d). Single terms and chains of
    // only '-' are copied. A term that is a datetime column or kFnGetDate is refused.
    bool any = false;
    for (const Node& n : v)
        any = any || n.isOp(u"+") || n.isOp(u"-");
    if (!any)
        return;
    Items out;
    out.reserve(v.size());
    Chain chain;
    int i = 0;
    const int size = int(v.size());
    while (i < size) {
        // Blanks and items that start no chain are copied one by one.
        if (v[size_t(i)].isSpace() || !readAdditiveChain(v, i, chain)) {
            out.push_back(std::move(v[size_t(i)]));
            ++i;
            continue;
        }
        // kMaxPlusChain bounds the number of operators in one chain.
        if (int(chain.plus.size()) > kMaxPlusChain)
            refuse(
                QStringLiteral("The statement has a chain of more than %1 '+' or '-' operators, more than the embedded "
                               "database nests.")
                    .arg(kMaxPlusChain));
        if (chain.plus.empty()) {
            for (int k = i; k <= chain.end; ++k)
                out.push_back(std::move(v[size_t(k)]));
            i = chain.end + 1;
            continue;
        }
        for (const Span& t : chain.terms) {
            const Node& first = v[size_t(t.first)];
            const bool getdate = first.call && first.text == QLatin1String(kFnGetDate);
            if (getdate || isDatetimeRef(v, t.first, t.second)) {
                Items term(v.begin() + t.first, v.begin() + t.second + 1);
                refuseConstruct(
                    QStringLiteral("datetime arithmetic with '+' or '-' (%1)").arg(toText(term).simplified()));
            }
        }
        bool hasPlus = false;
        for (bool b : chain.plus)
            hasPlus = hasPlus || b;
        if (!hasPlus) {
            for (int k = i; k <= chain.end; ++k)
                out.push_back(std::move(v[size_t(k)]));
            i = chain.end + 1;
            continue;
        }
        // Each term is moved with its inner blanks. The blanks and operators between terms are
        // replaced by ', ' inside a call or by ' - '.
        auto take = [&](const Span& t) {
            return Items(std::make_move_iterator(v.begin() + t.first),
                         std::make_move_iterator(v.begin() + t.second + 1));
        };
        Items acc = take(chain.terms[0]);
        for (size_t k = 0; k < chain.plus.size(); ++k) {
            Items term = take(chain.terms[k + 1]);
            // A '+' wraps everything so far as the first argument, so the calls nest to the left.
            if (chain.plus[k]) {
                Items args = std::move(acc);
                args.push_back(Node::make(Kind::Comma, QStringLiteral(",")));
                args.push_back(Node::space());
                args.insert(args.end(), std::make_move_iterator(term.begin()), std::make_move_iterator(term.end()));
                acc.clear();
                acc.push_back(callWord(kFnAdd));
                acc.push_back(Node::paren(std::move(args)));
            } else {
                acc.push_back(Node::space());
                acc.push_back(Node::make(Kind::Op, QStringLiteral("-")));
                acc.push_back(Node::space());
                acc.insert(acc.end(), std::make_move_iterator(term.begin()), std::make_move_iterator(term.end()));
            }
        }
        out.insert(out.end(), std::make_move_iterator(acc.begin()), std::make_move_iterator(acc.end()));
        i = chain.end + 1;
    }
    v = std::move(out);
}

// ---------------------------------------------------------------- '/' and '%'

namespace {

// Replaces v[first, last] with fn(v[first, last], 0|1[, more]).
void wrapInCall(Items& v, int first, int last, const char* fn, bool flag, Items more = {})
{
    Items args(std::make_move_iterator(v.begin() + first), std::make_move_iterator(v.begin() + last + 1));
    args.push_back(Node::make(Kind::Comma, QStringLiteral(",")));
    args.push_back(Node::space());
    // With flag false and nothing more, wrapping 'b' gives fn(b, 0).
    args.push_back(Node::make(Kind::Number, flag ? QStringLiteral("1") : QStringLiteral("0")));
    if (!more.empty()) {
        args.push_back(Node::make(Kind::Comma, QStringLiteral(",")));
        args.push_back(Node::space());
        args.insert(args.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    v.erase(v.begin() + first, v.begin() + last + 1);
    v.insert(v.begin() + first, {callWord(fn), Node::paren(std::move(args))});
}

// True when a bound parameter appears in v[first, last) or in any group there.
bool holdsParam(const Items& v, int first, int last)
{
    for (int k = first; k < last; ++k) {
        const Node& n = v[size_t(k)];
        if (n.kind == Kind::Param || (n.isGroup() && holdsParam(n.kids, 0, int(n.kids.size()))))
            return true;
    }
    return false;
}

} // namespace

// Wraps the divisor of each '/' and '%' in kFnDivisor. The flag is set for a '/' next to a decimal
// column, and where the dividend can be repeated, a '(dividend) IS NULL' argument is added. For
// example, 'x = a * c / b' becomes 'x = a * c / kFnDivisor(b, 0, (a * c) IS NULL)'.
void TranslationRules::divisors(Items& v)
{
    for (int i = 0; i < int(v.size()); ++i) {
        if (!(v[size_t(i)].isOp(u"/") || v[size_t(i)].isOp(u"%")))
            continue;
        int m = nextSolid(v, i);
        if (m < 0)
            refuse(QStringLiteral("The statement ends after '%1'.").arg(v[size_t(i)].text));
        // A sign before the divisor is wrapped with it, so 'a / -b' wraps '-b'.
        const bool sign = isUnary(v[size_t(m)]);
        const int first = m;
        if (sign) {
            m = nextSolid(v, m);
            if (m < 0)
                refuse(QStringLiteral("The statement ends after '%1'.").arg(v[size_t(i)].text));
        }
        const int last = operandEnd(v, m);
        if (last < 0)
            refuse(QStringLiteral("The embedded database cannot find the right operand of '%1' near '%2'.")
                       .arg(v[size_t(i)].text, v[size_t(m)].text));
        // the term left of the operator: back to the nearest '+', '-', comparison, ',' or keyword
        int from = i;
        for (int k = prevSolid(v, i); k >= 0; k = prevSolid(v, k)) {
            const Node& n = v[size_t(k)];
            if (n.kind == Kind::Comma || (n.kind == Kind::Op && !n.isOp(u"*") && !n.isOp(u"/") && !n.isOp(u"%"))
                || (n.kind == Kind::Word && n.reserved))
                break;
            // from stays at i when a keyword or separator comes right before the operator, and
            // then no dividend test is added.
            from = k;
        }
        const bool decimal =
            v[size_t(i)].isOp(u"/") && (mentionsDecimal(v, from, i) || mentionsDecimal(v, first, last + 1));
        // a / tsql_divisor(b, decimal, (a) IS NULL): SQL Server raises an error where
        // SQLite gives NULL, but a NULL dividend gives NULL whatever the divisor; and a
        // decimal amount divides as a decimal. A dividend holding a bound parameter is
        // not repeated (the parameters' places would move): its divisor is checked alone.
        Items nullDividend;
        if (from < i && !holdsParam(v, from, i)) {
            Items dividend(v.begin() + from, v.begin() + i);
            while (!dividend.empty() && dividend.back().isSpace())
                dividend.pop_back();
            nullDividend.push_back(Node::paren(std::move(dividend)));
            nullDividend.push_back(Node::space());
            nullDividend.push_back(Node::word(QStringLiteral("IS")));
            nullDividend.push_back(Node::space());
            nullDividend.push_back(Node::word(QStringLiteral("NULL")));
        }
        wrapInCall(v, first, last, kFnDivisor, decimal, std::move(nullDividend));
        // i lands on the call's group, so the scan goes on after it, with the divisor now inside
        // that group.
        i = first + 1;
    }
}

// True when a decimal column name appears in v[first, last), nested groups included.
bool TranslationRules::mentionsDecimal(const Items& v, int first, int last) const
{
    for (int i = first; i < last; ++i) {
        const Node& n = v[size_t(i)];
        if (n.isGroup() ? mentionsDecimal(n.kids, 0, int(n.kids.size()))
                        : (n.isName() && !n.call && deccols_.contains(nameKey(n))))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- results of text functions

namespace {

// Functions whose result is (or may be) text: SQLite gives their result the
// BINARY collation, SQL Server the database's.
bool textResult(const Node& name, const Node& args)
{
    if (!name.call)
        return false;
    const QString& t = name.text;
    // Only a CONVERT whose leading type literal contains 'char' counts, as the normalised varchar,
    // nvarchar, char and nchar do.
    if (t == QLatin1String(kFnConvert)) {
        const int a = nextSolid(args.kids, -1);
        return a >= 0 && args.kids[size_t(a)].kind == Kind::Str && stringValue(args.kids[size_t(a)]).contains(u"char");
    }
    if (t == QLatin1String(kFnAdd)) {
        // text + number is a number: '+' with a number written out never gives text
        for (const Node& k : args.kids)
            if (k.kind == Kind::Number)
                return false;
        return true;
    }
    if (t == QLatin1String(kFnLeft) || t == QLatin1String(kFnRight) || t == QLatin1String("substr"))
        return true;
    static const char* const others[] = {"UPPER", "LOWER", "LTRIM", "RTRIM", "COALESCE", "NULLIF"};
    for (const char* o : others)
        if (t.compare(QLatin1String(o), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The number a comparison at v[op] has on the side away from `from` (+1: after
// it, -1: before it), or nullptr.
const Node* numberAcross(const Items& v, int op, int direction)
{
    // After the operator one sign may come before the number, as in 'x > -1'; before it, only a
    // bare number counts.
    if (direction < 0) {
        const int p = prevSolid(v, op);
        return (p >= 0 && v[size_t(p)].kind == Kind::Number) ? &v[size_t(p)] : nullptr;
    }
    int k = nextSolid(v, op);
    if (k >= 0 && isUnary(v[size_t(k)]))
        k = nextSolid(v, k);
    return (k >= 0 && v[size_t(k)].kind == Kind::Number) ? &v[size_t(k)] : nullptr;
}

} // namespace

// For every text-valued call, string literal or CASE, a comparison with a number wraps it in a
// kFnNumber call, flagged 1 when the number is written with '.', 'e' or 'E'. Otherwise a call or
// CASE gets COLLATE NOCASE. For example, 'UPPER(code) = 10' becomes a kFnNumber call on
// UPPER(code) with flag 0, compared with 10.
void TranslationRules::textResults(Items& v)
{
    for (int i = 0; i < int(v.size()); ++i) {
        const int j = nextSolid(v, i);
        const bool call = v[size_t(i)].kind == Kind::Word && j >= 0 && v[size_t(j)].kind == Kind::Paren
                          && textResult(v[size_t(i)], v[size_t(j)]);
        // A string literal is text too; compared with anything but a number it
        // is left to the comparisons' own rule below (collate).
        const bool literal = v[size_t(i)].kind == Kind::Str;
        if (!call && !literal && v[size_t(i)].kind != Kind::Case)
            continue;
        const int last = call ? j : i;
        // Text compared with a number converts to the number's type, as on
        // SQL Server (SQLite would order every text above every number).
        const int before = prevSolid(v, i);
        const int after = nextSolid(v, last);
        const Node* number = nullptr;
        if (after >= 0 && isComparison(v[size_t(after)]))
            number = numberAcross(v, after, +1);
        if (number == nullptr && before >= 0 && isComparison(v[size_t(before)]))
            number = numberAcross(v, before, -1);
        if (number == nullptr && after >= 0) {
            // x [NOT] BETWEEN 1 AND 9, x [NOT] IN (1, 2)
            const int k = v[size_t(after)].is(Kw::Not) ? nextSolid(v, after) : after;
            if (k >= 0 && v[size_t(k)].is(Kw::Between)) {
                number = numberAcross(v, k, +1);
            } else if (k >= 0 && v[size_t(k)].is(Kw::In)) {
                const int list = nextSolid(v, k);
                if (list >= 0 && v[size_t(list)].kind == Kind::Paren) {
                    // An IN list is judged by its first item alone.
                    const int only = nextSolid(v[size_t(list)].kids, -1);
                    if (only >= 0 && v[size_t(list)].kids[size_t(only)].kind == Kind::Number)
                        number = &v[size_t(list)].kids[size_t(only)];
                }
            }
        }
        if (number != nullptr) {
            const bool decimal =
                number->text.contains(u'.') || number->text.contains(u'e') || number->text.contains(u'E');
            wrapInCall(v, i, last, kFnNumber, decimal);
            // i moves onto the new call's group, and the loop then steps past it.
            ++i;
            continue;
        }
        if (literal)
            continue;
        // Everything else compares, groups, orders and DISTINCTs without case.
        v.insert(v.begin() + last + 1, {Node::space(), Node::word(QStringLiteral("COLLATE")), Node::space(),
                                        Node::word(QStringLiteral("NOCASE"))});
        // i lands on NOCASE, so the scan continues after the inserted words.
        i = last + 4;
    }
}

// ---------------------------------------------------------------- case of text comparisons

void TranslationRules::collate(Items& v)
{
    // Gives COLLATE NOCASE to each string literal beside a comparison, except stored datetimes,
    // and refuses LIKE patterns with '['. Insertions run from the back so the marked indexes stay
    // valid.
    std::vector<int> marks;
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& n = v[size_t(i)];
        if (n.kind != Kind::Str || isStoredDateTime(stringValue(n)))
            continue;
        const int p = prevSolid(v, i);
        const int nx = nextSolid(v, i);
        if ((p >= 0 && isComparison(v[size_t(p)])) || (nx >= 0 && isComparison(v[size_t(nx)])))
            marks.push_back(i);
        // SQLite's LIKE has no [a-z] sets: such a pattern would match other rows.
        if (p >= 0 && v[size_t(p)].is(Kw::Like) && stringValue(n).contains(u'['))
            refuseConstruct(QStringLiteral("LIKE patterns with [ ] (%1)").arg(n.text));
    }
    for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        v.insert(v.begin() + *it + 1, {Node::space(), Node::word(QStringLiteral("COLLATE")), Node::space(),
                                       Node::word(QStringLiteral("NOCASE"))});
}

// ---------------------------------------------------------------- TOP

bool TranslationRules::removeTop(Items& v, QString& count)
{
    // Accepts only 'SELECT [DISTINCT|ALL] TOP n' or 'TOP (n)', with n all digits and no UNION,
    // EXCEPT or INTERSECT at this level. It removes TOP, its count and the blanks after them, and
    // returns the count text.
    const int s = nextSolid(v, -1);
    if (s < 0 || !v[size_t(s)].is(Kw::Select))
        return false;
    int j = nextSolid(v, s);
    if (j >= 0 && (v[size_t(j)].is(Kw::Distinct) || v[size_t(j)].is(Kw::All)))
        j = nextSolid(v, j);
    if (j < 0 || !v[size_t(j)].is(Kw::Top))
        return false;
    const int k = nextSolid(v, j);
    const Node* number = nullptr;
    if (k >= 0 && v[size_t(k)].kind == Kind::Paren) {
        const Items& inner = v[size_t(k)].kids;
        const int only = onlySolid(inner, Span(0, int(inner.size())));
        if (only >= 0 && inner[size_t(only)].kind == Kind::Number)
            number = &inner[size_t(only)];
    } else if (k >= 0 && v[size_t(k)].kind == Kind::Number) {
        number = &v[size_t(k)];
    }
    if (number == nullptr)
        refuseConstruct(QStringLiteral("TOP with anything but a number"));
    const int after = nextSolid(v, k);
    if (after >= 0 && v[size_t(after)].is(Kw::Percent))
        refuseConstruct(QStringLiteral("TOP n PERCENT"));
    // Digits only, so a count such as '5.0' is refused.
    for (QChar c : number->text)
        if (!isDigitChar(c))
            refuseConstruct(QStringLiteral("TOP %1").arg(number->text));
    for (const Node& n : v)
        if (n.is(Kw::Union) || n.is(Kw::Except) || n.is(Kw::Intersect))
            refuseConstruct(QStringLiteral("TOP in a UNION, EXCEPT or INTERSECT"));
    count = number->text;
    int to = k + 1;
    while (to < int(v.size()) && v[size_t(to)].isSpace())
        ++to;
    // 'SELECT TOP 5 a' becomes 'SELECT a'; for 'TOP (5)', k is the group.
    v.erase(v.begin() + j, v.begin() + to);
    return true;
}

// ---------------------------------------------------------------- FROM

void TranslationRules::fromClauses(Items& v)
{
    // Each FROM at this level whose clause, running up to WHERE, GROUP, ORDER, HAVING or a set
    // operator, holds a JOIN is rewritten by writeJoins. If any RIGHT join was turned round, a
    // bare '*' column in the select list is refused.
    bool swapped = false;
    int firstFrom = -1;
    for (int i = 0; i < int(v.size()); ++i) {
        if (!v[size_t(i)].is(Kw::From))
            continue;
        if (firstFrom < 0)
            firstFrom = i;
        int j = i + 1;
        while (j < int(v.size())) {
            const Node& n = v[size_t(j)];
            if (n.is(Kw::Where) || n.is(Kw::Group) || n.is(Kw::Order) || n.is(Kw::Having) || n.is(Kw::Union)
                || n.is(Kw::Except) || n.is(Kw::Intersect))
                break;
            ++j;
        }
        bool hasJoin = false;
        for (int k = i + 1; k < j; ++k)
            hasJoin = hasJoin || v[size_t(k)].is(Kw::Join);
        if (!hasJoin) {
            // Without a JOIN, the whole clause is skipped.
            i = j - 1;
            continue;
        }
        Items span(std::make_move_iterator(v.begin() + i + 1), std::make_move_iterator(v.begin() + j));
        bool sw = false;
        Items written = writeJoins(std::move(span), sw);
        swapped = swapped || sw;
        v.erase(v.begin() + i + 1, v.begin() + j);
        v.insert(v.begin() + i + 1, std::make_move_iterator(written.begin()), std::make_move_iterator(written.end()));
        // i moves past the rewritten clause.
        i += int(written.size());
    }
    if (!swapped)
        return;
    // SQL Server returns the columns of SELECT * in the order the tables are written.
    for (int i = 0; i < firstFrom; ++i) {
        if (!v[size_t(i)].isOp(u"*"))
            continue;
        // Only the select list before the first FROM is checked. A '*' right after SELECT,
        // DISTINCT, ALL or a comma is the star column; 't.*', which has a '.' before it, is not
        // refused.
        const int p = prevSolid(v, i);
        if (p >= 0
            && (v[size_t(p)].is(Kw::Select) || v[size_t(p)].is(Kw::Distinct) || v[size_t(p)].is(Kw::All)
                || v[size_t(p)].kind == Kind::Comma))
            refuseConstruct(QStringLiteral("SELECT * over a RIGHT JOIN (the columns would come in another order)"));
    }
}

} // namespace ward::db::tsql::detail
