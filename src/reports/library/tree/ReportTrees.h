#pragma once
// The elements of the report trees shared by the releases of additions: the
// contents attributes of a node (AddOglavElements), one norm element of a
// position read through a base reader (AddNormaElement) and the attributes of
// a collection's technical parts (AddTechPartAttributes).
//
// May call: contents' node rules and names, secondbase's WNormBase.

#include "core/CcReportElement.h"
#include "domain/PositionKey.h"
#include "reports/library/tree/VypuskTree.h"
#include "secondbase/WNormBase.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dbf {
class Table;
}

namespace reporttree {

struct OglavFlags {
    bool prefix = true; // TablePrefix in a table's Name
    bool code = true;   // TableKod
    bool name = true;   // the table's full name
    bool dot = true;    // "." after the code
    bool upper = false; // the table's Name in upper case
};

// The contents attributes of node `id` (its main row on IDR_IND): TablePrefix,
// TableKod, Name (a table: prefix, blank, code, ".", blank, full name as the
// flags ask; another node its full name), TableName (tables), ID, DED (`ded`
// when not empty, else the row's) and Type by the first letter of VID.
// Nothing when the node has no main row.
void AddOglavElements(dbf::Table& contents, CcReportElement& element, const OglavFlags& flags, const QByteArray& id,
                      const QByteArray& ded = QByteArray());
// The Type of a node kind (VID in 1251): "Razdel", "Table", "Sbornik", ...,
// "RazdelNone" for another letter or none.
QString OglavType(const QString& vid);

// AddTechPartAttributes (the technical parts of a collection): VypuskTree.h.

// One run of norm elements: the work composition of the last norm written.
struct NormElementRun {
    int kodGesn = 0;              // Kod: 0 the display code, 1 ALT_NORM, 2 SRC_NORM
    bool alwaysSostav = false;    // SostavRabot on every norm
    bool closedResources = false; // resources with an upper-case code too
    QString previousSostav;
};

// What a norm element is made of, as read through a base reader: the
// position's DED, display, alternative and source codes, name, unit, work
// composition and resource rows with their prices in the reader's region.
struct NormElementData {
    QString ded, kod, altNorm, srcNorm, naim, edIzm, sostav;
    std::vector<WNormBase::stRV> rows;
};
// The data of the current position of `base`.
NormElementData ReadNormElementData(WNormBase& base);
// Appends the norm element of `data` to `root`.
void AddNormaElement(CcReportElement& root, const NormElementData& data, NormElementRun& run);

// Appends to `root` the norm element of `key` read through `base` in its
// region: Type "Norm", DED, Kod, KodKLM (the display code), Name, EdIzm,
// SostavRabot (when it differs from the last one written, or always), then
// one "Res" element per resource row (Kod, KodKLM, Name, Rash, EdIzm) with a
// price child (Price1, Price2). False, with nothing added, when `base` has no
// such position.
bool AddNormaElement(CcReportElement& root, WNormBase& base, const PositionKey& key, NormElementRun& run);

} // namespace reporttree
