#pragma once
// Pictures from files: window backgrounds and the like.
#include <QPixmap>
#include <QString>

class QWidget;

namespace ward::ui {

// The picture in the file; a null pixmap when the file is missing or unreadable.
QPixmap loadPicture(const QString& path);

// Shows the picture as the window's background (for the main frame's
// workspace, a QMdiArea, as the workspace background). A missing or unreadable
// file leaves the background as it was and returns false.
bool setBackgroundPicture(QWidget* window, const QString& path);
// The same with a picture already loaded (a null picture changes nothing).
bool setBackgroundPicture(QWidget* window, const QPixmap& picture);

// True when a file of that name exists in the program's folder; any error
// (no name, no application object, a folder of that name) counts as missing.
bool FileExists(const QString& name);

} // namespace ward::ui
