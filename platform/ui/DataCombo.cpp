#include "platform/ui/DataCombo.h"

#include <QCompleter>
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

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
{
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
    source_ = rows.clone();
    hasSource_ = true;
    keysIndexed_ = false;
    listField_ = listField;
    boundColumn_ = boundColumn;
    settingText_ = true;
    clear();
    QStringList texts;
    texts.reserve(source_.recordCount());
    for (int r = 0; r < source_.recordCount(); ++r)
        texts << rowText(r);
    addItems(texts);
    setCurrentIndex(-1);
    if (lineEdit())
        lineEdit()->clear();
    settingText_ = false;
    selected_ = -1;
    emit changed();
}

void DataCombo::clearRowSource()
{
    settingText_ = true;
    clear();
    if (lineEdit())
        lineEdit()->clear();
    settingText_ = false;
    source_ = db::Recordset();
    hasSource_ = false;
    keysIndexed_ = false;
    selected_ = -1;
    emit changed();
}

QString DataCombo::rowText(int row) const
{
    if (row < 0 || row >= source_.recordCount() || !source_.hasField(listField_))
        return QString();
    const QVariant v = source_.at(row, listField_);
    return v.isNull() ? QString() : v.toString();
}

QVariant DataCombo::selectedValue(const QString& field) const
{
    if (selected_ < 0 || !source_.hasField(field))
        return QVariant();
    return source_.at(selected_, field);
}

QString DataCombo::boundText() const
{
    return keyText(selectedValue(boundColumn_));
}

void DataCombo::setBoundText(const QString& key)
{
    const int found = rowOfKey(key);
    settingText_ = true;
    setCurrentIndex(found);
    if (lineEdit())
        lineEdit()->setText(found >= 0 ? rowText(found) : QString());
    settingText_ = false;
    selected_ = found;
    emit changed();
}

int DataCombo::rowOfKey(const QString& key) const
{
    if (!hasSource_ || !source_.hasField(boundColumn_) || key.isEmpty())
        return -1;
    if (!keysIndexed_) {
        keyRows_.clear();
        numberRows_.clear();
        const int column = source_.columnIndex(boundColumn_);
        const auto& rows = source_.data().rows;
        keyRows_.reserve(int(rows.size()));
        numberRows_.reserve(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const QVariant& v = rows[size_t(r)][size_t(column)];
            if (!v.isValid() || v.isNull())
                continue;
            double d = 0;
            bool ok = false;
            QString vt;
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                const qlonglong k = v.toLongLong();
                vt = QString::number(k);
                d = double(k);
                ok = true;
            } else {
                vt = keyText(v);
                d = vt.trimmed().toDouble(&ok);
            }
            // The first row of a key stays; +0.0 makes -0 and 0 one key.
            if (!keyRows_.contains(vt))
                keyRows_.insert(vt, r);
            if (ok && !numberRows_.contains(d + 0.0))
                numberRows_.insert(d + 0.0, r);
        }
        keysIndexed_ = true;
    }
    // A row matches by its text or, both being numbers, by its value.
    int found = keyRows_.value(key, -1);
    bool ok = false;
    const double b = key.trimmed().toDouble(&ok);
    if (ok) {
        const int byNumber = numberRows_.value(b + 0.0, -1);
        if (byNumber >= 0 && (found < 0 || byNumber < found))
            found = byNumber;
    }
    return found;
}

QString DataCombo::text() const
{
    return lineEdit() ? lineEdit()->text() : currentText();
}

void DataCombo::setText(const QString& text)
{
    if (lineEdit())
        lineEdit()->setText(text);   // selection follows the text
}

int DataCombo::matchText(const QString& text) const
{
    if (text.isEmpty())
        return -1;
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
