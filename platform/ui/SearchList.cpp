#include "platform/ui/SearchList.h"

#include "platform/ui/KeyRules.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ward::ui {

namespace {

// Case folding for searching: the same for the rows and the typed words.
inline char16_t fold(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

// Case-folds n characters into out. Most texts are plain ASCII: those are
// lowered in a loop without branches, which the compiler does several
// characters at a time.
void foldInto(const char16_t* in, qsizetype n, char16_t* out)
{
    char16_t all = 0;
    for (qsizetype i = 0; i < n; ++i)
        all |= in[i];
    if (all < 128) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char16_t(in[i] + (unsigned(in[i] - u'A') < 26u ? 32 : 0));
        return;
    }
    for (qsizetype i = 0; i < n; ++i)
        out[i] = fold(in[i]);
}

QString folded(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    foldInto(text.utf16(), text.size(), reinterpret_cast<char16_t*>(out.data()));
    return out;
}

SearchList::ShowHook& showHook()
{
    static SearchList::ShowHook hook;
    return hook;
}

QString displayText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString();
}

// The display text of a value; a text is read in place, without a copy
// (`scratch` holds the text of any other value).
QStringView textOf(const QVariant& v, QString& scratch)
{
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    scratch = displayText(v);
    return scratch;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return !v.isNull();
    default:
        return false;
    }
}

// The words of a search text, case-folded; blanks separate them.
QStringList wordsOf(const QString& text) { return folded(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// True when every row matching `now` also matches `before`: each earlier word
// lies inside one of the new words. Filtering can then start from the rows
// shown, which is what happens on most keystrokes (one more letter).
bool narrows(const QStringList& before, const QStringList& now)
{
    if (before.isEmpty())
        return false;
    for (const QString& w : before) {
        bool inside = false;
        for (const QString& n : now)
            if (n.contains(w)) {
                inside = true;
                break;
            }
        if (!inside)
            return false;
    }
    return true;
}

} // namespace

// The case-folded texts of all rows in one buffer: one allocation for the
// whole list, and filtering reads memory in order.
class FoldedTexts {
public:
    void reserve(size_t rows)
    {
        offsets_.clear();
        offsets_.reserve(rows + 1);
        offsets_.push_back(0);
        buffer_.reserve(qsizetype(rows) * 24);
    }
    void append(QStringView text)
    {
        const qsizetype at = buffer_.size();
        buffer_.resize(at + text.size());
        foldInto(text.utf16(), text.size(), reinterpret_cast<char16_t*>(buffer_.data()) + at);
        offsets_.push_back(buffer_.size());
    }
    QStringView at(size_t row) const
    {
        return QStringView(buffer_).mid(offsets_[row], offsets_[row + 1] - offsets_[row]);
    }
    // Four characters from a position on as one number that sorts as they do.
    quint64 head(size_t row, int from) const
    {
        const QStringView t = at(row);
        quint64 h = 0;
        for (int i = from; i < from + 4; ++i)
            h = (h << 16) | (i < t.size() ? t.at(i).unicode() : 0u);
        return h;
    }
    // Compares two rows' texts by code unit, from a position on.
    int compare(size_t a, size_t b, qsizetype from = 0) const
    {
        const char16_t* base = reinterpret_cast<const char16_t*>(buffer_.constData());
        const qsizetype la = offsets_[a + 1] - offsets_[a];
        const qsizetype lb = offsets_[b + 1] - offsets_[b];
        const qsizetype n = std::min(la, lb);
        const char16_t* x = base + offsets_[a];
        const char16_t* y = base + offsets_[b];
        for (qsizetype i = from; i < n; ++i)
            if (x[i] != y[i])
                return x[i] < y[i] ? -1 : 1;
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }

private:
    QString buffer_;
    std::vector<qsizetype> offsets_;
};

namespace {

// The case-folded search text of each row. A row whose search field is NULL
// (a text joined with a NULL is NULL) is searched by its third field instead,
// so it can still be found.
FoldedTexts searchKeysOf(const db::ResultData& result, int searchColumn, int thirdColumn)
{
    const size_t n = result.rows.size();
    FoldedTexts keys;
    keys.reserve(n);
    QString scratch;
    for (size_t r = 0; r < n; ++r) {
        const QVariant& v = result.rows[r][size_t(searchColumn)];
        const bool fallBack = (!v.isValid() || v.isNull()) && thirdColumn >= 0;
        keys.append(textOf(fallBack ? result.rows[r][size_t(thirdColumn)] : v, scratch));
    }
    return keys;
}

// The order the rows are shown in: by the third field, numbers by value
// before texts, texts ignoring case; then by the search text, then in the
// query's order. Many rows share a text (a name many patients bear): the
// distinct texts are sorted once, and the rows then by the text's rank and
// their search text, most comparisons settled by numbers held in the key (the
// first eight characters of a text packed into two numbers). Without a third
// field, the query's order.
std::vector<int> rankRows(const db::ResultData& result, int thirdColumn, const FoldedTexts& keys)
{
    const size_t n = result.rows.size();
    std::vector<int> order(n);
    for (size_t r = 0; r < n; ++r)
        order[r] = int(r);
    if (thirdColumn < 0)
        return order;
    QString scratch;
    FoldedTexts third;
    third.reserve(n);
    std::vector<std::pair<double, int>> numberKeys;
    std::vector<int> textRows;
    textRows.reserve(n);
    for (size_t r = 0; r < n; ++r) {
        const QVariant& v = result.rows[r][size_t(thirdColumn)];
        if (isNumber(v)) {
            third.append(QStringView());
            numberKeys.emplace_back(v.toDouble(), int(r));
        } else {
            third.append(textOf(v, scratch));
            textRows.push_back(int(r));
        }
    }
    auto tie = [&](int a, int b) {
        if (const int c = keys.compare(size_t(a), size_t(b)); c != 0)
            return c < 0;
        return a < b;
    };
    std::sort(numberKeys.begin(), numberKeys.end(), [&](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : tie(x.second, y.second);
    });

    // The distinct texts (one row standing for each), in order: their ranks.
    QHash<QStringView, int> groupOf;
    groupOf.reserve(qsizetype(textRows.size() / 4 + 16));
    std::vector<int> groupRow;
    std::vector<int> rowGroup(n, 0);
    for (const int r : textRows) {
        const QStringView text = third.at(size_t(r));
        auto it = groupOf.constFind(text);
        if (it == groupOf.constEnd()) {
            it = groupOf.insert(text, int(groupRow.size()));
            groupRow.push_back(r);
        }
        rowGroup[size_t(r)] = it.value();
    }
    // A list of thousands of distinct texts (the item titles): most of
    // their comparisons are settled by the first eight characters held as
    // numbers.
    struct GroupKey {
        quint64 head0;
        quint64 head1;
        int group;
    };
    std::vector<GroupKey> groups(groupRow.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const size_t r = size_t(groupRow[g]);
        groups[g] = {third.head(r, 0), third.head(r, 4), int(g)};
    }
    std::sort(groups.begin(), groups.end(), [&](const GroupKey& x, const GroupKey& y) {
        if (x.head0 != y.head0)
            return x.head0 < y.head0;
        if (x.head1 != y.head1)
            return x.head1 < y.head1;
        return third.compare(size_t(groupRow[size_t(x.group)]), size_t(groupRow[size_t(y.group)]), 8) < 0;
    });
    std::vector<int> rank(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        rank[size_t(groups[i].group)] = int(i);

    // Rows go to their text's place by rank (counted, not compared), and
    // only the rows sharing a text are then sorted among themselves.
    struct SortKey {
        int row;
        quint64 head0;
        quint64 head1;
    };
    auto rankOf = [&](int row) { return size_t(rank[size_t(rowGroup[size_t(row)])]); };
    std::vector<int> start(groups.size() + 1, 0); // where each rank's rows begin
    for (const int r : textRows)
        ++start[rankOf(r) + 1];
    for (size_t g = 1; g < start.size(); ++g)
        start[g] += start[g - 1];
    std::vector<SortKey> textKeys(textRows.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const int r : textRows)
        textKeys[size_t(next[rankOf(r)]++)] = {r, keys.head(size_t(r), 0), keys.head(size_t(r), 4)};
    const auto byKey = [&](const SortKey& x, const SortKey& y) {
        if (x.head0 != y.head0)
            return x.head0 < y.head0;
        if (x.head1 != y.head1)
            return x.head1 < y.head1;
        if (const int c = keys.compare(size_t(x.row), size_t(y.row), 8); c != 0)
            return c < 0;
        return x.row < y.row;
    };
    for (size_t g = 0; g + 1 < start.size(); ++g) {
        if (start[g + 1] - start[g] > 1)
            std::sort(textKeys.begin() + start[g], textKeys.begin() + start[g + 1], byKey);
    }
    size_t i = 0;
    for (const auto& k : numberKeys)
        order[i++] = k.second;
    for (const SortKey& k : textKeys)
        order[i++] = k.row;
    return order;
}

// A word with "*" (any text) and "?" (any one character), matched anywhere.
QRegularExpression wildcardPattern(const QString& word)
{
    QString rx;
    for (const QChar c : word) {
        if (c == QLatin1Char('*'))
            rx += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(rx, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

// The grid's rows: a window onto the loaded rows through a list of row numbers.
class SearchListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSource(const db::ResultData* data, std::vector<int> columns, QStringList headings, std::vector<int> rows)
    {
        beginResetModel();
        data_ = data;
        columns_ = std::move(columns);
        headings_ = std::move(headings);
        rows_ = std::move(rows);
        endResetModel();
    }

    void setRows(std::vector<int> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    const std::vector<int>& rows() const { return rows_; }
    int sourceRow(int row) const { return rows_[size_t(row)]; }

    const QVariant& value(int row, int column) const
    {
        return data_->rows[size_t(rows_[size_t(row)])][size_t(columns_[size_t(column)])];
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows_.size()))
            return {};
        const QVariant& v = value(index.row(), index.column());
        if (role == Qt::DisplayRole)
            return displayText(v);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (isNumber(v) ? Qt::AlignRight : Qt::AlignLeft));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
            return headings_.at(section);
        return {};
    }

private:
    const db::ResultData* data_ = nullptr;
    std::vector<int> columns_;
    QStringList headings_;
    std::vector<int> rows_;
};

SearchList::SearchList(QWidget* parent)
    : QDialog(parent)
    , searchKeys_(std::make_unique<FoldedTexts>())
{
    setModal(true);
    gridFont_ = QFont(QStringLiteral("MS Sans Serif"));
    gridFont_.setPointSizeF(8.25);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txt_Search"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);

    model_ = new SearchListModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grd_List"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    // Fixed row heights: the grid never measures its rows, whatever their number.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setHighlightSections(false);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbl_Count"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(search_);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);

    search_->installEventFilter(this);
    grid_->installEventFilter(this);
    // Alt and a letter never types into the search box.
    KeyRules::swallowUnclaimedAltChords();
    connect(search_, &QLineEdit::textChanged, this, &SearchList::applyFilter);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            chooseRow(index.row());
    });
}

SearchList::~SearchList() = default;

void SearchList::setConnection(const db::ConnectionPtr& connection) { connection_ = connection; }
void SearchList::setTitle(const QString& title) { title_ = title; }

void SearchList::setFontSize(const QString& size)
{
    bool ok = false;
    const double points = size.trimmed().toDouble(&ok);
    if (ok && points > 0)
        fontSize_ = points;
}

void SearchList::setListHeight(int twips) { heightTwips_ = twips; }
void SearchList::setListWidth(int twips) { widthTwips_ = twips; }

void SearchList::setQuery(const QString& sql)
{
    query_ = sql;
    columns_.clear();
}

void SearchList::addColumn(const QString& field, const QString& heading, int widthTwips)
{
    columns_.push_back({field, heading, widthTwips});
}

void SearchList::setReturnField(const QString& field) { returnField_ = field; }
void SearchList::setSearchField(const QString& field) { searchField_ = field; }
void SearchList::setThirdField(const QString& field) { thirdField_ = field; }
void SearchList::setMode(int mode) { mode_ = mode == Locate ? Locate : Filter; }

void SearchList::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

int SearchList::sourceColumn(const QString& field, const db::ResultData& result) const
{
    for (int i = 0; i < result.columns.size(); ++i)
        if (result.columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    throw db::DbError(db::ErrNoField, QStringLiteral("Item cannot be found in the collection corresponding to "
                                                     "the requested name or ordinal: ")
                                          + field);
}

int SearchList::load()
{
    // The database read, into the memory the rows shown before held.
    const db::ConnectionPtr connection = connection_.lock();
    if (!connection || !connection->isOpen())
        throw db::DbError(db::ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    releaseRows();
    db::Recordset rows = connection->execute(query_);
    const db::ResultData& result = rows.data();

    std::vector<int> columns;
    QStringList headings;
    for (const Column& c : columns_) {
        columns.push_back(sourceColumn(c.field, result));
        headings << c.heading;
    }
    const int returnColumn = sourceColumn(returnField_, result);
    const int searchColumn = searchField_.isEmpty() ? returnColumn : sourceColumn(searchField_, result);
    const int thirdColumn = thirdField_.isEmpty() ? -1 : sourceColumn(thirdField_, result);

    // What the list searches and the order it shows.
    FoldedTexts keys = searchKeysOf(result, searchColumn, thirdColumn);
    std::vector<int> order = rankRows(result, thirdColumn, keys);

    rows_ = rows;
    returnColumn_ = returnColumn;
    *searchKeys_ = std::move(keys);
    order_ = std::move(order);
    showRows(std::move(columns), headings);
    return int(result.rows.size());
}

std::vector<int> SearchList::displayOrder(const db::ResultData& result, int searchColumn, int thirdColumn)
{
    return rankRows(result, thirdColumn, searchKeysOf(result, searchColumn, thirdColumn));
}

void SearchList::releaseRows()
{
    // The rows of the list shown before are let go first: the new rows are
    // then read into the memory they held rather than into fresh memory.
    model_->setSource(nullptr, {}, {}, {});
    rows_ = db::Recordset();
    *searchKeys_ = FoldedTexts();
    order_.clear();
}

void SearchList::showRows(std::vector<int> columns, const QStringList& headings)
{
    lastWords_.clear();
    model_->setSource(&rows_.data(), std::move(columns), headings, order_);
    applyLook();
    {
        const QSignalBlocker block(search_);
        search_->clear();
    }
    setCurrent(model_->rowCount() > 0 ? 0 : -1);
    updateStatus();
    search_->setFocus();
}

void SearchList::applyLook()
{
    setWindowTitle(title_);
    QFont font(gridFont_);
    if (fontSize_ > 0)
        font.setPointSizeF(fontSize_);
    search_->setFont(font);
    grid_->setFont(font);
    grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    QFont headerFont(gridFont_);
    headerFont.setBold(true);
    grid_->horizontalHeader()->setFont(headerFont);
    for (int c = 0; c < int(columns_.size()); ++c) {
        const int width = columns_[size_t(c)].widthTwips;
        grid_->setColumnHidden(c, width <= 0);
        if (width > 0)
            grid_->setColumnWidth(c, twipsToPx(width));
    }
    if (widthTwips_ > 0 && heightTwips_ > 0)
        resize(twipsToPx(widthTwips_), twipsToPx(heightTwips_));
}

bool SearchList::showList()
{
    load();
    QScreen* screen = nullptr;
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        screen = active->screen();
    if (!screen)
        screen = QApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    if (showHook()) {
        QTimer::singleShot(0, this, [this] {
            if (ShowHook hook = showHook(); hook && isVisible())
                hook(*this);
        });
    }
    QPointer<SearchList> self(this);
    finishedCount_ = 0;
    exec();
    if (self && finishedCount_ == 0) {
        // Closed by other means than a choice or Esc: nothing chosen.
        result_.clear();
        chosen_ = false;
    }
    return self ? chosen_ : false;
}

void SearchList::setFilterText(const QString& text) { search_->setText(text); }
QString SearchList::filterText() const { return search_->text(); }
int SearchList::visibleRowCount() const { return model_->rowCount(); }
int SearchList::totalRowCount() const { return int(order_.size()); }

QString SearchList::cellText(int row, int column) const
{
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount())
        return {};
    return displayText(model_->value(row, column));
}

int SearchList::currentRow() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void SearchList::applyFilter(const QString& text)
{
    const QStringList words = wordsOf(text);
    std::vector<QRegularExpression> patterns;
    if (useWildcard_)
        for (const QString& w : words)
            patterns.push_back(wildcardPattern(w));
    auto matches = [&](int row) {
        const QStringView key = searchKeys_->at(size_t(row));
        if (useWildcard_) {
            for (const QRegularExpression& p : patterns)
                if (!p.match(key).hasMatch())
                    return false;
            return true;
        }
        for (const QString& w : words)
            if (!key.contains(w))
                return false;
        return true;
    };

    if (mode_ == Locate) {
        int found = -1;
        for (int i = 0; i < int(order_.size()); ++i)
            if (matches(order_[size_t(i)])) {
                found = i;
                break;
            }
        lastWords_ = words;
        setCurrent(words.isEmpty() ? (order_.empty() ? -1 : 0) : found);
        updateStatus();
        return;
    }

    std::vector<int> shown;
    if (words.isEmpty()) {
        shown = order_;
    } else {
        // One more letter only narrows the rows shown now (not with wildcards,
        // where a longer word can match rows a shorter one did not).
        const std::vector<int>& from = (!useWildcard_ && narrows(lastWords_, words)) ? model_->rows() : order_;
        shown.reserve(from.size());
        for (int row : from)
            if (matches(row))
                shown.push_back(row);
    }
    lastWords_ = words;
    model_->setRows(std::move(shown));
    setCurrent(model_->rowCount() > 0 ? 0 : -1);
    updateStatus();
}

void SearchList::setCurrent(int row)
{
    QItemSelectionModel* sel = grid_->selectionModel();
    if (row < 0 || row >= model_->rowCount()) {
        sel->clear();
        return;
    }
    int column = 0;
    while (column < model_->columnCount() && grid_->isColumnHidden(column))
        ++column;
    if (column >= model_->columnCount())
        column = 0;
    const QModelIndex index = model_->index(row, column);
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(index);
}

void SearchList::updateStatus()
{
    status_->setText(QStringLiteral("%1 of %2").arg(model_->rowCount()).arg(order_.size()));
}

bool SearchList::chooseRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return false;
    const QVariant& v = rows_.data().rows[size_t(model_->sourceRow(row))][size_t(returnColumn_)];
    finish(true, displayText(v));
    return true;
}

bool SearchList::chooseValue(const QString& returnValue)
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (displayText(rows_.data().rows[size_t(model_->sourceRow(r))][size_t(returnColumn_)]) == returnValue) {
            setCurrent(r);
            return chooseRow(r);
        }
    }
    return false;
}

void SearchList::accept() { chooseRow(currentRow()); }

void SearchList::reject() { finish(false, QString()); }

void SearchList::finish(bool chosen, const QString& value)
{
    result_ = value;
    chosen_ = chosen;
    ++finishedCount_;
    if (chosen)
        QDialog::accept();
    else
        QDialog::reject();
}

bool SearchList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        break;
    }
    if (watched == search_) {
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(grid_, event);
            return true;
        default:
            return false;
        }
    }
    if (watched == grid_) {
        const bool typing = key->key() == Qt::Key_Backspace
                            || (!key->text().isEmpty() && key->text().at(0).isPrint()
                                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
        if (typing) {
            search_->setFocus();
            QCoreApplication::sendEvent(search_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ward::ui
