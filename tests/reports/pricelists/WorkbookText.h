/*
 * Loads a saved workbook into plain structs so that tests can compare its cells, columns and
 * styles. readBook goes through the XML once and attaches each value to the newest style, sheet,
 * row or cell, so it relies on the elements being nested in the usual order. A cell keeps only the
 * id of its style, which XBook::style resolves afterwards. Failures to open or parse are recorded
 * as test failures, and the book read up to that point is still returned.
 */
#pragma once
// A workbook in XML Spreadsheet 2003 read back by an XML parser apart from
// the writer: its styles and sheets, each with its columns and the rows of
// cells (text, type, style, index, merges).

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace pricelist_test {

// The numbers are those of the attributes, with 0 for an absent one. An index of 0 therefore means
// that the cell simply follows the one before it.
struct XCell {
    QString text, type, style;
    int index = 0, mergeAcross = 0, mergeDown = 0;
};
struct XStyle {
    bool underline = false, bold = false, italic = false, bottom = false, top = false;
    QString interior;
    int size = 0;
};
// The lists widths and hidden get one entry for each Column element and so run in parallel.
struct XSheet {
    QString name;
    bool landscape = false;
    QString header;
    QList<int> widths;
    QList<bool> hidden;
    QList<QList<XCell>> rows;
};
struct XBook {
    QMap<QString, XStyle> styles;
    QList<XSheet> sheets;
    const XStyle& style(const XCell& c) const
    {
        // The function returns a reference, so the empty style for an unknown id has to outlive
        // the call; hence the static.
        static const XStyle none;
        auto it = styles.find(c.style);
        return it == styles.end() ? none : *it;
    }
};

inline XBook readBook(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader r(&f);
    XBook book;
    QString styleId;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        // An absent attribute gives an empty string, which the callers rely on: toInt then yields
        // 0 and a comparison with 1 yields false.
        const auto ss = [&](const char* name) {
            return a.value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QString::fromLatin1(name))
                .toString();
        };
        // The name is a view into the reader's current token, so it is compared before the reader
        // moves on.
        const QStringView n = r.name();
        if (n == u"Style") {
            // The id is remembered because Font, Border and Interior arrive later as elements of
            // their own and do not repeat it.
            styleId = ss("ID");
            book.styles[styleId] = {};
        } else if (n == u"Font" && !styleId.isEmpty()) {
            XStyle& s = book.styles[styleId];
            s.underline = !ss("Underline").isEmpty();
            s.bold = ss("Bold") == u"1";
            s.italic = ss("Italic") == u"1";
            s.size = ss("Size").toInt();
        } else if (n == u"Border" && !styleId.isEmpty()) {
            if (ss("Position") == u"Bottom")
                book.styles[styleId].bottom = true;
            if (ss("Position") == u"Top")
                book.styles[styleId].top = true;
        } else if (n == u"Interior" && !styleId.isEmpty()) {
            book.styles[styleId].interior = ss("Color");
        } else if (n == u"Worksheet") {
            book.sheets.append(XSheet());
            book.sheets.back().name = ss("Name");
        } else if (n == u"Column") {
            // The width is cut to a whole number, so 52.75 is kept as 52.
            book.sheets.back().widths << int(ss("Width").toDouble());
            book.sheets.back().hidden << (ss("Hidden") == u"1");
        } else if (n == u"Row") {
            book.sheets.back().rows.append(QList<XCell>());
        } else if (n == u"Cell") {
            XCell c;
            c.index = ss("Index").toInt();
            c.mergeAcross = ss("MergeAcross").toInt();
            c.mergeDown = ss("MergeDown").toInt();
            c.style = ss("StyleID");
            // The cell is added before its Data is read, so a cell without Data stays in the row
            // with an empty text and type.
            book.sheets.back().rows.back().append(c);
        } else if (n == u"Data") {
            XCell& c = book.sheets.back().rows.back().back();
            c.type = ss("Type");
            // This moves the reader to the end of Data. A child element inside it raises a reader
            // error, which ends the loop and is reported below.
            c.text = r.readElementText();
        } else if (n == u"Layout") {
            // Layout and Header take their attributes from the Excel namespace, where the helper
            // above does not look.
            book.sheets.back().landscape = a.value(QStringLiteral("urn:schemas-microsoft-com:office:excel"),
                                                   QStringLiteral("Orientation")) == u"Landscape";
        } else if (n == u"Header") {
            book.sheets.back().header =
                a.value(QStringLiteral("urn:schemas-microsoft-com:office:excel"), QStringLiteral("Data")).toString();
        }
    }
    // The loop also ends on malformed XML, so without this check a truncated file would pass for a
    // short workbook.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return book;
}

inline QStringList cellTexts(const QList<XCell>& row)
{
    QStringList out;
    for (const XCell& c : row)
        out << c.text;
    return out;
}

} // namespace pricelist_test
