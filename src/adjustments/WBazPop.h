#pragma once
// WBazPop: the adjustments of the open base, Popravki\Dbp.dbf (code ranges)
// and Popravki\Obp.dbf (the adjustments), tag ID_IND on ID. The opening of a
// base opens both or neither; a base without them has no adjustments.
//
// A position key is the type letter followed by the collection, table and
// position, each padded with blanks to 3 bytes (a longer part kept whole), as
// stored: keys compare as bytes, so with packed parts collection 10 lies above
// collection 2.

#include "core/OpenBase.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <vector>

class WBazPop {
public:
    explicit WBazPop(OpenBase& base) : m_dbp(base, schema::TableId::Dbp), m_obp(base, schema::TableId::Obp) {}

    // One adjustment found for a position.
    struct stDiapason {
        QString KOD;
        QString NAIM;
        bool operator==(const stDiapason&) const = default;
    };

    QString Description = QStringLiteral("Класс WBazPop");

    dbf::Table* DbpTable() const { return m_dbp.get(); }
    dbf::Table* ObpTable() const { return m_obp.get(); }
    bool IsOpen() const { return m_dbp.Active() && m_obp.Active(); }

    // Opens both tables of the base on ID_IND, again when they are open (so
    // that tables made or replaced meanwhile are read afresh). A base lacking
    // one of them changes nothing and answers false; one that cannot be opened
    // leaves both closed.
    bool Open();
    void Close();

    // Appends the code and name of every adjustment one of whose ranges
    // (TIP_OT+SBOR_OT+TABL_OT+POS_OT to TIP_DO+SBOR_DO+TABL_DO+POS_DO, both
    // ends included) covers the key, ranges in ID_IND order, once per
    // covering range; a range whose ID has no adjustment is skipped. Returns
    // the number of entries the list then holds; 0 and nothing appended while
    // the tables are not open.
    int ReadList(const PositionKey& key, std::vector<stDiapason>& list);

    // The key of a position as the ranges are compared.
    static QByteArray MakeKey(const PositionKey& key);

private:
    TableSlot m_dbp;
    TableSlot m_obp;
};
