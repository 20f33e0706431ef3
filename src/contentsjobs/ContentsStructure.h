#pragma once
// The structure control of the contents rebuild: which defects the working
// contents and collections tables of a run have, as a mask. It changes nothing.
//
//   0x01 no table-code prefix field (0x04 with it)
//   0x02 no table-code field (0x04 with it)
//   0x04 a base row of a table node with an empty prefix or code
//   0x08 a base row with TIP, SBOR and TABL but no kind letter
//   0x10 an identifier of the old format
//   0x20 a row under one of the discarded roots УFFF and оFFF
//   0x40 a rate collection of n_knig without its collection node

#include <QString>

#include <cstdint>

class TDmBase;

namespace contents_structure {

enum : uint8_t {
    NoPrefixField = 0x01,
    NoCodeField = 0x02,
    TableNamesUnsplit = 0x04,
    NoKindLetter = 0x08,
    OldIds = 0x10,
    DiscardedRoots = 0x20,
    CollectionsWithoutNodes = 0x40,
};

// Under the stage "Контроль структуры НБ", seven steps. With NAIM_W in the
// contents the prefix and code fields are TABLPREF_W and TABL_KOD_W, else
// TABL_PREF and TABL_KOD.
uint8_t CheckStructure(TDmBase& job, const QString& workFolder);

// Whether a collection of n_knig (a rate type letter, its base row) has no
// node of kind "S" whose ID is its TIP and SBOR.
bool HasCollectionsWithoutNodes(TDmBase& job, const QString& workFolder);

// Gives every collection node (kind "S", ID = TIP+SBOR) the prefix of the
// first table of its collection in TIP, SBOR, TABL order (base rows of kind
// "T" with TIP, SBOR and TABL); its further rows take the same. A collection
// without such a table keeps its prefix. prefixField names the field.
void FillCollectionPrefixes(TDmBase& job, const QString& folder, const QString& prefixField);

} // namespace contents_structure
