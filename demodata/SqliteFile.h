#pragma once

// A thin RAII layer over the sqlite3 C API for the generator: one connection,
// prepared statements with typed binding, and errors as std::runtime_error.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ward::demodata {

struct Null {};
inline constexpr Null null{};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, Null);
    void bind(int index, int value);
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view text);
    void bind(int index, const char* text) { bind(index, std::string_view(text)); }
    void bind(int index, const std::string& text) { bind(index, std::string_view(text)); }
    template <typename T>
    void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, null);
    }

    // Binds the arguments to ?1, ?2, ... and runs the statement to its end.
    template <typename... Args>
    void run(const Args&... args)
    {
        int index = 0;
        (bind(++index, args), ...);
        stepToEnd();
    }

    // Steps once; true while a row is available.
    bool step();
    void reset();
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;

private:
    void stepToEnd();
    void check(int rc, const char* what) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class SqliteFile {
public:
    // Opens (creating) the file; throws with sqlite's reason when it cannot.
    explicit SqliteFile(const std::string& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one or more statements without parameters.
    void exec(std::string_view sql);
    sqlite3* handle() const { return m_db; }
    std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
    // Closes now, reporting a failure (the destructor closes silently).
    void close();

private:
    sqlite3* m_db = nullptr;
};

} // namespace ward::demodata
