#include "indices/CcIndexReport.h"

#include "core/WDbfFile.h"
#include "indices/IndexLevels.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A4 upright, margins of 1 cm, 8 pt.
const char kDocumentStart[] = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n"
                              "\\paperw11906\\paperh16838\\margl567\\margr567\\margt567\\margb567\r\n";
const char kParagraph[] = "\\pard\\plain\\f0\\fs16 ";

// Cell widths in twips of the printable width 10772: code 0.14, region 0.1,
// name 0.45 (0.35 beside a region), each index 0.1.
constexpr int kCode = 1508, kRegion = 1077, kName = 4847, kNameBesideRegion = 3770, kIndex = 1077;

QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else {
            const int byte = CodePage::ansiByte(c);
            out += byte < 0 ? QByteArray("?") : "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        }
    }
    return out;
}

QByteArray tableRow(const QStringList& cells, const QList<int>& widths, bool bold)
{
    QByteArray row = "\\trowd\\trgaph57\\trleft0";
    int right = 0;
    for (int w : widths) {
        right += w;
        row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\c"
               "ellx" +
               QByteArray::number(right);
    }
    row += "\r\n\\pard\\plain\\intbl\\f0\\fs16";
    if (bold)
        row += "\\b";
    row += ' ';
    for (const QString& cell : cells)
        row += rtfText(cell) + "\\cell ";
    return row + "\\row\r\n";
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

QString CcIndexReport::MakeUniqueOutFileName(const QString& folder, const QString& base, const QString& ext)
{
    quint32 stamp = quint32(QDateTime::currentMSecsSinceEpoch());
    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        const QString path = folder + u'/' + base + u'_' + QString::number(stamp, 16).toUpper() + ext;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            return {}; // the folder cannot take a file
    }
    return {};
}

QString CcIndexReport::write(const QString& indexFile, const QString& outFolder, const char* outName)
{
    const QString path = StoredPath::resolve(indexFile);
    if (!QFileInfo(path).isFile())
        return {};
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path, 0))
        return {};
    const QString folder = StoredPath::resolve(outFolder);
    if (!QDir().mkpath(folder))
        return {};
    const QString document = MakeUniqueOutFileName(folder, QString::fromLatin1(outName), QStringLiteral(".rtf"));
    if (document.isEmpty())
        return {};

    QByteArray rtf = kDocumentStart;
    try {
        const bool regions = hasSeveralRayons(*table);
        const QList<int> widths = regions
                                      ? QList<int>{kCode, kRegion, kNameBesideRegion, kIndex, kIndex, kIndex, kIndex}
                                      : QList<int>{kCode, kName, kIndex, kIndex, kIndex, kIndex};
        QStringList heads = {QStringLiteral("Код"),
                             QStringLiteral("Наименование"),
                             QStringLiteral("Прямые затраты"),
                             QStringLiteral("Оплата труда"),
                             QStringLiteral("Эксплуатация машин"),
                             QStringLiteral("Материальные ресурсы")};
        if (regions)
            heads.insert(1, QStringLiteral("Район"));
        rtf += tableRow(heads, widths, true);
        bool first = true;
        for (table->First(); !table->Eof(); table->Next(), first = false) {
            const QString vid = text(*table, "VID");
            if (vid == QStringLiteral("r")) {
                const QString naim = text(*table, "NAIM").trimmed();
                if (!(first && m_titles.contains(naim)))
                    rtf += kParagraph + QByteArray("\\b ") + rtfText(naim) + "\\b0\\par\r\n";
                continue;
            }
            if (!isIndexRow(vid))
                continue;
            QStringList cells = {text(*table, "NORM").trimmed(), text(*table, "NAIM").trimmed()};
            if (regions)
                cells.insert(1, text(*table, "RAYON").trimmed());
            for (const char* field : {"IND_1", "IND_2", "IND_3", "IND_5"})
                cells << GetIndexText(text(*table, field));
            rtf += tableRow(cells, widths, false);
        }
    } catch (...) {
        QFile::remove(document);
        throw;
    }
    rtf += kParagraph + QByteArray("\\par\r\n}\r\n");

    QFile file(document);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rtf) != rtf.size()) {
        file.close();
        QFile::remove(document);
        return {};
    }
    return document;
}
