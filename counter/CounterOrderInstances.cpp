// The counter's three order windows: what each shows, browses and writes.
#include "counter/CounterOrderForm.h"

namespace ward::counter {

namespace {

constexpr quint32 kLightPink = 0x00FFC0FF;
constexpr quint32 kLightGreen = 0x00C0FFC0;
constexpr quint32 kLightYellow = 0x00C0FFFF;

// The line statement of the hospital-services window: its lines carry charge ids.
QString serviceLinesQuery()
{
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "gen_ChargesInfo.ChargesID, ")
           + QStringLiteral("      gen_ChargesInfo.ChargesTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      gen_ChargesInfo ON OrdersDetail.ItemID = gen_ChargesInfo.ChargesID ")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ");
}

} // namespace

const std::vector<CounterOrderInstance>& counterOrderInstances()
{
    static const std::vector<CounterOrderInstance> table{
        {
            .windowName = QStringLiteral("frm_HSPSrvs"),
            .look =
                {
                    .caption = QStringLiteral(" Hospital Services Order"),
                    .heading = QStringLiteral("Hospital Services Order"),
                    .linesLabel = QStringLiteral(" X-Ray Name / Detail Remarks"),
                    .newCaption = QStringLiteral("&Edit Order"),
                    .updateCaption = QStringLiteral("&Update Order"),
                    .inputBackColor = kLightPink,
                },
            .prefix = orders::ServiceOrderPrefix,
            .prefixFilter = QStringLiteral(" WHERE OrderNo Like  'HS-%' "),
            .itemCategoryFilter = QStringLiteral(" And CategoryID IN(8) "),
            .searchCategory = QStringLiteral("8"),
            .detailQuery = serviceLinesQuery(),
            .rateWidth = 1500,
            .editorBackColor = kLightYellow,
            .sendsToLab = false,
        },
        {
            .windowName = QStringLiteral("frm_LabOrder"),
            .look =
                {
                    .caption = QStringLiteral(" Lab Tests Order"),
                    .heading = QStringLiteral("Lab Tests Order"),
                    .linesLabel = QStringLiteral(" Test Name / Detail Remarks"),
                    .newCaption = QStringLiteral("&Edit Order"),
                    .updateCaption = QStringLiteral("&Update Order"),
                    .inputBackColor = kLightGreen,
                },
            .prefix = orders::LabTestOrderPrefix,
            .prefixFilter = QStringLiteral(" WHERE OrderNo Like  'LT-%' "),
            .itemCategoryFilter = QStringLiteral(" And CategoryID IN(7) "),
            .searchCategory = QStringLiteral("7"),
            .detailQuery = orders::productLinesQuery(),
            .rateWidth = 1300,
            .editorBackColor = kLightYellow,
            .sendsToLab = true,
        },
        {
            .windowName = QStringLiteral("frm_XRayOrder"),
            .look =
                {
                    .caption = QStringLiteral(" X-Rays Order"),
                    .heading = QStringLiteral("X-Rays Order"),
                    .linesLabel = QStringLiteral(" X-Ray Name / Detail Remarks"),
                    .newCaption = QStringLiteral("&Edit Order"),
                    .updateCaption = QStringLiteral("&Update Order"),
                    .inputBackColor = kLightYellow,
                },
            .prefix = orders::XRayOrderPrefix,
            .prefixFilter = QStringLiteral(" WHERE OrderNo Like  'XR-%' "),
            .itemCategoryFilter = QStringLiteral(" And CategoryID IN(4) "),
            .searchCategory = QStringLiteral("4"),
            .detailQuery = orders::productLinesQuery(),
            .rateWidth = 1500,
            .editorBackColor = kLightGreen,
            .sendsToLab = false,
        },
    };
    return table;
}

const CounterOrderInstance* counterOrderInstance(const QString& windowName)
{
    for (const CounterOrderInstance& i : counterOrderInstances())
        if (i.windowName == windowName)
            return &i;
    return nullptr;
}

} // namespace ward::counter
