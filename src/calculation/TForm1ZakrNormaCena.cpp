/*
 * Prices a closed rate region by region and stores the results in one row of its price table. A
 * rate is read into pricing inputs, its resource rows re-marked on the way, and each region's
 * input is priced and turned into a record of values or texts. The records are then planned into
 * the region's fields of the row, written with a single post, and for an enlarged rate the limits
 * and indicators follow. Reading and writing use the form's state and tables, while the pricing
 * between them works only from the inputs and a Closing gathered beforehand. Texts packed during
 * pricing are reused by the writer where their width matches the field, so ClosingFor and the row
 * writer must choose fields alike.
 */
#include "calculation/TForm1ZakrNormaCena.h"

#include "attributes/TLimitZatrat.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "calculation/RunResursRows.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Pricing.h"
#include "core/CStr.h"
#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Record = TForm1ZakrNormaCena::stZakrNormaCena;

// What the writers fill, by component.
enum W : int {
    // The order must match kComponents entry for entry, because a W is used as an index into it
    // and into the arrays of field places and widths. wC2 to wC5 must also stay consecutive: the
    // plain fields are found by component - wC2, so wC4 gives plain[2].
    wC1,
    wC2,
    wC3,
    wC4,
    wC5,
    wPR,
    wPR_PRC,
    wC5PR,
    wC1NOOB,
    wOBORUD,
    wNR,
    wSP,
    wNR_PRC,
    wSP_PRC,
    wNR_KF,
    wSP_KF,
    wC3PR,
    wC4PR,
    wTR4PR,
    wTN5PR,
    wC5VSM,
    wTN5VSM,
    wUSENRB,
    wNR_BAS,
    wUSESPB,
    wSP_BAS,
    wUSENRT,
    wNR_TEK,
    wUSESPT,
    wSP_TEK,
    wC5PLST,
    wC5OSNV,
    wC3OSNV,
    wOBTEX,
    wOBING,
    // Sizes the per-component arrays. It also stands for "no component" when a flag is put, which
    // turns packing off.
    wCount
};
// RegionFieldName makes a region's field name from such a component. The first two characters of
// the four entries from "C2_R" on are also the plain field names, so "C4_R" gives "C4".
const char* const kComponents[wCount] = {
    "C1_R",     "C2_R",     "C3_R",     "C4_R",     "C5_R",     "PR_R",     "PR_PRC_R", "C5PR_R",   "C1NOOB_R",
    "OBORUD_R", "NR_R",     "SP_R",     "NR_PRC_R", "SP_PRC_R", "NR_KF_R",  "SP_KF_R",  "C3PR_R",   "C4PR_R",
    "TR4PR_R",  "TN5PR_R",  "C5VSM_R",  "TN5VSM_R", "USENRB_R", "NR_BAS_R", "USESPB_R", "SP_BAS_R", "USENRT_R",
    "NR_TEK_R", "USESPT_R", "SP_TEK_R", "C5PLST_R", "C5OSNV_R", "C3OSNV_R", "OBTEX_R",  "OBING_R"};

// The price file a rate's closed prices go to: its place among "ezut" and its letter.
int priceFileOf(const QString& upperTip)
{
    // The text must be upper case already: a lower "у" would fall through to 0. The result indexes
    // both kPriceFiles and Closing::fieldDigits, so "Т" gives 3, the letter 't' and the fourth
    // list of widths. A type not named here goes to 'e'.
    return upperTip == u"У" ? 2 : upperTip == u"Ц" || upperTip == u"Б" ? 1 : upperTip == u"Т" ? 3 : 0;
}
constexpr char kPriceFiles[] = "ezut";

// Whether a closing stores the enlarged rates' technical indicators: a base
// with NCS, in current-price mode.
bool StoresIndicators(const CalcState& calc, bool tekCena)
{
    return calc.CalcParams.NCS && tekCena;
}

} // namespace

// The fields of the components in a table for a region, and the plain C2..C5:
// found once per table and region.
struct TForm1ZakrNormaCena::FieldMemo {
    // The table, its header's address, the field count and the three region texts together are the
    // key. The indexes hold for that key only; -1 stands for a field the table lacks.
    struct Entry {
        const dbf::Table* table = nullptr;
        const void* header = nullptr;
        int fieldCount = 0;
        QString rayon, rayonX, poyas;
        std::array<int, wCount> regional{};
        std::array<int, 4> plain{}; // C2..C5
    };
    // The returned reference lasts until the next call, since adding an entry may move the vector.
    // RowWrite therefore takes a new pointer at each change of region, and ClosingFor finishes
    // with one entry before asking for another.
    const Entry& For(dbf::Table& table, const RegionState::sRayon& region)
    {
        const void* header = &table.TableHeader();
        // The run's regions share their texts with the entries': the same data is the same text.
        const auto same = [](const QString& a, const QString& b) {
            // Comparing the data pointers first makes the usual case cheap; texts held in
            // different buffers are still compared by content.
            return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
        };
        const auto fits = [&](const Entry& e) {
            return e.table == &table && e.header == header && e.fieldCount == table.FieldCount() &&
                   same(e.rayon, region.RAYON) && same(e.rayonX, region.RAYON_X) && same(e.poyas, region.POYAS);
        };
        // A run asks for the same regions in the same order row after row.
        if (next < entries.size() && fits(entries[next]))
            return entries[next++];
        // With regions A, B, C the first row adds entries 0, 1, 2. On the second row A misses the
        // guess, is found here at 0 and sets the guess to 1, after which B and C are hit directly
        // without a search.
        for (size_t i = 0; i < entries.size(); ++i)
            if (fits(entries[i])) {
                next = i + 1;
                return entries[i];
            }
        // Taken before the entry is added, so the guess ends up just past it, at the place where
        // the next new region's entry will go.
        next = entries.size() + 1;
        Entry& e = entries.emplace_back();
        e.table = &table;
        e.header = header;
        e.fieldCount = table.FieldCount();
        e.rayon = region.RAYON;
        e.rayonX = region.RAYON_X;
        e.poyas = region.POYAS;
        const auto index = [&](QByteArrayView name) {
            // An empty name and a field the table does not have both give -1, which the writers
            // take as nothing to write.
            const dbf::Field* f = name.isEmpty() ? nullptr : table.FindField(QLatin1StringView(name));
            return f ? f->Index() : -1;
        };
        for (int c = 0; c < wCount; ++c)
            e.regional[size_t(c)] = index(prices::RegionFieldName(region, kComponents[c]));
        // The plain fields do not depend on the region, but are kept in each entry so that one
        // lookup serves both the regional field and its fallback.
        for (int c = 0; c < 4; ++c)
            e.plain[size_t(c)] = index(QByteArrayView(kComponents[wC2 + c]).first(2));
        return e;
    }
    std::vector<Entry> entries;
    size_t next = 0;         // the entry tried first
    std::vector<int> places; // RowWrite's places of the fields, -1 between rows
};

namespace {

// A field's text as planned: a text, or a number whose text
// (TForm1CalcTexts::WriteValue) is made only where it is not packed already.
struct Planned {
    // Only the address of the text is kept, so the string must outlive the Planned. A temporary is
    // good up to the end of the full expression, which is enough for a call such as put(field,
    // Planned(make()), component).
    Planned(const QString& t) : text(&t) {}
    Planned(long double v, int places) : value(v), rounding(places) {}
    QString make() const { return text ? *text : TForm1CalcTexts::WriteValue(value, rounding); }

    // Null means the value is the number below, to be written with `rounding`.
    const QString* text = nullptr;
    long double value = 0;
    int rounding = 0;
};

// PackFieldText of the bytes: cut or blank-padded to `digits`, then packed.
QByteArray packBytes(const TCommonDLL& dll, const char* bytes, int n, int digits)
{
    // Holds the unpacked characters of a field up to 64 bytes wide, as two characters go into each
    // byte. Wider fields take the QString way.
    char field[128];
    if (digits > int(sizeof field))
        return PackFieldText(dll, QString::fromLatin1(bytes, n), digits);
    // Text "125" for 8 digits becomes "125" and five blanks; a text of 10 characters loses its
    // last two.
    n = std::min(n, digits);
    std::memcpy(field, bytes, size_t(n));
    std::memset(field + n, ' ', size_t(digits - n));
    return dll.Upacks_u(QByteArrayView(field, digits));
}

// PackFieldText of the planned text, its bytes worked out without a text
// where they can be: a number's, or a text of ASCII characters (which code
// page 866 keeps as they are).
QByteArray packPlanned(const TCommonDLL& dll, const Planned& planned, int digits)
{
    char bytes[64];
    if (!planned.text) {
        // A negative length means the number's text could not be made in the buffer; it is then
        // built as a string and packed the slower way, so the value is not lost.
        const int n = TForm1CalcTexts::WriteValueBytes(planned.value, planned.rounding, bytes);
        return n >= 0 ? packBytes(dll, bytes, n, digits) : PackFieldText(dll, planned.make(), digits);
    }
    const QString& text = *planned.text;
    // The buffer has one byte per character, so a text longer than 64 cannot be copied into it and
    // is packed from the string.
    if (text.size() > qsizetype(sizeof bytes))
        return PackFieldText(dll, text, digits);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return PackFieldText(dll, text, digits);
        bytes[i] = char(c);
    }
    return packBytes(dll, bytes, int(text.size()), digits);
}

// The fields of one row, set in order (a later text of a field replaces an
// earlier one), then written with one edit and one post.
class RowWrite {
public:
    // The table of places is borrowed from the memo to avoid allocating it for each row. Only one
    // RowWrite may therefore live at a time on a memo: a second would find the first one's item
    // numbers in it.
    RowWrite(dbf::Table& table, const TForm1& form, TForm1ZakrNormaCena::FieldMemo& memo,
             const RegionState::sRayon& region)
        : m_table(table), m_form(form), m_memo(memo), m_slot(memo.places)
    {
        // The memo serves several price tables, so the places are made anew when the field count
        // differs. With an equal count they are already all -1, left so by the destructor.
        if (m_slot.size() != size_t(table.FieldCount()))
            m_slot.assign(size_t(table.FieldCount()), -1);
        setRegion(region);
    }
    // Clears only the places this row used, which keeps the cost to the fields written. Being a
    // destructor, it also restores them when a post throws or the row was not found.
    ~RowWrite()
    {
        for (const Item& item : m_items)
            m_slot[size_t(item.field)] = -1;
    }
    RowWrite(const RowWrite&) = delete;
    RowWrite& operator=(const RowWrite&) = delete;

    // The fields planned from now on are this region's.
    void setRegion(const RegionState::sRayon& region) { m_fields = &m_memo.For(m_table, region); }
    // The texts planned from now on packed already, by component, as
    // RowPack packs them (null: none). They are referred to until post().
    void setPacked(const std::vector<std::pair<int, QByteArray>>* packed) { m_packed = packed; }

    // A packed text into the region's field of the component, when present.
    void text(W component, const Planned& value) { put(m_fields->regional[size_t(component)], value, component); }
    // The same with the text made by `make` only when it is not packed already.
    template <class Make> void textBy(W component, const Make& make)
    {
        // The field is looked at before `make` is called, so no number is formatted for a region
        // without that field.
        const int field = m_fields->regional[size_t(component)];
        if (field >= 0 && !putPacked(field, component))
            put(field, Planned(make()), component);
    }
    // The region's field, or the plain one (C2..C5) without it.
    void price(W component, const Planned& value)
    {
        // Works for wC2 to wC5 only, as the fallback is indexed from wC2. Regions that all lack
        // the regional field share the plain one, and the text planned last is the one stored.
        const int i = m_fields->regional[size_t(component)];
        put(i >= 0 ? i : m_fields->plain[size_t(component - wC2)], value, component);
    }
    // "*" for a text "1" or "*", else empty; not packed.
    void flag(W component, const QString& value) { put(m_fields->regional[size_t(component)], value, wCount); }

    // The row of the key made current; false when the table has none.
    bool seek(const PositionKey& key)
    {
        // The fifth part of the key is unpacked but not searched by; the type letter is brought to
        // upper case first.
        const auto& [tip, sbor, tabl, poz, rost] = key;
        return m_table.FindKey({UpperLetter(tip), sbor, tabl, poz});
    }
    // A row whose fields keep their bytes is not written, nor edited when
    // every field is a text one.
    void post()
    {
        // The first pass looks for a cheap answer without editing. It stops at the first text
        // field that differs, when an edit is certain, or at the first numeric field, whose stored
        // form cannot be foreseen here and has to be compared after setting.
        bool texts = true, changed = false;
        for (const Item& item : m_items) {
            const dbf::Field& f = *m_table.Fields(item.field);
            if (f.Def().isNumeric()) {
                texts = false;
                break;
            }
            // What SetAsString leaves in the field, without its blanks.
            const QByteArrayView now = dbf::trimmedView(
                item.bytes.data(), int(std::min<qsizetype>(item.bytes.size(), qsizetype(f.Def().width))));
            if (f.Bytes() != now) {
                changed = true;
                break;
            }
        }
        // Reached with `texts` true only when each planned field was compared and found equal, so
        // the table is not put into edit state at all.
        if (texts && !changed)
            return;
        // Else the fields' bytes before, to compare after they are set.
        std::vector<char> before;
        // Offset and length of each item's old bytes in `before`. Fields now holding 6 and 10
        // bytes give (0, 6) and (6, 10), and all of them share one buffer.
        std::vector<std::pair<size_t, size_t>> at;
        // When a difference is already known the old bytes are not needed, and neither this copy
        // nor the later comparison is made.
        if (!changed) {
            at.reserve(m_items.size());
            for (const Item& item : m_items) {
                const QByteArrayView b = m_table.Fields(item.field)->Bytes();
                at.emplace_back(before.size(), size_t(b.size()));
                before.insert(before.end(), b.begin(), b.end());
            }
        }
        m_table.Edit();
        try {
            for (size_t i = 0; i < m_items.size(); ++i) {
                dbf::Field& f = *m_table.Fields(m_items[i].field);
                f.SetAsString(m_items[i].bytes);
                // The `at` entry is read only while nothing has changed, which is exactly the case
                // in which it was filled. After the first difference the remaining fields are just
                // set.
                if (!changed)
                    changed = f.Bytes() != QByteArrayView(before.data() + at[i].first, qsizetype(at[i].second));
            }
            if (!changed) {
                // Setting a numeric field may give back the bytes it had. Cancelling then leaves
                // the record unwritten.
                m_table.Cancel();
                return;
            }
            m_table.Post();
        } catch (...) {
            // The failure may have come after the table left its edit state, so the edit is
            // dropped only while one is open. The exception goes on to the caller in either case.
            if (m_table.State() != dbf::DataSetState::Browse && m_table.State() != dbf::DataSetState::Inactive)
                m_table.Cancel();
            throw;
        }
    }

private:
    // A field's bytes: the packed text it is given (viewed) or its own.
    struct Item {
        // `bytes` may view `own`. It stays valid when the vector of items grows, because moving a
        // QByteArray hands over its buffer without moving the characters.
        int field = -1;
        QByteArray own;
        QByteArrayView bytes;
    };

    Item& itemOf(int field)
    {
        // The first text for a field adds an item; a later one finds the same item and overwrites
        // it, so a field is set once in post(). The reference holds until another field is added.
        int& slot = m_slot[size_t(field)];
        if (slot < 0) {
            slot = int(m_items.size());
            m_items.emplace_back().field = field;
        }
        return m_items[size_t(slot)];
    }
    // The component's text packed already for the field put in; false when there is none.
    bool putPacked(int field, W component)
    {
        // A component that was not packed has width 0 and fails the width test, as does one packed
        // for a field of another width. An empty list fails the size test. In these cases the
        // caller packs the value itself.
        const std::pair<int, QByteArray>* packed =
            m_packed && size_t(component) < m_packed->size() ? &(*m_packed)[size_t(component)] : nullptr;
        if (!packed || packed->first != 2 * m_table.Fields(field)->Size())
            return false;
        Item& item = itemOf(field);
        item.own.clear();
        item.bytes = packed->second;
        return true;
    }
    // component: the packed text's (wCount: a flag, not packed).
    void put(int field, const Planned& value, W component)
    {
        const MainWindowState& state = PartOf<MainWindowState>(m_form);
        // A region without the component's field drops the value silently.
        if (field < 0)
            return;
        const bool pack = component != wCount;
        if (pack && putPacked(field, component))
            return;
        const int digits = 2 * m_table.Fields(field)->Size();
        Item& item = itemOf(field);
        if (!pack) {
            const QString flag = value.make();
            item.own = flag == u"1" || flag == u"*" ? QByteArray("*") : QByteArray();
        } else {
            // Without the packing library the field is planned as empty rather than given unpacked
            // text.
            item.own = state.CommonDll ? packPlanned(*state.CommonDll, value, digits) : QByteArray();
        }
        // Set after `own`, since assigning `own` can replace the buffer that the view would point
        // into.
        item.bytes = item.own;
    }

    dbf::Table& m_table;
    const TForm1& m_form;
    TForm1ZakrNormaCena::FieldMemo& m_memo;
    const TForm1ZakrNormaCena::FieldMemo::Entry* m_fields = nullptr;
    const std::vector<std::pair<int, QByteArray>>* m_packed = nullptr;
    std::vector<int>& m_slot; // a field's place among the items, -1 for none (the memo's, kept all -1 between rows)
    std::vector<Item> m_items;
};

// The texts a RowWrite is given, packed to the digits of their fields by
// component, away from the tables.
class RowPack {
public:
    // Has the same planning methods as RowWrite, so planCena and the other plan templates run
    // unchanged on either and give the same texts. It needs only field widths and no table.
    RowPack(const TCommonDLL& dll, const std::vector<int>& digits, std::vector<std::pair<int, QByteArray>>& out)
        : m_dll(dll), m_digits(digits), m_out(out)
    {
        // Drops what an earlier pricing left, so a stale packed text cannot reach the row.
        m_out.assign(size_t(wCount), {});
    }
    void text(W component, const Planned& value) { pack(component, value); }
    template <class Make> void textBy(W component, const Make& make)
    {
        if (m_digits[size_t(component)] > 0)
            pack(component, Planned(make()));
    }
    void price(W component, const Planned& value) { pack(component, value); }
    // Flags are stored as a bare "*" and not packed; RowWrite makes them from the record when the
    // row is written.
    void flag(W, const QString&) {}

private:
    void pack(W component, const Planned& value)
    {
        // The width is kept beside the bytes so that putPacked can tell whether they fit. Width 0
        // means the region has no such field, and the entry stays unset.
        if (const int digits = m_digits[size_t(component)]; digits > 0)
            m_out[size_t(component)] = {digits, packPlanned(m_dll, value, digits)};
    }

    const TCommonDLL& m_dll;
    const std::vector<int>& m_digits;
    std::vector<std::pair<int, QByteArray>>& m_out;
};

// The fields the enlarged-rate texts go to, in their order.
const W kUkrupFields[20] = {wC3PR,   wC4PR,   wTR4PR,  wC5PR,   wTN5PR,  wC5VSM,  wTN5VSM, wUSENRB, wNR_BAS, wUSESPB,
                            wSP_BAS, wUSENRT, wNR_TEK, wUSESPT, wSP_TEK, wC5PLST, wC5OSNV, wC3OSNV, wOBTEX,  wOBING};

// The first PR text of the writer's texts.
const QString& prTextOf(const TForm1ZakrNormaCena::CenaTexts& t)
{
    // planCena calls prTextOf for either kind of texts: this overload returns a text already
    // there, the one for TextsOf makes it from a number.
    return t.Pr;
}
struct TextsOf;
QString prTextOf(const TextsOf& t);

template <class Row, class T> void planCena(Row& row, bool enlarged, const T& t)
{
    // Every component here is planned even when its text is empty, so a field that exists is
    // overwritten with blanks and does not keep an older value. Fields to be left alone must not
    // be planned.
    row.text(wC1, t.C1);
    row.price(wC2, t.C2);
    row.price(wC3, t.C3);
    row.price(wC4, t.C4);
    row.price(wC5, t.C5);
    if (enlarged) {
        // The twenty texts go in three runs because PR and PR_PRC are planned between the first
        // and the second. Index 3 of the first run is C5PR, which the other rates fill from
        // C5Prochie in the else branch.
        for (int i = 0; i < 7; ++i)
            row.text(kUkrupFields[i], t.Ukrup[size_t(i)]);
        row.textBy(wPR, [&t] { return QString(prTextOf(t)); });
        row.text(wPR_PRC, t.PrPrc);
        // From 7 to 14 flags and values alternate: 7, 9, 11 and 13 are the USE... flags, and 8,
        // 10, 12 and 14 the amounts that follow them. Reordering kUkrupFields would break this
        // odd-even rule.
        for (int i = 7; i < 15; ++i) {
            if (i % 2 == 1)
                row.flag(kUkrupFields[i], t.Ukrup[size_t(i)]);
            else
                row.text(kUkrupFields[i], t.Ukrup[size_t(i)]);
        }
    } else {
        row.text(wC5PR, t.C5Prochie);
    }
    row.text(wC1NOOB, t.C1NoOborud);
    row.text(wOBORUD, t.Oborud);
    for (int i = 15; i < 20; ++i)
        row.text(kUkrupFields[i], t.Ukrup[size_t(i)]);
}

// A coefficient the reader gave as none (-1: nothing or 0 stored) stays as stored.
template <class Row> void planNrSp(Row& row, const Record& r)
{
    // PR and PR_PRC are planned here again. When planCena ran first on the same row these values
    // replace its texts, so the order of the two calls matters.
    const std::pair<W, long double> values[] = {{wNR, r.NaklValue},   {wSP, r.PribValue},   {wNR_PRC, r.NaklPrc},
                                                {wSP_PRC, r.PribPrc}, {wNR_KF, r.NaklKoef}, {wSP_KF, r.PribKoef},
                                                {wPR, r.PrValue},     {wPR_PRC, r.PrPrc}};
    for (const auto& [field, value] : values) {
        // Only the two coefficients have this meaning of -1; the same number in another value is
        // written as it is.
        const bool koef = field == wNR_KF || field == wSP_KF;
        if (koef && value == -1)
            continue;
        row.textBy(field, [value = value] { return WString::FloatToStr(value); });
    }
}

template <class Row> void planNrSpT(Row& row, const Planned& nakl, const Planned& prib)
{
    row.text(wNR, nakl);
    row.text(wSP, prib);
}

// The price writer's texts of a record, as planCena reads CenaTexts: every
// text for an enlarged rate, else the costs and the other materials only
// (the rest empty). The record's texts are referred to, not copied, and
// those left as numbers made only where asked: most are made on a worker
// and reach the row already packed.
struct TextsOf {
    // Keeps references and pointers into the record, which must outlive this object. Texts that a
    // rate other than an enlarged one does not have refer to shared empty strings, and so blank
    // their fields.
    TextsOf(const Record& r, bool enlarged)
        : C1(enlarged ? r.C1 : none()), C2(of(r, r.C2, 0)), C3(of(r, r.C3, 1)), C4(of(r, r.C4, 2)), C5(of(r, r.C5, 3)),
          C5Prochie(of(r, r.C5Prochie, 4)), C1NoOborud(enlarged ? r.C1NoOborud : none()),
          Oborud(enlarged ? r.Oborud : none()), Ukrup(enlarged ? r.Ukrup : noUkrup()), Nakl(of(r, r.Nakl, 5)),
          Prib(of(r, r.Prib, 6)), m_enlarged(enlarged), m_prValue(r.PrValue)
    {
    }
    static Planned of(const Record& r, const QString& text, size_t value)
    {
        // A negative rounding means the record carries finished texts; otherwise it carries
        // numbers. The indexes 0 to 6 passed above follow the order in which MakeZakrNormaCena
        // fills `values`.
        return r.rounding < 0 ? Planned(text) : Planned(r.values[value], r.rounding);
    }
    // The first PR text, made when asked: most reach the row already packed.
    QString PrText() const { return m_enlarged ? Str::FloatToStr(m_prValue) : QString(); }
    static const QString& none()
    {
        // Static, because the reference members need an object that lasts longer than the
        // constructor call.
        static const QString empty;
        return empty;
    }
    static const std::array<QString, 20>& noUkrup()
    {
        static const std::array<QString, 20> empty;
        return empty;
    }
    const QString& C1;
    const Planned C2, C3, C4, C5, C5Prochie;
    const QString &C1NoOborud, &Oborud;
    const std::array<QString, 20>& Ukrup;
    const Planned Nakl, Prib;
    const QString& PrPrc = none();

private:
    bool m_enlarged;
    long double m_prValue;
};

QString prTextOf(const TextsOf& t)
{
    return t.PrText();
}

} // namespace

TForm1ZakrNormaCena::TForm1ZakrNormaCena(TForm1& form, bool keepReads)
    : m_form(form), m_lookups(keepReads), m_fields(std::make_unique<FieldMemo>())
{
    // The run's rows work on the kept reads and hold the address of m_lookups, so they are made
    // only when reads are kept and must not outlive this object.
    if (ResursPartyCache* reads = m_lookups.Reads())
        m_rows = std::make_unique<RunResursRows>(form, *reads, &m_lookups);
}

// Defined here, where FieldMemo is a complete type, as the unique_ptr that owns it requires.
TForm1ZakrNormaCena::~TForm1ZakrNormaCena() = default;

void TForm1ZakrNormaCena::MarkResursRow(PositionState::RV& rv, bool uchetResurs, bool prinuditOtkrSbor, bool tekCena)
{
    // The tests use the trimmed code while the change is made in the untrimmed one, so the blanks
    // around the code stay where they were.
    const QString code = rv.Kod.trimmed();
    if (code.isEmpty() || code == u"З1000-0001" || code.startsWith(u"С999-") || code.startsWith(u"с999-"))
        return;
    if (!(WResurs::IsTrud(code) || WResurs::IsMaterial(code) || WResurs::IsMashina(code) || WResurs::IsKodN(code) ||
          WResurs::IsKodP(code)))
        return;
    // The place of the first non-blank character: for " С101-0001" it is 1, and only that letter
    // changes.
    const qsizetype at = rv.Kod.indexOf(code.at(0));
    const QChar c = rv.Kod.at(at);
    // The first case that fits wins. In current-price mode the case is turned over, "с101" to
    // "С101" and back. Otherwise a code of the н kind becomes upper case unless `uchetResurs` is
    // set, even when `prinuditOtkrSbor` asks for lower case; with no case fitting the letter
    // stays.
    QChar marked = c;
    if (tekCena)
        marked = WResurs::StartsWithUpperRus(code) ? c.toLower() : c.toUpper();
    else if (WResurs::IsKodN(code) && !uchetResurs)
        marked = c.toUpper();
    else if (prinuditOtkrSbor)
        marked = c.toLower();
    // The code's text is shared with the reads' cache: copied only to change.
    if (marked != c)
        rv.Kod[at] = marked;
}

// Gathers the input for the form's current region. The order matters: the rows are read into the
// position state, marked in place, and only then does Gather use them.
PricingInput TForm1ZakrNormaCena::GatherZakrNorma(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor,
                                                  bool tekCena, const Koefs& koefs)
{
    TForm1& f = m_form;
    PositionState& position = PartOf<PositionState>(f);
    RegionState& regions = PartOf<RegionState>(f);
    TForm1Pricing::Request request = requestOf(key, uchetResurs);
    TForm1ResursParty(f).ReadResursPartyPricing(key, &request.rowOprs, m_lookups.Reads());
    for (PositionState::RV& rv : position.ResursRows2)
        MarkResursRow(rv, uchetResurs, prinuditOtkrSbor, tekCena);
    // Stops Gather from reading the rows again, which would lose the marks just set.
    request.readResurs = false;
    PricingInput in = TForm1Pricing(f, &m_lookups).Gather(request);
    // The rows were not read again for the base region: their prices there
    // come from a read of their own, the marked rows kept.
    RegionState::sRayon base;
    if (in.baseRegion && TForm1Rayon(f).GetBaseRayon(regions.CurRayon.RAYON, base)) {
        // The read for the base region overwrites the same ResursRows2, so the marked rows are
        // saved first and put back both on success and on an exception.
        const std::vector<PositionState::RV> marked = position.ResursRows2;
        std::vector<PositionState::RV> baseRows;
        try {
            const prices::CurRayonScope scope(f, base);
            TForm1ResursParty(f).ReadResursPartyPricing(key, nullptr, m_lookups.Reads());
            baseRows = position.ResursRows2;
        } catch (...) {
            position.ResursRows2 = marked;
            throw;
        }
        position.ResursRows2 = marked;
        // Rows are matched by place, as both reads are for the same key. The shorter list sets the
        // end, and rows beyond it keep the base prices Gather gave them.
        for (size_t i = 0; i < in.rows.size() && i < baseRows.size(); ++i) {
            in.rows[i].baseCena1 = baseRows[i].Cena1;
            in.rows[i].baseCena2 = baseRows[i].Cena2;
            in.rows[i].baseTrud4 = baseRows[i].TRUD_4;
        }
    }
    finishInput(in, TForm1Rayon(f).IsRayonBaseSet(), ClosingFor({}, koefs));
    return in;
}

// Both the single-region and the region-list way start from this request, so a setting changed
// here changes both alike.
TForm1Pricing::Request TForm1ZakrNormaCena::requestOf(const PositionKey& key, bool uchetResurs) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1Pricing::Request request;
    request.key = key;
    request.kod = TForm1KodNormativa(m_form).MakeKodNormativa(key);
    request.listOrder = true;
    request.burBase = state.BurBase;
    request.priceKind = 1;
    request.param25 = uchetResurs;
    request.storedOverheads = true;
    return request;
}

// Collects once what pricing needs from the form and the tables. PriceRayons can then work without
// either, provided the packing library, held here by plain pointer, stays alive. An empty region
// list gives the settings alone, which is how GatherZakrNorma uses it.
TForm1ZakrNormaCena::Closing TForm1ZakrNormaCena::ClosingFor(std::span<const RegionState::sRayon> regions,
                                                             const Koefs& koefs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    CalcState& calc = PartOf<CalcState>(f);
    Closing c;
    c.notCalcC2 = calc.CalcParams.NotCalcC2;
    c.notCalcC4 = calc.CalcParams.NotCalcC4;
    c.mtsn = WNormBaseInfo::IsMtsn(state.Install.TipNB);
    c.digits = TForm1CalcTexts::GetUkrupRoundDigits(calc.CalcParams.CalcUkrupWithHiPrecisionRound);
    c.koefs = koefs;
    c.indicators = StoresIndicators(calc, TForm1Rayon(f).IsRayonBaseSet());
    for (const RegionState::sRayon& r : regions)
        c.hasBase.push_back(!r.RAYON_BASE.trimmed().isEmpty());
    c.dll = state.CommonDll.get();
    // Without the library no widths are listed, and PriceRayons packs nothing.
    if (!c.dll)
        return c;
    // The fields RowWrite puts each component in.
    for (size_t k = 0; k < c.fieldDigits.size(); ++k) {
        // The lists follow the letters of kPriceFiles. A table that cannot be had leaves its list
        // empty, which PriceRayons notices by the list's size.
        dbf::Table* table = TForm1Normativ(f).PriceTable(kPriceFiles[k]);
        if (!table)
            continue;
        for (const RegionState::sRayon& r : regions) {
            const FieldMemo::Entry& e = m_fields->For(*table, r);
            std::vector<int>& digits = c.fieldDigits[k].emplace_back(size_t(wCount), 0);
            for (int w = 0; w < wCount; ++w) {
                // The same choice as in RowWrite::text and RowWrite::price, including the fall
                // back to a plain C2 to C5. If the two differed, the widths could disagree and the
                // packed texts would go unused.
                int i = e.regional[size_t(w)];
                if (i < 0 && w >= wC2 && w <= wC5)
                    i = e.plain[size_t(w - wC2)];
                // Two characters per stored byte: a field of 6 bytes gives 12 digits. Components
                // without a field keep 0.
                if (i >= 0)
                    digits[size_t(w)] = 2 * table->Fields(i)->Size();
            }
        }
    }
    return c;
}

// Called after the reads and before pricing, since it overwrites what the reads put into `stored`.
void TForm1ZakrNormaCena::finishInput(PricingInput& in, bool hasBase, const Closing& closing)
{
    // The stored C2 and C4 of this region stay only where the base keeps them
    // in a current-price region; the other stored prices are not the pricing's.
    if (!(closing.notCalcC2 && hasBase))
        in.stored[0] = 0;
    if (!(closing.notCalcC4 && hasBase))
        in.stored[2] = 0;
    in.stored[1] = in.stored[3] = in.stored[4] = 0;
    in.koefs = closing.koefs;
    in.indicatorsWanted = closing.indicators;
}

PricingRegions TForm1ZakrNormaCena::ReadForRayonList(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor,
                                                     bool tekCena, std::span<const RegionState::sRayon> regions,
                                                     LinePriceCache* cache)
{
    TForm1Pricing::Request request = requestOf(key, uchetResurs);
    // Captures this call's arguments by reference, so the marking may run only until this function
    // returns; Read() is called before that.
    request.markRow = [&](PositionState::RV& rv) { MarkResursRow(rv, uchetResurs, prinuditOtkrSbor, tekCena); };
    // The kept rows are told the same three settings as markRow uses, so that both ways of getting
    // a row agree on its marks.
    if (m_rows)
        m_rows->UseMarks({uchetResurs, prinuditOtkrSbor, tekCena});
    return TForm1PricingRayons(m_form, &m_lookups, request, regions, cache, m_rows.get()).Read();
}

void TForm1ZakrNormaCena::PriceRayonList(PricingRegions& inputs, const Closing& closing,
                                         std::vector<stZakrNormaCena>& out)
{
    // PriceRayons writes to out[i] and does not size the list, so one record per region must exist
    // before it is called.
    out.assign(inputs.Count(), {});
    PriceRayons(inputs, closing, 0, inputs.Count(), out);
}

// Prices the regions from `begin` up to but not including `end`, touching only their records in
// `out`. One PricingRate is built for the first region and moved to each following one, which
// saves preparing the rate again.
void TForm1ZakrNormaCena::PriceRayons(PricingRegions& inputs, const Closing& closing, size_t begin, size_t end,
                                      std::vector<stZakrNormaCena>& out)
{
    std::unique_ptr<PricingRate> rate;
    QString tip;
    inputs.KeepRegionPrices(begin, end);
    // Drops the kept region prices on every way out, including an exception from the pricing.
    const struct Drop {
        PricingRegions& inputs;
        ~Drop() { inputs.DropRegionPrices(); }
    } drop{inputs};
    for (size_t i = begin; i < end; ++i) {
        // The lines take a region's prices from the reads, not from the rows.
        PricingInput* direct = inputs.ForLines(i);
        PricingInput& in = direct ? *direct : inputs.For(i);
        finishInput(in, closing.hasBase[i], closing);
        // The writer takes an enlarged rate's first set; the region-by-region
        // way (CalcZakrNormaForRayon) prices every set, which its tests compare.
        in.enlargedFirstSetOnly = true;
        // `prices` points to this local object, so it is good for one turn of the loop only;
        // SetRegion gives the rate a new pointer before the next Price call.
        const PricingLineSource lines = direct ? inputs.Lines(i) : PricingLineSource{};
        const PricingLineSource* prices = direct ? &lines : nullptr;
        if (rate)
            rate->SetRegion(in, prices);
        else
            rate = std::make_unique<PricingRate>(in, PricingRate::Sets::All, prices);
        // The regions belong to one rate, so its type is decoded once.
        if (tip.isEmpty())
            tip = CodePage::fromOem(in.tip).toUpper();
        const int file = priceFileOf(tip);
        // Only the parts the writer will store are made: everything for an enlarged rate, the
        // costs with overheads for file 't', and the costs alone for the others.
        MakeZakrNormaCena(in, rate->Price(in, true), closing.mtsn, closing.digits, out[i],
                          file == 2   ? Made::All
                          : file == 3 ? Made::WrittenWithOverheads
                                      : Made::Written);
        // The writer stores the last region's limits.
        if (file == 2 && i + 1 == inputs.Count()) {
            // The test is against the count of all regions and not `end`. With 5 regions priced as
            // 0 to 3 and 3 to 5, only the range holding region 4 makes these rows.
            out[i].limitRows = LimitRowsOf(out[i].OtherExpenses);
            out[i].limitRowsMade = true;
        }
        const std::vector<std::vector<int>>& digits = closing.fieldDigits[size_t(file)];
        if (closing.dll && i < digits.size()) {
            RowPack pack(*closing.dll, digits[i], out[i].packed);
            // Planned in the same order as in WriteZakrNormaRayons, so where a component is
            // planned twice the packed text left is the one the writer would end with.
            const TextsOf texts(out[i], file == 2);
            planCena(pack, file == 2, texts);
            if (file == 2)
                planNrSp(pack, out[i]);
            else if (file == 3)
                planNrSpT(pack, texts.Nakl, texts.Prib);
        }
    }
}

void TForm1ZakrNormaCena::CalcZakrNormaForRayonList(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor,
                                                    bool tekCena, std::span<const RegionState::sRayon> regions,
                                                    std::vector<stZakrNormaCena>& out, const Koefs& koefs,
                                                    LinePriceCache* cache)
{
    // Cleared before the test, so an empty region list gives an empty result and not the caller's
    // old records.
    out.clear();
    if (regions.empty())
        return;
    PricingRegions inputs = ReadForRayonList(key, uchetResurs, prinuditOtkrSbor, tekCena, regions, cache);
    PriceRayonList(inputs, ClosingFor(regions, koefs), out);
}

bool TForm1ZakrNormaCena::CalcZakrNormaForRayon(const PositionKey& key, bool uchetResurs, bool prinuditOtkrSbor,
                                                bool tekCena, stZakrNormaCena& out, const Koefs& koefs)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const CalcState& calc = PartOf<CalcState>(m_form);
    const PricingInput in = GatherZakrNorma(key, uchetResurs, prinuditOtkrSbor, tekCena, koefs);
    // No packed texts are made on this way; if the record is written later, RowWrite packs its
    // values then.
    MakeZakrNormaCena(in, PricingCore::CalcNormaCost(in), WNormBaseInfo::IsMtsn(state.Install.TipNB),
                      TForm1CalcTexts::GetUkrupRoundDigits(calc.CalcParams.CalcUkrupWithHiPrecisionRound), out);
    return true;
}

// Takes the result by rvalue because its texts and indicators are moved out. The rate's type
// decides between three ways: numbers only, texts of an ordinary rate, and the full set of an
// enlarged one.
void TForm1ZakrNormaCena::MakeZakrNormaCena(const PricingInput& in, PricingResult&& result, bool mtsn, int digits,
                                            stZakrNormaCena& out, Made made)
{
    using T = TForm1CalcTexts;
    // A record used before is emptied first, because the branches below fill different members.
    out = {};
    const LocalSmetaCalculation::CcPrices& first = result.prices[0];
    if (made != Made::All && !WResurs::IsKodU(in.kod)) {
        const bool overheads = made == Made::WrittenWithOverheads;
        // An overhead of 0 has the empty text as well.
        out.values = {first.GetValue(2),
                      first.GetValue(3),
                      first.GetValue(4),
                      first.GetValue(5),
                      first.GetValue(8005) + first.GetValue(8006),
                      overheads ? first.GetValue(301) : 0,
                      overheads ? first.GetValue(302) : 0};
        // Marks the record as holding numbers, so that TextsOf takes `values` instead of the
        // texts.
        out.rounding = digits;
        return;
    }
    out.OtherExpenses = result.otherExpenses;
    out.Ukrup = std::move(result.texts);
    T::Texts texts;
    if (!WResurs::IsKodU(in.kod)) {
        texts = T::MakeCalcResultTexts(first, in.kod, 0, false, mtsn, digits);
    } else {
        out.Pokazateli = std::move(result.indicators);
        // Unit costs: the cost over the quantities "0016", "0018", "0017".
        auto quantity = [&](QStringView id) {
            // Read from the input's indicators, not from the result being changed. An indicator
            // that is not there counts as 0, which ends as a unit cost of 0.
            for (const TTechPokazatel::stPokazateli& p : in.indicators)
                if (p.ID == id)
                    return NumberText::readFloatPrefix(p.VALUE.trimmed());
            return 0.0L;
        };
        const std::pair<QStringView, QStringView> perUnit[] = {
            {u"0006", u"0016"}, {u"0008", u"0018"}, {u"0010", u"0017"}};
        for (TTechPokazatel::stPokazateli& p : out.Pokazateli)
            for (const auto& [id, of] : perUnit)
                if (p.ID == id) {
                    // With a cost of 1200000 and "0016" equal to 400, "0006" gets 3000. A quantity
                    // no larger than 1e-7 either way gives 0 instead of a division by nearly
                    // nothing.
                    const long double q = quantity(of);
                    p.VALUE_TEK = T::WriteUnrounded(std::abs(q) > 1e-7L ? first.GetValue(1) / q : 0);
                }
        out.NaklValue = result.overheads[0];
        out.PribValue = result.overheads[1];
        out.NaklPrc = result.overheads[2];
        out.PribPrc = result.overheads[3];
        // Taken from the input and not from the result; a -1 here makes planNrSp leave the stored
        // coefficient alone.
        out.NaklKoef = in.current.ed.NR_KF_R;
        out.PribKoef = in.current.ed.SP_KF_R;
        out.PrValue = first.GetValue(9070);
        texts = T::MakeCalcResultTexts(first, in.kod, in.current.c[0], true, mtsn, digits);
    }
    out.C1 = texts[T::C1];
    out.C2 = texts[T::C2];
    out.C3 = texts[T::C3];
    out.C4 = texts[T::C4];
    out.C5 = texts[T::C5];
    out.C5Prochie = texts[T::Materials];
    out.C1NoOborud = texts[T::Total];
    out.Oborud = texts[T::Equipment];
    out.Nakl = texts[T::Overheads];
    out.Prib = texts[T::Profit];
}

bool TForm1ZakrNormaCena::WriteZakrNormaRayon(const PositionKey& key, const RegionState::sRayon& region, bool tekCena,
                                              const stZakrNormaCena& record)
{
    return WriteZakrNormaRayons(key, std::span(&region, 1), tekCena, std::span(&record, 1));
}

// Plans the fields of all regions first and writes them with one post. There must be a record for
// each region, in the same order. False means nothing was written: no regions, no table or no row
// for the key.
bool TForm1ZakrNormaCena::WriteZakrNormaRayons(const PositionKey& key, std::span<const RegionState::sRayon> regions,
                                               bool tekCena, std::span<const stZakrNormaCena> records)
{
    const CalcState& calc = PartOf<CalcState>(m_form);
    if (regions.empty())
        return false;
    const QString tip = CodePage::fromOem(key.tip).toUpper();
    const bool enlarged = tip == u"У";
    const char kind = kPriceFiles[priceFileOf(tip)];
    dbf::Table* table = TForm1Normativ(m_form).PriceTable(kind);
    if (!table)
        return false;
    RowWrite row(*table, m_form, *m_fields, regions.front());
    // Leaving here also skips the limits and indicators, so they are not stored for a rate without
    // a price row.
    if (!row.seek(key))
        return false;
    for (size_t i = 0; i < regions.size(); ++i) {
        row.setRegion(regions[i]);
        const stZakrNormaCena& record = records[i];
        // The row's items may view these packed bytes until post(), so the records must not change
        // before then.
        row.setPacked(&record.packed);
        // May end with the loop turn: what it gave has by then been packed into the row's own
        // bytes or replaced by the record's packed ones.
        const TextsOf texts(record, enlarged);
        planCena(row, enlarged, texts);
        if (enlarged)
            planNrSp(row, record);
        else if (kind == 't')
            planNrSpT(row, texts.Nakl, texts.Prib);
        row.setPacked(nullptr);
    }
    row.post();
    if (enlarged) {
        // The limits and indicators are stored per rate and not per region, so the last region's
        // record supplies them.
        const stZakrNormaCena& last = records[regions.size() - 1];
        // Rows made during pricing are used as they are; a record from the single-region way has
        // only the list, which is converted now.
        if (last.limitRowsMade)
            SaveZakrNormaLimitRows(key, last.limitRows, tekCena);
        else
            SaveZakrNormaLimit(key, last.OtherExpenses, tekCena);
        if (StoresIndicators(calc, tekCena))
            SaveZakrNormaPokazateli(key, last.Pokazateli);
    }
    return true;
}

bool TForm1ZakrNormaCena::WriteZakrNormaCena(dbf::Table& table, const PositionKey& key,
                                             const RegionState::sRayon& region, const CenaTexts& texts)
{
    RowWrite row(table, m_form, *m_fields, region);
    if (!row.seek(key))
        return false;
    // Overheads and profit are not planned, so their fields keep what is stored. True is returned
    // for a row that was found, even when its bytes were already the same.
    planCena(row, WResurs::IsKodU(CodePage::fromOem(key.tip)), texts);
    row.post();
    return true;
}

bool TForm1ZakrNormaCena::WriteZakrNormaNrSp(dbf::Table& table, const PositionKey& key,
                                             const RegionState::sRayon& region, const stZakrNormaCena& record)
{
    RowWrite row(table, m_form, *m_fields, region);
    if (!row.seek(key))
        return false;
    // The costs C1 to C5 are left as stored; only overheads, profit, their percentages and
    // coefficients, and the PR pair are set.
    planNrSp(row, record);
    row.post();
    return true;
}

bool TForm1ZakrNormaCena::WriteZakrNormaNrSpT(const PositionKey& key, const RegionState::sRayon& region,
                                              const QString& nakl, const QString& prib)
{
    dbf::Table* table = TForm1Normativ(m_form).PriceTable('t');
    if (!table)
        return false;
    RowWrite row(*table, m_form, *m_fields, region);
    if (!row.seek(key))
        return false;
    // The two strings become Planned values only for this call, and their bytes are in the row
    // before it returns.
    planNrSpT(row, nakl, prib);
    row.post();
    return true;
}

bool TForm1ZakrNormaCena::SaveZakrNormaLimit(const PositionKey& key,
                                             const LocalSmetaCalculation::CcOtherExpensesNCS_List& list, bool tekCena)
{
    return SaveZakrNormaLimitRows(key, LimitRowsOf(list), tekCena);
}

std::vector<TLimitZatrat::stLimitZatrat>
TForm1ZakrNormaCena::LimitRowsOf(const LocalSmetaCalculation::CcOtherExpensesNCS_List& list)
{
    using namespace LocalSmetaCalculation;
    std::vector<TLimitZatrat::stLimitZatrat> rows;
    // Walking moves the list's own position, so a copy is walked and the caller's const list is
    // left as it was.
    CcOtherExpensesNCS_List walk = list;
    walk.First();
    Str::CStr id;
    CcOtherExpensesNCS e;
    while (walk.Next(id, e)) {
        TLimitZatrat::stLimitZatrat r;
        r.ID_LIMIT = e.GetId();
        r.NAIM_W = e.GetNaim();
        // Argument 1 gives the value, unit, formula and price of the LIMIT columns; argument 2
        // gives the same four for the _TEK columns.
        r.LIMITVALUE = WString::FloatToStr(e.GetValue(1));
        r.ED_IZ_W = OtherExpensesUnitText(e.GetUnit(1));
        r.LIMIT_FORM = e.GetFormula(1);
        r.LIMIT_CALC = WString::FloatToStr(e.GetPrice(1));
        r.LIMVAL_TEK = WString::FloatToStr(e.GetValue(2));
        r.EDIZ_TEK_W = OtherExpensesUnitText(e.GetUnit(2));
        r.LIMFRM_TEK = e.GetFormula(2);
        r.LIMCAL_TEK = WString::FloatToStr(e.GetPrice(2));
        r.OBOSNOV_W = e.GetObosnov();
        r.COMMENT_W = e.GetComment();
        rows.push_back(r);
    }
    return rows;
}

// Takes the rows by value because current-price mode changes them before they are stored, and the
// record they come from must stay as it is.
bool TForm1ZakrNormaCena::SaveZakrNormaLimitRows(const PositionKey& key, std::vector<TLimitZatrat::stLimitZatrat> rows,
                                                 bool tekCena)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TLimitZatrat limits(state.Base);
    if (tekCena) {
        std::vector<TLimitZatrat::stLimitZatrat> held;
        limits.LoadLimits(key, held);
        // These point into `held`, which must not be changed while they are in use.
        const std::vector<const TLimitZatrat::stLimitZatrat*> priced = TLimitZatrat::PricedRows(held);
        const auto heldBase = [&](const QString& id) {
            // The first held row with the id is taken; a limit not stored before gets an empty
            // base price.
            for (const TLimitZatrat::stLimitZatrat* r : priced)
                if (r->ID_LIMIT == id)
                    return r->LIMIT_CALC;
            return QString();
        };
        for (TLimitZatrat::stLimitZatrat& r : rows) {
            // In current-price mode the amount computed as LIMIT_CALC is a current one, so it
            // moves to LIMCAL_TEK and the stored base amount takes its place. Computed "150.5"
            // with "20" stored gives LIMCAL_TEK "150.5" and LIMIT_CALC "20". The move must come
            // first, or the computed amount would be overwritten.
            r.LIMCAL_TEK = r.LIMIT_CALC;
            r.LIMIT_CALC = heldBase(r.ID_LIMIT);
        }
    }
    return limits.StoreLimits(key, rows);
}

bool TForm1ZakrNormaCena::SaveZakrNormaPokazateli(const PositionKey& key,
                                                  const std::vector<TTechPokazatel::stPokazateli>& list)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return TTechPokazatel(state.Base).WritePokazateliValues(key, 1, list);
}
