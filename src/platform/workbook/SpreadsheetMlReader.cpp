// Reads SpreadsheetML 2003 (XML Spreadsheet) files.
//
//   <Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet">
//     <ExcelWorkbook><ActiveSheet>n</ActiveSheet></ExcelWorkbook>     (0-based)
//     <Styles><Style ss:ID="Default"><Font ss:FontName ss:Size/></Style></Styles>
//     <Worksheet ss:Name>
//       <Table>
//         <Column ss:Index ss:Span ss:Width/>                        (width in points)
//         <Row ss:Index ss:Span>
//           <Cell ss:Index ss:MergeAcross ss:MergeDown>
//             <Data ss:Type="String|Number|Boolean|DateTime|Error">
// A row or cell without ss:Index follows the one before it; a cell follows the
// last column its predecessor covers (ss:MergeAcross), a row follows the rows
// its predecessor repeats (ss:Span). Data may hold HTML markup: its text is
// taken. DateTime values stay texts; Error values read as nothing.

#include "platform/workbook/WorkbookFile.h"

#include "platform/workbook/FileSupport.h"

#include <QFile>
#include <QXmlStreamReader>

namespace workbook {

namespace {

const QString kSs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// One forward pass over the XML stream. Each read... helper is entered on the start tag of its
// element and returns on the matching end tag, so the caller's loop goes on with the next sibling.
// Attributes must be taken before the stream moves on, because attr() looks at the current start
// tag.
class SpreadsheetMlReader {
public:
    explicit SpreadsheetMlReader(const QString& path) : m_path(path) {}

    std::unique_ptr<Workbook> read()
    {
        // The stream reader does not own its device, so m_xml can be used only while this local
        // file lives, that is, within read().
        QFile file(m_path);
        if (!file.exists())
            throw Error(Error::Kind::FileNotFound, m_path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(Error::Kind::Unreadable, m_path, QStringLiteral("нет доступа"));
        m_xml.setDevice(&file);

        auto book = std::make_unique<Workbook>();
        int active = 0;
        bool root = true;
        // Visits start elements at whatever depth they appear, so ActiveSheet and Style are found
        // without following their parents. Worksheet content is consumed by readWorksheet() and
        // does not come back to this loop.
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = m_xml.name();
            if (root) {
                // Only the root is checked for its namespace; the elements below it are matched by
                // local name.
                if (name != u"Workbook" || m_xml.namespaceUri() != kSs)
                    throw Error(Error::Kind::Unsupported, m_path, QStringLiteral("это не таблица XML Excel"));
                root = false;
            } else if (name == u"ActiveSheet") {
                // A text that is no integer gives 0, the first sheet.
                active = m_xml.readElementText().trimmed().toInt();
            } else if (name == u"Style" && attr("ID") == u"Default") {
                readDefaultStyle(*book);
            } else if (name == u"Worksheet") {
                const QString sheetName = attr("Name");
                // Checked before addSheet(), which would throw InvalidArgument without a file
                // name; here the failure names the file and the line.
                if (!Workbook::isValidSheetName(sheetName) || book->indexOf(sheetName) >= 0)
                    corrupt(QStringLiteral("недопустимое имя листа"));
                readWorksheet(book->addSheet(sheetName));
            }
        }
        // atEnd() is also true after a parse error, so the error has to be asked for. It comes
        // before the root test: malformed input without any element is reported as Unreadable, not
        // as Unsupported.
        if (m_xml.hasError())
            corrupt(m_xml.errorString());
        if (root)
            throw Error(Error::Kind::Unsupported, m_path, QStringLiteral("это не таблица XML Excel"));
        // Applied last because ActiveSheet may come before the sheets it counts, and
        // setActiveSheet() ignores an index that has no sheet yet.
        book->setActiveSheet(active);
        return book;
    }

private:
    [[noreturn]] void corrupt(const QString& detail) const
    {
        throw Error(Error::Kind::Unreadable, m_path,
                    QStringLiteral("строка %1: %2").arg(m_xml.lineNumber()).arg(detail));
    }

    // An ss: attribute; unprefixed ones are accepted too.
    QString attr(const char* name) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        const QLatin1String n(name);
        // The ss: form wins when both are present, even if its value is empty.
        return a.hasAttribute(kSs, n) ? a.value(kSs, n).toString() : a.value(n).toString();
    }

    // A positive index attribute, or fallback when it is absent.
    int index(const char* name, int fallback, int limit)
    {
        const QString text = attr(name);
        // An attribute that is present but empty counts as absent. The fallback is not held to
        // limit: after a cell in column 16384 the next one gets 16385, which setValue() ignores.
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const int v = text.toInt(&ok);
        // A bad index fails the whole read instead of being clamped, since the cells after it
        // would land in the wrong place.
        if (!ok || v < 1 || v > limit)
            corrupt(QStringLiteral("ss:%1=\"%2\"").arg(QLatin1String(name), text));
        return v;
    }

    // A repeat or merge count, 0 when absent. The upper bound is kMaxRows for columns too, so
    // callers clip column ranges themselves.
    int count(const char* name)
    {
        const QString text = attr(name);
        bool ok = false;
        const int v = text.toInt(&ok);
        if (text.isEmpty())
            return 0;
        if (!ok || v < 0 || v > kMaxRows)
            corrupt(QStringLiteral("ss:%1=\"%2\"").arg(QLatin1String(name), text));
        return v;
    }

    void readDefaultStyle(Workbook& book)
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Font") {
                // Starts from the font the book already has, so a missing name or an unusable size
                // leaves that part as it was.
                Font font = book.defaultFont();
                if (const QString n = attr("FontName"); !n.isEmpty())
                    font.name = n;
                bool ok = false;
                if (const double size = attr("Size").toDouble(&ok); ok && size > 0)
                    font.size = size;
                book.setDefaultFont(font);
            }
            // Moves to the end tag of this child; otherwise the next readNextStartElement() would
            // descend into it instead of going to its sibling.
            m_xml.skipCurrentElement();
        }
    }

    void readWorksheet(Sheet& sheet)
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Table")
                readTable(sheet);
            else
                m_xml.skipCurrentElement();
        }
    }

    // Keeps the positions that the next Column and Row take when they carry no ss:Index. The two
    // counters are independent.
    void readTable(Sheet& sheet)
    {
        int nextColumn = 1;
        int nextRow = 1;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Column") {
                const int first = index("Index", nextColumn, kMaxColumns);
                const int last = first + count("Span");
                bool ok = false;
                const double points = attr("Width").toDouble(&ok);
                // Points become pixels at 96 per inch, then characters: a width of 48 is 64
                // pixels, and (64 - 5) / 7 gives 8.43. Without a readable width nothing is set,
                // but nextColumn still moves past the span. The second bound clips a span that
                // runs over the last column.
                for (int c = first; ok && c <= last && c <= kMaxColumns; ++c)
                    sheet.setColumnWidth(c, charactersFromPixels(points * 96 / 72));
                nextColumn = last + 1;
                m_xml.skipCurrentElement();
            } else if (m_xml.name() == u"Row") {
                const int row = index("Index", nextRow, kMaxRows);
                // Row 3 with a span of 2 makes the next row 6. The cells are stored in the first
                // row only, not in the repeated ones. The span is read before readRow() moves the
                // stream off the Row tag.
                nextRow = row + count("Span") + 1;
                readRow(sheet, row);
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    void readRow(Sheet& sheet, int row)
    {
        int nextColumn = 1;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"Cell") {
                m_xml.skipCurrentElement();
                continue;
            }
            const int column = index("Index", nextColumn, kMaxColumns);
            const int across = count("MergeAcross");
            const int down = count("MergeDown");
            // A cell in column 2 with MergeAcross 2 covers columns 2 to 4, so the next one is 5.
            // This happens before the content is read, so a cell without Data still takes up its
            // place.
            nextColumn = column + across + 1;
            // The block is cut at the sheet's edges. If it overlaps an earlier one, addMerge()
            // refuses it and reading goes on; the cell's value is stored all the same.
            if (across > 0 || down > 0)
                sheet.addMerge({row, column, std::min(row + down, kMaxRows), std::min(column + across, kMaxColumns)});
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"Data")
                    readData(sheet, row, column);
                else
                    m_xml.skipCurrentElement();
            }
        }
    }

    void readData(Sheet& sheet, int row, int column)
    {
        // Taken first, because readElementText() moves the stream to the end tag and the
        // attributes are gone. The text is read for Error cells too, which keeps the stream in
        // step for readRow().
        const QString type = attr("Type");
        const QString text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (type == u"Number") {
            bool ok = false;
            const double n = text.trimmed().toDouble(&ok);
            if (!ok)
                corrupt(QStringLiteral("число \"%1\"").arg(text));
            sheet.setValue(row, column, Value::fromNumber(n));
        } else if (type == u"Boolean") {
            // Only "1" is true; other texts read as false.
            sheet.setValue(row, column, Value::fromBoolean(text.trimmed() == u"1"));
        } else if (type != u"Error") {
            // Takes String, DateTime and a missing or unknown type. The text is not trimmed, and
            // an empty one stores no cell.
            sheet.setValue(row, column, Value::fromText(text));
        }
    }

    QString m_path;
    QXmlStreamReader m_xml;
};

} // namespace

// Makes a new reader for each call, as its stream and device serve a single file.
std::unique_ptr<Workbook> readSpreadsheetMl(const QString& path)
{
    return SpreadsheetMlReader(path).read();
}

} // namespace workbook
