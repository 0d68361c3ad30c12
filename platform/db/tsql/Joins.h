#pragma once
// FROM clauses with joins.
//
// SQL Server reads 'A LEFT JOIN B RIGHT JOIN C ON x ON y' as
// 'A LEFT JOIN (B RIGHT JOIN C ON x) ON y': each ON closes the latest JOIN that
// has none yet. The clause is parsed into that tree and written back left-deep:
//  - 'L RIGHT JOIN R ON c' is written 'R LEFT JOIN L ON c' (same rows);
//  - a nested right operand 'A op (P op2 Q ON x) ON y' is written inline as
//    'A op P ON y op2 Q ON x' when that gives the same rows (y does not look at
//    Q; for LEFT inside LEFT, x cannot hold when P's columns are NULL), because
//    SQLite would otherwise evaluate the parenthesised join on its own, over
//    every row of its tables; it stays in parentheses otherwise.
#include "platform/db/tsql/Syntax.h"

namespace ward::db::tsql::detail {

// span: the items between FROM and the end of the clause. swappedRightJoin tells
// whether a RIGHT JOIN was turned round (the order of the tables changed).
Items writeJoins(Items span, bool& swappedRightJoin);

} // namespace ward::db::tsql::detail
