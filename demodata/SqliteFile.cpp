/*
 * Wraps one sqlite3 connection and its prepared statements for the generator, and turns every
 * failing result code into std::runtime_error carrying sqlite's message. A Statement binds
 * parameters by index and steps. After a run it resets and clears its bindings, so one prepared
 * statement can be reused row after row. SqliteFile opens or creates the file, registers the
 * translator's text functions and runs parameterless SQL.
 */
#include "SqliteFile.h"
#include "platform/db/tsql/Translator.h"

#include <stdexcept>

namespace ward::demodata {

Statement::Statement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot prepare \"" + std::string(sql) + "\": " + sqlite3_errmsg(db));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::check(int rc, const char* what) const
{
    // SQLITE_ROW and SQLITE_DONE are normal step results, so step can pass its code through here
    // and only real errors throw.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + " failed in \"" + sqlite3_sql(m_stmt)
                                 + "\": " + sqlite3_errmsg(m_db));
}

void Statement::bind(int index, Null) { check(sqlite3_bind_null(m_stmt, index), "bind"); }
void Statement::bind(int index, int value) { check(sqlite3_bind_int(m_stmt, index, value), "bind"); }
void Statement::bind(int index, std::int64_t value) { check(sqlite3_bind_int64(m_stmt, index, value), "bind"); }
void Statement::bind(int index, double value) { check(sqlite3_bind_double(m_stmt, index, value), "bind"); }

void Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes sqlite copy the text at once, so the view may point into a temporary
    // that dies before the statement runs.
    check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    check(rc, "step");
    return rc == SQLITE_ROW;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // Clearing sets every parameter back to NULL, so a later run that binds fewer values does not
    // reuse the previous row's values.
    sqlite3_clear_bindings(m_stmt);
}

void Statement::stepToEnd()
{
    while (step()) {
    }
    reset();
}

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string Statement::columnText(int column) const
{
    const auto* text = sqlite3_column_text(m_stmt, column);
    // A NULL column comes back as an empty string; columnIsNull tells the two apart.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

SqliteFile::SqliteFile(const std::string& path)
{
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle holding the message, and that handle must be
        // closed. Without a handle, only the generic text for the code is available.
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error(reason);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Text indexes are built in the programs' text comparison, as the
    // embedded backend compares text.
    ward::db::tsql::registerFunctions(m_db);
}

SqliteFile::~SqliteFile()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void SqliteFile::exec(std::string_view sql)
{
    char* message = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw std::runtime_error(reason);
    }
}

void SqliteFile::close()
{
    if (!m_db)
        return;
    // sqlite3_close returns SQLITE_BUSY while statements are unfinalized. In that case m_db stays
    // set, and the destructor's sqlite3_close_v2 closes the connection once the statements are
    // gone.
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot close the database: ") + sqlite3_errmsg(m_db));
    m_db = nullptr;
}

} // namespace ward::demodata
