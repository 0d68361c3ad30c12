// The tolvane program: starts in Main and then lives in its windows' event loop.
#include "counter/RegisterWindows.h"
#include "shell/Startup.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ward::counter::registerWindows();
    const auto outcome = ward::shell::Main(ward::shell::ProgramKind::Counter);
    if (outcome != ward::shell::StartupOutcome::FirstWindowShown)
        return outcome == ward::shell::StartupOutcome::ErrorShown ? 1 : 0;
    return app.exec();
}
