#pragma once
// The resource parts of the walk's positions read from a handle of
// ZEN\r_poz_c.dbf of the engine's own on TSTP_IND that moves forward with the
// walk (the walk's TSTPR_IND order is the tag's), instead of a seek of each
// part's range. A key that does not sort after the last one read is sought.
//
// Lines gives the checks of resource lines what they read of each line
// without building the window's rows: a slot's key parts and display code
// are made once for each slot's bytes the run meets, a consumption is
// unpacked when it is asked for.

#include "basefiles/ResursPartyCache.h"
#include "basefiles/SlotKey.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class TForm1;

class ResursPartCursor {
public:
    explicit ResursPartCursor(TForm1& form) : m_form(form) {}

    // The position's resource part into form.ResursRows2, the rows and
    // current values as TForm1ResursParty::ReadResursParty gives them.
    void Read(const PositionKey& key, bool codesOnly, bool prices, bool names);

    // What a slot gives a row: the key parts (TIP, SBOR, TABL, POZ as the
    // row holds them) and the display code.
    struct Codes {
        QByteArray tip, sbor, tabl, poz;
        QString kod;
    };
    // What the checks ask of a display code, made with it.
    enum Kind : uint8_t {
        Zmx = 1,    // labour, material or machine (WResurs::IsTrud, IsMaterial, IsMashina)
        NOrO = 2,   // WResurs::IsKodN or IsKodO
        Group = 4,  // WResurs::IsMaterialGroup
        Closed = 8, // WResurs::StartsWithUpperRus
        NoKod = 16, // an empty display code
    };
    static uint8_t KindsOf(const QString& kod);
    static constexpr uint32_t kNotKept = UINT32_MAX;
    // A line of a resource part with a display code that is not empty.
    struct Line {
        const Codes* codes = nullptr;
        uint8_t kinds = 0;
        // The place of the codes among those kept for the run, one for each
        // slot's bytes (dense from 0; kNotKept for codes of this read only).
        uint32_t slot = kNotKept;
        bool Is(Kind kind) const { return (kinds & kind) != 0; }
        // The row's ID_RES.
        QString IdRes() const;

        std::array<char, 16> id{}; // the ID_RES slice as stored
        uint8_t idSize = 0;
        std::array<char, 16> rash{}; // the packed consumption, when read with it
        uint8_t rashSize = 0;
        const QString* idText = nullptr;                     // read as a row: its ID_RES
        const ResursPartyCache::Consumption* read = nullptr; // read as a row: its consumption
    };
    // The lines of the position's resource part that have a display code,
    // in the order of the rows ReadResursParty(key, !consumption, false,
    // false) gives; valid until the next read. The window's rows are not
    // touched when the cursor reads from its own handle.
    const std::vector<Line>& Lines(const PositionKey& key, bool consumption);
    // A line's Rashod and RashodText (it was read with its consumption).
    ResursPartyCache::Consumption Consumption(const Line& line) const;

private:
    // Opens the handle at the first use; false: the parts are read by seeks.
    bool open();
    // Moves the handle to the first record of the norm (its stored key of 10
    // bytes); false: read by the seek instead.
    bool seek(const PositionKey& key, QByteArray& normKey);
    // The codes of a slot and their kinds, made at the slot's first line.
    const Codes& codesOf(QByteArrayView slot, uint8_t& kinds, uint32_t& kept);
    // The lines of the rows a read gave (the read by seeks).
    void linesOfRows(bool consumption);

    TForm1& m_form;
    WDbfFile m_files;
    WDbfFile::TablePtr m_table;
    std::optional<ResursPartKey> m_key;
    QByteArray m_last; // the key last read
    bool m_tried = false;

    std::vector<Line> m_lines;
    std::deque<Codes> m_codes;
    // The kept codes by the slot's bytes, open addressing over cells of 16
    // bytes that hold the kinds: a line of the walk touches one place of
    // memory (the slots are met in no order, a cell seldom stays in cache).
    struct Cell {
        std::array<char, 10> bytes{};
        uint8_t size = 0; // 0: a free cell
        uint8_t kinds = 0;
        uint32_t codes = 0; // the place in m_codes
    };
    std::vector<Cell> m_cells;
    int m_rashWidth = 0; // the bytes of a packed consumption
    // What the lines read as rows point to.
    std::deque<Codes> m_rowCodes;
    std::deque<ResursPartyCache::Consumption> m_rowConsumptions;
    std::deque<QString> m_rowIds;
    QByteArray m_kodRoom, m_rashRoom, m_idRoom, m_slice;
};

using ResursPartLine = ResursPartCursor::Line;
