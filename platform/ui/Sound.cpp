#include "platform/ui/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace ward::ui {

namespace {

int g_requests = 0;
QString g_lastRequest;

// One effect per file, kept for the life of the program: the alert sound is
// played again and again, and an effect that is still loading or playing must
// stay alive until it has finished.
QHash<QString, QPointer<QSoundEffect>>& effects()
{
    static QHash<QString, QPointer<QSoundEffect>> cache;
    return cache;
}

} // namespace

void playSoundAsync(const QString& path)
{
    ++g_requests;
    g_lastRequest = path;

    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return;
    if (QMediaDevices::audioOutputs().isEmpty())
        return;

    const QString key = file.absoluteFilePath();
    QPointer<QSoundEffect>& effect = effects()[key];
    if (!effect) {
        effect = new QSoundEffect(app);
        effect->setSource(QUrl::fromLocalFile(key));
    }
    // An undecodable file ends in the Error status and plays nothing.
    if (effect->status() != QSoundEffect::Error)
        effect->play();
}

int soundRequests() { return g_requests; }

QString lastSoundRequest() { return g_lastRequest; }

void resetSoundRequests()
{
    g_requests = 0;
    g_lastRequest.clear();
}

} // namespace ward::ui
