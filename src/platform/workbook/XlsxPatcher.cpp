// Writes cell texts into an .xlsx package in place.
//
// A sheet part is scanned byte by byte as a flat run of tags (declarations,
// comments, processing instructions and CDATA skipped; quoted attribute
// values may hold ">"). Within <sheetData> each <row> and each <c> is noted
// with its byte span and its number: the r attribute, else one past the
// previous row or cell. Then, all at once:
//   - a written cell that exists is replaced whole by an inline string with
//     its other attributes (style s and the like; t, cm and vm go);
//   - a new cell goes before the first cell of a higher column, else before
//     </row>; a new row before the first row of a higher number, else before
//     </sheetData> (self-closing rows and sheetData are opened);
//   - a row's spans grow to its new cells, <dimension ref> to the cells
//     written.
// A row or cell without r is one past the one before it, so a new one never
// comes right before it: the implicit numbers stay true.
// Every other part is copied compressed as it was (zip_source_zip of the
// whole entry), in the archive's order, with its time.

#include "platform/workbook/WorkbookFile.h"

#include "platform/base/XmlText.h"
#include "platform/workbook/FileSupport.h"
#include "platform/workbook/XlsxPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace workbook {

namespace {

// The four white space characters of XML, whatever the locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// All positions are byte offsets into the part. The views point into it too, so a Tag must not
// outlive the bytes it was scanned from.
struct Tag {
    qsizetype begin = 0;
    qsizetype end = 0; // one past '>'
    qsizetype nameEnd = 0;
    QByteArrayView prefix; // with its ':'; a view of the part
    QByteArrayView local;
    bool closing = false;
    bool selfClosing = false;
};

// The value is kept as written, entities not decoded. raw lets an attribute be copied with its own
// quotes, and the offsets let its value alone be replaced.
struct Attribute {
    QByteArray name;
    QByteArray value;
    QByteArray raw;           // name="value" as the part has it
    qsizetype valueBegin = 0; // in the part
    qsizetype valueEnd = 0;
};

// Reads tags straight from the bytes and keeps no position: the caller owns pos and passes it back
// for each step. A real XML parser would not give the byte spans that the splicing needs.
class SheetPartScanner {
public:
    SheetPartScanner(const QByteArray& xml, const xlsx::Package& package, const QString& part)
        : m_xml(xml), m_package(package), m_part(part)
    {
    }

    // The next tag from pos on; false at the end of the part.
    bool next(qsizetype& pos, Tag& tag) const
    {
        while (true) {
            const qsizetype lt = m_xml.indexOf('<', pos);
            if (lt < 0)
                return false;
            // The plain "<!" must be tried last, because comments and CDATA start with it too and
            // may hold a ">" of their own. Each skip moves pos past the construct, and the search
            // begins again from there.
            if (skip(lt, "<?", "?>", pos) || skip(lt, "<!--", "-->", pos) || skip(lt, "<![CDATA[", "]]>", pos) ||
                skip(lt, "<!", ">", pos))
                continue;
            tag = Tag();
            tag.begin = lt;
            qsizetype i = lt + 1;
            if (i < m_xml.size() && m_xml[i] == '/') {
                tag.closing = true;
                ++i;
            }
            const qsizetype nameBegin = i;
            // Stopping at "/" keeps the slash of a self-closing tag without attributes out of its
            // name.
            while (i < m_xml.size() && !isSpace(m_xml[i]) && m_xml[i] != '/' && m_xml[i] != '>')
                ++i;
            tag.nameEnd = i;
            const QByteArrayView name = QByteArrayView(m_xml).sliced(nameBegin, i - nameBegin);
            const qsizetype colon = name.indexOf(':');
            // The name "x:row" splits into the prefix "x:" and the local name "row"; without a
            // colon the prefix is empty. New elements are written with such a prefix, so they land
            // in the same namespace.
            tag.prefix = colon < 0 ? QByteArrayView() : name.first(colon + 1);
            tag.local = colon < 0 ? name : name.sliced(colon + 1);
            // While a quote is open only the same quote character closes it, so a ">" inside a
            // value does not end the tag.
            char quote = 0;
            for (; i < m_xml.size(); ++i) {
                const char c = m_xml[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // Either the part ended before the ">" or nothing stood where the name belongs.
            if (i >= m_xml.size() || name.isEmpty())
                corrupt();
            tag.selfClosing = !tag.closing && m_xml[i - 1] == '/';
            tag.end = i + 1;
            pos = tag.end;
            return true;
        }
    }

    // The attributes of a start tag; with a name, only that one (when it is there).
    std::vector<Attribute> attributes(const Tag& tag, const char* only = nullptr) const
    {
        std::vector<Attribute> list;
        qsizetype i = tag.nameEnd;
        // Leaves out the closing ">" or "/>", so a slash is not read as an attribute name.
        const qsizetype end = tag.end - (tag.selfClosing ? 2 : 1);
        while (i < end) {
            while (i < end && isSpace(m_xml[i]))
                ++i;
            const qsizetype nameBegin = i;
            while (i < end && m_xml[i] != '=' && !isSpace(m_xml[i]))
                ++i;
            if (i == nameBegin)
                break;
            Attribute a;
            a.name = m_xml.mid(nameBegin, i - nameBegin);
            while (i < end && (isSpace(m_xml[i]) || m_xml[i] == '='))
                ++i;
            if (i >= end || (m_xml[i] != '"' && m_xml[i] != '\''))
                corrupt();
            const char quote = m_xml[i];
            a.valueBegin = ++i;
            while (i < end && m_xml[i] != quote)
                ++i;
            // valueEnd is the offset of the closing quote, and i moves past it so that raw takes
            // in both quotes.
            a.valueEnd = i++;
            a.value = m_xml.mid(a.valueBegin, a.valueEnd - a.valueBegin);
            a.raw = m_xml.mid(nameBegin, i - nameBegin);
            if (only && a.name != only)
                continue;
            list.push_back(std::move(a));
            if (only)
                break;
        }
        return list;
    }

    [[noreturn]] void corrupt() const { m_package.corrupt(m_part, QStringLiteral("разметка листа нарушена")); }

private:
    // Tells whether the construct starts at lt and, if so, moves pos past its end. One that never
    // closes is corrupt.
    bool skip(qsizetype lt, const char* open, const char* close, qsizetype& pos) const
    {
        if (!QByteArrayView(m_xml).sliced(lt).startsWith(open))
            return false;
        // The search starts after the opening text, so the dashes that open a comment cannot also
        // serve to close it.
        const qsizetype end = m_xml.indexOf(close, lt + qsizetype(strlen(open)));
        if (end < 0)
            corrupt();
        pos = end + qsizetype(strlen(close));
        return true;
    }

    const QByteArray& m_xml;
    // Used only to raise errors that name the file and the part.
    const xlsx::Package& m_package;
    QString m_part;
};

std::optional<Attribute> find(const std::vector<Attribute>& list, const char* name)
{
    for (const Attribute& a : list)
        if (a.name == name)
            return a;
    return std::nullopt;
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// The text of a <t> element: markup characters as entities; characters XML
// cannot hold (and CR, which a parser makes LF) as "_xHHHH_"; the underscore
// of a literal "_xHHHH_" as "_x005F_", so the text reads back as written.
QByteArray escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // toUpper covers only the four digits, so the "x" stays lower case as the notation has it:
        // U+001F becomes "_x001F_".
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            out += QStringLiteral("_x") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper() + u'_';
        else if (c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && isHex(text[i + 2]) && isHex(text[i + 3]) &&
                 isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == u'_')
            out += QStringLiteral("_x005F_");
        else
            AppendXmlEscaped(out, c);
    }
    return out.toUtf8();
}

QByteArray ref(int row, int column)
{
    return cellName(row, column).toLatin1();
}

// The whole text of a cell holding an inline string.
QByteArray inlineCell(const QByteArray& prefix, int row, int column, const QByteArray& kept, const QString& text)
{
    // Without xml:space a reader may drop white space at the ends of a text. The empty test comes
    // first because front() and back() need a character.
    const bool preserve = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    // kept is either empty or starts with a space before each attribute, so it can follow the r
    // attribute directly. For row 3, column 2 that attribute holds "B3".
    return '<' + prefix + "c r=\"" + ref(row, column) + '"' + kept + " t=\"inlineStr\"><" + prefix + "is><" + prefix +
           (preserve ? "t xml:space=\"preserve\">" : "t>") + escapeText(text) + "</" + prefix + "t></" + prefix +
           "is></" + prefix + "c>";
}

// Replaces the bytes from begin up to end, end not included, by text. With begin equal to end it
// is a pure insertion.
struct Splice {
    qsizetype begin;
    qsizetype end;
    QByteArray text;
};

struct CellSpan {
    int column = 0;
    Tag tag;
    qsizetype end = 0; // one past the element
};

// The place of one row in the part. Rows without edits are noted as well, because insertRows needs
// their numbers and offsets to place new rows between them.
struct RowSpan {
    int row = 0;
    Tag tag;
    qsizetype contentEnd = 0; // where </row> begins (the tag's end when self-closing)
    qsizetype end = 0;
    std::vector<CellSpan> cells; // only for rows written
};

using Edits = std::map<int, std::map<int, QString>>; // row -> column -> text

// Gathers every change as a Splice against the unchanged bytes and applies them in a single pass,
// so no change shifts the offsets of another. The part and the edits are held by reference and
// must outlive the object.
class SheetPatcher {
public:
    SheetPatcher(const QByteArray& xml, const xlsx::Package& package, const QString& part, const Edits& edits)
        : m_xml(xml), m_scan(xml, package, part), m_edits(edits)
    {
    }

    QByteArray patch()
    {
        scan();
        // patchRow notes each row it handles in m_written, and insertRows adds the edited rows
        // that are not there. The other way round, existing rows would be added a second time.
        for (const RowSpan& row : m_rows)
            patchRow(row);
        insertRows();
        growDimension();
        // At one offset an insertion sorts before a replacement, since its end is smaller, so a
        // new row or cell lands ahead of the tag rewritten there. Insertions at the same offset
        // keep the order they were pushed in: for a self-closing row the new cells, then its
        // closing tag, then any new row that follows directly.
        std::stable_sort(m_splices.begin(), m_splices.end(), [](const Splice& a, const Splice& b) {
            return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
        });
        QByteArray out;
        out.reserve(m_xml.size() + qsizetype(m_splices.size()) * 64);
        qsizetype pos = 0;
        for (const Splice& s : m_splices) {
            // Splices may touch but not overlap. After one that replaced bytes 10 to 15, the next
            // may begin at 15 but not at 12.
            if (s.begin < pos)
                m_scan.corrupt();
            out.append(m_xml.constData() + pos, s.begin - pos);
            out += s.text;
            pos = s.end;
        }
        out.append(m_xml.constData() + pos, m_xml.size() - pos);
        return out;
    }

private:
    // Finds the dimension tag, the rows and the bounds of sheetData. level is the depth: 0 before
    // sheetData, 1 inside it, 2 inside a row, 3 inside a cell. The scan returns at the end of
    // sheetData, so whatever follows it is copied unread.
    void scan()
    {
        qsizetype pos = 0;
        Tag tag;
        int level = 0;
        int lastRow = 0;
        int lastColumn = 0;
        RowSpan* row = nullptr;
        CellSpan* cell = nullptr;
        while (m_scan.next(pos, tag)) {
            if (level == 0) {
                if (tag.closing)
                    continue;
                if (tag.local == "dimension") {
                    m_dimension = tag;
                    m_hasDimension = true;
                } else if (tag.local == "sheetData") {
                    m_sheetData = tag;
                    if (tag.selfClosing) {
                        m_sheetDataEnd = tag.begin;
                        return;
                    }
                    level = 1;
                }
                continue;
            }
            if (tag.closing) {
                // At depth 1 the only element still open is sheetData, so its end is told by the
                // depth and not by the name.
                if (level == 1) {
                    m_sheetDataEnd = tag.begin;
                    return;
                }
                if (level == 2 && row) {
                    row->contentEnd = tag.begin;
                    row->end = tag.end;
                    row = nullptr;
                } else if (level == 3 && cell) {
                    cell->end = tag.end;
                    cell = nullptr;
                }
                --level;
                continue;
            }
            if (level == 1 && tag.local == "row") {
                const std::optional<Attribute> r = find(m_scan.attributes(tag, "r"), "r");
                // With r values 5 and then none, the rows count as 5 and 6.
                lastRow = r ? r->value.toInt() : lastRow + 1;
                if (lastRow < 1 || lastRow > kMaxRows)
                    m_scan.corrupt();
                // Cells without r count from column 1 again in each row.
                lastColumn = 0;
                // Both ends start as the tag's own end, which is already right for a self-closing
                // row. For others they are set when the closing tag is met.
                m_rows.push_back({lastRow, tag, tag.end, tag.end, {}});
                // A push may move the vector's elements, so the pointer is taken anew after each
                // one. For a row without edits it is null, and its cells are not collected.
                row = m_edits.count(lastRow) ? &m_rows.back() : nullptr;
            } else if (level == 2 && row && tag.local == "c") {
                const std::optional<Attribute> r = find(m_scan.attributes(tag, "r"), "r");
                int cellRow = lastRow;
                if (!r)
                    ++lastColumn;
                else if (!parseCellName(QString::fromLatin1(r->value), cellRow, lastColumn) || cellRow != lastRow)
                    m_scan.corrupt();
                row->cells.push_back({lastColumn, tag, tag.end});
                cell = tag.selfClosing ? nullptr : &row->cells.back();
            }
            // A self-closing tag has no closing one to bring the level down again.
            if (!tag.selfClosing)
                ++level;
        }
        m_scan.corrupt(); // no sheetData, or it never ends
    }

    // A start tag as it is, its spans grown to the columns (when given), and
    // opened when it closed itself.
    QByteArray startTag(const Tag& tag, int firstColumn, int lastColumn) const
    {
        QByteArray text = m_xml.mid(tag.begin, tag.end - tag.begin);
        // Drops the slash before ">". It stands after all attributes, so their offsets within the
        // tag still hold.
        if (tag.selfClosing)
            text.remove(text.size() - 2, 1);
        // Column 0 means that no cell was added and the spans stay as they are.
        if (firstColumn > 0) {
            if (const std::optional<Attribute> spans = find(m_scan.attributes(tag), "spans")) {
                // Several ranges merge into one that holds them all: "1:3 7:9" with a new column 5
                // becomes "1:9", and "2:4" with new columns 5 and 6 becomes "2:6".
                int low = firstColumn, high = lastColumn;
                for (const QByteArray& range : spans->value.split(' ')) {
                    const QList<QByteArray> bounds = range.split(':');
                    if (bounds.size() == 2) {
                        low = std::min(low, bounds[0].toInt());
                        high = std::max(high, bounds[1].toInt());
                    }
                }
                text.replace(spans->valueBegin - tag.begin, spans->valueEnd - spans->valueBegin,
                             QByteArray::number(low) + ':' + QByteArray::number(high));
            }
        }
        return text;
    }

    void patchRow(const RowSpan& row)
    {
        const auto edits = m_edits.find(row.row);
        if (edits == m_edits.end())
            return;
        m_written.insert(row.row);
        std::map<size_t, QByteArray> before; // cell index (cells.size() = the end) -> new cells
        int low = 0, high = 0;
        for (const auto& [column, text] : edits->second) {
            // The first cell at or past the column decides: the same column is replaced, a higher
            // one gets the new cell before it. With cells in columns 1 and 4, a text for column 3
            // goes in at index 1.
            auto it = std::find_if(row.cells.begin(), row.cells.end(),
                                   [column = column](const CellSpan& c) { return c.column >= column; });
            if (it != row.cells.end() && it->column == column) {
                QByteArray kept;
                for (const Attribute& a : m_scan.attributes(it->tag))
                    if (a.name != "r" && a.name != "t" && a.name != "cm" && a.name != "vm")
                        kept += ' ' + a.raw;
                // The splice covers the whole element, so an old value or formula goes with it.
                // The cell's own prefix is used again.
                m_splices.push_back(
                    {it->tag.begin, it->end, inlineCell(it->tag.prefix.toByteArray(), row.row, column, kept, text)});
                continue;
            }
            // Edits come in rising column order, so several new cells for one gap join up in the
            // right order and make a single splice.
            before[size_t(it - row.cells.begin())] +=
                inlineCell(row.tag.prefix.toByteArray(), row.row, column, {}, text);
            // 0 stands for no new cell yet. Replaced cells leave low and high alone, as the row's
            // spans need no growth for them.
            low = low == 0 ? column : std::min(low, column);
            high = std::max(high, column);
        }
        for (const auto& [index, cells] : before) {
            if (index == row.cells.size()) {
                // In a self-closing row contentEnd is the end of the tag, so the cells follow the
                // start tag that is opened below.
                m_splices.push_back({row.contentEnd, row.contentEnd, cells});
                continue;
            }
            const qsizetype at = row.cells[index].tag.begin;
            m_splices.push_back({at, at, cells});
        }
        if (low > 0 || row.tag.selfClosing)
            m_splices.push_back({row.tag.begin, row.tag.end, startTag(row.tag, low, high)});
        // Pushed after the new cells at the same offset; the stable sort keeps it behind them.
        if (row.tag.selfClosing)
            m_splices.push_back({row.tag.end, row.tag.end, "</" + row.tag.prefix.toByteArray() + "row>"});
    }

    void insertRows()
    {
        // New rows take the prefix of sheetData, since there is no row tag of their own to copy it
        // from.
        const QByteArray p = m_sheetData.prefix.toByteArray();
        std::map<size_t, QByteArray> before; // row index (m_rows.size() = the end) -> new rows
        for (const auto& [r, cells] : m_edits) {
            if (m_written.count(r))
                continue;
            QByteArray text = '<' + p + "row r=\"" + QByteArray::number(r) + "\">";
            for (const auto& [column, value] : cells)
                text += inlineCell(p, r, column, {}, value);
            text += "</" + p + "row>";
            // The binary search counts on m_rows rising by number. With rows 2, 5 and 9, a new row
            // 6 gets index 2 and goes before row 9.
            const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), r,
                                             [](const RowSpan& row, int n) { return row.row < n; });
            before[size_t(it - m_rows.begin())] += text;
        }
        for (const auto& [index, rows] : before) {
            if (index < m_rows.size()) {
                const qsizetype at = m_rows[index].tag.begin;
                m_splices.push_back({at, at, rows});
            } else if (m_sheetData.selfClosing) {
                // Here the opened tag, the rows and the closing tag make up one splice over the
                // old tag.
                m_splices.push_back(
                    {m_sheetData.begin, m_sheetData.end, startTag(m_sheetData, 0, 0) + rows + "</" + p + "sheetData>"});
            } else {
                m_splices.push_back({m_sheetDataEnd, m_sheetDataEnd, rows});
            }
        }
    }

    void growDimension()
    {
        if (!m_hasDimension || m_edits.empty())
            return;
        // Only the value of ref is replaced, so the rest of the tag, its quotes included, stays as
        // it was. A dimension without ref, or with one that cannot be parsed, is left alone.
        const std::vector<Attribute> list = m_scan.attributes(m_dimension);
        const std::optional<Attribute> r = find(list, "ref");
        if (!r)
            return;
        CellRange range{kMaxRows, kMaxColumns, 0, 0};
        bool known = false;
        const QString text = QString::fromLatin1(r->value);
        const qsizetype colon = text.indexOf(u':');
        // A ref without a colon is a single cell and serves as both corners.
        if (colon < 0)
            known = parseCellName(text, range.firstRow, range.firstColumn) &&
                    parseCellName(text, range.lastRow, range.lastColumn);
        else
            known = parseCellName(QStringView(text).left(colon), range.firstRow, range.firstColumn) &&
                    parseCellName(QStringView(text).mid(colon + 1), range.lastRow, range.lastColumn);
        if (!known)
            return;
        CellRange grown = range;
        // The range only ever grows: "A1:C10" with a text in row 12, column 5 becomes "A1:E12".
        // The maps are sorted, so the first and last keys of a row are its outermost columns.
        for (const auto& [row, cells] : m_edits) {
            grown.firstRow = std::min(grown.firstRow, row);
            grown.lastRow = std::max(grown.lastRow, row);
            grown.firstColumn = std::min(grown.firstColumn, cells.begin()->first);
            grown.lastColumn = std::max(grown.lastColumn, cells.rbegin()->first);
        }
        if (grown == range)
            return;
        const QByteArray value = ref(grown.firstRow, grown.firstColumn) + ':' + ref(grown.lastRow, grown.lastColumn);
        m_splices.push_back({r->valueBegin, r->valueEnd, value});
    }

    const QByteArray& m_xml;
    SheetPartScanner m_scan;
    const Edits& m_edits;
    std::vector<RowSpan> m_rows;
    std::set<int> m_written;
    std::vector<Splice> m_splices;
    Tag m_dimension;
    bool m_hasDimension = false;
    Tag m_sheetData;
    qsizetype m_sheetDataEnd = 0;
};

// Runs one patch from reading to replacing the file. All changed parts are built in memory before
// the new archive is begun, so bad input fails without a temporary file.
class Patcher {
public:
    Patcher(const QString& path) : m_path(path), m_package(path) {}
    // Cleans up after a failure; a finished write has reset both members. The unfinished archive
    // is discarded first, while m_package, whose entries it draws on, is still open.
    ~Patcher()
    {
        if (m_out)
            zip_discard(m_out);
        if (!m_temporary.isEmpty())
            QFile::remove(m_temporary);
    }

    void run(const std::vector<CellText>& cells)
    {
        const QString workbookPart = m_package.workbookPart();
        QHash<QString, xlsx::Relation> relations;
        m_package.workbookRelations(workbookPart, relations);
        QStringList parts; // of the worksheets, in the order load() gives
        // Sheets that are not worksheets take no index: with a worksheet, a chart sheet and a
        // worksheet, index 1 is the third entry.
        for (const xlsx::SheetEntry& s : m_package.sheets(workbookPart, relations, nullptr))
            if (s.worksheet)
                parts.append(s.part);

        std::map<QString, Edits> edits;
        for (const CellText& c : cells) {
            // Tested before parts is indexed, and for all cells before any part is read.
            if (c.sheet < 0 || c.sheet >= parts.size() || c.row < 1 || c.row > kMaxRows || c.column < 1 ||
                c.column > kMaxColumns)
                throw Error(Error::Kind::InvalidArgument, m_path,
                            QStringLiteral("ячейка %1 листа %2").arg(cellName(c.row, c.column)).arg(c.sheet + 1));
            // Assignment lets a later text for the same cell win, and the nested maps put rows and
            // columns in rising order for the patcher.
            edits[parts[c.sheet]][c.row][c.column] = c.text;
        }
        // Has to live until write() returns, because the archive reads the new parts from these
        // buffers when it is closed.
        std::map<QString, QByteArray> patched;
        for (const auto& [part, sheetEdits] : edits) {
            const QByteArray xml = m_package.read(part);
            // The scanner compares single bytes with ASCII, which UTF-16 text would not match, so
            // a part with a UTF-16 byte order mark is refused.
            if (xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF"))
                throw Error(Error::Kind::Unsupported, m_path, part + QStringLiteral(": текст не в UTF-8"));
            patched[part] = SheetPatcher(xml, m_package, part, sheetEdits).patch();
        }
        write(patched);
    }

private:
    [[noreturn]] void fail(const QString& detail) const { throw Error(Error::Kind::WriteFailed, m_path, detail); }

    void write(const std::map<QString, QByteArray>& patched)
    {
        const QFileInfo info(m_path);
        // Lies in the target's own folder under a random name, and ZIP_EXCL makes opening fail if
        // that name is taken.
        m_temporary = info.absolutePath() + QStringLiteral("/.~") + QUuid::createUuid().toString(QUuid::Id128) +
                      QStringLiteral(".xlsx");
        int err = 0;
        m_out = zip_open(QFile::encodeName(m_temporary).constData(), ZIP_CREATE | ZIP_EXCL, &err);
        if (!m_out)
            fail(QStringLiteral("не удалось создать временный файл"));
        zip_t* source = m_package.zip();
        const zip_int64_t count = zip_get_num_entries(source, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(source, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
                m_package.corrupt(QString::number(i), QString::fromUtf8(zip_strerror(source)));
            const QString name = QString::fromUtf8(st.name);
            const auto it = patched.find(name);
            // Neither source copies its data here: libzip reads the old entries and the buffers
            // only in zip_close, so both must stay alive until then.
            zip_source_t* data = it == patched.end() ? zip_source_zip(m_out, source, zip_uint64_t(i), 0, 0, -1)
                                                     : zip_source_buffer(m_out, it->second.constData(),
                                                                         zip_uint64_t(it->second.size()), 0);
            if (!data)
                fail(QString::fromUtf8(zip_strerror(m_out)));
            const zip_int64_t index = zip_file_add(m_out, st.name, data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                // zip_file_add takes over the source only when it succeeds; after a failure it is
                // still ours to free.
                zip_source_free(data);
                fail(QString::fromUtf8(zip_strerror(m_out)));
            }
            // Only for replaced parts, whose buffers are plain XML.
            if (it != patched.end())
                zip_set_file_compression(m_out, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
            if (st.valid & ZIP_STAT_MTIME)
                zip_file_set_mtime(m_out, zip_uint64_t(index), st.mtime, 0);
        }
        // The writing happens here. On failure the archive handle stays valid, so m_out is cleared
        // only after success and the destructor can still discard it.
        if (zip_close(m_out) != 0)
            fail(QString::fromUtf8(zip_strerror(m_out)));
        m_out = nullptr;
        // Set before the swap, so the new file takes its place already carrying the old one's
        // permissions.
        QFile::setPermissions(m_temporary, QFile::permissions(m_path));
        if (!replaceFile(m_temporary, m_path))
            fail(QStringLiteral("не удалось заменить файл"));
        // The temporary file has become the target, so the destructor has nothing left to remove.
        m_temporary.clear();
    }

    QString m_path;
    xlsx::Package m_package;
    QString m_temporary;
    zip_t* m_out = nullptr;
};

} // namespace

void patchXlsx(const QString& path, const std::vector<CellText>& cells)
{
    // With no cells the file is not even opened, so a missing or damaged one raises no error.
    if (cells.empty())
        return;
    Patcher(path).run(cells);
}

} // namespace workbook
