#pragma once
// The resource part of a norm read apart from the window, for runs over many
// norms: ZEN\r_poz_c.dbf through a handle of its own (TSTP_IND), one row a
// resource in reading order (the norm's records, slots left to right), Row its
// running number, with its display code, key parts and consumption; on
// request its prices and TRUD_4 in the current region, each resource read
// once for the reader's life (the runs write no price). The window's
// current-position record, its rows and its tables stay as they are.

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Normativ.h"
#include "core/CcKodSplit.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <deque>
#include <memory>
#include <vector>

class TForm1;

class ResursPartRows {
public:
    // A resource as the engine takes it, made once a reader: the code
    // trimmed and split, its prices and TRUD_4 as texts.
    struct Priced {
        QByteArray tip, sbor, tabl, poz; // as stored
        QString kod;                     // trimmed
        bool labour = false;             // "З1000-0001"
        CcKodSplit split;
        QString cena1, cena2, trud4;
    };
    // A row of a norm: its resource, consumption and running number.
    struct Line {
        const Priced* resurs = nullptr;
        long double rashod = 0; // of the labour; 0 for other resources
        QString rashodText;
        int32_t row = 0;
    };

    explicit ResursPartRows(TForm1& form);

    // False when the resource-part table cannot be opened (WDbfFile's box).
    bool Open();
    // The norm's rows (key as stored, parts of 3 bytes); prices: Cena1,
    // Cena2 and TRUD_4 as the resource grid has them. Requires: Open().
    std::vector<PositionRecords::RV> Read(const PositionKey& key, bool prices);
    // The norm's rows as Read(key, true) gives them (the consumption as a
    // number only of the labour), each resource priced and split once for
    // the reader's life. Requires: Open().
    std::vector<Line> ReadPriced(const PositionKey& key);

private:
    // What a slot gives whatever its norm: the row without its number and
    // consumption, the prices once read.
    struct Resurs {
        PositionRecords::RV row;
        bool priced = false;
        std::unique_ptr<Priced> engine; // made by ReadPriced
    };
    Resurs& resurs(QByteArrayView slot, bool prices);
    // Each non-free slot of the norm's records in order, with its
    // consumption text unpacked and trimmed.
    template <class Each> void eachSlot(const PositionKey& key, Each&& each);

    TForm1& m_form;
    WDbfFile::TablePtr m_table;
    ResursPartLayout m_layout;
    PositionRecords::stNormativRead m_read;
    TForm1Normativ m_reader;
    // The resources by slot: open addressing over the slot's bytes (at most
    // 16), so that a look-up mostly touches one entry.
    struct Entry {
        std::array<char, 16> key{};
        int32_t at = -1; // in m_resursy
        bool labour = false;
        const Priced* priced = nullptr; // once ReadPriced made it
    };
    // The slot's entry, its resource made with its codes when new; valid
    // until the next call.
    Entry& entry(QByteArrayView slot);
    static size_t find(const std::vector<Entry>& index, const std::array<char, 16>& key);
    std::vector<Entry> m_index; // a power of two, at most half full
    std::deque<Resurs> m_resursy;
};
