#include "platform/ui/DataCombo.h"

#include <QAbstractListModel>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <cmath>

namespace ward::ui {

namespace {

// A key value as text: whole numbers without a decimal part.
QString keyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString && std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(qlonglong(d));
    return v.toString();
}

} // namespace

// The list's entries, read from the row set when the drop-down or the
// completion asks for them: binding every patient costs no text per row.
class DataCombo::RowTextModel : public QAbstractListModel {
public:
    explicit RowTextModel(DataCombo* list)
        : QAbstractListModel(list)
        , list_(list)
    {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !list_->hasSource_ ? 0 : list_->source_.recordCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return list_->rowText(index.row());
    }
    // The row set changes under the model: the views start afresh.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }

private:
    const DataCombo* list_;
};

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
{
    // The entries are the row set's texts, read on demand: a list can hold
    // every patient, and binding them must not build a text per row.
    rowModel_ = new RowTextModel(this);
    setModel(rowModel_);
    // The windows place their lists; measuring every row's text for a size
    // hint would cost more than the fill itself.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    if (QCompleter* c = completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::InlineCompletion);
    }
    connect(this, &QComboBox::editTextChanged, this, &DataCombo::onEditTextChanged);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DataCombo::onActivated);
}

void DataCombo::setRowSource(const db::Recordset& rows, const QString& listField, const QString& boundColumn)
{
    reader_ = {};
    rowsKey_.clear();
    settingText_ = true;
    rowModel_->beginChange();
    source_ = rows.clone();
    hasSource_ = true;
    keyIndexBuilt_ = false;
    listField_ = listField;
    boundColumn_ = boundColumn;
    listColumn_ = source_.columnIndex(listField);
    rowModel_->endChange();
    setCurrentIndex(-1);
    if (lineEdit())
        lineEdit()->clear();
    settingText_ = false;
    selected_ = -1;
    emit changed();
}

void DataCombo::setRowReader(RowReader reader, const QString& listField, const QString& boundColumn)
{
    setRowSource(db::Recordset(), listField, boundColumn);
    reader_ = std::move(reader);
    // An enabled list may be typed in and dropped down at once.
    if (isEnabled())
        readAllRows();
}

void DataCombo::useRows(const db::Recordset& rows) const
{
    // The text and the selection stay what they are: only the rows behind them change.
    auto* self = const_cast<DataCombo*>(this);
    const bool wasSetting = settingText_;
    settingText_ = true;
    const QString text = self->text();
    rowModel_->beginChange();
    source_ = rows;
    keyIndexBuilt_ = false;
    listColumn_ = source_.columnIndex(listField_);
    rowModel_->endChange();
    if (self->text() != text && lineEdit())
        lineEdit()->setText(text);
    settingText_ = wasSetting;
}

void DataCombo::readAllRows() const
{
    if (!reader_.all)
        return;
    const auto all = std::move(reader_.all);
    reader_ = {};
    rowsKey_.clear();
    const QString key = selected_ >= 0 ? boundText() : QString();
    useRows(all());
    // The selected row is the whole list's first row of the same key.
    selected_ = key.isEmpty() ? -1 : findKey(key);
    auto* self = const_cast<DataCombo*>(this);
    const bool wasSetting = settingText_;
    settingText_ = true;
    const QString text = self->text();
    self->setCurrentIndex(selected_);
    if (self->text() != text && lineEdit())
        lineEdit()->setText(text);
    settingText_ = wasSetting;
}

const db::Recordset& DataCombo::rowSource() const
{
    readAllRows();
    return source_;
}

void DataCombo::showPopup()
{
    readAllRows();
    QComboBox::showPopup();
}

void DataCombo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && isEnabled())
        readAllRows();
    QComboBox::changeEvent(event);
}

void DataCombo::clearRowSource()
{
    reader_ = {};
    rowsKey_.clear();
    settingText_ = true;
    rowModel_->beginChange();
    source_ = db::Recordset();
    hasSource_ = false;
    listColumn_ = -1;
    rowModel_->endChange();
    setCurrentIndex(-1);
    if (lineEdit())
        lineEdit()->clear();
    settingText_ = false;
    keyIndexBuilt_ = false;
    selected_ = -1;
    emit changed();
}

QString DataCombo::rowText(int row) const
{
    if (row < 0 || row >= source_.recordCount() || listColumn_ < 0)
        return QString();
    const QVariant& v = source_.data().rows[size_t(row)][size_t(listColumn_)];
    return v.isNull() ? QString() : v.toString();
}

QVariant DataCombo::selectedValue(const QString& field) const
{
    if (selected_ < 0 || !source_.hasField(field))
        return QVariant();
    return source_.at(selected_, field);
}

QString DataCombo::boundText() const { return keyText(selectedValue(boundColumn_)); }

int DataCombo::findKey(const QString& key) const
{
    // A row matches when its key text equals the key, or when both read as
    // the same number: the first row of either kind wins.
    if (!keyIndexBuilt_) {
        // A key text that reads as a number is found through its number (the
        // same text is the same number), so only other texts need the text index.
        rowOfKeyText_.clear();
        rowOfKeyNumber_.clear();
        rowOfKeyNumber_.reserve(source_.recordCount());
        const auto& rows = source_.data().rows;
        // An unknown bound column is the row set's own error.
        const int column = rows.empty() ? -1 : source_.columnIndex(boundColumn_);
        if (!rows.empty() && column < 0)
            source_.at(0, boundColumn_);
        for (int r = 0; column >= 0 && r < int(rows.size()); ++r) {
            const QVariant& v = rows[size_t(r)][size_t(column)];
            if (!v.isValid() || v.isNull())
                continue;
            bool ok = false;
            double number = 0;
            QString text;
            const int type = v.typeId();
            if (type == QMetaType::Int || type == QMetaType::LongLong) {
                number = double(v.toLongLong());
                ok = std::fabs(number) < 1e15;
            }
            if (!ok) {
                text = keyText(v);
                number = text.trimmed().toDouble(&ok);
            }
            // The first row of a key wins.
            if (ok) {
                if (!rowOfKeyNumber_.contains(number))
                    rowOfKeyNumber_.insert(number, r);
            } else if (!rowOfKeyText_.contains(text)) {
                rowOfKeyText_.insert(text, r);
            }
        }
        keyIndexBuilt_ = true;
    }
    int found = rowOfKeyText_.value(key, -1);
    bool ok = false;
    const double number = key.trimmed().toDouble(&ok);
    if (ok) {
        const int byNumber = rowOfKeyNumber_.value(number, -1);
        if (byNumber >= 0 && (found < 0 || byNumber < found))
            found = byNumber;
    }
    return found;
}

void DataCombo::setBoundText(const QString& key)
{
    // Rows read on demand: the rows of this key, unless the source holds them.
    if (reader_.all && !key.isEmpty() && key != rowsKey_) {
        if (const std::optional<db::Recordset> rows = reader_.withKey(key)) {
            useRows(*rows);
            rowsKey_ = key;
        } else {
            readAllRows();
        }
    }
    const int found = hasSource_ && source_.hasField(boundColumn_) && !key.isEmpty() ? findKey(key) : -1;
    settingText_ = true;
    setCurrentIndex(found);
    if (lineEdit())
        lineEdit()->setText(found >= 0 ? rowText(found) : QString());
    showStart();
    settingText_ = false;
    selected_ = found;
    emit changed();
}

void DataCombo::showStart()
{
    // A text the window puts into a box the user is not in is read from its
    // start: a name wider than the box shows its beginning, not its end.
    if (lineEdit() && !hasFocus())
        lineEdit()->setCursorPosition(0);
}

QString DataCombo::text() const { return lineEdit() ? lineEdit()->text() : currentText(); }

void DataCombo::setText(const QString& text)
{
    if (lineEdit())
        lineEdit()->setText(text); // selection follows the text
    showStart();
}

int DataCombo::matchText(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    readAllRows();
    for (int r = 0; r < source_.recordCount(); ++r)
        if (rowText(r).compare(text, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void DataCombo::onEditTextChanged(const QString& text)
{
    if (settingText_)
        return;
    // A row picked or set keeps its selection while its own text stands.
    if (!(selected_ >= 0 && rowText(selected_).compare(text, Qt::CaseInsensitive) == 0))
        selected_ = matchText(text);
    emit changed();
}

void DataCombo::onActivated(int index)
{
    if (index < 0 || index >= source_.recordCount())
        return;
    settingText_ = true;
    if (lineEdit())
        lineEdit()->setText(rowText(index));
    settingText_ = false;
    selected_ = index;
    emit changed();
}

} // namespace ward::ui
