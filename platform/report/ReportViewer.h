#pragma once
// The report viewer control: shows a report's pages one at a time in a
// scrollable area, with page navigation and zoom. The pages are drawn by the
// report's own painting code, the same that prints them.
//
// A viewer keeps the report instance it was given: when that instance is
// filled again, the viewer shows the new filling the next time it paints or
// is refreshed.
#include "platform/report/Report.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace ward::report {

class PageCanvas;

class ReportViewer : public QWidget {
    Q_OBJECT

public:
    // Zoom level that fits the page's whole width into the viewer.
    static constexpr int PageWidthZoom = 1;

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return report_; }
    // Shows the report source from its first page.
    void viewReport();
    // Reads the report again (after a refill), staying on the current page
    // when it still exists.
    void refresh();

    // 1: the page's whole width; any other value: a percentage of the real
    // size (e.g. 150), from 10 to 500.
    void setZoom(int zoom);
    int zoom() const { return zoom_; }

    // What is shown: pages of the report (0 before viewReport), the current
    // page (1-based, 0 when none) and the width the page takes on screen.
    // The viewer shows the first page of a long report at once and lays out
    // the rest in steps from the event loop: pageCount() lays out what is left,
    // pageCountKnown() says whether the steps have ended.
    int pageCount() const;
    bool pageCountKnown() const { return countKnown_; }
    int currentPage() const { return current_ + 1; }
    int pageWidthPx() const;
    int pageHeightPx() const;

public slots:
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    void showPage(int page); // 1-based

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PageCanvas;
    void sync(); // adopts a refill noticed on painting
    // Takes the pages the report has laid out, at least up to `page`
    // (0-based), and plans the next step of laying out while some are left.
    void adoptPages(int page);
    void layOutStep();
    void updateControls();
    void updateCanvasSize();
    double pixelsPerPoint() const;
    void paintCurrentPage(QPainter& painter, const QRectF& target);
    void zoomChosen(int index);
    // The viewer's keyboard stops in Tab order: the page area, the page
    // buttons, the zoom list; Tab moves between them, the pages' keys act
    // from any of them.
    QList<QWidget*> tabStops() const;
    bool tabWithin(QWidget* from, bool forward);

    std::shared_ptr<Report> report_;
    bool viewing_ = false;
    quint64 seenRevision_ = 0;
    int shownPages_ = 0; // laid out whole so far
    bool countKnown_ = false;
    bool stepPlanned_ = false;
    int current_ = -1;
    int zoom_ = 100;

    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageCanvas* canvas_ = nullptr;
};

} // namespace ward::report
