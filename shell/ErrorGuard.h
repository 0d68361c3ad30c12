#pragma once
// Every event handler runs inside one guard: an error that no procedure traps
// rolls back any open transaction of the main connection, is shown with its
// number and description, and ends the program.
//
// Two errors are not the end: a write that could not get the database because
// another station held it past the time-out, and a write that found no room on
// the database's disk. Nothing was written; the guard rolls back, says so
// (kDatabaseBusyMessage, kDiskFullMessage) and leaves the program and its
// windows as they were, so the user can try again with everything still typed.
#include <QString>
#include <exception>
#include <utility>

namespace ward::shell {

inline constexpr const char* kDatabaseBusyMessage =
    "The database is busy with another station's work. Nothing was saved; please try again.";
inline constexpr const char* kDiskFullMessage =
    "The database's disk is full. Nothing was saved; please try again once there is room on it.";

// Shows an untrapped error and ends the program (observed in tests).
void HandleUntrappedError(int number, const QString& description);
void HandleUntrappedError(const std::exception& e);

// Runs f; returns false when f failed: an untrapped error ended the program,
// or the database stayed busy or its disk full and nothing changed.
template <class F>
bool Guarded(F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        HandleUntrappedError(e);
        return false;
    }
}

// The text of the untrapped-error box.
QString untrappedErrorText(int number, const QString& description);

} // namespace ward::shell
