/*
 * Holds workbooks in memory and converts between cell texts, numbers and A1 references. A sheet is
 * a vector of rows, each a vector of cells found by binary search on the column. Cells change
 * through Sheet::setValue(), which also drops empty rows at the end and keeps m_lastColumn exact;
 * lastRow() and lastColumn() rely on both. The Value factories turn empty texts and non-finite
 * numbers into the empty value, which setValue() takes as a removal. Workbook passes new names
 * through checkName() before it changes anything, so a refused name leaves the book as it was.
 */
#include "platform/workbook/Workbook.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace workbook {

namespace {

QString errorText(Error::Kind kind, const QString& fileName, const QString& detail)
{
    QString text;
    switch (kind) {
    case Error::Kind::FileNotFound:
        text = QStringLiteral("Файл \"%1\" не найден");
        break;
    case Error::Kind::Unreadable:
        text = QStringLiteral("Файл \"%1\" повреждён или не может быть прочитан");
        break;
    case Error::Kind::Encrypted:
        text = QStringLiteral("Файл \"%1\" защищён паролем");
        break;
    case Error::Kind::Unsupported:
        text = QStringLiteral("Формат файла \"%1\" не поддерживается");
        break;
    case Error::Kind::TooLarge:
        text = QStringLiteral("Файл \"%1\" слишком велик для чтения");
        break;
    case Error::Kind::WriteFailed:
        text = QStringLiteral("Не удалось записать файл \"%1\"");
        break;
    case Error::Kind::InvalidArgument:
        // Here detail is the whole sentence, and the file is optional: checkName() passes none.
        // The other kinds go on below with their file name filled in.
        return fileName.isEmpty() ? detail + u'.' : detail + QStringLiteral(" (\"%1\").").arg(fileName);
    }
    text = text.arg(fileName);
    // Appended after arg(), so a "%1" inside detail is left alone.
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text + u'.';
}

// Lets Sheet::value() return a reference for cells that are not stored.
const Value kEmpty;

} // namespace

Error::Error(Kind kind, const QString& fileName, const QString& detail)
    : ELocException(errorText(kind, fileName, detail)), m_kind(kind), m_fileName(fileName)
{
}

QString formatNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Also catches -0.0, which equals 0, so no minus sign is shown.
    if (value == 0)
        return QStringLiteral("0");
    // 'g' keeps 15 significant digits, drops trailing zeros and switches to an
    // exponent below 1e-5 and from 1e15 on.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0)
        text[e] = u'E';
    return text;
}

// Walks the text by hand in the order sign, integer digits, fraction, exponent, and converts only
// once the whole shape is accepted. Whatever is refused here stays a text in Value::fromTyped().
std::optional<double> parseNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype intStart = i;
    // isDigit() also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    const qsizetype intDigits = i - intStart;
    qsizetype fracDigits = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
            ++i;
        fracDigits = i - fracStart;
    }
    // "5." and ".5" pass, while "-" and "." have no digit and do not.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    // A single zero is fine, so "0" and "0.5" pass; "-007" is refused, because intStart lies after
    // the sign.
    if (intDigits > 1 && text[intStart] == u'0')
        return std::nullopt;
    // Significant digits: all but the leading zeros of the mantissa.
    int significant = 0;
    bool leading = true;
    // i stands just after the mantissa here, so integer and fraction digits are counted together.
    // "0.00120" has 3 significant digits: trailing zeros count, leading ones do not. By the same
    // rule, 1 followed by 15 zeros has 16 and stays a text.
    for (qsizetype k = intStart; k < i; ++k) {
        if (text[k] == u'.')
            continue;
        if (leading && text[k] == u'0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        const qsizetype expStart = i;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
            ++i;
        // An exponent needs 1 to 3 digits, so "1e" is refused.
        if (i == expStart || i - expStart > 3)
            return std::nullopt;
    }
    // Something follows the number, such as a blank or a unit.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // "1e999" has the right shape but exceeds the range of a double.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Value Value::fromText(const QString& text)
{
    Value v;
    v.m_type = text.isEmpty() ? Type::Empty : Type::Text;
    v.m_text = text;
    return v;
}

Value Value::fromNumber(double number)
{
    Value v;
    // Infinity and NaN become the empty value, so a Number is always finite.
    v.m_type = std::isfinite(number) ? Type::Number : Type::Empty;
    v.m_number = v.m_type == Type::Number ? number : 0;
    return v;
}

Value Value::fromBoolean(bool value)
{
    Value v;
    v.m_type = Type::Boolean;
    v.m_number = value ? 1 : 0;
    return v;
}

Value Value::fromTyped(const QString& text)
{
    // Only the numeric value is kept, not the spelling: "+1.50" becomes 1.5 and toText() gives
    // "1.5".
    if (const auto n = parseNumber(text))
        return fromNumber(*n);
    return fromText(text);
}

QString Value::toText() const
{
    switch (m_type) {
    case Type::Empty:
        return QString();
    case Type::Text:
        return m_text;
    case Type::Number:
        return formatNumber(m_number);
    case Type::Boolean:
        return boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return QString();
}

bool operator==(const Value& a, const Value& b)
{
    // The types must be compared first: the number 1 and the boolean true both hold 1 in m_number.
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case Value::Type::Empty:
        return true;
    case Value::Type::Text:
        return a.m_text == b.m_text;
    case Value::Type::Number:
    case Value::Type::Boolean:
        return a.m_number == b.m_number;
    }
    return false;
}

// Letters run from 1 to 26 with no zero digit, hence the - 1 in both steps. For 28, 27 % 26 = 1
// gives "B" and 27 / 26 = 1 is left, which gives "A": "AB". Zero or a negative column gives an
// empty name.
QString columnName(int column)
{
    QString name;
    while (column > 0) {
        const int d = (column - 1) % 26;
        name.prepend(QChar(u'A' + d));
        column = (column - 1) / 26;
    }
    return name;
}

QString cellName(int row, int column)
{
    return columnName(column) + QString::number(row);
}

// Reads letters and then digits, each with an optional "$" before it. row and column are written
// only on success.
bool parseCellName(QStringView text, int& row, int& column)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'$')
        ++i;
    qint64 col = 0;
    const qsizetype letters = i;
    // The last column, XFD, has three letters. Stopping after four keeps col small, and a longer
    // name fails below. "ab" gives 1 * 26 + 2 = 28.
    while (i < n && i - letters < 4) {
        const char16_t ch = text[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            break;
        col = col * 26 + (ch - u'A' + 1);
        ++i;
    }
    if (i == letters)
        return false;
    if (i < n && text[i] == u'$')
        ++i;
    qint64 r = 0;
    const qsizetype digits = i;
    // At most eight digits are taken, so r cannot overflow; a ninth leaves i short of n, and the
    // name is refused.
    while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9' && i - digits < 8) {
        r = r * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i == digits || i != n || r < 1 || r > kMaxRows || col > kMaxColumns)
        return false;
    row = int(r);
    column = int(col);
    return true;
}

int Sheet::lastRow() const
{
    // The size is the last used row, because setValue() removes empty rows from the end.
    int last = int(m_rows.size());
    for (const CellRange& m : m_merges)
        last = std::max(last, m.lastRow);
    return last;
}

int Sheet::lastColumn() const
{
    int last = m_lastColumn;
    for (const CellRange& m : m_merges)
        last = std::max(last, m.lastColumn);
    return last;
}

// The reference points into the sheet's storage or to kEmpty; a later setValue() on the sheet may
// invalidate it.
const Value& Sheet::value(int row, int column) const
{
    if (row < 1 || size_t(row) > m_rows.size())
        return kEmpty;
    const Row& cells = m_rows[size_t(row) - 1];
    // Finds the first cell at or after column; the row has to stay sorted for this to work.
    const auto it =
        std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, int col) { return c.column < col; });
    return it != cells.end() && it->column == column ? it->value : kEmpty;
}

void Sheet::setValue(int row, int column, const Value& value)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return;
    // Removing a cell must not create rows, so a row beyond the stored ones returns at once.
    if (value.isEmpty()) {
        if (size_t(row) > m_rows.size())
            return;
        Row& cells = m_rows[size_t(row) - 1];
        const auto it =
            std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, int col) { return c.column < col; });
        if (it == cells.end() || it->column != column)
            return;
        cells.erase(it);
        // Removes all trailing empty rows, not just this one: clearing the only cell of row 9 may
        // leave row 4 as the last. The reference cells may be dangling afterwards and is not used
        // again.
        while (!m_rows.empty() && m_rows.back().empty())
            m_rows.pop_back();
        // Only removing a cell from the last column can lower the maximum. Rows are sorted, so
        // looking at the last cell of each is enough.
        if (column == m_lastColumn) {
            m_lastColumn = 0;
            for (const Row& r : m_rows)
                if (!r.empty())
                    m_lastColumn = std::max(m_lastColumn, r.back().column);
        }
        return;
    }
    // Grows before the reference to the row is taken, since resize() may move the rows.
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    Row& cells = m_rows[size_t(row) - 1];
    m_lastColumn = std::max(m_lastColumn, column);
    // Readers fill rows left to right: append without a search.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({column, value});
        return;
    }
    // The cell belongs before the end of the row: replace the one in this column, or insert at the
    // found position to keep the order.
    const auto it =
        std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, int col) { return c.column < col; });
    if (it != cells.end() && it->column == column)
        it->value = value;
    else
        cells.insert(it, {column, value});
}

std::optional<double> Sheet::columnWidth(int column) const
{
    const auto it = m_widths.find(column);
    if (it == m_widths.end())
        return std::nullopt;
    return it->second;
}

void Sheet::setColumnWidth(int column, double width)
{
    // A width of 0 is accepted; a negative or non-finite one is ignored, as is a column outside
    // the sheet.
    if (column >= 1 && column <= kMaxColumns && std::isfinite(width) && width >= 0)
        m_widths[column] = width;
}

bool Sheet::addMerge(const CellRange& range)
{
    if (range.firstRow < 1 || range.firstColumn < 1 || range.lastRow > kMaxRows || range.lastColumn > kMaxColumns ||
        range.lastRow < range.firstRow || range.lastColumn < range.firstColumn)
        return false;
    if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn)
        return false;
    // Keeps the merged blocks disjoint, so a cell belongs to at most one. Each new block is
    // compared with those already there.
    for (const CellRange& m : m_merges)
        if (m.intersects(range))
            return false;
    m_merges.append(range);
    return true;
}

int Workbook::indexOf(const QString& name) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool Workbook::isValidSheetName(const QString& name)
{
    // An apostrophe at either end is refused too, though one inside the name is allowed.
    if (name.isEmpty() || name.size() > kMaxSheetName || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (QChar ch : name)
        if (QStringView(u":\\/?*[]").contains(ch))
            return false;
    return true;
}

// except is the sheet that may already hold the name, so a rename that changes only its case
// passes. New sheets pass -1, which matches no index.
void Workbook::checkName(const QString& name, int except) const
{
    if (!isValidSheetName(name))
        throw Error(Error::Kind::InvalidArgument, QString(), QStringLiteral("Недопустимое имя листа \"%1\"").arg(name));
    const int other = indexOf(name);
    if (other >= 0 && other != except)
        throw Error(Error::Kind::InvalidArgument, QString(), QStringLiteral("Лист с именем \"%1\" уже есть").arg(name));
}

Sheet& Workbook::addSheet(const QString& name)
{
    return insertSheet(sheetCount(), name);
}

Sheet& Workbook::insertSheet(int index, const QString& name)
{
    checkName(name, -1);
    // An index out of range goes to the nearest end instead of failing.
    index = std::clamp(index, 0, sheetCount());
    m_sheets.insert(m_sheets.begin() + index, std::make_unique<Sheet>(name));
    // The count already includes the new sheet. With two sheets and the second active, inserting
    // at 0 moves m_active from 1 to 2, still the same sheet. The very first sheet leaves it at 0.
    if (index <= m_active && sheetCount() > 1)
        ++m_active;
    // Sheets are held by pointer, so this reference stays valid when further sheets are inserted.
    return *m_sheets[size_t(index)];
}

// Requires 0 <= index < sheetCount(); the index itself is not checked.
void Workbook::renameSheet(int index, const QString& name)
{
    checkName(name, index);
    m_sheets[size_t(index)]->m_name = name;
}

QString Workbook::freeSheetName(const QString& prefix) const
{
    // With two sheets the search starts at 3 and moves on past names in use. It ends because the
    // book has finitely many names. The result is not checked with isValidSheetName(), so a long
    // prefix can still make addSheet() throw.
    for (int n = sheetCount() + 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (indexOf(name) < 0)
            return name;
    }
}

void Workbook::setActiveSheet(int index)
{
    // An index without a sheet leaves the active one unchanged, so readers can pass a file's value
    // as it is.
    if (index >= 0 && index < sheetCount())
        m_active = index;
}

} // namespace workbook
