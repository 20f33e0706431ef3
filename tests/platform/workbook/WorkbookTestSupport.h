/*
 * Builds workbook files for the tests from parts held in memory and reads them back for
 * comparison. Parts travel as ordered lists of name and content: xlsxParts makes such a list,
 * writeZip stores it and readZip returns it in archive order, so a test can compare a package
 * before and after a change. Compound documents are built byte by byte in one array instead. The
 * two printing functions let a failed expectation show strings and cell values as readable text.
 */
#pragma once
// Fixture helpers of the workbook tests: committed fixture files, hand-made
// zip packages and compound documents, and cell-by-cell comparison.

#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QtEndian>

#include <zip.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

namespace workbook {
// Has to stand in the namespace of Value: googletest finds PrintTo by argument-dependent lookup.
inline void PrintTo(const Value& v, std::ostream* os)
{
    // Indexed by the numeric value of the type, so the order must follow the enumerators, and a
    // fifth type needs a name here.
    static const char* const kTypes[] = {"empty", "text", "number", "boolean"};
    *os << kTypes[int(v.type())] << ' ' << v.toText().toStdString();
}
} // namespace workbook

namespace workbook_test {

inline QString fixture(const QString& name)
{
    return QStringLiteral(WORKBOOK_FIXTURES "/") + name;
}

// Writes a zip archive of the given parts (name, content).
inline void writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    int err = 0;
    // ZIP_TRUNCATE drops whatever an existing file held, so the archive has exactly the given
    // parts.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : parts) {
        // zip_source_buffer keeps the pointer until zip_close: copy into the source.
        void* copy = malloc(size_t(content.size()));
        memcpy(copy, content.constData(), size_t(content.size()));
        // The last argument hands the copy to libzip, which releases it with free(); that is why
        // it comes from malloc and not from new.
        zip_source_t* source = zip_source_buffer(zip, copy, zip_uint64_t(content.size()), 1);
        ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written only here, when libzip reads the sources added above.
    ASSERT_EQ(zip_close(zip), 0);
}

// The parts of a zip archive (name, content) in the archive's order.
inline QList<std::pair<QString, QByteArray>> readZip(const QString& path)
{
    QList<std::pair<QString, QByteArray>> parts;
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip) {
        // ASSERT macros need a void function, so the failure is recorded by hand and an empty list
        // returned.
        ADD_FAILURE() << "not a zip archive: " << path.toStdString();
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        // Sized to the uncompressed length beforehand, as zip_fread fills a given buffer. An entry
        // that cannot be opened stays in the list as zero bytes.
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        EXPECT_NE(f, nullptr) << st.name;
        if (f) {
            EXPECT_EQ(zip_fread(f, bytes.data(), st.size), zip_int64_t(st.size)) << st.name;
            zip_fclose(f);
        }
        parts.append({QString::fromUtf8(st.name), bytes});
    }
    // Closes the archive without writing anything to it.
    zip_discard(zip);
    return parts;
}

// The parts of a minimal .xlsx around one sheet XML and shared strings.
inline QList<std::pair<QString, QByteArray>> xlsxParts(const QByteArray& sheetData,
                                                       const QByteArray& sharedStrings = {})
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The sheet's target is absolute and has a ".." step: it must resolve to
    // xl/worksheets/sheet1.xml. The shared strings' target is relative to xl/.
    QList<std::pair<QString, QByteArray>> parts = {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" +
                            rels +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                            "</Relationships>"},
        {"xl/workbook.xml", "<workbook " + ns +
                                "><sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rels +
             "/worksheet\" Target=\"/xl/worksheets/../worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rels +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.isEmpty())
        parts.append({"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedStrings + "</sst>"});
    return parts;
}

// A compound document (512-byte sectors: FAT in sector 0, directory in
// sector 1) whose directory lists the given streams.
inline QByteArray compoundDocument(const QStringList& streams)
{
    // The header takes the first 512 bytes, so sector n starts at 512 * (n + 1): the FAT at 512,
    // the directory at 1024.
    QByteArray file(512 * 3, '\0');
    char* h = file.data();
    memcpy(h, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0x3E, h + 24);
    qToLittleEndian<quint16>(3, h + 26);
    qToLittleEndian<quint16>(0xFFFE, h + 28);
    qToLittleEndian<quint16>(9, h + 30);
    qToLittleEndian<quint16>(6, h + 32);
    qToLittleEndian<quint32>(1, h + 44); // one FAT sector
    qToLittleEndian<quint32>(1, h + 48); // directory in sector 1
    qToLittleEndian<quint32>(4096, h + 56);
    qToLittleEndian<quint32>(0xFFFFFFFE, h + 60);
    qToLittleEndian<quint32>(0xFFFFFFFE, h + 68);
    // The header's list of FAT sectors: 109 entries from byte 76 end at 76 + 436 = 512. Only the
    // first is used and names sector 0.
    for (int i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i == 0 ? 0 : 0xFFFFFFFF, h + 76 + 4 * i);
    char* fat = h + 512;
    // 128 entries of 4 bytes fill the sector. Sector 0 is marked as FAT, sector 1 as the end of a
    // chain, the rest as free.
    for (int i = 0; i < 128; ++i)
        qToLittleEndian<quint32>(i == 0 ? 0xFFFFFFFD : i == 1 ? 0xFFFFFFFE : 0xFFFFFFFF, fat + 4 * i);
    QStringList entries = QStringList{QStringLiteral("Root Entry")} + streams;
    // A directory sector holds four entries of 128 bytes: the root and at most three streams.
    // Further names are dropped.
    for (int e = 0; e < entries.size() && e < 4; ++e) {
        char* d = h + 1024 + 128 * e;
        const QString& name = entries[e];
        for (int k = 0; k < name.size(); ++k)
            qToLittleEndian<quint16>(name[k].unicode(), d + 2 * k);
        // The length is in bytes and counts the closing zero: "Workbook" gives (8 + 1) * 2 = 18.
        // The name has 64 bytes, so 31 characters at most.
        qToLittleEndian<quint16>(quint16((name.size() + 1) * 2), d + 64);
        d[66] = e == 0 ? 5 : 2;
    }
    return file;
}

// Every cell of a is in b with the same value and the other way round.
inline void expectSameCells(const workbook::Sheet& a, const workbook::Sheet& b)
{
    // Counted up over a and down over b. The values prove a's cells are in b; a cell only in b
    // leaves the count at -1.
    int count = 0;
    a.forEachCell([&](int r, int c, const workbook::Value& v) {
        ++count;
        EXPECT_EQ(b.value(r, c), v) << a.name() << '!' << workbook::cellName(r, c) << ' ' << v.toText() << " / "
                                    << b.value(r, c).toText();
    });
    b.forEachCell([&](int, int, const workbook::Value&) { --count; });
    EXPECT_EQ(count, 0) << "cells in " << a.name();
}

} // namespace workbook_test
