#pragma once
// WZamenaResurs: the replacement history of the open base, ZEN\r_zamena.dbf
// (tags TSTP_IND, TSTPIP_IND). The opening of a base opens it, from the
// template Kalmora\Shablon\Resurs\r_zamena.dbf when the base has none; this
// worker reads and writes that table.
//
// Records of one norm form chains (ID, numbered from 1 within the norm), each
// record running on within its chain (PORYADOK from 1), both zero-padded to
// the field width. A record about a resource joins the chain whose last record
// left the norm holding it; a deletion closes that chain, and the next record
// about the resource opens a new one.
//
// Writes are one append or one post each; the callers run them under their
// write guard. Consumptions are packed (two characters a byte); "П" is
// written "---" and read back "П".

#include "core/OpenBase.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TCommonDLL;

class WZamenaResurs {
public:
    using Key = PositionKey;
    // One end of a chain: a resource and its consumption.
    struct End {
        Key resurs;
        QString rash;
    };

    WZamenaResurs(OpenBase& base, const TCommonDLL* dll) : m_table(base, schema::TableId::RZamena), m_dll(dll) {}

    QString Description = QStringLiteral("Класс WZamenaResurs");
    // Written with every record (Windows text).
    QString UserName;
    QString Email;

    // The history table; null while it is not open.
    dbf::Table* Table() const { return m_table.get(); }
    bool IsOpen() const { return m_table.Active(); }

    // Appends "У" (removed): the old resource and its consumption, no new one.
    // False and nothing written when the table is not open.
    bool AddZamenaResurs(const Key& norm, const Key& old, const QString& rashOld);
    // Appends "Д" (added): no old resource, the new one and its consumption.
    bool AddDobavlenResurs(const Key& norm, const Key& added, const QString& rashNew);

    // Appends "И" (changed): a resource line given another consumption (or
    // another resource).
    bool AddZamenaResursEx(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                           const QString& rashNew);

    // The chain and running number of a new record about `resurs`.
    void FindZamenaId(const Key& norm, const QByteArray& resurs, QByteArray& id, QByteArray& poryadok);

    // The first record's old side; the last record's new side, or its old
    // side when it has no new resource. False when the table is closed or the
    // chain has no record.
    bool GetFirstZamena(const Key& norm, const QString& id, End& end);
    bool GetLastZamena(const Key& norm, const QString& id, End& end);
    // Writes those sides (one post); false as above.
    bool SetFirstZamena(const Key& norm, const QString& id, const End& end);
    bool SetLastZamena(const Key& norm, const QString& id, const End& end);

private:
    bool AddRecord(const Key& norm, const Key& old, const QString& rashOld, const Key& added, const QString& rashNew,
                   const QString& status);
    // Puts the table on the chain's records (TSTPIP_IND); false when none.
    bool GotoChain(dbf::Table& t, const Key& norm, const QString& id, bool last);
    // Runs use on the first or last record of a chain (false when there is none).
    bool AtChainEnd(const Key& norm, const QString& id, bool last,
                    const std::function<void(dbf::Table&, bool newSide)>& use);
    void writeEnd(dbf::Table& t, bool newSide, const End& end) const;
    End ReadSide(dbf::Table& t, bool newSide) const;
    void WriteSide(dbf::Table& t, bool newSide, const End& end) const;
    QByteArray PackRash(dbf::Table& t, const char* field, const QString& rash) const;
    QString UnpackRash(dbf::Table& t, const char* field) const;

    TableSlot m_table;
    const TCommonDLL* m_dll;
};
