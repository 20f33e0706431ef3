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
#include <vector>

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

    // One record as read back: code parts as stored (OEM, at the field's
    // width), consumptions unpacked and trimmed ("П" for "---"), the other
    // texts in the Windows code page. Group flips with every new chain, so
    // that a grid can shade alternate chains.
    struct stZamenaResurs {
        End old, added;
        QString ID, PORYADOK, STATUS, DATETIME, USERNAME, EMAIL;
        int Group = 0;
    };

    void SetUser(const QString& userName, const QString& email)
    {
        UserName = userName;
        Email = email;
    }

    // The statuses: a letter each, written in the OEM code page.
    static const QString Added, Changed, Deleted, Replaced, NeedReplace, Opened, Closed;
    // The caption of a status letter; empty for any other text (a caption too).
    static QString GetStatusCaption(const QString& letter);
    // True for the status's letter or its caption, exactly.
    static bool IsAdded(const QString& status);
    static bool IsChanged(const QString& status);
    static bool IsDeleted(const QString& status);
    static bool IsReplaced(const QString& status);
    static bool IsNeedReplace(const QString& status);
    static bool IsOpened(const QString& status);
    static bool IsClosed(const QString& status);
    // The parts of a stamp (basefiles/ChangeStamp).
    static QString DateText(const QString& stamp);
    static QString TimeText(const QString& stamp);
    static QString DateTimeText(const QString& stamp);

    // Every record of a norm, by chain and running number; 0 and an empty
    // list when the table is not open.
    int GetZamenaPoz(const Key& norm, std::vector<stZamenaResurs>& records);
    // Whether the norm has any record.
    bool HasZamenaPoz(const Key& norm);

    // Appends "У" (removed): the old resource and its consumption, no new one.
    // False and nothing written when the table is not open. A chain or running
    // number too long for its field throws (dbf::ErrorKind::ValueTooLong):
    // the command's guard puts its step back.
    bool AddZamenaResurs(const Key& norm, const Key& old, const QString& rashOld);
    // Appends "Д" (added): no old resource, the new one and its consumption.
    bool AddNewResurs(const Key& norm, const Key& added, const QString& rashNew);
    // Appends "З" (replaced by another resource).
    bool AddReplacement(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                        const QString& rashNew);
    // Appends "И" (changed): a resource line given another consumption (or
    // another resource).
    bool AddZamenaResursEx(const Key& norm, const Key& old, const QString& rashOld, const Key& added,
                           const QString& rashNew);

    // The chain and running number of a new record about `resurs`.
    void FindZamenaId(const Key& norm, const QByteArray& resurs, QByteArray& id, QByteArray& poryadok);

    // Back from what the norm holds now (code, consumption) to the first old
    // side of its chain, over "И" and "З" records only; a chain in which the
    // resource was replaced again later does not count. False leaves `first`.
    bool FindLastZamena(const Key& norm, const Key& current, const QString& rash, End& first);
    // The same over the norm's records as GetZamenaPoz gave them (a caller
    // that holds them already does not read them again).
    static bool FindLastZamena(const std::vector<stZamenaResurs>& records, const Key& current, const QString& rash,
                               End& first);
    // On from a resource the norm held to the last new side of its chain (blank
    // when the chain ended in a deletion): by code and consumption, else by
    // code alone. False leaves `last`.
    bool FindNewZamena(const Key& norm, const Key& former, const QString& rash, End& last);
    bool FindNewZamenaByRash(const Key& norm, const Key& former, const QString& rash, End& last);
    bool FindNewZamenaByKod(const Key& norm, const Key& former, End& last);

    // The first record's old side; the last record's new side, or its old
    // side when it has no new resource. False when the table is closed or the
    // chain has no record.
    bool GetFirstResurs(const Key& norm, const QString& id, End& end);
    bool GetLastResurs(const Key& norm, const QString& id, End& end);
    // Writes those sides (one post); false as above.
    bool SetFirstResurs(const Key& norm, const QString& id, const End& end);
    bool SetLastResurs(const Key& norm, const QString& id, const End& end);

    // Deletes every record of the norm, or those of one chain; false only
    // when the table is not open.
    bool ClearZamenaPoz(const Key& norm);
    bool ClearZamenaResurs(const Key& norm, const QString& id);

private:
    bool AddRecord(const Key& norm, const Key& old, const QString& rashOld, const Key& added, const QString& rashNew,
                   const QString& status);
    // Puts the table on the chain's records (TSTPIP_IND); false when none.
    bool Clear(const Key& norm, const std::function<bool(dbf::Table&)>& which);
    // Searches the norm's records for a chain's record (from the end or from
    // the start) and answers the chain's other end.
    bool FollowChain(const Key& norm, const Key& code, const QString* rash, bool back, End& out);
    static bool FollowChain(const std::vector<stZamenaResurs>& records, const Key& code, const QString* rash, bool back,
                            End& out);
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
