#pragma once
// The prices of the current position in every region of the region list, side
// by side: the C1 and C2 texts of a resource, read in all regions with the row
// sought once, and the writes of one region's C1 or C2 (a committed cell, a
// paste for one region or for all), each one command.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class RayonsPricingPort;
class TForm1;
class MainWindowState;

class TForm1Controls;

class TForm1CenaForAllRayons {
public:
    static inline const QString kCaption = QStringLiteral("Цены по всем районам");

    explicit TForm1CenaForAllRayons(TForm1& form)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_regions(PartOf<RegionState>(form))
    {
    }

    // The title of a region's column: KOD_RAYON, " (тек.)" added for a
    // current-price region.
    static QString ColumnTitle(const RegionState::sRayon& region);
    // The region panel's text for a region.
    static QString RayonNameText(const RegionState::sRayon& region);
    // A resource letter (З, С, Х, П) of a type letter as stored (OEM).
    static bool IsResurs(QByteArrayView tip);
    // The first letter of a resource code upper-cased when it is З, Х, С or
    // П; 'N' for any other first letter or an empty code.
    static QChar GetResursKindLetter(const QString& code);

    // Whether a key press shows the text protocol: Ctrl+Shift+P or Ctrl+Backslash,
    // matched by the key's place (X keycodes 33 and 51), so that any layout
    // works; the Qt key stands in when no keycode is known (0).
    static bool IsProtocolKey(int qtKey, quint32 scanCode, bool ctrl, bool shift);

    // The splitter between the upper panels and the resource panel moved:
    // outside a resource collection (kinds l, c, p) the panel sizes are kept
    // for the other collections; the columns are fitted again.
    void Splitter1Moved(TForm1Controls& controls);
    // The splitter above the price and attribute panel moved: the panel
    // sizes kept for the current collection's set.
    void Splitter2Moved(TForm1Controls& controls);

    // The key of the row the positions table stands on; none without one.
    std::optional<PositionKey> CurrentKey() const;

    // The C1 and C2 texts of the resource in each region of the list, in its
    // order (empty texts for a position that is no resource).
    std::vector<std::array<QString, 2>> ResursCena(const PositionKey& key);

    // A unit rate's cost components 1 to 5 priced in each region of the list
    // with the cost kind `priceKind` (0-based) by `pricing`; empty for any
    // other position.
    std::vector<std::array<QString, 5>> NormaCena(const PositionKey& key, int priceKind, RayonsPricingPort& pricing);

    // Stores `text` as the resource's C1 (row 1) or C2 (row 2) in the
    // region: a comma is read as a point, an empty text stores a blank, the
    // other price keeps its bytes. A text that is no number gets a box and
    // nothing is written. One undo step, one guard, ChangeCount raised once
    // when something was written. True when the write was made.
    bool WriteCenaForRayon(const PositionKey& key, size_t region, int row, const QString& text);
    // The same text into every region of the list, as one command.
    bool WriteCenaForAllRayons(const PositionKey& key, int row, const QString& text);

private:
    bool write(const PositionKey& key, const std::vector<size_t>& regions, int row, const QString& text);
    // Whether the current collection is one of resources (kinds l, c, p).
    bool resourceCollection() const;
    TForm1& m_form;
    MainWindowState& m_state;
    RegionState& m_regions;
};
