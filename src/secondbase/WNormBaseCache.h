#pragma once
// What one open of a second base has printed, named and priced: the viewer
// and the walks ask for the same resources again and again. Dropped when
// the base closes or the region changes.

#include "basefiles/ResursPartyCache.h"
#include "basefiles/SlotKey.h"
#include "secondbase/WNormBase.h"

#include "core/WDbfFile.h"

#include <QHash>

#include <array>

struct WNormBase::ResursCache {
    // A resource of a slot (by the slot's bytes): its printable code, and its
    // name, unit and prices once read.
    // Kept small: a walk of all norms meets it once a row.
    struct Slot {
        // What every row asks for first, together in the first lines.
        QString kod;
        QString naim;
        QByteArray kei;
        QString edIzm; // the text of kei once asked for
        QChar letter;
        bool named = false; // by the positions file or the ABC book
        bool unitNamed = false;
        bool priced = false;
        bool briefed = false; // kodLower and unitKey made
        bool open = false;    // kod begins with а-я
        size_t kodHash = 0;   // of kodLower
        QString kodLower, unitKey;
        long double cena1 = 0, cena2 = 0, trud4 = 0; // the worker's values after the price step
        QByteArray tip, sbor, tabl, poz;             // the code's parts as stored, when briefed
    };
    struct Named {
        QString naim;
        QByteArray kei;
        bool found = false;
    };
    SlotMap<Slot> resources;
    SlotMap<QByteArray> ids;          // ID_RES slices, shared
    SlotMap<Named> abc;               // names by ABC code
    QHash<QByteArray, QString> units; // unit texts by code
    // The enlarged-norm tables under Ukrup\ of the copy, opened once (null:
    // none there or not readable).
    std::array<WDbfFile::TablePtr, 6> ukrup;
    std::array<bool, 6> ukrupTried{};
};
