// The nursing program's menu (frm_Main_NR) and its work window, the work list.
#include "nursing/RegisterWindows.h"
#include "shell/MainWindow.h"

namespace ward::nursing {

using Kind = ui::MenuBar::Kind;

// Each row gives the entry kind, caption, object name, shortcut, look and action. ShowWindow rows
// name the window to open in the last field, and all other rows leave it empty. Every object name
// is distinct, separators included, e.g. mnuTransline0, mnuTransline, mnuTransline1 and
// mnuTransline3.
const shell::ProgramMenu& mainMenu()
{
    // The entry windows take F5 to F8 and their views Shift+F5 to Shift+F8, in the same order:
    // medicine, lab tests, X-ray, hospital services. The medicine orders list has no shortcut, and
    // Shut Down uses Ctrl+W.
    static const shell::ProgramMenu menu{
        "frm_mainGrid",
        {
            {Kind::TopList, " NEW RE&QUESTS ", "mnu_General", "", shell::kMenuBold, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Order Entry", "mnuMedicineEntry", "F5", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineOrder"},
            {Kind::Separator, "", "mnuTransline0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Test Entry", "mnuLabTestEntry", "F6", shell::kMenuBoldHighlight,
             shell::MenuAction::ShowWindow, "frm_LabTests"},
            {Kind::Separator, "", "mnuTransline", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "X-Ray Entry", "mnuXRayEntry", "F7", shell::kMenuHighlight, shell::MenuAction::ShowWindow,
             "frm_XRay"},
            {Kind::Separator, "", "mnuTransline1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Hospital Services Entry", "mnuHospitalServices", "F8", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_HSPSrvs"},
            {Kind::Separator, "", "mnuTransline3", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Shut Down", "mnuShutDown", "Ctrl+W", shell::kMenuBoldHighlight, shell::MenuAction::ShutDown,
             ""},
            {Kind::TopList, " &View Reports ", "mnuViewRpts", "", shell::kMenuBold, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Orders View", "mnuRptMedicineOrder", "Shift+F5", shell::kMenuBold,
             shell::MenuAction::ShowWindow, "frm_MedicineView"},
            {Kind::Separator, "", "mnuRptsLine0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Tests View", "mnuRptLabTests", "Shift+F6", shell::kMenuHighlight,
             shell::MenuAction::ShowWindow, "frm_LabTestView"},
            {Kind::Separator, "", "mnuRptsLine1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "X-Ray View", "mnuRptXRay", "Shift+F7", shell::kMenuHighlight, shell::MenuAction::ShowWindow,
             "frm_XRayView"},
            {Kind::Separator, "", "mnuRptsLine2", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Hospital Services View", "mnuRptHospitalServices", "Shift+F8", shell::kMenuBold,
             shell::MenuAction::ShowWindow, "frm_HSPSrvsView"},
            // Added after the listed items: the medicine orders list with its preview.
            {Kind::Separator, "", "mnuRptsLine3", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Orders List", "mnuMedicineGrid", "", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineGrid"},
            {Kind::TopItem, " &Exit Program ", "mnuExit", "", shell::kMenuNormal, shell::MenuAction::Exit, ""},

        }};
    // The table is a function-local static, built on the first call and kept for the program's
    // life, so callers may hold on to the returned reference.
    return menu;
}

} // namespace ward::nursing
