#include "platform/ui/SettingsStore.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace ward::ui {

using db::DbError;
using db::ErrSettings;

namespace {
// The value of a "key=value" line as it was written. QSettings would split a
// plain value at "," into a list and drop what follows ";" or a lone backslash;
// this reads the rest of the line instead. The forms QSettings writes itself
// come back as they were saved: a value in double quotes (which it writes
// for "," ";" "=" and blanks at either end), two backslashes for one and
// backslash-quote for a quote, "@@" for a leading "@". A lone backslash in a value
// written by hand (WARDSRV\SQL2) is kept.
QString iniValue(QStringView raw)
{
    raw = raw.trimmed();
    bool quoted = raw.size() >= 2 && raw.front() == u'"' && raw.back() == u'"';
    if (quoted)
        raw = raw.mid(1, raw.size() - 2);
    else if (raw.startsWith(u"@@"))
        raw = raw.mid(1);
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size() && (raw[i + 1] == u'\\' || raw[i + 1] == u'"'))
            ++i;
        out += raw[i];
    }
    return out;
}

// The value of section/key in an ini file's text; no value when it is absent.
std::optional<QString> iniLookup(const QString& text, const QString& section, const QString& key)
{
    bool inSection = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == QString(QLatin1Char('[') + section + QLatin1Char(']'));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed() == key)
            return iniValue(line.mid(eq + 1));
    }
    return std::nullopt;
}

QString configFolder()
{
    QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config");
    return dir + QStringLiteral("/ward-orders");
}
} // namespace

QString SettingsStore::filePath(const QString& appName)
{
    return configFolder() + QLatin1Char('/') + appName + QStringLiteral(".ini");
}

std::optional<QString> SettingsStore::stored(const QString& appName, const QString& section, const QString& key)
{
    const QString path = filePath(appName);
    QFileInfo fi(path);
    if (!fi.exists())
        return std::nullopt;
    if (!fi.isFile() || !fi.isReadable())
        throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be read.").arg(path));
    {
        QSettings s(path, QSettings::IniFormat);
        if (s.status() != QSettings::NoError)
            throw DbError(ErrSettings,
                          QStringLiteral("The settings file %1 cannot be read (it is damaged).").arg(path));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(ErrSettings, QStringLiteral("The settings file %1 cannot be read.").arg(path));
    return iniLookup(QString::fromUtf8(f.readAll()), section, key);
}

QString SettingsStore::read(const QString& appName, const QString& section, const QString& key,
                            const QString& defaultValue)
{
    return stored(appName, section, key).value_or(defaultValue);
}

QString SettingsStore::readOrDefault(const QString& appName, const QString& section, const QString& key,
                                     const QString& defaultsGroup, const QString& defaultKey)
{
    if (std::optional<QString> value = stored(appName, section, key))
        return *value;
    return Defaults::value(defaultsGroup, defaultKey);
}

void SettingsStore::save(const QString& appName, const QString& section, const QString& key, const QString& value)
{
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
        throw DbError(ErrSettings,
                      QStringLiteral("The settings file %1 cannot be made private to its owner.").arg(path));
}

QString Defaults::filePath()
{
    QString env = qEnvironmentVariable("WARD_DEFAULTS_FILE");
    if (!env.isEmpty())
        return env;
    QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return base + QStringLiteral("/defaults.ini");
}

QString Defaults::value(const QString& group, const QString& key)
{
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
