// The six order entry windows: what each says, writes and looks up.
#include "nursing/OrderEntryForm.h"
#include "nursing/WindowParts.h"

namespace ward::nursing {

namespace {

// What a kind of order (lab tests, X-rays, services) fixes for both of its windows.
struct Kind {
    // Fields that both windows of a kind take over unchanged from row(); each window differs only
    // in its texts and its cancellation flag.
    QString prefix;
    // Lab tests carry orders::OrderSentToLab; X-rays and hospital services carry
    // orders::OrderPending.
    int status;
    // For tests and X-rays the shown and bound fields are ProductTitle and ProductID; for services
    // they are Srvs_Title and Srvs_ID.
    QString shownField;
    QString boundField;
    // SalePrice for lab tests and X-rays, DefaultRate for hospital services.
    RateLookUp rateLookUp;
    ItemSearch itemSearch;
    // Lab tests use 7, X-rays 4 and hospital services 0, with the same ItemSearch::Tests search
    // for the first two.
    int categoryId;
    QString missingMessage;
    QString duplicateMessage;
    // True only for hospital services.
    bool serviceLines;
    QString newCaption;
    // A colour in the &H00BBGGRR& form of WindowParts.h: light yellow, light green or light pink
    // per kind.
    quint32 inputBackColor;
    // The rate column reads "@Rate" for tests and X-rays and "Rate" for services.
    QString rateHeader;
};

// What one window of a kind says, and whether it is the cancellation twin.
struct Window {
    // The name registerWindows() registers and the work-list buttons open, e.g. frm_LabTests2.
    const char* name;
    const char* caption;
    const char* heading;
    const char* linesLabel;  // over the entry row
    const char* linesHeader; // grid column 2
    // Set only on the three "2" windows; it turns the heading blue, the total red and the sign
    // negative.
    bool cancellation;
};

// Merges a kind and a window into one instance. Only the cancellation flag changes behaviour:
// heading kBlue instead of kNavy, total kRed instead of kWhite, sign -1 instead of 1. Example:
// xRays with frm_XRay2 gives prefix XRayOrderPrefix, categoryId 4, status OrderPending and sign
// -1.
OrderEntryInstance row(const Kind& k, const Window& w)
{
    OrderEntryInstance i;
    // The window texts are plain Latin-1 literals, so they are read as Latin-1.
    i.windowName = QLatin1String(w.name);
    i.look.caption = QString::fromLatin1(w.caption);
    i.look.heading = QString::fromLatin1(w.heading);
    i.look.headingColor = w.cancellation ? kBlue : kNavy;
    i.look.linesLabel = QString::fromLatin1(w.linesLabel);
    i.look.newCaption = k.newCaption;
    i.look.inputBackColor = k.inputBackColor;
    i.look.totalColor = w.cancellation ? kRed : kWhite;
    i.linesHeader = QString::fromLatin1(w.linesHeader);
    i.rateHeader = k.rateHeader;
    i.prefix = k.prefix;
    i.status = k.status;
    i.sign = w.cancellation ? -1 : 1;
    i.shownField = k.shownField;
    i.boundField = k.boundField;
    i.rateLookUp = k.rateLookUp;
    i.itemSearch = k.itemSearch;
    i.categoryId = k.categoryId;
    i.missingMessage = k.missingMessage;
    i.duplicateMessage = k.duplicateMessage;
    i.serviceLines = k.serviceLines;
    return i;
}

} // namespace

// The table is built once, on the first call, by the lambda below; C++ makes that first
// initialisation of a function-local static run only once even across threads. The returned
// reference, and pointers into it, stay valid until the program ends, which registerWindows()
// relies on.
const std::vector<OrderEntryInstance>& orderEntryInstances()
{
    static const std::vector<OrderEntryInstance> table = [] {
        // Each of the three kinds is used twice below, once for the order window and once for its
        // cancellation twin.
        const Kind labTests{
            .prefix = orders::LabTestOrderPrefix,
            .status = orders::OrderSentToLab,
            .shownField = QStringLiteral("ProductTitle"),
            .boundField = QStringLiteral("ProductID"),
            .rateLookUp = RateLookUp::SalePrice,
            .itemSearch = ItemSearch::Tests,
            .categoryId = 7,
            .missingMessage = QStringLiteral(" Lab Tests / Details Notes is Missing..."),
            .duplicateMessage = QStringLiteral("This Test Detail has Been Already Entered..."),
            .serviceLines = false,
            .newCaption = QStringLiteral("Enter &New Test Order"),
            .inputBackColor = kLightYellow,
            .rateHeader = QStringLiteral("@Rate"),
        };
        const Kind xRays{
            .prefix = orders::XRayOrderPrefix,
            .status = orders::OrderPending,
            .shownField = QStringLiteral("ProductTitle"),
            .boundField = QStringLiteral("ProductID"),
            .rateLookUp = RateLookUp::SalePrice,
            .itemSearch = ItemSearch::Tests,
            .categoryId = 4,
            .missingMessage = QStringLiteral(" X-Rays Tests / Details Notes is Missing..."),
            .duplicateMessage = QStringLiteral("This X-Ray Detail has Been Already Entered..."),
            .serviceLines = false,
            .newCaption = QStringLiteral("Enter &New X-Ray Order"),
            .inputBackColor = kLightGreen,
            .rateHeader = QStringLiteral("@Rate"),
        };
        const Kind hospitalServices{
            .prefix = orders::ServiceOrderPrefix,
            .status = orders::OrderPending,
            .shownField = QStringLiteral("Srvs_Title"),
            .boundField = QStringLiteral("Srvs_ID"),
            .rateLookUp = RateLookUp::DefaultRate,
            .itemSearch = ItemSearch::HospitalServices,
            .categoryId = 0,
            .missingMessage = QStringLiteral(" Hospital Services Details Notes is Missing..."),
            .duplicateMessage = QStringLiteral("This Hospital Services Detail has Been Already Entered..."),
            .serviceLines = true,
            .newCaption = QStringLiteral("Enter &New Service Order"),
            .inputBackColor = kLightPink,
            .rateHeader = QStringLiteral("Rate"),
        };
        // The three order windows come first, then their cancellation twins in the same kind
        // order. Each window name appears once.
        return std::vector<OrderEntryInstance>{
            row(labTests,
                {
                    .name = "frm_LabTests",
                    .caption = " Lab Tests Entry",
                    .heading = "Lab Tests Entry",
                    .linesLabel = "Test Names / Detail Remarks",
                    .linesHeader = "Test Detail",
                    .cancellation = false,
                }),
            row(xRays,
                {
                    .name = "frm_XRay",
                    .caption = " X-Rays Entry",
                    .heading = "X-Rays Entry",
                    .linesLabel = "X-Rays Names / Detail Remarks",
                    .linesHeader = "X-Rays Detail",
                    .cancellation = false,
                }),
            row(hospitalServices,
                {
                    .name = "frm_HSPSrvs",
                    .caption = " Hospital Services Entry",
                    .heading = "Hospital Services Entry",
                    .linesLabel = "Hospital Services Detail Remarks",
                    .linesHeader = "Hospital Services Detail",
                    .cancellation = false,
                }),
            row(labTests,
                {
                    .name = "frm_LabTests2",
                    .caption = " Cancel Lab Tests Entry",
                    .heading = "Cancel * Lab Tests Entry",
                    .linesLabel = "Cancel Test Names / Detail Remarks",
                    .linesHeader = "Cancel Test Detail",
                    .cancellation = true,
                }),
            row(xRays,
                {
                    .name = "frm_XRay2",
                    .caption = " Cancel * X-Rays Entry",
                    .heading = "Cancel * X-Rays Entry",
                    .linesLabel = "Cancel * X-Rays Names / Detail Remarks",
                    .linesHeader = "Cancel * X-Rays Detail",
                    .cancellation = true,
                }),
            row(hospitalServices,
                {
                    .name = "frm_HSPSrvs2",
                    .caption = " Cancel * Hospital Services Entry",
                    .heading = "Cancel * Hospital Services Entry",
                    .linesLabel = "Cancel * Hospital Services Detail Remarks",
                    .linesHeader = "Cancel * Hospital Services Detail",
                    .cancellation = true,
                }),
        };
    }();
    // The same vector on every call, never rebuilt.
    return table;
}

// Linear, case-sensitive search over the six rows. It returns a pointer into the static table, or
// nullptr when no window has that name.
const OrderEntryInstance* orderEntryInstance(const QString& windowName)
{
    for (const OrderEntryInstance& i : orderEntryInstances())
        if (i.windowName == windowName)
            return &i;
    return nullptr;
}

} // namespace ward::nursing
