#pragma once
// WBazPop: the adjustments of the open base, Popravki\Dbp.dbf (code ranges)
// and Popravki\Obp.dbf (the adjustments), tag ID_IND on ID. The opening of a
// base opens both or neither; a base without them has no adjustments.

#include "core/OpenBase.h"

#include <QString>

class WBazPop {
public:
    explicit WBazPop(OpenBase& base)
        : m_dbp(base, schema::TableId::Dbp), m_obp(base, schema::TableId::Obp)
    {
    }

    QString Description = QStringLiteral("Класс WBazPop");

    dbf::Table* DbpTable() const { return m_dbp.get(); }
    dbf::Table* ObpTable() const { return m_obp.get(); }
    bool IsOpen() const { return m_dbp.Active() && m_obp.Active(); }

private:
    TableSlot m_dbp;
    TableSlot m_obp;
};
