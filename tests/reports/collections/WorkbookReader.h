/*
 * Fills a Book in one forward pass, attaching what it meets to the sheet, row, cell or style
 * opened last, so the order of elements in the file matters. Cells keep just the ID of their
 * style, and Book::style resolves it afterwards. Element and attribute names are compared without
 * their prefix. A broken document still gives the part read so far, so a test should look at ok
 * before trusting the sheets.
 */
#pragma once
// A SpreadsheetML 2003 file read with QXmlStreamReader alone: the sheets in
// file order, their column widths, and every cell at the column it lands in
// (its ss:Index, else the column after its predecessor and what that one
// merges), with its merges and the style properties the tests look at.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace workbook_reader {

struct Style {
    QString horizontal, vertical;
    int rotate = 0;
    bool bold = false;
    QString fontName;
    double fontSize = 0;
    QStringList borders; // positions: Left, Right, Top, Bottom
};

struct Cell {
    int column = 0; // 1-based
    // Counts the extra columns and rows: MergeAcross 2 means a cell three columns wide.
    int mergeAcross = 0, mergeDown = 0;
    QString text, type, styleId;
    bool hasIndex = false;
};

struct Sheet {
    QString name;
    std::vector<double> widths;
    std::vector<std::vector<Cell>> rows;
    // The cell of a row at a column, or null.
    const Cell* at(size_t row, int column) const
    {
        if (row >= rows.size())
            return nullptr;
        // A column covered by a merged neighbour has no cell of its own and gives null. The
        // pointer is good as long as the row is not changed.
        for (const Cell& c : rows[row])
            if (c.column == column)
                return &c;
        return nullptr;
    }
};

struct Book {
    bool ok = false;
    QString error;
    QMap<QString, Style> styles;
    std::vector<Sheet> sheets;
    const Style& style(const Cell& c) const
    {
        // The method returns a reference, so the fallback for an unknown or empty style ID must
        // outlive the call.
        static const Style none;
        auto it = styles.find(c.styleId);
        return it == styles.end() ? none : *it;
    }
};

inline Book read(const QByteArray& bytes)
{
    Book book;
    QXmlStreamReader r(bytes);
    QString styleId;
    Cell* cell = nullptr;
    int column = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            const QString n = r.name().toString();
            // An absent attribute gives an empty string, which the number conversions below turn
            // into 0.
            const auto ss = [&](const char* name) {
                for (const QXmlStreamAttribute& x : a)
                    if (x.name() == QLatin1String(name))
                        return x.value().toString();
                return QString();
            };
            if (n == u"Style") {
                styleId = ss("ID");
                // Creates the entry, which the Alignment, Font and Border elements that follow
                // fill in through styleId.
                book.styles[styleId] = {};
            } else if (n == u"Alignment") {
                Style& s = book.styles[styleId];
                s.horizontal = ss("Horizontal");
                s.vertical = ss("Vertical");
                s.rotate = ss("Rotate").toInt();
            } else if (n == u"Font") {
                Style& s = book.styles[styleId];
                s.bold = ss("Bold") == u"1";
                s.fontName = ss("FontName");
                s.fontSize = ss("Size").toDouble();
            } else if (n == u"Border") {
                book.styles[styleId].borders << ss("Position");
            } else if (n == u"Worksheet") {
                book.sheets.push_back({});
                book.sheets.back().name = ss("Name");
            } else if (n == u"Column") {
                book.sheets.back().widths.push_back(ss("Width").toDouble());
            } else if (n == u"Row") {
                book.sheets.back().rows.push_back({});
                column = 0;
            } else if (n == u"Cell") {
                auto& row = book.sheets.back().rows.back();
                row.push_back({});
                // Taken after push_back, since growing the row may move its cells.
                cell = &row.back();
                const QString index = ss("Index");
                cell->hasIndex = !index.isEmpty();
                cell->column = cell->hasIndex ? index.toInt() : column + 1;
                cell->mergeAcross = ss("MergeAcross").toInt();
                cell->mergeDown = ss("MergeDown").toInt();
                cell->styleId = ss("StyleID");
                // With Index 3 and MergeAcross 2 this becomes 5, so a following cell without an
                // index lands at column 6.
                column = cell->column + cell->mergeAcross;
            } else if (n == u"Data" && cell) {
                cell->type = ss("Type");
                // Reads on to the end tag of Data. A child element inside it raises a reader
                // error, which ends the loop and leaves ok false.
                cell->text = r.readElementText();
            }
        }
    }
    book.ok = !r.hasError();
    book.error = r.errorString();
    return book;
}

} // namespace workbook_reader
