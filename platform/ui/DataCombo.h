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

namespace ward::ui {

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // The rows become a copy of the row set; the text is emptied and no row
    // is selected.
    void setRowSource(const db::Recordset& rows, const QString& listField, const QString& boundColumn);
    // No rows, empty text.
    void clearRowSource();
    bool hasRowSource() const { return hasSource_; }
    const db::Recordset& rowSource() const { return source_; }
    QString listField() const { return listField_; }
    QString boundColumn() const { return boundColumn_; }
    int rowCount() const { return source_.recordCount(); }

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

private:
    class RowTextModel;

    void onEditTextChanged(const QString& text);
    void onActivated(int index);
    void showStart();
    int matchText(const QString& text) const;
    // The first row whose key matches the key (its text, or the same number),
    // by an index built on first use.
    int findKey(const QString& key) const;

    db::Recordset source_;
    bool hasSource_ = false;
    QString listField_;
    QString boundColumn_;
    int listColumn_ = -1; // the list field's column in the row source
    RowTextModel* rowModel_ = nullptr;
    int selected_ = -1;
    bool settingText_ = false;
    // First row of each key text and of each key's number, for findKey; built
    // on first use after the source changes (a list can hold every patient).
    mutable bool keyIndexBuilt_ = false;
    mutable QHash<QString, int> rowOfKeyText_;
    mutable QHash<double, int> rowOfKeyNumber_;
};

} // namespace ward::ui
