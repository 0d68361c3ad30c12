#pragma once
// The embedded database's schema as the programs know it, from data/schema.sql
// (built into the programs): the tables that make a file one of ours, the
// indexes a file must carry, the version mark, and the steps that
// bring a file made by an earlier version up to date.
#include <QString>

namespace ward::db {
class EmbeddedBackend;
}

namespace ward::schema {

// The text of data/schema.sql.
QString schemaText();

// The mark (user_version) schema.sql sets on a new file: 2 for text indexes in
// the programs' text comparison, 3 for the order lists' date index with the
// columns they read, 4 for text indexes that fold every letter's case and an
// order-number index on SQLite's own functions.
int schemaVersion();

// True when the open file holds this system's tables.
bool recognises(db::EmbeddedBackend& file);

// Brings a file made by an earlier version up to date once, under the write
// lock, and marks it: re-indexes the text indexes when the text comparison
// changed, drops the indexes schema.sql drops, and (re)creates every index of
// schema.sql that the file lacks or holds in another form.
void bringUpToDate(db::EmbeddedBackend& file);

// Tells the embedded backend to check and update every file it opens this way.
void installOpenHook();

} // namespace ward::schema
