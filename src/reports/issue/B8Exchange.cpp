/*
 * Turns the parameter file and the contents list of the exchange folder into two reports, a region
 * file and an Excel workbook. Run drives the work: it reads both inputs, opens the pricer, has the
 * codes priced one by one and gathers the result in memory as entries holding rates, which hold
 * resources. The two writers are called with the same entries once pricing is complete, so bad
 * input, a cancel or a pricing failure ends the run before either report is touched. The readers
 * explain a failure through a reason string, which fail puts in the log while handing back the
 * exit code.
 */
#include "reports/issue/B8Exchange.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/XmlText.h"
#include "reports/collections/ReleaseFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <exception>

namespace b8 {

// Item n stands at index n - 1. ReadInfo compares these texts exactly with the file, so they must
// agree to the letter with the ones WriteInfoForB8 writes, and a change of wording or order has to
// be made in both places. The list is built on the first call and shared by reference afterwards.
const QStringList& InfoHeadings()
{
    static const QStringList headings = {
        QStringLiteral("1. Путь к SM_R"),
        QStringLiteral("2. Путь к SM_D"),
        QStringLiteral("3. Путь к НБ"),
        QStringLiteral("4. Тип НБ"),
        QStringLiteral("5. Rayon"),
        QStringLiteral("6. Rayon_X"),
        QStringLiteral("7. Poyas"),
        QStringLiteral("8. Вариант расчета стоимости механизаторов из файла <nb.ini>"),
        QStringLiteral("9. Тип сборника"),
        QStringLiteral("10. Номер сборника"),
        QStringLiteral("11. Вариант формы выпуска (0-калькулирование расценки с ресурсами, 1-единичные расценки)"),
        QStringLiteral("12. Процент на прочие, вспомогательные ресурсы (0-по ресурсной части расценки, 1-по единому "
                       "показателю для сборника на монтаж оборудования)"),
        QStringLiteral("13. Значение процента"),
        QStringLiteral("14. Интервалы таблицы <Начало>"),
        QStringLiteral("15. Интервалы таблицы <Конец>"),
        QStringLiteral("16. Количество строк по странице"),
        QStringLiteral("17. Количество позиций на ширину листа"),
        QStringLiteral("18. Номер начальной страницы"),
        QStringLiteral("19. Расчет стоимости маш.-часа по Х40 из файла <nb.ini>"),
        QStringLiteral("20. Фильтровать по номерам версий:"),
        QStringLiteral("21. Добавлять двоеточие между общей частью наименования и окончанием:"),
        QStringLiteral("22. Выводить дефис при отсутствии цены ресурса:"),
    };
    return headings;
}

namespace {

// A failed open is told by reason alone, as the list is then empty: callers clear reason before
// the call and test it after. The lines stay undecoded bytes because info.txt mixes two code
// pages.
QList<QByteArray> fileLines(const QString& path, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("Не найден файл: ") + path;
        return {};
    }
    QByteArray all = file.readAll();
    all.replace("\r\n", "\n");
    // One final line end goes, since split would make an extra empty line of it: "a\nb\n" gives
    // two lines, not three. No more than one is cut, so an empty last value still counts as a
    // line.
    if (all.endsWith('\n'))
        all.chop(1);
    return all.split('\n');
}

} // namespace

std::optional<Info> ReadInfo(const QString& path, QString& reason)
{
    reason.clear();
    const QList<QByteArray> lines = fileLines(path, reason);
    if (!reason.isEmpty())
        return std::nullopt;
    const QStringList& headings = InfoHeadings();
    // Two lines an item: 22 headings need at least 44 lines, which also keeps the indexing below
    // inside the list. Lines beyond the last item are ignored.
    if (lines.size() < 2 * headings.size()) {
        reason = QStringLiteral("Неполный файл параметров: ") + path;
        return std::nullopt;
    }
    QStringList values;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        if (CodePage::fromOem(lines[2 * i]) != headings[i]) {
            reason = QStringLiteral("Неверный заголовок пункта %1 в файле: ").arg(i + 1) + path;
            return std::nullopt;
        }
        // Item 20 holds the version list as typed (1251).
        values << (i == 19 ? CodePage::fromAnsi(lines[2 * i + 1]) : CodePage::fromOem(lines[2 * i + 1]));
    }
    // flag and number take the item number as printed in the file and subtract one themselves,
    // while the plain assignments below index values from 0. After trimming a flag must be exactly
    // 0 or 1; an empty value or "2" is refused.
    const auto flag = [&](int item, bool& out) {
        const QString v = values[item - 1].trimmed();
        if (v != u"0" && v != u"1")
            return false;
        out = v == u"1";
        return true;
    };
    const auto number = [&](int item, int& out) {
        bool ok = false;
        out = values[item - 1].trimmed().toInt(&ok);
        return ok;
    };
    // Items 16 to 18 have their headings checked above, but their values are not kept.
    Info info;
    info.smr = values[0];
    info.smd = values[1];
    info.base = values[2];
    info.tipNB = values[3];
    info.rayon = values[4];
    info.rayonX = values[5];
    info.poyas = values[6];
    info.letter = values[8];
    info.number = values[9];
    info.tablStart = values[13];
    info.tablEnd = values[14];
    info.versions = values[19];
    // The chain stops at the first item that does not read and leaves the later fields at their
    // defaults; info is then dropped, so they are not seen.
    bool ok = flag(8, info.c4) && number(11, info.variant) && number(12, info.percentBasis) && flag(19, info.x40) &&
              flag(21, info.colon) && flag(22, info.hyphen);
    bool percentOk = false;
    info.percent = values[12].trimmed().toDouble(&percentOk);
    if (!ok || !percentOk || info.base.trimmed().isEmpty() || info.rayon.trimmed().isEmpty()) {
        reason = QStringLiteral("Неверное значение в файле: ") + path;
        return std::nullopt;
    }
    return info;
}

// Works in one pass: a kind line appends an entry, and the "N" lines after it add their codes to
// the last entry appended. "T Name", "N 1-1", "N 1-2" give one entry of kind "T" with two codes.
std::optional<std::vector<OglavlEntry>> ReadOglavl(const QString& path, QString& reason)
{
    reason.clear();
    const QList<QByteArray> lines = fileLines(path, reason);
    if (!reason.isEmpty())
        return std::nullopt;
    std::vector<OglavlEntry> out;
    bool pendingBreak = false;
    for (const QByteArray& raw : lines) {
        const QString line = CodePage::fromAnsi(raw);
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        // The number after "@" is not read, and several break lines before one entry count as a
        // single break.
        if (line.startsWith(u'#') || line.startsWith(u'@')) {
            // A break after an entry's line ("#" of PRINT 2) breaks before
            // the next entry all the same.
            pendingBreak = true;
            continue;
        }
        const qsizetype blank = line.indexOf(u' ');
        const QString kind = blank < 0 ? line : line.left(blank);
        const QString text = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        if (kind == u"N") {
            // An "N" line needs an entry above it and a code after it. When either is missing the
            // whole file is refused, so no rate drops out of the collection unnoticed.
            if (out.empty() || text.isEmpty()) {
                reason = QStringLiteral("Расценка вне раздела оглавления в файле: ") + path;
                return std::nullopt;
            }
            out.back().codes << text;
            continue;
        }
        // The entry uses up the break, so the next one starts without it; a break after the last
        // entry has no effect.
        out.push_back({kind, text, pendingBreak, {}});
        pendingBreak = false;
    }
    return out;
}

namespace {

// At most seven decimals, trailing zeros dropped.
QString quantity(double value)
{
    // 1.5 becomes "1.5000000" and then "1.5"; 2 goes through "2." to "2". The loop ends once the
    // point is gone, so 100 keeps its own zeros.
    QString text = QString::number(value, 'f', 7);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text;
}

// The workbook's text, made in memory: a workbook of thousands of rates
// costs the stream writer more than the pricing of its rates.
class SheetText {
public:
    // Room for 4,194,304 UTF-16 units, about 8 MB, so text up to that length is appended without
    // moving the buffer.
    SheetText() { m_text.reserve(1 << 22); }
    // For markup only. Values from the data go through text, or a "<" or "&" in a name would break
    // the XML.
    void raw(QStringView text) { m_text += text; }
    void text(QStringView text)
    {
        for (const QChar c : text)
            if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') // other control characters cannot stand in XML
                AppendXmlEscaped(m_text, c);
    }
    void cell(QStringView value, bool heading = false)
    {
        raw(heading ? u"<Cell ss:StyleID=\"h\"><Data ss:Type=\"String\">" : u"<Cell><Data ss:Type=\"String\">");
        text(value);
        raw(u"</Data></Cell>");
    }
    // Money with two decimals, a consumption with at most seven.
    void cell(double value, bool consumption = false)
    {
        // QString::number writes a decimal point whatever the locale, as a Number cell needs.
        raw(u"<Cell><Data ss:Type=\"Number\">");
        raw(consumption ? quantity(value) : QString::number(value, 'f', 2));
        raw(u"</Data></Cell>");
    }
    QByteArray bytes() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

} // namespace

// An entry gives a heading row, then a row for each rate, each followed by the rows of its
// resources. A resource row reuses the columns of the rate: the fourth to sixth hold its
// consumption, price and cost, although the captions there name costs of a rate.
bool WriteGesnNorm(const QString& path, const QString& title, const std::vector<Entry>& entries, bool hyphen)
{
    SheetText x;
    x.raw(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
          u"<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
          u"xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
          u"<Styles><Style ss:ID=\"h\"><Font ss:Bold=\"1\"/></Style></Styles>\n"
          u"<Worksheet ss:Name=\"gesnnorm\"><Table>\n");
    int row = 0;
    std::vector<int> breaks; // rows (1-based) a page ends after
    // Page breaks are stored as row numbers, so rows are opened through here; one written without
    // the count would shift every later break.
    const auto startRow = [&] {
        x.raw(u"<Row>");
        ++row;
    };
    const auto endRow = [&] { x.raw(u"</Row>\n"); };
    startRow();
    x.cell(title, true);
    endRow();
    startRow();
    for (const char16_t* caption :
         {u"Шифр", u"Наименование", u"Ед. изм.", u"Прямые затраты", u"Оплата труда рабочих", u"Эксплуатация машин",
          u"в т.ч. оплата труда машинистов", u"Материалы", u"Затраты труда рабочих", u"Затраты труда машинистов"})
        x.cell(QStringView(caption), true);
    endRow();
    for (const Entry& e : entries) {
        // Rows 1 and 2 are the title and the captions, so the first entry gets no break that would
        // leave them alone on a page. If the first entry fills rows 3 to 5, a break before the
        // second records 5, and its heading becomes row 6.
        if (e.breakBefore && row > 2)
            breaks.push_back(row);
        startRow();
        x.cell(e.name, true);
        endRow();
        for (const Rate& r : e.rates) {
            startRow();
            x.cell(r.kod);
            x.cell(r.name);
            x.cell(r.unit);
            for (double v : {r.direct, r.wages, r.machines, r.machinistWages, r.materials, r.labour, r.machinistLabour})
                x.cell(v);
            endRow();
            for (const Resource& res : r.resources) {
                startRow();
                x.cell(res.kod);
                x.cell(res.name);
                x.cell(res.unit);
                x.cell(res.consumption, true);
                // No price differs from a price of zero: zero is written as 0.00, while a missing
                // price gives two text cells, a dash or empty.
                if (res.price) {
                    x.cell(*res.price);
                    x.cell(*res.price * res.consumption);
                } else {
                    x.cell(hyphen ? u"-" : u"");
                    x.cell(hyphen ? u"-" : u"");
                }
                endRow();
            }
        }
    }
    x.raw(u"</Table>\n");
    if (!breaks.empty()) {
        x.raw(u"<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\"><PageBreaks><RowBreaks>");
        for (int b : breaks) // 0-based: the row after the break
            x.raw(QStringLiteral("<RowBreak><Row>%1</Row></RowBreak>").arg(b));
        x.raw(u"</RowBreaks></PageBreaks></WorksheetOptions>\n");
    }
    x.raw(u"</Worksheet>\n</Workbook>\n");
    const QByteArray bytes = x.bytes();
    // QSaveFile fills a temporary file, and commit renames it over path. If open fails or fewer
    // bytes are written, commit is not reached and the temporary file is discarded with the
    // object.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

namespace {

// A field of the region file: tabs and line ends become blanks.
QString field(QString text)
{
    // Tabs and line ends separate the fields and records, so one inside a name would shift the
    // columns or split the line.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

QString money(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString TableTitle(const QString& name)
{
    const QString word = QStringLiteral("Таблица");
    if (!name.startsWith(word, Qt::CaseInsensitive))
        return name;
    QString rest = name.mid(word.size()).trimmed();
    const qsizetype blank = rest.indexOf(u' ');
    const QString code = blank < 0 ? rest : rest.left(blank);
    // A word without a digit is not taken for a code, so "Таблица расценок" comes back whole. A
    // name of just the word and a code gives an empty title.
    if (std::none_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
        return name;
    rest = blank < 0 ? QString() : rest.mid(blank + 1);
    // A point joined to the code went with it; this drops one standing apart, as in "Таблица 5 .
    // Земля", which gives "Земля".
    while (rest.startsWith(u'.') || rest.startsWith(u' '))
        rest.remove(0, 1);
    return rest;
}

bool WriteRegionFile(const QString& path, const std::vector<Entry>& entries)
{
    QByteArray out;
    const auto line = [&out](const QStringList& fields) {
        QByteArray bytes = CodePage::toOem(fields.join(u'\t'));
        bytes.replace('\xCD', '?');
        out += bytes + "\r\n";
    };
    QStringList kinds; // the heading kinds in the order first met
    for (const Entry& e : entries) {
        const QString kind = e.kind.left(1);
        if (kind == u"T") {
            const QString first = e.rates.empty() ? QString() : e.rates.front().kod;
            // "01-01-001-02" gives "01-01-001"; a code without a hyphen is taken whole, and a
            // table without rates gets none. TableTitle removes the code held in the name, so that
            // it is not printed twice.
            const QString code = first.contains(u'-') ? first.left(first.lastIndexOf(u'-')) : first;
            line({QStringLiteral("K"),
                  field(QStringLiteral("ТАБЛИЦА ") + (code.isEmpty() ? QString() : code + QStringLiteral(". ")) +
                        TableTitle(e.name))});
            if (!e.rates.empty() && !e.rates.front().unit.isEmpty())
                line({QStringLiteral("#"), QString(), field(QStringLiteral("ИЗМЕРИТЕЛЬ: ") + e.rates.front().unit)});
        } else {
            if (!kinds.contains(kind))
                kinds << kind;
            // The index stops at 9, so the tenth kind and those after it share "J". Kinds S, R, S
            // give A, B, A. Tables are handled above and take no letter.
            const int level = std::min<int>(int(kinds.indexOf(kind)), 'J' - 'A');
            line({QString(QChar(u'A' + level)), field(e.name)});
        }
        for (const Rate& r : e.rates) {
            line({QStringLiteral("P"), field(r.kod), field(r.name), field(r.unit), money(r.direct), money(r.wages),
                  money(r.machines), money(r.machinistWages), money(r.materials), QStringLiteral("0"),
                  quantity(r.labour), quantity(r.machinistLabour)});
            // A missing price leaves its field and the cost empty but still present, so the
            // consumption stays the ninth field of the line.
            for (const Resource& res : r.resources)
                line({QStringLiteral("R"), field(res.kod), field(res.name), field(res.unit),
                      res.price ? money(*res.price) : QString(),
                      res.price ? money(*res.price * res.consumption) : QString(), QString(), QString(),
                      quantity(res.consumption)});
        }
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
}

namespace {

int fail(const QString& exchange, int code, const QString& reason)
{
    // A log that cannot be opened changes nothing for the caller, who gets the exit code either
    // way.
    QFile log(exchange + QStringLiteral("b8.log"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.write(CodePage::toAnsi(reason) + "\r\n");
    return code;
}

} // namespace

int Run(const QString& smrIn, RatePricer& pricer, const std::function<bool()>& cancelled)
{
    const QString smr = smrIn.endsWith(u'/') ? smrIn : smrIn + u'/';
    const QString exchange = smr + QStringLiteral("RAB/SBOR_PRN/");
    // Removed before anything can fail, so that a log found after the run speaks of this run.
    QFile::remove(exchange + QStringLiteral("b8.log"));
    QString reason;
    const std::optional<Info> info = ReadInfo(exchange + QStringLiteral("info.txt"), reason);
    if (!info)
        return fail(exchange, BadInput, reason);
    const QString region = nsPrintSbor::RegionFileName(info->rayon);
    if (region.isEmpty())
        return fail(exchange, BadInput, QStringLiteral("Код района не годится для имени файла: ") + info->rayon);
    const auto oglavl = ReadOglavl(exchange + QStringLiteral("oglavl.txt"), reason);
    if (!oglavl)
        return fail(exchange, BadInput, reason);
    std::vector<Entry> entries;
    // The try covers Open as well as Price, so an exception from either ends as BadBase. Nothing
    // has been written by then.
    try {
        if (!pricer.Open(*info, reason))
            return fail(exchange, BadBase, reason);
        for (const OglavlEntry& o : *oglavl) {
            Entry e{o.kind, o.name, o.breakBefore, {}};
            for (const QString& kod : o.codes) {
                // An empty function means that the run cannot be cancelled.
                if (cancelled && cancelled())
                    return fail(exchange, BadInput, QStringLiteral("Выпуск прерван"));
                std::optional<Rate> rate = pricer.Price(kod);
                if (!rate) {
                    const QString why = pricer.Failure();
                    return fail(exchange, BadBase,
                                why.isEmpty() ? QStringLiteral("Расценка не найдена в базе: ") + kod : why);
                }
                e.rates.push_back(std::move(*rate));
            }
            entries.push_back(std::move(e));
        }
    } catch (const std::exception& e) {
        // A table that does not read (DbfError and the like).
        return fail(exchange, BadBase, QString::fromUtf8(e.what()));
    }
    // The result of the read is not tested: a collection without a name does not fail the run.
    QString title;
    WIniFile().ReadString(exchange + QStringLiteral("info.ini"), QStringLiteral("Sbornik"), QStringLiteral("Name"),
                          title);
    // The workbook last: a run that fails leaves none.
    if (!WriteRegionFile(exchange + region, entries))
        return fail(exchange, WriteFailed, QStringLiteral("Ошибка при записи в файл: ") + exchange + region);
    const QString workbook = smr + QStringLiteral("RAB/gesnnorm.xls");
    if (!WriteGesnNorm(workbook, title, entries, info->hyphen)) {
        QFile::remove(exchange + region);
        return fail(exchange, WriteFailed, QStringLiteral("Ошибка при записи в файл: ") + workbook);
    }
    return Done;
}

} // namespace b8
