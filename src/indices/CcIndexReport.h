#pragma once
// CcIndexReport: the RTF documents of a file of current price indices, in
// the short form and the four extended forms.
//
// 1. Every form has one table layout here: a heading row per "r" record, a
//    row per "i" or "z" record (code, region when the file holds several,
//    name, the indices IND_1, IND_2, IND_3, IND_5); other kinds are passed
//    over, and so is a first record that carries one of the level names.
// 2. The document is written in code page 1251 under a new name
//    <out>/<form>_<hex stamp>.rtf; the output folder is made when missing.
// 3. A missing index file or one that does not open gives an empty name and
//    writes nothing; a missing field throws the engine's error, and no
//    document is left.

#include <QString>
#include <QStringList>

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
    // A new empty file <folder>/<base>_<hex stamp><ext>, the stamp the low 32
    // bits of the clock in milliseconds, counted up while the name is taken
    // (up to 1000 tries); empty when none could be made.
    static QString MakeUniqueOutFileName(const QString& folder, const QString& base, const QString& ext);

private:
    QString write(const QString& indexFile, const QString& outFolder, const char* outName);

    QStringList m_titles;
};
