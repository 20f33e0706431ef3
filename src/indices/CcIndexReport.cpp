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

namespace {

// Cell widths in twips of the printable width 10772: code 0.14, region 0.1,
// name 0.45 (0.35 beside a region), each index 0.1.
constexpr int kCode = 1508, kRegion = 1077, kName = 4847, kNameBesideRegion = 3770, kIndex = 1077;

// A4 upright, margins of 1 cm, 8 pt Arial, every cell framed.
void setUpPage(CtPage& page, const QList<int>& widths)
{
    page.PageParams().SetSize(11906, 16838);
    page.PageParams().SetMargins(567, 567, 567, 567);
    page.SetDefaultFont(0, "Arial", 16);
    page.DefaultBorders().SetAll(true, 1);
    for (int i = 0; i < widths.size(); ++i)
        page.SetColumnWidth(i, widths[i]);
}

void addTableRow(CtPage& page, const QStringList& cells, bool bold)
{
    const int n = page.RowCount();
    for (int i = 0; i < cells.size(); ++i) {
        CtCell& cell = page.Cell(n, i);
        cell.Text() = cells[i];
        cell.Font().SetBold(bold);
    }
}

void addHeading(CtPage& page, const QString& text)
{
    CtRow& row = page.Row(page.RowCount());
    row.SetTableRow(false);
    row.Cell(0).Text() = text;
    row.Cell(0).Font().SetBold(true);
}

QString text(dbf::Table& table, const char* field)
{
    QString value = table.FieldByName(field).AsText(dbf::TextCodec::Oem);
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

bool isIndexRow(const QString& vid)
{
    return vid == QStringLiteral("i") || vid == QStringLiteral("z");
}

// Whether the index rows carry more than one region.
bool hasSeveralRayons(dbf::Table& table)
{
    bool first = true;
    QString rayon;
    for (table.First(); !table.Eof(); table.Next()) {
        if (!isIndexRow(text(table, "VID")))
            continue;
        const QString r = text(table, "RAYON");
        if (first) {
            rayon = r;
            first = false;
        } else if (r != rayon) {
            return true;
        }
    }
    return false;
}

} // namespace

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
    for (const indices::IndexPrintLevel& l : indices::PrintLevels())
        if (l.level == level)
            return write(indexFile, outFolder, l.outName);
    return {};
}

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
        const bool regions = hasSeveralRayons(*table);
        const QList<int> widths = regions
                                      ? QList<int>{kCode, kRegion, kNameBesideRegion, kIndex, kIndex, kIndex, kIndex}
                                      : QList<int>{kCode, kName, kIndex, kIndex, kIndex, kIndex};
        setUpPage(page, widths);
        QStringList heads = {QStringLiteral("Код"),
                             QStringLiteral("Наименование"),
                             QStringLiteral("Прямые затраты"),
                             QStringLiteral("Оплата труда"),
                             QStringLiteral("Эксплуатация машин"),
                             QStringLiteral("Материальные ресурсы")};
        if (regions)
            heads.insert(1, QStringLiteral("Район"));
        addTableRow(page, heads, true);
        bool first = true;
        for (table->First(); !table->Eof(); table->Next(), first = false) {
            const QString vid = text(*table, "VID");
            if (vid == QStringLiteral("r")) {
                const QString naim = text(*table, "NAIM").trimmed();
                if (!(first && m_titles.contains(naim)))
                    addHeading(page, naim);
                continue;
            }
            if (!isIndexRow(vid))
                continue;
            QStringList cells = {text(*table, "NORM").trimmed(), text(*table, "NAIM").trimmed()};
            if (regions)
                cells.insert(1, text(*table, "RAYON").trimmed());
            for (const char* field : {"IND_1", "IND_2", "IND_3", "IND_5"})
                cells << GetIndexText(text(*table, field));
            addTableRow(page, cells, false);
        }
    } catch (...) {
        QFile::remove(document);
        throw;
    }

    std::unique_ptr<CRTFFile> writer = m_makeWriter ? m_makeWriter() : std::make_unique<CRTFFile>();
    bool written = writer->Open(page, document, false, false);
    written = written && writer->WriteHeaderFooter(page);
    written = written && writer->WritePage(page);
    written = writer->Close() && written;
    if (!written) {
        ShowOutFileFailure(*writer);
        m_failureShown = true;
        QFile::remove(document);
        return {};
    }
    return document;
}
