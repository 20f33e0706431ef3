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
#include <vector>

class TForm1Lookups;

class WNormBase::BriefTexts {
public:
    // The number of a text, 1 for the first one asked for.
    uint32_t Of(const QString& text)
    {
        const auto found = m_numbers.constFind(text);
        if (found != m_numbers.constEnd())
            return *found;
        const auto number = uint32_t(m_numbers.size() + 1);
        m_numbers.insert(text, number);
        return number;
    }

private:
    QHash<QString, uint32_t> m_numbers;
};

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
    // What a brief row takes of a resource, by its place in `resources`:
    // kept apart, small, so that a walk of all norms finds it in the caches.
    struct Brief {
        size_t kodHash = 0;                                                     // of Slot::kodLower
        uint32_t kodLower = 0, unitKey = 0, kodTrimmed = 0, naim = 0, unit = 0; // BriefTexts' numbers
        bool open = false;                                                      // Slot::open
        bool briefed = false;
    };
    SlotMap<Slot> resources;
    std::vector<char> opens; // Slot::open by place, for the reads of open resources only
    std::vector<Brief> briefs;
    // The place in `resources` of a slot's resource (its key, its bytes),
    // its printable code made when it is new.
    size_t Place(const SlotKey& key, QByteArrayView slot, const TForm1Lookups& lookups, const QString& type);
    SlotMap<QByteArray> ids;          // ID_RES slices, shared
    SlotMap<Named> abc;               // names by ABC code
    QHash<QByteArray, QString> units; // unit texts by code
    // The enlarged-norm tables under Ukrup\ of the copy, opened once (null:
    // none there or not readable).
    std::array<WDbfFile::TablePtr, 6> ukrup;
    std::array<bool, 6> ukrupTried{};
};
