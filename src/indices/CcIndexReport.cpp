/*
 * Turns a table of calculated indices into an RTF document and returns its path, or an empty
 * string on failure. The public WriteReport methods and WriteLevel differ only in the output name
 * they give to write(), which opens the table, reserves a file name, lets formOf choose the layout
 * for that name, fills a CtPage and saves it with a CRTFFile. The three layouts read the table
 * once from top to bottom: rows with VID "r" are headings, and IsIndexRow picks the rows with
 * indices. The text helpers at the end decide how stored indices are shown and averaged.
 */
#include "indices/CcIndexReport.h"

#include "core/WDbfFile.h"
#include "indices/IndexLevels.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "reportengine/COutFile.h"
#include "reportengine/CRTFFile.h"
#include "reportengine/CtPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// 11906 - 2 * 567 = 10772, from the page width and side margins in setUpPage. Change them
// together, as cell widths are fractions of this value.
constexpr int kPrintable = 10772; // A4 upright less margins of 1 cm

// A4 upright, margins of 1 cm, 8 pt Arial.
void setUpPage(CtPage& page)
{
    page.PageParams().SetSize(11906, 16838);
    page.PageParams().SetMargins(567, 567, 567, 567);
    page.SetDefaultFont(0, "Arial", 16);
    page.SetColumnWidth(0, kPrintable);
}

// Strips the padding at the end only; leading spaces stay and count in comparisons. trimmed()
// removes both.
QString text(dbf::Table& table, const char* field)
{
    QString value = table.FieldByName(field).AsText(dbf::TextCodec::Oem);
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

QString trimmed(dbf::Table& table, const char* field)
{
    return text(table, field).trimmed();
}

// One cell as addRow writes it. width is a fraction of the printable width, so the widths of a
// full row should add up to 1. In vmerge, 1 marks the upper cell of a vertical merge and 2 the
// cell below that continues it.
struct CellSpec {
    QString text;
    double width;
    unsigned char horizontal = 0; // 0 the page's (left), 1 centred, 2 right
    bool borders = true;
    bool bold = false;
    int halfPoints = 0; // 0 the page's size
    unsigned vmerge = 0;
    bool vcentre = false;
    bool shaded = false;
};

// Asking the page for the row at RowCount(), and the row for the cell at CellCount(), is what
// appends them. Callers use the returned reference at once, before the next row is added.
CtRow& addRow(CtPage& page, const std::vector<CellSpec>& cells, bool table = true)
{
    CtRow& row = page.Row(page.RowCount());
    row.SetTableRow(table);
    for (const CellSpec& c : cells) {
        CtCell& cell = row.Cell(row.CellCount());
        cell.Text() = c.text;
        cell.SetWidth(CcIndexReport::Width(c.width));
        cell.Borders().SetAll(c.borders, c.borders ? 1 : 0);
        cell.Font().SetBold(c.bold);
        if (c.halfPoints)
            cell.Font().SetSize(c.halfPoints);
        cell.Alignment().SetHorizontal(c.horizontal);
        // Horizontally centred cells are centred vertically too, without asking for vcentre.
        cell.Alignment().SetVertical(c.vcentre || c.horizontal == 1 ? 1 : 0);
        cell.SetVMerge(c.vmerge);
        if (c.shaded)
            cell.Shading().SetColor(16);
    }
    return row;
}

// The first row of every layout: an empty paragraph kept with the table.
void addOpeningLine(CtPage& page)
{
    addRow(page, {{QString(), 1.0, 0, false}}, false).SetKeepWithNext(true);
}

void addHeadingRow(CtPage& page, const QString& heading)
{
    CellSpec cell{heading, 1.0};
    cell.bold = true;
    addRow(page, {cell}).SetKeepWithNext(true);
}

void addSpacerRow(CtPage& page)
{
    // A table row without borders, so the gap between two groups does not break the table.
    addRow(page, {{QString(), 1.0, 0, false}});
}

// Goes to the first row and past it when it is a heading naming the file.
void skipTitle(dbf::Table& table, const CcIndexReport& report)
{
    table.First();
    if (!table.Eof() && text(table, "VID") == u"r" && report.IsTitle(trimmed(table, "NAIM")))
        table.Next();
}

// Sums and counts of the values above 0.0001, a column each.
class Averages {
public:
    // Add takes the text as shown, so the average agrees with the printed figures. For "1.20",
    // "0.00" and "1.30" the middle one is not counted, the sum is 2.5 over 2 values, and Text
    // gives "1.25". A column with no counted value gives an empty text instead of a division by
    // zero.
    explicit Averages(int columns) : m_sum(size_t(columns), 0.0), m_count(size_t(columns), 0) {}
    void Add(int column, const QString& shown)
    {
        const double v = CcIndexReport::TextToNumber(shown);
        if (v > 0.0001) {
            m_sum[size_t(column)] += v;
            ++m_count[size_t(column)];
        }
    }
    bool Any() const
    {
        return std::any_of(m_count.begin(), m_count.end(), [](int c) { return c > 0; });
    }
    QString Text(int column) const
    {
        const int n = m_count[size_t(column)];
        return n ? CcIndexReport::FormatFixed(m_sum[size_t(column)] / n, 2) : QString();
    }
    void Reset()
    {
        std::fill(m_sum.begin(), m_sum.end(), 0.0);
        std::fill(m_count.begin(), m_count.end(), 0);
    }

private:
    std::vector<double> m_sum;
    std::vector<int> m_count;
};

struct Fractions {
    double number, code, name, index;
};

// Prints three index entries side by side on a line. The widths fill the page either way: 3 *
// (0.133 + 0.033 + 2 * 0.082) + 2 * 0.005 = 1 with the region column, and 3 * (0.16 + 2 * 0.085) +
// 2 * 0.005 = 1 without it.
void writeShort(dbf::Table& table, CtPage& page, const CcIndexReport& report)
{
    addOpeningLine(page);
    // Has to come before skipTitle, because it walks the table and leaves it on the first row.
    const bool regions = CcIndexReport::HasSeveralRayons(table);
    skipTitle(table, report);
    const double code = regions ? 0.133 : 0.16, region = 0.033, index = regions ? 0.082 : 0.085;
    const CellSpec gap{QString(), 0.005, 0, false};
    std::vector<CellSpec> first, second;
    for (int g = 0; g < 3; ++g) {
        first.push_back({QStringLiteral("Шифр расценки"), code, 1, true, false, 0, 1});
        second.push_back({QString(), code, 1, true, false, 0, 2});
        if (regions) {
            first.push_back({QStringLiteral("Район"), region, 1, true, false, 0, 1});
            second.push_back({QString(), region, 1, true, false, 0, 2});
        }
        first.push_back({QStringLiteral("Индекс"), regions ? 0.164 : 0.17, 1});
        second.push_back({QStringLiteral("эксплуатация машин и механизмов"), index, 1, true, false, 12});
        second.push_back({QStringLiteral("стоимость материалов"), index, 1, true, false, 12});
        if (g < 2) {
            first.push_back(gap);
            second.push_back(gap);
        }
    }
    addRow(page, first).SetHeaderRow(true);
    CtRow& head = addRow(page, second);
    head.SetHeaderRow(true);
    head.SetKeepWithNext(true);

    struct Entry {
        QString code, machines, materials, rayon;
    };
    // One turn writes at most one line and one heading. Index rows are gathered until there are
    // three or another kind of row comes, and that row ends the line. Four index rows and then an
    // "r" row give a full line, a line with one entry, and then the heading.
    while (!table.Eof()) {
        std::vector<Entry> line;
        QString heading;
        bool headingAfter = false;
        while (!table.Eof() && line.size() < 3) {
            const QString vid = text(table, "VID");
            if (CcIndexReport::IsIndexRow(vid)) {
                line.push_back({trimmed(table, "NORM"), CcIndexReport::GetIndexText(text(table, "IND_3")),
                                CcIndexReport::GetIndexText(text(table, "IND_5")),
                                regions ? trimmed(table, "RAYON") : QString()});
                table.Next();
                continue;
            }
            if (vid == u"r") {
                heading = trimmed(table, "NAIM");
                headingAfter = true;
            }
            table.Next();
            break;
        }
        if (!line.empty()) {
            std::vector<CellSpec> cells;
            for (size_t g = 0; g < 3; ++g) {
                // Missing entries become empty cells, so a short line keeps the full set of
                // columns.
                const Entry e = g < line.size() ? line[g] : Entry{};
                cells.push_back({e.code, code});
                if (regions)
                    cells.push_back({e.rayon, region});
                cells.push_back({e.machines, index, 2});
                cells.push_back({e.materials, index, 2});
                if (g < 2)
                    cells.push_back(gap);
            }
            addRow(page, cells);
        }
        if (headingAfter)
            addHeadingRow(page, heading);
    }
}

// Prints one index row a line, grouped under the "r" headings, with numbering that restarts in
// each group. A group's average row is written when the next heading arrives, and after the loop
// for the last group. The column captions are written with each heading.
void writeContents(dbf::Table& table, CtPage& page, const CcIndexReport& report, const Fractions& f)
{
    addOpeningLine(page);
    skipTitle(table, report);
    Averages averages(3);
    int number = 1;
    bool headingWritten = false;
    const auto averageRow = [&] {
        // The label spans the number, code and name columns, so the averages stand under their
        // index columns: for "ind_t" 0.05 + 0.14 + 0.45 = 0.64, plus 3 * 0.12 = 1.
        CellSpec label{QStringLiteral("На весь комплекс работ"), f.number + f.code + f.name, 1};
        label.bold = true;
        std::vector<CellSpec> cells{label};
        for (int i = 0; i < 3; ++i)
            cells.push_back({averages.Text(i), f.index, 1});
        for (CellSpec& c : cells)
            c.shaded = true;
        addRow(page, cells);
    };
    for (; !table.Eof(); table.Next()) {
        const QString vid = text(table, "VID");
        if (CcIndexReport::IsIndexRow(vid)) {
            QStringList shown;
            int column = 0;
            for (const char* field : {"IND_2", "IND_3", "IND_5"}) {
                shown << CcIndexReport::GetIndexText(text(table, field));
                averages.Add(column++, shown.last());
            }
            std::vector<CellSpec> cells{{QString::number(number), f.number, 1},
                                        {trimmed(table, "NORM"), f.code, 0},
                                        {trimmed(table, "NAIM"), f.name, 0}};
            for (const QString& s : shown)
                cells.push_back({s, f.index, 1});
            for (CellSpec& c : cells)
                c.vcentre = true;
            // The first two rows of a group are kept with the row after them, so a heading does
            // not stay at the foot of a page with hardly any rows.
            addRow(page, cells).SetKeepWithNext(number <= 2);
            ++number;
        } else if (vid == u"r") {
            if (averages.Any())
                averageRow();
            averages.Reset();
            number = 1;
            if (headingWritten)
                addSpacerRow(page);
            addHeadingRow(page, trimmed(table, "NAIM"));
            std::vector<CellSpec> cells{{QStringLiteral("№ п/п"), f.number, 1},
                                        {QStringLiteral("Шифр"), f.code, 1},
                                        {QStringLiteral("Наименование видов работ"), f.name, 1},
                                        {QStringLiteral("Оплата труда"), f.index, 1},
                                        {QStringLiteral("Эксплуатация машин"), f.index, 1},
                                        {QStringLiteral("Материальные ресурсы"), f.index, 1}};
            addRow(page, cells).SetKeepWithNext(true);
            headingWritten = true;
        }
    }
    if (averages.Any())
        averageRow();
}

// Prints one line a collection in five equal columns. Here the groups come from the table's codes
// and not from its "r" rows.
void writeSborniki(dbf::Table& table, CtPage& page, const CcIndexReport& report)
{
    addOpeningLine(page);
    skipTitle(table, report);
    const auto row = [&](const QString& first, const QStringList& rest, bool firstCentred) -> CtRow& {
        std::vector<CellSpec> cells{{first, 0.2, static_cast<unsigned char>(firstCentred ? 1 : 0)}};
        for (const QString& s : rest)
            cells.push_back({s, 0.2, 1});
        for (CellSpec& c : cells)
            c.vcentre = true;
        return addRow(page, cells);
    };
    CtRow& head = row(QStringLiteral("Номер сборника"),
                      {QStringLiteral("Прямые затраты"), QStringLiteral("Оплата труда"),
                       QStringLiteral("Эксплуатация машин"), QStringLiteral("Материальные ресурсы")},
                      true);
    head.SetHeaderRow(true);
    head.SetKeepWithNext(true);
    // The code that opens each section. A section starts only where exactly this code occurs; if
    // it is absent, its rows continue under the previous heading.
    static const std::pair<const char16_t*, const char16_t*> groups[] = {
        {u"Е01", u"Строительные работы"}, {u"Е51", u"Ремонтно-строительные работы"}, {u"Б01", u"Ремонт оборудования"},
        {u"Ц01", u"Монтаж оборудования"}, {u"Ц101", u"Пусконаладочные работы"},
    };
    Averages averages(4);
    int counter = 1;
    const auto averageRow = [&] {
        row(QStringLiteral("Итого по сборникам среднее значение"),
            {averages.Text(0), averages.Text(1), averages.Text(2), averages.Text(3)}, true)
            .SetKeepWithNext(true);
    };
    for (; !table.Eof(); table.Next()) {
        const QString norm = trimmed(table, "NORM");
        // Runs before the VID test, so the row that opens a section first closes the previous one
        // with its averages, then gets the heading, and is afterwards printed as an ordinary line
        // itself.
        for (const auto& [code, name] : groups) {
            if (norm != QStringView(code))
                continue;
            if (averages.Any())
                averageRow();
            averages.Reset();
            counter = 1;
            addHeadingRow(page, QString::fromUtf16(name));
        }
        if (!CcIndexReport::IsIndexRow(text(table, "VID")))
            continue;
        QStringList shown;
        int column = 0;
        for (const char* field : {"IND_1", "IND_2", "IND_3", "IND_5"}) {
            shown << CcIndexReport::GetIndexText(text(table, field));
            averages.Add(column++, shown.last());
        }
        // The first character of the code is dropped: "Е01" is shown as "Сборник - 01".
        row(QStringLiteral("Сборник - ") + norm.mid(1), shown, false).SetKeepWithNext(counter <= 2);
        ++counter;
    }
    if (averages.Any())
        averageRow();
}

// Ties an output name to its layout. The fractions are used by layout 1 alone, where number + code
// + name + 3 * index makes 1: for "ind_o" 0.05 + 0.3 + 0.35 + 0.3.
struct Form {
    const char* outName;
    int layout; // 0 short, 1 contents, 2 collections
    Fractions fractions;
};

const Form* formOf(const char* outName)
{
    static const Form forms[] = {
        {"ind", 0, {}},
        {"ind_o", 1, {0.05, 0.3, 0.35, 0.1}},
        {"ind_s", 2, {}},
        {"ind_t", 1, {0.05, 0.14, 0.45, 0.12}},
        {"ind_e", 1, {0.05, 0.14, 0.45, 0.12}},
    };
    // The views compare the characters; comparing the pointers would not be reliable. An unknown
    // name gives null, which write() treats as the short layout.
    for (const Form& f : forms)
        if (QByteArrayView(f.outName) == QByteArrayView(outName))
            return &f;
    return nullptr;
}

} // namespace

int CcIndexReport::Width(double fraction)
{
    // The fraction is cut down, not rounded: 0.2 * 10772 = 2154.4 gives 2154, so a row can be a
    // few units narrower than the page.
    return int(fraction * kPrintable);
}

// Compares the region of each index row with that of the first one and stops at the first
// difference; no index rows or a single one give false. It moves the table's position and leaves
// it on the first row.
bool CcIndexReport::HasSeveralRayons(dbf::Table& table)
{
    bool first = true;
    QString rayon;
    bool several = false;
    for (table.First(); !table.Eof() && !several; table.Next()) {
        if (!IsIndexRow(text(table, "VID")))
            continue;
        const QString r = text(table, "RAYON");
        if (first) {
            rayon = r;
            first = false;
        } else {
            several = r != rayon;
        }
    }
    table.First();
    return several;
}

// Accepts an optional sign, ASCII digits and at most one point or comma. "+1,5" and ".5" pass; an
// empty text, "1.2.3", "1e5" and a lone sign do not.
bool CcIndexReport::IsNumberText(const QString& given)
{
    QString t = given;
    t.replace(u',', u'.');
    if (t.isEmpty())
        return false;
    const QChar c0 = t[0];
    const bool digit0 = c0.isDigit() && c0.unicode() < 128;
    if (t.size() == 1)
        return digit0;
    if (!digit0 && c0 != u'+' && c0 != u'-' && c0 != u'.')
        return false;
    int points = c0 == u'.';
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (t[i] == u'.')
            ++points;
        else if (!(t[i] >= u'0' && t[i] <= u'9'))
            return false;
    }
    return points <= 1;
}

// Drops spaces and non-ASCII characters, which include the no-break space, before the check, so "1
// 234,5" gives 1234.5.
double CcIndexReport::TextToNumber(const QString& given, double byDefault)
{
    QString t;
    for (QChar c : given) {
        if (c == u',')
            c = u'.';
        if (c.unicode() >= 128 || c == u' ')
            continue;
        t += c;
    }
    t = t.trimmed();
    if (!IsNumberText(t))
        return byDefault;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // IsNumberText lets a text such as "-." through, so the conversion itself can still fail and
    // byDefault is needed here too.
    return ok ? v : byDefault;
}

// Rounds the decimal text, half away from zero, and not the binary value: 1.005 with 2 decimals
// becomes "1.01", though the stored double lies slightly below 1.005. Fifteen significant digits
// hide that error before the digits are cut.
QString CcIndexReport::FormatFixed(double value, int decimals)
{
    QString t = QString::number(value, 'g', 15);
    // Very small and very large values come out with an exponent, which the digit steps below
    // cannot handle. They are written out in full instead: "1e-05" becomes "0.00001".
    if (t.contains(u'e')) {
        t = QString::number(value, 'f', 17);
        while (t.contains(u'.') && t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    t.replace(u',', u'.');
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    qsizetype point = t.indexOf(u'.');
    if (point >= 0 && t.size() - point - 1 > decimals) {
        // The first dropped digit decides. In "9.996" with 2 decimals it is 6, so the text is cut
        // to "9.99" and the carry runs left over the point, giving "0.00", and the last carry puts
        // a 1 in front: "10.00".
        const bool up = t[point + 1 + decimals] > u'4';
        t.truncate(decimals > 0 ? point + 1 + decimals : point);
        bool carry = up;
        for (qsizetype i = t.size() - 1; i >= 0 && carry; --i) {
            if (t[i] == u'.')
                continue;
            if (t[i] == u'9') {
                t[i] = u'0';
            } else {
                t[i] = QChar(t[i].unicode() + 1);
                carry = false;
            }
        }
        if (carry)
            t.prepend(u'1');
        point = t.indexOf(u'.');
    }
    // Fills up to the wanted length: "3" becomes "3.00" and "1.5" becomes "1.50".
    if (decimals > 0) {
        if (point < 0) {
            t += u'.';
            point = t.size() - 1;
        }
        while (t.size() - point - 1 < decimals)
            t += u'0';
    }
    // The sign was taken off so that rounding works on the magnitude; it does not return when
    // nothing but zeros is left, so -0.004 gives "0.00".
    const bool zero = std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return negative && !zero ? u'-' + t : t;
}

QString CcIndexReport::WriteReport(const QString& indexFile, const QString& outFolder)
{
    return write(indexFile, outFolder, "ind");
}
QString CcIndexReport::WriteReportForOglavl(const QString& indexFile, const QString& outFolder)
{
    return write(indexFile, outFolder, "ind_o");
}
QString CcIndexReport::WriteReportForSbornik(const QString& indexFile, const QString& outFolder)
{
    return write(indexFile, outFolder, "ind_s");
}
QString CcIndexReport::WriteReportForTable(const QString& indexFile, const QString& outFolder)
{
    return write(indexFile, outFolder, "ind_t");
}
QString CcIndexReport::WriteReportForPosition(const QString& indexFile, const QString& outFolder)
{
    return write(indexFile, outFolder, "ind_e");
}

QString CcIndexReport::WriteLevel(int level, const QString& indexFile, const QString& outFolder)
{
    // A level without an entry in PrintLevels gives an empty path, and no file is made.
    for (const indices::IndexPrintLevel& l : indices::PrintLevels())
        if (l.level == level)
            return write(indexFile, outFolder, l.outName);
    return {};
}

// Keeps an absent index apart from a tiny one. Empty text and plain zeros such as "0.00" give an
// empty cell, while "0.00004", with four zeros after the point and something behind them, gives
// "0.00". Other values are shown as stored, without rounding.
QString CcIndexReport::GetIndexText(const QString& stored)
{
    const QString value = stored.trimmed();
    bool onlyZeros = true;
    for (const QChar c : value)
        if (c != u'0' && c != u'.')
            onlyZeros = false;
    if (onlyZeros)
        return {};
    qsizetype point = value.indexOf(u'.');
    if (point < 0)
        point = value.indexOf(u',');
    if (point >= 0) {
        bool zerosBefore = true;
        for (qsizetype i = 0; i < point; ++i)
            if (value[i] != u'0')
                zerosBefore = false;
        if (zerosBefore && value.mid(point + 1, 4) == QStringLiteral("0000"))
            return QStringLiteral("0.00");
    }
    return value;
}

// Empty returns before the writer stage leave m_failureShown false, so a caller can tell them from
// a failure that has already been shown to the user.
QString CcIndexReport::write(const QString& indexFile, const QString& outFolder, const char* outName)
{
    m_failureShown = false;
    const QString path = StoredPath::resolve(indexFile);
    if (!QFileInfo(path).isFile())
        return {};
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path, 0))
        return {};
    const QString folder = StoredPath::resolve(outFolder);
    if (!QDir().mkpath(folder))
        return {};
    const QString document = ::MakeUniqueOutFileName(folder, QString::fromLatin1(outName), QStringLiteral(".rtf"));
    if (document.isEmpty())
        return {};

    CtPage page;
    try {
        setUpPage(page);
        const Form* form = formOf(outName);
        if (!form || form->layout == 0)
            writeShort(*table, page, *this);
        else if (form->layout == 1)
            writeContents(*table, page, *this, form->fractions);
        else
            writeSborniki(*table, page, *this);
    } catch (...) {
        // A layout that throws must not leave the reserved document behind; the exception goes on
        // to the caller.
        QFile::remove(document);
        throw;
    }

    // m_makeWriter, when set, supplies the writer in place of a plain CRTFFile.
    std::unique_ptr<CRTFFile> writer = m_makeWriter ? m_makeWriter() : std::make_unique<CRTFFile>();
    bool written = writer->Open(page, document, false, false);
    written = written && writer->WriteHeaderFooter(page);
    written = written && writer->WritePage(page);
    // Close() stands on the left so that it runs even after an earlier step has failed; its own
    // failure also counts, as the document is then not complete.
    written = writer->Close() && written;
    if (!written) {
        // Shown while the writer still exists, because the message is made from it. The partial
        // document is removed afterwards.
        ShowOutFileFailure(*writer);
        m_failureShown = true;
        QFile::remove(document);
        return {};
    }
    return document;
}
