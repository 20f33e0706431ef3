/*
 * Turns a workbook held in memory into a price list file on disk and hands back its path. The
 * extension picks the writer. For .xls, the cell records are built first while their texts are
 * collected, then the globals that need those texts and the sheet sizes, and the finished stream
 * is wrapped in sectors. No state is kept between calls. A file that cannot be opened by the
 * writers here ends in a std::runtime_error.
 */
#pragma once
// Price lists written for the tests and benchmarks of the price import, in
// every format the reader takes: .xlsx and .csv through the workbook layer,
// SpreadsheetML and .xls (BIFF8 in a compound document, text cells through
// the shared string table) written here from a workbook in memory.

#include "platform/workbook/WorkbookFile.h"

#include <QFile>
#include <QString>
#include <QtEndian>

#include <map>
#include <stdexcept>
#include <vector>

namespace priceimport_test {

namespace biff {

// The low byte comes first whatever the host's byte order: 0x0600 is appended as 00 06.
inline void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
inline void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
// The length field has 16 bits, so data must stay below 65536 bytes. Without data a record is just
// its 4-byte head, which the sheet positions in writeXls count on.
inline void record(QByteArray& out, quint16 id, const QByteArray& data)
{
    put16(out, id);
    put16(out, quint16(data.size()));
    out += data;
}
// Writes neither length nor terminator. One QChar gives 2 bytes, so a count taken from
// QString::size() fits even where a character needs a surrogate pair.
inline QByteArray utf16(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        put16(b, c.unicode());
    return b;
}
inline QByteArray bof(quint16 kind)
{
    QByteArray d;
    put16(d, 0x0600);
    put16(d, kind);
    put16(d, 0x0DBB);
    put16(d, 0x07CC);
    put32(d, 0);
    put32(d, 0x0006);
    return d;
}

// The stream in a version 3 compound document (512-byte sectors, the FAT
// listed in the header and, past 109 sectors, in DIFAT sectors).
inline QByteArray compoundFile(QByteArray stream)
{
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD, kDif = 0xFFFFFFFC;
    // A compound document keeps streams shorter than the 4096 cutoff in a mini stream. None is
    // written here, so a short stream is filled with zeros until it belongs in ordinary sectors.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Taken before the padding to whole sectors, so that the directory gives the stream's length
    // without that padding.
    const qint64 size = stream.size();
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 data = quint32(stream.size() / 512);
    quint32 fat = 1, dif = 0;
    // The FAT also has to cover its own sectors and the DIFAT's, so it grows until it fits. With
    // 127 data sectors, one FAT sector has 128 entries for 127 + 1 + 1 = 129 sectors; a second
    // gives 256 for 130. The 110th FAT sector brings the first DIFAT sector.
    for (;;) {
        dif = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        const quint32 total = data + 1 + fat + dif;
        if (fat * 128 >= total)
            break;
        ++fat;
    }
    // These numbers rest on the order in which the parts are appended below: stream, directory,
    // FAT, DIFAT. Changing one without the other breaks the links.
    const quint32 dir = data, fat0 = data + 1, dif0 = fat0 + fat;
    std::vector<quint32> table(size_t(fat) * 128, kFree);
    // The stream lies in consecutive sectors: with 8 of them, entry 0 holds 1 and entry 7 holds
    // kEnd.
    for (quint32 i = 0; i < data; ++i)
        table[i] = i + 1 < data ? i + 1 : kEnd;
    table[dir] = kEnd;
    for (quint32 i = 0; i < fat; ++i)
        table[fat0 + i] = kFat;
    for (quint32 i = 0; i < dif; ++i)
        table[dif0 + i] = kDif;

    // The fields take 76 bytes and the 109 FAT positions 436, which makes exactly the 512 bytes
    // before sector 0.
    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    put16(header, 0x3E);
    put16(header, 3);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0);
    put32(header, fat);
    put32(header, dir);
    put32(header, 0);
    put32(header, 4096);
    put32(header, kEnd);
    put32(header, 0);
    put32(header, dif ? dif0 : kEnd);
    put32(header, dif);
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fat ? fat0 + i : kFree);

    QByteArray directory(512, '\0');
    // Fills one 128-byte entry. The name field has 64 bytes with its terminator, so a name has at
    // most 31 characters; its length is stored in bytes, 18 for "Workbook".
    auto entry = [&directory](int n, const QString& name, char type, quint32 child, quint32 start, quint32 length) {
        char* e = directory.data() + 128 * n;
        for (int k = 0; k < name.size(); ++k)
            qToLittleEndian<quint16>(name[k].unicode(), e + 2 * k);
        qToLittleEndian<quint16>(quint16((name.size() + 1) * 2), e + 64);
        e[66] = type;
        e[67] = 1;
        qToLittleEndian<quint32>(0xFFFFFFFF, e + 68);
        qToLittleEndian<quint32>(0xFFFFFFFF, e + 72);
        qToLittleEndian<quint32>(child, e + 76);
        qToLittleEndian<quint32>(start, e + 116);
        qToLittleEndian<quint32>(length, e + 120);
    };
    entry(0, QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    entry(1, QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, quint32(size));
    // The sector has room for four entries. The links of the two unused ones must not stay 0,
    // which is the number of the root entry.
    for (int n = 2; n < 4; ++n) {
        char* e = directory.data() + 128 * n;
        qToLittleEndian<quint32>(0xFFFFFFFF, e + 68);
        qToLittleEndian<quint32>(0xFFFFFFFF, e + 72);
        qToLittleEndian<quint32>(0xFFFFFFFF, e + 76);
    }

    QByteArray file = header + stream + directory;
    for (quint32 v : table)
        put32(file, v);
    // Each DIFAT sector holds 127 FAT positions and the number of the next DIFAT sector. The first
    // goes on at FAT sector 109, the second at 236.
    for (quint32 i = 0; i < dif; ++i) {
        for (quint32 k = 0; k < 127; ++k) {
            const quint32 n = 109 + i * 127 + k;
            put32(file, n < fat ? fat0 + n : kFree);
        }
        put32(file, i + 1 < dif ? dif0 + i + 1 : kEnd);
    }
    return file;
}

} // namespace biff

// A BIFF8 workbook: every sheet's cells (texts through the shared strings,
// numbers as such, booleans as numbers 1 and 0), at most 65536 rows.
inline void writeXls(const workbook::Workbook& book, const QString& path)
{
    using namespace biff;
    // The map finds the index of a text and the vector keeps the texts in index order. They must
    // grow together, because a cell record holds only the index.
    std::map<QString, quint32> strings;
    std::vector<QString> order;
    quint32 textCells = 0;
    std::vector<QByteArray> sheets;
    for (int s = 0; s < book.sheetCount(); ++s) {
        const workbook::Sheet& sheet = book.sheet(s);
        QByteArray body;
        record(body, 0x0809, bof(0x0010));
        QByteArray dims;
        // The upper bounds are one past the last zero-based index, which equals the last one-based
        // number: rows 1 to 3 give 0 and 3.
        put32(dims, 0);
        put32(dims, quint32(sheet.lastRow()));
        put16(dims, 0);
        put16(dims, quint16(sheet.lastColumn()));
        put16(dims, 0);
        record(body, 0x0200, dims);
        sheet.forEachCell([&](int r, int c, const workbook::Value& v) {
            QByteArray d;
            put16(d, quint16(r - 1));
            put16(d, quint16(c - 1));
            put16(d, 15);
            if (v.type() == workbook::Value::Type::Text) {
                // For a repeated text emplace changes nothing and returns the index given at its
                // first use.
                auto [it, added] = strings.emplace(v.text(), quint32(order.size()));
                if (added)
                    order.push_back(v.text());
                put32(d, it->second);
                ++textCells;
                record(body, 0x00FD, d);
            } else {
                const double n = v.type() == workbook::Value::Type::Number ? v.number() : (v.boolean() ? 1 : 0);
                char bytes[8];
                qToLittleEndian(n, bytes);
                d.append(bytes, 8);
                record(body, 0x0203, d);
            }
        });
        record(body, 0x000A, {});
        sheets.push_back(body);
    }

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 1200);
    record(globals, 0x0042, codepage);
    // Cell records name format 15, so all sixteen must be written, with the one for cells last.
    for (int i = 0; i < 16; ++i) {
        QByteArray xf(20, '\0');
        if (i < 15)
            qToLittleEndian<quint16>(0xFFF5, xf.data() + 4); // style records
        else
            qToLittleEndian<quint16>(0x0001, xf.data() + 4);
        record(globals, 0x00E0, xf);
    }
    // The shared strings, continued at string boundaries.
    QByteArray sst;
    // Text cells first, then distinct texts: cells a, b, a give 3 and 2.
    put32(sst, textCells);
    put32(sst, quint32(order.size()));
    quint16 id = 0x00FC;
    for (const QString& s : order) {
        QByteArray item;
        put16(item, quint16(s.size()));
        item.append('\x01');
        item += utf16(s);
        // A BIFF8 record carries at most 8224 bytes of data. The two counts stand only in the
        // first record; those after it hold strings alone, under the continuation id.
        if (sst.size() + item.size() > 8224) {
            record(globals, id, sst);
            id = 0x003C;
            sst.clear();
        }
        sst += item;
    }
    record(globals, id, sst);
    // Sheet positions: after the globals' sheet records and their EOF.
    qint64 namesSize = 0;
    for (int s = 0; s < book.sheetCount(); ++s)
        namesSize += 4 + 8 + 2 * book.sheet(s).name().size();
    // Positions count from the start of the stream. A sheet record's size is known beforehand, 24
    // bytes for a six-letter name, and the last 4 bytes are the EOF record, so the first position
    // can be worked out before the records exist.
    qint64 at = globals.size() + namesSize + 4;
    QByteArray names;
    for (int s = 0; s < book.sheetCount(); ++s) {
        QByteArray d;
        put32(d, quint32(at));
        d.append('\0');
        d.append('\0');
        d.append(char(book.sheet(s).name().size()));
        d.append('\x01');
        d += utf16(book.sheet(s).name());
        record(names, 0x0085, d);
        at += sheets[size_t(s)].size();
    }
    QByteArray stream = globals + names;
    record(stream, 0x000A, {});
    for (const QByteArray& body : sheets)
        stream += body;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(compoundFile(stream)) < 0)
        throw std::runtime_error("cannot write the .xls fixture");
}

// SpreadsheetML 2003 with every cell under its row and column index.
inline void writeSpreadsheetMl(const workbook::Workbook& book, const QString& path)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<Workbook "
                                 "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                 "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n");
    for (int s = 0; s < book.sheetCount(); ++s) {
        const workbook::Sheet& sheet = book.sheet(s);
        xml += QStringLiteral("<Worksheet ss:Name=\"%1\"><Table>\n").arg(sheet.name().toHtmlEscaped());
        int row = 0;
        sheet.forEachCell([&](int r, int c, const workbook::Value& v) {
            // A row element is opened when the row number changes, so this relies on cells
            // arriving row by row; row 0 means that none is open yet.
            if (r != row) {
                if (row)
                    xml += QStringLiteral("</Row>\n");
                xml += QStringLiteral("<Row ss:Index=\"%1\">").arg(r);
                row = r;
            }
            const bool number = v.type() == workbook::Value::Type::Number;
            // The cell text goes in last, so that a "%1" inside it is not taken for a place to
            // fill. Values other than numbers, booleans included, are written as String.
            xml += QStringLiteral("<Cell ss:Index=\"%1\"><Data ss:Type=\"%2\">%3</Data></Cell>")
                       .arg(c)
                       .arg(number ? QStringLiteral("Number") : QStringLiteral("String"))
                       .arg(v.toText().toHtmlEscaped());
        });
        if (row)
            xml += QStringLiteral("</Row>\n");
        xml += QStringLiteral("</Table></Worksheet>\n");
    }
    xml += QStringLiteral("</Workbook>\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
        throw std::runtime_error("cannot write the SpreadsheetML fixture");
}

// The workbook as <folder>/<name>.<extension>: xlsx, xls, xml or csv (the
// active sheet only). The path written.
inline QString writePriceList(const workbook::Workbook& book, const QString& folder, const QString& name,
                              const QString& extension)
{
    // The extension is compared case-sensitively, and anything but "xls" and "xml" goes to the
    // workbook layer. The folder must already exist for the two writers here.
    const QString path = folder + u'/' + name + u'.' + extension;
    if (extension == u"xls")
        writeXls(book, path);
    else if (extension == u"xml")
        writeSpreadsheetMl(book, path);
    else
        workbook::save(book, path);
    return path;
}

} // namespace priceimport_test
