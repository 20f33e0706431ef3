/*
 * Fills prices of the current region with base-region prices multiplied by a typed index. A menu
 * handler obtains a valid index and a confirmation, collects position keys, and passes them to a
 * calculation that works in two phases: it reads both regions and builds a list of pending writes,
 * then carries the list out inside one RunCommand. The calculations return no value when the
 * command fails, and finish then stays silent. CurRayon decides which region is read as current,
 * and ChangeCount rises once per command that wrote something.
 */
#include "regions/TForm1CenaByIndex.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursCena.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WSQL.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <cmath>

namespace {

// Prices are compared by magnitude with a small tolerance, so a negative price counts as filled
// and a rounding residue such as 1e-9 counts as empty.
bool nonZero(long double v)
{
    return std::fabs(double(v)) > 1e-8;
}

// Scales a price and rounds it to two decimals: 12.34 at index 1.1 is 13.574 and becomes 13.57. A
// price that counts as zero is returned untouched, neither multiplied nor rounded.
long double byIndex(long double price, long double index)
{
    return nonZero(price) ? rounding::halfAwayTolerant(price * index, 2) : price;
}

// One write: both prices, or one of them.
struct Write {
    PositionKey key;
    long double c1 = 0, c2 = 0;
    // Empty means that both prices are written. When it is set, the other value in this record is
    // ignored, even though it was calculated.
    std::optional<TForm1ResursCena::Cena> only;
};

} // namespace

// Parsing runs inside RefusedTypedNumber, which reports a bad text and returns true. Both handlers
// loop on the empty result, so it means "ask again" and not "cancel".
std::optional<long double> TForm1CenaByIndex::ReadIndex(const QString& text, const QString& caption)
{
    std::optional<long double> index;
    if (RefusedTypedNumber(caption, [&] { index = TypedNumber{QStringLiteral("Индекс")}.Value(text); }))
        return std::nullopt;
    return index;
}

RegionState::sRayon TForm1CenaByIndex::BaseRayon() const
{
    const std::vector<RegionState::sRayon>& list = m_regions.RayonList;
    const int i = TForm1Rayon(m_form).GetBaseRayonIndex(m_regions.CurRayon.RAYON);
    // The index is checked at both ends before use; one outside the list yields a
    // default-constructed region instead of a read past the end.
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : RegionState::sRayon();
}

bool TForm1CenaByIndex::IsPriced(QByteArrayView tip)
{
    // Only the first byte decides. The empty case is kept apart because first(1) requires at least
    // one byte, and the conversion is needed because the WResurs tests work on decoded text.
    const QString letter = CodePage::fromOem(tip.isEmpty() ? tip : tip.first(1));
    return WResurs::IsMaterial(letter) || WResurs::IsMashina(letter) || WResurs::IsTrud(letter);
}

// Builds one query per range, or one per node for the contents range, and appends the rows in the
// order they arrive. Repeated nodes are not merged, so their positions would appear twice. An
// unknown range kind gives an empty list.
std::vector<PositionKey> TForm1CenaByIndex::Diapason(int vid, const std::vector<QByteArray>& nodes,
                                                     const std::vector<PositionKey>& selected) const
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    if (vid == SelectPosition)
        return selected;
    const QByteArray head = "SELECT TIP, SBOR, TABL, POZ FROM " +
                            sql::quoteTable(m_state.Base.File(schema::TableId::OPoz).str()) + "\nWHERE ";
    std::vector<PositionKey> keys;
    const auto run = [&](sql::Query& query) {
        // Bound here for all the ranges, so any query handed to this lambda must contain the :rost
        // parameter.
        query.ParamByName("rost").SetAsString(m_state.RowLetterFirst);
        // A query that does not open adds no keys, and those gathered from earlier nodes stay in
        // the list.
        if (!WSQL().OpenSQL(query, query.SQL()))
            return;
        for (query.First(); !query.Eof(); query.Next())
            keys.push_back({query.FieldByName("TIP").AsString(), KeyPart3(query.FieldByName("SBOR").AsString()),
                            KeyPart3(query.FieldByName("TABL").AsString()),
                            KeyPart3(query.FieldByName("POZ").AsString())});
        query.Close();
    };
    if (vid == AllNB) {
        sql::Query query;
        query.SetSQL(head + "ROST = :rost");
        run(query);
    } else if (vid == TekSbornik) {
        if (sbornik.CurSbornik.TIP.isEmpty())
            return keys;
        sql::Query query;
        query.SetSQL(head + "TIP = :tip AND SBOR = :sbor AND ROST = :rost");
        query.ParamByName("tip").SetAsString(sbornik.CurSbornik.TIP);
        query.ParamByName("sbor").SetAsString(sbornik.CurSbornik.SBOR);
        run(query);
    } else if (vid == Oglavl) {
        for (const QByteArray& node : nodes) {
            sql::Query query;
            query.SetSQL(head + "DED = :ded AND ROST = :rost");
            query.ParamByName("ded").SetAsString(node);
            run(query);
        }
    }
    return keys;
}

// Finishes reading before the first write, so the command body holds nothing but writes. Keys of
// other types are skipped, and the rest are normalised with KeyPart3 before they are read.
std::optional<int> TForm1CenaByIndex::CalcCenaByIndexDiapason(long double index, const RegionState::sRayon& base,
                                                              const std::vector<PositionKey>& keys, bool onlyZero)
{
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(m_form, read);
    // The order matters: the read callback takes position 0 as the current region and position 1
    // as the base.
    const std::vector<RegionState::sRayon> regions{m_regions.CurRayon, base};
    std::vector<Write> writes;
    int count = 0;
    for (const PositionKey& k : keys) {
        if (!IsPriced(k.tip))
            continue;
        const PositionKey key{k.tip, KeyPart3(k.sbor), KeyPart3(k.tabl), KeyPart3(k.poz)};
        const bool labour = WResurs::IsTrud(CodePage::fromOem(key.tip.left(1)));
        long double now[2] = {0, 0}, from[2] = {0, 0};
        reader.ReadNormativRayons(key, TForm1Normativ::Depth::Prices, regions, [&](size_t i, int result) {
            long double* into = i == 0 ? now : from;
            // The reader refills the shared `read` record for each region, so the values must be
            // copied out inside the callback. A result other than 1 counts as price 0, and a
            // labour resource gets 0 for its second price.
            into[0] = result == 1 ? read.Values[TForm1ResursCena::kReadC1] : 0;
            into[1] = result == 1 && !labour ? read.Values[TForm1ResursCena::kReadC2] : 0;
        });
        // Both prices are worked out here, and the block below may then narrow the write to one of
        // them.
        Write w{key, byIndex(from[0], index), byIndex(from[1], index), std::nullopt};
        if (onlyZero) {
            // Example: with 150 and 0 stored here, 100 and 80 in the base region and index 1.2,
            // the first price is kept and only C2 is written, as 96.00. Labour has no second price
            // to fill, so a nonzero C1 is enough to skip it.
            const bool keep1 = nonZero(now[0]), keep2 = !labour && nonZero(now[1]);
            if (keep1 && (keep2 || labour))
                continue;
            if (keep1)
                w.only = TForm1ResursCena::Cena::C2;
            else if (keep2)
                w.only = TForm1ResursCena::Cena::C1;
        }
        writes.push_back(w);
    }
    bool wrote = false;
    const bool done = RunCommand(m_form, kCaption, [&] {
        TForm1ResursCena writer(m_form);
        // Reset inside the body, so that the tally belongs to this run of it alone.
        count = 0;
        for (const Write& w : writes) {
            const bool labour = WResurs::IsTrud(CodePage::fromOem(w.key.tip.left(1)));
            if (w.only) {
                if (writer.WriteResursCena(w.key, *w.only, *w.only == TForm1ResursCena::Cena::C1 ? w.c1 : w.c2))
                    ++count;
            } else if (writer.WriteResursCena(w.key, w.c1, w.c2)) {
                // The two-price call counts as one price for labour, since its second value is
                // just a placeholder zero.
                count += labour ? 1 : 2;
            }
        }
        wrote = count > 0;
    });
    if (!done)
        return std::nullopt;
    // Raised after the command has succeeded, and by one however many prices were written.
    if (wrote)
        ++m_state.ChangeCount;
    return count;
}

// Starts from the main rows of the whole base and keeps the machines. Just the second price is
// read and written, so a machine's C1 is untouched. A base wage of 45.60 at index 1.15 is written
// as 52.44.
std::optional<int> TForm1CenaByIndex::CalcZPMByIndex(long double index, const RegionState::sRayon& base, bool overwrite)
{
    std::vector<PositionKey> machines;
    for (const PositionKey& key : Diapason(AllNB, {}, {}))
        if (WResurs::IsMashina(CodePage::fromOem(key.tip.left(1))))
            machines.push_back(key);
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(m_form, read);
    const std::vector<RegionState::sRayon> regions{m_regions.CurRayon, base};
    std::vector<Write> writes;
    for (const PositionKey& key : machines) {
        long double now = 0, from = 0;
        reader.ReadNormativRayons(key, TForm1Normativ::Depth::Prices, regions, [&](size_t i, int result) {
            (i == 0 ? now : from) = result == 1 ? read.Values[TForm1ResursCena::kReadC2] : 0;
        });
        // With overwrite off, a stored wage above the zero tolerance in magnitude drops the
        // machine from the list. With it on, a machine whose base wage is zero or was not read
        // gets 0.
        if (overwrite || !nonZero(now))
            writes.push_back({key, 0, rounding::halfAwayTolerant(from * index, 2), TForm1ResursCena::Cena::C2});
    }
    int count = 0;
    const bool done = RunCommand(m_form, kZPMCaption, [&] {
        TForm1ResursCena writer(m_form);
        count = 0;
        for (const Write& w : writes)
            count += writer.WriteResursCena(w.key, TForm1ResursCena::Cena::C2, w.c2);
    });
    if (!done)
        return std::nullopt;
    if (count > 0)
        ++m_state.ChangeCount;
    return count;
}

// The type of the current position is tested first, so selected rows are ignored when it is not a
// priced resource. A missing resource row, or one with an empty type, gives no keys at all.
std::vector<PositionKey> TForm1CenaByIndex::SelectedVariant1(const PositionKey& current,
                                                             const std::vector<PositionKey>& rows, qint64 recordCount,
                                                             const PositionRecords::RV* resursRow)
{
    if (!IsPriced(current.tip)) {
        if (!resursRow || resursRow->TIP.isEmpty())
            return {};
        return {{resursRow->TIP, resursRow->SBOR, resursRow->TABL, resursRow->POZ}};
    }
    // recordCount below 2 wins over a non-empty selection and narrows the range to the current
    // position.
    if (rows.empty() || recordCount < 2)
        return {current};
    return rows;
}

bool TForm1CenaByIndex::ask(const QString& what, const QString& index, const RegionState::sRayon& base) const
{
    const QString text = what + index.trimmed() + QStringLiteral(" для района \"") + m_regions.CurRayon.Naim.trimmed() +
                         QStringLiteral("\" используя район с базисными ценами \"") + base.Naim.trimmed() +
                         QStringLiteral("\"?");
    // No and Cancel have the same effect here: only Yes lets the fill start.
    return ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) ==
           ui::MsgResult::Yes;
}

void TForm1CenaByIndex::finish(const QString& text, const std::optional<int>& written)
{
    // No value means that the command failed, so no completion box appears. A count of 0 is a
    // completed run and is reported.
    if (!written)
        return;
    ui::messageBox(text + QStringLiteral("\nЗаписано цен: %1.").arg(*written), ui::applicationTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

void TForm1CenaByIndex::CalcCenaHandleItem2Click(PriceCommandsDialogPort& dialogs,
                                                 const std::function<std::vector<PositionKey>()>& selected)
{
    const QString ini = m_state.GetIniFileName();
    WIniFile settings;
    PriceCommandsDialogPort::Diapason params;
    // Set before the settings are read, so the dialog has a starting index to show.
    params.index = QStringLiteral("1.0");
    settings.ReadString(ini, kSection, QStringLiteral("aIndex"), params.index);
    settings.ReadInteger(ini, kSection, QStringLiteral("VidDiapason"), params.vid);
    settings.ReadBool(ini, kSection, QStringLiteral("bSaveOnlyZeroCena"), params.onlyZero);
    // A text without a number is asked for again.
    std::optional<long double> index;
    while (!index) {
        if (!dialogs.runSelectDiapasonDialog(params))
            return;
        // Saved before the text is checked, so a refused index is stored too. The same params go
        // back into the dialog on the next turn, which keeps the range and the typed text.
        settings.WriteString(ini, kSection, QStringLiteral("aIndex"), params.index);
        settings.WriteInteger(ini, kSection, QStringLiteral("VidDiapason"), params.vid);
        settings.WriteBool(ini, kSection, QStringLiteral("bSaveOnlyZeroCena"), params.onlyZero);
        index = ReadIndex(params.index, kCaption);
    }
    const RegionState::sRayon base = BaseRayon();
    if (!ask(QStringLiteral("Рассчитать цены на основе индекса "), params.index, base))
        return;
    std::optional<int> written;
    {
        // The inner scope ends the busy cursor before finish opens its message box.
        ui::BusyCursor busy;
        // `selected` is called for the selection range alone, and after a test that it holds a
        // function, because calling an empty std::function throws.
        const std::vector<PositionKey> keys =
            Diapason(params.vid, params.nodes,
                     params.vid == SelectPosition && selected ? selected() : std::vector<PositionKey>());
        written = CalcCenaByIndexDiapason(*index, base, keys, params.onlyZero);
    }
    finish(kDone, written);
}

void TForm1CenaByIndex::CalcZPMHandleItem1Click()
{
    QString text;
    std::optional<long double> index;
    while (!index) {
        // Cleared on each turn, so a refused text is not offered again. Blank input leaves the
        // command just as a cancelled box does.
        text.clear();
        if (!ui::inputBox(QStringLiteral("Ввод индекса"), QStringLiteral("Введите индекс:"), text) ||
            text.trimmed().isEmpty())
            return;
        index = ReadIndex(text, kZPMCaption);
    }
    const RegionState::sRayon base = BaseRayon();
    if (!ask(QStringLiteral("Рассчитать з/п машинистов у машин на основе индекса "), text, base))
        return;
    // Asked after the main confirmation; an answer other than Yes restricts the fill to machines
    // whose wage is zero.
    const bool overwrite = ui::messageBox(QStringLiteral("Перезаписывать ненулевые цены?"), ui::applicationTitle(),
                                          ui::MsgButtons::YesNo, ui::MsgIcon::Question) == ui::MsgResult::Yes;
    std::optional<int> written;
    {
        ui::BusyCursor busy;
        written = CalcZPMByIndex(*index, base, overwrite);
    }
    finish(kZPMDone, written);
}
