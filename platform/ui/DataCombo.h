#pragma once
// A data-bound list: its rows come from a copy of a row set, one field is
// shown (the list field) and another is the row's key (the bound column).
// The entries are read from the rows when shown or matched, so binding a
// list of every patient costs no per-row work.
// The window reads and sets the key of the selected row as text (boundText),
// and reads and sets the text in the box.
//
// Selection: a row is selected when the box's text names it (case ignored,
// the first such row), when it was picked from the drop-down, or when the
// window set its key. Any other text leaves the list without a selected row;
// setting a key that no row carries empties the text. The list may be typed in
// (with inline completion of the row texts) unless it is disabled.
//
// changed() is the list's Change event: it fires on every change of the text
// or of the selected row, whoever made it.
#include "platform/db/Recordset.h"

#include <QComboBox>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ward::ui {

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // The rows become a copy of the row set; the text is emptied and no row
    // is selected.
    void setRowSource(const db::Recordset& rows, const QString& listField, const QString& boundColumn);
    // The rows are read when needed rather than copied in at once: a list
    // of every patient, disabled, shows one name at a time. `all` reads the
    // whole list; `withKey` the rows of it whose bound column reads as the key,
    // in the list's order, or nothing when it cannot tell (the whole list is
    // then read). Setting a key reads only that key's rows; the whole list is
    // read when something needs more: the drop-down, a text matched against
    // the rows, the list enabled (it may then be typed in and completes from
    // the rows), or the row count asked for. The list shows,
    // selects and offers what setRowSource with the whole list would.
    struct RowReader {
        std::function<db::Recordset()> all;
        std::function<std::optional<db::Recordset>(const QString& key)> withKey;
    };
    void setRowReader(RowReader reader, const QString& listField, const QString& boundColumn);
    // No rows, empty text.
    void clearRowSource();
    QString listField() const { return listField_; }
    QString boundColumn() const { return boundColumn_; }
    int rowCount() const { return rowSource().recordCount(); }
    // The whole list is in the row source (always, unless set by setRowReader
    // and nothing has needed it yet).
    bool holdsAllRows() const { return !reader_.all; }

    void showPopup() override;

    // The selected row (0-based in the row source), -1 when none.
    int selectedRow() const { return selected_; }
    bool hasSelectedItem() const { return selected_ >= 0; }
    // A field of the selected row; an invalid value when no row is selected.
    QVariant selectedValue(const QString& field) const;

    // The bound column of the selected row as text ("" when none is selected).
    QString boundText() const;
    // Selects the first row whose bound column reads as the text (numbers
    // compare by value) and shows its list field; without such a row the
    // list has no selection and an empty text.
    void setBoundText(const QString& key);

    // The text in the box.
    QString text() const;
    void setText(const QString& text);

    // The shown text of a row (0-based).
    QString rowText(int row) const;

signals:
    void changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The rows the list offers, read whole first where only a key's rows are held.
    const db::Recordset& rowSource() const;
    class RowTextModel;

    void onEditTextChanged(const QString& text);
    void onActivated(int index);
    void showStart();
    int matchText(const QString& text) const;
    // The first row whose key matches the key (its text, or the same number),
    // by an index built on first use.
    int findKey(const QString& key) const;
    // Rows from a row reader: the whole list, or the rows of one key.
    void readAllRows() const;
    void useRows(const db::Recordset& rows) const;

    // Set by setRowReader until the whole list is read.
    mutable RowReader reader_;
    mutable QString rowsKey_; // the key whose rows the source holds

    mutable db::Recordset source_;
    bool hasSource_ = false;
    QString listField_;
    QString boundColumn_;
    mutable int listColumn_ = -1; // the list field's column in the row source
    RowTextModel* rowModel_ = nullptr;
    mutable int selected_ = -1;
    mutable bool settingText_ = false;
    // First row of each key text and of each key's number, for findKey; built
    // on first use after the source changes (a list can hold every patient).
    mutable bool keyIndexBuilt_ = false;
    mutable QHash<QString, int> rowOfKeyText_;
    mutable QHash<double, int> rowOfKeyNumber_;
};

} // namespace ward::ui
