// The six order entry windows: what each says, writes and looks up.
#include "nursing/OrderEntryForm.h"
#include "nursing/WindowParts.h"

namespace ward::nursing {

namespace {

QString productsOf(const char* category)
{
    return QStringLiteral("SELECT  ProductID, ProductTitle, SalePrice From vw_ProductsInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 ") + QStringLiteral(" And CategoryID IN(") + QLatin1String(category)
           + QStringLiteral(") ");
}

QString services()
{
    return QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID FROM gen_ChargesInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 AND ChargesID > 30 ");
}

// What a kind of order (lab tests, X-rays, services) fixes for both of its windows.
struct Kind {
    QString prefix;
    int status;
    QString itemQuery;
    QString shownField;
    QString boundField;
    RateLookUp rateLookUp;
    ItemSearch itemSearch;
    QString categories;
    QString missingMessage;
    QString duplicateMessage;
    bool serviceLines;
    QString newCaption;
    quint32 inputBackColor;
    QString rateHeader;
};

// One window: its kind, its texts and whether it is the cancellation twin.
OrderEntryInstance row(const Kind& k, const char* name, const char* caption, const char* heading, const char* linesLabel,
                       const char* linesHeader, bool cancellation)
{
    OrderEntryInstance i;
    i.windowName = QLatin1String(name);
    i.look.caption = QString::fromLatin1(caption);
    i.look.heading = QString::fromLatin1(heading);
    i.look.headingColor = cancellation ? kBlue : kNavy;
    i.look.linesLabel = QString::fromLatin1(linesLabel);
    i.look.newCaption = k.newCaption;
    i.look.inputBackColor = k.inputBackColor;
    i.look.totalColor = cancellation ? kRed : kWhite;
    i.linesHeader = QString::fromLatin1(linesHeader);
    i.rateHeader = k.rateHeader;
    i.prefix = k.prefix;
    i.status = k.status;
    i.sign = cancellation ? -1 : 1;
    i.itemQuery = k.itemQuery;
    i.shownField = k.shownField;
    i.boundField = k.boundField;
    i.rateLookUp = k.rateLookUp;
    i.itemSearch = k.itemSearch;
    i.searchCategories = k.categories;
    i.missingMessage = k.missingMessage;
    i.duplicateMessage = k.duplicateMessage;
    i.serviceLines = k.serviceLines;
    return i;
}

} // namespace

const std::vector<OrderEntryInstance>& orderEntryInstances()
{
    static const std::vector<OrderEntryInstance> table = [] {
        const Kind labTests{orders::LabTestOrderPrefix, orders::OrderSentToLab, productsOf("7"),
                            QStringLiteral("ProductTitle"), QStringLiteral("ProductID"), RateLookUp::SalePrice,
                            ItemSearch::Tests, QStringLiteral("7"),
                            QStringLiteral(" Lab Tests / Details Notes is Missing..."),
                            QStringLiteral("This Test Detail has Been Already Entered..."), false,
                            QStringLiteral("Enter &New Test Order"), kLightYellow, QStringLiteral("@Rate")};
        const Kind xRays{orders::XRayOrderPrefix, orders::OrderPending, productsOf("4"), QStringLiteral("ProductTitle"),
                         QStringLiteral("ProductID"), RateLookUp::SalePrice, ItemSearch::Tests, QStringLiteral("4"),
                         QStringLiteral(" X-Rays Tests / Details Notes is Missing..."),
                         QStringLiteral("This X-Ray Detail has Been Already Entered..."), false,
                         QStringLiteral("Enter &New X-Ray Order"), kLightGreen, QStringLiteral("@Rate")};
        const Kind hospitalServices{orders::ServiceOrderPrefix, orders::OrderPending, services(),
                                    QStringLiteral("Srvs_Title"), QStringLiteral("Srvs_ID"), RateLookUp::DefaultRate,
                                    ItemSearch::HospitalServices, QString(),
                                    QStringLiteral(" Hospital Services Details Notes is Missing..."),
                                    QStringLiteral("This Hospital Services Detail has Been Already Entered..."), true,
                                    QStringLiteral("Enter &New Service Order"), kLightPink, QStringLiteral("Rate")};
        return std::vector<OrderEntryInstance>{
            //  kind, window, caption, heading, label over the entry row, grid column 2, cancellation
            row(labTests, "frm_LabTests", " Lab Tests Entry", "Lab Tests Entry", "Test Names / Detail Remarks",
                "Test Detail", false),
            row(xRays, "frm_XRay", " X-Rays Entry", "X-Rays Entry", "X-Rays Names / Detail Remarks", "X-Rays Detail",
                false),
            row(hospitalServices, "frm_HSPSrvs", " Hospital Services Entry", "Hospital Services Entry",
                "Hospital Services Detail Remarks", "Hospital Services Detail", false),
            row(labTests, "frm_LabTests2", " Cancel Lab Tests Entry", "Cancel * Lab Tests Entry",
                "Cancel Test Names / Detail Remarks", "Cancel Test Detail", true),
            row(xRays, "frm_XRay2", " Cancel * X-Rays Entry", "Cancel * X-Rays Entry",
                "Cancel * X-Rays Names / Detail Remarks", "Cancel * X-Rays Detail", true),
            row(hospitalServices, "frm_HSPSrvs2", " Cancel * Hospital Services Entry",
                "Cancel * Hospital Services Entry", "Cancel * Hospital Services Detail Remarks",
                "Cancel * Hospital Services Detail", true),
        };
    }();
    return table;
}

const OrderEntryInstance* orderEntryInstance(const QString& windowName)
{
    for (const OrderEntryInstance& i : orderEntryInstances())
        if (i.windowName == windowName)
            return &i;
    return nullptr;
}

} // namespace ward::nursing
