#pragma once
// Token level view of one SQL Server statement, used by the translator.
//
// The tokenizer keeps string literals, quoted identifiers and comments as single
// tokens: the rules only ever replace, insert or move whole tokens, so the text
// inside a literal or a comment is never edited. Tokens are then nested into
// groups, ( ... ) and CASE ... END, so each rule works on one nesting level at a
// time.
#include "platform/db/DbError.h"
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace ward::db::tsql::detail {

enum class Kind : std::uint8_t {
    Space,    // blanks and line breaks
    Comment,  // -- line comment or /* block comment */ (T-SQL block comments nest)
    Str,      // 'text' or N'text'
    QuotedId, // [name] or "name"
    Number,
    Variable, // @name or @@name
    Word,     // identifier or keyword
    Op,
    Param, // ? placeholder of a bound parameter
    Comma,
    Semicolon,
    Dot,
    Paren, // group: ( kids )
    Case,  // group: CASE kids END
};

// Words the rules look at. Reserved words can never be an operand.
enum class Kw : std::uint8_t {
    None,
    // reserved
    Select,
    From,
    Where,
    And,
    Or,
    Not,
    As,
    On,
    Join,
    Left,
    Right,
    Inner,
    Outer,
    Full,
    Cross,
    Order,
    Group,
    By,
    Having,
    Between,
    Like,
    In,
    Is,
    When,
    Then,
    Else,
    End,
    Case,
    Distinct,
    Top,
    Union,
    All,
    Set,
    Values,
    Into,
    Insert,
    Update,
    Delete,
    Asc,
    Desc,
    Escape,
    Exists,
    Except,
    Intersect,
    With,
    Percent,
    Ties,
    Collate,
    Table,
    // words outside the supported subset wherever they appear
    Limit,
    Offset,
    Fetch,
    Option,
    Apply,
    Pivot,
    Unpivot,
    Output,
    Over,
    For,
    Merge,
    Any,
    Some,
    Glob,
    Regexp,
    Match,
    // not reserved
    Null,
};

struct Node {
    Kind kind = Kind::Space;
    Kw kw = Kw::None;
    bool reserved = false;  // keyword that is not an operand
    bool call = false;      // Word naming a function of the supported subset (already renamed)
    QString text;           // token text; for a group its opening token
    QString close;          // group: closing token text
    std::vector<Node> kids; // group: contents

    bool isSpace() const { return kind == Kind::Space || kind == Kind::Comment; }
    bool isGroup() const { return kind == Kind::Paren || kind == Kind::Case; }
    bool is(Kw k) const { return kind == Kind::Word && kw == k; }
    bool isOp(QStringView op) const { return kind == Kind::Op && text == op; }
    bool isName() const { return (kind == Kind::Word && !reserved && kw != Kw::Null) || kind == Kind::QuotedId; }

    static Node make(Kind k, QString t)
    {
        Node n;
        n.kind = k;
        n.text = std::move(t);
        return n;
    }
    static Node space() { return make(Kind::Space, QStringLiteral(" ")); }
    static Node word(QString t) { return make(Kind::Word, std::move(t)); }
    static Node paren(std::vector<Node> kids);
};

using Items = std::vector<Node>;

[[noreturn]] void refuse(const QString& message);

// Splits the statement into tokens; refuses text it cannot read.
Items tokenize(QStringView sql);
// Deepest nesting of ( ) and CASE ... END groups a statement may have (SQL Server
// stops subqueries at 32 levels; SQLite's parser gives up on fewer nested CASEs
// or subqueries, with an error of its own), and the most '+' one chain may hold
// (each becomes a nested call; SQLite's expressions stop at a depth of 1000).
inline constexpr int kMaxNesting = 32;
inline constexpr int kMaxPlusChain = 256;

// Nests the tokens into ( ) and CASE ... END groups; refuses unbalanced ones and
// nesting deeper than kMaxNesting.
Items nestGroups(Items tokens);
// Text of the items as SQLite reads it.
QString toText(const Items& items, qsizetype sizeHint = 0);
void appendText(const Items& items, QString& out);

// Value of a string literal token (quotes and N prefix removed, '' undoubled).
QString stringValue(const Node& str);
// String literal token for a value.
Node stringLiteral(const QString& value);
// Bare name of an identifier token ([x] and "x" unquoted), upper-cased.
QString nameKey(const Node& n);
// Comparison operators, as SQL Server reads them (!< and !> are rewritten before the rules run).
bool isComparison(const Node& n);

// Navigation over one level, skipping blanks and comments. -1 when there is none.
int nextSolid(const Items& v, int i);
int prevSolid(const Items& v, int i);

} // namespace ward::db::tsql::detail
