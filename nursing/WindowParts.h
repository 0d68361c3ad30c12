#pragma once
// What the nursing program's windows share beyond the order-form base: their
// colours, the title label, the framed list grids and their cells, and the
// borderless place inside the main window.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/AppState.h"
#include "shell/DateTimeText.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;

namespace ward::ui {
class FlexGrid;
}

namespace ward::nursing {

// Colours as &H00BBGGRR&.
constexpr quint32 kNavy = 0x00421D0D;
constexpr quint32 kBlue = 0x00FF0000;
constexpr quint32 kWhite = 0x00FFFFFF;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kGrey = 0x00EBEBEB;
constexpr quint32 kLightYellow = 0x00C0FFFF;
constexpr quint32 kLightGreen = 0x00C0FFC0;
constexpr quint32 kLightPink = 0x00FFC0FF;

// A control's font and text colour.
void setTextLook(QWidget* control, const QString& family, qreal pointSize, bool bold, quint32 textColor);
// The window's title label lbl_Caption: Arial 15 bold, navy.
QLabel* makeCaptionLabel(QWidget* window);
// A grey frame named "Frame" that holds a window's grids.
QFrame* makeGridFrame(QWidget* window);
// A list grid: its columns ((caption, width, alignment) triples), words
// wrapped, rows at least 200 twips high and a header row twice that.
ui::FlexGrid* makeListGrid(QWidget* parent, const char* name, const QVariantList& header);

// Cell texts of a row set's field: the text (empty for NULL), the number as
// plain decimal text, the date and time in a pattern (12-hour clock with AM/PM).
QString cellText(const db::Recordset& rs, int row, const QString& field);
QString numberCell(const db::Recordset& rs, int row, const QString& field);
QString dateTimeCell(const db::Recordset& rs, int row, const QString& field, const shell::DateTimeText& format);
// Fills a grid with n data rows, row i (0-based) from cellsOf(i), column 0 on;
// the grid is redrawn once at the end instead of once per cell.
void fillRows(ui::FlexGrid* grid, int n, const std::function<QStringList(int)>& cellsOf);

// A window without border and caption bar inside the main window's workspace.
void makeBorderless(QWidget* window);

// A list window of the nursing program placed over the main window, without
// border and caption bar: each Resize runs its placement, its first activation
// runs once it is on screen, and every statement goes to its connection.
class PlacedListWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlacedListWindow(db::ConnectionPtr connection, QWidget* parent = nullptr);
    // The window's place and its frame's and grids' sizes from the main window's.
    virtual void SizeToMainWindow() = 0;

protected:
    virtual void FirstActivation() = 0;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    db::Connection& conn() const;

private:
    db::ConnectionPtr connection_;
    bool placing_ = false;
    bool shownOnce_ = false;
};

} // namespace ward::nursing
