#pragma once
// CcIndexReport: the RTF documents of a file of current price indices, in
// the short form and the four extended forms.
//
// 1. Every form has one table layout here: a heading row per "r" record, a
//    row per "i" or "z" record (code, region when the file holds several,
//    name, the indices IND_1, IND_2, IND_3, IND_5); other kinds are passed
//    over, and so is a first record that carries one of the level names.
// 2. The table is one page of the report engine (A4 upright, margins of
//    1 cm, 8 pt Arial, a grid) written by its RTF writer, with the page
//    number in the footer, under a new name <out>/<form>_<hex stamp>.rtf
//    (MakeUniqueOutFileName); the output folder is made when missing.
// 3. A missing index file or one that does not open gives an empty name and
//    writes nothing; a missing field throws the engine's error, and no
//    document is left. A document that cannot be written is removed after
//    the engine's box has named it (FailureShown()).

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CRTFFile;

class CcIndexReport {
public:
    // The level names, one call each, in the order of indices::LevelNames().
    void AddLevelName(const QString& name) { m_titles << name; }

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
