// The counter's three order windows: what each shows, browses and writes.
#include "counter/CounterOrderForm.h"

namespace ward::counter {

namespace {

// Each window's input back colour and editor back colour come from these three named colours. The
// X-ray window swaps the lab window's pair: it has a yellow input with a green editor, where the
// lab window has a green input with a yellow editor.
constexpr quint32 kLightPink = 0x00FFC0FF;
constexpr quint32 kLightGreen = 0x00C0FFC0;
constexpr quint32 kLightYellow = 0x00C0FFFF;

} // namespace

// The rows are built once, on the first call, as a function-local static, and every call returns
// the same vector. Pointers to its rows stay valid for the program's life, which the lookup below
// and window registration rely on.
const std::vector<CounterOrderInstance>& counterOrderInstances()
{
    // Each row pairs an order-number prefix with an item category and a kind of line item.
    // Services take Charges lines, while lab tests and X-rays take Products lines. Only the lab
    // row sets sendsToLab.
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
            .categoryId = 8,
            .lineItems = orders::LineItems::Charges,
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
            .categoryId = 7,
            .lineItems = orders::LineItems::Products,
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
            .categoryId = 4,
            .lineItems = orders::LineItems::Products,
            .rateWidth = 1500,
            .editorBackColor = kLightGreen,
            .sendsToLab = false,
        },
    };
    return table;
}

// Searches the table in order by exact, case-sensitive window name and returns a pointer into the
// static table, or nullptr when no row matches. For example, "frm_DelOrder" has no row, so
// deleteOrderInstance copies the "frm_LabOrder" row instead and dereferences that lookup directly.
const CounterOrderInstance* counterOrderInstance(const QString& windowName)
{
    for (const CounterOrderInstance& i : counterOrderInstances())
        if (i.windowName == windowName)
            return &i;
    return nullptr;
}

} // namespace ward::counter
