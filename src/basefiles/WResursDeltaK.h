#pragma once
// WResursDeltaK: the Delta and K values of resources of enlarged norms,
// UKRUP\ResDeltK.dbf of the open base (tags TSTP_IND, TSTP_R_IND, the latter
// active). The opening of a base opens it, from the template
// <program>\Kalmora\Shablon\Ukrup\ResDeltK.dbf when the base has none, and
// gives an older table DELTA_MAT and DELTA_ZPM. Without the table the reader
// answers "not found" and the delete does nothing.

#include "core/OpenBase.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QString>

class WResursDeltaK {
public:
    explicit WResursDeltaK(OpenBase& base) : m_table(base, schema::TableId::ResDeltK) {}

    QString Description =
        QStringLiteral("WResursDeltaK: Класс для работы с Delta и K для укрупненки в ресурсном расчете");

    dbf::Table* Table() const { return m_table.get(); }
    bool IsOpen() const { return m_table.Active(); }

    // Opens the table of the open base (boxes under the description); false
    // when it cannot be made, opened or given its later fields.
    bool Open();
    // Delta, K, Delta of materials and of machinists' wages of a resource of
    // a norm (keys as stored, the resource's letter upper case): false when
    // there is no row, with an empty Delta and K "1.0". A K below 1e-10 in
    // magnitude reads "1.0".
    bool ReadDelta(const PositionKey& norm, const PositionKey& resurs, QString& delta, QString& k, QString& deltaMat,
                   QString& deltaZpm) const;
    // Deletes the rows of a resource of a norm. Nothing when the table is closed.
    void DeleteResurs(const PositionKey& norm, const PositionKey& resurs);
    // false: closes the table, keeping its file; true: opens that file again.
    void CloseTable(bool reopen);
    // The same under the name the packing of the base tables calls it by:
    // false deactivates the table, true activates it again.
    void SetActive(bool active) { CloseTable(active); }
    void ReleaseTable() { m_table.Close(); }

private:
    TableSlot m_table;
    QString m_parked; // the file closed by CloseTable(false)
};
