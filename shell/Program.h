#pragma once
// What the four programs differ in at start-up, one row per program.
#include <QString>
#include <functional>

namespace ward::shell {

enum class ProgramKind { Nursing, Counter, Laboratory, Pharmacy };

// What the main window's caption shows after the program's caption text.
enum class TitleForm {
    UserAndVersion,   // "<caption> < User : name > < Version : x.y.z >"
    VersionAndServer, // "<caption> < Version : x.y.z > - < Server :  name >"
};

struct ProgramInfo {
    ProgramKind kind;
    QString settingsAppName; // per-user settings store name
    QString title;           // the program's title (splash, message boxes, main window)
    int connectionTimeout;   // seconds
    bool splashFirst;        // splash shown while connecting
    QString mainWindowName;  // the object name of the program's main window
    bool loginFirst;         // the login window comes before the main window
    QString mainCaption;     // the main window's caption text (often the title)
    TitleForm titleForm;     // what the main window's caption shows after it
    bool mainPicture;        // the desktop's image list holds the "main" picture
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
