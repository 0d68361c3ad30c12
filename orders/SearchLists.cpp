/*
 * Sets up and shows the four search lists on one shared control. Each Search function takes
 * SearchControl, applies its ListConfig row through setUp, then shows the list; the SetUp
 * functions do the same without showing. setUp sets the connection, the title and font size in the
 * row's order, then the size, the query, the columns, and finally the fields and the filter mode.
 * Because the control is shared, each setup sets these values again rather than relying on an
 * earlier list.
 */
#include "orders/SearchLists.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/SplashWindow.h"

namespace ward::orders {

using namespace ward::shell;

namespace {

// All four lists share these sizes.
constexpr int kListHeight = 10500; // twips
constexpr int kListWidth = 14750;
constexpr int kFilterMode = ui::SearchList::Filter; // 2: only matching rows are shown

void setSize(ui::SearchList& c)
{
    c.setListHeight(kListHeight);
    c.setListWidth(kListWidth);
}

// The fields are set first and the filter mode last, for every list.
void setFields(ui::SearchList& c, const QString& returnField, const QString& searchField, const QString& thirdField)
{
    c.setReturnField(returnField);
    c.setSearchField(searchField);
    c.setThirdField(thirdField);
    c.setMode(kFilterMode);
}

} // namespace

namespace {

// The four lists, one row each. The patients list sets its title before the
// font size, the other three after it.
struct ListColumn {
    // The field name serves as both the column's field and its heading.
    const char* field;
    int widthTwips; // 0 hides the column
};
struct ListConfig {
    const char* title;
    const char* fontSize;
    bool titleFirst;
    std::initializer_list<ListColumn> columns;
    const char* returnField;
    const char* searchField;
    const char* thirdField;
};

// The hidden Searcher column is the one searched, while PatientID is returned and RoomTitle serves
// as the third field.
const ListConfig kAdmittedPatients{"Admitted Patients Search List ...",
                                   "14",
                                   true,
                                   {{"RoomTitle", 3000},
                                    {"PatientID", 1200},
                                    {"PatientName", 3800},
                                    {"Age", 500},
                                    {"PhoneNo", 2200},
                                    {"Address", 3000},
                                    {"Searcher", 0}},
                                   "PatientID",
                                   "Searcher",
                                   "RoomTitle"};
// This list returns the title rather than the hidden ItemID, and searches the hidden Search
// column.
const ListConfig kItems{"Item Titles Search List ...",
                        "16",
                        false,
                        {{"Item_Title", 10000}, {"Item_Code", 3000}, {"ItemID", 0}, {"Search", 0}},
                        "Item_Title",
                        "Search",
                        "Item_Title"};
// Test_ID is hidden but is the returned value; the search runs over the visible title.
const ListConfig kTests{
    "Lab Tests Search List ...",
    "16",
    false,
    {{"Test_Title", 7000}, {"Test_ID", 0}, {"S_Rate", 1200}, {"P_Code", 1200}, {"CategoryTitle", 4200}},
    "Test_ID",
    "Test_Title",
    "Test_Title"};
// Srvs_ID and Srvs_Notes are hidden; the ID is what the list returns.
const ListConfig kHospitalServices{"Hospital Services Search List ...",
                                   "16",
                                   false,
                                   {{"Srvs_Title", 12500}, {"Srvs_ID", 0}, {"Rate", 1200}, {"Srvs_Notes", 0}},
                                   "Srvs_ID",
                                   "Srvs_Title",
                                   "Srvs_Title"};

void setUp(ui::SearchList& c, const ListConfig& list, const QString& query)
{
    c.setConnection(MainConnection);
    if (list.titleFirst)
        c.setTitle(QString::fromUtf8(list.title));
    // The font size is passed as text, as the row holds it.
    c.setFontSize(QString::fromLatin1(list.fontSize));
    if (!list.titleFirst)
        c.setTitle(QString::fromUtf8(list.title));
    setSize(c);
    c.setQuery(query);
    for (const ListColumn& col : list.columns)
        c.addColumn(QString::fromLatin1(col.field), QString::fromLatin1(col.field), col.widthTwips);
    setFields(c, QString::fromLatin1(list.returnField), QString::fromLatin1(list.searchField),
              QString::fromLatin1(list.thirdField));
}

} // namespace

void SetUpAdmittedPatients(ui::SearchList& c) { setUp(c, kAdmittedPatients, AdmittedPatientsQuery()); }
void SetUpItems(ui::SearchList& c) { setUp(c, kItems, ItemsQuery()); }
// The two id lists go straight into TestsQuery, which builds the statement from them.
void SetUpTests(ui::SearchList& c, const QString& categories, const QString& groups)
{
    setUp(c, kTests, TestsQuery(categories, groups));
}
void SetUpHospitalServices(ui::SearchList& c) { setUp(c, kHospitalServices, HospitalServicesQuery()); }

// The splash instance's Zyra_Search is dereferenced without a check.
ui::SearchList& SearchControl() { return *frmSplash::instance()->Zyra_Search; }

QString SearchListResult() { return SearchControl().result(); }

void SearchAdmittedPatients()
{
    ui::SearchList& c = SearchControl();
    SetUpAdmittedPatients(c);
    c.showList();
}

void SearchItems()
{
    ui::SearchList& c = SearchControl();
    SetUpItems(c);
    c.showList();
}

void SearchTests(const QString& categories, const QString& groups)
{
    ui::SearchList& c = SearchControl();
    SetUpTests(c, categories, groups);
    c.showList();
}

void SearchHospitalServices()
{
    ui::SearchList& c = SearchControl();
    SetUpHospitalServices(c);
    c.showList();
}

} // namespace ward::orders
