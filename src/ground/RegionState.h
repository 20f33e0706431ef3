#pragma once
// The regions' part of the main window's state: the current region and zone
// and the region list of the open base.

#include "core/OpenBase.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class RegionState {
public:
    // One region: a row of rayon.dbf.
    struct sRayon {
        int32_t Row = 0; // record number - 1
        QString RAYON;
        QString RAYON_X;
        QString POYAS;
        QString RAYON_BASE;
        QString Naim;
        QString KOD_RAYON;
        QString SRC_RAYON;
        QString PERIOD_W;
    };

    // The current zone of a base with zones.
    struct stZonaState {
        int32_t Row = 0; // record number - 1
        QString ZONA;
        QString Naim;
    };

    explicit RegionState(OpenBase& base) : ZONA_Table(base, schema::TableId::ZonaPrices) {}

    sRayon CurRayon;
    std::vector<sRayon> RayonList;
    stZonaState ZonaState;
    // The price file of the current zone (ZON\<rayon>-<zona>.dbf, index
    // TS_INDEX); null without a zone.
    TableSlot ZONA_Table;
    // What the command that copies C1 prices keeps for the one that pastes them.
    std::array<QString, 2> C1Clipboard;
};
