#pragma once
// Representative resources: a material may name, in REP_KOD_TR of the
// materials price file ZEN\z_poz_c.dbf, the display code of a resource whose
// price change stands for its own. Bases without the field have none.

#include "domain/PositionKey.h"

#include <QByteArrayView>
#include <QString>

class TForm1;

namespace dbf {
class Table;
}

class TForm1ResursPredstavitel {
public:
    // What a typed representative code is in the open base.
    enum class KodState { Ok, Empty, Bad, NotFound, NotMaterial };
    // What reading a representative's cargo class gave.
    enum class ClassState { Ok, Empty, NotMaterial, NoPrices, NotFound };

    // Looks up through `materials` (a handle on z_poz_c.dbf); null: the
    // window's materials price table.
    explicit TForm1ResursPredstavitel(TForm1& form, dbf::Table* materials = nullptr);

    // The representative code of a material (key as stored, TIP in OEM), from
    // 866, not trimmed; empty for other kinds, without the field or the row.
    // Leaves the table on the key (TSTP_IND).
    QString GetKodPredstavitel(const PositionKey& key);
    // Whether some material names this material's display code as its
    // representative (one search on REPKOD_IND; the tag is put back).
    bool IsResursPredstavitel(const PositionKey& key);

    // The code split for the base kind (its first letter upper-cased) and
    // looked up in o_poz.dbf; NotMaterial only for a position found.
    KodState CheckKodPredstavitel(const QString& code);
    // CLASS of the representative's row in the materials price file, trimmed;
    // empty unless Ok (a file without the field gives Ok and an empty class).
    ClassState GetPredstavitelClass(const QString& code, QString& cls);

private:
    bool split(const QString& code, PositionKey& key) const;
    // The table when it is a material's key and the table has REP_KOD_TR.
    dbf::Table* materialsFor(QByteArrayView tip) const;

    TForm1& m_form;
    dbf::Table* m_materials;
};
