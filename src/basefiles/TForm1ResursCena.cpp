/*
 * Stores resource prices in the price tables, either one price of a position, both at once, or a
 * run of single prices for many materials. The ordinary path turns values into two-decimal text,
 * picks the text slots by the resource's kind and the base type, finds the row by its stored key
 * and hands the row to TForm1CenaWriter. MaterialPrices instead opens the material table and
 * resolves its regional field once, then sets that field directly on each write. A false result
 * means nothing was written, because the kind, base type, table or row did not allow it.
 */
#include "basefiles/TForm1ResursCena.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

bool baseTypeIn(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (type == QLatin1String(t))
            return true;
    return false;
}

// The writer's texts for the pair of a resource (C1 or C2 unset leaves its
// texts alone); false for a kind that stores no price.
bool slotsFor(TForm1& form, const PositionKey& key, const std::optional<QString>& c1, const std::optional<QString>& c2,
              TForm1CenaWriter::CenaTexts& out)
{
    // The resource letter and the base type together decide the slot. An optional left unset
    // passes through as unset, so a single-price write touches just the slot its price maps to.
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString letter = CodePage::fromOem(key.tip.left(1));
    const QString& type = state.Install.TipNB;
    if (WResurs::IsMaterial(letter)) {
        out.c1 = c1;
        if (baseTypeIn(type, {"G", "9", "1"}))
            out.c2 = c2;
    } else if (WResurs::IsKodP(letter) || WResurs::IsKodO(letter)) {
        // A base of type "M" keeps the second price in the first slot. A lone C1 therefore maps to
        // nothing there and the function returns false, while a lone C2 lands in c1.
        out.c1 = type == u"M" ? c2 : c1;
        if (baseTypeIn(type, {"G", "9", "1"}))
            out.c2 = c2;
    } else if (WResurs::IsMashina(letter)) {
        out.c3 = c1;
        out.c4 = c2;
    } else if (WResurs::IsTrud(letter)) {
        out.c1 = c1;
    } else if (WResurs::IsKodT(letter)) {
        // The collection "Т02" (upper-case letter) of a base not of type "M".
        bool t02 = false;
        // The comparison needs the collection unpacked, which only CommonDll does; without it the
        // price goes to c3.
        if (!type.startsWith(u'M') && state.CommonDll)
            t02 = letter + QString::fromLatin1(state.CommonDll->Upacks_r(key.sbor, 6)).trimmed() == u"Т02";
        (t02 ? out.c5 : out.c3) = c1;
    } else {
        return false;
    }
    // False also when the kind is known but has no place for the price given, such as C2 alone for
    // labour.
    return out.c1 || out.c2 || out.c3 || out.c4 || out.c5;
}

} // namespace

// Fixed notation with two decimals and a point whatever the locale: 12.5 gives "12.50". The small
// buffer serves ordinary values; to_chars reports an error when the text does not fit, and the
// large one is then used.
QString TForm1ResursCena::CenaText(long double value)
{
    char text[64];
    std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    if (r.ec == std::errc())
        return QString::fromLatin1(text, r.ptr - text);
    std::string wide(5000, '\0'); // the largest long double has 4,933 digits
    r = std::to_chars(wide.data(), wide.data() + wide.size(), value, std::chars_format::fixed, 2);
    return QString::fromLatin1(wide.data(), r.ptr - wide.data());
}

// Updates an existing row and never appends one; the price not named by `which` keeps its stored
// value.
bool TForm1ResursCena::WriteResursCena(const PositionKey& key, Cena which, long double value)
{
    TForm1CenaWriter::CenaTexts texts;
    const QString text = CenaText(value);
    if (!slotsFor(m_form, key, which == Cena::C1 ? std::optional(text) : std::nullopt,
                  which == Cena::C2 ? std::optional(text) : std::nullopt, texts))
        return false;
    TForm1Normativ reader(m_form);
    const QByteArray kind = reader.PriceKind(key.tip);
    // PriceKind gives an empty array for an unknown type letter, so the size is tested before
    // kind[0] is read.
    dbf::Table* table = kind.size() == 1 ? reader.PriceTable(kind[0]) : nullptr;
    const PositionKey stored{UpperLetter(key.tip), KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    if (!table || !table->Active() || !table->FindKey({stored.tip, stored.sbor, stored.tabl, stored.poz}))
        return false;
    TForm1CenaWriter(m_form).WriteCenaFields(table, stored, texts, 2);
    return true;
}

// Unlike the single-price form, this one replaces the whole set of price slots and adds the row
// when the key is not found. For a material in a base outside "G", "9" and "1", c1 is written and
// c2 is emptied.
bool TForm1ResursCena::WriteResursCena(const PositionKey& key, long double c1, long double c2)
{
    TForm1CenaWriter::CenaTexts texts;
    if (!slotsFor(m_form, key, CenaText(c1), CenaText(c2), texts))
        return false;
    // The slots the kind leaves empty clear what they hold.
    for (std::optional<QString>* slot : {&texts.c1, &texts.c2, &texts.c3, &texts.c4, &texts.c5})
        if (!*slot)
            *slot = QString();
    TForm1Normativ reader(m_form);
    const QByteArray kind = reader.PriceKind(key.tip);
    dbf::Table* table = kind.size() == 1 ? reader.PriceTable(kind[0]) : nullptr;
    if (!table || !table->Active())
        return false;
    const PositionKey stored{UpperLetter(key.tip), KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    TForm1CenaWriter writer(m_form);
    // Appended without the masses: the window's record may hold another position's.
    if (!table->FindKey({stored.tip, stored.sbor, stored.tabl, stored.poz}))
        writer.AppendCenaRow(*table, stored, false);
    writer.WriteCenaFields(table, stored, texts, 2);
    return true;
}

TForm1ResursCena::MaterialPrices::MaterialPrices(TForm1& form, Cena which) : m_form(form), m_which(which) {}

TForm1ResursCena::MaterialPrices::~MaterialPrices() = default;

bool TForm1ResursCena::MaterialPrices::open()
{
    RegionState& regions = PartOf<RegionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Set before any check, so a failed opening is not tried again on every Write.
    m_opened = true;
    if (m_which == Cena::C2 && !baseTypeIn(state.Install.TipNB, {"G", "9", "1"}))
        return false;
    dbf::Table* window = TForm1Normativ(m_form).PriceTable('c');
    if (!window || !window->Active())
        return false;
    // The window's table is the fallback. m_table moves to the private exclusive handle only after
    // that is open and indexed, so a lock held elsewhere leaves the fallback in place; other
    // errors go to the caller.
    m_table = window;
    try {
        auto own = std::make_unique<dbf::Table>();
        own->SetTableName(window->FilePath());
        own->SetExclusive(true);
        own->Open();
        own->SetIndexName(QStringLiteral("TSTP_IND"));
        m_own = std::move(own);
        m_table = m_own.get();
    } catch (const dbf::DbfError& e) {
        if (e.kind() != dbf::ErrorKind::Locked)
            throw;
    }
    // The region is taken once, here: a later change of the current region does not alter the
    // field being written.
    const QByteArray name = prices::RegionFieldName(regions.CurRayon, m_which == Cena::C1 ? "C5_R" : "TN5_R");
    m_field = &m_table->FieldByName(QLatin1String(name));
    return true;
}

bool TForm1ResursCena::MaterialPrices::Write(const PositionKey& key, long double value)
{
    // Only materials use the table opened here; other kinds take the ordinary single-price path,
    // which looks up its table on each call.
    if (!WResurs::IsMaterial(CodePage::fromOem(key.tip.left(1))))
        return TForm1ResursCena(m_form).WriteResursCena(key, m_which, value);
    // Clearing m_table makes this and all later material writes return false at the next test.
    if (!m_opened && !open())
        m_table = nullptr;
    if (!m_table || !m_field)
        return false;
    if (!m_table->FindKey({UpperLetter(key.tip), KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)}))
        return false;
    const QByteArray bytes = TForm1CenaWriter(m_form).CostBytes(*m_field, CenaText(value));
    // The comparison is made on the encoded field bytes, so an unchanged price counts as written
    // without an edit or a post.
    if (m_field->Bytes() == QByteArrayView(bytes))
        return true;
    m_table->Edit();
    try {
        m_field->SetAsString(bytes);
        m_table->Post();
    } catch (...) {
        // Cancelling drops the unfinished edit, so the next Write does not start from a row still
        // in Edit state.
        if (m_table->State() == dbf::DataSetState::Edit)
            m_table->Cancel();
        throw;
    }
    return true;
}
