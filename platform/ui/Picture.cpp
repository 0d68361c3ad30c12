/*
 * Loads pictures from files and shows them behind windows: the path overload loads through
 * loadPicture and hands the pixmap on, which puts it on a workspace's own background or into a
 * widget's palette; FileExists looks for a file in the program's folder.
 */
#include "platform/ui/Picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPalette>
#include <QWidget>

namespace ward::ui {

QPixmap loadPicture(const QString& path)
{
    QPixmap picture;
    // A folder or an empty path leaves the pixmap null, which the callers treat as failure.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        picture.load(path);
    return picture;
}

bool setBackgroundPicture(QWidget* window, const QString& path)
{
    return window && setBackgroundPicture(window, loadPicture(path));
}

bool setBackgroundPicture(QWidget* window, const QPixmap& picture)
{
    if (!window || picture.isNull())
        return false;
    // A workspace paints its own background, so a palette brush would not show there.
    if (auto* area = qobject_cast<QMdiArea*>(window)) {
        area->setBackground(QBrush(picture));
        return true;
    }
    QPalette pal = window->palette();
    pal.setBrush(window->backgroundRole(), QBrush(picture));
    window->setPalette(pal);
    // Without auto-fill a child widget does not paint its palette background.
    window->setAutoFillBackground(true);
    return true;
}

bool FileExists(const QString& name)
{
    if (name.isEmpty() || !QCoreApplication::instance())
        return false;
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return false;
    return QFileInfo(folder + QLatin1Char('/') + name).isFile();
}

} // namespace ward::ui
