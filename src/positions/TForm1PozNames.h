#pragma once
// Look-ups of one position of the open base by its key through O_POZ_Table2
// (main row, TSTPR_IND): whether it exists, its source and alternative codes,
// unit, product code and determinant. They read only and show no box; a key
// not found gives false or an empty text. Only the cursor of O_POZ_Table2
// moves (its tag is put back where a look-up changes it).

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TForm1;

namespace dbf {
class Table;
}

class TForm1PozNames {
public:
    explicit TForm1PozNames(TForm1& form) : m_form(form) {}

    // The main row of the key exactly as given (no case change);
    // O_POZ_Table2 then stands on it. Requires O_POZ_Table2 on TSTPR_IND.
    bool FindPozInOPoz2(const PositionKey& key);
    bool GotoPozTable2(const PositionKey& key) { return FindPozInOPoz2(key); }
    // SRC_NORM / ALT_NORM of the main row (type letter upper-cased first),
    // decoded, not trimmed; empty without the field or the position.
    QString ReadSrcNorm(const PositionKey& key);
    QString ReadAltNorm(const PositionKey& key);
    // The unit name of the position's KEI (type letter upper-cased first).
    QString GetEdIzmPoz(const PositionKey& key);
    // KOD_OKP unpacked at twice the field's width, trimmed on the right.
    QString GetKodOKPPosition(const PositionKey& key);
    // OPR of the main row, trimmed (Latin H and K read as Н and К); empty
    // when blank or not found.
    QString GetOprText(const PositionKey& key);

private:
    // O_POZ_Table2 on the main row with the upper-cased type letter; null when not found.
    dbf::Table* mainRowUpper(const PositionKey& key);
    QString textField(const char* field, const PositionKey& key);

    TForm1& m_form;
};
