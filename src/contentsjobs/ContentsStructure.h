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

#include "contentsjobs/TNormContentsNode.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TCommonDLL;
class TDmBase;

namespace dbf {
class Field;
class Table;
} // namespace dbf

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

// The edition number of a packed RED field, read as atol reads its digits
// (0 when they begin with no number).
int EditionOf(const TCommonDLL& dll, const dbf::Field& red);

// "Таблица" and the prefix of the collection type for the edition
// ("Таблица ФЕР" for type 5 and 4500); "Таблица" alone when it has none.
QString GetTablePrefix(int type, int edition);

// The name fields of the table nodes: the name, prefix and code fields of
// n_tabl, in 1251 (windows) or 866.
struct TableNameFields {
    QString name, prefix, code;
    bool windows = false;
};
// The collection type of a key (TIP, SBOR padded to 3; OEM): 0 for none.
using CollectionTypeOf = std::function<int(const QByteArray& tip, const QByteArray& sbor)>;

// Fills the prefix and code fields of every table node (kind "T", base row
// with TIP, SBOR, TABL and ID) that lacks one of them. A name beginning with
// "таблица" is split (TDmBase::SplitNodeName): its lead becomes the prefix,
// its code the code and the rest the name, spread anew over the node's rows,
// the rows it no longer fills deleted while their letters follow each other
// (a lead or code longer than its field leaves the name and both fields
// empty). Another name stays; the code is the table's printable code
// without the type letter (two characters for types 8 and 15), the prefix
// "Таблица" with the collection prefix of the edition of the table's first
// position in o_poz (0 for a table without positions).
void ConvertTableNames(TDmBase& job, const TCommonDLL& dll, const QString& folder, const TableNameFields& fields,
                       const CollectionTypeOf& types);

// A collection node to add, with the root it goes under.
struct MissingCollectionNode {
    QByteArray id, root;
    TNormContentsNode node;
};
// The nodes (kind "S", ID = TIP+SBOR) of the rate collections of n_knig (a
// type letter, its base row) that contents, indexed on VID+ID, lacks: named
// "Сборник", the code without its type letter (without its first digit too
// for types 8 and 15 with three digits starting 1) and ".", then the
// collection's name from nameField (1251 when windows, else 866).
std::vector<MissingCollectionNode> MissingCollectionNodes(const TDmBase& job, dbf::Table& collections,
                                                          dbf::Table& contents, const QString& nameField, bool windows,
                                                          const CollectionTypeOf& types);

} // namespace contents_structure
