/*
 * Rewrites the join part of a FROM clause into a form that SQLite reads the same way. writeJoins
 * strips the blanks and hands the solid tokens to FromClauseParser. The parser builds a tree of
 * TableRef nodes in which every ON closes the newest JOIN still open. FromClauseWriter then emits
 * that tree as one left-deep chain, turning RIGHT joins into LEFT ones and lifting a nested right
 * operand out of its parentheses only when canInline, backed by the cautious tests avoidsTables
 * and rejectsNulls, shows the rows stay the same. The blanks around the clause are kept, and the
 * caller learns whether tables changed order.
 */
#include "platform/db/tsql/Joins.h"

#include <QSet>
#include <memory>

namespace ward::db::tsql::detail {

namespace {

enum class JoinOp { Inner, Left, Right, Full, Cross };

// One node of the parsed clause: a leaf when source is true, using tokens and exposed, or a join
// that owns both operands, with cond left empty for CROSS.
struct TableRef {
    bool source = false;
    Items tokens;    // source: solid tokens of the table (name or derived table, alias)
    QString exposed; // source: the name columns are qualified with, upper-cased
    JoinOp op = JoinOp::Inner;
    std::unique_ptr<TableRef> left;
    std::unique_ptr<TableRef> right;
    Items cond; // solid tokens of the ON condition
};

using NodePtr = std::unique_ptr<TableRef>;

// A group is shown by its opening text plus '...', and a null token means the items ran out before
// a table or a condition was complete.
[[noreturn]] void cannotRead(const Node* near)
{
    if (near == nullptr)
        refuse(QStringLiteral("The embedded database cannot read the FROM clause: it ends too early."));
    refuse(QStringLiteral("The embedded database cannot read the FROM clause near '%1'.")
               .arg(near->isGroup() ? near->text + QStringLiteral("...") : near->text));
}

// Recursive-descent parser whose methods share the cursor pos_ over t_. Each method either moves
// pos_ past what it read or puts it back, so joinOp can be used as a probe. t_ refers to the
// caller's vector, which must outlive the parser.
class FromClauseParser {
public:
    explicit FromClauseParser(Items& solid)
        : t_(solid)
    {}

    // Joins associate to the left: 'A JOIN B ON x JOIN C ON y' becomes ((A, B), C). A CROSS JOIN
    // takes a bare table and no ON; any other join takes a right operand that may hold further
    // joins of its own.
    NodePtr parseJoined()
    {
        NodePtr left = primary();
        for (;;) {
            JoinOp op;
            if (!joinOp(op))
                return left;
            if (op == JoinOp::Cross) {
                left = join(op, std::move(left), primary(), {});
                continue;
            }
            // right() has to run before on(), because joins nested in the operand take the ONs
            // that come first. For 'A LEFT JOIN B RIGHT JOIN C ON x ON y', right() reads B and C
            // and pairs them with x; on() here then takes y for A and (B, C).
            NodePtr r = right();
            left = join(op, std::move(left), std::move(r), on());
        }
    }

    bool atEnd() const { return pos_ >= t_.size(); }
    // Null past the end, so callers can look ahead without checking bounds.
    const Node* peek(size_t k = 0) const { return pos_ + k < t_.size() ? &t_[pos_ + k] : nullptr; }

private:
    static NodePtr join(JoinOp op, NodePtr l, NodePtr r, Items cond)
    {
        auto n = std::make_unique<TableRef>();
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        n->cond = std::move(cond);
        return n;
    }

    // Reads LEFT, RIGHT or FULL with an optional OUTER, or INNER, CROSS or nothing, followed by
    // JOIN; a bare JOIN is INNER. If JOIN does not follow, as for a LEFT that is no join keyword,
    // pos_ returns to save and nothing is read.
    bool joinOp(JoinOp& op)
    {
        const size_t save = pos_;
        const Node* w = peek();
        if (w == nullptr || w->kind != Kind::Word)
            return false;
        op = JoinOp::Inner;
        if (w->is(Kw::Left) || w->is(Kw::Right) || w->is(Kw::Full)) {
            op = w->is(Kw::Left) ? JoinOp::Left : w->is(Kw::Right) ? JoinOp::Right : JoinOp::Full;
            ++pos_;
            if (peek() != nullptr && peek()->is(Kw::Outer))
                ++pos_;
        } else if (w->is(Kw::Inner)) {
            ++pos_;
        } else if (w->is(Kw::Cross)) {
            op = JoinOp::Cross;
            ++pos_;
        }
        if (peek() == nullptr || !peek()->is(Kw::Join)) {
            pos_ = save;
            return false;
        }
        ++pos_;
        return true;
    }

    // Reads one table source: either a parenthesised group kept as one token, or a dotted name
    // whose last part is the exposed name. An optional alias, with or without AS, then replaces
    // that name: 'dbo.Orders o' is exposed as the key of 'o', and 'dbo.Orders' as the key of
    // 'Orders'.
    NodePtr primary()
    {
        const Node* w = peek();
        const size_t start = pos_;
        auto n = std::make_unique<TableRef>();
        n->source = true;
        // A group gets an exposed name only from an alias; without one, collectNames skips it.
        if (w != nullptr && w->kind == Kind::Paren) {
            ++pos_;
        } else if (w != nullptr && w->isName() && !w->call) {
            ++pos_;
            n->exposed = nameKey(*w);
            // Each '.' must be followed by a name, so a 'dbo.' followed by anything else is
            // refused.
            while (peek() != nullptr && peek()->kind == Kind::Dot) {
                const Node* part = peek(1);
                if (part == nullptr || !part->isName())
                    cannotRead(peek());
                n->exposed = nameKey(*part);
                pos_ += 2;
            }
        } else {
            cannotRead(w);
        }
        if (peek() != nullptr && peek()->is(Kw::As)) {
            ++pos_;
            if (peek() == nullptr || !peek()->isName())
                cannotRead(peek());
            n->exposed = nameKey(*peek());
            ++pos_;
        } else if (peek() != nullptr && peek()->isName() && !peek()->call) {
            n->exposed = nameKey(*peek());
            ++pos_;
        }
        // The tokens keep everything read, the alias included, so the writer puts the source back
        // as written.
        n->tokens.assign(t_.begin() + long(start), t_.begin() + long(pos_));
        return n;
    }

    // The condition runs to the next ON or the next JOIN sequence. Stopping at ON leaves that ON
    // for the enclosing join, and the joinOp probe is undone so the caller reads the join itself.
    // An ON or JOIN inside parentheses sits in a group's kids and is not seen here.
    Items on()
    {
        if (peek() == nullptr || !peek()->is(Kw::On))
            refuse(QStringLiteral("The FROM clause has a JOIN without ON."));
        ++pos_;
        Items cond;
        while (!atEnd()) {
            if (peek()->is(Kw::On))
                break;
            const size_t save = pos_;
            JoinOp op;
            if (joinOp(op)) {
                pos_ = save;
                break;
            }
            cond.push_back(t_[pos_]);
            ++pos_;
        }
        if (cond.empty())
            refuse(QStringLiteral("The FROM clause has an ON without a condition."));
        return cond;
    }

    // A right operand: a table followed by joins that the ONs still to come close.
    NodePtr right()
    {
        NodePtr r = primary();
        for (;;) {
            const size_t save = pos_;
            JoinOp op;
            if (!joinOp(op))
                return r;
            // A CROSS JOIN has no ON to close it, so it cannot belong to the operand: the cursor
            // goes back and the outer chain reads it.
            if (op == JoinOp::Cross) {
                pos_ = save;
                return r;
            }
            // Recursion lets 'B RIGHT JOIN C RIGHT JOIN D ON x ON y' nest further: C joins D on x,
            // then B joins that result on y.
            NodePtr r2 = right();
            r = join(op, std::move(r), std::move(r2), on());
        }
    }

    Items& t_;
    size_t pos_ = 0;
};

// Solid tokens with one blank between them, none around '.' and before a call's '('.
void appendTokens(Items& out, const Items& tokens)
{
    const Node* prev = nullptr;
    for (const Node& t : tokens) {
        const bool tight =
            prev == nullptr || t.kind == Kind::Dot || prev->kind == Kind::Dot || (t.kind == Kind::Paren && prev->call);
        if (!tight)
            out.push_back(Node::space());
        out.push_back(t);
        prev = &t;
    }
}

// Collects the exposed names of every leaf under n; a leaf with an empty exposed name adds
// nothing.
void collectNames(const TableRef& n, QSet<QString>& names)
{
    if (n.source) {
        if (!n.exposed.isEmpty())
            names.insert(n.exposed);
        return;
    }
    collectNames(*n.left, names);
    collectNames(*n.right, names);
}

// True when every column in v is qualified and none with one of names.
bool avoidsTables(const Items& v, const QSet<QString>& names)
{
    for (int i = 0; i < int(v.size()); ++i) {
        const Node& n = v[size_t(i)];
        if (n.isGroup()) {
            for (const Node& k : n.kids)
                if (k.is(Kw::Select))
                    return false; // a subquery: names inside belong to other scopes
            if (!avoidsTables(n.kids, names))
                return false;
            continue;
        }
        if (!n.isName() || n.call)
            continue;
        const int p = prevSolid(v, i);
        const int nx = nextSolid(v, i);
        // A name after '.' is a column part, judged through its qualifier; a name after COLLATE is
        // a collation.
        if (p >= 0 && (v[size_t(p)].kind == Kind::Dot || v[size_t(p)].is(Kw::Collate)))
            continue;
        // Example with names {Q}: 'A.id = P.id' passes, since A and P are qualifiers outside
        // names, while 'id = P.id' fails at the bare 'id'.
        if (nx >= 0 && v[size_t(nx)].kind == Kind::Dot) {
            if (names.contains(nameKey(n)))
                return false;
            continue;
        }
        return false; // unqualified column: its table is unknown here
    }
    return true;
}

// True when cond cannot hold while the columns of table are NULL: one of its
// AND-ed terms compares a column of that table.
bool rejectsNulls(const Items& cond, const QString& table)
{
    if (table.isEmpty())
        return false;
    // Once any OR or NOT appears the test gives up, so the terms it does look at are all AND-ed.
    for (const Node& n : cond)
        if (n.is(Kw::Or) || n.is(Kw::Not))
            return false;
    const int size = int(cond.size());
    // Checks for 'table . column' laid out at qualifier, qualifier + 1 and column, with the
    // qualifier's key equal to table.
    auto qualifiedBy = [&](int qualifier, int column) {
        return cond[size_t(qualifier)].isName() && cond[size_t(qualifier + 1)].kind == Kind::Dot
               && cond[size_t(column)].isName() && !cond[size_t(column)].call
               && nameKey(cond[size_t(qualifier)]) == table;
    };
    for (int k = 0; k < size; ++k) {
        if (!isComparison(cond[size_t(k)]))
            continue;
        // Here the column is left of the comparison: 'P.a = 1' with table P has k = 3 and gives
        // true. A '.' at k - 4 would make P the middle of a longer name such as 's.P.a'.
        if (k >= 3 && qualifiedBy(k - 3, k - 1) && (k < 4 || cond[size_t(k - 4)].kind != Kind::Dot))
            return true;
        // Here the column is right of the comparison; a '.' or '(' after it would make it part of
        // a longer name or a call.
        if (k + 3 < size && qualifiedBy(k + 1, k + 3)
            && (k + 4 >= size || (cond[size_t(k + 4)].kind != Kind::Dot && cond[size_t(k + 4)].kind != Kind::Paren)))
            return true;
    }
    return false;
}

QString joinWords(JoinOp op)
{
    switch (op) {
    case JoinOp::Inner:
        return QStringLiteral("INNER JOIN");
    case JoinOp::Left:
        return QStringLiteral("LEFT OUTER JOIN");
    case JoinOp::Right:
        return QStringLiteral("RIGHT OUTER JOIN");
    case JoinOp::Full:
        return QStringLiteral("FULL OUTER JOIN");
    case JoinOp::Cross:
        return QStringLiteral("CROSS JOIN");
    }
    return {};
}

// Writes a TableRef tree back as tokens. swapped becomes true once any RIGHT join is turned round,
// and it is never reset.
class FromClauseWriter {
public:
    bool swapped = false;

    // A RIGHT join becomes a LEFT join with its operands exchanged. Writing the left operand first
    // and then appending the right one through step keeps the output one left-deep chain.
    void write(const TableRef& n, Items& out)
    {
        if (n.source) {
            appendTokens(out, n.tokens);
            return;
        }
        JoinOp op = n.op;
        const TableRef* l = n.left.get();
        const TableRef* r = n.right.get();
        if (op == JoinOp::Right) {
            op = JoinOp::Left;
            std::swap(l, r);
            swapped = true;
        }
        write(*l, out); // a left-deep chain needs no parentheses
        step(out, op, *r, n.cond);
    }

private:
    // Appends 'op r ON cond' to a left-deep chain.
    void step(Items& out, JoinOp op, const TableRef& r, const Items& cond)
    {
        // A join on the right may be written inline. Its own RIGHT is turned into LEFT first, so
        // canInline sees P and Q in the order they would be written.
        if (!r.source) {
            JoinOp op2 = r.op;
            const TableRef* p = r.left.get();
            const TableRef* q = r.right.get();
            if (op2 == JoinOp::Right) {
                op2 = JoinOp::Left;
                std::swap(p, q);
            }
            if (canInline(op, op2, *p, *q, cond, r.cond)) {
                // Only the inlined path records the swap here; the parenthesised path gets it from
                // write.
                swapped = swapped || r.op == JoinOp::Right;
                // P, a plain table by canInline, goes first with the outer condition, then Q with
                // the inner one, giving 'A op P ON y op2 Q ON x'. Q may itself be a join and be
                // inlined again.
                step(out, op, *p, cond);
                step(out, op2, *q, r.cond);
                return;
            }
        }
        out.push_back(Node::space());
        out.push_back(Node::word(joinWords(op)));
        out.push_back(Node::space());
        // Otherwise the operand is written whole: a table as written, or a join in parentheses.
        if (r.source) {
            appendTokens(out, r.tokens);
        } else {
            Items inner;
            write(r, inner);
            out.push_back(Node::paren(std::move(inner)));
        }
        if (op != JoinOp::Cross) {
            out.push_back(Node::space());
            out.push_back(Node::word(QStringLiteral("ON")));
            out.push_back(Node::space());
            appendTokens(out, cond);
        }
    }

    // 'A op (P op2 Q ON x) ON y' == 'A op P ON y op2 Q ON x' ?
    static bool canInline(JoinOp op, JoinOp op2, const TableRef& p, const TableRef& q, const Items& y, const Items& x)
    {
        // P must be one table, since once inlined, y is evaluated against A and P only.
        if (!p.source)
            return false;
        // LEFT inside LEFT: where A finds no P row, the original fills both P and Q with NULL.
        // Inlined, Q is joined against the NULL P row, and only a condition x that fails on NULL P
        // columns keeps Q NULL too.
        if (op == JoinOp::Left && op2 == JoinOp::Left) {
            if (!rejectsNulls(x, p.exposed))
                return false;
        } else if (!(op == JoinOp::Inner && (op2 == JoinOp::Left || op2 == JoinOp::Inner))) {
            // The only other pairs allowed are INNER outside with INNER or LEFT inside; FULL,
            // CROSS, and LEFT outside with INNER inside stay in parentheses.
            return false;
        }
        // y must not name any of Q's tables, since once inlined it runs before Q is joined.
        QSet<QString> names;
        collectNames(q, names);
        return avoidsTables(y, names);
    }
};

} // namespace

// Blanks at both ends of span are kept aside and put back around the written chain. The items
// between them are moved into solid, so only the two ends of span are read afterwards.
Items writeJoins(Items span, bool& swappedRightJoin)
{
    int a = 0;
    int b = int(span.size());
    while (a < b && span[size_t(a)].isSpace())
        ++a;
    while (b > a && span[size_t(b - 1)].isSpace())
        --b;
    Items solid;
    for (int i = a; i < b; ++i) {
        Node& n = span[size_t(i)];
        // A comma at the clause's own level means a list of tables mixed with JOIN, which is
        // refused.
        if (n.kind == Kind::Comma)
            refuse(QStringLiteral("The embedded database does not support tables listed with ',' together with JOIN."));
        if (!n.isSpace())
            solid.push_back(std::move(n));
    }
    FromClauseParser parser(solid);
    NodePtr tree = parser.parseJoined();
    // Items left after the chain, such as a stray word, are refused at the first of them.
    if (!parser.atEnd())
        cannotRead(parser.peek());
    FromClauseWriter writer;
    Items out(std::make_move_iterator(span.begin()), std::make_move_iterator(span.begin() + a));
    writer.write(*tree, out);
    out.insert(out.end(), std::make_move_iterator(span.begin() + b), std::make_move_iterator(span.end()));
    swappedRightJoin = writer.swapped;
    return out;
}

} // namespace ward::db::tsql::detail
