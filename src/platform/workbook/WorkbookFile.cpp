// Tells a workbook file's format by its first bytes and dispatches to the
// reader or writer of that format.
//
// Signatures:
//   "PK\3\4", "PK\5\6"          zip package (.xlsx)
//   D0 CF 11 E0 A1 B1 1A E1     compound document: streams "Workbook"/"Book"
//                               are .xls; "EncryptedPackage" is an .xlsx
//                               encrypted with a password
//   "<" after a BOM and blanks  XML; SpreadsheetML when it names the namespace
//                               urn:schemas-microsoft-com:office:spreadsheet
//
// Compound document header (little endian): 30 u16 sector shift (9 or 12),
// 48 u32 first directory sector, 76 109 x u32 the first FAT sectors. Sector s
// starts at (s + 1) << shift; a directory entry is 128 bytes: 0 name in
// UTF-16 (64 bytes), 64 u16 name length in bytes with the terminator, 66 type
// (1 storage, 2 stream). The directory chain follows the FAT.

#include "platform/workbook/WorkbookFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace workbook {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFA; // and above: free, end, FAT and DIFAT marks

QStringList compoundStreamNames(QFile& file)
{
    QStringList names;
    file.seek(0);
    const QByteArray header = file.read(512);
    if (header.size() < 512)
        return names;
    const auto u32 = [](const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    const int shift = qFromLittleEndian<quint16>(header.constData() + 30);
    if (shift != 9 && shift != 12)
        return names;
    const int sectorSize = 1 << shift;
    const quint32 perSector = quint32(sectorSize / 4);
    const auto readSector = [&](quint32 s) {
        return file.seek(qint64(s + 1) << shift) ? file.read(sectorSize) : QByteArray();
    };
    const auto next = [&](quint32 s) -> quint32 {
        const quint32 fatIndex = s / perSector;
        if (fatIndex >= 109)
            return kEndOfChain;
        const quint32 fatSector = u32(header, 76 + int(fatIndex) * 4);
        if (fatSector >= kEndOfChain)
            return kEndOfChain;
        const QByteArray fat = readSector(fatSector);
        return fat.size() == sectorSize ? u32(fat, int(s % perSector) * 4) : kEndOfChain;
    };
    quint32 sector = u32(header, 48);
    for (int guard = 0; sector < kEndOfChain && guard < 4096; ++guard) {
        const QByteArray dir = readSector(sector);
        if (dir.size() != sectorSize)
            break;
        for (int at = 0; at + 128 <= sectorSize; at += 128) {
            const int length = qFromLittleEndian<quint16>(dir.constData() + at + 64);
            const char type = dir[at + 66];
            if (length >= 2 && length <= 64 && (type == 1 || type == 2)) {
                QString name(length / 2 - 1, Qt::Uninitialized);
                for (int k = 0; k < name.size(); ++k)
                    name[k] = QChar(qFromLittleEndian<quint16>(dir.constData() + at + 2 * k));
                names.append(name);
            }
        }
        sector = next(sector);
    }
    return names;
}

bool hasExtension(const QString& path, std::initializer_list<QStringView> extensions)
{
    const QString suffix = QFileInfo(path).suffix();
    for (QStringView e : extensions)
        if (suffix.compare(e, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

Format detectFormat(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw Error(Error::Kind::FileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::Kind::Unreadable, path, QStringLiteral("нет доступа"));
    const QByteArray head = file.read(64 * 1024);
    const bool csv = hasExtension(path, {u"csv", u"txt"});
    if (head.isEmpty()) {
        if (csv)
            return Format::Csv;
        throw Error(Error::Kind::Unreadable, path, QStringLiteral("файл пуст"));
    }
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return Format::Xlsx;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        const QStringList streams = compoundStreamNames(file);
        if (streams.contains(QStringLiteral("EncryptedPackage")))
            throw Error(Error::Kind::Encrypted, path);
        if (streams.contains(QStringLiteral("Workbook")) || streams.contains(QStringLiteral("Book")))
            return Format::Xls;
        throw Error(Error::Kind::Unsupported, path, QStringLiteral("это не книга Excel"));
    }
    QByteArrayView text(head);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    text = text.trimmed();
    if (text.startsWith("<") && head.contains("urn:schemas-microsoft-com:office:spreadsheet"))
        return Format::SpreadsheetMl;
    if (csv)
        return Format::Csv;
    throw Error(Error::Kind::Unsupported, path);
}

std::unique_ptr<Workbook> load(const QString& path, const ReadLimits& limits)
{
    switch (detectFormat(path)) {
    case Format::Xlsx:
        return readXlsx(path, limits);
    case Format::Xls:
        return readXls(path);
    case Format::SpreadsheetMl:
        return readSpreadsheetMl(path);
    case Format::Csv:
        return readCsv(path);
    }
    throw Error(Error::Kind::Unsupported, path);
}

void save(const Workbook& book, const QString& path)
{
    if (hasExtension(path, {u"xlsx"}))
        writeXlsx(book, path);
    else if (hasExtension(path, {u"csv"}))
        writeCsv(book, path);
    else
        throw Error(Error::Kind::Unsupported, path, QStringLiteral("книга записывается только в .xlsx и .csv"));
}

} // namespace workbook
