/*
 * Maps the design faces to one substitute family and makes the design default the application
 * font, built by designFont from family, point size and bold.
 */
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFont>

namespace ward::ui {

QString designFamily() { return QStringLiteral("Liberation Sans"); }

void useDesignFonts()
{
    for (const char* face : {"MS Sans Serif", "Microsoft Sans Serif", "Arial"}) {
        const QString name = QString::fromLatin1(face);
        // The check keeps repeated calls from adding the substitute a second time.
        if (!QFont::substitutes(name).contains(designFamily()))
            QFont::insertSubstitution(name, designFamily());
    }
    const QFont standard = designFont(QStringLiteral("MS Sans Serif"), 8.25, false);
    // Skipped when the application object is not a QApplication, or when the font is already the
    // standard one.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::font() != standard)
        QApplication::setFont(standard);
}

QFont designFont(const QString& family, qreal pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace ward::ui
