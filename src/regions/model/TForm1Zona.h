#pragma once
// The zones of the open base (bases whose type code begins with "4"): the
// current zone of the main window (ZonaState) and its price file ZONA_Table.

#include "ground/StateParts.h"

#include <QString>

class TForm1;
class MainWindowState;
class RegionState;

class TForm1Zona {
public:
    explicit TForm1Zona(TForm1& form) : m_state(PartOf<MainWindowState>(form)), m_regions(PartOf<RegionState>(form)) {}

    // True when the base in Install divides its regions into zones.
    bool HasZones() const;
    // The price file of the current region and zone; empty without a zone.
    QString ZonaPriceFileName() const;
    // Closes ZONA_Table and, for a base with zones and a zone chosen, opens
    // the zone's price file with its index TS_INDEX (made when missing).
    // False after the message "Файл не найден: %s!" or "Ошибка при открытии
    // файла: %s!"; true when nothing was to be opened.
    bool OpenZonaTable();
    void CloseZonaTable();
    // Forgets the current zone (code, name and row) and closes its price file.
    void ClearZona();

private:
    MainWindowState& m_state;
    RegionState& m_regions;
};
