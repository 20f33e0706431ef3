#pragma once
// The check of the base's machines or materials against the resource tables
// of printed collections ("Проверка ресурсов отсутствующих в печатном
// сборнике"): the codes of one column of the documents' tables, then every
// position of the kind whose display code none of them names, written to a
// workbook. The base is only read: its positions through a handle of the
// run's own, names, units and prices through the window's look-ups (the
// current record and region stay).
//
// Documents: ".rtf" read by RtfTables; ".doc" turned into RTF by the office
// program doctorf finds, refused with a box when there is none.

#include "checks/ResursDocCells.h"
#include "checks/RtfTables.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TForm1;

namespace workbook {
class Workbook;
}

namespace resursdoc {

using Kind = ResursDocCells::Kind;

// What the window shows while a run goes on; Pump lets the window paint.
class Status {
public:
    virtual ~Status() = default;
    virtual void Process(const QString& text) = 0; // lbProcStatus
    virtual void Counter(int count) = 0;           // stxtRecordCounter
    virtual void Code(const QString& code) = 0;    // stxtCode
    virtual void Pump() {}
};

// Whether the base's positions table opens; its box when it does not (the
// command opens no window then).
bool PositionsOpen(TForm1& form);

// The warnings of an incomplete input; false after one was shown.
bool CheckInput(QChar baseLetter, bool anyTicked, const QString& firstCell);

// The codes of the tables whose first cell is firstCell (machines: cleaned,
// line breaks and runs of blanks made one blank; materials: trimmed), from
// their cells in `column`; appended to `codes`. Throws EBaseLocExcept for a
// code cell that fits no code rule.
void ReadTables(const std::vector<RtfTables::Table>& tables, const QString& firstCell, int column, Kind kind,
                QStringList& codes, Status& status);

// One row of the result: a position of the kind that no document names.
struct MissingRow {
    QString code, name, unit;
    long double price2 = 0; // machinists' wage / wholesale price
    long double price1 = 0; // operating cost / estimate price
};

// The positions of the kind (first rows, in the order of TSTPR_IND) whose
// display code is not in `codes`. False when the positions table does not
// open (its box shown).
bool MissingResources(TForm1& form, Kind kind, const QSet<QString>& codes, std::vector<MissingRow>& rows,
                      Status& status);

// The workbook of the rows: style "Normal" Verdana 8, columns 1-5 of widths
// 12, 60, 10, 10, 10, the heading of the kind in row 1, prices as numbers,
// texts over 255 characters cut to 252 and "...".
void FillWorkbook(workbook::Workbook& book, Kind kind, const std::vector<MissingRow>& rows);
QString CutCellText(const QString& text);

// The document's RTF: read from an ".rtf", converted from a ".doc". Shows the
// box and answers false when it cannot be had.
using DocConverter = std::function<bool(const QString& docFile, QByteArray& rtf, QString& error)>;
bool ReadDocument(const QString& path, const DocConverter& convertDoc, QByteArray& rtf);

// The office program's conversion, with a time limit; empty without a converter.
DocConverter OfficeConverter();

// The documents of the chosen files' folder (that of the first): its ".rtf",
// then its ".doc" files (hidden and system ones too, no folders) as full
// paths, sorted by path text.
QStringList FolderDocuments(const QStringList& chosen);

struct RunInput {
    QChar baseLetter;
    QStringList files; // the ticked documents, in list order
    QString firstCell;
    Kind kind = Kind::Machines;
    int column = 1;
};

// One run of the window (bbtRunClick from the input check on): the codes of
// every document, the missing positions, the workbook written to a new
// temporary file and opened through the desktop. Shows its boxes; the last
// process text ("Обработка завершена", "Обработка не завершена" or the path
// of a document that could not be read) is left in the status. Answers the
// workbook's path, empty when none was written. inputChecked: the caller has
// run CheckInput already.
QString Run(TForm1& form, const RunInput& input, const DocConverter& convertDoc, Status& status,
            bool inputChecked = false);

} // namespace resursdoc
