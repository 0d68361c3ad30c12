#pragma once
// How a window looks at its size: texts its controls cut, and controls that
// lie (partly) outside what the user can see.
#include <QStringList>

class QWidget;

namespace ward::test {

// Every visible text of the window's controls that its control cannot show
// whole at the control's size, one line each ("Label7 'Press F1 ...' needs
// 301 px, has 264"): labels, buttons, check boxes, the shown entry of a
// drop-down list, date pickers, grid headers and, when withCells, the cells
// of the grids' data rows; a grid whose columns are wider than the grid (it
// would scroll sideways); a list, not being typed in, that shows the end of a
// text too long for it instead of its start.
// A text that wraps onto several lines is cut when a line ends inside a word
// (at a hyphen, say): the lines are read from what the control draws.
// When filled, each box shows the longest value it takes: a number box its
// whole length of digits, a drop-down list each of its entries.
QStringList cutTexts(QWidget* window, bool withCells = false, bool filled = false);

// Every visible button and grid of the window that does not lie wholly inside
// each of its parents up to and including the viewport, one line each.
QStringList outOfView(QWidget* window, QWidget* viewport);

} // namespace ward::test
