#pragma once
// "Текущих цен из файла формата КЛМ...": the current prices of a price file of
// the system's own format (a dBASE table with TIP, SBOR, TABL, POZ as the
// support library decomposes a code, C_1 and C_2 the two prices, optionally
// RAYON, and a description file of the same name with the extension ".ini"
// naming its regions) into the open base.
//
// 1. One region of the file, chosen in a list, into the current region; or,
//    when every region of the file is the base-price region of some region of
//    the base and the user agrees, each region of the file into every region
//    derived from it, each written by its own field names. The window's
//    current region is as before afterwards, also after a failure.
// 2. Rows are taken by a predicate on RAYON (its bytes, trailing blanks
//    aside): no filter text is made from the file's data.
// 3. The file must have TIP, SBOR, TABL, POZ, C2, C_2 and C_1 (read for every
//    row). A description file naming regions for a file without RAYON counts
//    as naming none: the whole file goes into the current region.
// 4. One write guard and one undo step for the run (its caption); ChangeCount
//    rises once when a price was written. A failure puts every record back
//    under one box. The price file is only read.
// 5. A price field whose text is no number ("*****" of a value that did not
//    fit, letters) leaves the stored price: a line of the protocol, shown
//    after the box. An empty one is 0; "nan", "inf" and numbers too large
//    are refused by the writer, the whole run put back.

#include "priceimport/TForm1ImportCena.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TForm1;

class ImportDialogPort;
class Protocols;
namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1ImportTekCena {
public:
    static const QString kCaption;   // the menu caption, the undo step
    static const QString kBadFile;   // the structure warning
    static const QString kAllRayons; // the question of the all-regions mode
    static const QString kListCaption;
    static const QString kOverwrite;
    static const QString kDone; // followed by the counts (TForm1ImportCena::DoneText)
    static const QString kLeftHeading;

    explicit TForm1ImportTekCena(TForm1& form) : m_form(form) {}

    // The number of resources written; -1 when nothing was imported
    // (cancelled, refused, or failed and put back).
    int ImportCenaFormatKLM1Click(ImportDialogPort& dialogs, Protocols& protocols);

    // The regions of a file: codes (trimmed) and the texts the list shows.
    struct FileRayons {
        QStringList codes;
        QStringList texts;
    };
    // From the description file when it names regions (and the file has
    // RAYON), else the distinct non-empty RAYON values in the order of their
    // first row, shown bare.
    static FileRayons ReadFileRayons(dbf::Table& file, const QString& iniPath);
    // The description file beside a price file.
    static QString IniPathOf(const QString& dbfPath);
    static bool CheckStructure(dbf::Table& file);

    // A field of the current row as text, every "," made "."; throws the
    // table layer's error for a missing field.
    static QString ReadCenaFieldText(dbf::Table& file, const char* field);
    // A price text as a number: trimmed, the C library's reading of a number
    // prefix (nothing readable: 0).
    static long double CenaValue(const QString& text);
    // A price text of the file: the empty text 0, a number (also "nan", "inf"
    // and one too large) its value; nullopt for any other text.
    static std::optional<long double> CenaNumber(const QString& text);

    // What the rows imported since the last ResetTally gave.
    struct Tally {
        int written = 0; // resources
        int changed = 0; // prices
        QStringList left;
    };
    const Tally& Counts() const { return m_tally; }
    void ResetTally() { m_tally = {}; }

    // The rows of the file (those of the region `rayon` when given, OEM bytes)
    // through the import step, added to the tally. The number of resources
    // written.
    int ImportTekCenaRows(dbf::Table& positions, dbf::Table& file, const std::optional<QByteArray>& rayon,
                          bool overwrite, std::optional<TForm1ImportCena::Soot> soot);

    // The all-regions mode: for every region of the base that has a
    // base-price region, in list order, the rows of that base-price region
    // into it. The number of resources written.
    int ImportTekCenaAllRayons(dbf::Table& positions, dbf::Table& file, bool overwrite,
                               std::optional<TForm1ImportCena::Soot> soot, ui::Feedback& progress);

private:
    TForm1& m_form;
    Tally m_tally;
};
