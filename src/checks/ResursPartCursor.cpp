/*
 * Reads the resource parts of positions through one table handle that steps forward from key to
 * key, and gives them as window rows (Read) or as light lines (Lines). Both begin with seek, which
 * opens the handle at its first use and moves it to where the key's records begin; when it answers
 * false, TForm1ResursParty reads the part instead. Lines then takes the records of equal key slot
 * by slot, and codesOf finds or makes the codes of each slot, kept in m_codes for the cursor's
 * life. The lines point into m_codes and into row deques that the next Lines call clears.
 */
#include "checks/ResursPartCursor.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "core/KodOfKey.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes at most 16 bytes, as the second word has room for eight. Bytes not filled stay zero, so
// the size is mixed in to tell a short slot from one that ends in zero bytes.
size_t hashOf(QByteArrayView bytes)
{
    uint64_t a = 0, b = 0;
    std::memcpy(&a, bytes.data(), size_t(std::min<qsizetype>(bytes.size(), 8)));
    if (bytes.size() > 8)
        std::memcpy(&b, bytes.data() + 8, size_t(bytes.size() - 8));
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + uint64_t(bytes.size())) * 0xC2B2AE3D27D4EB4Full;
    // The callers mask off all but the low bits, so the high bits are folded down into them.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return size_t(h);
}

// Equal bytes, n at most 10: in two loads for the slots of 10.
bool sameBytes(const char* a, const char* b, size_t n)
{
    if (n != 10)
        return std::memcmp(a, b, n) == 0;
    // Copied with memcpy because a slot may begin at any address, where a direct load of eight
    // bytes would not be allowed.
    uint64_t a8, b8;
    uint16_t a2, b2;
    std::memcpy(&a8, a, 8);
    std::memcpy(&b8, b, 8);
    std::memcpy(&a2, a + 8, 2);
    std::memcpy(&b2, b + 8, 2);
    return a8 == b8 && a2 == b2;
}

} // namespace

// The bits are tested independently, so one code can carry several of them.
uint8_t ResursPartCursor::KindsOf(const QString& kod)
{
    uint8_t kinds = 0;
    if (kod.isEmpty())
        kinds |= NoKod;
    if (WResurs::IsTrud(kod) || WResurs::IsMaterial(kod) || WResurs::IsMashina(kod))
        kinds |= Zmx;
    if (WResurs::IsKodN(kod) || WResurs::IsKodO(kod))
        kinds |= NOrO;
    if (WResurs::IsMaterialGroup(kod))
        kinds |= Group;
    if (WResurs::StartsWithUpperRus(kod))
        kinds |= Closed;
    return kinds;
}

QString ResursPartCursor::Line::IdRes() const
{
    if (idText)
        return *idText;
    return CodePage::fromOem(QByteArrayView(id.data(), idSize));
}

bool ResursPartCursor::open()
{
    // One attempt for the cursor's life: a failure leaves m_table null, and later parts go to the
    // fallback without another try.
    if (!m_tried) {
        m_tried = true;
        try {
            if (m_files.Open(m_table, PartOf<MainWindowState>(m_form).Base.File(schema::TableId::RPozC).str(), 0)) {
                // seek steps with Next and relies on this order; in another one it could stop
                // before reaching the key's records.
                m_table->SetIndexName(QStringLiteral("TSTP_IND"));
                m_key.emplace(*m_table);
            } else {
                m_table.reset();
            }
        } catch (const dbf::DbfError&) {
            m_table.reset();
        }
    }
    return m_table != nullptr;
}

bool ResursPartCursor::seek(const PositionKey& key, QByteArray& normKey)
{
    // Without the window's table the read leaves the rows as they are.
    dbf::Table* window = PartOf<MainWindowState>(m_form).R_POZ_C_Table.get();
    if (!window || !window->Active() || !open())
        return false;
    const QByteArray sbor = KeyPart3(key.sbor), tabl = KeyPart3(key.tabl), poz = KeyPart3(key.poz);
    normKey = KeyBytes(key.tip, 0, 1) + sbor + tabl + poz;
    try {
        // An equal key is sought again too, since reading its part has moved the handle past its
        // records. A greater key needs only steps forward.
        if (m_last.isNull() || normKey <= m_last)
            m_table->FindNearest({key.tip, sbor, tabl, poz});
        m_last = normKey;
        // Stops at the first record not below the key. It may belong to a later key, so true does
        // not mean that the position has a part.
        while (!m_table->Eof() && m_key->Compare(normKey) < 0)
            m_table->Next();
    } catch (const dbf::DbfError&) {
        // Makes m_last null, so the next call seeks afresh and does not go on from where the
        // failure left the handle.
        m_last.clear();
        return false;
    }
    return true;
}

void ResursPartCursor::Read(const PositionKey& key, bool codesOnly, bool prices, bool names)
{
    TForm1ResursParty parts(m_form);
    QByteArray normKey;
    if (!seek(key, normKey)) {
        parts.ReadResursParty(key, codesOnly, prices, names);
        return;
    }
    parts.ReadResursPartyHere(key, *m_table, codesOnly, prices, names);
}

// As TForm1ResursParty's read makes a row's codes of a slot.
const ResursPartCursor::Codes& ResursPartCursor::codesOf(QByteArrayView slot, uint8_t& kinds, uint32_t& kept)
{
    // Only a slot that fits a cell's 10 bytes is looked up and kept; for another the codes are
    // made anew and held in m_rowCodes.
    const bool keyed = slot.size() > 0 && slot.size() <= qsizetype(Cell().bytes.size());
    size_t at = 0;
    if (keyed && !m_cells.empty()) {
        const size_t mask = m_cells.size() - 1;
        // Goes on from the hashed cell until the bytes match or a free cell shows that the slot is
        // new. The mask works as a remainder because the cell count is a power of two.
        for (at = hashOf(slot) & mask; m_cells[at].size != 0; at = (at + 1) & mask) {
            const Cell& cell = m_cells[at];
            if (cell.size == slot.size() && sameBytes(cell.bytes.data(), slot.data(), cell.size)) {
                kinds = cell.kinds;
                kept = cell.codes;
                return m_codes[cell.codes];
            }
        }
    }
    Codes c;
    c.tip = KeyBytes(slot, 0, 1);
    c.sbor = KeyBytes(slot, 1, 3);
    // Byte 0 is tip, 1-3 sbor, 4-6 tabl and 7-9 poz. A slot of 4 bytes leaves tabl and poz null,
    // one of 7 leaves only poz null.
    if (slot.size() > 4)
        c.tabl = KeyBytes(slot, 4, 3);
    if (slot.size() > 7)
        c.poz = KeyBytes(slot, 7, 3);
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& baseType = state.Install.TipNB;
    bool made = false;
    if (state.CommonDll) {
        const char kind = baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1();
        if (std::optional<KodOfKey> printed = KodOfKeyBytes(slot, kind, state.CommonDll->GetKodRemontSbornik_GESN(),
                                                            state.CommonDll->IsUseBase2022())) {
            c.kod = KodPartText(printed->Kod(), 0);
            made = true;
        }
    }
    if (!made)
        c.kod = CodePage::fromOem(TForm1Lookups(m_form).MakeKodResursa(slot, baseType));
    kinds = KindsOf(c.kod);
    // The size before the push is the index the new codes will get.
    kept = keyed ? uint32_t(m_codes.size()) : kNotKept;
    if (!keyed) {
        m_rowCodes.push_back(std::move(c));
        return m_rowCodes.back();
    }
    m_codes.push_back(std::move(c));
    if ((m_codes.size() + 1) * 2 > m_cells.size()) {
        // Kept at most half full.
        std::vector<Cell> old = std::move(m_cells);
        // The first kept code makes 1024 cells; the 512th doubles them to 2048, since (512 + 1) *
        // 2 is over 1024. Free cells are thus always left to end the probing loops.
        m_cells.assign(std::max<size_t>(1024, old.size() * 2), Cell{});
        const size_t mask = m_cells.size() - 1;
        for (const Cell& cell : old)
            if (cell.size != 0) {
                // The mask has changed with the size, so each old cell needs a new place; copying
                // by index would make it unfindable.
                size_t i = hashOf(QByteArrayView(cell.bytes.data(), cell.size)) & mask;
                while (m_cells[i].size != 0)
                    i = (i + 1) & mask;
                m_cells[i] = cell;
            }
    }
    // The place is searched again because the one found above may belong to the table before it
    // grew.
    const size_t mask = m_cells.size() - 1;
    for (at = hashOf(slot) & mask; m_cells[at].size != 0; at = (at + 1) & mask) {
    }
    Cell& cell = m_cells[at];
    std::memcpy(cell.bytes.data(), slot.data(), size_t(slot.size()));
    cell.size = uint8_t(slot.size());
    cell.kinds = kinds;
    cell.codes = uint32_t(m_codes.size() - 1);
    return m_codes.back();
}

ResursPartyCache::Consumption ResursPartCursor::Consumption(const Line& line) const
{
    if (line.read)
        return *line.read;
    // Without the library the read gives 0 and no text.
    if (!PartOf<MainWindowState>(m_form).CommonDll)
        return {0, QString::fromLatin1(QByteArray())};
    // Uses the width set by the last Lines call, so a line must be unpacked before the next
    // position is read.
    return TForm1ResursParty::UnpackedRashod(QByteArrayView(line.rash.data(), line.rashSize), m_rashWidth);
}

void ResursPartCursor::linesOfRows(bool consumption)
{
    for (const PositionRecords::RV& row : PartOf<PositionState>(m_form).ResursRows2) {
        if (row.Kod.isEmpty())
            continue;
        // The lines keep addresses of these elements. A deque leaves its elements in place while
        // it grows at the end; a vector could move them.
        m_rowCodes.push_back(Codes{row.TIP, row.SBOR, row.TABL, row.POZ, row.Kod});
        m_rowIds.push_back(row.ID_RES);
        Line line;
        line.codes = &m_rowCodes.back();
        line.kinds = KindsOf(row.Kod);
        line.idText = &m_rowIds.back();
        if (consumption) {
            m_rowConsumptions.push_back({row.Rashod, row.RashodText});
            line.read = &m_rowConsumptions.back();
        }
        m_lines.push_back(line);
    }
}

const std::vector<ResursPartCursor::Line>& ResursPartCursor::Lines(const PositionKey& key, bool consumption)
{
    // Only what belongs to the previous position is dropped; m_codes and m_cells stay, so slot
    // numbers hold from one position to the next.
    m_lines.clear();
    m_rowCodes.clear();
    m_rowConsumptions.clear();
    m_rowIds.clear();
    QByteArray normKey;
    if (!seek(key, normKey)) {
        TForm1ResursParty(m_form).ReadResursParty(key, !consumption, false, false);
        linesOfRows(consumption);
        return m_lines;
    }
    dbf::Table& parts = *m_table;
    try {
        const ResursPartLayout layout = ResursPartLayout::Of(parts, PartOf<MainWindowState>(m_form).Install.TipNB);
        const dbf::Field* kodField = parts.FindField("KOD");
        const dbf::Field* rashField = parts.FindField(layout.rashField);
        const dbf::Field* idField = parts.FindField("ID_RES");
        if (!kodField)
            return m_lines;
        Line probe;
        if (layout.v > qsizetype(probe.id.size()) || layout.w > qsizetype(probe.rash.size())) {
            // Slices wider than a line keeps: read as rows.
            TForm1ResursParty(m_form).ReadResursPartyHere(key, parts, !consumption, false, false);
            linesOfRows(consumption);
            return m_lines;
        }
        m_rashWidth = layout.w;
        // Ends on the first record of another key, which is where the next seek goes on from.
        for (; !parts.Eof() && m_key->Compare(normKey) == 0; parts.Next()) {
            // Each field has a buffer of its own, because the three views are in use at the same
            // time.
            const QByteArrayView kod =
                ResursPartLayout::PaddedIn(kodField->Bytes(), qsizetype(layout.N) * layout.W, m_kodRoom);
            const QByteArrayView ids =
                idField ? ResursPartLayout::PaddedIn(idField->Bytes(), idField->Size(), m_idRoom) : QByteArrayView();
            const QByteArrayView rash =
                consumption && rashField ? ResursPartLayout::PaddedIn(rashField->Bytes(), rashField->Size(), m_rashRoom)
                                         : QByteArrayView();
            // The record's cells asked for together: each is a wait for memory.
            if (!m_cells.empty())
                for (int l = 0; l < layout.N; ++l)
                    if (const QByteArrayView slot = layout.Slot(kod, l); !ResursPartLayout::IsFree(slot))
                        __builtin_prefetch(&m_cells[hashOf(slot) & (m_cells.size() - 1)]);
            for (int l = 0; l < layout.N; ++l) {
                const QByteArrayView slot = layout.Slot(kod, l);
                if (ResursPartLayout::IsFree(slot))
                    continue;
                Line line;
                line.codes = &codesOf(slot, line.kinds, line.slot);
                // Even an empty code is kept by codesOf, so the next record with this slot is
                // passed over without making it again.
                if (line.Is(NoKod))
                    continue;
                if (layout.v > 0) {
                    // The id is copied into the line before m_slice is used again for the
                    // consumption below.
                    const QByteArrayView id = ResursPartLayout::SliceView(ids, l, layout.v, m_slice);
                    line.idSize = uint8_t(std::min<qsizetype>(id.size(), qsizetype(line.id.size())));
                    std::memcpy(line.id.data(), id.data(), line.idSize);
                }
                if (consumption) {
                    const QByteArrayView packed = ResursPartLayout::SliceView(rash, l, layout.w, m_slice);
                    line.rashSize = uint8_t(std::min<qsizetype>(packed.size(), qsizetype(line.rash.size())));
                    std::memcpy(line.rash.data(), packed.data(), line.rashSize);
                }
                m_lines.push_back(line);
            }
        }
    } catch (const dbf::DbfError&) {
        // What was read stays, as the read of rows leaves it.
    }
    return m_lines;
}
