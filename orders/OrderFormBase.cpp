/*
 * The order window: it loads its lists and the newest order of its browse set, shows an order's
 * header and lines, takes and saves a new order, and deletes, completes or looks up the order
 * shown. Browsing goes through NavigateRecord with the table Orders and the key OrderID, keeping
 * nav_ and browseRows_ between calls; ShowRecord reads them to fill the controls. formMode_
 * decides what the New and Close buttons do and whether the window may close, SetMode sets the
 * buttons of a mode and SetEntryState enables or clears the entry controls. LoadData runs twice
 * per opening: from InitForm and again at the first activation, which runs after the first show
 * and then opens a new order.
 */
#include "orders/OrderFormBase.h"

#include "platform/ui/Picture.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "orders/SearchLists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace ward::orders {

using namespace ward::shell;

using ui::DataCombo;
using ui::FlexGrid;

namespace {

// Grid columns are 0 item key, 1 line number, 2 notes, 3 quantity (ShowDetail, orderLine); column
// 2 is the one that gives up width.
constexpr int kTextColumn = 2; // the line grid's text column

// A date from a database value: date-time, date or "yyyy-MM-dd..." text.
QDate dateOf(const QVariant& v)
{
    // A date-time gives its date part; text is read from its first ten characters only, and text
    // that does not parse gives an invalid date, which ShowRecord ignores.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// A NULL field reads as an empty string rather than as the text of a null variant.
QString textOf(const db::Recordset& rs, const QString& field)
{
    return rs.isNull(field) ? QString() : rs.value(field).toString();
}

} // namespace

// Each line break, tab, vertical tab, form feed and Unicode line or paragraph separator becomes
// one blank, so the length is kept: "a\r\nb" becomes "a  b" with two blanks.
QString SingleLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    return out;
}

// ---------------------------------------------------------------- building

OrderFormBase::OrderFormBase(const OrderFormLook& look, const OrderFormParts& parts, db::ConnectionPtr connection,
                             QWidget* parent)
    : QWidget(parent)
    , OrderFormDesign(look, parts)
    , connection_(std::move(connection))
{}

OrderFormBase::~OrderFormBase() = default;

// The window's own connection when it was given one, else the program's main connection; every
// statement of the window runs on it.
db::Connection& OrderFormBase::conn() const { return connection_ ? *connection_ : mainConnection(); }

// The order matters: the controls must exist before they are placed, the key rules need the tab
// indexes, and events are connected last.
void OrderFormBase::buildDesign()
{
    buildControls(this);
    layoutDesign();
    installKeys();
    connectEvents();
}

// Tab order, Enter, Esc, F1 and the number boxes.
void OrderFormBase::installKeys()
{
    // txt_NetQty is shown in the tab list but Tab skips it, since it only shows the total.
    setTabIndexes(tabOrder());
    setTabStop(txt_NetQty, false);
    keys_ = InstallFormKeyRules(this, true);
    keys_->setCancelButton(cmd_Close);
    // The key may arrive at an inner part of a composite control, so the walk goes up to the first
    // ancestor that has a TabIndex; if it reaches the window itself, Enter does nothing.
    keys_->setFocusMover([this](QWidget*, QWidget* control) {
        // Keys of a composite control arrive at its inner part.
        QWidget* owner = control;
        while (owner && owner != this && !owner->property("TabIndex").isValid())
            owner = owner->parentWidget();
        if (owner && owner != this)
            enterKey(owner);
    });
    // dbc_Test may be absent; when present, its focus loss is watched by eventFilter and its
    // editor opens the item search.
    if (dbc_Test) {
        dbc_Test->installEventFilter(this);
        if (QLineEdit* editor = dbc_Test->lineEdit())
            keys_->addSearchBox(editor, [this] { Guarded([this] { SearchItem(); }); });
    }
    keys_->addNumberBox(txt_PatientID);
    keys_->addNumberBox(txt_OrderNo);
    // txt_PatientID is both a number box and a search box, so the search opens from it as from the
    // item list.
    keys_->addSearchBox(txt_PatientID, [this] { Guarded([this] { SearchPatient(); }); });

    SelectTextOnFocus(this, {txt_PatientID, txt_OrderNo, txt_Notes});
}

// Every control's event to its procedure, each inside the guard for untrapped
// errors.
void OrderFormBase::connectEvents()
{
    // Wraps a member function with no arguments so that a button's click runs it inside Guarded.
    auto guard = [this](void (OrderFormBase::*f)()) { return [this, f] { Guarded([this, f] { (this->*f)(); }); }; };
    // ShowRecord runs even when Navigate reported an end of the set; nothing changed then, so the
    // same order is shown again.
    connect(cmd_First, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            Navigate(NavigateFirst);
            ShowRecord();
        });
    });
    connect(cmd_Previous, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            Navigate(NavigatePrevious);
            ShowRecord();
        });
    });
    connect(cmd_Next, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            Navigate(NavigateNext);
            ShowRecord();
        });
    });
    connect(cmd_Last, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            Navigate(NavigateLast);
            ShowRecord();
        });
    });
    connect(cmd_GO, &QPushButton::clicked, this, guard(&OrderFormBase::cmd_GO_Click));
    connect(cmd_New, &QPushButton::clicked, this, guard(&OrderFormBase::cmd_New_Click));
    connect(Cmd_Delete, &QPushButton::clicked, this, guard(&OrderFormBase::Cmd_Delete_Click));
    connect(cmd_Close, &QPushButton::clicked, this, guard(&OrderFormBase::cmd_Close_Click));
    connect(cmd_AddEntry, &QPushButton::clicked, this, guard(&OrderFormBase::cmd_AddEntry_Click));
    connect(cmd_ClearEntry, &QPushButton::clicked, this, guard(&OrderFormBase::cmd_ClearEntry_Click));
    // Any cell, header included, reaches Grid_DblClick; the row and column are not passed on.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Guarded([this] { Grid_DblClick(); }); });
    // textChanged also fires when the window sets the text itself; txt_PatientID_Change drops
    // those changes.
    connect(txt_PatientID, &QLineEdit::textChanged, this, [this] { Guarded([this] { txt_PatientID_Change(); }); });
}

DesignPlaces OrderFormBase::designPlaces() const { return designTable(); }

void OrderFormBase::layoutDesign() { placeControls(this, designPlaces()); }

QList<QWidget*> OrderFormBase::tabOrder() const
{
    return {txt_PatientID,    dbc_Patient, dtp_Date,      txt_OrderNo,   cmd_GO,         dbc_Doctor, dbc_Room,
            dbc_PanelCompany, txt_Remarks, Cbo_OrderType, dbc_Test,      txt_Notes,      txt_Qty,    cmd_AddEntry,
            cmd_ClearEntry,   Grid,        txt_NetQty,    cmd_First,     cmd_Previous,   cmd_Next,   cmd_Last,
            cmd_New,          Cmd_Delete,  cmd_Print,     chk_AutoPrint, cbo_PrintStyle, cmd_Close};
}

// Enabled only in Browse mode with a non-empty set (SetMode); SetMode does not check these for
// null.
QList<QWidget*> OrderFormBase::browseButtons() const
{
    return {cmd_First, cmd_Previous, cmd_Next, cmd_Last, Cmd_Delete, cmd_Print};
}

// Enabled only in the EntryOpen state; absent controls (null) are skipped by SetEntryState.
QList<QWidget*> OrderFormBase::entryControls() const
{
    return {txt_PatientID, txt_Remarks, Cbo_OrderType, dbc_Test, txt_Notes, txt_Qty, cmd_AddEntry, cmd_ClearEntry};
}

// Where the focus goes after the patient ID (EnterAfter): the item list when there is one, else
// the notes box.
QWidget* OrderFormBase::entryStartControl() const { return dbc_Test ? static_cast<QWidget*>(dbc_Test) : txt_Notes; }

void OrderFormBase::load()
{
    Guarded([this] {
        // Load: the background picture of the main window's image list.
        ui::setBackgroundPicture(this, desktopPicture(QStringLiteral("reportGraphics")));
        // isLoaded_ false lets FirstActivation run again for this opening.
        isLoaded_ = false;
        InitForm();
    });
}

// ---------------------------------------------------------------- loading

void OrderFormBase::InitForm()
{
    // Centring needs the window's place in the main window, so it runs when
    // the window is first shown (showEvent).
    stb_Panel1->setMinimumWidth(width() - 8);
    // The grid is set up before LoadData because ShowRecord writes line rows into it.
    SetupGrid();
    LoadData();
}

// The header row keeps 1.5 times its natural height in whole twips, e.g. a height of 300 twips
// becomes 450; only row 0 exists until lines are shown.
void OrderFormBase::SetupGrid()
{
    SetGridHeader(Grid, gridHeader());
    // Columns wider than the grid would make it scroll sideways: the line's
    // text column gives up the difference.
    Grid->setFitColumn(kTextColumn);
    QHeaderView* header = Grid->horizontalHeader();
    const double twips = ui::pxToTwips(header->sizeHint().height());
    header->setFixedHeight(ui::twipsToPx(double(qRound(twips * 1.5))));
    Grid->setWordWrap(true);
    Grid->setRows(1);
}

// Lists are filled before ShowRecord sets their bound keys, the base query is set before Navigate,
// and Navigate runs before SetMode because Browse enables the buttons only when nav_.filteredCount
// is above 0.
void OrderFormBase::LoadData()
{
    // The wait text stays until ShowRecord replaces it with the record counter.
    setRecordText(QStringLiteral("Please wait while loading Information..."));
    DoEvents();
    FillCombo();
    SetBaseQuery();
    Navigate(NavigateNewest);
    SetEntryState(BrowseOpen);
    formMode_ = SetMode(FormModes::Browse);
    DoEvents();
    ShowRecord();
    ArrangeGrid();
}

void OrderFormBase::bindList(DataCombo* list, const QString& sql, const QString& listField, const QString& boundColumn)
{
    if (list)
        bindList(list, conn().execute(sql), listField, boundColumn);
}

// A null list is ignored; a result with no rows clears the list's rows instead of binding an empty
// set.
void OrderFormBase::bindList(DataCombo* list, const db::Recordset& rs, const QString& listField,
                             const QString& boundColumn)
{
    if (!list)
        return;
    if (rs.recordCount() > 0)
        list->setRowSource(rs, listField, boundColumn);
    else
        list->clearRowSource();
}

// True from the second call on while isLoaded_ is false, i.e. for the LoadData of FirstActivation
// after that of InitForm; once isLoaded_ is true it always answers false.
bool OrderFormBase::listsFilledThisOpening()
{
    if (listsFilled_ && !isLoaded_)
        return true;
    listsFilled_ = true;
    return false;
}

void OrderFormBase::FillCombo()
{
    // Item 0 is Normal and item 1 Emergency: SaveOrder stores the index as the order type and
    // ShowRecord maps the stored type back to it.
    if (Cbo_OrderType) {
        Cbo_OrderType->clear();
        Cbo_OrderType->addItem(QStringLiteral("Normal"));
        Cbo_OrderType->addItem(QStringLiteral("Emergency"));
        Cbo_OrderType->setCurrentIndex(0);
    }
    // Every patient of the hospital, in a list that is never enabled: it shows
    // the name of the patient whose key the window sets, and reads that one row
    // each time rather than the whole list at every opening.
    dbc_Patient->setRowReader({[this] { return ReadPatientList(conn()); },
                               [this](const QString& key) { return ReadPatientListRows(conn(), key); }},
                              QStringLiteral("PatientName"), QStringLiteral("PatientID"));
    bindList(dbc_Room, RoomListQuery(), QStringLiteral("RoomTitle"), QStringLiteral("RoomID"));
    bindList(dbc_PanelCompany, PanelCompanyListQuery(), QStringLiteral("PanelCompanyName"),
             QStringLiteral("PanelCompanyID"));
    bindList(dbc_Doctor, DoctorListQuery(), QStringLiteral("PartyTitle"), QStringLiteral("PartyID"));
    FillItemList();
    DoEvents();
}

void OrderFormBase::SetBaseQuery() { baseQuery_ = browseQuery(); }

// No filter query: the set is the base query alone; the end-of-set message, if any, is shown here,
// and browseRows_ and nav_ hold the result.
void OrderFormBase::Navigate(qint32 action)
{
    ShowNavigateOutcome(NavigateRecord(conn(), baseQuery_, QString(), QStringLiteral("Orders"),
                                       QStringLiteral("OrderID"), browseRows_, nav_, action));
}

// ---------------------------------------------------------------- states

void OrderFormBase::SetEntryState(int state)
{
    // EntryOpen and BrowseOpen enable opposite groups, and in both the date, patient, doctor, room
    // and panel lists stay disabled; ClearAll empties the controls without changing what is
    // enabled; any other state does nothing.
    const QList<QWidget*> entry = entryControls();
    const QList<QWidget*> browse = {txt_OrderNo, cmd_GO};
    switch (state) {
    case EntryOpen:
    case BrowseOpen:
        for (QWidget* w : entry)
            if (w)
                w->setEnabled(state == EntryOpen);
        for (QWidget* w : browse)
            w->setEnabled(state == BrowseOpen);
        for (QWidget* w :
             std::initializer_list<QWidget*>{dtp_Date, dbc_Patient, dbc_Doctor, dbc_Room, dbc_PanelCompany})
            if (w)
                w->setEnabled(false);
        break;
    case ClearAll:
        // A cleared order has the server's date, quantity 1 and a grid with its header row only.
        dtp_Date->setDate(ServerDate);
        txt_OrderNo->clear();
        txt_PatientID->clear();
        for (DataCombo* c : {dbc_Patient, dbc_Doctor, dbc_Room, dbc_PanelCompany})
            if (c)
                c->setText(QString());
        txt_Remarks->clear();
        if (dbc_Test)
            dbc_Test->setText(QString());
        txt_Notes->clear();
        txt_Qty->setText(QStringLiteral("1"));
        txt_NetQty->clear();
        Grid->setRows(1);
        break;
    default:
        break;
    }
}

// Returns the mode so that callers can set formMode_ in the same statement.
OrderFormBase::FormModes OrderFormBase::SetMode(FormModes mode)
{
    const QList<QWidget*> moving = browseButtons();
    switch (mode) {
    case FormModes::Browse: {
        // Browse opens moving, deleting and printing only when the set has rows.
        const bool any = nav_.filteredCount > 0;
        for (QWidget* w : moving)
            w->setEnabled(any);
        cmd_New->setEnabled(true);
        cmd_New->setText(look().newCaption);
        cmd_Close->setEnabled(true);
        cmd_Close->setText(QStringLiteral("&Close"));
        break;
    }
    case FormModes::New:
    case FormModes::Update:
        for (QWidget* w : moving)
            w->setEnabled(false);
        cmd_New->setEnabled(true);
        // In entry the New button saves (New) or takes the Update caption of the window's look,
        // and Close turns into Cancel.
        cmd_New->setText(mode == FormModes::New ? QStringLiteral("&Save") : look().updateCaption);
        cmd_Close->setEnabled(true);
        cmd_Close->setText(QStringLiteral("&Cancel"));
        break;
    // Locked disables New as well, leaving only Cancel.
    case FormModes::Locked:
        for (QWidget* w : moving)
            w->setEnabled(false);
        cmd_New->setEnabled(false);
        cmd_Close->setEnabled(true);
        cmd_Close->setText(QStringLiteral("&Cancel"));
        break;
    default:
        break;
    }
    return mode;
}

// Browse and Locked put the grid at 150 twips from the top, 6700 high; New and Update at 720, 6150
// high; left edge and width are kept.
void OrderFormBase::ArrangeGrid()
{
    if (formMode_ == FormModes::Browse || formMode_ == FormModes::Locked) {
        ui::moveTwips(Grid, ui::pxToTwips(Grid->x()), 150);
        ui::resizeTwips(Grid, ui::pxToTwips(Grid->width()), 6700);
    } else if (formMode_ == FormModes::Update || formMode_ == FormModes::New) {
        ui::moveTwips(Grid, ui::pxToTwips(Grid->x()), 720);
        ui::resizeTwips(Grid, ui::pxToTwips(Grid->width()), 6150);
    }
    // Brought above overlapping sibling controls after each move.
    Grid->raise();
}

// ---------------------------------------------------------------- showing

QString OrderFormBase::recordText() const { return stb_Panel1->text(); }

void OrderFormBase::setRecordText(const QString& text) { stb_Panel1->setText(text); }

// ClearAll runs first so that no row leaves the controls blank; the counter reads e.g.
// "Record:3/10", and "Record:0/10" when the row set holds no row.
void OrderFormBase::ShowRecord()
{
    SetEntryState(ClearAll);
    setRecordText(QStringLiteral("Record:") + NumText(nav_.position) + QStringLiteral("/")
                  + NumText(nav_.filteredCount));
    DoEvents();
    if (browseRows_.recordCount() == 0)
        return;
    ShowDetail();
    const db::Recordset& r = browseRows_;
    // A NULL or unreadable date keeps the server date that ClearAll set.
    if (!r.isNull(QStringLiteral("OrderDate"))) {
        const QDate d = dateOf(r.value(QStringLiteral("OrderDate")));
        if (d.isValid())
            dtp_Date->setDate(d);
    }
    txt_OrderNo->setText(DisplaySerial(textOf(r, QStringLiteral("OrderNo"))));
    const QString patient = NumText(r.value(QStringLiteral("PatientID")));
    txt_PatientID->setText(patient);
    // The patient list is set by key, so it shows the name of that patient ID.
    dbc_Patient->setBoundText(patient);
    dbc_Doctor->setBoundText(NumText(r.value(QStringLiteral("DoctorID"))));
    dbc_Room->setBoundText(NumText(r.value(QStringLiteral("RoomID"))));
    if (dbc_PanelCompany)
        dbc_PanelCompany->setBoundText(NumText(r.value(QStringLiteral("PanelCompanyID"))));
    txt_Remarks->setText(textOf(r, QStringLiteral("Remarks")));
    txt_Remarks->setCursorPosition(0); // a remark longer than the box shows its start
    if (Cbo_OrderType) {
        // Any value other than 0 reads as an emergency, as the other programs read it.
        const int type = r.isNull(QStringLiteral("OrderType")) ? 0 : r.value(QStringLiteral("OrderType")).toInt();
        Cbo_OrderType->setCurrentIndex(type == OrderTypeNormal ? 0 : 1);
    }
}

// Row i+1 holds line i of the current order, numbered from 1 in column 1; with no lines the total
// box keeps the empty text ClearAll gave it.
void OrderFormBase::ShowDetail()
{
    Grid->setRows(1);
    const db::Recordset rs = conn().execute(OrderLinesQuery(LinesStatement(data_.lineItems), nav_.currentKey));
    const int n = rs.recordCount();
    if (n == 0)
        return;
    Grid->setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        const QVariant key = rs.at(i, data_.lineKeyField);
        const QVariant notes = rs.at(i, QStringLiteral("Notes"));
        Grid->setTextMatrix(row, 0, NumText(key));
        Grid->setTextMatrix(row, 1, QString::number(row));
        Grid->setTextMatrix(row, 2, notes.isNull() ? QString() : notes.toString());
        Grid->setTextMatrix(row, 3, NumText(rs.at(i, QStringLiteral("Qty"))));
    }
    CalcTotal();
}

// Rows start at 1 to skip the header; nearbyint follows the default rounding mode, so 0.125 gives
// 12.5 hundredths and rounds to 0.12.
void OrderFormBase::CalcTotal()
{
    // Each step rounded to 2 decimals, a half to the even digit.
    double sum = 0;
    for (int r = 1; r < Grid->rows(); ++r)
        sum = std::nearbyint((sum + Val(Grid->textMatrix(r, 3))) * 100.0) / 100.0;
    txt_NetQty->setText(NumText(sum));
}

// A non-positive ID does nothing; an ID without an admission row blanks the patient, doctor, room
// and panel lists but keeps the typed ID.
void OrderFormBase::ShowAdmission(double patientId)
{
    if (patientId <= 0)
        return;
    // The query is told whether the window has a panel list, and the panel company is read only
    // then.
    const db::Recordset rs = conn().execute(AdmissionQuery(NumText(patientId), dbc_PanelCompany != nullptr));
    if (rs.recordCount() == 0) {
        for (DataCombo* c : {dbc_Patient, dbc_Doctor, dbc_Room, dbc_PanelCompany})
            if (c)
                c->setText(QString());
        return;
    }
    const QString patient = NumText(rs.value(QStringLiteral("PatientID")));
    txt_PatientID->setText(patient);
    dbc_Patient->setBoundText(patient);
    dbc_Doctor->setBoundText(NumText(rs.value(QStringLiteral("DoctorID"))));
    dbc_Room->setBoundText(NumText(rs.value(QStringLiteral("RoomID"))));
    if (dbc_PanelCompany)
        dbc_PanelCompany->setBoundText(NumText(rs.value(QStringLiteral("PanelCompanyID"))));
}

void OrderFormBase::txt_PatientID_Change()
{
    // Only what the nurse types (or chooses in the search list) counts; the
    // window's own changes while the box has no focus do nothing.
    if (!isActiveControl(txt_PatientID))
        return;
    const double id = Val(txt_PatientID->text());
    // The patient list follows the typed ID even when ShowAdmission returns early for an ID of 0
    // or less.
    dbc_Patient->setBoundText(NumText(id));
    ShowAdmission(id);
}

// Setting the text fires txt_PatientID_Change, which acts only while the box has the focus.
void OrderFormBase::SearchPatient()
{
    SearchAdmittedPatients();
    txt_PatientID->setText(SearchListResult());
}

// ---------------------------------------------------------------- first activation

bool OrderFormBase::TableHasRows(const QString& table, const QString& messageWhenEmpty)
{
    // No result row, or a count of 0, shows the given message and answers false.
    const db::Recordset rs = conn().execute(TableCountQuery(table));
    if (rs.recordCount() == 0 || Val(rs.value(QStringLiteral("RecCount")).toString()) == 0) {
        ui::MessageBox::show(messageWhenEmpty, ui::Icon::Information);
        return false;
    }
    return true;
}

bool OrderFormBase::MasterDataPresent()
{
    return TableHasRows(QStringLiteral("gen_PatientsInfo"),
                        QStringLiteral("No Patient Name is Defined. Please First Make At least one Patient Name..."));
}

void OrderFormBase::FirstActivationSteps()
{
    NewOrder();
    DoEvents();
}

// Runs once per opening (isLoaded_); with no patient defined the window closes, which closeEvent
// allows since the first LoadData left it in Browse mode.
void OrderFormBase::FirstActivation()
{
    if (isLoaded_)
        return;
    if (!MasterDataPresent()) {
        close();
        return;
    }
    // LoadData runs again here, reading the lists and the newest order after the window is on
    // screen.
    LoadData();
    isLoaded_ = true;
    FirstActivationSteps();
}

// shownOnce_ keeps the flags and centring to the first show; later shows only pass the event on.
void OrderFormBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // A fixed window without minimise and maximise buttons inside the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
    CenterForm(this, MainWindow::instance());
    // The first activation runs once the window is on screen.
    QTimer::singleShot(0, this, [this] { Guarded([this] { FirstActivation(); }); });
}

// ---------------------------------------------------------------- entering

void OrderFormBase::NewOrder()
{
    // The counter shows one past the set's count for both numbers: a set of 10 orders shows
    // "Record:11/11".
    formMode_ = SetMode(FormModes::New);
    SetEntryState(EntryOpen);
    SetEntryState(ClearAll);
    // Only a proposal: the serial actually written is taken when saving and replaces it
    // (SaveOrder).
    txt_OrderNo->setText(NumText(double(NextOrderNo())));
    const QString n = NumText(nav_.filteredCount + 1);
    setRecordText(QStringLiteral("Record:") + n + QStringLiteral("/") + n);
    ArrangeGrid();
    DoEvents();
    dtp_Date->setDate(ServerDate);
    focusIfEnabled(txt_PatientID);
}

qint64 OrderFormBase::NextOrderNo() { return orders::NextOrderNo(conn(), prefix(), false); }

// Checks run in this order and the first failure shows its message, focuses the control concerned
// and answers false; only the order number and empty-lines messages carry the "Saving Validation"
// title.
bool OrderFormBase::ValidateOrder()
{
    auto refuse = [](const QString& text, const QString& title, QWidget* focus) {
        ui::MessageBox::show(text, ui::Icon::Information, title);
        focusIfEnabled(focus);
        return false;
    };
    const QString saving = QStringLiteral("Saving Validation");
    if (Val(txt_OrderNo->text()) <= 0)
        return refuse(QStringLiteral("Invalid or Missing V.No."), saving, linesFocusControl());
    if (Val(txt_PatientID->text()) <= 0)
        return refuse(QStringLiteral("Invalid or Missing Patient ID"), {}, txt_PatientID);
    if (dbc_Patient->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Patient Name is missing..."), {}, dbc_Patient);
    if (!dbc_Doctor->hasSelectedItem())
        return refuse(QStringLiteral("Doctor Name is missing..."), {}, dbc_Doctor);
    if (!dbc_Room->hasSelectedItem())
        return refuse(QStringLiteral("Room No is missing..."), {}, dbc_Room);
    if (dbc_PanelCompany && !dbc_PanelCompany->hasSelectedItem())
        return refuse(QStringLiteral("Panel Company is missing..."), {}, dbc_PanelCompany);
    // Row 0 is the header, so one row means no line was entered.
    if (Grid->rows() <= 1)
        return refuse(QStringLiteral("Sorry, Empty Detail Of Orders Not Allowed...."), saving, linesFocusControl());
    return true;
}

// Reads a line back from the grid columns ShowDetail fills: key from 0, notes from 2, quantity
// from 3.
OrderLine OrderFormBase::orderLine(int gridRow) const
{
    OrderLine line;
    line.itemId = QVariant(KeyVal(Grid->textMatrix(gridRow, 0)));
    line.qty = Val(Grid->textMatrix(gridRow, 3));
    // A line break or tab pasted into the notes box is stored as a blank.
    line.notes = SingleLine(Grid->textMatrix(gridRow, 2));
    return line;
}

bool OrderFormBase::SaveOrder()
{
    if (!IsOrderValid())
        return false;
    OrderHeader h;
    h.prefix = prefix();
    h.orderDate = dtp_Date->date();
    h.patientId = KeyVal(dbc_Patient->boundText());
    // A list without a selected item gives a null value rather than the key of its text.
    auto keyOf = [](const DataCombo* list) {
        return list && list->hasSelectedItem() ? QVariant(KeyVal(list->boundText())) : QVariant();
    };
    h.doctorId = keyOf(dbc_Doctor);
    h.roomId = keyOf(dbc_Room);
    h.panelCompanyId = keyOf(dbc_PanelCompany);
    h.remarks = SingleLine(txt_Remarks->text());
    // An order-type list with nothing chosen (index -1) stores 0.
    h.orderType = Cbo_OrderType ? qMax(0, Cbo_OrderType->currentIndex()) : int(OrderTypeNormal);
    h.status = data_.writtenStatus;
    h.loginId = CurrentUserCode;
    std::vector<OrderLine> lines;
    for (int r = 1; r < Grid->rows(); ++r)
        lines.push_back(orderLine(r));

    // The serial is taken inside the order's transaction; the box shows the
    // number written.
    const SavedOrder saved = orders::SaveOrder(conn(), h, lines);
    txt_OrderNo->setText(NumText(double(saved.serial)));
    DoEvents();

    // Newest fetches the order with the largest key of the set, and the window returns to Browse
    // with it shown.
    Navigate(NavigateNewest);
    formMode_ = SetMode(FormModes::Browse);
    SetEntryState(BrowseOpen);
    ArrangeGrid();
    ShowRecord();
    return true;
}

// Browse starts an entry; New saves and, only on success, starts the next entry; Update and Locked
// do nothing here.
void OrderFormBase::cmd_New_Click()
{
    if (formMode_ == FormModes::Browse) {
        NewOrder();
    } else if (formMode_ == FormModes::New) {
        if (SaveOrder()) {
            DoEvents();
            NewOrder();
            DoEvents();
        }
    }
}

// Leaves the entry without saving and shows again the order held in browseRows_.
void OrderFormBase::CancelEntry()
{
    formMode_ = SetMode(FormModes::Browse);
    SetEntryState(BrowseOpen);
    ShowRecord();
    ArrangeGrid();
    focusIfEnabled(cmd_New);
}

void OrderFormBase::AskCancelEntry()
{
    if (ui::MessageBox::show(QStringLiteral("Cancel the Current Orders???"), ui::Icon::Question,
                             QStringLiteral("Orders Cancellation"), ui::Buttons::YesNo, ui::Answer::Yes)
        == ui::Answer::Yes)
        CancelEntry();
}

// Outside Browse, a pending entry line is cleared first; if the Close button does not have the
// focus, EscapeElsewhere handles it; only with Close focused is the user asked to cancel the
// entry.
void OrderFormBase::cmd_Close_Click()
{
    if (formMode_ == FormModes::Browse) {
        close();
        return;
    }
    if (!txt_Notes->text().isEmpty()) {
        cmd_ClearEntry_Click();
        return;
    }
    if (!isActiveControl(cmd_Close)) {
        EscapeElsewhere();
        return;
    }
    AskCancelEntry();
}

// ---------------------------------------------------------------- deleting, look-up

bool OrderFormBase::ConfirmDelete()
{
    return ui::MessageBox::show(QStringLiteral("Are you sure you want to Delete this Record..."), ui::Icon::Critical,
                                QStringLiteral("Delete Confirmation"), ui::Buttons::YesNo, ui::Answer::No)
           == ui::Answer::Yes;
}

// Does nothing when no order is shown or the user does not confirm.
void OrderFormBase::DeleteOrder()
{
    if (browseRows_.recordCount() == 0)
        return; // no order shown
    if (!ConfirmDelete())
        return;
    const double deleted = nav_.currentKey;
    // Another station may have taken the order up or deleted it since it was
    // shown: it is deleted only while it still stands where the window found
    // it, and the window says which of the two happened otherwise.
    const std::optional<int> status = data_.browseStatus;
    // With a browse status the delete is conditional and its outcome reported; without one the
    // order is deleted outright.
    if (status)
        SayOrderLeft(DeleteOrderAtStatus(conn(), qint64(deleted), *status), kOrderMovedOnMessage);
    else
        orders::DeleteOrder(conn(), qint64(deleted));
    // Moving from the deleted key: with keys 5, 7, 9, deleting 7 goes to the largest key below it
    // (5), deleting 5 to the smallest above it (7), and deleting the only order (5 is both
    // smallest and largest) fetches the newest of what remains.
    if (deleted > nav_.minKey)
        Navigate(NavigatePrevious);
    else if (deleted < nav_.maxKey)
        Navigate(NavigateNext);
    else
        Navigate(NavigateNewest);
    SetMode(FormModes::Browse);
    ShowRecord();
}

void OrderFormBase::Cmd_Delete_Click()
{
    if (formMode_ == FormModes::Browse)
        DeleteOrder();
}

// Asks first, answer No by default; the status changes only from fromStatus, and the window then
// moves on as after a delete.
void OrderFormBase::CompleteShownOrder(int fromStatus, int toStatus)
{
    if (browseRows_.recordCount() == 0)
        return; // the order shown has left the set: nothing to complete
    if (ui::MessageBox::show(kCompleteQuestion, ui::Icon::Question, QStringLiteral("Order Confirmation"),
                             ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    const double completed = nav_.currentKey;
    SayOrderLeft(SetOrderStatus(conn(), qint64(completed), fromStatus, toStatus), kOrderNotCompletedMessage);
    ShowNextAfterLeaving(completed);
}

// Any other standing means the change was made and nothing is shown.
void OrderFormBase::SayOrderLeft(OrderStanding standing, const QString& movedOnMessage)
{
    if (standing == OrderStanding::MovedOn)
        ui::MessageBox::show(movedOnMessage, ui::Icon::Information);
    else if (standing == OrderStanding::Gone)
        ui::MessageBox::show(kOrderDeletedMessage, ui::Icon::Information);
}

// Same choice as in DeleteOrder: previous unless the order had the smallest key, else next unless
// it had the largest, else newest.
void OrderFormBase::ShowNextAfterLeaving(double leftOrderId)
{
    if (leftOrderId > nav_.minKey)
        Navigate(NavigatePrevious);
    else if (leftOrderId < nav_.maxKey)
        Navigate(NavigateNext);
    else
        Navigate(NavigateNewest);
    formMode_ = SetMode(FormModes::Browse);
    ShowRecord();
}

void OrderFormBase::cmd_GO_Click()
{
    // A number that reads as 0 is refused before any statement runs.
    if (Val(txt_OrderNo->text()) == 0) {
        ui::MessageBox::show(QStringLiteral("Invalid Orders No..."), ui::Icon::Information);
        focusIfEnabled(txt_OrderNo);
        return;
    }
    // The number as typed (leading zeros included) after the window's prefix.
    const db::Recordset rs = conn().execute(orderNoLookUpQuery(), {prefix() + txt_OrderNo->text()});
    if (rs.recordCount() == 0) {
        ui::MessageBox::show(kOrderNoNotFoundMessage, ui::Icon::Information);
        focusIfEnabled(txt_OrderNo);
        return;
    }
    // The OrderID found is passed as the action, which NavigateRecord treats as the key of the row
    // to fetch.
    Navigate(qint32(rs.value(QStringLiteral("OrderID")).toLongLong()));
    ShowRecord();
    // The window may have opened on an empty set (its buttons disabled) and
    // the order found has arrived since: browsing from it, printing and
    // completing it are open as for any order shown.
    if (formMode_ == FormModes::Browse)
        formMode_ = SetMode(FormModes::Browse);
    focusIfEnabled(cmd_New);
}

// ---------------------------------------------------------------- keys, closing

void OrderFormBase::enterKey(QWidget* control)
{
    // EnterBefore may open a search before the focus moves, and EnterAfter may redirect the focus
    // after it.
    Guarded([&] {
        EnterBefore(control);
        FocusNextControl(this, control, 0);
        EnterAfter(control);
    });
}

// Enter on the item list without a chosen item opens the item search; Enter on an empty patient
// box opens the patient search.
void OrderFormBase::EnterBefore(QWidget* control)
{
    if (control == dbc_Test) {
        if (!dbc_Test->hasSelectedItem())
            SearchItem();
        return;
    }
    if (control == txt_PatientID && txt_PatientID->text().trimmed().isEmpty())
        SearchPatient();
}

void OrderFormBase::EnterAfter(QWidget* control)
{
    // After the patient ID the focus skips to the first line control rather than to the next one
    // in tab order.
    if (control == txt_PatientID)
        focusIfEnabled(entryStartControl());
}

// Losing focus to anything but the list's own popup or another window clears text that matches no
// item; the event always goes on to the base class.
bool OrderFormBase::eventFilter(QObject* watched, QEvent* event)
{
    if (dbc_Test && watched == dbc_Test && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !dbc_Test->hasSelectedItem())
            dbc_Test->setText(QString());
    }
    return QWidget::eventFilter(watched, event);
}

// Closing is refused while an entry is open; the user must save or cancel first.
void OrderFormBase::closeEvent(QCloseEvent* event)
{
    if (formMode_ != FormModes::Browse) {
        ui::MessageBox::show(QStringLiteral("Current Entry Must be Save or Cancel ? "), ui::Icon::Information);
        event->ignore();
        return;
    }
    event->accept();
}

// True when the focus widget is the control or lies inside it, so composite controls count through
// their inner parts.
bool OrderFormBase::isActiveControl(const QWidget* control) const
{
    if (!control)
        return false;
    const QWidget* active = window()->focusWidget();
    return active && (active == control || control->isAncestorOf(active));
}

void OrderFormBase::showQty(const QString& value) { ui::KeyRules::showWhole(txt_Qty, value); }

// Null, disabled or hidden controls are left alone, so callers may pass any control.
void OrderFormBase::focusIfEnabled(QWidget* control)
{
    if (control && control->isEnabled() && control->isVisibleTo(control->window()))
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace ward::orders
