#pragma once
// The indicators of an enlarged norm in a document: the numbering
// dictionary Dop\Ukrup\ncs_f02_cena.dbf of the dictionaries folder
// (LoadPokazateliDict, read once an release), FindPokazatelDict and the
// indicator elements (AddPokazateliElements, Type "Pokazateli").

#include "attributes/TTechPokazatel.h"
#include "core/CcReportElement.h"

#include <QString>

#include <vector>

namespace reporttree {

using stPokazateli = TTechPokazatel::stPokazateli;
using stTX = TTechPokazatel::stTX;

// The dictionary's file under a dictionaries folder of this machine, found
// without regard to letter case.
QString PokazateliDictPath(const QString& dictFolder);
// Appends the dictionary's records (ID and NN; the other texts empty) in
// table order. False, the list as it was, when the table is missing or
// does not read.
bool LoadPokazateliDict(const QString& path, std::vector<stPokazateli>& list);
// The first record whose ID is `id` exactly: its NN and NN_PTM.
bool FindPokazatelDict(const std::vector<stPokazateli>& dict, const QString& id, QString& nn, QString& nnPtm);
// Appends an element a indicator to `norm`; kind 0 leaves out "0005",
// "0007" and "0009". `currentPrices`: the document's region has a base-price
// region, so the numbers come from VALUE_TEK.
void AddPokazateliElements(CcReportElement& norm, const std::vector<stPokazateli>& indicators,
                           const std::vector<stPokazateli>& dict, int kind, bool currentPrices);
// Appends an element (Type "TX") a constructive element of the norm.
void AddTXElements(CcReportElement& norm, const std::vector<stTX>& rows);

} // namespace reporttree
