// The laboratory's (frm_Main_LAB) and the pharmacy's (frm_Main_PH) menus and
// their work windows, the pending-orders windows.
#include "stations/RegisterWindows.h"
#include "shell/MainWindow.h"

namespace ward::stations {

using Kind = ui::MenuBar::Kind;

// Built once, on the first call, as a function-local static, so the returned reference stays valid
// for the rest of the program and every caller gets the same menu. The first value names the
// program's work window; each row then gives kind, caption, object name, shortcut, style, action
// and the window a ShowWindow row opens. Every ShowWindow target here (frm_MedicineGrid,
// frm_mainGrid and the four report views) is registered by registerLaboratoryWindows, so renaming
// one means renaming it there too.
const shell::ProgramMenu& laboratoryMenu()
{
    // The object names match row for row with the pharmacy's menu up to mnuRptsLine1; the two
    // menus differ in captions, shortcuts, styles, actions and the rows after that point.
    static const shell::ProgramMenu menu{
        "frm_MedicineGrid",
        {
            {Kind::TopList, "&Transactions", "mnu_General", "", shell::kMenuBold, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Test Order List", "mnuMedicineEntry", "F5", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineGrid"},
            {Kind::Separator, "", "mnuTransline0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            // The laboratory carries the admitted-patients list too: the item
            // shows it when the program registers it.
            {Kind::Item, "Admitted Patients List", "mnuAdmitList", "F6", shell::kMenuBoldHighlight,
             shell::MenuAction::ShowWindow, "frm_mainGrid"},
            {Kind::Separator, "", "mnuTransline1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Shut Down", "mnuShutDown", "Ctrl+W", shell::kMenuNormal, shell::MenuAction::ShutDown, ""},
            {Kind::TopList, " &View Reports ", "mnuViewRpts", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Orders View", "mnuRptMedicineOrder", "Shift+F5", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineView"},
            {Kind::Separator, "", "mnuRptsLine0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Tests View", "mnuRptLabTests", "Shift+F6", shell::kMenuBoldHighlight,
             shell::MenuAction::ShowWindow, "frm_LabTestView"},
            {Kind::Separator, "", "mnuRptsLine1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "X-Rays View", "mnuRptXRay", "Shift+F7", shell::kMenuNormal, shell::MenuAction::ShowWindow,
             "frm_XRayView"},
            {Kind::Separator, "", "mnuRptsLine2", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Hospital Services View", "mnuRptHospitalServices", "Shift+F8", shell::kMenuHighlight,
             shell::MenuAction::ShowWindow, "frm_HSPSrvsView"},
            {Kind::TopItem, "&Exit Program", "mnuExit", "", shell::kMenuNormal, shell::MenuAction::Exit, ""},

        }};
    return menu;
}

// This menu has the laboratory's layout with these differences: the report items carry no
// shortcuts, there is no X-Rays row, the Hospital Services row does nothing, and Shut Down is
// bold. Its ShowWindow targets are frm_MedicineGrid, frm_mainGrid, frm_MedicineView and
// frm_LabTestView, which are exactly the windows registerPharmacyWindows registers.
const shell::ProgramMenu& pharmacyMenu()
{
    static const shell::ProgramMenu menu{
        "frm_MedicineGrid",
        {
            {Kind::TopList, "&Transactions", "mnu_General", "", shell::kMenuBold, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Order List", "mnuMedicineEntry", "F5", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineGrid"},
            {Kind::Separator, "", "mnuTransline0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Admitted Patients List", "mnuAdmitList", "F6", shell::kMenuBoldHighlight,
             shell::MenuAction::ShowWindow, "frm_mainGrid"},
            {Kind::Separator, "", "mnuTransline1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Shut Down", "mnuShutDown", "Ctrl+W", shell::kMenuBold, shell::MenuAction::ShutDown, ""},
            {Kind::TopList, " &View Reports ", "mnuViewRpts", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Medicine Orders View", "mnuRptMedicineOrder", "", shell::kMenuNormal,
             shell::MenuAction::ShowWindow, "frm_MedicineView"},
            {Kind::Separator, "", "mnuRptsLine0", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::Item, "Lab Tests View", "mnuRptLabTests", "", shell::kMenuHighlight, shell::MenuAction::ShowWindow,
             "frm_LabTestView"},
            {Kind::Separator, "", "mnuRptsLine1", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            // The pharmacy has no hospital-services order list.
            {Kind::Item, "Hospital Services View", "mnuRptHospitalServices", "", shell::kMenuNormal,
             shell::MenuAction::Nothing, ""},
            {Kind::Separator, "", "mnuRptsLine2", "", shell::kMenuNormal, shell::MenuAction::Nothing, ""},
            {Kind::TopItem, "&Exit Program", "mnuExit", "", shell::kMenuNormal, shell::MenuAction::Exit, ""},

        }};
    return menu;
}

} // namespace ward::stations
