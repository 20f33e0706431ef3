#pragma once
// WResursDeltaK: the Delta and K values of resources of enlarged norms,
// UKRUP\ResDeltK.dbf of the open base (tags TSTP_IND, TSTP_R_IND). The
// opening of a base opens it, from the template
// <program>\Kalmora\Shablon\Ukrup\ResDeltK.dbf when the base has none.

#include "core/OpenBase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class WResursDeltaK {
public:
    explicit WResursDeltaK(OpenBase& base) : m_table(base, schema::TableId::ResDeltK) {}

    QString Description = QStringLiteral("Класс WResursDeltaK");

    dbf::Table* Table() const { return m_table.get(); }
    bool IsOpen() const { return m_table.Active(); }

    // Deletes the rows of a resource of a norm (TSTP_R_IND; keys as stored,
    // the resource's letter upper case). Nothing when the table is closed.
    void DeleteResurs(const QList<QByteArray>& norm, const QList<QByteArray>& resurs);

private:
    TableSlot m_table;
};
