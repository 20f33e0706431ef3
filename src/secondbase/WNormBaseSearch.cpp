// The sorted resource list of a second base's position and the search of
// its positions by name.

#include "secondbase/WNormBase.h"

#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <algorithm>
#include <numeric>

namespace {

using schema::TableId;

// The cursor of the search by name, opened for the call.
constexpr OpenBase::Slot kNameSearch{TableId::OPoz, 3};

// A code's place among the groups: other kinds below the three.
int rankOf(const QString& kod, int labour, int materials, int machines)
{
    // With labour 1, materials 2 and machines 3, any other code gets 0 and so ranks below all
    // three, whatever positions the caller chose. The tests run in this order, and the first that
    // matches decides.
    if (WResurs::IsTrud(kod))
        return labour;
    if (WResurs::IsMaterial(kod))
        return materials;
    if (WResurs::IsMashina(kod))
        return machines;
    return std::min({labour, materials, machines}) - 1;
}

bool unaccounted(const QString& kod)
{
    // Only these lower-case Cyrillic letters count; the same letters in upper case do not match.
    return kod.startsWith(u'с') || kod.startsWith(u'х') || kod.startsWith(u'з');
}

} // namespace

std::vector<WNormBase::stRV> WNormBase::SortResursy(std::vector<stRV> rows, bool showZatratyTruda, bool showMaterials,
                                                    bool showMashine, bool showNachisl, bool showFirstNeuchten,
                                                    int posZatratyTruda, int posMaterials, int posMashine)
{
    // A light sort key: the rows stay where they are during sorting and are found again through
    // `row`, so each is moved only once, at the end.
    struct Key {
        int rank;
        unsigned char letter; // the first letter in lower case, cp1251
        QByteArray bytes;     // the code in cp1251
        size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString& kod = rows[i].Kod;
        // Each switch hides its own kind only. A code that belongs to none of the four kinds
        // cannot be hidden and is always listed.
        if ((!showZatratyTruda && WResurs::IsTrud(kod)) || (!showMaterials && WResurs::IsMaterial(kod)) ||
            (!showMashine && WResurs::IsMashina(kod)) || (!showNachisl && WResurs::IsKodN(kod)))
            continue;
        const QByteArray bytes = CodePage::toAnsi(kod);
        const QByteArray lower = CodePage::toAnsi(kod.left(1).toLower());
        keys.push_back({rankOf(kod, posZatratyTruda, posMaterials, posMashine),
                        lower.isEmpty() ? static_cast<unsigned char>(0) : static_cast<unsigned char>(lower[0]), bytes,
                        i});
    }
    // Rank, then first letter, then the code's bytes; equal codes keep the
    // order they were read in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // Rank is consulted only when the first letters differ. Codes with the same letter go
        // straight to their bytes, compared as unsigned because Cyrillic letters in cp1251 lie
        // above 127 and would otherwise sort before digits.
        if (a.letter != b.letter) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            return a.letter < b.letter;
        }
        return std::lexicographical_compare(
            a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    std::vector<stRV> front, rest;
    for (const Key& k : keys) {
        // The split comes after the sort, so both parts keep the sorted order, and joining them
        // puts the unaccounted resources first without another comparison.
        stRV& row = rows[k.row];
        (showFirstNeuchten && unaccounted(row.Kod) ? front : rest).push_back(std::move(row));
    }
    front.insert(front.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return front;
}

NameCompareOptions WNormBase::FindNameOptions()
{
    NameCompareOptions o;
    o.bUpper = o.bNoSpaces = o.bNoPunct = o.bLatinToCyr = true;
    o.bNoDashes = o.bNoQuotes = false;
    return o;
}

QString WNormBase::KodOf(const PositionKey& key) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll || key.tip.isEmpty())
        return {};
    return TForm1KodNormativa(m_form).MakeKodNormativaNB(key, TipNormBase, m_kodRemont, m_base2022).trimmed();
}

// Adds up a position's prices for the hit list. It also leaves the values and the norm it read in
// CenaValues and Normativ, so a search changes what these members hold.
long double WNormBase::SearchPrice(const PositionKey& key)
{
    const Read read = readNormativ(key, false);
    CenaValues = read.values;
    Normativ = read.record.Normativ;
    long double total = 0;
    // Only positive entries count, so a negative mark for a missing price does not lower the sum:
    // 120, -1 and 30 give 150.
    for (const size_t i : {size_t(1), size_t(2), kC5})
        if (read.values[i] > 0)
            total += read.values[i];
    return total;
}

QString WNormBase::FilePath(schema::TableId id) const
{
    return m_base.File(id).str();
}

int WNormBase::FindSameName(const QString& name, std::vector<stFindName>& hits, const NameCompareOptions& options)
{
    if (!IsOpen())
        return 0;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    o.description = ClassCaption;
    // The search has a cursor of its own. GetPositionNaim, called for each record, searches the
    // same table through kNameCursor, and on a shared cursor it would move this walk.
    dbf::Table* t = m_base.Open(kNameSearch, o);
    if (!t)
        return 0;
    const QString target = PrepareNameForCompare(name.trimmed(), options);
    try {
        const dbf::Field& tip = t->FieldByName("TIP");
        const dbf::Field& sbor = t->FieldByName("SBOR");
        const dbf::Field& tabl = t->FieldByName("TABL");
        const dbf::Field& poz = t->FieldByName("POZ");
        const dbf::Field& rost = t->FieldByName("ROST");
        const dbf::Field& keiField = t->FieldByName("KEI");
        const QByteArray first = growth::Letter(0);
        for (t->First(); !t->Eof(); t->Next()) {
            // Records with another ROST are skipped before any name is built; the full name of a
            // matching one is then fetched by key.
            if (rost.AsString() != first)
                continue;
            const PositionKey key{tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                                  KeyPart3(poz.AsString())};
            const QByteArray kei = keiField.AsString();
            QByteArray lastKei;
            bool found = false;
            const QString naim = GetPositionNaim(key, lastKei, found);
            // An identical name is accepted at once; the costlier prepared forms are compared only
            // when the plain texts differ. The target was prepared once, before the loop, with the
            // same options.
            if (naim != name && PrepareNameForCompare(naim, options) != target)
                continue;
            stFindName hit;
            hit.Kod = KodOf(key);
            hit.Naim = naim;
            hit.EdIzm = GetEdIzm(kei);
            const long double total = SearchPrice(key);
            // Without a positive total the price text stays empty and does not read 0.00.
            if (total > 0)
                hit.Cena = QString::asprintf("%.2f", double(total));
            hits.push_back(std::move(hit));
        }
    } catch (const dbf::DbfError&) {
        // The cursor is opened for this call alone, so it is closed here before the error goes on
        // to the caller, and once more on the normal way out.
        m_base.Close(kNameSearch);
        throw;
    }
    m_base.Close(kNameSearch);
    // Hits are appended and `hits` is not cleared, so the count includes whatever the caller's
    // vector already held.
    return int(hits.size());
}
