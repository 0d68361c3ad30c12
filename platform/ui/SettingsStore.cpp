#include "platform/ui/SettingsStore.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ward::ui {

using db::DbError;
using db::ErrSettings;

namespace {
QString configFolder() {
    QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
    return dir + QStringLiteral("/ward-orders");
}
} // namespace

QString SettingsStore::filePath(const QString& appName) { return configFolder() + QLatin1Char('/') + appName + QStringLiteral(".ini"); }

QString SettingsStore::read(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    const QString path = filePath(appName);
    QFileInfo fi(path);
    if (!fi.exists()) return defaultValue;
    if (!fi.isFile() || !fi.isReadable())
        throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be read.").arg(path));
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be read (it is damaged).").arg(path));
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void SettingsStore::save(const QString& appName, const QString& section, const QString& key, const QString& value) {
    const QString path = filePath(appName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw DbError(ErrSettings, QStringLiteral("The settings folder for %1 cannot be created.").arg(path));
    QFileInfo fi(path);
    if (fi.exists() && (!fi.isFile() || !fi.isWritable()))
        throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be written.").arg(path));
    if (!fi.exists()) {
        // Created readable by its owner only before anything (the password) is written to it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be written.").arg(path));
    }
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(section + QLatin1Char('/') + key, value);
        s.sync();
        if (s.status() != QSettings::NoError)
            throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be written.").arg(path));
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be made private to its owner.").arg(path));
}

QString Defaults::filePath() {
    QString env = qEnvironmentVariable("WARD_DEFAULTS_FILE");
    if (!env.isEmpty()) return env;
    QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return base + QStringLiteral("/defaults.ini");
}

QString Defaults::value(const QString& group, const QString& key) {
    const QString path = filePath();
    if (!QFileInfo(path).isReadable())
        throw DbError(ErrSettings, QStringLiteral("The defaults file %1 is missing or cannot be read.").arg(path));
    QSettings s(path, QSettings::IniFormat);
    const QString k = group + QLatin1Char('/') + key;
    if (!s.contains(k))
        throw DbError(ErrSettings, QStringLiteral("The defaults file %1 has no value %2.").arg(path, k));
    return s.value(k).toString();
}

} // namespace ward::ui

