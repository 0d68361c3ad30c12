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

bool DataCombo::sameKey(const QVariant& value, const QString& key)
{
    if (!value.isValid() || value.isNull())
        return false;
    const QString vt = keyText(value);
    if (vt == key)
        return true;
    bool okA = false, okB = false;
    const double a = vt.trimmed().toDouble(&okA);
    const double b = key.trimmed().toDouble(&okB);
    return okA && okB && a == b;
}

void DataCombo::setBoundText(const QString& key)
{
    int found = -1;
    if (hasSource_ && source_.hasField(boundColumn_) && !key.isEmpty()) {
        for (int r = 0; r < source_.recordCount(); ++r) {
            if (sameKey(source_.at(r, boundColumn_), key)) {
                found = r;
                break;
            }
        }
    }
    settingText_ = true;
    setCurrentIndex(found);
    if (lineEdit())
        lineEdit()->setText(found >= 0 ? rowText(found) : QString());
    settingText_ = false;
    selected_ = found;
    emit changed();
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
