#pragma once
// What the four programs differ in at start-up, one row per program.
#include <QString>
#include <functional>

namespace ward::shell {

enum class ProgramKind { Nursing, Counter, Laboratory, Pharmacy };

struct ProgramInfo {
    ProgramKind kind;
    QString settingsAppName; // per-user settings store name
    QString title;           // the program's title (splash, message boxes, main window)
    int connectionTimeout;   // seconds
    bool splashFirst;        // splash shown while connecting
    QString mainWindowName;  // the object name of the program's main window
};

// The table of the four programs.
const ProgramInfo& programInfo(ProgramKind kind);

// The running program (set by Main). Setting it also keeps the windows painted
// while a statement waits for another station's lock.
const ProgramInfo& currentProgram();
void setCurrentProgram(const ProgramInfo& info);

// "major.minor.revision" in plain digits.
QString versionText();

} // namespace ward::shell
