#pragma once
// The resource part of a norm read apart from the window, for runs over many
// norms: ZEN\r_poz_c.dbf through a handle of its own (TSTP_IND), one row a
// resource in reading order (the norm's records, slots left to right), Row its
// running number, with its display code, key parts and consumption; on
// request its prices and TRUD_4 in the current region, each resource read
// once for the reader's life (the runs write no price). The window's
// current-position record, its rows and its tables stay as they are.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "ground/PositionState.h"
#include "ground/TForm1.h"
#include "positions/ResursPartLayout.h"
#include "positions/TForm1Normativ.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

class ResursPartRows {
public:
    explicit ResursPartRows(TForm1& form);

    // False when the resource-part table cannot be opened (WDbfFile's box).
    bool Open();
    // The norm's rows (key as stored, parts of 3 bytes); prices: Cena1,
    // Cena2 and TRUD_4 as the resource grid has them. Requires: Open().
    std::vector<TForm1::RV> Read(const PositionKey& key, bool prices);

private:
    // What a slot gives whatever its norm: the row without its number and
    // consumption, the prices once read.
    struct Resurs {
        TForm1::RV row;
        bool priced = false;
    };
    Resurs& resurs(QByteArrayView slot, bool prices);

    TForm1& m_form;
    WDbfFile::TablePtr m_table;
    ResursPartLayout m_layout;
    PositionState::stNormativRead m_read;
    TForm1Normativ m_reader;
    QHash<QByteArray, Resurs> m_resursy; // by slot
};
