#pragma once
// The technical parts of a base: HTML documents in its folder TT\ (each with
// an optional companion folder "<name>.files" of pictures and styles), found
// either through the index TT\tt.dbf (code ranges OT..DO, the document
// FILENAME, its title NAME and an anchor LINK) or, without the index, one
// document a collection named after the collection's code.
//
// 1. Nothing here draws or writes; the viewer TTechTDialog1 shows what these
//    answer.
// 2. A document name comes from base data: only a plain file name inside the
//    folder TT\ is taken (no separators, no "..", no drive); anything else is
//    "not found". Names resolve without regard to letter case.
// 3. Texts of the index are OEM; NAME and FILENAME are handed on as stored.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class TCommonDLL;
class TForm1;

class TTechTParts {
public:
    // One found part: FILENAME, NAME and LINK of a row as stored (LINK empty
    // when the table has no such field).
    struct Param1 {
        QByteArray FILENAME, NAME, LINK;
        bool operator==(const Param1&) const = default;
    };

    // The scale list of the viewer, its items and their zoom factors.
    static constexpr int kScaleCount = 6;
    static QString ScaleText(int index);
    static float ScaleFactor(int index);
    // Scale of section TTechTDialog1 of the settings file; a value outside
    // the list (or none) is 0, "100%".
    static int ReadScale(const QString& iniFile);
    static void WriteScale(const QString& iniFile, int index);

    // Without the support library no code splits and no kind letter is known.
    explicit TTechTParts(const TCommonDLL* dll) : m_dll(dll) {}

    // The parts whose range holds the code, in record order; 0 when the table
    // cannot be opened or the code does not split for the base kind (the
    // first character of baseType). With alt the look-up is
    // FindTechPartsByAltKod's.
    int FindTechParts(const QString& ttFile, const QString& code, const QString& baseType, std::vector<Param1>& parts,
                      bool alt) const;
    // The parts whose OT..DO holds the code as natural-order code keys (runs
    // of digits compare as numbers).
    static int FindTechPartsByAltKod(const QString& ttFile, const QString& code, std::vector<Param1>& parts);

    // The index of a base folder (stored form, trailing separator).
    static QString TTFile(const QString& pathNB);
    // The document of a row: FILENAME (OEM, trimmed) with its extension made
    // ".htm", inside TT\ of the base; nullopt when the name is not a plain
    // file name or no such file exists.
    static std::optional<QString> DocumentOfRow(const QString& pathNB, const QByteArray& fileName);
    // The file name of a collection's part: its code with the type letter
    // replaced by the price-file kind letter; for a base of type "M" the
    // first "." becomes "_".
    QString SbornikFileName(const QString& kodSbornik, const QString& baseType) const;
    // The document of a collection's part; nullopt when there is none.
    std::optional<QString> DocumentOfSbornik(const QString& pathNB, const QString& kodSbornik,
                                             const QString& baseType) const;

    // The TT\ folder of a base on this machine.
    static QString TTFolder(const QString& pathNB);
    // A file the viewer may load for a document of TT\ (a picture, a style,
    // another document): the native path when it lies inside ttFolder (letter
    // case aside, links followed), else nullopt.
    static std::optional<QString> ResourceInside(const QString& ttFolder, const QString& localPath);
    // The text of an HTML document by the charset its head names (windows-1251
    // and cp866 through the code pages; others as Qt reads HTML).
    static QString DecodeHtml(const QByteArray& bytes);

    // One collection of ZEN\n_knig.dbf as the viewer lists it.
    struct Sbornik {
        QString Kod, Naim;
        QString Item() const { return Kod + QStringLiteral(": \"") + Naim + u'"'; }
    };
    // The collections of a base in TS_IND order (main rows only), their codes
    // made for the base type; the current collection of the main window is
    // left alone. Empty when the table cannot be opened.
    static QList<Sbornik> ListSborniki(TForm1& form, const QString& pathNB, const QString& baseType);

private:
    const TCommonDLL* m_dll;
};
