/*
 * Fills a new SQLite file with invented hospital data: patients, doctors, rooms, panel companies,
 * products, charges, medicines, staff, admissions and ward orders, sized by a Scale. All
 * randomness comes from one seeded generator whose draws are taken in a fixed order, and all times
 * are counted from an anchor moment at 08:00 of a given day, so a seed and an anchor day always
 * produce the same file. Generator::run writes the reference tables first, because admissions and
 * orders pick from the ids those steps keep in its member lists. createDatabase builds the file
 * beside its target with the schema's indexes dropped during the load, rebuilds them, and only
 * then renames the file over the target.
 */
#include "DemoData.h"

#include "DemoNames.h"
#include "SqliteFile.h"
#include "data/Schema.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ward::demodata {

// A small set for trying the programs by hand. With 40 products, products() makes 20 lab tests, 10
// X-rays and 10 counter services, and the 12 discharged stays split into 2 earlier stays of
// admitted patients and 10 of patients not in the wards now.
Scale demoScale()
{
    return Scale{.patients = 60,
                 .admitted = 20,
                 .discharged = 12,
                 .items = 200,
                 .products = 40,
                 .charges = 40,
                 .orders = 50,
                 .linesPerOrder = 3};
}

// A load of the size of a busy hospital. Here admissions() plans 8000 earlier stays of the 2000
// admitted patients, 32000 stays of other patients and 100 patients with a second stay left open.
Scale hospitalScale()
{
    return Scale{.patients = 50000,
                 .admitted = 2000,
                 .discharged = 40000,
                 .items = 20000,
                 .products = 300,
                 .charges = 200,
                 .orders = 1000000,
                 .linesPerOrder = 3};
}

// Multiplies only the patients, the discharged stays and the orders. Admitted patients, items,
// products and charges keep their single-scale counts, so the wards stay the same size while the
// history grows.
Scale hospitalScale(int times)
{
    Scale s = hospitalScale();
    s.patients *= times;
    s.discharged *= times;
    s.orders *= times;
    return s;
}

namespace {

// ------------------------------------------------------------------ random numbers
// splitmix64: small, fast and the same sequence on every platform and library
// (the standard distributions are not), so a seed always gives the same file.
class Rng {
public:
    // The state comes from the seed through a fixed multiply and add, so each seed gives one fixed
    // sequence.
    explicit Rng(std::uint64_t seed)
        : m_state(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL)
    {}

    // Each call advances the state by a fixed step and then mixes it, so draws depend only on how
    // many came before. Adding, removing or reordering any draw anywhere in Generator changes
    // every row after it for the same seed.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Whole number in [lo, hi].
    std::int64_t range(std::int64_t lo, std::int64_t hi)
    {
        // Needs hi >= lo. lo == hi always gives lo, and range(1, 5) gives one of the five whole
        // numbers 1 to 5.
        return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // size must not be zero; pick and shuffle rely on this too.
    int index(std::size_t size) { return static_cast<int>(next() % size); }
    // The top 53 bits become a fraction in [0, 1), so chance(0) is never true and chance(1) always
    // is.
    bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }
    template <typename Container>
    const auto& pick(const Container& c)
    {
        // The container must not be empty.
        return c[static_cast<std::size_t>(index(c.size()))];
    }
    template <typename T>
    void shuffle(std::vector<T>& v)
    {
        // Walks from the end and swaps each place with a random place at or before it, so each
        // ordering can come out.
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(index(i))]);
    }

private:
    std::uint64_t m_state;
};

// ------------------------------------------------------------------ wall-clock times
// Milliseconds since 1970-01-01 00:00 of the local wall clock. The database
// stores local time as text, so no time zone enters here.
using Millis = std::int64_t;
constexpr Millis kSecond = 1000;
constexpr Millis kMinute = 60 * kSecond;
constexpr Millis kHour = 60 * kMinute;
constexpr Millis kDay = 24 * kHour;

// Days since 1970-01-01 in the proleptic Gregorian calendar, negative before it. The year is
// counted from March, so the leap day falls at its end; for example the first of January 1970
// gives 0 and the second gives 1.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil: civilFromDays(0, y, m, d) sets 1970, 1, 1.
void civilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Rounds towards minus infinity, unlike "/" which rounds towards zero: floorDiv(-1, kDay) is -1
// where -1 / kDay is 0. This keeps times before 1970 on the right day.
Millis floorDiv(Millis a, Millis b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The stored form 'YYYY-MM-DD HH:MM:SS.fff'.
std::string stamp(Millis t)
{
    // For t = 90,000,005 ms, days is 1 and rest is one hour and 5 ms, so the text shows the day
    // after the epoch at 01:00:00.005.
    const std::int64_t days = floorDiv(t, kDay);
    Millis rest = t - days * kDay;
    int y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d.%03d", y, m, d, static_cast<int>(rest / kHour),
                  static_cast<int>(rest / kMinute % 60), static_cast<int>(rest / kSecond % 60),
                  static_cast<int>(rest % kSecond));
    return buf;
}

// Midnight of the day that holds t; orders() stores this as the order date.
Millis startOfDay(Millis t) { return floorDiv(t, kDay) * kDay; }

// ------------------------------------------------------------------ text helpers
std::string upper(std::string_view s)
{
    // Only the ASCII letters a to z change; any other byte is kept.
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

[[gnu::format(printf, 1, 2)]] std::string format(const char* fmt, ...)
{
    // vsnprintf cuts the result to 127 characters.
    char buf[128];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// The n-th title of a pool; past its end the titles repeat with a variant.
std::string poolTitle(std::span<const std::string_view> pool, int n)
{
    const auto size = static_cast<int>(pool.size());
    // Example with a pool of 10 titles: n = 23 takes pool[3], and round 2 appends the second
    // variant after " - ".
    std::string title(pool[static_cast<std::size_t>(n % size)]);
    const int round = n / size;
    if (round > 0) {
        const auto variants = static_cast<int>(names::titleVariants.size());
        title += " - ";
        title += names::titleVariants[static_cast<std::size_t>((round - 1) % variants)];
        // Once the variants are used up, a number counts the passes through them: with 4 variants,
        // round 5 uses the first variant again with " 2". Distinct pool and variant texts thus
        // give a distinct title for every n.
        if (round > variants)
            title += format(" %d", (round - 1) / variants + 1);
    }
    return title;
}

// ------------------------------------------------------------------ generated rows
struct Product {
    int id;
    std::string title;
    // Empty when the product has no sale price; the order lines then carry 0.
    std::optional<double> price;
    int category;
    bool discontinued;
};

// A row of gen_ChargesInfo as orders() needs it; an empty rate means no default rate.
struct Charge {
    int id;
    std::string title;
    std::optional<double> rate;
    bool discontinued;
};

// One stay of a patient. discharge is empty for a stay still open, and room, panel and package are
// empty when none was given.
struct Admission {
    int patient;
    Millis admit;
    std::optional<Millis> discharge;
    Millis stayEnd; // orders of this stay fall before this moment
    int doctor;
    std::optional<int> room;
    std::optional<int> panel;
    std::optional<int> package;
};

// int(kind) indexes the serial and prefix arrays in orders(), so the enumerators must stay in the
// order of those arrays.
enum class Kind { LabTest, XRay, Service, Medicine };

// Category ids of vw_ProductsInfo the programs look for.
constexpr int kXRayCategory = 4;
constexpr int kLabCategory = 7;
constexpr int kCounterServiceCategory = 8;

// Writes every generated table through one open SqliteFile. The member lists carry the ids and
// titles that later steps pick from.
class Generator {
public:
    // anchor is the local wall-clock moment that counts as now; every admission and order lies
    // before it.
    Generator(SqliteFile& db, const Scale& s, unsigned seed, Millis anchor)
        : m_db(db)
        , m_s(s)
        , m_rng(seed)
        , m_anchor(anchor)
    {}

    // The order is required: admissions() picks from the doctors, rooms, panels and packages
    // filled earlier, and orders() needs the admissions, products, services, medicines and nurses.
    // It also fixes the order in which the random draws are taken.
    void run()
    {
        sectorsAndParties();
        roomsPanelsPackages();
        products();
        charges();
        items();
        startupTables();
        patients();
        admissions();
        orders();
    }

private:
    void sectorsAndParties();
    void roomsPanelsPackages();
    void products();
    void charges();
    void items();
    void startupTables();
    void patients();
    void admissions();
    void orders();

    // Two draws, first name then last name.
    std::string personName()
    {
        std::string name(m_rng.pick(names::firstNames));
        name += ' ';
        name += m_rng.pick(names::lastNames);
        return name;
    }

    SqliteFile& m_db;
    Scale m_s;
    Rng m_rng;
    // 08:00 of the anchor day, as createDatabase computes it.
    Millis m_anchor;

    std::vector<int> m_doctors;     // active doctors
    int m_retiredDoctor = 0;        // a discontinued doctor
    std::vector<int> m_rooms;       // active rooms
    std::vector<int> m_closedRooms; // discontinued rooms
    std::vector<int> m_panels;      // active panel companies
    int m_closedPanel = 0;
    std::vector<int> m_packages;
    std::vector<Product> m_labTests, m_xRays; // active, for new lines
    std::vector<Charge> m_services;           // active, ids above 30
    std::vector<std::string> m_medicines;     // item titles
    std::vector<int> m_nurses;                // employee codes that save orders
    std::vector<Admission> m_admissions;      // in AdmitID order
};

// Five sectors, then the doctors and four further parties. Party ids run 1..doctors for the
// doctors and continue after them.
void Generator::sectorsAndParties()
{
    Statement sector(m_db.handle(),
                     "INSERT INTO gen_SectorInfo (SectorID, SectorTitle, ShowInReceipt) VALUES (?, ?, ?)");
    sector.run(1, "Consultants", 1);
    sector.run(2, "Visiting Consultants", 1);
    sector.run(3, "Medical Suppliers", 0);
    sector.run(4, "Outside Laboratories", 0);
    sector.run(5, "Staff Accounts", 0);

    Statement party(m_db.handle(),
                    "INSERT INTO gen_PartiesInfo (PartyID, PartyTitle, SectorID, Discontinue) VALUES (?, ?, ?, ?)");
    // At least 8 doctors, so 7 stay active to choose from: the demo has 8, the hospital scale 50.
    const int doctors = std::max(8, m_s.admitted / 40);
    for (int id = 1; id <= doctors; ++id) {
        const bool retired = id == doctors; // the last doctor has left the hospital
        // Every fourth doctor belongs to sector 2, the visiting consultants.
        party.run(id, "Dr. " + personName(), id % 4 == 0 ? 2 : 1, retired ? 1 : 0);
        if (retired)
            m_retiredDoctor = id;
        else
            m_doctors.push_back(id);
    }
    // Parties that are not doctors: suppliers, a laboratory and a staff account.
    int id = doctors;
    // With 8 doctors these four parties get ids 9 to 12.
    party.run(++id, "Northgate Pharma Distributors", 3, 0);
    party.run(++id, "Kestrel Surgical Supplies", 3, 0);
    party.run(++id, "Brightwell Diagnostics", 4, 0);
    party.run(++id, "Staff Welfare Account", 5, 0);
}

// Rooms, panel companies and packages, keeping active and closed ids apart so admissions() can
// give most stays active ones and a few the closed ones.
void Generator::roomsPanelsPackages()
{
    Statement room(m_db.handle(), "INSERT INTO gen_RoomInfo (RoomID, RoomTitle, Discontinue) VALUES (?, ?, ?)");
    // At least 10 rooms, so room 10 is always a closed one.
    const int rooms = std::max(10, m_s.admitted / 4);
    for (int id = 1; id <= rooms; ++id) {
        std::string title;
        bool closed = id % 10 == 0; // one in ten rooms is no longer in use
        if (closed)
            title = format("Old Block Room %d", id);
        else if (id <= 2)
            title = format("ICU-%d", id);
        else if (id == 3)
            title = "CCU-1";
        else if (id % 5 == 0)
            title = format("Ward %c-%02d", 'A' + (id / 50) % 6, id % 50);
        else
            title = format("Room %d%02d", 1 + id / 40, id % 40);
        // The closed check comes first, so room 10 becomes "Old Block Room 10" rather than a ward.
        // Otherwise id 5 gives "Ward A-05", id 55 "Ward B-05", id 7 "Room 107" and id 41 "Room
        // 201".
        room.run(id, title, closed ? 1 : 0);
        (closed ? m_closedRooms : m_rooms).push_back(id);
    }

    // Six companies with ids 1 to 6; company 5 is the closed one.
    Statement panel(m_db.handle(),
                    "INSERT INTO PanelCompany (PanelCompanyID, PanelCompanyName, Discontinue) VALUES (?, ?, ?)");
    const char* panels[] = {"Meridian Health Assurance", "Harbor Life Insurance", "Civic Employees Welfare Fund",
                            "Northstar Mutual",          "Old Valley Insurance",  "Larkspur Corporate Care"};
    for (int id = 1; id <= 6; ++id) {
        const bool closed = id == 5;
        panel.run(id, panels[id - 1], closed ? 1 : 0);
        if (closed)
            m_closedPanel = id;
        else
            m_panels.push_back(id);
    }

    Statement package(m_db.handle(), "INSERT INTO Packages (PackageID, PackageName) VALUES (?, ?)");
    const char* packages[] = {"General Ward", "Maternity", "Cardiac Care", "Day Surgery"};
    for (int id = 1; id <= 4; ++id) {
        package.run(id, packages[id - 1]);
        m_packages.push_back(id);
    }
}

// Three categories, then lab tests, X-rays and counter services with consecutive ids in that
// order. Only the active lab tests and X-rays are kept for order lines.
void Generator::products()
{
    Statement category(m_db.handle(), "INSERT INTO gen_ProductCategory (CategoryID, CategoryTitle) VALUES (?, ?)");
    category.run(kXRayCategory, "X-RAY");
    category.run(kLabCategory, "LAB TEST");
    category.run(kCounterServiceCategory, "HOSPITAL SERVICE");

    Statement product(m_db.handle(),
                      "INSERT INTO gen_ProductsInfo (ProductID, ProductTitle, ProductCode, SalePrice, CategoryID, "
                      "GroupID, Discontinue) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // With 40 products: 20 lab tests, 10 X-rays and 10 services. The three floors of 2 mean fewer
    // than 6 products would still create at least 6 rows, which is why createDatabase refuses
    // fewer than 6.
    const int labs = std::max(2, m_s.products / 2);
    const int xrays = std::max(2, m_s.products / 4);
    const int services = std::max(2, m_s.products - labs - xrays);

    int id = 0;
    auto add = [&](int count, int categoryId, std::span<const std::string_view> pool, const char* codePrefix, int group,
                   int lo, int hi, int step, std::vector<Product>* keep) {
        for (int n = 0; n < count; ++n) {
            // The price is a multiple of step between lo and hi: lab tests draw 50 times a number
            // from 4 to 120, so 200 to 6000. With only 2 of a kind, 3 % count is 1, so the second
            // is the discontinued one.
            Product p{++id, poolTitle(pool, n), double(step * m_rng.range(lo / step, hi / step)), categoryId,
                      n == 3 % count};                    // the fourth of each kind is discontinued
            if (n == 2 % count || (n > 0 && n % 37 == 0)) // a price nobody has entered yet
                p.price.reset();
            else if (n % 7 == 1) // some prices carry decimals
                *p.price += 0.5;
            // Codes count from 1 within each kind, such as LT001, and the group cycles through
            // three ids from the kind's base.
            product.run(p.id, p.title, format("%s%03d", codePrefix, n + 1), p.price, p.category, group + n % 3,
                        p.discontinued ? 1 : 0);
            if (keep && !p.discontinued)
                keep->push_back(std::move(p));
        }
    };
    add(labs, kLabCategory, names::labTests, "LT", 1, 200, 6000, 50, &m_labTests);
    add(xrays, kXRayCategory, names::xRays, "XR", 10, 500, 4000, 100, &m_xRays);
    add(services, kCounterServiceCategory, names::counterServices, "SV", 20, 100, 3000, 50, nullptr);
}

// General charges and hospital services. Only the active services are kept, and their ids are the
// ones order lines use.
void Generator::charges()
{
    // Ids up to 30 are general charges; the hospital services start at 31.
    Statement charge(m_db.handle(),
                     "INSERT INTO gen_ChargesInfo (ChargesID, ChargesTitle, DefaultRate, Remarks, Discontinue) "
                     "VALUES (?, ?, ?, ?, ?)");
    // With 40 charges, 10 general ones take ids 21 to 30 and 30 services take ids 31 to 60. With
    // the minimum of 5 there are 2 general ones (ids 29 and 30) and 3 services.
    const int general = std::clamp(m_s.charges / 4, 2, 10);
    const int services = std::max(3, m_s.charges - general);
    for (int n = 0; n < general; ++n) {
        const int id = 31 - general + n; // e.g. 21 .. 30, so 26..30 lie above 25 but not above 30
        charge.run(id, poolTitle(names::generalCharges, n), double(50 * m_rng.range(2, 40)), null, 0);
    }
    const char* remarks[] = {"per session", "per hour", "per day", "per visit"};
    for (int n = 0; n < services; ++n) {
        // The rate is a multiple of 10 from 50 to 3000. With only 3 services, 4 % 3 is 1, so the
        // second is withdrawn.
        Charge c{31 + n, poolTitle(names::hospitalServices, n), double(10 * m_rng.range(5, 300)),
                 n == 4 % services};                     // one service is withdrawn
        if (n == 2 % services || (n > 0 && n % 41 == 0)) // no default rate
            c.rate.reset();
        std::optional<std::string> remark;
        if (n % 3 == 0)
            remark = remarks[n / 3 % 4];
        charge.run(c.id, c.title, c.rate, remark, c.discontinued ? 1 : 0);
        if (!c.discontinued)
            m_services.push_back(std::move(c));
    }
}

// Medicine items with ids 1..items and codes MDnnnnn. Their titles, not their ids, go into the
// medicine order lines.
void Generator::items()
{
    // Invented medicine names: a stem from three syllable pools, then a
    // strength and a dosage form. Every (stem, strength, form) is unique.
    std::vector<std::string> stems;
    for (auto head : names::medicineHeads)
        for (auto link : names::medicineLinks)
            for (auto tail : names::medicineTails)
                stems.push_back(std::string(head) + std::string(link) + std::string(tail));
    // Both shuffles draw from the generator, so the same seed gives the same medicine names.
    m_rng.shuffle(stems);
    std::vector<std::pair<int, int>> variants;
    for (int s = 0; s < int(names::strengths.size()); ++s)
        for (int f = 0; f < int(names::dosageForms.size()); ++f)
            variants.emplace_back(s, f);
    m_rng.shuffle(variants);
    // The count must fit the distinct (stem, variant) pairs available.
    if (std::size_t(m_s.items) > stems.size() * variants.size())
        throw std::runtime_error("too many items requested");

    Statement item(m_db.handle(), "INSERT INTO Items (ItemID, ItemTitle, ItemCode) VALUES (?, ?, ?)");
    for (int n = 0; n < m_s.items; ++n) {
        // Stem n % S with variant (n / S + n % S) % V: varied and never repeated.
        const std::size_t stem = std::size_t(n) % stems.size();
        // Example with 100 stems and 6 variants: n = 5 takes stem 5 with variant 5, and n = 105
        // takes stem 5 with variant 0. Because items never exceed stems times variants, n / S
        // stays below V and no pair repeats.
        const auto& [s, f] = variants[(std::size_t(n) / stems.size() + stem) % variants.size()];
        const std::string title = stems[stem] + " " + std::string(names::strengths[std::size_t(s)]) + " "
                                  + std::string(names::dosageForms[std::size_t(f)]);
        std::optional<std::string> code;
        // These are items 8, 58, 108 and so on.
        if (n % 50 != 7) // a few items were never given a code
            code = format("MD%05d", n + 1);
        item.run(n + 1, title, code);
        m_medicines.push_back(title);
    }
}

// Staff logins, the two sessions, company details and the fixed program settings.
void Generator::startupTables()
{
    Statement employee(m_db.handle(),
                       "INSERT INTO Employees (EmployeeCode, EmployeeName, LoginName, Password, Discontinue) "
                       "VALUES (?, ?, ?, ?, ?)");
    employee.run(1, "Administrator", "admin", "Admin1", 0);
    employee.run(2, "Nurse " + personName(), "nurse", "Nurse1", 0);
    employee.run(3, "Cashier " + personName(), "counter", "Counter1", 0);
    employee.run(4, "Lab Technician " + personName(), "lab", "Lab1", 0);
    employee.run(5, "Pharmacist " + personName(), "pharmacy", "Pharmacy1", 0);
    employee.run(6, "Nurse " + personName(), "former", "Former1", 1);
    m_nurses.push_back(2);
    // One extra nurse per 50 admitted patients, with codes from 7 on: none for the demo, 40 for
    // the hospital scale. m_nurses always holds at least code 2.
    const int extraNurses = m_s.admitted / 50;
    for (int n = 0; n < extraNurses; ++n) {
        const int code = 7 + n;
        employee.run(code, "Nurse " + personName(), format("nurse%d", n + 2), format("Nurse%d", n + 2), 0);
        m_nurses.push_back(code);
    }

    // Sessions run from 1 July; the current one holds the anchor day.
    int y;
    unsigned m, d;
    civilFromDays(floorDiv(m_anchor, kDay), y, m, d);
    // An anchor in March of year Y gives from = Y - 1, so the current session is "Y-1 - Y" from 1
    // July of Y - 1 and the earlier one starts a year before.
    const int from = m >= 7 ? y : y - 1;
    Statement session(
        m_db.handle(),
        "INSERT INTO SessionInfo (SessionID, SessionTitle, SessionFrom, CurrentSession) VALUES (?, ?, ?, ?)");
    session.run(1, format("%d-%d", from - 1, from), stamp(daysFromCivil(from - 1, 7, 1) * kDay), 0);
    session.run(2, format("%d-%d", from, from + 1), stamp(daysFromCivil(from, 7, 1) * kDay), 1);

    // One CompanyInfo row and one gen_AppConfig row, given positionally in the table's column
    // order.
    m_db.exec("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES "
              "('Tarvel General Hospital', '12 Linden Road, Tarvel - Phone 041-555 0100');"
              "INSERT INTO gen_AppConfig VALUES "
              "(1001, 3001, 5001, 5002, 5003, 4005, 0, 0, 1, 0, 1, 'Style A', 'Style A', 'Style A', "
              "'Style B', 'Style A', 720, 720);");
}

// Patients with ids 1..patients, with names, ages and addresses drawn in the order written.
void Generator::patients()
{
    Statement patient(
        m_db.handle(),
        "INSERT INTO gen_PatientsInfo (PatientID, PatientName, Age, PhoneNo, Address) VALUES (?, ?, ?, ?, ?)");
    for (int id = 1; id <= m_s.patients; ++id) {
        // One draw per statement keeps the sequence independent of the
        // order in which a compiler evaluates function arguments.
        const std::string name = personName();
        const int age = int(m_rng.range(1, 90));
        std::optional<std::string> phone;
        // About one patient in twenty has no phone number.
        if (!m_rng.chance(0.05)) {
            const int network = int(m_rng.range(0, 49));
            phone = format("03%02d-555%04d", network, int(m_rng.range(0, 9999)));
        }
        const int house = int(m_rng.range(1, 400));
        const int street = int(m_rng.range(1, 60));
        const std::string address =
            format("House %d, Street %d, ", house, street) + std::string(m_rng.pick(names::areas));
        patient.run(id, name, age, phone, address);
    }
}

// Builds current, doubled and past stays, sorts them by admission time and inserts them with ids
// in that order. It keeps them so orders() can place orders inside each stay.
void Generator::admissions()
{
    // Which patients: a shuffled list; the first are in the wards now, the
    // next have only been admitted in the past, the rest were never admitted.
    std::vector<int> order(std::size_t(m_s.patients));
    std::iota(order.begin(), order.end(), 1);
    m_rng.shuffle(order);

    // A fifth of the discharged stays go to patients now admitted, the rest to others. With nobody
    // admitted, all go to others, and the modulo below is never taken with zero.
    const int pastOfAdmitted = m_s.admitted > 0 ? m_s.discharged / 5 : 0;
    const int pastOfOthers = m_s.discharged - pastOfAdmitted;
    // The other stays cycle over at most this many patients, who follow the admitted ones in the
    // shuffled list.
    const int dischargedOnly = std::min(pastOfOthers, m_s.patients - m_s.admitted);
    if (pastOfOthers > 0 && dischargedOnly <= 0)
        throw std::runtime_error("discharged admissions need patients who are not admitted");
    // The first admitted patients, one in twenty but at least one, also get an older stay that is
    // still open.
    const int twiceAdmitted = m_s.admitted > 0 ? std::max(1, m_s.admitted / 20) : 0;

    // Every stay draws doctor and room, then with 60% a panel and with 50% a package, always in
    // this order.
    auto fill = [&](Admission& a) {
        a.doctor = m_rng.pick(m_doctors);
        a.room = m_rng.pick(m_rooms);
        if (m_rng.chance(0.6))
            a.panel = m_rng.pick(m_panels);
        if (m_rng.chance(0.5))
            a.package = m_rng.pick(m_packages);
    };
    auto current = [&](int patient, Millis admit) {
        Admission a{patient, admit, std::nullopt, m_anchor, 0, {}, {}, {}};
        fill(a);
        return a;
    };
    auto past = [&](int patient) {
        // Admitted between about three years and twelve days ago.
        const Millis admit = m_anchor - m_rng.range(12 * kDay, 3 * 365 * kDay);
        // A stay lasts from six hours to fifteen days but ends at least a day before the anchor.
        // As admit lies at least twelve days back, discharge always comes after admit.
        const Millis discharge = std::min(admit + m_rng.range(6 * kHour, 15 * kDay), m_anchor - kDay);
        Admission a{patient, admit, discharge, discharge, 0, {}, {}, {}};
        fill(a);
        return a;
    };

    std::vector<Admission> all;
    for (int n = 0; n < m_s.admitted; ++n) {
        const int patient = order[std::size_t(n)];
        // Most stays began within the last ten days, a few long ones within two months.
        const Millis admit =
            m_anchor - (m_rng.chance(0.1) ? m_rng.range(10 * kDay, 60 * kDay) : m_rng.range(2 * kHour, 10 * kDay));
        Admission a = current(patient, admit);
        // The older stay is pushed before its newer one, so the four last entries below are always
        // stays of this loop.
        if (n < twiceAdmitted) {
            // An older admission that was never closed; the newer one counts.
            Admission old = current(patient, admit - m_rng.range(20 * kDay, 90 * kDay));
            old.stayEnd = admit;
            all.push_back(old);
        }
        all.push_back(a);
    }
    // The odd cases every program has to live with: a doctor who has left, a
    // room that is closed, a panel company no longer served, a bed not yet given.
    if (m_s.admitted >= 4) {
        // These four changes touch only current stays of the last admitted patients.
        Admission& last = all.back();
        last.doctor = m_retiredDoctor;
        all[all.size() - 2].room = m_closedRooms.empty() ? std::nullopt : std::optional<int>(m_closedRooms.front());
        all[all.size() - 3].panel = m_closedPanel;
        all[all.size() - 4].room.reset();
    }
    // Past stays of admitted patients go round the first admitted patients in turn.
    for (int n = 0; n < pastOfAdmitted; ++n)
        all.push_back(past(order[std::size_t(n % m_s.admitted)]));
    // Each of these patients gets every dischargedOnly-th past stay, so some have several.
    for (int n = 0; n < pastOfOthers; ++n)
        all.push_back(past(order[std::size_t(m_s.admitted + n % dischargedOnly)]));

    // Admission ids follow the admission time, as they would have been entered.
    std::stable_sort(all.begin(), all.end(), [](const Admission& a, const Admission& b) { return a.admit < b.admit; });

    Statement insert(m_db.handle(),
                     "INSERT INTO data_PatientAdmitInfo (AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, RoomID, "
                     "PanelCompanyID, PackageID, DischargeDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t n = 0; n < all.size(); ++n) {
        const Admission& a = all[n];
        // Ids start at 1 in sorted order, and the voucher text repeats the id, such as AD-7.
        const int id = int(n) + 1;
        std::optional<std::string> discharge;
        if (a.discharge)
            discharge = stamp(*a.discharge);
        insert.run(id, format("AD-%d", id), stamp(a.admit), a.patient, a.doctor, a.room, a.panel, a.package, discharge);
    }
    m_admissions = std::move(all);
}

// Plans every order's stay and moment first, sorts them by time, then writes orders and their
// lines. Order ids are thereby given in entry-time order, and the row id of each order ties its
// lines to it.
void Generator::orders()
{
    // Zero orders is allowed; orders need admissions only when some are asked for.
    if (m_s.orders <= 0)
        return;
    if (m_admissions.empty())
        throw std::runtime_error("orders need at least one admission");

    // Each order belongs to a stay and falls within it; ids follow entry time.
    struct Slot {
        Millis at;
        int admission;
    };
    std::vector<Slot> planned(std::size_t(m_s.orders));
    for (auto& slot : planned) {
        slot.admission = m_rng.index(m_admissions.size());
        const Admission& a = m_admissions[std::size_t(slot.admission)];
        const Millis from = a.admit + 20 * kMinute;
        // Between 20 minutes after admission and stayEnd, stayEnd excluded. A stay too short for
        // that gets its orders at the admission moment itself.
        slot.at = from < a.stayEnd ? m_rng.range(from, a.stayEnd - 1) : a.admit;
    }
    // Stable, so two orders at the same millisecond keep the order in which they were planned.
    std::stable_sort(planned.begin(), planned.end(), [](const Slot& a, const Slot& b) { return a.at < b.at; });

    Statement order(m_db.handle(),
                    "INSERT INTO Orders (OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, Remarks, "
                    "OrderType, Status, LoginID, EntryDateTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement line(m_db.handle(),
                   "INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes, OrderStatus) VALUES (?, ?, ?, ?, ?)");

    // Per-kind counters, so each kind numbers its orders from 1: LT-1, LT-2 and so on.
    int serial[4] = {0, 0, 0, 0};
    const char* prefixes[4] = {"LT-", "XR-", "HS-", "MO-"};
    // Lines per order are drawn from 1 to 2 * linesPerOrder - 1, which averages linesPerOrder: 3
    // gives 1 to 5.
    const int maxLines = std::max(1, 2 * m_s.linesPerOrder - 1);
    std::vector<int> chosen;

    for (const Slot& slot : planned) {
        const Admission& a = m_admissions[std::size_t(slot.admission)];
        // 35% lab tests, 15% X-rays, 20% services, 30% medicines.
        const int roll = int(m_rng.range(0, 99));
        const Kind kind = roll < 35   ? Kind::LabTest
                          : roll < 50 ? Kind::XRay
                          : roll < 70 ? Kind::Service
                                      : Kind::Medicine;
        const int k = int(kind);

        // Orders of the last three days of a current stay are mostly still
        // open; everything older has been dealt with.
        const bool recent = !a.discharge && slot.at >= m_anchor - 3 * kDay;
        // Only orders of stays still open can be recent, so every order of a discharged stay
        // counts as dealt with.
        const bool pending = recent && m_rng.chance(0.7);
        int status = 0;
        switch (kind) {
        case Kind::LabTest:
            // A quarter of the open lab tests still wait at the counter
            // (saved by the nurse), the rest have been sent to the laboratory.
            status = !pending ? 2 : serial[k] % 4 == 3 ? 0 : 1;
            break;
        case Kind::XRay:
        case Kind::Service:
            status = pending ? 0 : 3;
            break;
        case Kind::Medicine:
            status = pending ? 0 : 1;
            break;
        }
        const bool cancellation = m_rng.chance(0.01);
        // Incremented only after the status above was chosen.
        const std::string orderNo = prefixes[k] + std::to_string(++serial[k]);

        const std::string_view remarks = m_rng.pick(names::orderRemarks);
        const int orderType = m_rng.chance(0.1) ? 1 : 0;
        const int nurse = m_rng.pick(m_nurses);
        // OrderDate holds midnight of the order's day and EntryDateTime the full moment. Doctor,
        // room and panel are copied from the stay.
        order.run(orderNo, stamp(startOfDay(slot.at)), a.patient, a.doctor, a.room, a.panel, remarks, orderType, status,
                  nurse, stamp(slot.at));
        // The id SQLite just gave the order row; the detail rows below refer to it.
        const std::int64_t orderId = m_db.lastInsertId();

        const std::size_t pool = kind == Kind::LabTest   ? m_labTests.size()
                                 : kind == Kind::XRay    ? m_xRays.size()
                                 : kind == Kind::Service ? m_services.size()
                                                         : m_medicines.size();
        // Capped at the pool size so that distinct picks exist. An empty pool gives no lines, and
        // index() is then never called with zero.
        const int lines = std::min<int>(int(m_rng.range(1, maxLines)), int(pool));
        chosen.clear();
        // Draws until the wanted number of different entries are found.
        while (int(chosen.size()) < lines) {
            const int pick = m_rng.index(pool);
            if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end())
                chosen.push_back(pick);
        }
        // A cancellation negates the Qty of each line of the order.
        const double sign = cancellation ? -1.0 : 1.0;
        for (int pick : chosen) {
            // Each lab, X-ray or service line is decided apart from the order's own status: 70% of
            // lines of recent orders stay open (0), the others are done (1). Medicine lines are
            // always open.
            const bool open = kind == Kind::Medicine || (recent && m_rng.chance(0.7));
            switch (kind) {
            case Kind::LabTest:
            case Kind::XRay: {
                const Product& p = kind == Kind::LabTest ? m_labTests[std::size_t(pick)] : m_xRays[std::size_t(pick)];
                const std::string notes = upper(p.title) + " " + std::string(m_rng.pick(names::lineNotes));
                // The product id goes to ItemID and its price, or 0 without one, to Qty. The notes
                // start with the upper-case title.
                line.run(orderId, p.id, sign * p.price.value_or(0.0), notes, open ? 0 : 1);
                break;
            }
            case Kind::Service: {
                const Charge& c = m_services[std::size_t(pick)];
                const std::string notes = upper(c.title) + " " + std::string(m_rng.pick(names::lineNotes));
                line.run(orderId, c.id, sign * c.rate.value_or(0.0), notes, open ? 0 : 1);
                break;
            }
            case Kind::Medicine: {
                // Duplicates in this list make 1 and 10 more likely than the other quantities.
                static constexpr std::array<double, 12> quantities{1, 1, 2, 3, 5, 10, 10, 14, 20, 30, 2.5, 0.5};
                std::string text = upper(m_medicines[std::size_t(pick)]);
                const auto dosage = m_rng.pick(names::dosages);
                if (!dosage.empty())
                    text += " " + std::string(dosage);
                const double quantity = m_rng.pick(quantities);
                // A medicine line has no ItemID: the upper-case item title, with a dosage unless
                // the drawn one is empty, goes into Notes.
                line.run(orderId, null, sign * quantity, text, 0);
                break;
            }
            }
        }
    }
}

// The schema the programs check and upgrade files against, built in.
std::string readSchema() { return schema::schemaText().toStdString(); }

// A missing file is not an error; any failure is ignored.
void removeIfThere(const std::filesystem::path& p)
{
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

} // namespace

// Throws std::runtime_error naming the path and the reason, on bad input or any failure while
// building. A failed build leaves no half-written file behind.
void createDatabase(const QString& path, const Scale& s, unsigned seed, const QDate& anchorDay)
{
    const std::string target = path.toStdString();
    auto fail = [&](const std::string& why) {
        return std::runtime_error("Cannot create the database file '" + target + "': " + why);
    };
    if (path.isEmpty())
        throw fail("no file name given");
    if (!anchorDay.isValid())
        throw fail("invalid anchor day");
    // The lower bounds are what the generator needs: products and charges below these would make
    // more rows than asked for, and admitted may not exceed the patients.
    if (s.patients < 1 || s.admitted < 0 || s.discharged < 0 || s.admitted > s.patients || s.items < 1 || s.products < 6
        || s.charges < 5 || s.orders < 0 || s.linesPerOrder < 1)
        throw fail("the requested scale is not usable");

    const std::string schema = readSchema();
    // The anchor is 08:00 on the anchor day.
    const Millis anchor =
        daysFromCivil(anchorDay.year(), unsigned(anchorDay.month()), unsigned(anchorDay.day())) * kDay + 8 * kHour;

    // Build beside the target and move it into place at the end, so that a
    // failed build leaves any previous file as it was.
    const std::filesystem::path finalPath(target);
    const std::filesystem::path buildPath(target + ".building");
    removeIfThere(buildPath);
    try {
        // Opens the side file, which removeIfThere has just cleared, so the schema starts on an
        // empty file.
        SqliteFile db(buildPath.string());
        // Bulk-load settings for this connection only; none persists in the file.
        db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -262144; "
                "PRAGMA temp_store = MEMORY;");
        db.exec("BEGIN");
        // The same schema text the programs check files against, so a new file carries the indexes
        // they expect.
        db.exec(schema);
        // Load into bare tables and build the indexes afterwards: much faster
        // than keeping them up to date row by row.
        std::vector<std::string> indexes;
        {
            Statement list(
                db.handle(),
                "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
            std::vector<std::string> names;
            while (list.step()) {
                names.push_back(list.columnText(0));
                indexes.push_back(list.columnText(1));
            }
            // Reset before the drops so that the reading statement is no longer running while the
            // schema changes.
            list.reset();
            for (const auto& name : names)
                db.exec("DROP INDEX \"" + name + "\"");
        }
        Generator(db, s, seed, anchor).run();
        // Building the indexes after the load also checks UNIQUE indexes against all the generated
        // rows at once.
        for (const auto& sql : indexes)
            db.exec(sql);
        db.exec("COMMIT");
        db.close();
    } catch (const std::exception& e) {
        // Removes the half-built file and rethrows with the path prepended.
        removeIfThere(buildPath);
        throw fail(e.what());
    }

    // A stale write-ahead log next to the new file would be replayed into it.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        removeIfThere(target + companion);
    std::error_code ec;
    // The rename replaces any existing file at the target. Should it fail, the build file is
    // removed and the target is left as it was.
    std::filesystem::rename(buildPath, finalPath, ec);
    if (ec) {
        removeIfThere(buildPath);
        throw fail(ec.message());
    }
}

// Anchors on today, so the same seed gives another file on another day.
void createDatabase(const QString& path, const Scale& s, unsigned seed)
{
    createDatabase(path, s, seed, QDate::currentDate());
}

} // namespace ward::demodata
