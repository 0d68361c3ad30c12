/*
 * Converts design measurements in twips to whole pixels at 15 twips per pixel, applies them to
 * widgets, and turns &H00BBGGRR& numbers into QColors. Numbers marked as system colours take their
 * colour from the application palette. Every geometry helper goes through twipsToPx, so each
 * coordinate is rounded on its own.
 */
#include "platform/ui/Units.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace ward::ui {

int twipsToPx(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

double pxToTwips(int px) { return static_cast<double>(px) * TwipsPerPixel; }

QSize twipsSize(double width, double height) { return {twipsToPx(width), twipsToPx(height)}; }

QRect twipsRect(double left, double top, double width, double height)
{
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height)
{
    // A null widget is ignored here, as in resizeTwips and moveTwips.
    if (widget)
        widget->setGeometry(twipsRect(left, top, width, height));
}

void resizeTwips(QWidget* widget, double width, double height)
{
    if (widget)
        widget->resize(twipsSize(width, height));
}

void moveTwips(QWidget* widget, double left, double top)
{
    if (widget)
        widget->move(twipsToPx(left), twipsToPx(top));
}

namespace {

// System colour indexes of &H800000nn& numbers mapped to palette roles.
QColor systemColor(quint32 index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0x01:
        return pal.color(QPalette::Window); // desktop
    case 0x02:
    case 0x0D:
        return pal.color(QPalette::Highlight); // active title, highlight
    case 0x03:
    case 0x10:
        return pal.color(QPalette::Mid); // inactive title, button shadow
    case 0x05:
        return pal.color(QPalette::Base); // window background
    case 0x07:
    case 0x08:
        return pal.color(QPalette::Text); // menu text, window text
    case 0x09:
    case 0x0E:
        return pal.color(QPalette::HighlightedText);
    case 0x0C:
        return pal.color(QPalette::Dark); // application workspace
    case 0x11:
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12:
        return pal.color(QPalette::ButtonText);
    case 0x14:
        return pal.color(QPalette::Light);
    case 0x15:
        return pal.color(QPalette::Shadow);
    case 0x17:
        return pal.color(QPalette::ToolTipText);
    case 0x18:
        return pal.color(QPalette::ToolTipBase);
    default:
        return pal.color(QPalette::Button); // button face and the rest
    }
}

} // namespace

QColor vbColor(quint32 bbggrr)
{
    // Only the low byte picks the system colour and the bits between are ignored. So 0x8000000F
    // and 0x80FF000F both give index 0x0F, which falls to the button colour.
    if (bbggrr & 0x80000000u)
        return systemColor(bbggrr & 0xFFu);
    // For example, 0x00EBEBEB gives rgb(235,235,235) and 0x000000FF gives pure red.
    return QColor(int(bbggrr & 0xFFu), int((bbggrr >> 8) & 0xFFu), int((bbggrr >> 16) & 0xFFu));
}

void setBackColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    QPalette pal = widget->palette();
    pal.setColor(widget->backgroundRole(), color);
    widget->setPalette(pal);
    // Without this, a child widget does not paint its background role, and the colour set above
    // would not show.
    widget->setAutoFillBackground(true);
}

} // namespace ward::ui
