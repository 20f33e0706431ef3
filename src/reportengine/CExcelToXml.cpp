/*
 * Turns a workbook model into one XML text file and hands that file to the desktop. The
 * constructor already creates the empty file under a unique name; Write then registers the cell
 * styles, opens the file again and walks the workbook from the outer elements down to the cells.
 * The element methods send their text to put, which gathers it in m_buffer, and flush passes it on
 * to WriteBytes. A write error does not stop the walk: fail keeps the first reason, and
 * WriteDocument reports the result at the end. Show works only after a Write that succeeded.
 */
#include "reportengine/CExcelToXml.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/MessageService.h"

#include <QDateTime>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace nExcel {

namespace {

// The buffer goes to the file once it holds this many bytes, 1,048,576.
constexpr qsizetype kFlushAt = 1 << 20;

// True for the control characters that XML 1.0 does not allow in a document, not even as character
// references; tab, LF and CR are the allowed ones below 0x20.
bool dropped(unsigned char b)
{
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
}

// The bytes must be in the code page that WriteHeader declares, windows-1251. Escaping runs on
// these bytes; in a one-byte code page no part of a Cyrillic letter can be taken for a markup
// character.
QByteArray ansi(const Str::CStr& text)
{
    return text.toAnsi();
}

QByteArray num(int value)
{
    return QByteArray::number(value);
}

// Only the five named entities count, with their semicolon. A numeric reference such as "&#38;" is
// not recognised, so its "&" gets escaped.
bool startsEntity(QByteArrayView rest)
{
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (rest.startsWith(QByteArrayView(e)))
            return true;
    return false;
}

} // namespace

// Only the folder of outputPath is used: "C:\docs\a.rtf" gives "C:/docs", and a path without a
// slash gives an empty folder, which means the working folder. The file exists from here on, still
// empty; m_fileName stays empty when none could be made, and WriteDocument reports that.
CExcelToXml::CExcelToXml(const Str::CStr& outputPath, const ReportClock& clock) : m_clock(clock)
{
    QString folder = outputPath;
    folder.replace(u'\\', u'/');
    const qsizetype slash = folder.lastIndexOf(u'/');
    m_folder = slash >= 0 ? folder.left(slash) : QString();
    m_fileName = MakeUniqueOutFileName(m_folder, QStringLiteral("Excel"), QStringLiteral(".xml"), m_clock);
}

CExcelToXml::~CExcelToXml()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// The markup characters as entities and the bytes no document may hold left
// out; a value keeps its quotes, an attribute does not.
QByteArray escaped(QByteArrayView text, bool quotes)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (quotes)
                out += "&quot;";
            else
                out += c;
            break;
        default:
            if (!dropped(static_cast<unsigned char>(c)))
                out += c;
        }
    }
    return out;
}

} // namespace

QByteArray CExcelToXml::EscapeAttribute(QByteArrayView text)
{
    return escaped(text, true);
}

QByteArray CExcelToXml::EscapeValue(QByteArrayView text)
{
    return escaped(text, false);
}

// Differs from the other two in that an "&" already starting an entity is kept: "&amp;P" stays as
// it is, while "&P" becomes "&amp;P". Escaping it blindly would turn "&amp;P" into "&amp;amp;P". A
// ">" passes unchanged, which XML allows inside an attribute value.
QByteArray CExcelToXml::EscapeHeaderData(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&')
            out += startsEntity(text.sliced(i)) ? "&" : "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else if (!dropped(static_cast<unsigned char>(c)))
            out += c;
    }
    return out;
}

// Returns one name for each name given, in the same order; WriteWorkbook relies on that to pair
// them with the sheets. An earlier sheet keeps its name and a later one with the same name gets
// the number.
QList<Str::CStr> CExcelToXml::SheetNames(const QList<Str::CStr>& names)
{
    static const QString refused = QStringLiteral(":\\/?*[]");
    QList<Str::CStr> out;
    // Holds the names given out so far in lower case, so two names that differ only in case count
    // as the same.
    QSet<QString> taken;
    for (const Str::CStr& name : names) {
        Str::CStr written = name;
        // A name that passes is written unchanged. One that fails has its refused characters
        // replaced first and is cut afterwards: "a/b" becomes "a_b".
        bool valid = !name.isEmpty() && name.size() <= 31;
        for (const QChar c : name)
            if (refused.contains(c) || c.unicode() < 0x20)
                valid = false;
        if (!valid) {
            for (QChar& c : written)
                if (refused.contains(c) || c.unicode() < 0x20)
                    c = u'_';
            written.truncate(31);
            if (written.isEmpty())
                written = "_";
        }
        // This check comes after the repair, since repairing can itself create a duplicate: "a/b"
        // and "a?b" both become "a_b", and the second is then written as "a_b (2)".
        if (taken.contains(written.toLower())) {
            for (int k = 2;; ++k) {
                const QString suffix = QStringLiteral(" (%1)").arg(k);
                // The name is shortened to make room for the suffix, so the result stays within 31
                // characters: a 31-character name keeps its first 27 before " (2)" and 26 before "
                // (10)".
                const QString candidate = written.left(31 - suffix.size()) + suffix;
                if (!taken.contains(candidate.toLower())) {
                    written = candidate;
                    break;
                }
            }
        }
        taken.insert(written.toLower());
        out << written;
    }
    return out;
}

// The clock counts units of 100 ns, so 10000 of them make a millisecond; subtracting kTo1970 moves
// the count to the 1970 epoch. A reading 864000000000 above kTo1970 is 86400000 ms and gives
// "1970-1-2T0:0:0Z". The subtraction is unsigned, so the reading must not be below kTo1970.
QByteArray CExcelToXml::Stamp(std::uint64_t clock)
{
    constexpr std::uint64_t kTo1970 = 116444736000000000ull;
    const qint64 ms = qint64((clock - kTo1970) / 10000);
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    const QDate d = t.date();
    const QTime h = t.time();
    return num(d.year()) + '-' + num(d.month()) + '-' + num(d.day()) + 'T' + num(h.hour()) + ':' + num(h.minute()) +
           ':' + num(h.second()) + 'Z';
}

bool CExcelToXml::Write(CExcel* document)
{
    // Must be set before the walk, because WriteDocument and WriteCell reach the workbook and its
    // styles through m_document.
    m_document = document;
    m_written = WriteDocument();
    // Without a file name the box can only name the folder.
    if (!m_written)
        ShowOutFileFailure(m_fileName.isEmpty() ? m_folder : m_fileName, m_error);
    return m_written;
}

bool CExcelToXml::Show()
{
    // m_written is the result of the last Write. Past this test the answer is true even when the
    // desktop could not open the file, since the box then tells the user where it is.
    if (!m_written)
        return false;
    if (!ui::openDocument(m_fileName))
        ui::messageBox(QStringLiteral("Книга сохранена в файле:\n") + m_fileName, ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return true;
}

bool CExcelToXml::WriteDocument()
{
    // The state of an earlier run is cleared, so a second Write starts afresh and, through
    // O_TRUNC, replaces the contents of the same file.
    m_failed = false;
    m_error.clear();
    if (m_fileName.isEmpty()) {
        fail(QStringLiteral("нет свободного имени файла"));
        return false;
    }
    CWorkbook& workbook = m_document->Workbook();
    // The styles of all cells are registered before anything is written: the Styles element stands
    // ahead of the sheets, and WriteCell later looks up the ID of each cell's style there.
    for (const auto& [name, sheet] : workbook.Worksheets().items())
        for (const auto& [r, row] : sheet.Table().Rows().items())
            for (const auto& [c, cell] : row.items()) {
                CStyle style = cell.Style();
                workbook.Styles().Add(style);
            }
    m_fd = ::open(QFile::encodeName(m_fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_buffer.clear();
    m_buffer.reserve(kFlushAt + (kFlushAt >> 2));
    WriteHeader();
    WriteDocumentProperties();
    WriteOfficeDocumentSettings();
    WriteWorkbook(workbook);
    // put writes only when the buffer is full, so what is left over goes out here, before the
    // close.
    flush();
    // The system may report a failed write only at the close, so its result counts too; fail
    // ignores it when a reason is already stored.
    if (::close(m_fd) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Keeps the destructor from closing the descriptor a second time.
    m_fd = -1;
    return !m_failed;
}

void CExcelToXml::WriteHeader()
{
    put("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n<Workbook "
        "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n "
        "xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n "
        "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n");
}

void CExcelToXml::WriteDocumentProperties()
{
    put(" <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n  <LastAuthor>KLM</LastAuthor>\n  "
        "<Created>");
    put(Stamp(m_clock()));
    put("</Created>\n  <LastSaved>");
    put(Stamp(m_clock()));
    put("</LastSaved>\n  <Version>00.001</Version>\n </DocumentProperties>\n");
}

void CExcelToXml::WriteOfficeDocumentSettings()
{
    put(" <OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\">\n </OfficeDocumentSettings>\n");
}

void CExcelToXml::WriteWorkbook(CWorkbook& workbook)
{
    put(" <ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">\n   <WindowHeight>7515</WindowHeight>\n  "
        "<WindowWidth>13245</WindowWidth>\n  <WindowTopX>285</WindowTopX>\n  <WindowTopY>120</WindowTopY>\n  "
        "<ProtectStructure>False</ProtectStructure>\n  <ProtectWindows>False</ProtectWindows>\n </ExcelWorkbook>\n");
    WriteStyles(workbook.Styles());
    // The names are collected first because SheetNames needs the whole list to make them unique.
    // The loop after it walks the same sheets in the same order, so index i belongs to the same
    // sheet in both.
    QList<Str::CStr> names;
    for (const auto& [key, sheet] : workbook.Worksheets().items())
        names << sheet.Name();
    const QList<Str::CStr> written = SheetNames(names);
    int i = 0;
    for (const auto& [key, sheet] : workbook.Worksheets().items())
        WriteWorksheet(sheet, written[i++]);
    put("</Workbook>");
}

void CExcelToXml::WriteStyles(const CStyles& styles)
{
    put("<Styles>\n");
    for (int i = 0; i < styles.Count(); ++i)
        WriteStyle(styles.At(i));
    put("</Styles>\n");
}

void CExcelToXml::WriteStyle(const CStyle& style)
{
    put(" <Style ss:ID=\"");
    put(EscapeAttribute(ansi(style.ID())));
    put("\">\n");
    WriteAlignment(style.Alignment());
    WriteBorders(style.Borders());
    WriteFont(style.Font());
    WriteInterior(style.Interior());
    WriteFormat(style.Format());
    put("  </Style>\n");
}

void CExcelToXml::WriteAlignment(const nsAlignment::CtAlignment& a)
{
    put("<Alignment ss:Vertical=\"");
    // Whatever is neither top nor bottom is written as Center, and the horizontal value below
    // follows the same pattern.
    put(a.Vertical().IsTop() ? "Top" : a.Vertical().IsBottom() ? "Bottom" : "Center");
    put("\" ss:Horizontal=\"");
    put(a.Horizontal().IsLeft() ? "Left" : a.Horizontal().IsRight() ? "Right" : "Center");
    put("\"");
    if (a.Rotate() != 0) {
        put(" ss:Rotate=\"");
        put(QByteArray::number(unsigned(a.Rotate())));
        put("\"");
    }
    if (a.WrapText())
        put(" ss:WrapText=\"1\"");
    put("/>\n");
}

void CExcelToXml::WriteBorders(const CtBorders& b)
{
    if (!b.Bottom().IsOn() && !b.Left().IsOn() && !b.Right().IsOn() && !b.Top().IsOn()) {
        put("<Borders/>\n");
        return;
    }
    put("  <Borders>\n");
    const struct {
        const CtBorder& border;
        const char* position;
    } sides[] = {{b.Bottom(), "Bottom"}, {b.Left(), "Left"}, {b.Right(), "Right"}, {b.Top(), "Top"}};
    for (const auto& s : sides)
        if (s.border.IsOn()) {
            put("    <Border ss:Position=\"");
            put(s.position);
            put("\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n");
        }
    put("  </Borders>\n");
}

void CExcelToXml::WriteFont(const CtFont& f)
{
    put("  <Font ss:FontName=\"");
    put(EscapeAttribute(ansi(f.Name())));
    put("\" x:CharSet=\"204\" ss:Size=\"");
    // A size of 0 means that none was set, and 8 is written in its place.
    put(num(f.GetSize() == 0 ? 8 : f.GetSize()));
    put("\" ");
    if (f.GetBold())
        put("ss:Bold=\"1\" ");
    if (f.GetItalic())
        put("ss:Italic=\"1\" ");
    if (f.GetUnderline())
        put("ss:Underline=\"Single\" ");
    put("/>\n");
}

void CExcelToXml::WriteInterior(const CInterior& interior)
{
    // Without a colour the whole element is left out, and the pattern is not written either.
    if (interior.colour.isEmpty())
        return;
    put("<Interior ss:Color= \"");
    put(EscapeAttribute(ansi(interior.colour)));
    put("\" ss:Pattern= \"");
    put(PatternName(interior.pattern));
    put("\"/>\n");
}

void CExcelToXml::WriteFormat(const Str::CStr&) {}

void CExcelToXml::WriteWorksheet(const CWorksheet& worksheet, const Str::CStr& name)
{
    put("<Worksheet ss:Name=\"");
    put(EscapeAttribute(ansi(name)));
    put("\">\n");
    WriteTable(worksheet.Table());
    WriteWorksheetOptions(worksheet.Options());
    put("</Worksheet>\n");
}

void CExcelToXml::WriteTable(const CTable& table)
{
    put("<Table>\n");
    for (const auto& [n, column] : table.Columns().items())
        WriteColumn(column);
    for (const auto& [n, row] : table.Rows().items())
        WriteRow(row);
    put("</Table>\n");
}

void CExcelToXml::WriteColumn(const CColumn& column)
{
    put("<Column ");
    if (!column.StyleID().isEmpty()) {
        put("ss:StyleID=\"");
        put(EscapeAttribute(ansi(column.StyleID())));
        put("\" ");
    }
    if (column.GetHidden())
        put("ss:Hidden=\"1\" ");
    put(column.GetAutoFitWidth() ? "ss:AutoFitWidth=\"1\" " : "ss:AutoFitWidth=\"0\" ");
    // A width of 48 is left out of the element; any other is written with two decimals and a
    // point, so 60.5 becomes "60.50".
    if (column.GetWidth() != 48) {
        put("ss:Width=\"");
        put(QByteArray::number(double(column.GetWidth()), 'f', 2));
        put("\"");
    }
    put("/>\n");
}

void CExcelToXml::WriteRow(const CRow& row)
{
    put(row.GetAutoFitHeight() ? "<Row ss:AutoFitHeight=\"1\">\n" : "<Row ss:AutoFitHeight=\"0\">\n");
    for (const auto& [n, cell] : row.items())
        WriteCell(cell);
    put("</Row>\n");
}

void CExcelToXml::WriteCell(const CCell& cell)
{
    static const char* const types[] = {"Number", "DateTime", "Boolean", "String", "Error"};
    put("<Cell ");
    // A cell without ss:Index takes the column after the cell before it, so the attribute is
    // needed only where the model sets one. Zero means not set for this value and for both merge
    // counts.
    if (cell.GetIndex() != 0) {
        put("ss:Index=\"");
        put(num(cell.GetIndex()));
        put("\" ");
    }
    if (cell.GetMergeDown() != 0) {
        put("ss:MergeDown=\"");
        put(num(cell.GetMergeDown()));
        put("\" ");
    }
    if (cell.GetMergeAcross() != 0) {
        put("ss:MergeAcross=\"");
        put(num(cell.GetMergeAcross()));
        put("\" ");
    }
    put("ss:StyleID=\"");
    put(EscapeAttribute(ansi(m_document->Workbook().Styles().GetStyleID(cell.Style()))));
    put("\" ");
    if (!cell.Formula().isEmpty()) {
        put("ss:Formula=\"");
        // Formulas hold quotes around texts, so they need the attribute form of escaping: ="a" is
        // written as =&quot;a&quot;.
        put(EscapeAttribute(ansi(cell.Formula())));
        put("\" ");
    }
    put("><Data ss:Type=\"");
    const unsigned char type = cell.Data().GetType();
    // The type is an index into types; a value above 4 gives an empty attribute instead of a read
    // past the array.
    put(type <= 4 ? types[type] : "");
    put("\">");
    put(EscapeValue(ansi(cell.Data().GetValue())));
    put("</Data></Cell>\n");
}

void CExcelToXml::WriteWorksheetOptions(const CWorksheetOptions& options)
{
    const CPageSetup& p = options.PageSetup();
    put("<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n\t<PageSetup>\n");
    put(p.Layout().IsLandscape() ? "\t<Layout x:Orientation=\"Landscape\"/>\n"
                                 : "\t<Layout x:Orientation=\"Portrait\"/>\n");
    const struct {
        const CColontitul& part;
        const char* tag;
    } parts[] = {{p.Header(), "<Header x:Margin=\""}, {p.Footer(), "<Footer x:Margin=\""}};
    for (const auto& x : parts)
        if (!x.part.Data().isEmpty()) {
            put(x.tag);
            put(ansi(Str::FloatToStr(x.part.GetMargin(), 20)));
            put("\" x:Data=\"");
            put(EscapeHeaderData(ansi(x.part.Data())));
            put("\"/>\n");
        }
    const CPageMargins& m = p.PageMargins();
    const auto margin = [](double v) { return ansi(Str::FloatToStr2(v, 20, Str::EmptyZero | Str::GroupDigits)); };
    put("<PageMargins x:Bottom=\"");
    put(margin(m.GetBottom()));
    put("\" x:Left=\"");
    put(margin(m.GetLeft()));
    put("\" x:Right=\"");
    put(margin(m.GetRight()));
    put("\" x:Top=\"");
    put(margin(m.GetTop()));
    put("\" />\n\t</PageSetup>\n\t<Unsynced/>\n\t<ProtectObjects>False</ProtectObjects>\n\t<ProtectScenarios>False</"
        "ProtectScenarios>\n</WorksheetOptions>\n");
}

// The append comes before the test, so the buffer may pass kFlushAt by the length of one piece; a
// piece is not split between two flushes.
void CExcelToXml::put(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= kFlushAt)
        flush();
}

void CExcelToXml::flush()
{
    if (m_buffer.isEmpty() || m_fd < 0)
        return;
    QString reason;
    // After a failure nothing more is written, but the buffer is still emptied below, so the rest
    // of the walk does not pile up in memory.
    if (!m_failed && !WriteBytes(m_fd, m_buffer.constData(), m_buffer.size(), reason))
        fail(reason);
    m_buffer.clear();
}

// write may take only part of the bytes, so the loop goes on with the rest: of 1000 bytes with 600
// taken, the next call gets the last 400. An interrupted call is repeated. A result of 0 sets no
// errno, so it is reported as a full disk to end the loop.
bool CExcelToXml::WriteBytes(int fd, const char* data, std::int64_t size, QString& reason)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Only the first reason is kept, since later failures usually follow from it.
void CExcelToXml::fail(const QString& reason)
{
    if (!m_failed) {
        m_failed = true;
        m_error = reason;
    }
}

} // namespace nExcel

// One inch is 2.54 cm, so 5.08 gives 2. The pointer is read without a test and must not be null.
long double CmToInches(const double* centimetres)
{
    return *centimetres * (1.0L / 2.54L);
}
