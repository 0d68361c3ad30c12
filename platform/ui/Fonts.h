#pragma once
// The window designs' fonts. Their sizes and places were drawn for MS Sans
// Serif, a face Linux does not carry: fontconfig would fall back to a wider
// sans face and cut texts at the design sizes. The design faces are mapped
// to Liberation Sans, whose letters are as wide as the ones the designs were
// drawn with, and the program's default font is the designs' default.
#include <QString>

class QFont;

namespace ward::ui {

// The face that stands in for the designs' MS Sans Serif and Arial.
QString designFamily();

// Maps the design faces to the stand-in and makes the designs' default font
// (MS Sans Serif 8.25) the application's font. Call once the application
// object exists, before windows are made; calling again changes nothing.
void useDesignFonts();

// A design font: family, point size, bold.
QFont designFont(const QString& family, qreal pointSize, bool bold);

} // namespace ward::ui
