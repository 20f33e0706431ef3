#pragma once
// CRTFFile: writes the pages of the table document (CtPage) as an RTF
// document in code page 1251 that a word processor opens as a Russian
// document: A4 or A3 pages, a grid table per page, the running title in
// the header and the page number in the footer.
//
// 1. Each row is assembled in memory and written with one write; the
//    document start and the header and footer are one write each.
// 2. The document is 7-bit text: RtfEscape writes every byte below 32, from
//    128 up, and "\", "{", "}" as "\'hh".
// 3. Numbers are unsigned decimals; a negative width is written as 0.
// 4. Contents-entry bookmarks are unique in a document: an id written
//    before (a copied cell) takes the next one not yet written.
// 5. A row without cells writes nothing, whether a table row or a plain
//    paragraph.
// 6. Only what differs from RTF's defaults is written (no border, top
//    alignment, no shading, left alignment, no spacing stay unsaid), a row's
//    definition once, a paragraph's properties only where they change, from
//    cell to cell and row to row. A line two cells share is written once: the
//    left side of a cell whose neighbour draws it as its right, and, in a table
//    with heading rows (their bottom lines stand above its rows on every page),
//    the top of a cell whose cell above, of the same edges, draws it as its
//    bottom. A merged cell draws the sides of its first cell over all its rows.
// 7. A table ends after kCellsATable cells at the next row that continues no
//    merge (a row kept with the next one waits, up to twice as many cells):
//    an empty paragraph one point high, then the table's heading rows again.
//    LibreOffice reads a table in a time that grows with the square of its
//    cells; tables of this size it reads in about a second each.
// Qt Core only; one thread.

#include "reportengine/COutFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

// The Windows-1251 bytes escaped for an RTF text.
QByteArray RtfEscape(QByteArrayView text);

class CRTFFile : public COutFile {
public:
    CRTFFile() = default;
    ~CRTFFile() override;

    bool WriteBegin(const CtPage& page, bool titlePage) override;
    // The header and footer groups; once, after Open and before the first page.
    bool WriteHeaderFooter(const CtPage& page);
    // Every row of the page, numbered from 0.
    bool WritePage(const CtPage& page) override;
    bool WriteEnd() override;
    // One row; appended to target when given, else written. The number and
    // the last-row flag are no longer written.
    bool WriteRow(const CtRow& row, int number, bool lastRow, QByteArray* target = nullptr);

    static QByteArray PageNumberParagraph();

private:
    static constexpr int kCellsATable = 8000;

    // A cell's place and the right and bottom sides it draws.
    struct Edge {
        std::int64_t left = 0, right = 0;
        CtBorder rightSide, bottom;
    };

    void appendRowDefinition(QByteArray& out, const CtRow& row, bool elideTops);
    Edge mergedAt(std::int64_t left, std::int64_t right) const;
    bool drawnAbove(std::int64_t left, std::int64_t right, const CtBorder& top) const;
    void appendParagraphProperties(QByteArray& out, const CtCell& cell);
    void appendCellRun(QByteArray& out, const CtCell& cell);
    void appendTocEntry(QByteArray& out, const CtItemTableOfContents& entry);
    void appendCharacterFormat(QByteArray& out, const CtFont& font);
    QByteArray tocIdentifier(const Str::CStr& id);
    void endTable();
    bool startsAnotherTable(const CtRow& row) const;
    void countRow(const CtRow& row, QByteArrayView written);

    QByteArray m_row;                     // the row being assembled
    std::vector<QByteArray> m_properties; // of each cell of a table row
    std::vector<QByteArray> m_groups;
    QSet<QByteArray> m_tocIds; // written in this document
    // The table being written: its cells, its heading rows as written.
    int m_tableCells = 0;
    int m_headingCells = 0;
    QByteArray m_headings;
    bool m_inHeadings = true;
    bool m_keepsWithNext = false;
    QByteArray m_paragraph; // the paragraph properties in force after the last row, empty when unknown
    unsigned char m_alignment = 0;
    int m_baseSize = -1; // of the document's character format
    std::vector<Edge> m_above, m_below;
    std::vector<Edge> m_merged; // the first cells of the vertical merges of the table // the cells of the row written
                                // last, of the row being written
};
