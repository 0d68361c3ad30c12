#pragma once
// Every event handler runs inside one guard: an error that no procedure traps
// rolls back any open transaction of the main connection, is shown with its
// number and description, and ends the program.
#include <QString>
#include <exception>
#include <utility>

namespace ward::shell {

// Shows an untrapped error and ends the program (observed in tests).
void HandleUntrappedError(int number, const QString& description);
void HandleUntrappedError(const std::exception& e);

// Runs f; returns false when an untrapped error ended the program.
template <class F>
bool Guarded(F&& f) {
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
