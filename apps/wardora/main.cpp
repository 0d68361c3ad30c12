// The wardora program: starts in Main and then lives in its windows' event loop.
#include "nursing/RegisterWindows.h"
#include "shell/Startup.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ward::nursing::registerWindows();
    const auto outcome = ward::shell::Main(ward::shell::ProgramKind::Nursing);
    if (outcome != ward::shell::StartupOutcome::FirstWindowShown)
        return outcome == ward::shell::StartupOutcome::ErrorShown ? 1 : 0;
    return app.exec();
}
