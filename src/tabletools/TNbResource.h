#pragma once
// TNbResource: reads the resource part of one base of kind "G" for the
// transfer of resource identifiers, one norm at a time: the positions walked
// in key order (first rows only), a position found by its key, the norm's
// resource slots (r_poz_c.dbf) and abstract resources (resursy.dbf) taken
// through temporary tags in memory and ranges on the norm's key.
// TNbResourceSrc loads the source norm into lists and seeds a key generator
// with its identifiers.
//
// May call: TDmBase, TGenKey32, CheckNumberStr, ClGetKod, the support
// library's packing.
//
// Invariants:
//  1. A reader opened read-only writes no byte of its base: its tables open
//     without the engine's repair, its tags live in memory only.
//  2. The lists and the generator hold the current norm alone.

#include "contentsjobs/TDmBase.h"
#include "core/TGenKey32.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class TNbResource : public TDmBase {
public:
    struct Key {
        QByteArray tip, sbor, tabl, poz;
        bool operator==(const Key&) const = default;
        // Equal parts, the case of the type letter aside.
        bool EqualIgnoringTypeCase(const Key& other) const;
    };
    struct TResId {
        Key key;
        QByteArray id;
        QString rash;
    };
    struct TAbstResId {
        Key key;
        QByteArray id;
        QString name;
        QByteArray unit;
    };

    TNbResource(const TCommonDLL& dll, ui::Feedback& feedback);
    ~TNbResource() override;

    // readOnly: the base is only read (the source). Throws the messages of a
    // folder or table that cannot be opened and of a KOD it cannot read.
    void Open(const QString& baseFolder, const QString& baseType, bool readOnly);
    void Close();
    bool CheckIdResField() const { return m_idWidth > 0; }
    int IdFieldWidth() const { return m_idFieldWidth; }

    bool FirstNorm();
    bool NextNorm();
    bool FindNorm(const Key& key);
    const Key& NormKey() const { return m_norm; }
    QString ConsumptionText(QByteArrayView slice) const;
    // The printable code of a norm or resource key.
    QString Printable(const Key& key) const;

    // The transfer into the current norm of this (the open base's) reader
    // from the source's current norm; the lines of its protocol are logged.
    // Returns how many slots got another identifier.
    int TransferIds(class TNbResourceSrc& source);

protected:
    dbf::Table tbO, tbR, tbRes;
    QList<TResId> m_resIds;
    QList<TAbstResId> m_abstResIds;
    std::unique_ptr<TGenKey32> m_keys;
    int m_n = 6, m_kodWidth = 0, m_wk = 10, m_wr = 6, m_idWidth = 0, m_idFieldWidth = 0;
    QByteArray m_blank, m_dashes;
    const char* m_rashField = "RASH_6";
    Key m_norm;

    void reset();
    bool settle();
    void restrict(dbf::Table& t);
    TAbstResId readAbstResId(dbf::Table& t) const;
    Key slotKey(QByteArrayView slot) const;
};

class TNbResourceSrc : public TNbResource {
public:
    using TNbResource::TNbResource;
    void LoadNorm();
    // The only entry that matches, or none.
    const TResId* FindResId(const TResId& res) const;
    const TAbstResId* FindAbstResId(const TAbstResId& res) const;
    QByteArray NextKey() { return m_keys->NextKey(); }
};
