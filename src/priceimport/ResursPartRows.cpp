/*
 * Turns the packed resource records of a norm into rows or priced lines, paying for each distinct
 * resource once. Open sets the table and the slot layout that reading depends on. Read and
 * ReadPriced both walk the norm through eachSlot, which hands over a slot and its unpacked
 * consumption text. The slot's bytes lead through a hash index to a cached resource, whose codes
 * are made on first sight and whose prices are read on first demand. Number and consumption belong
 * to the row, so they are set on the result and not in the cache.
 */
#include "priceimport/ResursPartRows.h"

#include "basefiles/TForm1Lookups.h"
#include "calculation/TForm1CalcZTM.h"
#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "priceimport/MachinistLabour.h"

#include <algorithm>
#include <cstring>

// m_read is declared before m_reader in the class, so it is already constructed when the reader is
// bound to it; keep that order.
ResursPartRows::ResursPartRows(TForm1& form) : m_form(form), m_reader(form, m_read) {}

bool ResursPartRows::Open()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    OpenBase::Options options;
    options.index = QStringLiteral("TSTP_IND");
    if (!OpenBase::OpenFile(m_table, state.Base.File(schema::TableId::RPozC).str(), options))
        return false;
    // The slot width and count come from the opened table together with TipNB, so the layout can
    // only be made after the open succeeds.
    m_layout = ResursPartLayout::Of(*m_table, state.Install.TipNB);
    return true;
}

// May replace the whole index, even for a slot already known, so a reference from an earlier call
// does not survive this one. Resources sit in a deque that only grows at its end, so references to
// them do survive.
ResursPartRows::Entry& ResursPartRows::entry(QByteArrayView slot)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Shorter slots are padded with zeros, so equal slots give equal 16-byte keys.
    std::array<char, 16> key{};
    std::memcpy(key.data(), slot.data(), size_t(std::min<qsizetype>(slot.size(), qsizetype(key.size()))));
    // Growing comes before the look-up, so find has a free entry to stop at, also on the first
    // call when the index is empty. Sizes run 1024, 4096, 16384: with 512 resources 2 * 513 = 1026
    // exceeds 1024, and the entries are rehashed into 4096.
    if (m_index.size() < 2 * (m_resursy.size() + 1)) {
        std::vector<Entry> index(std::max<size_t>(1024, 4 * m_index.size()));
        for (const Entry& e : m_index)
            if (e.at >= 0)
                index[find(index, e.key)] = e;
        m_index = std::move(index);
    }
    Entry& e = m_index[find(m_index, key)];
    if (e.at < 0) {
        e.key = key;
        e.at = int32_t(m_resursy.size());
        Resurs& r = m_resursy.emplace_back();
        // The slot holds the key at fixed offsets: byte 0 is TIP, bytes 1-3 SBOR, 4-6 TABL, 7-9
        // POZ.
        r.row.TIP = KeyBytes(slot, 0, 1);
        r.row.SBOR = KeyBytes(slot, 1, 3);
        r.row.TABL = KeyBytes(slot, 4, 3);
        r.row.POZ = KeyBytes(slot, 7, 3);
        r.row.Kod = CodePage::fromOem(TForm1Lookups(m_form).MakeKodResursa(slot, state.Install.TipNB));
    }
    return e;
}

ResursPartRows::Resurs& ResursPartRows::resurs(QByteArrayView slot, bool prices)
{
    Resurs& r = m_resursy[size_t(entry(slot).at)];
    if (prices && !r.priced) {
        PositionRecords::RV& row = r.row;
        std::array<long double, 10>& v = m_read.Values;
        // The values are shared by all reads, so they are preset: a price that ReadCena leaves at
        // -1 becomes 0 below instead of repeating the previous resource's.
        v[6] = v[7] = -1;
        v[9] = 0;
        m_reader.ReadCena({row.TIP, row.SBOR, KeyPart3(row.TABL), KeyPart3(row.POZ)});
        row.Cena1 = v[6] > 0 ? v[6] : 0;
        row.Cena2 = v[7] > 0 ? v[7] : 0;
        row.TRUD_4 = v[9];
        r.priced = true;
    }
    return r;
}

namespace {

// The consumption text of a row as the resource grid shows it.
QString consumptionText(const QByteArray& text)
{
    return text == "---" ? QStringLiteral("П") : QString::fromLatin1(text);
}

} // namespace

// Linear probing: returns the position of the key or of the first free entry, where the caller may
// insert it. Needs a power-of-two size and at least one free entry, otherwise the mask is wrong or
// the loop does not end.
size_t ResursPartRows::find(const std::vector<Entry>& index, const std::array<char, 16>& key)
{
    quint64 a, b;
    std::memcpy(&a, key.data(), 8);
    std::memcpy(&b, key.data() + 8, 8);
    quint64 h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    // Multiplication carries only upwards, so the high half is folded down before the mask keeps
    // the low bits.
    h ^= h >> 32;
    const size_t mask = index.size() - 1;
    for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
        const Entry& e = index[i];
        if (e.at < 0)
            return i;
        quint64 x, y;
        std::memcpy(&x, e.key.data(), 8);
        std::memcpy(&y, e.key.data() + 8, 8);
        if (x == a && y == b)
            return i;
    }
}

template <class Each> void ResursPartRows::eachSlot(const PositionKey& key, Each&& each)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table& t = *m_table;
    const ResursPartLayout& l = m_layout;
    // The same key serves as both ends of the range, which limits the walk to this one norm.
    const QList<QByteArray> range = {key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    t.SetRange(range, range);
    const dbf::Field& kodField = t.FieldByName("KOD");
    const dbf::Field* rashField = t.FindField(QLatin1String(l.rashField));
    for (t.First(); !t.Eof(); t.Next()) {
        // The slots below are views, so the decoded record is held here while they are in use.
        const QByteArray kod = l.Kod(kodField.Bytes());
        const QByteArrayView rash = rashField ? rashField->Bytes() : QByteArrayView();
        for (int s = 0; s < l.N; ++s) {
            const QByteArrayView slot = l.Slot(kod, s);
            if (ResursPartLayout::IsFree(slot))
                continue;
            QByteArray text;
            if (state.CommonDll) {
                try {
                    const qsizetype at = qsizetype(s) * l.w;
                    // sliced() requires the span to lie inside the view; a short or absent
                    // consumption field goes through Slice instead. With l.w = 4, slot 2 takes
                    // bytes 8-11 and unpacks to 8 characters.
                    text = (at + l.w <= rash.size()
                                ? state.CommonDll->Upacks_r(rash.sliced(at, l.w), 2 * l.w)
                                : state.CommonDll->Upacks_r(ResursPartLayout::Slice(rash, s, l.w), 2 * l.w))
                               .trimmed();
                } catch (const ECommonDll&) {
                    // A text that cannot be unpacked becomes empty, but the slot is still
                    // delivered, so the running numbers do not shift.
                    text.clear();
                }
            }
            each(slot, text);
        }
    }
}

std::vector<PositionRecords::RV> ResursPartRows::Read(const PositionKey& key, bool prices)
{
    std::vector<PositionRecords::RV> rows;
    eachSlot(key, [&](QByteArrayView slot, const QByteArray& text) {
        PositionRecords::RV& row = rows.emplace_back(resurs(slot, prices).row);
        row.Row = int32_t(rows.size() - 1);
        row.Rashod = NumberText::readFloatPrefix(text);
        row.RashodText = consumptionText(text);
        // The cached resource may have been priced by an earlier call, so the copy is cleared to
        // give the same result whatever was read before.
        if (!prices)
            row.Cena1 = row.Cena2 = row.TRUD_4 = 0;
    });
    return rows;
}

// The lines point to Priced objects owned by the cached resources, so they must not outlive this
// reader. Repeated resources share one object.
std::vector<ResursPartRows::Line> ResursPartRows::ReadPriced(const PositionKey& key)
{
    std::vector<Line> lines;
    eachSlot(key, [&](QByteArrayView slot, const QByteArray& text) {
        Entry* e = &entry(slot);
        if (!e->priced) {
            Resurs& r = resurs(slot, true);
            e = &m_index[find(m_index, e->key)]; // the index may have grown
            auto p = std::make_unique<Priced>();
            const PositionRecords::RV& row = r.row;
            p->tip = row.TIP;
            p->sbor = row.SBOR;
            p->tabl = row.TABL;
            p->poz = row.POZ;
            p->kod = row.Kod.trimmed();
            p->labour = MachinistLabour::Is(row);
            // A resource with an empty code keeps the default split.
            if (!p->kod.isEmpty())
                p->split = TForm1CalcZTM(m_form).SplitOfKod(p->kod);
            p->cena1 = WString::FloatToStr(row.Cena1);
            p->cena2 = WString::FloatToStr(row.Cena2);
            p->trud4 = WString::FloatToStr(row.TRUD_4);
            r.engine = std::move(p);
            e->priced = r.engine.get();
            e->labour = e->priced->labour;
        }
        const long double rashod = e->labour ? NumberText::readFloatPrefix(text) : 0;
        lines.push_back({e->priced, rashod, consumptionText(text), int32_t(lines.size())});
    });
    return lines;
}
