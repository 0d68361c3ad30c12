// The counter program's menu (frm_Main_CNTR) and its work window, the
// pending-orders window.
#include "counter/RegisterWindows.h"
#include "shell/MainWindow.h"

namespace ward::counter {

using Kind = ui::MenuBar::Kind;

// Built once on the first call and returned by reference every time. Its first value is
// frm_MedicineGrid, the pending-orders window that registerWindows registers.
const shell::ProgramMenu& mainMenu()
{
    // Entries are listed in menu order. Each ShowWindow item carries, in its last field, a window
    // name that registerWindows registers. F5 to F7 open the lab, X-ray and services order
    // windows, and Shift+F5 to Shift+F7 open their matching views. "Medicine Order D" on F8 opens
    // frm_DelOrder, the deletion window. Separators carry their own names and do nothing. Shut
    // Down and Exit Program use their own actions rather than opening a window.
    static const shell::ProgramMenu menu{
        "frm_MedicineGrid",
        {
            {Kind::TopList, "&Transactions", "mnu_General", "", shell::kMenuBold, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Tests Invoices", "mnuLabInv", "F5", shell::kMenuHighlight, shell::MenuAction::ShowWindow,
             "frm_LabOrder"},
            {Kind::Separator, "", "mnuTransline0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "X-Rays Invoices", "mnuXRayinv", "F6", shell::kMenuNormal, shell::MenuAction::ShowWindow,
             "frm_XRayOrder"},
            {Kind::Separator, "", "mnuTransline1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Hospital Services Invoices", "mnuHSPSrvsList", "F7", shell::kMenuBoldHighlight,
             shell::MenuAction::ShowWindow, "frm_HSPSrvs"},
            {Kind::Separator, "", "mnuTransline2", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Order D", "mnuDelOrder", "F8", shell::kMenuNormal, shell::MenuAction::ShowWindow,
             "frm_DelOrder"},
            {Kind::Separator, "", "mnuTransline3", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Shut Down", "mnuShutDown", "Ctrl+W", shell::kMenuNormal, shell::MenuAction::ShutDown, ""},
            {Kind::TopList, " &View Reports ", "mnuViewRpts", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Orders View", "mnuRptMedicineOrder", "", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineView"},
            {Kind::Separator, "", "mnuRptsLine0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Tests View", "mnuRptLabTests", "Shift+F5", shell::kMenuBoldHighlight,
             shell::MenuAction::ShowWindow, "frm_LabTestView"},
            {Kind::Separator, "", "mnuRptsLine1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "X-Rays View", "mnuRptXRay", "Shift+F6", shell::kMenuNormal, shell::MenuAction::ShowWindow,
             "frm_XRayView"},
            {Kind::Separator, "", "mnuRptsLine2", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Hospital Services View", "mnuRptHospitalServices", "Shift+F7", shell::kMenuHighlight,
             shell::MenuAction::ShowWindow, "frm_HSPView"},
            {Kind::TopItem, "&Exit Program", "mnuExit", "", shell::kMenuNormal, shell::MenuAction::Exit, ""},

        }};
    // Callers get this one static object, so the menu is identical each time it is installed.
    return menu;
}

} // namespace ward::counter
