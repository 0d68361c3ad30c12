// ward_bench: times the actions a user waits for on a hospital-sized embedded
// database and compares the T-SQL layer with the same queries written by hand
// for SQLite.
//
//   ward_bench [--db PATH] [--keep] [--runs N] [--only GROUP,...] [--cpu]
//
//   --db PATH   use the database at PATH; when there is no file there, build the
//               hospital database at PATH (and keep it)
//   --keep      keep the database built in the temporary folder
//   --runs N    timed runs per action (default 20), each after one warm-up run
//   --only G,.. run only these groups of actions: startup, saving, navigation,
//               orders, nursing, lists, departments, search, counter, deletion,
//               contention, overhead (saving also removes the saved orders)
//   --cpu       time the process's processor time instead of the wall clock:
//               steadier figures on a machine busy with other work (waits for
//               the disk or for other stations are then not counted)
//
// Prints one line per action (median and worst of the runs, the budget, OK or
// OVER), the layer's overhead per statement, and a summary. Exits with 0 when
// every measurement ran, whatever the figures; with 1 when one failed (an
// error, a row set that differs between the two ways of querying) and 2 on a
// bad command line.
//
// The database is changed while the benchmark runs: the timed saves add orders
// to it, and the timed deletes remove exactly those orders again.

#include "data/DemoData.h"
#include "counter/CounterOrderForm.h"
#include "counter/DeleteOrderForm.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/EmbeddedBackend.h"
#include "platform/db/Recordset.h"
#include "platform/db/tsql/Translator.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "shell/Startup.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "orders/Navigation.h"
#include "orders/OrderListReportForm.h"
#include "orders/OrderRecords.h"
#include "orders/PendingOrdersWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Timer.h"
#include "shell/Program.h"
#include "orders/SearchLists.h"
#include "shell/SplashWindow.h"
#include "nursing/MedicineOrdersList.h"
#include "nursing/WorkListWindow.h"
#include "orders/ReportPrinting.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/DepartmentOrderForm.h"

#include <sqlite3.h>
#include <ctime>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace ward;

namespace {

// ====================================================================== budgets
// Every action a user waits for within 100 ms, most within 20 ms; a program
// start-up to a usable main window within 1 s; the T-SQL layer's overhead
// against hand-written SQLite under 10%.
constexpr double kQuick = 20;      // one record: a number, a step, an order's lines, a keystroke
constexpr double kList = 100;      // a list or report filled, a save, a window opened
constexpr double kWorkList = 50;   // the nursing work list and the medicine orders list filled
constexpr double kStartup = 1000;  // program start to a usable main window
constexpr double kListShown = 150; // an order list's "Show" to its first page on screen
constexpr double kOverheadPercent = 10;

int g_runs = 20;
bool g_failed = false;

// ====================================================================== timing

struct Result {
    QString name;
    double median = 0;
    double worst = 0;
    double budget = 0;
    int runs = 0;
    QString note;
    bool failed = false;
};

std::vector<Result> g_results;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printHeader(const char* title)
{
    std::printf("\n%s\n", title);
    std::printf("%-62s %10s %10s %7s  %-4s  %s\n", "action", "median ms", "worst ms", "budget", "", "");
    std::fflush(stdout);
}

void printResult(const Result& r)
{
    if (r.failed) {
        std::printf("%-62s %10s %10s %7.0f  FAIL  %s\n", qPrintable(r.name), "-", "-", r.budget, qPrintable(r.note));
    } else {
        std::printf("%-62s %10.2f %10.2f %7.0f  %-4s  %s\n", qPrintable(r.name), r.median, r.worst, r.budget,
                    r.worst <= r.budget ? "OK" : "OVER", qPrintable(r.note));
    }
    std::fflush(stdout);
}

void fail(const QString& name, double budget, const QString& why)
{
    Result r;
    r.name = name;
    r.budget = budget;
    r.failed = true;
    r.note = why;
    g_failed = true;
    g_results.push_back(r);
    printResult(r);
}

// The clock of measure(): the wall clock, or the process's processor time
// with --cpu.
bool g_cpuTime = false;
double nowMs()
{
    if (g_cpuTime) {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    static QElapsedTimer wall;
    if (!wall.isValid())
        wall.start();
    return double(wall.nsecsElapsed()) / 1e6;
}

// Times `run` `runs` times after one warm-up run; `prepare` runs untimed before
// each run (also before the warm-up). `run` returns the note shown with the
// figures (row counts and the like), taken from the last run.
void measure(const QString& name, double budget, const std::function<QString()>& run,
             const std::function<void()>& prepare = {}, int runs = -1, bool warmUp = true)
{
    if (runs < 0)
        runs = g_runs;
    try {
        if (warmUp) {
            if (prepare)
                prepare();
            run();
        }
        std::vector<double> ms;
        QString note;
        for (int i = 0; i < runs; ++i) {
            if (prepare)
                prepare();
            const double start = nowMs();
            note = run();
            ms.push_back(nowMs() - start);
        }
        Result r;
        r.name = name;
        r.median = median(ms);
        r.worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
        r.budget = budget;
        r.runs = runs;
        r.note = note;
        g_results.push_back(r);
        printResult(r);
    } catch (const db::DbError& e) {
        fail(name, budget, QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        fail(name, budget, QString::fromUtf8(e.what()));
    }
}

// A result measured elsewhere (samples collected by the caller).
void report(const QString& name, double budget, const std::vector<double>& ms, const QString& note)
{
    Result r;
    r.name = name;
    r.median = median(ms);
    r.worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    r.budget = budget;
    r.runs = int(ms.size());
    r.note = note;
    g_results.push_back(r);
    printResult(r);
}

QString rowsNote(int n) { return QStringLiteral("%1 rows").arg(n); }

// ====================================================================== native SQLite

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

volatile std::uint64_t NativeStatement::sink_ = 0;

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
std::vector<QStringList> layerRows(const db::Recordset& rs)
{
    std::vector<QStringList> out;
    for (const auto& r : rs.data().rows) {
        QStringList row;
        for (const QVariant& v : r) {
            if (!v.isValid() || v.isNull()) {
                row << QStringLiteral("<null>");
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::QDateTime:
                row << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                row << NativeStatement::numberText(v.toDouble());
                break;
            default:
                row << v.toString();
                break;
            }
        }
        out.push_back(row);
    }
    return out;
}

// Compares two row sets; `ordered` false compares them as multisets (a
// statement without ORDER BY may return its rows in any order).
QString compareRows(std::vector<QStringList> a, std::vector<QStringList> b, bool ordered)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 rows by hand, %2 through the layer").arg(a.size()).arg(b.size());
    if (!ordered) {
        auto less = [](const QStringList& x, const QStringList& y) { return x.join(QChar(1)) < y.join(QChar(1)); };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return QStringLiteral("row %1 differs: [%2] by hand, [%3] through the layer")
                .arg(i + 1)
                .arg(a[i].join(QStringLiteral(" | ")), b[i].join(QStringLiteral(" | ")));
    return {};
}

// ====================================================================== statements
// The texts the windows send, composed as the windows compose them.

QString baseQuery(const QString& likeSpacing, const QString& prefix, int status)
{
    return QStringLiteral(" SELECT * ") + QStringLiteral(" FROM Orders") + QStringLiteral(" WHERE OrderNo Like ")
           + likeSpacing + QStringLiteral("'") + prefix + QStringLiteral("%' ") + QStringLiteral(" AND Status = ")
           + QString::number(status) + QStringLiteral(" ");
}

// Nursing lab-test orders window, nursing medicine orders window, laboratory
// window, order deletion window.
QString nursingLabTestBase() { return baseQuery(QString(), QStringLiteral("LT-"), 0); }
QString medicineBase() { return baseQuery(QStringLiteral(" "), QStringLiteral("MO-"), 0); }
QString laboratoryBase() { return baseQuery(QStringLiteral(" "), QStringLiteral("LT-"), 1); }
QString deletionBase()
{
    return QStringLiteral(" SELECT * ") + QStringLiteral(" FROM Orders ") + QStringLiteral(" WHERE 0=0 ");
}

// The order-number box of an order window: the key of the typed number.
QString goToStatement(const QString& prefix, const QString& typed, int status)
{
    return QStringLiteral("Select OrderID From Orders WHERE OrderNo ='") + prefix + typed
           + QStringLiteral("' AND Status = ") + QString::number(status) + QStringLiteral(" ");
}
QString goToDeletionStatement(const QString& prefix, const QString& typed)
{
    return QStringLiteral(" Select OrderID FROM Orders WHERE OrderNo = '") + prefix + typed + QStringLiteral("'");
}

QString detailProducts(qint64 orderId)
{
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "vw_ProductsInfo.ProductCode, ")
           + QStringLiteral("      vw_ProductsInfo.ProductTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      vw_ProductsInfo ON OrdersDetail.ItemID = vw_ProductsInfo.ProductID ")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ") + QString::number(orderId);
}
QString detailItems(qint64 orderId)
{
    return QStringLiteral(
               " SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, Items.ItemCode, ")
           + QStringLiteral("      Items.ItemTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      Items ON OrdersDetail.ItemID = Items.ItemID")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ") + QString::number(orderId);
}
QString detailCharges(qint64 orderId)
{
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "gen_ChargesInfo.ChargesID, ")
           + QStringLiteral("      gen_ChargesInfo.ChargesTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      gen_ChargesInfo ON OrdersDetail.ItemID = gen_ChargesInfo.ChargesID ")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ") + QString::number(orderId);
}

QString admission(qint64 patient)
{
    return QStringLiteral(
               "SELECT     AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID AS DoctorID, RoomID, PanelCompanyID ")
           + QStringLiteral(" FROM data_PatientAdmitInfo ") + QStringLiteral(" WHERE PatientID = ")
           + QString::number(patient) + QStringLiteral(" AND (data_PatientAdmitInfo.DischargeDate IS NULL)")
           + QStringLiteral(" ORDER BY AdmitID DESC");
}

const QString kAdmissionsPieces =
    QStringLiteral("SELECT       data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, "
                   "data_PatientAdmitInfo.AdmitDate, gen_RoomInfo.RoomTitle, ")
    + QStringLiteral("       gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, "
                     "gen_PatientsInfo.PhoneNo, gen_PatientsInfo.Address,")
    + QStringLiteral("       gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, "
                     "PanelCompany.PanelCompanyName AS Status,")
    + QStringLiteral("       gen_PartiesInfo.PartyTitle AS DoctorName, Packages.PackageName ")
    + QStringLiteral(" FROM         Packages RIGHT OUTER JOIN ")
    + QStringLiteral(
        "       data_PatientAdmitInfo ON Packages.PackageID = data_PatientAdmitInfo.PackageID LEFT OUTER JOIN ")
    + QStringLiteral(
        "       PanelCompany ON data_PatientAdmitInfo.PanelCompanyID = PanelCompany.PanelCompanyID LEFT OUTER JOIN ")
    + QStringLiteral(
        "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN ")
    + QStringLiteral("       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN ")
    + QStringLiteral("       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID ");

QString nursingAdmissions()
{
    return kAdmissionsPieces + QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
}
QString counterAdmitted()
{
    return kAdmissionsPieces + QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null) ")
           + QStringLiteral(" ORDER BY data_PatientAdmitInfo.AdmitDate ");
}
QString admittedList() { return stations::AdmittedPatientsList::admittedQuery(); }

QString workList(qint64 patient)
{
    return QStringLiteral(" SELECT Top 100 OrderID, OrderDetailID, OrderNo, PatientID, PatientName, PartyTitle, "
                          "RoomTitle, PanelCompanyName, EntryDateTime, Notes, Qty     ")
           + QStringLiteral(" FROM vw_Order ") + QStringLiteral(" WHERE PatientID = ") + QString::number(patient)
           + QStringLiteral(" AND OrderStatus=0") + QStringLiteral(" AND OrderNo NOT LIKE '%MO-%'")
           + QStringLiteral(" ORDER BY EntryDateTime DESC ");
}

QString medicineOrders(qint64 patient)
{
    return QStringLiteral("SELECT     Top 500 Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS "
                          "OrderNo, Orders.OrderDate, Orders.PatientID, gen_PatientsInfo.PatientName, ")
           + QStringLiteral("         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN "
                            "Orders.Status = 0 THEN 'PENDING' ELSE 'COMPLETED' END AS Status, ")
           + QStringLiteral("         Orders.EntryDateTime ")
           + QStringLiteral("     FROM         gen_RoomInfo RIGHT OUTER JOIN")
           + QStringLiteral("         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID")
           + QStringLiteral(" WHERE Orders.OrderNo Like 'MO-%' ") + QStringLiteral(" AND Orders.PatientID = ")
           + QString::number(patient) + QStringLiteral(" ORDER BY Orders.OrderID DESC");
}

// The department window's slip (laboratory, or pharmacy with its lines by notes).
QString slip(qint64 orderId, bool pharmacy)
{
    return stations::DepartmentSlipQuery(
        pharmacy ? stations::dosora::frm_MedicineOrder : stations::assaro::frm_LabOrder, orderId);
}

QString counterPending()
{
    return QStringLiteral("SELECT     Orders.OrderID, Orders.OrderNo, Orders.OrderDate, Orders.PatientID, "
                          "gen_PatientsInfo.PatientName, ")
           + QStringLiteral("     gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN "
                            "Orders.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status, ")
           + QStringLiteral("     CASE WHEN Left(Orders.OrderNo,2) = 'LT' THEN 'LAB TESTS' ELSE CASE WHEN "
                            "Left(Orders.OrderNo,2) = 'HS' THEN 'SERVICES' ELSE 'X-RAYS' END END AS VType ")
           + QStringLiteral("     FROM         gen_RoomInfo RIGHT OUTER JOIN")
           + QStringLiteral("         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID")
           + QStringLiteral(" WHERE (Orders.Status = 0) ")
           + QStringLiteral(
               " AND (Orders.OrderNo Like 'LT-%' OR Orders.OrderNo Like 'HS-%' OR Orders.OrderNo Like 'XR-%')")
           + QStringLiteral(" ORDER BY Orders.OrderNo ");
}

QString departmentPending(bool lab)
{
    return QStringLiteral("SELECT     Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS OrderNo, "
                          "Orders.OrderDate, Orders.PatientID, gen_PatientsInfo.PatientName, ")
           + QStringLiteral("         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN "
                            "Orders.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status")
           + QStringLiteral("     FROM         gen_RoomInfo RIGHT OUTER JOIN")
           + QStringLiteral("         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID")
           + (lab ? QStringLiteral(" WHERE (Orders.Status = 1) AND Orders.OrderNo Like 'LT-%' ")
                  : QStringLiteral(" WHERE (Orders.Status = 0) AND Orders.OrderNo Like 'MO-%' "))
           + QStringLiteral(" ORDER BY Orders.OrderNo ");
}

QString labAdmitted()
{
    return QStringLiteral("SELECT       data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, "
                          "data_PatientAdmitInfo.AdmitDate, gen_RoomInfo.RoomTitle, ")
           + QStringLiteral("       gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, "
                            "gen_PatientsInfo.PhoneNo, gen_PatientsInfo.Address,")
           + QStringLiteral("       gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, "
                            "PanelCompany.PanelCompanyName AS Status,")
           + QStringLiteral("       gen_PartiesInfo.PartyTitle AS DoctorName")
           + QStringLiteral(" FROM  PanelCompany RIGHT OUTER JOIN")
           + QStringLiteral("       data_PatientAdmitInfo ON PanelCompany.PanelCompanyID = "
                            "data_PatientAdmitInfo.PanelCompanyID LEFT OUTER JOIN")
           + QStringLiteral(
               "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
           + QStringLiteral("       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN")
           + QStringLiteral("       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID")
           + QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
}

// The statement a filtered order-list window runs on "Sho&w" for a date range
// and no patient or item: taken from the window itself, so that the bench
// times what its user waits for.
orders::OrderListReportForm::ListQuery windowListQuery(const QString& windowName, const QDate& from, const QDate& to)
{
    orders::OrderListReportForm w(*orders::orderListInstance(windowName));
    w.dtp_From->setDate(from);
    w.dtp_To->setDate(to);
    return w.BuildListQuery(shell::NumText(shell::Val(w.txt_PatientID->text())));
}

QString productsList(const QString& categories)
{
    return QStringLiteral("SELECT  ProductID, ProductTitle, SalePrice From vw_ProductsInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 ") + QStringLiteral(" And CategoryID IN(") + categories
           + QStringLiteral(") ");
}
QString chargesList(int minId)
{
    return QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID FROM gen_ChargesInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 AND ChargesID > ") + QString::number(minId) + QStringLiteral(" ");
}
const QString kPatientList = QStringLiteral("SELECT DISTINCT PatientName, PatientID From gen_PatientsInfo WHERE (0=0) ")
                             + QStringLiteral(" Order By PatientName");
const QString kRoomList = QStringLiteral("SELECT RoomID, RoomTitle From gen_RoomInfo WHERE (Discontinue=0) ")
                          + QStringLiteral(" Order by RoomTitle");
const QString kPanelList =
    QStringLiteral("SELECT PanelCompanyID, PanelCompanyName From PanelCompany WHERE (Discontinue=0) ")
    + QStringLiteral(" Order by PanelCompanyName");
const QString kDoctorList =
    QStringLiteral("SELECT PartyID, PartyTitle From gen_PartiesInfo WHERE (Discontinue=0) ")
    + QStringLiteral(" AND  SectorID IN (SELECT SectorID FROM gen_SectorInfo WHERE ShowInReceipt = 1 )  ")
    + QStringLiteral(" Order By PartyTitle ");

// ====================================================================== the database

struct Samples {
    QDate anchorDay;                    // the day of the newest order
    std::vector<qint64> busyPatients;   // admitted patients with the most open lines
    qint64 patient = 0;                 // the first of them
    QVariant doctor, room, panel;       // of that patient's admission
    std::vector<QVariantList> labTests; // ProductID, ProductTitle, SalePrice
    std::vector<qint64> labOrders;      // recent lab-test orders (laboratory pending)
    std::vector<qint64> medicineOrders; // recent pending medicine orders
    std::vector<qint64> serviceOrders;  // recent pending service orders
    std::vector<QString> patientWords;  // words typed into the patient lists
    std::vector<QString> itemWords;     // words typed into the item list
};

std::vector<qint64> keys(NativeDb& n, const QString& sql)
{
    std::vector<qint64> out;
    for (const QVariantList& r : n.query(sql))
        out.push_back(r.value(0).toLongLong());
    return out;
}

// What a user would type to find a name: the start of two of its words.
QString typedWords(const QString& name)
{
    const QStringList w = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString t = w.value(0).left(4).toLower();
    if (w.size() > 1)
        t += QLatin1Char(' ') + w.value(1).left(3).toLower();
    return t;
}

Samples pickSamples(NativeDb& n, int count)
{
    Samples s;
    const QString newest = n.scalar(QStringLiteral("SELECT max(EntryDateTime) FROM Orders")).toString();
    s.anchorDay = QDate::fromString(newest.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!s.anchorDay.isValid())
        throw std::runtime_error("the database holds no orders");

    s.busyPatients = keys(
        n, QStringLiteral("SELECT a.PatientID FROM data_PatientAdmitInfo a JOIN Orders o ON o.PatientID = a.PatientID "
                          "JOIN OrdersDetail d ON d.OrderID = o.OrderID "
                          "WHERE a.DischargeDate IS NULL AND d.OrderStatus = 0 AND o.OrderNo NOT LIKE 'MO-%' "
                          "GROUP BY a.PatientID ORDER BY count(*) DESC, a.PatientID LIMIT %1")
               .arg(count));
    if (s.busyPatients.empty())
        throw std::runtime_error("the database holds no admitted patient with open lines");
    s.patient = s.busyPatients.front();
    const auto adm =
        n.query(QStringLiteral("SELECT PartyID, RoomID, PanelCompanyID FROM data_PatientAdmitInfo "
                               "WHERE PatientID = ? AND DischargeDate IS NULL ORDER BY AdmitID DESC LIMIT 1"),
                {s.patient});
    if (!adm.empty()) {
        s.doctor = adm[0].value(0);
        s.room = adm[0].value(1);
        s.panel = adm[0].value(2);
    }
    s.labTests = n.query(QStringLiteral("SELECT ProductID, ProductTitle, SalePrice FROM gen_ProductsInfo "
                                        "WHERE CategoryID = 7 AND Discontinue = 0 ORDER BY ProductID LIMIT 10"));
    if (s.labTests.empty())
        throw std::runtime_error("the database holds no lab tests");

    auto recent = [&](const char* prefix, int status) {
        return keys(n, QStringLiteral("SELECT OrderID FROM Orders WHERE Status = %1 AND OrderNo LIKE '%2%' "
                                      "ORDER BY OrderID DESC LIMIT %3")
                           .arg(status)
                           .arg(QLatin1String(prefix))
                           .arg(count));
    };
    s.labOrders = recent("LT-", 1);
    s.medicineOrders = recent("MO-", 0);
    s.serviceOrders = recent("HS-", 0);
    if (s.labOrders.empty() || s.medicineOrders.empty() || s.serviceOrders.empty())
        throw std::runtime_error("the database holds no pending orders");

    for (const QVariantList& r : n.query(QStringLiteral(
             "SELECT p.PatientName FROM data_PatientAdmitInfo a JOIN gen_PatientsInfo p ON p.PatientID = a.PatientID "
             "WHERE a.DischargeDate IS NULL ORDER BY a.AdmitID LIMIT 3")))
        s.patientWords.push_back(typedWords(r.value(0).toString()));
    const qint64 items = n.scalar(QStringLiteral("SELECT count(*) FROM Items")).toLongLong();
    for (const QVariantList& r : n.query(QStringLiteral("SELECT ItemTitle FROM Items ORDER BY ItemID LIMIT 3 OFFSET ?"),
                                         {std::min<qint64>(1000, items / 2)}))
        s.itemWords.push_back(typedWords(r.value(0).toString()));
    return s;
}

// ====================================================================== actions

db::Connection& conn() { return *shell::MainConnection; }

// The hand-written side of the overhead comparison runs on an embedded backend
// of its own, untranslated, with its rows built exactly as the layer builds them.
std::unique_ptr<db::EmbeddedBackend> g_hand;
db::EmbeddedBackend& hand() { return *g_hand; }

// Runs a statement and returns its row count as the note.
std::function<QString()> statement(const QString& sql, const QVariantList& params = {})
{
    return [sql, params] { return rowsNote(conn().execute(sql, params).recordCount()); };
}
std::function<QString()> statement(const orders::OrderListReportForm::ListQuery& q)
{
    return statement(q.sql, q.params);
}

// Runs a statement per run over a list of values (each run a different text,
// as when a user goes from one patient or order to the next).
std::function<QString()> rotating(std::vector<qint64> values, std::function<QString(qint64)> text)
{
    auto next = std::make_shared<size_t>(0);
    return [values, text, next] {
        const qint64 v = values[(*next)++ % values.size()];
        return rowsNote(conn().execute(text(v)).recordCount());
    };
}

void startupActions(const QString& connectionString, double appMs)
{
    printHeader("Start-up");
    // The counter program: splash, the one connection, the main window with
    // its first activation (configuration read, title set).
    {
        const QString name = QStringLiteral("start-up to usable main window (counter, cold)");
        try {
            QElapsedTimer t;
            t.start();
            shell::setCurrentProgram(shell::programInfo(shell::ProgramKind::Counter));
            const shell::ProgramInfo& p = shell::currentProgram();
            shell::frmSplash::instance()->show();
            QCoreApplication::processEvents();
            shell::MainConnection = db::Connection::create();
            shell::MainConnection->setConnectionTimeout(p.connectionTimeout);
            shell::MainConnection->open(connectionString);
            shell::frmSplash::instance()->hide();
            shell::showMainWindow(shell::ProgramKind::Counter);
            QElapsedTimer wait;
            wait.start();
            while (!(shell::MainWindow::instance() && shell::MainWindow::instance()->IsLoaded)
                   && wait.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (!shell::MainWindow::instance() || !shell::MainWindow::instance()->IsLoaded)
                throw std::runtime_error("the main window did not finish its first activation within 10 s");
            if (!ui::MessageBox::recorded().isEmpty())
                throw std::runtime_error("start-up showed a message: " + ui::MessageBox::last().text.toStdString());
            report(name, kStartup, {appMs + ms},
                   QStringLiteral("application object %1 ms + connection and main window %2 ms")
                       .arg(appMs, 0, 'f', 1)
                       .arg(ms, 0, 'f', 1));
            shell::MainWindow::instance()->hide();
            QCoreApplication::processEvents();
        } catch (const std::exception& e) {
            fail(name, kStartup, QString::fromUtf8(e.what()));
            if (!shell::MainConnection || !shell::MainConnection->isOpen())
                throw;
        }
    }
    g_hand = std::make_unique<db::EmbeddedBackend>();
    g_hand->open(connectionString, 30);
    auto other = std::make_shared<db::ConnectionPtr>();
    measure(
        QStringLiteral("open a connection (embedded)"), kList,
        [other, connectionString] {
            *other = db::Connection::create();
            (*other)->open(connectionString);
            return QString();
        },
        [other] {
            if (*other)
                (*other)->close();
            other->reset();
        });
    if (*other)
        (*other)->close();
}

void numberingActions()
{
    printHeader("Order numbers and saving");
    measure(QStringLiteral("next serial of \"LT-\""), kQuick,
            [] { return QStringLiteral("next %1").arg(orders::NextOrderNo(conn(), orders::LabTestOrderPrefix)); });
    measure(QStringLiteral("next serial of \"LT-\", locked in a transaction"), kQuick, [] {
        db::Transaction tx(conn());
        const qint64 n = orders::NextOrderNo(conn(), orders::LabTestOrderPrefix, true);
        return QStringLiteral("next %1 (begin, read, roll back)").arg(n);
    });
}

std::vector<qint64> saveActions(const Samples& s)
{
    auto saved = std::make_shared<std::vector<qint64>>();
    orders::OrderHeader h;
    h.prefix = orders::XRayOrderPrefix;
    h.orderDate = s.anchorDay;
    h.patientId = qint32(s.patient);
    h.doctorId = s.doctor;
    h.roomId = s.room;
    h.panelCompanyId = s.panel;
    h.remarks = QStringLiteral("benchmark");
    h.loginId = 1;
    std::vector<orders::OrderLine> lines;
    for (const QVariantList& t : s.labTests)
        lines.push_back({t.value(0), t.value(2).toDouble(), t.value(1).toString().toUpper() + QLatin1Char(' ')});
    measure(QStringLiteral("save a %1-line lab-test order (SaveOrder)").arg(lines.size()), kList, [saved, h, lines] {
        const orders::SavedOrder o = orders::SaveOrder(conn(), h, lines);
        saved->push_back(o.orderId);
        return o.orderNo;
    });
    // The medicine window's save: free-text lines with a quantity, no item key.
    orders::OrderHeader mh = h;
    mh.prefix = orders::MedicineOrderPrefix;
    std::vector<orders::OrderLine> medicines;
    for (int i = 1; i <= 10; ++i)
        medicines.push_back({QVariant(), double(i), QStringLiteral("MEDICINE %1 500MG TAB").arg(i)});
    measure(QStringLiteral("save a 10-line medicine order (SaveOrder)"), kList, [saved, mh, medicines] {
        const orders::SavedOrder o = orders::SaveOrder(conn(), mh, medicines);
        saved->push_back(o.orderId);
        return o.orderNo;
    });
    return *saved;
}

qint64 countOf(const QString& sql) { return conn().execute(sql).value(0).toLongLong(); }

struct TableCounts {
    qint64 orders = 0;
    qint64 lines = 0;
};

TableCounts tableCounts()
{
    return {countOf(QStringLiteral("SELECT COUNT(*) AS n FROM Orders")),
            countOf(QStringLiteral("SELECT COUNT(*) AS n FROM OrdersDetail"))};
}

// Deletes the orders the saves added, timing each delete, and checks that the
// tables hold what they held before the saves.
void deleteActions(const std::vector<qint64>& saved, const TableCounts& before)
{
    if (saved.empty())
        return;
    auto next = std::make_shared<size_t>(0);
    const int runs = int(saved.size()) - 1; // one for the warm-up
    measure(
        QStringLiteral("delete a saved order (DeleteOrder)"), kList,
        [saved, next] {
            orders::DeleteOrder(conn(), saved[(*next)++]);
            return QString();
        },
        {}, runs);
    QStringList ids;
    for (qint64 id : saved)
        ids << QString::number(id);
    const qint64 left = countOf(QStringLiteral("SELECT COUNT(*) AS n FROM Orders WHERE OrderID IN (")
                                + ids.join(QLatin1Char(',')) + QStringLiteral(")"));
    const TableCounts after = tableCounts();
    if (left != 0 || after.orders != before.orders || after.lines != before.lines)
        fail(QStringLiteral("saved orders removed again"), kList,
             QStringLiteral("%1 of %2 saved orders left; orders %3 before, %4 after; lines %5 before, %6 after")
                 .arg(left)
                 .arg(saved.size())
                 .arg(before.orders)
                 .arg(after.orders)
                 .arg(before.lines)
                 .arg(after.lines));
}

// Navigation over one window's base query.
struct NavSet {
    QString label;
    QString base;
    int status;          // the status the window's look-up asks for
    bool deletionWindow; // the deletion window looks numbers up whatever their status
};

void navigationActions(const NavSet& set, NativeDb& native)
{
    const QString nav = QStringLiteral("navigate ") + set.label + QStringLiteral(": ");
    orders::NavState probeState;
    db::Recordset probe;
    orders::NavigateRecord(conn(), set.base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), probe,
                           probeState, orders::NavigateNewest);
    const qint64 setSize = qint64(probeState.filteredCount);
    std::printf("%s: %lld orders in the set of\n  \"%s\"\n", qPrintable(set.label), setSize, qPrintable(set.base));
    std::fflush(stdout);
    if (setSize == 0) {
        fail(nav + QStringLiteral("(empty set)"), kQuick, QStringLiteral("the set has no orders"));
        return;
    }

    // Keys spread over the set, for the steps that start somewhere in it.
    QString where;
    orders::GetWhereClause(set.base, where);
    std::vector<QVariantList> spread;
    const int want = g_runs + 1;
    for (int i = 0; i < want; ++i) {
        const qint64 offset = setSize * i / want;
        auto row = native.query(QStringLiteral("SELECT OrderID, OrderNo FROM Orders ") + where
                                    + QStringLiteral(" ORDER BY OrderID LIMIT 1 OFFSET ?"),
                                {offset});
        if (!row.empty())
            spread.push_back(row.front());
    }

    auto st = std::make_shared<orders::NavState>();
    auto rs = std::make_shared<db::Recordset>();
    auto go = [set, st, rs](qint32 action) {
        orders::NavigateRecord(conn(), set.base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), *rs,
                               *st, action);
        if (!ui::MessageBox::recorded().isEmpty()) {
            const QString text = ui::MessageBox::last().text;
            ui::MessageBox::clearRecorded();
            throw std::runtime_error("navigation showed: " + text.toStdString());
        }
        return rs->recordCount() == 1
                   ? QStringLiteral("position %1 of %2").arg(qint64(st->position)).arg(qint64(st->filteredCount))
                   : QStringLiteral("no row");
    };

    measure(nav + QStringLiteral("newest"), kQuick, [go] { return go(orders::NavigateNewest); });

    // Next and previous step on from where the last step left off, each run
    // with a new key, as when the user keeps pressing the button; at the end
    // of the set the walk starts again from the middle.
    const qint64 middleKey = spread[spread.size() / 2].value(0).toLongLong();
    measure(
        nav + QStringLiteral("next"), kQuick, [go] { return go(orders::NavigateNext); },
        [go, st, middleKey, first = std::make_shared<bool>(true)] {
            if (*first || !(st->currentKey < st->maxKey)) {
                go(qint32(middleKey));
                if (!(st->currentKey < st->maxKey))
                    go(orders::NavigateFirst);
                *first = false;
            }
        });
    measure(
        nav + QStringLiteral("previous"), kQuick, [go] { return go(orders::NavigatePrevious); },
        [go, st, middleKey, first = std::make_shared<bool>(true)] {
            if (*first || !(st->currentKey > st->minKey)) {
                go(qint32(middleKey));
                if (!(st->currentKey > st->minKey))
                    go(orders::NavigateLast);
                *first = false;
            }
        });
    measure(
        nav + QStringLiteral("first"), kQuick, [go] { return go(orders::NavigateFirst); },
        [go] { go(orders::NavigateNewest); });
    measure(
        nav + QStringLiteral("last"), kQuick, [go] { return go(orders::NavigateLast); },
        [go] { go(orders::NavigateNewest); });

    // A typed order number: the key's look-up, then the row with that key.
    auto next = std::make_shared<size_t>(0);
    measure(nav + QStringLiteral("go to typed order no."), kQuick, [set, spread, next, go] {
        const QVariantList& target = spread[(*next)++ % spread.size()];
        const QString orderNo = target.value(1).toString();
        const QString prefix = orderNo.left(3);
        const QString typed = orders::DisplaySerial(orderNo);
        const QString lookUp =
            set.deletionWindow ? goToDeletionStatement(prefix, typed) : goToStatement(prefix, typed, set.status);
        db::Recordset key = conn().execute(lookUp);
        if (key.recordCount() == 0)
            throw std::runtime_error("typed number not found: " + typed.toStdString());
        return go(qint32(key.value(QStringLiteral("OrderID")).toLongLong()));
    });
}

void orderActions(const Samples& s)
{
    printHeader("Orders, work lists, slips");
    measure(QStringLiteral("an order's lines: lab test (products)"), kQuick, rotating(s.labOrders, detailProducts));
    measure(QStringLiteral("an order's lines: medicine (items)"), kQuick, rotating(s.medicineOrders, detailItems));
    measure(QStringLiteral("an order's lines: service (charges)"), kQuick, rotating(s.serviceOrders, detailCharges));
    measure(QStringLiteral("admission look-up of a patient"), kQuick, rotating(s.busyPatients, admission));
    measure(QStringLiteral("work list of one patient (vw_Order, top 100)"), kQuick, rotating(s.busyPatients, workList));
    measure(QStringLiteral("medicine orders of one patient (top 500)"), kList,
            rotating(s.busyPatients, medicineOrders));
    measure(QStringLiteral("order slip: lab test"), kQuick,
            rotating(s.labOrders, [](qint64 id) { return slip(id, false); }));
    measure(QStringLiteral("order slip: medicine (ordered by notes)"), kQuick,
            rotating(s.medicineOrders, [](qint64 id) { return slip(id, true); }));
}

// The lab-tests list window on one week: "Sho&w" runs the list statement,
// fills the order-list layout and its viewer shows the first page; the run
// ends when that page has been painted.
std::function<QString()> orderListShown(const QDate& from, const QDate& to)
{
    auto form = std::make_shared<QPointer<orders::OrderListReportForm>>();
    return [form, from, to] {
        if (!*form) {
            *form = new orders::OrderListReportForm(*orders::orderListInstance(QStringLiteral("frm_LabTestView")));
            (*form)->resize(1200, 900);
            (*form)->show();
            QElapsedTimer wait;
            wait.start();
            while (!(*form)->IsLoaded && wait.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!(*form)->IsLoaded)
                throw std::runtime_error("the list window did not finish its first activation");
        }
        orders::OrderListReportForm& w = **form;
        w.dtp_From->setDate(from);
        w.dtp_To->setDate(to);
        w.cmd_Show->click();
        QWidget* canvas = w.CRViewer->findChild<QWidget*>(QStringLiteral("pageCanvas"));
        if (!canvas)
            throw std::runtime_error("the viewer has no page canvas");
        // Paints what the window shows of the page now, as on screen (a grab
        // would render the whole page into a new pixmap besides).
        canvas->repaint();
        return QStringLiteral("%1 rows, %2 pages")
            .arg(w.CRViewer->reportSource()->recordCount())
            .arg(w.CRViewer->pageCount());
    };
}

// The counter's lab-test window on the hospital's pending lab-test orders:
// opening, a step, a completion, a rate write, a slip to the viewer and to PDF.
// Every order it completes or re-rates is put back afterwards.
void counterWindowActions()
{
    printHeader("Counter order window (X-rays)");
    const counter::CounterOrderInstance& lab = *counter::counterOrderInstance(QStringLiteral("frm_XRayOrder"));
    auto openWindow = [&lab] {
        auto w = std::make_unique<counter::CounterOrderForm>(lab);
        w->show();
        while (!w->IsLoaded)
            QCoreApplication::processEvents();
        return w;
    };
    const QString pending = QString::number(
        countOf(QStringLiteral("SELECT count(*) FROM Orders WHERE OrderNo LIKE 'XR-%' AND Status = 0")));
    measure(QStringLiteral("open on its first pending order"), kList, [&] {
        auto w = openWindow();
        return w->recordText() + QStringLiteral(" of ") + pending;
    });

    auto w = openWindow();
    bool forward = true;
    measure(QStringLiteral("navigation step (next / previous)"), kQuick, [&] {
        (forward ? w->findChild<QPushButton*>(QStringLiteral("cmd_Next"))
                 : w->findChild<QPushButton*>(QStringLiteral("cmd_Previous")))
            ->click();
        forward = !forward;
        return w->recordText();
    });

    // Completion: each run completes the order shown; all go back to pending.
    std::vector<qint64> completed;
    measure(QStringLiteral("completion (status 3, next order shown)"), kQuick, [&] {
        completed.push_back(w->CurrentOrderID());
        ui::MessageBox::scriptAnswer(ui::Answer::Yes);
        w->Cmd_CompleteHSP->click();
        return w->recordText();
    });
    for (qint64 id : completed)
        conn().execute(QStringLiteral("UPDATE Orders SET Status = 0 WHERE OrderID = ") + QString::number(id));

    // Rate write: the first line's rate changed in the update state, then "&Update Order".
    auto* grid = w->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
    auto* update = w->findChild<QPushButton*>(QStringLiteral("cmd_New"));
    for (int i = 0; i < 100 && grid->rows() < 2; ++i)
        w->findChild<QPushButton*>(QStringLiteral("cmd_Next"))->click();
    if (grid->rows() < 2)
        throw std::runtime_error("no pending X-ray order with lines");
    const qint64 rated = w->CurrentOrderID();
    const db::Recordset oldRates = conn().execute(
        QStringLiteral("SELECT OrderDetailID, Qty FROM OrdersDetail WHERE OrderID = ") + QString::number(rated));
    int rate = 100;
    measure(
        QStringLiteral("rate write (one line changed, \"&Update Order\")"), kQuick,
        [&] {
            update->click();
            return QStringLiteral("%1 lines").arg(grid->rows() - 1);
        },
        [&] {
            update->click(); // "&Edit Order"
            grid->setTextMatrix(1, 3, QString::number(++rate));
        });
    for (int i = 0; i < oldRates.recordCount(); ++i)
        conn().execute(QStringLiteral("UPDATE OrdersDetail SET Qty = ?  WHERE OrderDetailID = ?"),
                       {oldRates.at(i, QStringLiteral("Qty")), oldRates.at(i, QStringLiteral("OrderDetailID"))});

    // "&Print" to the first page painted in a new viewer window.
    auto* print = w->findChild<QPushButton*>(QStringLiteral("cmd_Print"));
    measure(QStringLiteral("\"&Print\" to the slip's first page painted in the viewer"), kList, [&] {
        print->click();
        orders::ReportViewerWindow* viewer = nullptr;
        for (QWidget* any : QApplication::allWidgets()) // a child of the main window's workspace, or on its own
            if (auto* v = qobject_cast<orders::ReportViewerWindow*>(any))
                viewer = v;
        if (!viewer)
            throw std::runtime_error(("no viewer window opened: " + ui::MessageBox::last().text).toStdString());
        viewer->grab(); // renders the window with the viewer's first page
        delete viewer;
        return QStringLiteral("%1 lines").arg(grid->rows() - 1);
    });
    w.reset();

    // A 10-line slip printed to a PDF file ("Auto Print", the printer being a PDF writer).
    orders::OrderHeader h;
    h.prefix = orders::LabTestOrderPrefix;
    h.orderDate = QDate::currentDate();
    h.patientId =
        qint32(conn().execute(QStringLiteral("SELECT MIN(PatientID) AS P FROM gen_PatientsInfo")).value(0).toInt());
    std::vector<orders::OrderLine> tenLines;
    for (int i = 1; i <= 10; ++i)
        tenLines.push_back({QVariant(i), 100.0 * i, QStringLiteral("X-RAY LINE %1").arg(i)});
    const orders::SavedOrder ten = orders::SaveOrder(conn(), h, tenLines);
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("slip.pdf"));
    const report::Report::PrintSink previous =
        report::Report::setPrintSink([&pdf](const report::Report& r) { r.renderToPdf(pdf); });
    {
        auto slipWindow = openWindow();
        slipWindow->txt_OrderNo->setText(QString::number(ten.serial)); // the look-up by number
        slipWindow->cmd_GO->click();
        slipWindow->chk_AutoPrint->setChecked(true);
        measure(QStringLiteral("10-line slip printed to a PDF file"), 200, [&] {
            slipWindow->cmd_Print->click();
            return QStringLiteral("%1 bytes").arg(QFileInfo(pdf).size());
        });
    }
    report::Report::setPrintSink(previous);
    orders::DeleteOrder(conn(), ten.orderId);
}

// The counter's order deletion window over every order of the hospital:
// opening on the newest order, and a step through the window's buttons.
void deletionWindowActions()
{
    printHeader("Order deletion window (all orders)");
    auto openWindow = [] {
        auto w = std::make_unique<counter::DeleteOrderForm>();
        w->show();
        while (!w->IsLoaded)
            QCoreApplication::processEvents();
        return w;
    };
    const QString all = QString::number(countOf(QStringLiteral("SELECT count(*) FROM Orders")));
    measure(QStringLiteral("deletion window open (on the newest order)"), kList, [&] {
        auto w = openWindow();
        return w->recordText() + QStringLiteral(" of ") + all;
    });
    auto w = openWindow();
    w->findChild<QPushButton*>(QStringLiteral("cmd_Previous"))->click();
    bool forward = true;
    measure(QStringLiteral("deletion window step (next / previous)"), kQuick, [&] {
        w->findChild<QPushButton*>(forward ? QStringLiteral("cmd_Next") : QStringLiteral("cmd_Previous"))->click();
        forward = !forward;
        return w->recordText();
    });
}

// The nursing work list and the medicine orders list, timed through their
// windows (statement, row set and grid fill).
void nursingWindowActions(const Samples& s)
{
    printHeader("Nursing work list and medicine orders list (windows)");
    auto work = std::make_shared<nursing::WorkListWindow>();
    work->SetAdmissionSql();
    measure(QStringLiteral("work list: admitted patients"), kWorkList, [work] {
        work->LoadAdmittedPatients();
        return QStringLiteral("%1 admissions").arg(work->Grid->rows() - 1);
    });
    // The grid rows of the busiest admitted patients.
    std::vector<qint64> rows;
    for (qint64 p : s.busyPatients)
        for (int r = 1; r < work->Grid->rows(); ++r)
            if (work->Grid->textMatrix(r, 3) == QString::number(p)) {
                rows.push_back(r);
                break;
            }
    if (rows.empty())
        rows.push_back(1);
    auto choose = [work](qint64 row) {
        const QSignalBlocker quiet(work->Grid);
        work->Grid->setCurrentCell(int(row) - 1, 4);
    };
    auto turn = std::make_shared<size_t>(0);
    measure(QStringLiteral("work list: one patient's open lines"), kQuick, [work, choose, rows, turn] {
        choose(rows[(*turn)++ % rows.size()]);
        work->ShowPendingLines();
        return QStringLiteral("%1 lines").arg(work->Grid2->rows() - 1);
    });
    // Done-marks on the first listed line of each busy patient; the lines are
    // opened again afterwards, so the database is left as it was.
    auto marked = std::make_shared<QStringList>();
    auto next = std::make_shared<size_t>(0);
    measure(
        QStringLiteral("work list: a done-mark"), kQuick,
        [work, marked] {
            work->MarkLineDone();
            return QStringLiteral("line %1").arg(marked->isEmpty() ? QString() : marked->last());
        },
        [work, choose, rows, next, marked] {
            choose(rows[(*next)++ % rows.size()]);
            work->ShowPendingLines();
            const QSignalBlocker quiet(work->Grid2);
            work->Grid2->setCurrentCell(0, 9);
            marked->push_back(work->Grid2->textMatrix(1, 1));
            ui::MessageBox::scriptAnswer(ui::Answer::Yes);
        });
    marked->removeAll(QString());
    if (!marked->isEmpty())
        conn().execute(QStringLiteral("UPDATE OrdersDetail SET OrderStatus = 0 WHERE OrderDetailID IN (")
                       + marked->join(',') + QStringLiteral(")"));

    auto list = std::make_shared<nursing::MedicineOrdersList>();
    measure(QStringLiteral("medicine orders list: all (top 500)"), kWorkList, [list] {
        list->txt_PatientID->clear();
        list->LoadMedicineOrders();
        return QStringLiteral("%1 orders").arg(list->Grid->rows() - 1);
    });
    const std::vector<qint64> patients = s.busyPatients;
    measure(QStringLiteral("medicine orders list: one patient"), kQuick, [list, patients, turn] {
        list->txt_PatientID->setText(QString::number(patients[(*turn)++ % patients.size()]));
        list->LoadMedicineOrders();
        return QStringLiteral("%1 orders").arg(list->Grid->rows() - 1);
    });
    // The preview: statement, layout filled, viewer window opened and its first page painted.
    auto viewers = [] {
        QList<orders::ReportViewerWindow*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<orders::ReportViewerWindow*>(w))
                out << v;
        return out;
    };
    measure(QStringLiteral("medicine orders list: patient preview, first page painted"), kList,
            [list, viewers, patients, turn] {
                list->PrintPatientOrders(QString::number(patients[(*turn)++ % patients.size()]));
                const QList<orders::ReportViewerWindow*> open = viewers();
                if (open.isEmpty())
                    return QStringLiteral("no lines");
                open.last()->CRViewer->repaint();
                const int pages = open.last()->CRViewer->pageCount();
                qDeleteAll(open);
                return QStringLiteral("%1 pages").arg(pages);
            });
}

void listActions(const Samples& s)
{
    printHeader("Pending and admitted lists");
    measure(QStringLiteral("counter pending orders"), kList, statement(counterPending()));
    measure(QStringLiteral("laboratory pending orders"), kList, statement(departmentPending(true)));
    measure(QStringLiteral("pharmacy pending orders"), kList, statement(departmentPending(false)));
    measure(QStringLiteral("nursing admitted patients (work window)"), kList, statement(nursingAdmissions()));
    measure(QStringLiteral("counter admitted patients"), kList, statement(counterAdmitted()));
    measure(QStringLiteral("laboratory admitted patients"), kList, statement(labAdmitted()));
    measure(QStringLiteral("admitted-patients list"), kList, statement(admittedList()));

    printHeader("Pending-orders windows: both statements run, both grids filled and painted");
    // Ticks of the windows' timers would reload in the middle of the timing.
    ui::Timer::setDrivenByHand(true);
    const std::pair<const char*, orders::PendingList> windows[] = {
        {"counter pending-orders window reload", orders::PendingList::Counter},
        {"laboratory pending-orders window reload", orders::PendingList::Laboratory},
        {"pharmacy pending-orders window reload", orders::PendingList::Pharmacy},
    };
    for (const auto& [label, list] : windows) {
        orders::PendingOrdersWindow w(list);
        w.show();
        QCoreApplication::processEvents();
        measure(QString::fromLatin1(label), kList, [&w] {
            w.LoadPendingLists();
            QCoreApplication::processEvents();
            return QStringLiteral("%1 pending, %2 admitted").arg(w.Grid->rows() - 1).arg(w.Grid_P->rows() - 1);
        });
    }

    printHeader("Order-list reports (nested join Items RIGHT OUTER JOIN OrdersDetail ON .. ON ..)");
    const QDate to = s.anchorDay;
    const QDate from = to.addDays(-6);
    measure(QStringLiteral("order list by date range, one week, lab tests"), kList,
            statement(windowListQuery(QStringLiteral("frm_LabTestView"), from, to)));
    measure(QStringLiteral("lab tests list window, one week: Show to first page painted"), kListShown,
            orderListShown(from, to));
    measure(QStringLiteral("order list by date range, one week, services"), kList,
            statement(windowListQuery(QStringLiteral("frm_HSPView"), from, to)));
    // The patient list's statement for each patient, from the window itself.
    auto medicines =
        std::make_shared<orders::OrderListReportForm>(*orders::orderListInstance(QStringLiteral("frm_MedicineView")));
    measure(
        QStringLiteral("order list of one patient, medicines"), kList,
        rotating(s.busyPatients, [medicines](qint64 p) { return medicines->BuildListQuery(QString::number(p)).sql; }));

    printHeader("Item and choice lists");
    measure(QStringLiteral("lab tests list (category 7)"), kQuick, statement(productsList(QStringLiteral("7"))));
    measure(QStringLiteral("x-rays list (category 4)"), kQuick, statement(productsList(QStringLiteral("4"))));
    measure(QStringLiteral("hospital services list (charges > 30)"), kQuick, statement(chargesList(30)));
    measure(QStringLiteral("room list"), kQuick, statement(kRoomList));
    measure(QStringLiteral("doctor list"), kQuick, statement(kDoctorList));
    measure(QStringLiteral("panel company list"), kQuick, statement(kPanelList));
    measure(QStringLiteral("patient list (all patients, by name)"), kList, statement(kPatientList));
    measure(QStringLiteral("items (medicines) list"), kList, statement(orders::ItemsQuery()));
}

// ---------------------------------------------------------------- department windows

// Shows a window and lets its first activation run; false when it did not
// finish within 10 s.
template <class W>
bool showLoaded(W* w)
{
    w->show();
    QElapsedTimer wait;
    wait.start();
    while (!w->IsLoaded && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return w->IsLoaded;
}

void departmentActions()
{
    printHeader("Laboratory and pharmacy windows");
    auto window = std::make_shared<QPointer<stations::DepartmentOrderForm>>();
    auto dropWindow = [window] {
        delete window->data();
        QCoreApplication::processEvents();
    };
    for (const stations::DepartmentOrderInstance* inst :
         {&stations::assaro::frm_LabOrder, &stations::dosora::frm_MedicineOrder}) {
        const QString name = inst->windowName;
        measure(
            QStringLiteral("department window open (%1, on the oldest order)").arg(name), kList,
            [window, inst] {
                *window = new stations::DepartmentOrderForm(*inst);
                if (!showLoaded(window->data()))
                    throw std::runtime_error("the window did not finish loading");
                return (*window)->recordText();
            },
            dropWindow);
        measure(QStringLiteral("department window: next order (%1)").arg(name), kQuick, [window] {
            (*window)->findChild<QPushButton*>(QStringLiteral("cmd_Next"))->click();
            return (*window)->recordText();
        });
        measure(QStringLiteral("department window: previous order (%1)").arg(name), kQuick, [window] {
            (*window)->findChild<QPushButton*>(QStringLiteral("cmd_Previous"))->click();
            return (*window)->recordText();
        });
        // Each run completes the order shown; the orders go back to waiting afterwards.
        auto completed = std::make_shared<QStringList>();
        measure(QStringLiteral("department window: completion (%1)").arg(name), kQuick, [window, completed] {
            completed->append(QString::number((*window)->CurrentOrderID()));
            ui::MessageBox::scriptAnswer(ui::Answer::Yes);
            (*window)->Cmd_Complete->click();
            return (*window)->recordText();
        });
        dropWindow();
        if (!ui::MessageBox::recorded().isEmpty()
            && ui::MessageBox::last().text != QLatin1String("Are you sure want to Complete this ORDER Record..."))
            fail(QStringLiteral("department window (%1)").arg(name), kQuick,
                 QStringLiteral("message: ") + ui::MessageBox::last().text);
        ui::MessageBox::clearRecorded();
        if (!completed->isEmpty())
            conn().execute(QStringLiteral("UPDATE Orders SET Status = ") + QString::number(inst->waitingStatus)
                           + QStringLiteral(" WHERE OrderID IN (") + completed->join(QLatin1Char(','))
                           + QStringLiteral(")"));
    }

    auto list = std::make_shared<QPointer<stations::AdmittedPatientsList>>();
    measure(
        QStringLiteral("admitted-patients list open (all open admissions)"), kList / 2,
        [list] {
            *list = new stations::AdmittedPatientsList(stations::dosora::frm_mainGrid);
            if (!showLoaded(list->data()))
                throw std::runtime_error("the list did not finish loading");
            return rowsNote((*list)->Grid->rows() - 1);
        },
        [list] {
            delete list->data();
            QCoreApplication::processEvents();
        });
    delete list->data();
}

// ---------------------------------------------------------------- search lists

void setUpAllPatients(ui::SearchList& c)
{
    // Every patient on file in the same control: the size a list of all
    // patients reaches at hospital size.
    c.setConnection(shell::MainConnection);
    c.setTitle(QStringLiteral("Patients Search List ..."));
    c.setFontSize(QStringLiteral("14"));
    c.setListHeight(10500);
    c.setListWidth(14750);
    c.setQuery(
        QStringLiteral("SELECT PatientID, PatientName, Age, PhoneNo, Address, ")
        + QStringLiteral("CONVERT(Varchar, PatientID, 0) + ' - ' + PatientName AS Searcher FROM gen_PatientsInfo"));
    c.addColumn(QStringLiteral("PatientID"), QStringLiteral("PatientID"), 1200);
    c.addColumn(QStringLiteral("PatientName"), QStringLiteral("PatientName"), 3800);
    c.addColumn(QStringLiteral("Age"), QStringLiteral("Age"), 500);
    c.addColumn(QStringLiteral("PhoneNo"), QStringLiteral("PhoneNo"), 2200);
    c.addColumn(QStringLiteral("Address"), QStringLiteral("Address"), 3000);
    c.addColumn(QStringLiteral("Searcher"), QStringLiteral("Searcher"), 0);
    c.setReturnField(QStringLiteral("PatientID"));
    c.setSearchField(QStringLiteral("Searcher"));
    c.setThirdField(QStringLiteral("PatientName"));
    c.setMode(ui::SearchList::Filter);
}

void searchListActions(const QString& label, const std::function<void(ui::SearchList&)>& setUp,
                       const std::vector<QString>& words)
{
    if (words.empty()) {
        fail(label, kList, QStringLiteral("no sample text to type"));
        return;
    }
    ui::SearchList& c = orders::SearchControl();
    // Opening: the set-up, the query, the grid filled and painted.
    measure(
        label + QStringLiteral(": open"), kList,
        [&c, setUp] {
            setUp(c);
            const int n = c.load();
            c.show();
            QCoreApplication::processEvents();
            return rowsNote(n);
        },
        [&c] {
            c.hide();
            QCoreApplication::processEvents();
        });

    // Typing: one more letter per keystroke, the grid repainted after each;
    // then the box cleared, which shows every row again.
    std::vector<double> keystrokes;
    std::vector<double> clears;
    int shownLast = 0;
    QElapsedTimer t;
    try {
        const int total = c.totalRowCount();
        auto type = [&](const QString& text, std::vector<double>& into) {
            t.start();
            c.setFilterText(text);
            QCoreApplication::processEvents();
            into.push_back(double(t.nsecsElapsed()) / 1e6);
        };
        std::vector<double> warm;
        type(words.front().left(1), warm);
        type(QString(), warm);
        for (int round = 0; int(keystrokes.size()) < g_runs; ++round) {
            const QString& w = words[size_t(round) % words.size()];
            for (int i = 1; i <= w.size(); ++i)
                type(w.left(i), keystrokes);
            shownLast = c.visibleRowCount();
            type(QString(), clears);
            if (c.visibleRowCount() != total)
                throw std::runtime_error("clearing the box did not show every row again");
        }
        report(label + QStringLiteral(": filter per keystroke"), kQuick, keystrokes,
               QStringLiteral("%1 rows; \"%2\" leaves %3").arg(total).arg(words.back()).arg(shownLast));
        report(label + QStringLiteral(": clear the search box"), kQuick, clears, rowsNote(total));
    } catch (const std::exception& e) {
        fail(label + QStringLiteral(": filter per keystroke"), kQuick, QString::fromUtf8(e.what()));
    }
    c.hide();
    QCoreApplication::processEvents();
}

void searchActions(const Samples& s)
{
    printHeader("Search lists");
    searchListActions(QStringLiteral("admitted patients search list"), orders::SetUpAdmittedPatients, s.patientWords);
    searchListActions(QStringLiteral("items search list"), orders::SetUpItems, s.itemWords);
    searchListActions(QStringLiteral("all-patients search list"), setUpAllPatients, s.patientWords);
    measure(QStringLiteral("lab tests search list: open"), kList, [] {
        ui::SearchList& c = orders::SearchControl();
        orders::SetUpTests(c, QStringLiteral("7"), QString());
        return rowsNote(c.load());
    });
    measure(QStringLiteral("hospital services search list: open"), kList, [] {
        ui::SearchList& c = orders::SearchControl();
        orders::SetUpHospitalServices(c);
        return rowsNote(c.load());
    });
}

// ---------------------------------------------------------------- layer overhead

struct Comparison {
    QString name;
    std::function<int()> layer;      // through Connection::execute; returns rows
    std::function<int()> native;     // hand-written SQLite; returns rows
    std::function<int()> translated; // the layer's SQLite text run natively (may be empty)
    std::function<QString()> check;  // empty when both give the same rows
};

void compare(const Comparison& cmp)
{
    try {
        if (const QString why = cmp.check(); !why.isEmpty()) {
            fail(QStringLiteral("overhead: ") + cmp.name, kOverheadPercent, QStringLiteral("rows differ: ") + why);
            return;
        }
        // Warm each way (translation and prepared statements cached), then
        // alternate so that all see the same machine state.
        cmp.layer();
        cmp.native();
        if (cmp.translated && cmp.translated() != cmp.native())
            throw std::runtime_error("the translated text run natively gives another number of rows");
        const int runs = std::max(g_runs, 30);
        std::vector<double> a, b, c;
        int rows = 0;
        QElapsedTimer t;
        for (int i = 0; i < runs; ++i) {
            t.start();
            rows = cmp.native();
            a.push_back(double(t.nsecsElapsed()) / 1e6);
            if (cmp.translated) {
                t.start();
                cmp.translated();
                c.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            t.start();
            cmp.layer();
            b.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double na = median(a), nb = median(b);
        const double percent = na > 0 ? (nb - na) / na * 100 : 0;
        const QString translated = c.empty() ? QStringLiteral("-") : QString::number(median(c), 'f', 3);
        std::printf("%-48s %9.3f %10s %9.3f %8.1f%% %6.0f%%  %-4s  %d rows\n", qPrintable(cmp.name), na,
                    qPrintable(translated), nb, percent, kOverheadPercent, percent <= kOverheadPercent ? "OK" : "OVER",
                    rows);
        Result r;
        r.name = QStringLiteral("overhead: ") + cmp.name;
        r.median = percent;
        r.worst = percent;
        r.budget = kOverheadPercent;
        g_results.push_back(r);
        std::fflush(stdout);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("overhead: ") + cmp.name, kOverheadPercent,
             QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        fail(QStringLiteral("overhead: ") + cmp.name, kOverheadPercent, QString::fromUtf8(e.what()));
    }
}

// A statement both ways: the layer's text, and the hand-written SQLite text
// with its parameters.
Comparison statementComparison(NativeDb& n, const QString& name, const QString& tsql, const QString& sqlite,
                               const QVariantList& params, bool ordered, const QVariantList& tsqlParams = {})
{
    auto st = std::make_shared<NativeStatement>(n.handle(), sqlite);
    auto tr = std::make_shared<NativeStatement>(n.handle(), n.translate(tsql));
    Comparison c;
    c.name = name;
    c.layer = [tsql, tsqlParams] { return conn().execute(tsql, tsqlParams).recordCount(); };
    c.native = [sqlite, params] { return int(hand().executeUntranslated(sqlite, params).rows.size()); };
    c.translated = [tr, tsqlParams] {
        tr->bind(tsqlParams);
        return tr->run();
    };
    c.check = [st, params, tsql, tsqlParams, ordered] {
        st->bind(params);
        return compareRows(st->rows(), layerRows(conn().execute(tsql, tsqlParams)), ordered);
    };
    return c;
}

// One "next" step of the medicine window both ways: the six statements a step
// sends when it counts the set, from the same state each time (the counts the
// last call left are dropped, so the step does not take them from there).
Comparison navigationComparison(NativeDb& n)
{
    const QString base = medicineBase();
    const QString where = QStringLiteral(" WHERE OrderNo LIKE 'MO-%' AND Status = 0");
    orders::NavState start;
    db::Recordset rs;
    orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), rs, start,
                           orders::NavigateNewest);
    const qint64 middle = n.scalar(QStringLiteral("SELECT OrderID FROM Orders") + where
                                       + QStringLiteral(" ORDER BY OrderID LIMIT 1 OFFSET ?"),
                                   {qint64(start.filteredCount / 2)})
                              .toLongLong();
    orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), rs, start,
                           qint32(middle));

    auto count = std::make_shared<NativeStatement>(n.handle(), QStringLiteral("SELECT count(*) FROM Orders") + where);
    auto fetch = std::make_shared<NativeStatement>(
        n.handle(), QStringLiteral("SELECT * FROM Orders") + where
                        + QStringLiteral(" AND OrderID = (SELECT min(OrderID) FROM Orders") + where
                        + QStringLiteral(" AND OrderID > ?)"));
    auto max = std::make_shared<NativeStatement>(n.handle(), QStringLiteral("SELECT max(OrderID) FROM Orders") + where);
    auto min = std::make_shared<NativeStatement>(n.handle(), QStringLiteral("SELECT min(OrderID) FROM Orders") + where);
    // From the middle of the set the position is the set's count less the keys
    // after the row the step fetches.
    auto position = std::make_shared<NativeStatement>(
        n.handle(), QStringLiteral("SELECT (SELECT count(*) FROM Orders") + where
                        + QStringLiteral(") - count(*) FROM Orders") + where + QStringLiteral(" AND OrderID > ?"));
    const QVariantList from{qint64(start.currentKey)};
    // The next key of the set: the row the step fetches.
    const QVariantList fetched{
        n.scalar(QStringLiteral("SELECT min(OrderID) FROM Orders") + where + QStringLiteral(" AND OrderID > ?"), from)};

    Comparison c;
    c.name = QStringLiteral("navigation next (medicine window, 6 statements)");
    start.counted.reset();
    c.layer = [base, start] {
        orders::NavState st = start;
        db::Recordset r;
        orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), r, st,
                               orders::NavigateNext);
        return r.recordCount();
    };
    c.native = [count, fetch, max, min, position, from, fetched] {
        hand().executeUntranslated(count->text());
        hand().executeUntranslated(count->text());
        const int rows = int(hand().executeUntranslated(fetch->text(), from).rows.size());
        hand().executeUntranslated(max->text());
        hand().executeUntranslated(min->text());
        hand().executeUntranslated(position->text(), fetched);
        return rows;
    };
    c.check = [base, start, fetch, from] {
        orders::NavState st = start;
        db::Recordset r;
        orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), r, st,
                               orders::NavigateNext);
        fetch->bind(from);
        return compareRows(fetch->rows(), layerRows(r), true);
    };
    return c;
}

void overheadActions(NativeDb& n, const Samples& s)
{
    std::printf(
        "\nT-SQL layer overhead against the same query written by hand for SQLite (median of %d alternating runs)\n",
        std::max(g_runs, 30));
    std::printf(
        "(by hand: the query written for SQLite, run untranslated by the embedded backend, rows built as a row set;\n"
        " translated: the layer's SQLite text stepped natively, no row set; layer: Connection::execute)\n");
    std::printf("%-48s %9s %10s %9s %9s %7s\n", "statement", "by hand", "translated", "layer", "overhead", "budget");
    std::fflush(stdout);

    compare(statementComparison(
        n, QStringLiteral("next serial of \"LT-\""), orders::nextSerialStatement(orders::LabTestOrderPrefix, false),
        // By hand too, the index answers only when no number of the prefix fails to
        // convert; otherwise every number is read (and the first that fails is reported).
        QStringLiteral(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' "
            "AND tsql_serial(OrderNo, 3) IS NULL) "
            "THEN (SELECT max(CAST(substr(OrderNo, 4) AS INTEGER) + 1) FROM Orders WHERE OrderNo LIKE 'LT-%') "
            "ELSE (SELECT max(tsql_serial(OrderNo, 3)) FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-') END AS "
            "MxVNo"),
        {}, true));
    compare(navigationComparison(n));
    compare(statementComparison(
        n, QStringLiteral("work list of one patient"), workList(s.patient),
        QStringLiteral(
            "SELECT OrderID, OrderDetailID, OrderNo, PatientID, PatientName, PartyTitle, RoomTitle, PanelCompanyName, "
            "EntryDateTime, Notes, Qty FROM vw_Order WHERE PatientID = ? AND OrderStatus = 0 "
            "AND OrderNo NOT LIKE '%MO-%' ORDER BY EntryDateTime DESC LIMIT 100"),
        {s.patient}, false));
    compare(statementComparison(
        n, QStringLiteral("order slip (lab test)"), slip(s.labOrders.front(), false),
        QStringLiteral(
            "SELECT d.OrderID, substr(o.OrderNo, 4) AS OrderNo, o.OrderDate, "
            "o.PatientID || ' - ' || p.PatientName AS PatientName, pa.PartyTitle, "
            "r.RoomTitle || CASE WHEN pc.PanelCompanyName IS NULL THEN '' ELSE char(13, 10) || pc.PanelCompanyName END "
            "AS RoomTitle, "
            "d.OrderDetailID AS ItemID, CASE WHEN gp.ProductCode IS NULL THEN '' ELSE gp.ProductCode END AS ItemCode, "
            "d.Notes AS ItemTitle, d.Qty "
            "FROM OrdersDetail d JOIN Orders o ON o.OrderID = d.OrderID "
            "LEFT JOIN PanelCompany pc ON pc.PanelCompanyID = o.PanelCompanyID "
            "LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
            "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
            "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
            "LEFT JOIN gen_ProductsInfo gp ON gp.ProductID = d.ItemID "
            "WHERE d.OrderID = ?"),
        {s.labOrders.front()}, false));
    compare(statementComparison(
        n, QStringLiteral("laboratory pending orders"), departmentPending(true),
        QStringLiteral("SELECT o.OrderID, substr(o.OrderNo, 4) AS OrderNo, o.OrderDate, o.PatientID, p.PatientName, "
                       "pa.PartyTitle AS DoctorName, r.RoomTitle, "
                       "CASE WHEN o.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status "
                       "FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
                       "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
                       "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
                       "WHERE o.Status = 1 AND o.OrderNo LIKE 'LT-%' ORDER BY o.OrderNo"),
        {}, true));
    compare(statementComparison(
        n, QStringLiteral("counter pending orders"), counterPending(),
        QStringLiteral(
            "SELECT o.OrderID, o.OrderNo, o.OrderDate, o.PatientID, p.PatientName, pa.PartyTitle AS DoctorName, "
            "r.RoomTitle, "
            "CASE WHEN o.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status, "
            "CASE substr(o.OrderNo, 1, 2) WHEN 'LT' THEN 'LAB TESTS' WHEN 'HS' THEN 'SERVICES' ELSE 'X-RAYS' END AS "
            "VType "
            "FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
            "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
            "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
            "WHERE o.Status = 0 AND (o.OrderNo LIKE 'LT-%' OR o.OrderNo LIKE 'HS-%' OR o.OrderNo LIKE 'XR-%') "
            "ORDER BY o.OrderNo"),
        {}, true));
    compare(statementComparison(n, QStringLiteral("items (medicines) list"), orders::ItemsQuery(),
                                QStringLiteral("SELECT ItemTitle AS Item_Title, ItemCode AS Item_Code, ItemID, "
                                               "ItemTitle || ' ' || ItemCode AS Search FROM Items"),
                                {}, true));
    const QDate to = s.anchorDay, from = to.addDays(-6);
    const orders::OrderListReportForm::ListQuery list = windowListQuery(QStringLiteral("frm_LabTestView"), from, to);
    compare(statementComparison(
        n, QStringLiteral("order list by date range (nested join)"), list.sql,
        QStringLiteral("SELECT d.OrderID, substr(o.OrderNo, 4) AS OrderNo, o.EntryDateTime, "
                       "o.PatientID || ' - ' || p.PatientName AS PatientName, pa.PartyTitle, r.RoomTitle, "
                       "d.OrderDetailID AS ItemID, '' AS ItemCode, d.Notes AS ItemTitle, d.Qty "
                       "FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
                       "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
                       "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
                       "LEFT JOIN OrdersDetail d ON d.OrderID = o.OrderID "
                       "WHERE o.OrderNo LIKE 'LT-%' AND o.EntryDateTime >= ? AND o.EntryDateTime < ?"),
        {from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000"),
         to.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000")},
        false, list.params));
}

// What a statement text costs the first time the layer sees it: the
// translation (SQLite's prepare comes on top). Every navigation step with a
// new key, every order's lines or slip of another order sends a new text.
void translationCosts(NativeDb& n, const Samples& s)
{
    std::printf("\nTranslation of a text the layer has not seen yet (no cache), median of %d runs\n",
                std::max(g_runs, 30));
    std::printf("%-48s %9s %9s\n", "statement", "median ms", "worst ms");
    const QSet<QString> datetimes = db::tsql::datetimeColumns(n.handle());
    const QDate to = s.anchorDay, from = to.addDays(-6);
    QString step;
    {
        // The fetch statement of a "next" step, as NavigateRecord composes it.
        QString where;
        orders::GetWhereClause(medicineBase(), where);
        step = medicineBase() + QStringLiteral(" AND Orders.OrderID=(Select MIN(OrderID) From Orders") + where
               + QStringLiteral(" AND OrderID>") + QString::number(s.medicineOrders.back()) + QStringLiteral(")");
    }
    const std::vector<std::pair<QString, QString>> texts{
        {QStringLiteral("next serial of \"LT-\""), orders::nextSerialStatement(orders::LabTestOrderPrefix, false)},
        {QStringLiteral("navigation next: the row's fetch"), step},
        {QStringLiteral("an order's lines (products)"), detailProducts(s.labOrders.front())},
        {QStringLiteral("order slip"), slip(s.labOrders.front(), false)},
        {QStringLiteral("order list by date range (nested join)"),
         windowListQuery(QStringLiteral("frm_LabTestView"), from, to).sql},
    };
    for (const auto& [name, text] : texts) {
        try {
            std::vector<double> ms;
            QElapsedTimer t;
            for (int i = 0; i <= std::max(g_runs, 30); ++i) {
                db::tsql::Translator fresh(datetimes);
                t.start();
                fresh.translate(text);
                if (i > 0)
                    ms.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            std::printf("%-48s %9.3f %9.3f\n", qPrintable(name), median(ms), *std::max_element(ms.begin(), ms.end()));
        } catch (const db::DbError& e) {
            fail(QStringLiteral("translate: ") + name, 0,
                 QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
        }
    }
    std::fflush(stdout);
}

// ====================================================================== contention

// Stations saving into the file at once, each a process of its own
// (order_writer, built beside ward_bench): the wait for the write lock is part
// of every save. A save that cannot get the lock within the stations' time-out
// of 30 s fails; none may, and no station may wait over 10 s for one save.
constexpr double kContendedSave = 10000;

void contentionActions(const QString& dbPath)
{
    printHeader("Saving under contention");
    const int stations = 16, perStation = 40, lines = 10, firstLogin = 9001;
    const QString name =
        QStringLiteral("%1 stations saving %2 %3-line orders each at once").arg(stations).arg(perStation).arg(lines);
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/order_writer");
    if (!QFileInfo::exists(writer)) {
        fail(name, kContendedSave, QStringLiteral("no %1 (build the order_writer target)").arg(writer));
        return;
    }
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int s = 0; s < stations; ++s) {
        auto p = std::make_unique<QProcess>();
        p->start(writer, {dbPath, orders::LabTestOrderPrefix, QString::number(perStation), QString::number(lines),
                          QString::number(firstLogin + s), QStringLiteral("30")});
        procs.push_back(std::move(p));
    }
    std::vector<double> worst;
    int saves = 0, failed = 0, slowStations = 0;
    QStringList problems;
    for (auto& p : procs) {
        p->waitForFinished(-1);
        // "saves <n> failed <n> worst-ms <ms> median-ms <ms>"
        const QStringList f = QString::fromUtf8(p->readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        if (f.size() != 8) {
            problems << QString::fromUtf8(p->readAllStandardError()).simplified().left(200);
            continue;
        }
        saves += f[1].toInt();
        failed += f[3].toInt();
        worst.push_back(f[5].toDouble());
        if (worst.back() > 10000)
            ++slowStations;
    }
    // The stations' orders go again (untimed).
    const QString theirs = QStringLiteral("(SELECT OrderID FROM Orders WHERE LoginID BETWEEN %1 AND %2)")
                               .arg(firstLogin)
                               .arg(firstLogin + stations - 1);
    conn().execute(QStringLiteral("DELETE FROM OrdersDetail WHERE OrderID IN ") + theirs);
    conn().execute(QStringLiteral("DELETE FROM Orders WHERE OrderID IN ") + theirs);
    const QString note =
        QStringLiteral(
            "%1 saves, %2 failed; stations waiting over 10 s: %3 of %4 (median and worst of the stations' worst save)")
            .arg(saves)
            .arg(failed)
            .arg(slowStations)
            .arg(stations);
    if (!problems.isEmpty() || failed > 0 || saves != stations * perStation)
        fail(name, kContendedSave, note + QStringLiteral("; ") + problems.join(QStringLiteral("; ")));
    else
        report(name, kContendedSave, worst, note);
}

// ====================================================================== summary

void summary()
{
    std::printf("\nSummary\n");
    QStringList over, overhead, failed;
    int timed = 0, quick = 0;
    for (const Result& r : g_results) {
        if (r.failed) {
            failed << r.name;
            continue;
        }
        if (r.name.startsWith(QStringLiteral("overhead: "))) {
            if (r.median > r.budget)
                overhead << QStringLiteral("%1 (%2%)").arg(r.name.mid(10)).arg(r.median, 0, 'f', 1);
            continue;
        }
        ++timed;
        if (r.median <= kQuick)
            ++quick;
        if (r.worst > r.budget)
            over << QStringLiteral("%1 (worst %2 ms, budget %3)")
                        .arg(r.name)
                        .arg(r.worst, 0, 'f', 1)
                        .arg(r.budget, 0, 'f', 0);
    }
    std::printf("actions timed: %d; median within %.0f ms: %d of %d\n", timed, kQuick, quick, timed);
    if (over.isEmpty())
        std::printf("actions OVER budget: none\n");
    else {
        std::printf("actions OVER budget: %d\n", int(over.size()));
        for (const QString& o : over)
            std::printf("  %s\n", qPrintable(o));
    }
    if (overhead.isEmpty())
        std::printf("layer overhead OVER %.0f%%: none\n", kOverheadPercent);
    else {
        std::printf("layer overhead OVER %.0f%%: %d\n", kOverheadPercent, int(overhead.size()));
        for (const QString& o : overhead)
            std::printf("  %s\n", qPrintable(o));
    }
    if (!failed.isEmpty()) {
        std::printf("FAILED: %d\n", int(failed.size()));
        for (const QString& f : failed)
            std::printf("  %s\n", qPrintable(f));
    }
    std::fflush(stdout);
}

// The off-screen platform warns about every dialog it sizes; the warning says
// nothing about the figures.
QtMessageHandler g_defaultHandler = nullptr;
void messageFilter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, text);
}

int usage()
{
    std::fprintf(stderr, "usage: ward_bench [--db PATH] [--keep] [--runs N] [--only GROUP,...] [--cpu]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the windows are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // As the programs do at start-up.
    shell::keepFreedMemoryForReuse();

    QElapsedTimer appTimer;
    appTimer.start();
    QApplication app(argc, argv);
    const double appMs = double(appTimer.nsecsElapsed()) / 1e6;
    g_defaultHandler = qInstallMessageHandler(messageFilter);

    QString dbPath;
    bool keep = false;
    QStringList only;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            dbPath = args[++i];
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else if (args[i] == QLatin1String("--cpu"))
            g_cpuTime = true;
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            bool ok = false;
            g_runs = args[++i].toInt(&ok);
            if (!ok || g_runs < 1)
                return usage();
        } else
            return usage();
    }

    // Message boxes are recorded, not shown: a benchmark has nobody to answer them.
    ui::MessageBox::startRecording();

    try {
        std::optional<QTemporaryDir> temp;
        const bool inTemp = dbPath.isEmpty();
        if (inTemp) {
            temp.emplace();
            if (!temp->isValid())
                throw std::runtime_error("cannot create a temporary folder");
            temp->setAutoRemove(!keep);
            dbPath = temp->filePath(QStringLiteral("hospital.db"));
        }
        dbPath = QFileInfo(dbPath).absoluteFilePath();
        if (QFileInfo::exists(dbPath)) {
            std::printf("database: %s (existing)\n", qPrintable(dbPath));
        } else {
            std::printf("building the hospital database at %s ...\n", qPrintable(dbPath));
            std::fflush(stdout);
            QElapsedTimer t;
            t.start();
            demodata::createDatabase(dbPath, demodata::hospitalScale(), 1);
            std::printf("built in %.1f s%s\n", double(t.elapsed()) / 1000,
                        !inTemp || keep ? " (kept)" : " (removed at the end)");
        }

        NativeDb native(dbPath);
        std::printf("rows: %lld orders, %lld lines, %lld patients (%lld admitted), %lld items\n",
                    native.scalar(QStringLiteral("SELECT count(*) FROM Orders")).toLongLong(),
                    native.scalar(QStringLiteral("SELECT count(*) FROM OrdersDetail")).toLongLong(),
                    native.scalar(QStringLiteral("SELECT count(*) FROM gen_PatientsInfo")).toLongLong(),
                    native
                        .scalar(QStringLiteral(
                            "SELECT count(DISTINCT PatientID) FROM data_PatientAdmitInfo WHERE DischargeDate IS NULL"))
                        .toLongLong(),
                    native.scalar(QStringLiteral("SELECT count(*) FROM Items")).toLongLong());
        const Samples samples = pickSamples(native, g_runs + 1);
        std::printf("%d timed runs per action after one warm-up; SQLite %s; Qt %s; Qt platform %s\n", g_runs,
                    sqlite3_libversion(), qVersion(), qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);

        const QString connectionString = QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + dbPath;
        auto wanted = [&only](const char* group) { return only.isEmpty() || only.contains(QLatin1String(group)); };
        // The actions after start-up work through the main connection it opens.
        startupActions(connectionString, appMs);

        if (wanted("saving")) {
            numberingActions();
            const TableCounts before = tableCounts();
            const std::vector<qint64> saved = saveActions(samples);
            printHeader("Removing the saved orders");
            deleteActions(saved, before);
        }

        if (wanted("navigation")) {
            printHeader("Record navigation");
            navigationActions({QStringLiteral("lab-test orders (nursing)"), nursingLabTestBase(), 0, false}, native);
            navigationActions({QStringLiteral("medicine orders (nursing)"), medicineBase(), 0, false}, native);
            navigationActions({QStringLiteral("lab-test orders (laboratory)"), laboratoryBase(), 1, false}, native);
            navigationActions({QStringLiteral("all orders (deletion window)"), deletionBase(), 0, true}, native);
        }

        if (wanted("orders"))
            orderActions(samples);
        if (wanted("nursing"))
            nursingWindowActions(samples);
        if (wanted("lists"))
            listActions(samples);
        if (wanted("departments"))
            departmentActions();
        if (wanted("search"))
            searchActions(samples);
        if (wanted("counter"))
            counterWindowActions();
        if (wanted("deletion"))
            deletionWindowActions();
        if (wanted("contention"))
            contentionActions(dbPath);
        if (wanted("overhead")) {
            overheadActions(native, samples);
            translationCosts(native, samples);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "ward_bench: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ward_bench: %s\n", e.what());
        return 1;
    }

    summary();
    if (shell::MainConnection)
        shell::MainConnection->close();
    return g_failed ? 1 : 0;
}
