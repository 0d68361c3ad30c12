/*
 * Builds and runs the order-list report windows. A static table describes each window: its SQL
 * pieces, whether it has filters, and its invoice title. registerOrderListWindows hands the
 * registry one factory per named row, and each OrderListReportForm lays out a banner of inputs
 * over a report viewer. Construction builds the controls and runs FormLoad. The first show defers
 * FormActivate, which fills the item list and dates for filtered rows only and then sets IsLoaded.
 * Show runs BuildListQuery, which joins the row's SQL pieces with the filters, and ShowReport
 * fills the rpt_SlipB layout and puts it into the viewer.
 */
#include "orders/OrderListReportForm.h"
#include "orders/ReportPrinting.h"
#include "orders/SearchLists.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "shell/SplashWindow.h"
#include "shell/Startup.h"
#include "shell/WindowRegistry.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace ward::orders {

using shell::Guarded;
using ui::setGeometryTwips;

namespace {

// Places the category ids verbatim inside IN(...), so productsOf("4") ends in "CategoryID IN(4) ".
// Only products whose Discontinue is 0 are listed, with ProductID, ProductTitle and SalePrice.
QString productsOf(const char* category)
{
    return QStringLiteral("SELECT  ProductID, ProductTitle, SalePrice From vw_ProductsInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 ") + QStringLiteral(" And CategoryID IN(") + QLatin1String(category)
           + QStringLiteral(") ");
}

// Continues the CONVERT of Orders.PatientID in BuildListQuery: the leading "+ ' - ' +" joins the
// id and the patient name into one PatientName column. This medicine variant reads the real
// Items.ItemCode.
const QString kMedicineColumns = QStringLiteral("         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, "
                                                "gen_PartiesInfo.PartyTitle, gen_RoomInfo.RoomTitle, "
                                                "OrdersDetail.OrderDetailID AS ItemID, Items.ItemCode,");
// Same columns as the medicine variant, except that ItemCode is an empty string, so every row
// yields the same column set for the report.
const QString kOtherColumns = QStringLiteral("         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, "
                                             "gen_PartiesInfo.PartyTitle, gen_RoomInfo.RoomTitle, "
                                             "OrdersDetail.OrderDetailID AS ItemID, '' AS ItemCode,");

// Colours in the design's &H00BBGGRR& form, turned into QColor by ui::vbColor: form background,
// caption text and patient box background.
constexpr quint32 kBackColor = 0x00EBEBEB;
constexpr quint32 kCaptionColor = 0x00421D0D;
constexpr quint32 kPatientBackColor = 0x00C0FFC0;

// A screen wider than this many twips shows the list at 120 %.

} // namespace

// The table is a function-local static, so it is built on the first call and its rows keep their
// addresses for the rest of the program; the registered factories hold pointers to them. Rows with
// filtered false leave the item fields at their defaults.
const std::vector<OrderListInstance>& orderListInstances()
{
    static const std::vector<OrderListInstance> table{
        {
            .windowName = QStringLiteral("frm_MedicineView"),
            .title = QStringLiteral("Pharmacy Medicine Orders List Report..."),
            .nameColumns = kMedicineColumns,
            .numberCondition = QStringLiteral(" AND   Orders.OrderNo Like 'MO-%' "),
            .joinEnd = QString(),
            .filtered = false,
            .reportTitle = QStringLiteral("MEDICINE ORDER INVOICE"),
            .viewerTop = 570,
        },
        {
            .windowName = QStringLiteral("frm_HSPSrvsView"),
            .title = QStringLiteral("Hospital Services Orders List Report..."),
            .nameColumns = kOtherColumns,
            .numberCondition = QStringLiteral(" AND   Orders.OrderNo Like 'HS-%'"),
            .joinEnd = QString(),
            .filtered = false,
            .reportTitle = QStringLiteral("HOSPITAL SERVICES ORDER INVOICE"),
            .viewerTop = 570,
        },
        {
            .windowName = QStringLiteral("frm_XRayView"),
            .title = QStringLiteral("X-Ray Orders List Report..."),
            .nameColumns = kOtherColumns,
            .numberCondition = QStringLiteral(" AND   Orders.OrderNo Like 'XR-%'"),
            .joinEnd = QString(),
            .filtered = true,
            .itemLabel = QStringLiteral("X-Rays :"),
            .itemQuery = productsOf("4"),
            .shownField = QStringLiteral("ProductTitle"),
            .boundField = QStringLiteral("ProductID"),
            .itemSearch = OrderListItemSearch::Tests,
            .searchCategories = QStringLiteral("4"),
            .reportTitle = QStringLiteral("X-RAYS ORDER INVOICE"),
            .viewerTop = 630,
        },
        {
            .windowName = QStringLiteral("frm_LabTestView"),
            .title = QStringLiteral("Lab Tests Orders List Report..."),
            .nameColumns = kOtherColumns,
            .numberCondition = QStringLiteral(" AND   Orders.OrderNo Like 'LT-%'"),
            .joinEnd = QString(),
            .filtered = true,
            .itemLabel = QStringLiteral("Lab Tests"),
            .itemQuery = productsOf("7"),
            .shownField = QStringLiteral("ProductTitle"),
            .boundField = QStringLiteral("ProductID"),
            .itemSearch = OrderListItemSearch::Tests,
            .searchCategories = QStringLiteral("7"),
            .reportTitle = QStringLiteral("LAB TESTS ORDER INVOICE"),
            .viewerTop = 630,
        },
        {
            .windowName = QStringLiteral("frm_HSPView"),
            .title = QStringLiteral("Hospital Services Orders List Report..."),
            .nameColumns = kOtherColumns,
            .numberCondition = QStringLiteral(" AND   Orders.OrderNo Like 'HS-%'"),
            .joinEnd = QStringLiteral(" "),
            .filtered = true,
            .itemLabel = QStringLiteral("Service Type"),
            .itemQuery =
                QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID FROM gen_ChargesInfo ")
                + QStringLiteral(" WHERE Discontinue = 0 AND ChargesID > 25 "),
            .shownField = QStringLiteral("Srvs_Title"),
            .boundField = QStringLiteral("Srvs_ID"),
            .itemSearch = OrderListItemSearch::HospitalServices,
            .searchCategories = QString(),
            .reportTitle = QStringLiteral("HOSPITAL SERVICES ORDER INVOICE"),
            .viewerTop = 570,
        },
    };
    return table;
}

// Linear search by window name that returns the first match, or nullptr for a name outside the
// table.
const OrderListInstance* orderListInstance(const QString& windowName)
{
    for (const OrderListInstance& i : orderListInstances())
        if (i.windowName == windowName)
            return &i;
    return nullptr;
}

// Registers one factory per name, and each call of a factory builds a new form from the captured
// table row. An unknown name trips Q_ASSERT in debug builds and is skipped otherwise.
void registerOrderListWindows(shell::WindowRegistry& registry, const QStringList& windowNames)
{
    for (const QString& name : windowNames) {
        const OrderListInstance* row = orderListInstance(name);
        Q_ASSERT(row);
        if (row)
            registry.add(name, [row] { return new OrderListReportForm(*row); });
    }
}

// ---------------------------------------------------------------- design

OrderListReportForm::OrderListReportForm(const OrderListInstance& instance, QWidget* parent)
    : QWidget(parent)
    , inst_(instance)
{
    setObjectName(inst_.windowName);
    setWindowTitle(inst_.title);
    // The controls must exist before FormLoad, which puts the picture into Img1; the load runs
    // inside shell::Guarded like every handler here.
    buildDesign();
    Guarded([this] { FormLoad(); });
}

OrderListReportForm::~OrderListReportForm() = default;

void OrderListReportForm::buildDesign()
{
    // Closing the window deletes the form, so Cmd_Close's close() also frees the form and its
    // viewer.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::setBackColor(this, ui::vbColor(kBackColor));

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Img1 is the banner picture, stretched to the geometry resizeEvent gives it.
    Img1 = label("Img1", QString());
    Img1->setScaledContents(true);
    lbl_Caption = label("lbl_Caption", QString());
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(15);
    captionFont.setBold(true);
    lbl_Caption->setFont(captionFont);
    QPalette captionPalette = lbl_Caption->palette();
    captionPalette.setColor(QPalette::WindowText, ui::vbColor(kCaptionColor));
    lbl_Caption->setPalette(captionPalette);
    lbl_Caption->setAttribute(Qt::WA_TranslucentBackground);

    lbl_PatientID = label("lbl_PatientID", QStringLiteral("Patient ID"));
    txt_PatientID = new QLineEdit(this);
    txt_PatientID->setObjectName(QStringLiteral("txt_PatientID"));
    // Patient ids are at most nine characters long.
    txt_PatientID->setMaxLength(9);
    txt_PatientID->setAlignment(Qt::AlignCenter);
    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);
    txt_PatientID->setFont(boxFont);
    ui::setBackColor(txt_PatientID, ui::vbColor(kPatientBackColor));
    QPalette boxPalette = txt_PatientID->palette();
    boxPalette.setColor(QPalette::Base, ui::vbColor(kPatientBackColor));
    txt_PatientID->setPalette(boxPalette);

    // Only filtered rows create the item list and the date range. Later uses of these controls go
    // through inst_.filtered or a dbc_Test check.
    if (inst_.filtered) {
        lbl_Test = label("lbl_Test", inst_.itemLabel);
        dbc_Test = new ui::DataCombo(this);
        dbc_Test->setObjectName(QStringLiteral("dbc_Test"));
        lbl_From = label("lbl_From", QStringLiteral("From :"));
        lbl_To = label("lbl_To", QStringLiteral("To :"));
        auto picker = [this](const char* name) {
            auto* d = new QDateEdit(this);
            d->setObjectName(QLatin1String(name));
            // The C locale keeps the month abbreviations of dd-MMM-yyyy in English whatever the
            // system locale is.
            d->setLocale(QLocale::c());
            d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
            d->setCalendarPopup(true);
            return d;
        };
        dtp_From = picker("dtp_From");
        dtp_To = picker("dtp_To");
    }

    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), this);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    cmd_Show->setDefault(true);
    Cmd_Close = new QPushButton(QStringLiteral("&Close"), this);
    Cmd_Close->setObjectName(QStringLiteral("Cmd_Close"));

    CRViewer = new report::ReportViewer(this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));

    // Everything sits on the banner; the viewer takes the rest of the window.
    // The title is as wide as its text, and the boxes and buttons stand right
    // of it: a title wider than its design place moves them along.
    const double captionWidth =
        qMax(5400.0, ui::pxToTwips(QFontMetrics(captionFont).horizontalAdvance(inst_.title) + 4));
    const double shift = captionWidth - 5400;
    setGeometryTwips(lbl_Caption, 120, 120, captionWidth, 390);
    setGeometryTwips(lbl_PatientID, shift + 5640, 30, 1200, 195);
    setGeometryTwips(txt_PatientID, shift + 5640, 225, 1200, 315);
    double buttonsLeft = shift + 6960;
    if (inst_.filtered) {
        setGeometryTwips(lbl_Test, shift + 6960, 30, 3300, 195);
        setGeometryTwips(dbc_Test, shift + 6960, 225, 3300, 315);
        setGeometryTwips(lbl_From, shift + 10380, 30, 1560, 195);
        setGeometryTwips(dtp_From, shift + 10380, 225, 1560, 315);
        setGeometryTwips(lbl_To, shift + 12060, 30, 1560, 195);
        setGeometryTwips(dtp_To, shift + 12060, 225, 1560, 315);
        // Filtered rows put the buttons after the To picker; otherwise they follow the patient box
        // at 6960 plus shift. Close always sits 1080 twips right of Show.
        buttonsLeft = shift + 13740;
    }
    setGeometryTwips(cmd_Show, buttonsLeft, 195, 1000, 345);
    setGeometryTwips(Cmd_Close, buttonsLeft + 1080, 195, 1000, 345);
    // Lowered so the banner picture stays behind the controls placed over it.
    Img1->lower();

    // Tab order runs from the patient box through the filters, when present, then the two buttons
    // and finally the viewer.
    QList<QWidget*> order{txt_PatientID};
    if (inst_.filtered)
        order << dbc_Test << dtp_From << dtp_To;
    order << cmd_Show << Cmd_Close << CRViewer;
    shell::setTabIndexes(order);

    // Enter presses the focused button or "Sho&w"; F1 opens the search lists;
    // the patient box takes only digits and does not select its text on focus.
    keys_ = shell::InstallFormKeyRules(this, false);
    keys_->setDefaultButton(cmd_Show);
    keys_->addNumberBox(txt_PatientID);
    keys_->addSearchBox(txt_PatientID, [this] { Guarded([this] { SearchPatient(); }); });
    // F1 is bound to the combo's line editor when the combo has one. The event filter on the combo
    // itself clears text that names no entry (see eventFilter).
    if (dbc_Test) {
        if (QLineEdit* editor = dbc_Test->lineEdit())
            keys_->addSearchBox(editor, [this] { Guarded([this] { SearchItem(); }); });
        dbc_Test->installEventFilter(this);
    }

    // The query receives number text made by NumText from the box's Val, not the raw box text.
    connect(cmd_Show, &QPushButton::clicked, this,
            [this] { Guarded([this] { ShowReport(shell::NumText(shell::Val(txt_PatientID->text()))); }); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { close(); });
}

// ---------------------------------------------------------------- events

void OrderListReportForm::FormLoad()
{
    // When the splash window's desktop picture exists, its reportGraphics image serves both as the
    // form's background and as Img1's banner.
    if (shell::frmSplash::instance()->img_Desktop) {
        const QPixmap picture = shell::frmSplash::instance()->img_Desktop->picture(QStringLiteral("reportGraphics"));
        ui::setBackgroundPicture(this, picture);
        Img1->setPixmap(picture);
    }
    // Cleared here so that the first FormActivate does the one-time setup.
    IsLoaded = false;
    SizeToMainWindow();
    shell::DoEvents();
}

void OrderListReportForm::SizeToMainWindow()
{
    if (shell::MainWindowWidth <= 0 || shell::MainWindowHeight <= 0)
        return; // no main window has measured itself yet
    // The main window's size is held in twips and converted to pixels before the shell sizes the
    // form to it.
    shell::SizeToMainWindow(this, QSize(ui::twipsToPx(shell::MainWindowWidth), ui::twipsToPx(shell::MainWindowHeight)));
}

void OrderListReportForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show removes the frame and schedules activation; later shows pass straight
    // through.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // A child window without border, caption bar or buttons.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Resizing follows the flag change, so the now borderless subwindow is fitted to the main
        // window's size.
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        SizeToMainWindow();
    }
    // A zero timer runs FormActivate after the show event returns.
    QTimer::singleShot(0, this, [this] { Guarded([this] { FormActivate(); }); });
}

void OrderListReportForm::Activated()
{
    // Until the first deferred FormActivate has set IsLoaded, activation does nothing.
    if (IsLoaded)
        FormActivate();
}

void OrderListReportForm::FormActivate()
{
    if (!IsLoaded) {
        // Filtered rows fill the item list and dates once; the caption is set once for every row.
        if (inst_.filtered)
            InitFilters();
        else
            shell::DoEvents();
        SetListCaption();
        IsLoaded = true;
    }
    // Every activation returns focus to the patient box unless the box is disabled.
    if (txt_PatientID->isEnabled())
        txt_PatientID->setFocus(Qt::OtherFocusReason);
}

void OrderListReportForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The banner spans the window down to the viewer, which takes the rest.
    const int top = ui::twipsToPx(inst_.viewerTop);
    // viewerTop is in twips, 570 or 630 depending on the row, and it sets both the banner's height
    // and the viewer's top.
    Img1->setGeometry(0, 0, width(), top);
    CRViewer->setZoom(report::ReportViewer::PageWidthZoom);
    // A window shorter than the banner leaves the viewer where it was rather than giving it a
    // height of zero or less.
    if (top < height())
        CRViewer->setGeometry(0, top, width(), height() - top);
}

bool OrderListReportForm::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the item list with a text that names no entry clears it.
    if (watched == dbc_Test && event->type() == QEvent::FocusOut) {
        // A popup reason means the combo's own drop-down took focus, and ActiveWindowFocusReason
        // means the user switched windows. Neither clears the text; only moving to another control
        // does.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !dbc_Test->hasSelectedItem())
            dbc_Test->setText(QString());
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- procedures

void OrderListReportForm::SetListCaption() { lbl_Caption->setText(inst_.title); }

// The default range runs from 30 days before today up to today, as ui::Clock reports it.
void OrderListReportForm::InitFilters()
{
    FillTestCombo();
    const QDate today = ui::Clock::today();
    dtp_From->setDate(today.addDays(-30));
    dtp_To->setDate(today);
    shell::DoEvents();
}

void OrderListReportForm::FillTestCombo()
{
    // Runs the row's itemQuery. An empty result clears the list's row source rather than binding
    // an empty set.
    const db::Recordset rows = shell::mainConnection().execute(inst_.itemQuery);
    if (rows.recordCount() > 0)
        dbc_Test->setRowSource(rows, inst_.shownField, inst_.boundField);
    else
        dbc_Test->clearRowSource();
    shell::DoEvents();
}

void OrderListReportForm::SearchPatient()
{
    SearchAdmittedPatients();
    // The box takes SearchListResult() as it comes.
    txt_PatientID->setText(SearchListResult());
}

void OrderListReportForm::SearchItem()
{
    // X-ray and lab rows search products of their searchCategories, and the services row searches
    // hospital services. A row with any other itemSearch returns and leaves the list untouched.
    if (inst_.itemSearch == OrderListItemSearch::Tests)
        SearchTests(inst_.searchCategories, QString());
    else if (inst_.itemSearch == OrderListItemSearch::HospitalServices)
        SearchHospitalServices();
    else
        return;
    dbc_Test->setBoundText(SearchListResult());
}

OrderListReportForm::ListQuery OrderListReportForm::BuildListQuery(const QString& patient) const
{
    ListQuery q;
    // Between rows only nameColumns and joinEnd vary before WHERE; the services row's joinEnd adds
    // a single space.
    q.sql =
        QStringLiteral("SELECT     OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo , "
                       "Orders.EntryDateTime, CONVERT(Varchar, Orders.PatientID, 0) ")
        + inst_.nameColumns + QStringLiteral("         OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty")
        + QStringLiteral(" FROM         gen_RoomInfo RIGHT OUTER JOIN")
        + QStringLiteral("         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN")
        + QStringLiteral("         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
        + QStringLiteral("         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID LEFT OUTER JOIN")
        + QStringLiteral("         Items RIGHT OUTER JOIN")
        + QStringLiteral(
            "         OrdersDetail ON Items.ItemID = OrdersDetail.ItemID ON Orders.OrderID = OrdersDetail.OrderID")
        + inst_.joinEnd;
    // The patient is a number the window made itself (NumText of the box's value).
    if (!inst_.filtered) {
        // Unfiltered rows always filter on the patient, even when the number is zero, and take no
        // date or item terms.
        q.sql += QStringLiteral(" WHERE Orders.PatientID = ") + patient + inst_.numberCondition;
        return q;
    }
    // 0=0 lets every later term begin with AND.
    q.sql += QStringLiteral(" WHERE 0=0 ");
    // On filtered rows a zero patient lists every patient.
    if (shell::Val(patient) != 0)
        q.sql += QStringLiteral(" AND Orders.PatientID = ") + patient;
    q.sql += inst_.numberCondition;
    // Whole days: from the first day's midnight up to, not including, the
    // midnight after the last day, so that a line entered in the last second
    // of the day (23:59:59.500) is listed too. BETWEEN lets the database read
    // the range off its index on the entry time; the last term leaves out the
    // next day's midnight.
    const QDateTime start(dtp_From->date(), QTime(0, 0));
    const QDateTime nextDay(dtp_To->date().addDays(1), QTime(0, 0));
    q.sql += QStringLiteral(" AND   Orders.EntryDateTime BETWEEN ? AND ? AND Orders.EntryDateTime < ?");
    // The parameters bind in the order of the three placeholders. Example: a From and To on the
    // same day D give D 00:00 as the start and D+1 00:00 as the end, which the last term excludes.
    q.params << start << nextDay << nextDay;
    // The item term uses the list's bound id, passed through Val and NumText, and only when the
    // text names a list entry.
    if (dbc_Test->hasSelectedItem())
        q.sql += QStringLiteral(" AND OrdersDetail.itemID = ") + shell::NumText(shell::Val(dbc_Test->boundText()));
    return q;
}

void OrderListReportForm::ShowReport(const QString& patient)
{
    // A read that finds nothing (another station may have deleted the lines)
    // leaves the list shown: the layout keeps its rows until new ones are in.
    const ListQuery q = BuildListQuery(patient);
    // Heap use is measured just around the read, so the difference approximates what this list's
    // rows took.
    const size_t heapBefore = shell::heapBytesInUse();
    const db::Recordset rows = shell::mainConnection().execute(q.sql, q.params);
    const size_t heapAfter = shell::heapBytesInUse();
    if (rows.recordCount() == 0)
        return;
    const report::ReportPtr layout = rpt_SlipB();
    // The rows shown until now are released once the new list is on screen:
    // freeing tens of thousands of values would hold up its first page.
    db::Recordset previous = layout->dataSource();
    FillReport(*layout, rows, inst_.reportTitle);
    CRViewer->setReportSource(layout);
    CRViewer->viewReport();
    shell::DoEvents();
    // The zoom is set after viewReport and DoEvents. Wide screens get 120 %, others page width.
    CRViewer->setZoom(IsWideScreen() ? 120 : report::ReportViewer::PageWidthZoom);
    // The lambda owns previous, so the old rows are destroyed when the zero timer fires, after
    // control has returned to the event loop. A heap that shrank across the read asks for no room.
    QTimer::singleShot(0, this, [previous = std::move(previous)] { (void)previous; });
    // The next Show reads its list while this one stays shown: the heap keeps
    // room for another list this size, so that reading it takes memory already
    // in use rather than fresh pages the system hands out one by one. Only the
    // first list of a size costs this, once its page is on screen.
    shell::keepHeapRoomFor(heapAfter > heapBefore ? heapAfter - heapBefore : 0);
}

} // namespace ward::orders
