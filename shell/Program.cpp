/*
 * Holds one settings row per program and the pointer to the running program's row, which Main sets
 * through setCurrentProgram before any window reads it. Only the nursing row has its login window
 * come first, no splash before connecting, the user and version in its caption and the "main"
 * picture. The other three show the splash while connecting and the version and server in their
 * caption.
 */
#include "shell/Program.h"
#include "platform/db/EmbeddedBackend.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Repaint.h"

namespace ward::shell {

namespace {
// One row per program: its settings, its start-up and its main window.
const ProgramInfo kPrograms[] = {
    {ProgramKind::Nursing, QStringLiteral("Zyra_Wardora"), QStringLiteral("Wardora Nursing Station"), 30, false,
     QStringLiteral("frm_Main_NR"), true, QStringLiteral("Tarvel Nursing Station"), TitleForm::UserAndVersion, true},
    {ProgramKind::Counter, QStringLiteral("Zyra_Tolvane"), QStringLiteral("Tolvane Cash Counter"), 120, true,
     QStringLiteral("frm_Main_CNTR"), false, QStringLiteral("Tolvane Cash Counter"), TitleForm::VersionAndServer,
     false},
    {ProgramKind::Laboratory, QStringLiteral("Zyra_Assaro"), QStringLiteral("Assaro Laboratory"), 30, true,
     QStringLiteral("frm_Main_LAB"), false, QStringLiteral("Assaro Laboratory"), TitleForm::VersionAndServer, false},
    {ProgramKind::Pharmacy, QStringLiteral("Zyra_Dosora"), QStringLiteral("Dosora Pharmacy"), 120, true,
     QStringLiteral("frm_Main_PH"), false, QStringLiteral("Dosora Pharmacy"), TitleForm::VersionAndServer, false},
};
// Until setCurrentProgram runs, the running program is the first row (nursing).
const ProgramInfo* g_current = &kPrograms[0];
} // namespace

const ProgramInfo& programInfo(ProgramKind kind)
{
    for (const auto& p : kPrograms)
        if (p.kind == kind)
            return p;
    // A kind that is in no row falls back to the first row rather than failing.
    return kPrograms[0];
}

const ProgramInfo& currentProgram() { return *g_current; }

void setCurrentProgram(const ProgramInfo& info)
{
    // The row is looked up again by kind, so the pointer always refers to the static table, never
    // to the caller's object, which may not outlive the call.
    g_current = &programInfo(info.kind);
    ui::setProgramTitle(g_current->title);
    // A statement waiting for another station's lock keeps the windows painted.
    db::EmbeddedBackend::setWhileWaiting(ui::repaintWindowsNow);
    ui::useDesignFonts();
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(WARD_VERSION_MAJOR).arg(WARD_VERSION_MINOR).arg(WARD_VERSION_PATCH);
}

} // namespace ward::shell
