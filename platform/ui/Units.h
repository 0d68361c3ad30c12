#pragma once
// Twips and colours as the window designs give them: sizes in twips (15 twips
// per pixel at 96 dpi) and colours as &H00BBGGRR& numbers.
#include <QColor>
#include <QRect>
#include <QtGlobal>

class QWidget;

namespace ward::ui {

constexpr int TwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel.
int twipsToPx(double twips);
double pxToTwips(int px);
QSize twipsSize(double width, double height);
QRect twipsRect(double left, double top, double width, double height);

// Places or sizes a widget with the design's numbers.
void setGeometryTwips(QWidget* widget, double left, double top, double width, double height);
void resizeTwips(QWidget* widget, double width, double height);
void moveTwips(QWidget* widget, double left, double top);

// &H00BBGGRR& to a colour: red is the low byte, blue the third. A number with
// the high bit set (&H800000nn&) names a system colour and gives the
// application palette's colour for it.
QColor vbColor(quint32 bbggrr);

// Fills the widget's background (its background role) with the colour,
// e.g. setBackColor(frame, vbColor(0x00EBEBEB)).
void setBackColor(QWidget* widget, const QColor& color);

} // namespace ward::ui
