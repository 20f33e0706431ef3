#pragma once
// WZamenaResurs: the replacement history of the open base, ZEN\r_zamena.dbf
// (tags TSTP_IND, TSTPIP_IND). The opening of a base opens it, from the
// template Kalmora\Shablon\Resurs\r_zamena.dbf when the base has none; this
// reader works on that table.

#include "core/OpenBase.h"

#include <QString>

class WZamenaResurs {
public:
    explicit WZamenaResurs(OpenBase& base) : m_table(base, schema::TableId::RZamena) {}

    QString Description = QStringLiteral("Класс WZamenaResurs");

    // The history table; null while it is not open.
    dbf::Table* Table() const { return m_table.get(); }
    bool IsOpen() const { return m_table.Active(); }

private:
    TableSlot m_table;
};
