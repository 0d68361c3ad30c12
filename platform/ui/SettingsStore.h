#pragma once
// Per-user settings of a program: values under the program's application name,
// section "SC". The file is readable by its owner only. Built-in defaults come
// from the defaults file shipped beside the programs.
#include <QString>
#include <optional>

namespace ward::ui {

class SettingsStore {
public:
    // The settings file of an application name (in the user's configuration folder).
    static QString filePath(const QString& appName);
    // Reads a value; the default when it was never stored. Throws DbError(ErrSettings)
    // when the file exists but cannot be read.
    static QString read(const QString& appName, const QString& section, const QString& key,
                        const QString& defaultValue);
    // Reads a value; when it was never stored, the value defaultKey of the
    // defaults file's group. The defaults file is read only then, so a program
    // whose values are all stored runs without it.
    static QString readOrDefault(const QString& appName, const QString& section, const QString& key,
                                 const QString& defaultsGroup, const QString& defaultKey);
    // The stored value; none when it was never stored. Throws as read() does.
    static std::optional<QString> stored(const QString& appName, const QString& section, const QString& key);
    // Stores a value at once. Throws DbError(ErrSettings) when it cannot be written.
    static void save(const QString& appName, const QString& section, const QString& key, const QString& value);
};

// The shipped defaults file: WARD_DEFAULTS_FILE, else "defaults.ini" in the program's folder.
class Defaults {
public:
    static QString filePath();
    // Throws DbError(ErrSettings) when the file or the value is missing.
    static QString value(const QString& group, const QString& key);
};

} // namespace ward::ui
