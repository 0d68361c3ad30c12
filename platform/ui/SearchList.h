#pragma once
// A modal, searchable list over the rows of one query. The caller gives it a
// connection, the query, a title, a font size, a size, its columns and three
// field names, then shows it; the user types in the search box to narrow the
// rows, and Enter or a double-click chooses the current row. The chosen row's
// return-field value stays readable as text after the list has closed, until
// the next list closes.
//
// Searching:
//  - the rows are fetched once when the list opens; typing filters them in
//    memory (no statement per keystroke);
//  - the typed text is split into words at blanks; a row matches when its
//    search field holds every word, case ignored, in any order. With the
//    wildcard setting on, "*" and "?" in a word stand for any text and any one
//    character; with it off (the default) they are plain characters;
//  - mode Filter (2) shows only the matching rows; mode Locate (1) keeps every
//    row and moves the current row to the first match;
//  - the rows are ordered by the third field (text ignoring case, numbers by
//    value), then by the search field, then in the query's order; a row whose
//    search field is NULL is searched by its third field.
//
// Keys: Up, Down, Page Up and Page Down in the search box move through the
// rows; typing while the grid has the focus goes on in the search box; Enter
// chooses the current row (nothing happens when no row is shown); Esc or the
// close box closes the list without choosing.
//
// Nothing chosen: when the list closes without a choice (Esc, close box),
// the result becomes the empty text and chosen() is false. A caller that
// copies the result into a box therefore clears the box; the previous list's
// result never carries over to another caller. A chosen row whose return field
// is NULL also gives the empty text, with chosen() true.
//
// A failing query is raised as db::DbError from load()/showList() before the
// list opens (the caller's error guard handles it); the result is unchanged.
#include "platform/db/Connection.h"
#include <QDialog>
#include <QFont>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace ward::ui {

class FoldedTexts;
class SearchListModel;

class SearchList : public QDialog {
    Q_OBJECT
public:
    enum Mode { Locate = 1, Filter = 2 };

    struct Column {
        QString field;
        QString heading;
        int widthTwips = 0; // 0 hides the column
    };

    explicit SearchList(QWidget* parent = nullptr);
    ~SearchList() override;

    // --- what a list sets before it shows (kept until set again) ---
    // The connection the query runs on; the list does not keep it open.
    void setConnection(const db::ConnectionPtr& connection);
    void setTitle(const QString& title);
    // The font size as text ("14"); a text that is no positive number is ignored.
    void setFontSize(const QString& size);
    void setListHeight(int twips);
    void setListWidth(int twips);
    // A new query starts a new set of columns.
    void setQuery(const QString& sql);
    void addColumn(const QString& field, const QString& heading, int widthTwips);
    void setReturnField(const QString& field);
    void setSearchField(const QString& field);
    void setThirdField(const QString& field);
    void setMode(int mode);

    // Design settings of the control.
    void setUseWildcard(bool on) { useWildcard_ = on; }
    bool useWildcard() const { return useWildcard_; }
    QFont gridFont() const { return gridFont_; }

    QString title() const { return title_; }
    double fontSize() const { return fontSize_; }
    QString query() const { return query_; }
    const std::vector<Column>& columns() const { return columns_; }
    QString returnField() const { return returnField_; }
    QString searchField() const { return searchField_; }
    QString thirdField() const { return thirdField_; }
    int mode() const { return mode_; }

    // --- showing ---
    // Runs the query, fills the grid and clears the search box; the list is
    // ready to show. Returns the number of rows. Throws db::DbError.
    int load();
    // The order a list shows the rows of a query in, as row numbers of
    // `result`: by the third field, numbers by value before texts, texts
    // ignoring case; then by the search text (the third field's where the
    // search field is NULL); then in the query's order. Without a third field
    // (-1), the query's order.
    static std::vector<int> displayOrder(const db::ResultData& result, int searchColumn, int thirdColumn);
    // load(), then shows the list modally; returns when it has closed, true
    // when a row was chosen.
    bool showList();

    // --- the result ---
    // The chosen row's return-field value as text; "" when nothing was chosen.
    QString result() const { return result_; }
    bool chosen() const { return chosen_; }

    // --- for tests and the benchmark (also what the keys do) ---
    // Sets the search box's text, which filters at once.
    void setFilterText(const QString& text);
    QString filterText() const;
    // Rows the grid shows now, and all rows the query returned.
    int visibleRowCount() const;
    int totalRowCount() const;
    // Text of a shown row's column (column numbers as added, hidden ones
    // included).
    QString cellText(int row, int column) const;
    // The grid's current row (-1 when none).
    int currentRow() const;
    // Chooses a shown row and closes the list; false when there is no such row.
    bool chooseRow(int row);
    // Chooses the first shown row whose return field reads as the text.
    bool chooseValue(const QString& returnValue);

    QLineEdit* searchBox() const { return search_; }
    QTableView* grid() const { return grid_; }

    // Runs once the list is on screen and waiting modally, each time a list is
    // shown; tests type and choose through it. An empty function removes it.
    using ShowHook = std::function<void(SearchList&)>;
    static void setShowHook(ShowHook hook);

public slots:
    void accept() override; // chooses the current row
    void reject() override; // closes without choosing

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(const QString& text);
    void applyLook();
    void setCurrent(int row);
    void updateStatus();
    void finish(bool chosen, const QString& value);
    int sourceColumn(const QString& field, const db::ResultData& result) const;
    void releaseRows();
    // Shows the loaded rows: the grid's columns, the look, an empty search box.
    void showRows(std::vector<int> columns, const QStringList& headings);

    std::weak_ptr<db::Connection> connection_;
    QString title_;
    double fontSize_ = 0;
    int heightTwips_ = 0;
    int widthTwips_ = 0;
    QString query_;
    std::vector<Column> columns_;
    QString returnField_;
    QString searchField_;
    QString thirdField_;
    int mode_ = Filter;
    bool useWildcard_ = false;
    QFont gridFont_;

    QString result_;
    bool chosen_ = false;
    int finishedCount_ = 0; // choices and closes since the list was shown

    // The loaded rows (shared with the grid's model).
    db::Recordset rows_;
    int returnColumn_ = -1;
    std::unique_ptr<FoldedTexts> searchKeys_; // case-folded search field per row
    std::vector<int> order_;                  // rows ordered by the third field
    QStringList lastWords_;                   // words of the filter now applied

    QLineEdit* search_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* status_ = nullptr;
    SearchListModel* model_ = nullptr;
};

} // namespace ward::ui
