/*
 * Sets up the one search-list control held by the splash window as one of four lists (admitted
 * patients, items, lab tests, hospital services) and shows it. Each Search function fetches the
 * shared control, gives it its connection, title, font size, size, query, columns and fields
 * through its SetUp function, then shows it. Because the control is shared, each list's settings
 * must all be set again before it is shown. SearchListResult reads back what the last list
 * returned.
 */
#include "shell/SearchLists.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/SplashWindow.h"

namespace ward::shell {

namespace {

constexpr int kListHeight = 10500;   // twips
constexpr int kListWidth = 14750;
constexpr int kFilterMode = ui::SearchList::Filter;   // 2: only matching rows are shown

// All four lists share the same height and width.
void setSize(ui::SearchList& c) {
    c.setListHeight(kListHeight);
    c.setListWidth(kListWidth);
}

// The return field is the column whose value result() gives back, and the search field is the
// column the typed text is matched against. The mode is set last, after the fields.
void setFields(ui::SearchList& c, const QString& returnField, const QString& searchField, const QString& thirdField) {
    c.setReturnField(returnField);
    c.setSearchField(searchField);
    c.setThirdField(thirdField);
    c.setMode(kFilterMode);
}

} // namespace

// Only patients whose admission has no discharge date are listed. Searcher joins room and name
// ("Room 4 - Name"), so typing either part finds the row.
QString AdmittedPatientsQuery() {
    return QStringLiteral("SELECT     gen_RoomInfo.RoomTitle, gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, ")
         + QStringLiteral("         gen_PatientsInfo.PhoneNo, gen_PatientsInfo.Address, gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher")
         + QStringLiteral(" FROM         gen_PatientsInfo INNER JOIN")
         + QStringLiteral("         data_PatientAdmitInfo ON gen_PatientsInfo.PatientID = data_PatientAdmitInfo.PatientID INNER JOIN")
         + QStringLiteral("         gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID")
         + QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
}

// Search joins title and code with a blank, so typing either part matches. The item list returns
// the title, not ItemID.
QString ItemsQuery() {
    return QStringLiteral("SELECT  ItemTitle AS Item_Title, ItemCode AS Item_Code, ItemID, ")
         + QStringLiteral("           ItemTitle + ' ' + ItemCode AS Search ")
         + QStringLiteral(" FROM Items ");
}

// Both arguments are placed into the IN lists as they are, so they must be comma-separated ids.
// For example, categories "3,5" adds " And CategoryID IN(3,5)". An empty argument adds no
// condition. Discontinued tests are always left out.
QString TestsQuery(const QString& categories, const QString& groups) {
    QString sql = QStringLiteral("SELECT  ProductTitle AS Test_Title, ProductID AS Test_ID, SalePrice AS S_Rate, ProductCode AS P_Code, CategoryTitle From vw_ProductsInfo")
                + QStringLiteral(" WHERE Discontinue = 0 ");
    if (!categories.isEmpty()) sql += QStringLiteral(" And CategoryID IN(") + categories + QStringLiteral(")");
    if (!groups.isEmpty()) sql += QStringLiteral(" And GroupID IN(") + groups + QStringLiteral(")");
    return sql;
}

// Only services not discontinued and with ChargesID above 30 are listed.
QString HospitalServicesQuery() {
    return QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID, DefaultRate AS Rate, Remarks AS Srvs_Notes FROM gen_ChargesInfo ")
         + QStringLiteral(" WHERE Discontinue = 0 AND ChargesID > 30");
}

// The patients list sets its title before the font size, the other three after it.
void SetUpAdmittedPatients(ui::SearchList& c) {
    c.setConnection(MainConnection);
    c.setTitle(QStringLiteral("Admitted Patients Search List ..."));
    c.setFontSize(QStringLiteral("14"));
    setSize(c);
    c.setQuery(AdmittedPatientsQuery());
    c.addColumn(QStringLiteral("RoomTitle"), QStringLiteral("RoomTitle"), 3000);
    c.addColumn(QStringLiteral("PatientID"), QStringLiteral("PatientID"), 1200);
    c.addColumn(QStringLiteral("PatientName"), QStringLiteral("PatientName"), 3800);
    c.addColumn(QStringLiteral("Age"), QStringLiteral("Age"), 500);
    c.addColumn(QStringLiteral("PhoneNo"), QStringLiteral("PhoneNo"), 2200);
    c.addColumn(QStringLiteral("Address"), QStringLiteral("Address"), 3000);
    // Searcher gets width 0. It is the search field set below.
    c.addColumn(QStringLiteral("Searcher"), QStringLiteral("Searcher"), 0);
    // The list returns PatientID while matching on room and name.
    setFields(c, QStringLiteral("PatientID"), QStringLiteral("Searcher"), QStringLiteral("RoomTitle"));
}

void SetUpItems(ui::SearchList& c) {
    c.setConnection(MainConnection);
    c.setFontSize(QStringLiteral("16"));
    c.setTitle(QStringLiteral("Item Titles Search List ..."));
    setSize(c);
    c.setQuery(ItemsQuery());
    c.addColumn(QStringLiteral("Item_Title"), QStringLiteral("Item_Title"), 10000);
    c.addColumn(QStringLiteral("Item_Code"), QStringLiteral("Item_Code"), 3000);
    c.addColumn(QStringLiteral("ItemID"), QStringLiteral("ItemID"), 0);
    c.addColumn(QStringLiteral("Search"), QStringLiteral("Search"), 0);
    // The item list returns the title, not ItemID.
    setFields(c, QStringLiteral("Item_Title"), QStringLiteral("Search"), QStringLiteral("Item_Title"));
}

void SetUpTests(ui::SearchList& c, const QString& categories, const QString& groups) {
    c.setConnection(MainConnection);
    c.setFontSize(QStringLiteral("16"));
    c.setTitle(QStringLiteral("Lab Tests Search List ..."));
    setSize(c);
    c.setQuery(TestsQuery(categories, groups));
    c.addColumn(QStringLiteral("Test_Title"), QStringLiteral("Test_Title"), 7000);
    c.addColumn(QStringLiteral("Test_ID"), QStringLiteral("Test_ID"), 0);
    c.addColumn(QStringLiteral("S_Rate"), QStringLiteral("S_Rate"), 1200);
    c.addColumn(QStringLiteral("P_Code"), QStringLiteral("P_Code"), 1200);
    c.addColumn(QStringLiteral("CategoryTitle"), QStringLiteral("CategoryTitle"), 4200);
    // The test list returns Test_ID and matches on the title.
    setFields(c, QStringLiteral("Test_ID"), QStringLiteral("Test_Title"), QStringLiteral("Test_Title"));
}

void SetUpHospitalServices(ui::SearchList& c) {
    c.setConnection(MainConnection);
    c.setFontSize(QStringLiteral("16"));
    c.setTitle(QStringLiteral("Hospital Services Search List ..."));
    setSize(c);
    c.setQuery(HospitalServicesQuery());
    c.addColumn(QStringLiteral("Srvs_Title"), QStringLiteral("Srvs_Title"), 12500);
    c.addColumn(QStringLiteral("Srvs_ID"), QStringLiteral("Srvs_ID"), 0);
    c.addColumn(QStringLiteral("Rate"), QStringLiteral("Rate"), 1200);
    c.addColumn(QStringLiteral("Srvs_Notes"), QStringLiteral("Srvs_Notes"), 0);
    // The service list returns Srvs_ID and matches on Srvs_Title.
    setFields(c, QStringLiteral("Srvs_ID"), QStringLiteral("Srvs_Title"), QStringLiteral("Srvs_Title"));
}

// frmSplash::instance() builds the splash window when none exists, so a search before or after the
// splash has been unloaded creates a hidden splash to hold the control.
ui::SearchList& SearchControl() { return *frmSplash::instance()->Zyra_Search; }

QString SearchListResult() { return SearchControl().result(); }

void SearchAdmittedPatients() {
    ui::SearchList& c = SearchControl();
    SetUpAdmittedPatients(c);
    c.showList();
}

void SearchItems() {
    ui::SearchList& c = SearchControl();
    SetUpItems(c);
    c.showList();
}

void SearchTests(const QString& categories, const QString& groups) {
    ui::SearchList& c = SearchControl();
    SetUpTests(c, categories, groups);
    c.showList();
}

void SearchHospitalServices() {
    ui::SearchList& c = SearchControl();
    SetUpHospitalServices(c);
    c.showList();
}

} // namespace ward::shell
