// Reads .xlsx packages: a zip archive of XML parts (libzip, QXmlStreamReader).
//
// Parts read, each found through the relationships of the part before it:
//   _rels/.rels                      officeDocument -> the workbook part
//   xl/workbook.xml                  <sheet name r:id>, <workbookView activeTab>
//   xl/_rels/workbook.xml.rels       r:id -> worksheet, sharedStrings, styles parts
//   xl/sharedStrings.xml             <si> texts (runs <r><t> joined; phonetic <rPh> left out)
//   xl/styles.xml                    the first <font>: the font of the style "Normal"
//   xl/worksheets/sheetN.xml         <cols><col min max width>, <row r><c r t><v>|<is>,
//                                    <mergeCells><mergeCell ref>
// Cell types t: s shared string index, str formula text, inlineStr, b boolean,
// e error (read as nothing), n or none number; a number cell with an empty
// <v> (a formula without its stored result) is read as nothing. Element
// names are matched without their namespace, so transitional and strict
// files both read.
// Every index and reference read from the file is checked; a bad one makes the
// file unreadable rather than being guessed at.

#include "platform/workbook/WorkbookFile.h"

#include "platform/workbook/FileSupport.h"
#include "platform/workbook/XlsxPackage.h"

#include <QXmlStreamReader>

namespace workbook {

namespace {

using xlsx::attr;

// "_x000D_" escapes of characters XML cannot hold.
QString decodeEscapes(QString text)
{
    qsizetype pos = 0;
    while ((pos = text.indexOf(QStringLiteral("_x"), pos)) >= 0) {
        bool ok = false;
        if (pos + 7 <= text.size() && text[pos + 6] == u'_') {
            const uint code = QStringView(text).mid(pos + 2, 4).toUInt(&ok, 16);
            if (ok) {
                text.replace(pos, 7, QChar(char16_t(code)));
                ++pos;
                continue;
            }
        }
        pos += 2;
    }
    return text;
}

class XlsxReader {
public:
    XlsxReader(const QString& path, const ReadLimits& limits) : m_package(path, limits) {}

    std::unique_ptr<Workbook> read()
    {
        const QString workbookPart = m_package.workbookPart();
        QHash<QString, xlsx::Relation> relations;
        for (const xlsx::Relation& r : m_package.workbookRelations(workbookPart, relations)) {
            if (r.type.endsWith(u"/sharedStrings"))
                readSharedStrings(r.target);
            else if (r.type.endsWith(u"/styles"))
                readStyles(r.target);
        }

        auto book = std::make_unique<Workbook>();
        if (m_font)
            book->setDefaultFont(*m_font);
        int activeTab = 0;
        const QList<xlsx::SheetEntry> sheets = m_package.sheets(workbookPart, relations, &activeTab);
        for (int i = 0; i < sheets.size(); ++i) {
            if (!sheets[i].worksheet)
                continue; // chart sheets and the like are not worksheets
            if (!Workbook::isValidSheetName(sheets[i].name) || book->indexOf(sheets[i].name) >= 0)
                corrupt(workbookPart, QStringLiteral("недопустимое имя листа"));
            Sheet& sheet = book->addSheet(sheets[i].name);
            if (i == activeTab)
                book->setActiveSheet(book->sheetCount() - 1);
            readSheet(sheets[i].part, sheet);
        }
        return book;
    }

private:
    [[noreturn]] void corrupt(const QString& part, const QString& detail) const { m_package.corrupt(part, detail); }

    template <class F> bool parse(const QString& part, F&& onStart)
    {
        return m_package.parse(part, std::forward<F>(onStart));
    }

    // The text of an <si> or <is> element: its <t> texts without phonetic runs.
    static QString richText(QXmlStreamReader& xml)
    {
        const QString end = xml.name().toString();
        QString text;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else if (xml.name() == u"rPh")
                    xml.skipCurrentElement();
            } else if (token == QXmlStreamReader::EndElement && xml.name() == end) {
                break;
            }
        }
        return decodeEscapes(text);
    }

    void readSharedStrings(const QString& part)
    {
        parse(part, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"si")
                m_strings.append(richText(xml));
        });
    }

    void readStyles(const QString& part)
    {
        bool inFonts = false;
        parse(part, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"fonts") {
                inFonts = true;
            } else if (inFonts && xml.name() == u"font" && !m_font) {
                Font font;
                while (!xml.atEnd()) {
                    const auto token = xml.readNext();
                    if (token == QXmlStreamReader::EndElement && xml.name() == u"font")
                        break;
                    if (token != QXmlStreamReader::StartElement)
                        continue;
                    if (xml.name() == u"name")
                        font.name = attr(xml, "val");
                    else if (xml.name() == u"sz")
                        font.size = attr(xml, "val").toDouble();
                }
                m_font = font;
            }
        });
    }

    void readSheet(const QString& part, Sheet& sheet)
    {
        int row = 0;
        int column = 0;
        const bool found = parse(part, [&](QXmlStreamReader& xml) {
            const QStringView name = xml.name();
            if (name == u"row") {
                const QString r = attr(xml, "r");
                row = r.isEmpty() ? row + 1 : r.toInt();
                if (row < 1 || row > kMaxRows)
                    corrupt(part, QStringLiteral("номер строки ") + r);
                column = 0;
            } else if (name == u"c") {
                const QString ref = attr(xml, "r");
                int cellRow = row;
                if (ref.isEmpty())
                    ++column;
                else if (!parseCellName(ref, cellRow, column))
                    corrupt(part, QStringLiteral("ссылка на ячейку ") + ref);
                if (cellRow < 1 || column < 1 || column > kMaxColumns)
                    corrupt(part, QStringLiteral("ссылка на ячейку ") + ref);
                row = cellRow;
                readCell(xml, part, sheet, row, column);
            } else if (name == u"col") {
                const int first = attr(xml, "min").toInt();
                const int last = attr(xml, "max").toInt();
                bool ok = false;
                const double width = attr(xml, "width").toDouble(&ok);
                // Stored widths hold the padding. A span of hundreds of columns is
                // the sheet's default width, not a column's.
                if (ok && first >= 1 && last >= first && last - first < 256)
                    for (int c = first; c <= last; ++c)
                        sheet.setColumnWidth(c, charactersFromPixels(width * 7));
            } else if (name == u"mergeCell") {
                const QString ref = attr(xml, "ref");
                const qsizetype colon = ref.indexOf(u':');
                CellRange range;
                if (colon < 0 || !parseCellName(QStringView(ref).left(colon), range.firstRow, range.firstColumn) ||
                    !parseCellName(QStringView(ref).mid(colon + 1), range.lastRow, range.lastColumn))
                    corrupt(part, QStringLiteral("объединение ") + ref);
                sheet.addMerge(range);
            }
        });
        if (!found)
            corrupt(part, QStringLiteral("часть листа отсутствует"));
    }

    void readCell(QXmlStreamReader& xml, const QString& part, Sheet& sheet, int row, int column)
    {
        const QString type = attr(xml, "t");
        QString raw;
        bool hasValue = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"v") {
                raw = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"is") {
                raw = richText(xml);
                hasValue = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!hasValue || type == u"e")
            return;
        // A formula whose result was never stored (<f>2*3</f><v></v>, as many
        // writers leave it) reads as nothing, as a cell without <v> does.
        if (raw.trimmed().isEmpty() && type != u"s" && type != u"str" && type != u"inlineStr" && type != u"d")
            return;
        const QString where = QStringLiteral(" в ячейке ") + cellName(row, column);
        Value value;
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = raw.trimmed().toLongLong(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                corrupt(part, QStringLiteral("номер строки текста ") + raw + where);
            value = Value::fromText(m_strings[index]);
        } else if (type == u"str" || type == u"inlineStr" || type == u"d") {
            value = Value::fromText(type == u"str" ? decodeEscapes(raw) : raw);
        } else if (type == u"b") {
            value = Value::fromBoolean(raw.trimmed() == u"1" || raw.trimmed() == u"true");
        } else {
            bool ok = false;
            const double n = raw.trimmed().toDouble(&ok);
            if (!ok)
                corrupt(part, QStringLiteral("число \"") + raw + u'"' + where);
            value = Value::fromNumber(n);
        }
        sheet.setValue(row, column, value);
    }

    xlsx::Package m_package;
    QStringList m_strings;
    std::optional<Font> m_font;
};

} // namespace

std::unique_ptr<Workbook> readXlsx(const QString& path, const ReadLimits& limits)
{
    return XlsxReader(path, limits).read();
}

} // namespace workbook
