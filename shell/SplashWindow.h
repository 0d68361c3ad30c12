#pragma once
// The splash window: the program's title and version while the program connects
// (counter, laboratory, pharmacy) or between login and main window (nursing).
// It stays loaded, hidden, for the rest of the run once created.
#include <QLabel>
#include <QWidget>

namespace ward::ui {
class SearchList;
}

namespace ward::shell {

class ImageList;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    static frmSplash* instance();
    static bool exists();
    static void unload();

    QLabel* lbl_ProductName = nullptr;
    QLabel* lblVersion = nullptr;
    // The program's search-list control, used by the search lists whether or
    // not the splash is on screen.
    ui::SearchList* Zyra_Search = nullptr;
    // The program's pictures ("reportGraphics", ...), read by the list windows.
    const ImageList* img_Desktop = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    frmSplash();
};

} // namespace ward::shell
