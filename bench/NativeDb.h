#pragma once
// A native SQLite connection to the benchmark's database (read only) and its
// prepared statements: for picking sample values, and for the hand-written
// side of the overhead comparison.
#include "platform/db/Recordset.h"
#include "platform/db/tsql/Translator.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ward::bench {

// A prepared statement on a native connection, for picking sample values and
// for the hand-written side of the overhead comparison.
class NativeStatement {
public:
    NativeStatement(sqlite3* db, const QString& sql)
        : db_(db)
        , text_(sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("native prepare failed: " + std::string(sqlite3_errmsg(db)) + " in "
                                     + sql.toStdString());
    }
    ~NativeStatement() { sqlite3_finalize(stmt_); }
    const QString& text() const { return text_; }
    NativeStatement(const NativeStatement&) = delete;
    NativeStatement& operator=(const NativeStatement&) = delete;

    void bind(const QVariantList& params)
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(stmt_, i + 1, v.toDouble());
                break;
            case QMetaType::QDateTime: {
                const QByteArray t = db::tsql::isoDateTime(v.toDateTime()).toUtf8();
                sqlite3_bind_text(stmt_, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(stmt_, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
    }

    // Steps through every row and reads every value, as a program would that
    // uses the values straight from SQLite. Returns the number of rows.
    int run()
    {
        int rows = 0;
        const int ncol = sqlite3_column_count(stmt_);
        std::uint64_t sum = 0;
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < ncol; ++c) {
                switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER:
                    sum += std::uint64_t(sqlite3_column_int64(stmt_, c));
                    break;
                case SQLITE_FLOAT:
                    sum += std::uint64_t(sqlite3_column_double(stmt_, c));
                    break;
                case SQLITE_TEXT: {
                    const unsigned char* t = sqlite3_column_text(stmt_, c);
                    const int n = sqlite3_column_bytes(stmt_, c);
                    sum += std::uint64_t(n) + (n > 0 ? t[0] : 0);
                    break;
                }
                default:
                    break;
                }
            }
        }
        checkDone(rc);
        sqlite3_reset(stmt_);
        sink_ = sum;
        return rows;
    }

    // The rows as text, for comparing with a row set of the layer.
    std::vector<QStringList> rows()
    {
        std::vector<QStringList> out;
        const int ncol = sqlite3_column_count(stmt_);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < ncol; ++c) {
                switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER:
                    row << QString::number(sqlite3_column_int64(stmt_, c));
                    break;
                case SQLITE_FLOAT:
                    row << numberText(sqlite3_column_double(stmt_, c));
                    break;
                case SQLITE_TEXT:
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                             sqlite3_column_bytes(stmt_, c));
                    break;
                case SQLITE_NULL:
                    row << QStringLiteral("<null>");
                    break;
                default:
                    row << QStringLiteral("<blob>");
                    break;
                }
            }
            out.push_back(row);
        }
        checkDone(rc);
        sqlite3_reset(stmt_);
        return out;
    }

    // The first rows' values as QVariant (sample values).
    std::vector<QVariantList> values()
    {
        std::vector<QVariantList> out;
        const int ncol = sqlite3_column_count(stmt_);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < ncol; ++c) {
                switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER:
                    row << QVariant(qlonglong(sqlite3_column_int64(stmt_, c)));
                    break;
                case SQLITE_FLOAT:
                    row << QVariant(sqlite3_column_double(stmt_, c));
                    break;
                case SQLITE_TEXT:
                    row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                                      sqlite3_column_bytes(stmt_, c)));
                    break;
                default:
                    row << QVariant();
                    break;
                }
            }
            out.push_back(row);
        }
        checkDone(rc);
        sqlite3_reset(stmt_);
        return out;
    }

    static QString numberText(double d)
    {
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }

    static volatile std::uint64_t sink_;

private:
    void checkDone(int rc)
    {
        if (rc != SQLITE_DONE) {
            const std::string why = sqlite3_errmsg(db_);
            sqlite3_reset(stmt_);
            throw std::runtime_error("native step failed: " + why);
        }
    }
    sqlite3* db_;
    QString text_;
    sqlite3_stmt* stmt_ = nullptr;
};

class NativeDb {
public:
    explicit NativeDb(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.toStdString() + " natively");
        sqlite3_busy_timeout(db_, 15000);
        // The schema's indexes and the hand-written statements use the layer's functions.
        db::tsql::registerFunctions(db_);
    }
    ~NativeDb() { sqlite3_close_v2(db_); }
    sqlite3* handle() const { return db_; }

    // The layer's SQLite text of a statement, with the layer's functions
    // registered on this connection so that the text runs here.
    QString translate(const QString& tsql)
    {
        if (!translator_) {
            translator_ = std::make_unique<db::tsql::Translator>(db::tsql::datetimeColumns(db_));
        }
        return translator_->translate(tsql);
    }

    std::vector<QVariantList> query(const QString& sql, const QVariantList& params = {})
    {
        NativeStatement s(db_, sql);
        s.bind(params);
        return s.values();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        const auto rows = query(sql, params);
        return rows.empty() || rows.front().isEmpty() ? QVariant() : rows.front().front();
    }

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<db::tsql::Translator> translator_;
};

// A row set of the layer as text, in the same form as NativeStatement::rows().
std::vector<QStringList> layerRows(const db::Recordset& rs);

// Compares two row sets; `ordered` false compares them as multisets (a
// statement without ORDER BY may return its rows in any order). Empty when
// they are the same, otherwise what differs.
QString compareRows(std::vector<QStringList> a, std::vector<QStringList> b, bool ordered);

} // namespace ward::bench
