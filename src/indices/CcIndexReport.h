#pragma once
// CcIndexReport: the RTF documents of a file of current price indices, in
// three layouts.
//
// 1. The short form ("ind"): three entries a line (code, region when the
//    file holds several, the machine and materials indices), the headings
//    between the lines. The contents layout ("ind_o", "ind_t", "ind_e"):
//    numbered lines of the labour, machine and materials indices under the
//    file's headings, each section closed by its averages. The collections
//    layout ("ind_s"): a line a collection ("Сборник - <number>") of the
//    four indices, grouped by kind of work with the group's averages.
//    "i" and "z" records are index rows, "r" records headings; a first
//    heading that is one of the titles is not printed.
// 2. The table is one page of the report engine (A4 upright, margins of
//    1 cm, 8 pt Arial, header rows repeated on each page) written by its RTF
//    writer, with the page number in the footer, under a new name
//    <out>/<form>_<hex stamp>.rtf (MakeUniqueOutFileName); the output folder
//    is made when missing. A width is a fraction of the printable width
//    (10772 twips) cut to whole twips.
// 3. An average counts the values above 0.0001; a column with none shows
//    the empty text.
// 3. A missing index file or one that does not open gives an empty name and
//    writes nothing; a missing field throws the engine's error, and no
//    document is left. A document that cannot be written is removed after
//    the engine's box has named it (FailureShown()).

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CRTFFile;
namespace dbf {
class Table;
}

class CcIndexReport {
public:
    // The titles of index files, one call each, in the order of
    // indices::LevelNames().
    void AddTitle(const QString& name) { m_titles << name; }
    bool IsTitle(const QString& text) const { return m_titles.contains(text); }

    // The forms; each returns the full name of the document, empty on failure.
    QString WriteReport(const QString& indexFile, const QString& outFolder);
    QString WriteReportForOglavl(const QString& indexFile, const QString& outFolder);
    QString WriteReportForSbornik(const QString& indexFile, const QString& outFolder);
    QString WriteReportForTable(const QString& indexFile, const QString& outFolder);
    QString WriteReportForPosition(const QString& indexFile, const QString& outFolder);
    // The form of a print level (0 short, 1 contents, 2 collection, 3 table,
    // 4 each position); empty for another level.
    QString WriteLevel(int level, const QString& indexFile, const QString& outFolder);

    // The text a cell shows for a stored index text: empty for a text of
    // only "0" and "."; "0.00" when only zeros stand before the point (or
    // comma) and at least four zeros follow it; else the text.
    static QString GetIndexText(const QString& stored);
    // The number of a text ("," as "."; blanks and letters outside 7-bit
    // ASCII dropped); the default when it is no number.
    static double TextToNumber(const QString& text, double byDefault = 0);
    // Digits with at most one "." (or ","), a sign or point first; a text of
    // one character is a digit.
    static bool IsNumberText(const QString& text);
    // The value with n decimals, rounded half up on its shortest decimal
    // text (1.005 gives 1.01); a negative value keeps its sign in front, and
    // one that rounds to zero shows no sign.
    static QString FormatFixed(double value, int decimals);
    static bool IsIndexRow(const QString& vid) { return vid == u"i" || vid == u"z"; }
    // A fraction of the printable width in whole twips.
    static int Width(double fraction);
    // Whether the index rows carry more than one region; the table is left
    // at its first row.
    static bool HasSeveralRayons(dbf::Table& table);

    // Whether the last form failed in writing and its box was shown.
    bool FailureShown() const { return m_failureShown; }
    // The writer of the documents (tests make its writes fail).
    void SetWriterFactory(std::function<std::unique_ptr<CRTFFile>()> make) { m_makeWriter = std::move(make); }

private:
    QString write(const QString& indexFile, const QString& outFolder, const char* outName);

    QStringList m_titles;
    bool m_failureShown = false;
    std::function<std::unique_ptr<CRTFFile>()> m_makeWriter;
};
