#pragma once
// Equipment of enlarged norms: a row of UKRUP\Oborud.dbf (tag TSTP_R_IND)
// makes a resource equipment of a norm.

#include "domain/PositionKey.h"

namespace dbf {
class Table;
}

class TForm1Oborud {
public:
    // Whether the table holds the pair: the norm's key as given, the
    // resource's type letter in upper case (as the table stores it). False
    // without a table, with a closed one or when the look-up fails; the
    // table's tag is put back.
    static bool IsOborudResurs(dbf::Table* table, const PositionKey& norm, const PositionKey& resurs);
};
