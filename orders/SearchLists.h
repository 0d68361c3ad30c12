#pragma once
// The four searchable lists a key box can open: admitted patients, items
// (medicines), tests of given categories and hospital services. Each sets up
// the program's one search-list control (on the splash window) and shows it
// modally; the caller then reads the chosen value from SearchListResult() (or
// the control's result()) and puts it, as text, into its box. Closing a list
// with Esc leaves the empty text there (see platform/ui/SearchList.h).
#include "orders/OrderStatements.h"

#include <QString>

namespace ward::ui {
class SearchList;
}

namespace ward::orders {

void SearchAdmittedPatients();
void SearchItems();
// categories and groups: comma-separated id lists, each possibly empty.
void SearchTests(const QString& categories, const QString& groups);
void SearchHospitalServices();

// The control the lists use: the splash window's, which loads the splash
// (hidden) when it is not loaded.
ui::SearchList& SearchControl();
// The result of the last list: the chosen row's return value, "" after Esc.
QString SearchListResult();

// What each list gives the control before it shows (everything but showing),
// for callers that drive the control themselves (tests, the benchmark).
void SetUpAdmittedPatients(ui::SearchList& control);
void SetUpItems(ui::SearchList& control);
void SetUpTests(ui::SearchList& control, const QString& categories, const QString& groups);
void SetUpHospitalServices(ui::SearchList& control);

// The statements of the lists are in OrderStatements.h.

} // namespace ward::orders
