#pragma once
// TTechPokazatel: the technical indicators (UKRUP\ncs_f02_cena_nb.dbf, tag
// TSTPID_IND) and the constructive elements (UKRUP\ncs_f02_nb.dbf) of
// enlarged norms: the table operations of the dialog TTechPokazatelDialog1,
// callable without it. Texts are stored in 866 and handed over as text.
//
// 1. The readers create nothing; a missing table reads as no rows.
// 2. WritePokazateliValues changes fields of existing rows only, all of a
//    norm in one write guard; writing current values first gives an older
//    table its VALUE_TEK.
// 3. A table without a required field raises the engine's not-found error.
//
// May call: SideTable, TWriteGuard, the dBASE engine.

#include "attributes/SideTable.h"
#include "domain/PositionKey.h"

#include <QString>

#include <vector>

class OpenBase;

class TTechPokazatel {
public:
    static const QString kCaption; // "Технические показатели и характеристики"

    struct stPokazateli {
        QString ID, DA_NET, NN, NN_PTM, POKAZATEL, VALUE, VALUE_TEK;
        bool operator==(const stPokazateli&) const = default;
    };
    struct stTX {
        QString NN, NAIM, NAIMTECH, ID, VID, PROCENT;
        bool operator==(const stTX&) const = default;
    };

    explicit TTechPokazatel(OpenBase& base);

    // The tables' files; no folder is made.
    NativePath GetFileName() const { return m_tx.Path(); }
    NativePath GetCenaFileName() const { return m_cena.Path(); }
    // The open tables, created from their templates when missing (boxes);
    // the characteristics gain NAIMTECH2..4 when they lack them.
    dbf::Table* OpenTXTable() const;
    dbf::Table* OpenCenaTable() const { return m_cena.Ensure(kCaption); }

    // Appends the norm's indicators in the order of their ID.
    void LoadPokazateli(const PositionKey& key, std::vector<stPokazateli>& list) const;
    // Appends the norm's constructive elements in the table's order.
    void LoadTX(const PositionKey& key, std::vector<stTX>& list) const;
    // Kind 0 writes VALUE, kind 1 VALUE_TEK of each listed indicator the
    // norm has a row of (the first of an ID); an item without a row adds
    // none. False when the table is missing or a write failed (one box).
    bool WritePokazateliValues(const PositionKey& key, int kind, const std::vector<stPokazateli>& list);

    // The characteristic text of the record the table stands on: the parts
    // NAIMTECH, NAIMTECH2.. joined, one blank after a part shorter than its
    // field, ending at the first empty part.
    static QString GetNaimTech(dbf::Table& table);

private:
    attributes::SideTable m_cena;
    attributes::SideTable m_tx;
};
