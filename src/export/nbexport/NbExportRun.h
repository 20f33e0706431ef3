#pragma once
// RunNbExport: the whole-base export run over the tables of an open base. It
// picks the positions of the range and the kind in TSTPR_IND order (main
// rows only; the range by adjustments: those a code range of an adjustment
// of Popravki/Dbp.dbf covers, both ends included, as the adjustments list of
// a position compares them), fills the exporter's record of each from n_knig, n_tabl, o_poz
// and sostav, and writes it: SetBaseType, OpenOutput once, per position the
// record, WriteNorm and ClearNorm, then CloseOutput. The feedback steps once a
// position; a cancel ends the run before the next one and nothing is closed,
// so the exporter keeps no partial file.

#include "export/nbexport/TBaseNbExport.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>

namespace ui {
class Feedback;
}

namespace nbexport {

// The export range, as "TekSbornikCheck" stores it.
enum class NbRange {
    WholeBase = 0,
    Collection = 1,
    ContentsBranch = 2,
    Adjustments = 3,
    Position = 4,
    RateCategories = 5,
    ResourceCategories = 6
};
// The export kind: unit rates, ГЭСН norms, resources, resource prices, machines.
enum class NbKind { SingleNorm = 0, Gesn = 1, Res = 2, ResPrice = 3, Machine = 4 };

struct TNbExportRun {
    QString tablesFolder; // the base's ZEN folder
    char baseType = 'G';
    NbRange range = NbRange::Collection;
    NbKind kind = NbKind::SingleNorm;
    // The current position as stored (TIP, SBOR, TABL, POZ: 1 + 3 + 3 + 3
    // bytes); its first 4 bytes name the current collection.
    QByteArray currentKey;
    // The current contents node (ID as stored) of the range by contents: the
    // positions bound to it or to a node below it. With the book showing
    // collections (its variant 1) that range is the current collection.
    QByteArray currentNode;
    bool contentsShowsCollections = false;
    // The base's units table (WEdIzm::GetFileName); empty: Ei1.dbf beside
    // the ZEN folder, when there.
    QString unitsFile;
    bool korzinaResurs = false; // basket positions (STATUS "К") too
    bool zayavkaResurs = false; // requested positions (STATUS "З") too
    QString target;
    bool singleFile = true;
    // Fills what the folder's tables do not give (resources with names and
    // units, labour, prices by zone; the printed code of a base of type "4"
    // or "M", which needs the support library) from the open base: called once a
    // position with its stored key after the run's own fields, before
    // WriteNorm. Its EBaseLocExcept ends the run as the exporter's own do.
    // None: those stay empty.
    std::function<void(const QByteArray& key, TBaseNbExport& exporter)> fillRecord;
};

// The type letters of the resource categories: С, Х, П, Ж, З.
bool IsResourceLetter(QChar tip);
// The type letters of the rate categories: Е, Ц, Р, К, У, Э, Б, Т.
bool IsRateLetter(QChar tip);
// True when the kind exports positions of the type letter: unit rates and
// ГЭСН norms the rate letters, resources the resource letters, resource prices З, С, Х,
// machines Х.
bool KindKeeps(NbKind kind, QChar tip);

// The printed code "Е01-01-001-01" as the record's codes: the collection
// before the first "-", the table before the last, the position whole.
void SetPrintedCode(TBaseNbExport& exporter, const QString& kod);

enum class NbRunResult { Done, Canceled };

// Throws EBaseLocExcept with the text to show: a missing table or the
// exporter's own failures.
NbRunResult RunNbExport(const TNbExportRun& run, TBaseNbExport& exporter, ui::Feedback& feedback);

} // namespace nbexport
