// The four search lists on the test database: what each shows, typing to
// narrow the rows, choosing with Enter or a double-click, closing with Esc,
// and the time a long list takes to open and to filter.
#include "platform/db/DbError.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "orders/SearchLists.h"
#include "shell/SplashWindow.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <algorithm>

using namespace ward;
using ui::SearchList;

namespace {

// Opens a list the way its callers do. Names used by the data tables.
void openList(const QString& list)
{
    // Picks the list's opening call from its name; any other name ends the running test through
    // QFAIL, which returns from this function and marks the test failed.
    if (list == "patients")
        orders::SearchAdmittedPatients();
    else if (list == "items")
        orders::SearchItems();
    else if (list == "services")
        orders::SearchHospitalServices();
    else if (list.startsWith("tests ")) {
        // "tests <categories>/<groups>"
        const QString args = list.mid(6);
        // The text after "tests " is split at the first '/': "tests 7/1" gives categories "7" and
        // groups "1", "tests 7/" gives "7" and no groups, and "tests /" gives neither.
        orders::SearchTests(args.section('/', 0, 0), args.section('/', 1, 1));
    } else
        QFAIL(qPrintable("unknown list " + list));
}

// Every column of every shown row, fields joined by '|'.
QStringList shownRows(const SearchList& s)
{
    // Takes one field from every column in columns(), hidden ones included, in column order, so an
    // items row such as "Paxelol 500mg Tab|MD001|1|Paxelol 500mg Tab MD001" has four fields though
    // only two are shown.
    QStringList rows;
    const int cols = int(s.columns().size());
    for (int r = 0; r < s.visibleRowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < cols; ++c)
            f << s.cellText(r, c);
        rows << f.join('|');
    }
    return rows;
}

// One column of the shown rows.
QStringList shownColumn(const SearchList& s, int column)
{
    // Walks only the rows the filter leaves visible, so its length equals visibleRowCount().
    QStringList out;
    for (int r = 0; r < s.visibleRowCount(); ++r)
        out << s.cellText(r, column);
    return out;
}

// What the open list looks like, captured while it waits modally.
struct Snapshot {
    // Set to true only inside snapshot(), so a hook that never ran leaves it false and the test
    // can tell.
    bool seen = false;
    bool modal = false;
    // Starts true so that an untaken snapshot fails the check that the splash is hidden.
    bool splashVisible = true;
    bool searchBoxFocused = false;
    QString title;
    QSize size;
    double pointSize = 0;
    QStringList shownHeadings;
    QList<int> shownWidths;
    QStringList hiddenHeadings;
    QStringList rows;
    QString resultWhileOpen;
};

// Must run while the list waits modally; modal is true only if the active modal widget is this
// list and it is visible.
Snapshot snapshot(SearchList& s)
{
    Snapshot snap;
    snap.seen = true;
    snap.modal = QApplication::activeModalWidget() == &s && s.isVisible();
    snap.splashVisible = shell::frmSplash::instance()->isVisible();
    snap.searchBoxFocused = s.focusWidget() == s.searchBox();
    snap.title = s.windowTitle();
    snap.size = s.size();
    snap.pointSize = s.grid()->font().pointSizeF();
    QHeaderView* header = s.grid()->horizontalHeader();
    // Each header section goes to exactly one of the shown or hidden lists in section order, and a
    // width is kept only for shown sections, so shownWidths lines up with shownHeadings.
    for (int c = 0; c < header->count(); ++c) {
        // Headings come from the model rather than the header view, so a hidden column still
        // reports its field name.
        const QString heading = s.grid()->model()->headerData(c, Qt::Horizontal).toString();
        if (header->isSectionHidden(c)) {
            snap.hiddenHeadings << heading;
        } else {
            snap.shownHeadings << heading;
            snap.shownWidths << header->sectionSize(c);
        }
    }
    snap.rows = shownRows(s);
    snap.resultWhileOpen = s.result();
    return snap;
}

// Runs the hook on the next list shown; the list is closed with Esc should the
// hook leave it open, so a failing check never leaves a modal list behind.
void onNextList(std::function<void(SearchList&)> body)
{
    // The hook is static on SearchList and fires for whichever list is shown next.
    SearchList::setShowHook([body](SearchList& s) {
        // Cleared before the body runs, so a second list opened later in the same test does not
        // rerun this body.
        SearchList::setShowHook({});
        body(s);
        // Esc ends the modal wait, so the opening call in the test returns even when the body's
        // checks failed part-way.
        if (s.isVisible())
            QTest::keyClick(s.searchBox(), Qt::Key_Escape);
    });
}

// Turns design widths in twips into the pixel widths the header reports, through the same
// ui::twipsToPx the list uses.
QList<int> px(std::initializer_list<int> twips)
{
    QList<int> out;
    for (int t : twips)
        out << ui::twipsToPx(t);
    return out;
}

} // namespace

class tst_SearchLists : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function; the hook is dropped in case no list was shown,
    // and the splash is unloaded so the next test starts with a new one.
    void cleanup()
    {
        SearchList::setShowHook({});
        shell::frmSplash::unload();
    }
    void whatEachListShows_data();
    void whatEachListShows();
    void typeAndChoose_data();
    void typeAndChoose();
    void escapeChoosesNothing();
    void filterMatchingNothing();
    void resultStaysUntilTheNextListCloses();
    void searchSettings_data();
    void searchSettings();
    void unknownFieldIsADatabaseError();
    void longListOpensAndFilters();
    void caseIgnoredBeyondPlainLetters();
    void altChordTypesNothing();
};

void tst_SearchLists::whatEachListShows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("rows");

    // Current admissions with a room, by room then "room - name"; 101 is
    // admitted twice, 103 has no room, 104 is discharged.
    QTest::newRow("admitted patients")
        << "patients"
        << "Admitted Patients Search List ..." << 14.0
        << QStringList{"RoomTitle", "PatientID", "PatientName", "Age", "PhoneNo", "Address"}
        << px({3000, 1200, 3800, 500, 2200, 3000}) << QStringList{"Searcher"}
        << QStringList{
               "ICU-1|101|Omar Castellan|40|0300-5551101|House 4, Street 2, Elm Park|ICU-1 - Omar Castellan",
               "Room 101|101|Omar Castellan|40|0300-5551101|House 4, Street 2, Elm Park|Room 101 - Omar Castellan",
               "Room 102|105|Hana Kestrel|50|0300-5551105|House 2, Street 12, Lakeside|Room 102 - Hana Kestrel",
               "Room 102|102|nadia pembrook|31|0300-5551102|House 17, Street 9, Old Town|Room 102 - nadia pembrook"};
    // Every item; an item without a code has no search text.
    QTest::newRow("items") << "items"
                           << "Item Titles Search List ..." << 16.0 << QStringList{"Item_Title", "Item_Code"}
                           << px({10000, 3000}) << QStringList{"ItemID", "Search"}
                           << QStringList{"Corvamycin 250mg Cap|MD002|2|Corvamycin 250mg Cap MD002",
                                          "Fenaridex 10mg Inj|MD031|31|Fenaridex 10mg Inj MD031",
                                          "Paxelol 500mg Tab|MD001|1|Paxelol 500mg Tab MD001", "Zelotin Syp 60ml||3|"};
    // The four test lists share columns and widths and differ only in their rows.
    const QStringList testColumns{"Test_Title", "S_Rate", "P_Code", "CategoryTitle"};
    const QList<int> testWidths = px({7000, 1200, 1200, 4200});
    // Category 7 alone; the expected rows are sorted by title, and "Urine RE" has an empty rate
    // field.
    QTest::newRow("lab tests (7)") << "tests 7/"
                                   << "Lab Tests Search List ..." << 16.0 << testColumns << testWidths
                                   << QStringList{"Test_ID"}
                                   << QStringList{"CBC|1|1500|LT001|LAB TEST", "HbA1c|5|1750.5|LT005|LAB TEST",
                                                  "LFT|2|2200|LT002|LAB TEST", "Urine RE|3||LT003|LAB TEST"};
    QTest::newRow("x-rays (4)") << "tests 4/"
                                << "Lab Tests Search List ..." << 16.0 << testColumns << testWidths
                                << QStringList{"Test_ID"}
                                << QStringList{"Chest X-Ray PA|10|1200|XR001|X-RAY",
                                               "Knee Joint AP/Lat|11|1000|XR002|X-RAY"};
    QTest::newRow("counter services (8)")
        << "tests 8/"
        << "Lab Tests Search List ..." << 16.0 << testColumns << testWidths << QStringList{"Test_ID"}
        << QStringList{"Dressing|20|300|SV001|HOSPITAL SERVICE", "Echocardiography|21|3500|SV002|HOSPITAL SERVICE"};
    // With no categories and no groups, searchTests adds no IN condition, so every product not
    // discontinued appears, sorted by title across categories.
    QTest::newRow("no categories: every product in use")
        << "tests /"
        << "Lab Tests Search List ..." << 16.0 << testColumns << testWidths << QStringList{"Test_ID"}
        << QStringList{"CBC|1|1500|LT001|LAB TEST",
                       "Chest X-Ray PA|10|1200|XR001|X-RAY",
                       "Dressing|20|300|SV001|HOSPITAL SERVICE",
                       "Echocardiography|21|3500|SV002|HOSPITAL SERVICE",
                       "HbA1c|5|1750.5|LT005|LAB TEST",
                       "Knee Joint AP/Lat|11|1000|XR002|X-RAY",
                       "LFT|2|2200|LT002|LAB TEST",
                       "Urine RE|3||LT003|LAB TEST"};
    // Group 1 narrows category 7 from four rows to three: "Urine RE" is left out.
    QTest::newRow("lab tests of group 1")
        << "tests 7/1"
        << "Lab Tests Search List ..." << 16.0 << testColumns << testWidths << QStringList{"Test_ID"}
        << QStringList{"CBC|1|1500|LT001|LAB TEST", "HbA1c|5|1750.5|LT005|LAB TEST", "LFT|2|2200|LT002|LAB TEST"};
    // Ids above 30 in use only: 20, 26 and the withdrawn 33 are left out.
    QTest::newRow("hospital services") << "services"
                                       << "Hospital Services Search List ..." << 16.0
                                       << QStringList{"Srvs_Title", "Rate"} << px({12500, 1200})
                                       << QStringList{"Srvs_ID", "Srvs_Notes"}
                                       << QStringList{"Injection Fee|32|50|", "Nebulization|31|250|per session",
                                                      "Oxygen per Hour|34||per hour"};
}

// One run per data row: opens the list, snapshots it from inside the modal wait, then checks the
// snapshot after the list has closed.
void tst_SearchLists::whatEachListShows()
{
    QFETCH(QString, list);
    QFETCH(QString, title);
    QFETCH(double, pointSize);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, rows);
    test::TestEnv env;
    env.openAsMain();

    Snapshot snap;
    // Reference capture is sound because openList does not return until the hook has run and the
    // list has closed.
    onNextList([&](SearchList& s) { snap = snapshot(s); });
    openList(list);

    QVERIFY(snap.seen);
    QVERIFY(snap.modal);
    // The list is driven through the splash's control, which must work while the splash itself is
    // hidden.
    QVERIFY(!snap.splashVisible);   // the splash's control works with the splash hidden
    QVERIFY(snap.searchBoxFocused); // the user types at once
    QCOMPARE(snap.title, title);
    // Every list has the same window size, 14750 by 10500 twips, whatever its columns.
    QCOMPARE(snap.size, QSize(ui::twipsToPx(14750), ui::twipsToPx(10500)));
    QCOMPARE(snap.pointSize, pointSize);
    QCOMPARE(snap.shownHeadings, shown);
    QCOMPARE(snap.shownWidths, widths);
    QCOMPARE(snap.hiddenHeadings, hidden);
    QCOMPARE(snap.rows, rows);
    // After the hook's Esc the shared control is hidden again.
    QVERIFY(!orders::SearchControl().isVisible());
}

void tst_SearchLists::typeAndChoose_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("typeInGrid"); // keys go to the grid, which passes them on to the search box
    QTest::addColumn<int>("column");      // column whose texts `shown` lists
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("choose"); // "enter", "down enter" or "double-click <row>"
    QTest::addColumn<QString>("result");

    QTest::newRow("patient by name, Enter") << "patients"
                                            << "kestrel" << false << 1 << QStringList{"105"} << "enter"
                                            << "105";
    // "ROOM 102" matches both room-102 rows; Hana Kestrel (105) is current at row 0, Down moves to
    // nadia pembrook at row 1, and Enter returns 102.
    QTest::newRow("patients of a room, case ignored, Down and Enter")
        << "patients"
        << "ROOM 102" << false << 2 << QStringList{"Hana Kestrel", "nadia pembrook"} << "down enter"
        << "102";
    QTest::newRow("words in any order") << "patients"
                                        << "pembrook 102" << false << 1 << QStringList{"102"} << "enter"
                                        << "102";
    // Both rows belong to patient 101; double-clicking row 1 ("Room 101") still returns 101, since
    // the result is the patient id, not the room.
    QTest::newRow("patient admitted twice, double-click")
        << "patients"
        << "omar" << false << 0 << QStringList{"ICU-1", "Room 101"} << "double-click 1"
        << "101";
    // "md0" matches three codes; row 2 is Paxelol, and the items list returns the title rather
    // than the code or id.
    QTest::newRow("item by code gives its title")
        << "items"
        << "md0" << false << 0 << QStringList{"Corvamycin 250mg Cap", "Fenaridex 10mg Inj", "Paxelol 500mg Tab"}
        << "double-click 2"
        << "Paxelol 500mg Tab";
    QTest::newRow("item without code found by title")
        << "items"
        << "zel" << false << 0 << QStringList{"Zelotin Syp 60ml"} << "enter"
        << "Zelotin Syp 60ml";
    QTest::newRow("typing on the grid") << "items"
                                        << "fena" << true << 0 << QStringList{"Fenaridex 10mg Inj"} << "enter"
                                        << "Fenaridex 10mg Inj";
    // "c" leaves CBC and HbA1c; double-clicking row 1 returns HbA1c's Test_ID, 5.
    QTest::newRow("lab test id") << "tests 7/"
                                 << "c" << false << 0 << QStringList{"CBC", "HbA1c"} << "double-click 1"
                                 << "5";
    QTest::newRow("x-ray id") << "tests 4/"
                              << "knee" << false << 0 << QStringList{"Knee Joint AP/Lat"} << "enter"
                              << "11";
    QTest::newRow("service id") << "services"
                                << "fee" << false << 0 << QStringList{"Injection Fee"} << "enter"
                                << "32";
    // "per" also occurs in Nebulization's notes ("per session"), yet only the title match remains,
    // since the notes are not searched.
    QTest::newRow("services searched by title, not notes")
        << "services"
        << "per" << false << 0 << QStringList{"Oxygen per Hour"} << "enter"
        << "34";
}

// All checks are made after openList returns; the hook only records values and does the choosing.
void tst_SearchLists::typeAndChoose()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(bool, typeInGrid);
    QFETCH(int, column);
    QFETCH(QStringList, shown);
    QFETCH(QString, choose);
    QFETCH(QString, result);
    test::TestEnv env;
    env.openAsMain();

    QStringList shownAfterTyping;
    QList<int> hiddenAfterTyping;
    QString filter;
    // -2 is neither a row nor -1 (no current row), so a hook that never ran cannot pass the check
    // that the current row is 0.
    int currentAfterTyping = -2;
    onNextList([&](SearchList& s) {
        // With typeInGrid the keys are sent to the grid, which must forward them to the search
        // box; filterText() is checked against the typed text either way.
        if (typeInGrid) {
            s.grid()->setFocus();
            QTest::keyClicks(s.grid(), typed);
        } else {
            QTest::keyClicks(s.searchBox(), typed);
        }
        filter = s.filterText();
        shownAfterTyping = shownColumn(s, column);
        hiddenAfterTyping.clear();
        for (int c = 0; c < int(s.columns().size()); ++c)
            if (s.grid()->isColumnHidden(c))
                hiddenAfterTyping << c;
        currentAfterTyping = s.currentRow();
        if (choose == "enter") {
            // Enter goes to the widget that took the typing, so the grid's own handling of Return
            // is also covered.
            QTest::keyClick(typeInGrid ? static_cast<QWidget*>(s.grid()) : s.searchBox(), Qt::Key_Return);
        } else if (choose == "down enter") {
            QTest::keyClick(s.searchBox(), Qt::Key_Down);
            QTest::keyClick(s.searchBox(), Qt::Key_Return);
        } else if (choose.startsWith("double-click ")) {
            const int row = choose.section(' ', 1).toInt();
            QTableView* grid = s.grid();
            // The click point is the centre of the cell in column 0 of the chosen row, in viewport
            // coordinates.
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            // A double-click: the first click, then the second press as a double-click.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
    });
    openList(list);

    QCOMPARE(filter, typed);
    QCOMPARE(shownAfterTyping, shown);
    QList<int> zeroWidth; // columns of width 0 stay hidden while the rows change
    // The expected hidden columns are those whose design width is zero, read from the shared
    // SearchControl after it has closed.
    for (int c = 0; c < int(orders::SearchControl().columns().size()); ++c)
        if (orders::SearchControl().columns()[size_t(c)].widthTwips == 0)
            zeroWidth << c;
    // Guards against an empty list on both sides letting the comparison pass trivially.
    QVERIFY(!zeroWidth.isEmpty());
    QCOMPARE(hiddenAfterTyping, zeroWidth);
    QCOMPARE(currentAfterTyping, 0); // the first match is the current row
    QVERIFY(!orders::SearchControl().isVisible());
    // chosen() is true only for an Enter or double-click choice, unlike the Esc cases below.
    QVERIFY(orders::SearchControl().chosen());
    QCOMPARE(orders::SearchListResult(), result);
}

// Results are checked after each list closes, to show that Esc clears the previous choice rather
// than keeping it.
void tst_SearchLists::escapeChoosesNothing()
{
    test::TestEnv env;
    env.openAsMain();
    // A first list chooses a service; the next one, closed with Esc, leaves
    // the empty text, not the service's id.
    onNextList([](SearchList& s) {
        QTest::keyClicks(s.searchBox(), "neb");
        QTest::keyClick(s.searchBox(), Qt::Key_Return);
    });
    orders::SearchHospitalServices();
    // "neb" leaves only Nebulization, and its Srvs_ID is 31.
    QCOMPARE(orders::SearchListResult(), QString("31"));

    bool closedByEsc = false;
    onNextList([&](SearchList& s) {
        QTest::keyClicks(s.searchBox(), "nadia");
        QCOMPARE(s.visibleRowCount(), 1);
        QTest::keyClick(s.searchBox(), Qt::Key_Escape);
        closedByEsc = !s.isVisible();
    });
    orders::SearchAdmittedPatients();
    QVERIFY(closedByEsc);
    QVERIFY(!orders::SearchControl().chosen());
    // The result is cleared by Esc, not left at the 31 chosen by the previous list.
    QCOMPARE(orders::SearchListResult(), QString());

    // Esc on the grid does the same.
    onNextList([&](SearchList& s) {
        s.grid()->setFocus();
        QTest::keyClick(s.grid(), Qt::Key_Escape);
        closedByEsc = !s.isVisible();
    });
    // Reset before the third list so a true value from the second list cannot satisfy this check.
    closedByEsc = false;
    orders::SearchItems();
    QVERIFY(closedByEsc);
    QCOMPARE(orders::SearchListResult(), QString());
}

// Typing "xyz" hides all four items; the hook records the empty state, shows that Enter keeps the
// list open, then restores the rows before leaving with Esc.
void tst_SearchLists::filterMatchingNothing()
{
    test::TestEnv env;
    env.openAsMain();
    int rows = -1, current = -2;
    bool openAfterEnter = false;
    QString count;
    onNextList([&](SearchList& s) {
        QTest::keyClicks(s.searchBox(), "xyz");
        rows = s.visibleRowCount();
        current = s.currentRow();
        // The count label reads "<shown> of <total>", here "0 of 4".
        count = s.findChild<QLabel*>("lbl_Count")->text();
        QTest::keyClick(s.searchBox(), Qt::Key_Return); // nothing to choose: the list stays
        openAfterEnter = s.isVisible();
        // Backspace over the text brings every row back.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(s.searchBox(), Qt::Key_Backspace);
        // Three Backspaces remove "xyz" entirely, and every one of the four items returns.
        QCOMPARE(s.visibleRowCount(), 4);
        QTest::keyClick(s.searchBox(), Qt::Key_Escape);
    });
    orders::SearchItems();
    QCOMPARE(rows, 0);
    // With no rows there is no current row, and currentRow() reports -1.
    QCOMPARE(current, -1);
    QCOMPARE(count, QString("0 of 4"));
    QVERIFY(openAfterEnter);
    QVERIFY(!orders::SearchControl().chosen());
    QCOMPARE(orders::SearchListResult(), QString());
}

// Shows that the public result keeps the last choice while a later list is being set up and shown,
// and changes only when that list closes.
void tst_SearchLists::resultStaysUntilTheNextListCloses()
{
    test::TestEnv env;
    env.openAsMain();
    onNextList([](SearchList& s) {
        // Patient 104 is discharged and not in the list, so choosing it fails and the list stays
        // open; 102 is in the list, so choosing it succeeds and closes the list.
        QVERIFY(s.chooseValue("104") == false);
        QVERIFY(s.chooseValue("102"));
    });
    orders::SearchAdmittedPatients();
    // Lets pending events run before the result is read.
    QCoreApplication::processEvents();
    QCOMPARE(orders::SearchListResult(), QString("102"));
    // SearchListResult() and the control's own result() give the same value.
    QCOMPARE(orders::SearchControl().result(), QString("102"));

    // Set-up of the next list and the list itself leave it alone until it closes.
    QString whileOpen;
    onNextList([&](SearchList& s) {
        whileOpen = s.result();
        QTest::keyClicks(s.searchBox(), "lft");
        // Key_Enter (keypad) chooses just as Key_Return does.
        QTest::keyClick(s.searchBox(), Qt::Key_Enter); // the keypad's Enter
    });
    // Category 7 with no groups; "lft" leaves LFT, whose Test_ID is 2.
    orders::SearchTests("7", "");
    // Opening the list has not yet replaced the earlier 102.
    QCOMPARE(whileOpen, QString("102"));
    QCOMPARE(orders::SearchListResult(), QString("2"));

    // Opening again clears the search box and shows every row.
    int rows = 0;
    // Starts non-empty so that the check for an empty filter cannot pass unless the hook ran.
    QString filter = "x";
    onNextList([&](SearchList& s) {
        rows = s.visibleRowCount();
        filter = s.filterText();
    });
    orders::SearchTests("7", "");
    QCOMPARE(rows, 4);
    QCOMPARE(filter, QString());
}

// Modes 2 and 1 are set directly; the row names show mode 2 hiding rows that do not match and mode
// 1 keeping every row and only moving the current one.
void tst_SearchLists::searchSettings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("wildcard");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("currentTitle");

    // Without wildcards '*' is matched literally, no title contains "p*500", and so no row is
    // shown and none is current.
    QTest::newRow("filter: '*' is a plain character") << 2 << false << "p*500" << 0 << -1 << "";
    // With wildcards, '*' stands for any run of characters, so "p*500" matches only Paxelol 500mg
    // Tab.
    QTest::newRow("filter with wildcards") << 2 << true << "p*500" << 1 << 0 << "Paxelol 500mg Tab";
    // '?' stands for one character: "f?nar" matches Fenaridex.
    QTest::newRow("filter with '?'") << 2 << true << "f?nar" << 1 << 0 << "Fenaridex 10mg Inj";
    // Locate keeps all 4 rows and moves to the first match, Paxelol at row 2 in title order.
    QTest::newRow("locate keeps every row") << 1 << false << "pax" << 4 << 2 << "Paxelol 500mg Tab";
    QTest::newRow("locate, no match") << 1 << false << "xyz" << 4 << -1 << "";
}

// Builds the items list by hand rather than through a search call, so mode and wildcard can be set
// before load().
void tst_SearchLists::searchSettings()
{
    QFETCH(int, mode);
    QFETCH(bool, wildcard);
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(int, current);
    QFETCH(QString, currentTitle);
    test::TestEnv env;
    env.openAsMain();
    SearchList list;
    // Wildcards start off, so each data row's setting is applied on top of the design setting.
    QVERIFY(!list.useWildcard()); // the control's design setting
    QCOMPARE(list.gridFont().family(), QString("MS Sans Serif"));
    QCOMPARE(list.gridFont().pointSizeF(), 8.25);
    orders::SetUpItems(list);
    list.setMode(mode);
    list.setUseWildcard(wildcard);
    // load() returns the number of rows read: the four items in the test database.
    QCOMPARE(list.load(), 4);
    list.show();
    QTest::keyClicks(list.searchBox(), typed);
    QCOMPARE(list.visibleRowCount(), shown);
    QCOMPARE(list.currentRow(), current);
    // With no current row (-1), cellText is expected to give "", which matches the empty
    // currentTitle.
    QCOMPARE(list.cellText(list.currentRow(), 0), currentTitle);
    QTest::keyClick(list.searchBox(), Qt::Key_Return);
    // Enter chooses only when a row is current; otherwise nothing is chosen and the result stays
    // empty.
    QCOMPARE(list.chosen(), current >= 0);
    QCOMPARE(list.result(), currentTitle);
}

// Srvs_Code is not a column of the services query, so load() must throw DbError with ErrNoField,
// and the list must stay hidden.
void tst_SearchLists::unknownFieldIsADatabaseError()
{
    test::TestEnv env;
    env.openAsMain();
    SearchList list;
    orders::SetUpHospitalServices(list);
    list.setReturnField("Srvs_Code");
    try {
        list.load();
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QCOMPARE(e.number(), int(db::ErrNoField));
    }
    QVERIFY(!list.isVisible());
}

// A hospital-sized list opens whole and filters as it is typed into. (How long
// that takes is measured by ward_bench, not here: a loaded machine is no fault.)
void tst_SearchLists::longListOpensAndFilters()
{
    // The TestEnv's database already holds four items; the extra rows are inserted before the main
    // window opens, so the list reads all of them.
    test::TestEnv env;
    // 50,000 more items, titles from syllables, written in one transaction.
    test::execSqlite(env.dbPath(),
                     "BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                     "INSERT INTO Items (ItemID, ItemTitle, ItemCode) "
                     "SELECT 1000 + i, "
                     "  substr('AbeCorDenFalGixHumIvoJetKalLumMorNexOpaPirQuaRes', (i % 16) * 3 + 1, 3) || "
                     "  lower(substr('tanvelmiroskalunebrazopitecadumfes', ((i / 16) % 11) * 3 + 1, 3)) || "
                     "  lower(substr('olinaxemacylidanorevamu', ((i / 176) % 8) * 3 + 1, 3)) || ' ' || "
                     "  (50 * (1 + i % 20)) || 'mg ' || CASE i % 3 WHEN 0 THEN 'Tab' WHEN 1 THEN 'Cap' ELSE 'Syp' END, "
                     "  printf('MX%05d', i) FROM n;"
                     "COMMIT;");
    // The SQL generates i from 1 to 50000 with a recursive CTE; ItemID is 1000 + i, and each title
    // joins three 3-character slices chosen by i % 16, (i / 16) % 11 and (i / 176) % 8, then a
    // strength of 50 to 1000 mg in steps of 50 and a form chosen by i % 3; codes come from
    // printf('MX%05d', i).
    env.openAsMain();
    SearchList list;
    orders::SetUpItems(list);
    const int rows = list.load();
    list.show();
    QCoreApplication::processEvents(); // first paint
    // 50004 is the 50000 inserted rows plus the 4 seed items.
    QCOMPARE(rows, 50004);
    QCOMPARE(list.totalRowCount(), 50004);
    QCOMPARE(list.visibleRowCount(), 50004);
    // Opening again reads the rows again, not a second copy.
    QCOMPARE(list.load(), 50004);
    QCOMPARE(list.visibleRowCount(), 50004);

    // Type a title letter by letter, then take the letters back.
    const QString typed = "cortan 300mg";
    for (const QChar c : typed) {
        // Keys go one at a time with an event pass after each, so the filter runs on every prefix,
        // as it would for a user typing.
        QTest::keyClick(list.searchBox(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    QCOMPARE(list.filterText(), typed);
    const int narrowed = list.visibleRowCount();
    // The expected count comes from SQLite itself: titles plus code that contain each word of the
    // typed text, in any order, compared with LIKE, which ignores ASCII case.
    QCOMPARE(narrowed,
             test::querySqlite(env.dbPath(),
                               "SELECT count(*) FROM Items WHERE ItemTitle || ' ' || ItemCode LIKE '%cortan%' "
                               "AND ItemTitle || ' ' || ItemCode LIKE '%300mg%'")
                 .toInt());
    // The filter must keep some rows and drop some, or the checks that follow would prove nothing.
    QVERIFY(narrowed > 0 && narrowed < 50004);
    for (int i = 0; i < narrowed; ++i)
        QVERIFY2(list.cellText(i, 0).contains(QStringLiteral("cortan"), Qt::CaseInsensitive)
                     && list.cellText(i, 0).contains(QStringLiteral("300mg"), Qt::CaseInsensitive),
                 qPrintable(list.cellText(i, 0)));
    // One Backspace per typed character empties the box and brings all rows back.
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(list.searchBox(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    QCOMPARE(list.filterText(), QString());
    QCOMPARE(list.visibleRowCount(), 50004);
}

void tst_SearchLists::caseIgnoredBeyondPlainLetters()
{
    test::TestEnv env;
    // Six extra items are added before loading; the list is loaded but never shown, and its filter
    // is set directly.
    test::execSqlite(env.dbPath(), "INSERT INTO Items (ItemID, ItemTitle, ItemCode) VALUES "
                                   "(901, '\xc3\x84RZTE-SALBE 20g', 'AS1'), (902, 'Zinc@Oxide [ZO]', 'ZO2'), "
                                   "(903, 'Zinc`Oxide {zo}', 'ZO3'), (904, 'Paracetamol 500mg Tab', 'PC1'), "
                                   "(905, 'PARACETAMOL 120mg Syp', 'PC2'), (906, 'Paracetamol 1000mg Tab', 'PC3')");
    env.openAsMain();
    SearchList list;
    orders::SetUpItems(list);
    list.load();
    // Letters outside plain ASCII fold too; the signs next to A-Z and a-z stay themselves.
    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"\xc3\xa4rzte", {"\xc3\x84RZTE-SALBE 20g"}},
        {"\xc3\x84Rzte-s", {"\xc3\x84RZTE-SALBE 20g"}},
        {"[zo]", {"Zinc@Oxide [ZO]"}},
        {"{ZO}", {"Zinc`Oxide {zo}"}},
        {"c@o", {"Zinc@Oxide [ZO]"}},
        {"C`O", {"Zinc`Oxide {zo}"}},
        // Titles alike in their first eight letters and more, in order all the same.
        {"paracetamol", {"Paracetamol 1000mg Tab", "PARACETAMOL 120mg Syp", "Paracetamol 500mg Tab"}},
    };
    // Each case replaces the filter text, so the cases do not depend on one another.
    for (const auto& c : cases) {
        list.setFilterText(QString::fromUtf8(c.typed));
        // "[zo]" finds only the bracketed title and "{ZO}" only the braced one; likewise '@' and
        // '`' match only themselves, while letter case is ignored.
        QCOMPARE(shownColumn(list, 0), c.shown);
    }
}

// Alt and a letter types nothing into the search box; AltGr (Ctrl+Alt on
// some layouts) still types its character.
void tst_SearchLists::altChordTypesNothing()
{
    // Alt+S and Ctrl+Alt with the text "@" are sent to the focused search box after "pa"; only "@"
    // should be added.
    test::TestEnv env;
    env.openAsMain();
    QString typed;
    onNextList([&](SearchList& s) {
        // Waits until the search box actually has focus, since the key helpers send their keys to
        // whichever widget has it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.searchBox()));
        test::typeAtFocus(QStringLiteral("pa"));
        test::keyAtFocus(Qt::Key_S, Qt::AltModifier);
        // Key_Q with the text "@" and Ctrl+Alt stands in for an AltGr chord, which must still type
        // its character.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Q, QStringLiteral("@"),
                            Qt::ControlModifier | Qt::AltModifier);
        typed = s.searchBox()->text();
    });
    orders::SearchItems();
    // "pa" plus "@": the Alt+S chord added nothing.
    QCOMPARE(typed, QStringLiteral("pa@"));
}

// Supplies main(), creating the QApplication the widgets need and running every private slot as a
// test.
QTEST_MAIN(tst_SearchLists)
#include "tst_searchlists.moc"
