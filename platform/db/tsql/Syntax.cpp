/*
 * Turns the text of one SQL Server statement into a flat list of tokens, nests ( ) and CASE ...
 * END into group nodes, and writes items back as text SQLite reads. The translator runs tokenize,
 * then nestGroups, then its rules on each level, then toText. Keywords are recognised once while
 * tokenizing, so later code compares enum values instead of text. Any input that cannot be read
 * goes to refuse, which throws, so no partial result ever comes back.
 */
#include "platform/db/tsql/Syntax.h"

#include <string_view>
#include <unordered_map>

namespace ward::db::tsql::detail {

// Always throws a DbError with ErrDialect and never returns.
void refuse(const QString& message) { throw DbError(ErrDialect, message); }

// Builds a group of the same shape nestGroups makes for '(' ... ')', so appendText writes it as
// "(" followed by the kids and then ")".
Node Node::paren(std::vector<Node> kids)
{
    Node n = make(Kind::Paren, QStringLiteral("("));
    n.close = QStringLiteral(")");
    n.kids = std::move(kids);
    return n;
}

namespace {

// Pairs a word's enum value with whether it can be an operand; in the table only NULL has reserved
// set to false.
struct KwInfo {
    Kw kw;
    bool reserved;
};

// The table is built once, on the first call. Its keys are upper-case views of string literals, so
// they stay valid for the whole run.
const std::unordered_map<std::string_view, KwInfo>& keywordTable()
{
    static const std::unordered_map<std::string_view, KwInfo> table = {
        {"SELECT", {Kw::Select, true}},
        {"FROM", {Kw::From, true}},
        {"WHERE", {Kw::Where, true}},
        {"AND", {Kw::And, true}},
        {"OR", {Kw::Or, true}},
        {"NOT", {Kw::Not, true}},
        {"AS", {Kw::As, true}},
        {"ON", {Kw::On, true}},
        {"JOIN", {Kw::Join, true}},
        {"LEFT", {Kw::Left, true}},
        {"RIGHT", {Kw::Right, true}},
        {"INNER", {Kw::Inner, true}},
        {"OUTER", {Kw::Outer, true}},
        {"FULL", {Kw::Full, true}},
        {"CROSS", {Kw::Cross, true}},
        {"ORDER", {Kw::Order, true}},
        {"GROUP", {Kw::Group, true}},
        {"BY", {Kw::By, true}},
        {"HAVING", {Kw::Having, true}},
        {"BETWEEN", {Kw::Between, true}},
        {"LIKE", {Kw::Like, true}},
        {"IN", {Kw::In, true}},
        {"IS", {Kw::Is, true}},
        {"WHEN", {Kw::When, true}},
        {"THEN", {Kw::Then, true}},
        {"ELSE", {Kw::Else, true}},
        {"END", {Kw::End, true}},
        {"CASE", {Kw::Case, true}},
        {"DISTINCT", {Kw::Distinct, true}},
        {"TOP", {Kw::Top, true}},
        {"UNION", {Kw::Union, true}},
        {"ALL", {Kw::All, true}},
        {"SET", {Kw::Set, true}},
        {"VALUES", {Kw::Values, true}},
        {"INTO", {Kw::Into, true}},
        {"INSERT", {Kw::Insert, true}},
        {"UPDATE", {Kw::Update, true}},
        {"DELETE", {Kw::Delete, true}},
        {"ASC", {Kw::Asc, true}},
        {"DESC", {Kw::Desc, true}},
        {"ESCAPE", {Kw::Escape, true}},
        {"EXISTS", {Kw::Exists, true}},
        {"EXCEPT", {Kw::Except, true}},
        {"INTERSECT", {Kw::Intersect, true}},
        {"WITH", {Kw::With, true}},
        {"PERCENT", {Kw::Percent, true}},
        {"TIES", {Kw::Ties, true}},
        {"COLLATE", {Kw::Collate, true}},
        {"TABLE", {Kw::Table, true}},
        {"LIMIT", {Kw::Limit, true}},
        {"OFFSET", {Kw::Offset, true}},
        {"FETCH", {Kw::Fetch, true}},
        {"OPTION", {Kw::Option, true}},
        {"APPLY", {Kw::Apply, true}},
        {"PIVOT", {Kw::Pivot, true}},
        {"UNPIVOT", {Kw::Unpivot, true}},
        {"OUTPUT", {Kw::Output, true}},
        {"OVER", {Kw::Over, true}},
        {"FOR", {Kw::For, true}},
        {"MERGE", {Kw::Merge, true}},
        {"ANY", {Kw::Any, true}},
        {"SOME", {Kw::Some, true}},
        {"GLOB", {Kw::Glob, true}},
        {"REGEXP", {Kw::Regexp, true}},
        {"MATCH", {Kw::Match, true}},
        {"NULL", {Kw::Null, false}},
    };
    return table;
}

// Upper-cases an ASCII word into buf and looks it up; words with no match keep Kw::None. For
// example "select" becomes "SELECT", which gives Kw::Select with reserved true, and "Null" gives
// Kw::Null with reserved false.
void classify(Node& n)
{
    const QString& t = n.text;
    // Every key is shorter than 13 characters, so a longer word cannot be a keyword; the limit
    // also keeps the copy inside the 16-byte buf.
    if (t.size() > 12)
        return;
    char buf[16];
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        // No key has a non-ASCII character, so the lookup stops here before it folds or narrows
        // the character.
        if (c >= 0x80)
            return;
        buf[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
    }
    const auto& table = keywordTable();
    const auto it = table.find(std::string_view(buf, size_t(t.size())));
    if (it != table.end()) {
        n.kw = it->second.kw;
        n.reserved = it->second.reserved;
    }
}

// '#' may start a name, so a temporary table such as #t is read as one word and then refused by
// tokenize. '$' and '@' may only follow the first character.
bool isIdStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }

bool isIdPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@'; }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// Each branch consumes exactly one token, from start to i, and pushes its exact text, so joining
// the texts of all tokens gives back the input. Spaces and comments are kept as tokens.
Items tokenize(QStringView sql)
{
    Items out;
    // Allows about one token per three characters, to avoid most reallocations.
    out.reserve(size_t(sql.size() / 3 + 8));
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The returned pointer points into out and is valid only until the next push; classify uses it
    // at once.
    auto push = [&](Kind k, qsizetype from, qsizetype to) {
        out.push_back(Node::make(k, sql.mid(from, to - from).toString()));
        return &out.back();
    };
    while (i < n) {
        const QChar c = sql[i];
        // Past the end, c1 is a null QChar, which matches none of the characters tested below.
        const QChar c1 = i + 1 < n ? sql[i + 1] : QChar();
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(Kind::Space, start, i);
        } else if (c == u'-' && c1 == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            push(Kind::Comment, start, i);
        } else if (c == u'/' && c1 == u'*') {
            int depth = 1;
            i += 2;
            while (depth > 0 && i < n) {
                if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
                    ++depth;
                    i += 2;
                } else if (sql[i] == u'*' && i + 1 < n && sql[i + 1] == u'/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (depth > 0)
                refuse(QStringLiteral("The statement has an unterminated comment ('/*' without '*/')."));
            push(Kind::Comment, start, i);
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && c1 == u'\'')) {
            i += (c == u'\'') ? 1 : 2;
            for (;;) {
                if (i >= n)
                    refuse(QStringLiteral("The statement has an unterminated string literal."));
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Kind::Str, start, i);
        } else if (c == u'[' || c == u'"') {
            const QChar closing = (c == u'[') ? QChar(u']') : QChar(u'"');
            ++i;
            for (;;) {
                if (i >= n)
                    refuse(QStringLiteral("The statement has an unterminated quoted identifier."));
                if (sql[i] == closing) {
                    if (i + 1 < n && sql[i + 1] == closing) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Kind::QuotedId, start, i);
        } else if (isDigit(c) || (c == u'.' && isDigit(c1))) {
            if (c == u'0' && (c1 == u'x' || c1 == u'X'))
                refuse(QStringLiteral("The embedded database does not support binary literals (%1...).")
                           .arg(sql.mid(start, 4)));
            while (i < n && isDigit(sql[i]))
                ++i;
            if (i < n && sql[i] == u'.') {
                ++i;
                while (i < n && isDigit(sql[i]))
                    ++i;
            }
            // The exponent is taken only when a digit follows the optional sign: "2E+3" is one
            // number, while "1e" gives the number "1" followed by the word "e".
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && isDigit(sql[j])) {
                    i = j;
                    while (i < n && isDigit(sql[i]))
                        ++i;
                }
            }
            push(Kind::Number, start, i);
        } else if (c == u'@') {
            ++i;
            if (i < n && sql[i] == u'@')
                ++i;
            while (i < n && isIdPart(sql[i]))
                ++i;
            push(Kind::Variable, start, i);
        } else if (isIdStart(c)) {
            ++i;
            while (i < n && isIdPart(sql[i]))
                ++i;
            // The whole name is consumed first, so the message shows it, for example #tmp.
            if (c == u'#')
                refuse(QStringLiteral("The embedded database does not support temporary tables (%1).")
                           .arg(sql.mid(start, i - start)));
            classify(*push(Kind::Word, start, i));
        } else if (c == u'?') {
            ++i;
            push(Kind::Param, start, i);
        } else if (c == u'(' || c == u')') {
            ++i;
            push(Kind::Op, start, i); // turned into groups by nestGroups
        } else if (c == u',') {
            ++i;
            push(Kind::Comma, start, i);
        } else if (c == u';') {
            ++i;
            push(Kind::Semicolon, start, i);
        } else if (c == u'.') {
            ++i;
            push(Kind::Dot, start, i);
        } else {
            // Two-character operators are tried first so "<=" is not split into "<" and "="; "!<"
            // and "!>" stay whole for a later rewrite.
            static const char16_t* const twoChar[] = {u"<=", u">=", u"<>", u"!=", u"!<", u"!>", u"||"};
            bool two = false;
            for (const char16_t* op : twoChar) {
                if (c == QChar(op[0]) && c1 == QChar(op[1])) {
                    two = true;
                    break;
                }
            }
            if (two) {
                i += 2;
            } else if (QStringView(u"+-*/%=<>~&|^!").contains(c)) {
                ++i;
            } else {
                // The reported position counts from 1: a bad first character gives position 1.
                refuse(QStringLiteral(
                           "The statement has a character the embedded database does not read: '%1' at position %2.")
                           .arg(c)
                           .arg(start + 1));
            }
            push(Kind::Op, start, i);
        }
    }
    return out;
}

// Keeps a stack of open groups; each token goes into the kids of the innermost open group, or into
// root when no group is open. A closing token pops the group and appends it, whole, to the level
// that is now innermost.
Items nestGroups(Items tokens)
{
    std::vector<Node> stack; // open groups; their kids fill as tokens arrive
    Items root;
    auto current = [&]() -> Items& { return stack.empty() ? root : stack.back().kids; };
    for (Node& t : tokens) {
        // The check runs before the push, so 32 groups may be open at once and opening a 33rd is
        // refused.
        if ((t.kind == Kind::Op && t.text == u"(") || t.is(Kw::Case)) {
            // The rules walk the groups recursively: a limit keeps a statement
            // nested thousands of levels deep from exhausting the stack.
            if (int(stack.size()) >= kMaxNesting)
                refuse(QStringLiteral(
                           "The statement is nested too deeply for the embedded database (more than %1 levels of "
                           "parentheses, CASE or subqueries).")
                           .arg(kMaxNesting));
        }
        if (t.kind == Kind::Op && t.text == u"(") {
            Node g = std::move(t);
            g.kind = Kind::Paren;
            stack.push_back(std::move(g));
        } else if (t.kind == Kind::Op && t.text == u")") {
            if (stack.empty())
                refuse(QStringLiteral("The statement has unbalanced parentheses: ')' without '('."));
            if (stack.back().kind == Kind::Case)
                refuse(QStringLiteral("The statement has unbalanced parentheses or a CASE without END before ')'."));
            Node g = std::move(stack.back());
            stack.pop_back();
            g.close = t.text;
            current().push_back(std::move(g));
        } else if (t.is(Kw::Case)) {
            Node g = std::move(t);
            g.kind = Kind::Case;
            stack.push_back(std::move(g));
        } else if (t.is(Kw::End) && !stack.empty() && stack.back().kind == Kind::Case) {
            Node g = std::move(stack.back());
            stack.pop_back();
            g.close = t.text;
            current().push_back(std::move(g));
        } else {
            current().push_back(std::move(t));
        }
    }
    // When groups are still open at the end, the message names the kind of the innermost one.
    if (!stack.empty()) {
        if (stack.back().kind == Kind::Case)
            refuse(QStringLiteral("The statement has a CASE without END."));
        refuse(QStringLiteral("The statement has unbalanced parentheses: '(' without ')'."));
    }
    return root;
}

// Recursive: a group is written as its opening text, then its kids, then its closing text; other
// tokens are written as stored, except for the cases below.
void appendText(const Items& items, QString& out)
{
    for (const Node& n : items) {
        switch (n.kind) {
        case Kind::Paren:
        case Kind::Case:
            out += n.text;
            appendText(n.kids, out);
            out += n.close;
            break;
        case Kind::Comment:
            // SQLite ends a block comment at the first */: a nested one would
            // leave the rest of it as text. It is written as a blank instead.
            if (n.text.startsWith(QLatin1String("/*")) && n.text.indexOf(QLatin1String("/*"), 2) >= 0)
                out += u' ';
            else
                out += n.text;
            break;
        // N'text' is written as 'text'.
        case Kind::Str:
            // SQLite has no N'...' form; the text of the literal stays as it is.
            if (n.text.at(0) == u'\'')
                out += n.text;
            else
                out += QStringView(n.text).mid(1);
            break;
        // SQLite also reads [name], so a bracketed name is written unchanged unless it contains
        // "]]". For example [a"b]]] becomes "a""b]": the "]]" is undoubled and the '"' is doubled.
        case Kind::QuotedId:
            // [a]]b] has no SQLite form; "a]b" means the same name.
            if (n.text.at(0) == u'[' && n.text.contains(QStringLiteral("]]"))) {
                QString name = n.text.mid(1, n.text.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
                out += u'"';
                out += name.replace(u'"', QStringLiteral("\"\""));
                out += u'"';
            } else {
                out += n.text;
            }
            break;
        default:
            out += n.text;
        }
    }
}

// When sizeHint is zero or negative, 256 characters are reserved.
QString toText(const Items& items, qsizetype sizeHint)
{
    QString out;
    out.reserve(sizeHint > 0 ? sizeHint : 256);
    appendText(items, out);
    return out;
}

// Expects a Str token. For N'it''s' the N is dropped, then the outer quotes, then "''" is
// undoubled, which gives it's.
QString stringValue(const Node& str)
{
    QStringView t(str.text);
    if (t.at(0) != u'\'')
        t = t.mid(1);
    QString v = t.mid(1, t.size() - 2).toString();
    if (v.contains(u'\''))
        v.replace(QStringLiteral("''"), QStringLiteral("'"));
    return v;
}

// Does the reverse of stringValue and never adds an N prefix: it's becomes 'it''s'.
Node stringLiteral(const QString& value)
{
    QString t;
    t.reserve(value.size() + 2);
    t += u'\'';
    for (QChar c : value) {
        t += c;
        if (c == u'\'')
            t += c;
    }
    t += u'\'';
    return Node::make(Kind::Str, t);
}

// [Order], "order" and order all give ORDER, the same key as the upper-cased column sets hold;
// escaped closing characters are undoubled first.
QString nameKey(const Node& n)
{
    if (n.kind == Kind::QuotedId) {
        const QChar q = n.text.at(0);
        QString inner = n.text.mid(1, n.text.size() - 2);
        if (q == u'[')
            inner.replace(QStringLiteral("]]"), QStringLiteral("]"));
        else
            inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return inner.toUpper();
    }
    return n.text.toUpper();
}

// Covers only these seven symbol operators; BETWEEN, IN and LIKE are words and do not count.
bool isComparison(const Node& n)
{
    if (n.kind != Kind::Op)
        return false;
    const QString& t = n.text;
    return t == u"=" || t == u"<>" || t == u"!=" || t == u"<" || t == u">" || t == u"<=" || t == u">=";
}

// Space and Comment tokens are skipped, and i itself is never examined, so nextSolid(v, -1)
// returns the first solid item.
int nextSolid(const Items& v, int i)
{
    for (int j = i + 1; j < int(v.size()); ++j)
        if (!v[size_t(j)].isSpace())
            return j;
    return -1;
}

// Scans backwards from i - 1 to 0; returns -1 when only blanks and comments come before i.
int prevSolid(const Items& v, int i)
{
    for (int j = i - 1; j >= 0; --j)
        if (!v[size_t(j)].isSpace())
            return j;
    return -1;
}

} // namespace ward::db::tsql::detail
