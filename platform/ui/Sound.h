#pragma once
// Plays a WAV file without waiting for it. A missing file, an unreadable file
// or a workstation without an audio device plays nothing and says nothing.
#include <QString>

namespace ward::ui {

void playSoundAsync(const QString& path);

// What was asked of playSoundAsync, so that tests can see a sound was
// requested on a machine without an audio device.
int soundRequests();
QString lastSoundRequest();
void resetSoundRequests();

} // namespace ward::ui
