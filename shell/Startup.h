#pragma once
// Start-up of every program: read the connection settings, open the program's
// one connection and hand over to the first window; when no usable connection
// can be made, show the database settings window and end.
#include "shell/Program.h"
#include <QString>
#include <cstddef>

namespace ward::shell {

enum class StartupOutcome {
    FirstWindowShown, // the program now lives in its windows' event loop
    SettingsShown,    // the settings window was shown; the program ends
    ErrorShown,       // the error box was shown; the program ends
};

StartupOutcome Main(ProgramKind kind);

// Memory freed by one list is kept for the next instead of going back to the
// system (Main does this first).
void keepFreedMemoryForReuse();

// Bytes the program's heap holds in use now (0 where that cannot be told):
// what a list took is the difference before and after reading it.
size_t heapBytesInUse();
// Makes sure the heap keeps at least `bytes` of freed memory whose pages are
// already in use by the program, so that a list that size can be read next
// without fresh pages (a window that keeps one list shown while it reads the
// next needs room for both).
void keepHeapRoomFor(size_t bytes);

// "Driver=SQL Server;Server=..;Database=..", with ";Uid=..;Pwd=.." when the user
// name is not empty or when the credentials are always wanted. A value holding
// ";", "{" or "}" or blanks at either end goes in braces (db::connectionStringValue).
QString buildConnectionString(const QString& server, const QString& database, const QString& user,
                              const QString& password, bool alwaysCredentials);

// Whether an error description sends the user to the settings window.
bool isConnectionSettingsError(const QString& description);

// Settings keys of section "SC".
inline const QString kSettingsSection = QStringLiteral("SC");

} // namespace ward::shell
