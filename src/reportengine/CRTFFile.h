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
    // One row; appended to target when given, else written.
    bool WriteRow(const CtRow& row, int number, bool lastRow, QByteArray* target = nullptr);

    static QByteArray PageNumberParagraph();

private:
    void appendRowDefinition(QByteArray& out, const CtRow& row, int number, bool last);
    void appendParagraphProperties(QByteArray& out, const CtCell& cell);
    void appendCellRun(QByteArray& out, const CtCell& cell);
    void appendTocEntry(QByteArray& out, const CtItemTableOfContents& entry);
    void appendCharacterFormat(QByteArray& out, const CtFont& font);
    QByteArray tocIdentifier(const Str::CStr& id);

    QByteArray m_row; // the row being assembled
    QByteArray m_definition;
    std::vector<QByteArray> m_properties; // of each cell of a table row
    std::vector<QByteArray> m_groups;
    QSet<QByteArray> m_tocIds; // written in this document
};
