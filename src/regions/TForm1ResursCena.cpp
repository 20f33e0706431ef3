/*
 * Writes the prices C1 and C2 of a resource into its price file. The kind of the resource and the
 * type of the base decide which stored fields receive the two values; the key then gives the table
 * and the record, and TForm1CenaWriter does the writing. One overload changes a single price of an
 * existing record, the other sets both, clears the remaining fields and adds the record when it is
 * missing.
 */
#include "regions/TForm1ResursCena.h"

#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "edits/TForm1CenaWriter.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1Normativ.h"

#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>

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
    // The key holds OEM bytes, while the kind tests take a Unicode letter.
    const QString letter = CodePage::fromOem(key.tip.left(1));
    const QString& type = form.Install.TipNB;
    if (WResurs::IsMaterial(letter)) {
        out.c1 = c1;
        if (baseTypeIn(type, {"G", "9", "1"}))
            out.c2 = c2;
    } else if (WResurs::IsKodP(letter) || WResurs::IsKodO(letter)) {
        // In a base of type "M" this field takes the second price, so a call that gives only C1
        // leaves every text unset and ends in false.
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
        // The collection is stored packed and has to be unpacked before comparing. "02" under the
        // letter "Т" sends C1 to c5; any other collection, or a missing CommonDll, sends it to c3.
        if (!type.startsWith(u'M') && form.CommonDll)
            t02 = letter + QString::fromLatin1(form.CommonDll->Upacks_r(key.sbor, 6)).trimmed() == u"Т02";
        (t02 ? out.c5 : out.c3) = c1;
    } else {
        return false;
    }
    // Also false when the kind is known but has no field for the price given, such as C2 alone for
    // labour.
    return out.c1 || out.c2 || out.c3 || out.c4 || out.c5;
}

} // namespace

QString TForm1ResursCena::CenaText(long double value)
{
    std::ostringstream text;
    // The classic locale fixes the decimal point and leaves out group separators whatever the
    // system settings: 1234.5 becomes "1234.50".
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(2) << value;
    return QString::fromStdString(text.str());
}

bool TForm1ResursCena::WriteResursCena(const PositionKey& key, Cena which, long double value)
{
    TForm1CenaWriter::CenaTexts texts;
    const QString text = CenaText(value);
    if (!slotsFor(m_form, key, which == Cena::C1 ? std::optional(text) : std::nullopt,
                  which == Cena::C2 ? std::optional(text) : std::nullopt, texts))
        return false;
    TForm1Normativ reader(m_form);
    const QByteArray kind = reader.PriceKind(key.tip);
    // A kind that is not exactly one byte means no price table.
    dbf::Table* table = kind.size() == 1 ? reader.PriceTable(kind[0]) : nullptr;
    const PositionKey stored{UpperLetter(key.tip), KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    // A missing record is not added here; the caller gets false and nothing is written.
    if (!table || !table->Active() || !table->FindKey({stored.tip, stored.sbor, stored.tabl, stored.poz}))
        return false;
    TForm1CenaWriter(m_form).WriteCenaFields(table, stored, texts, 2);
    return true;
}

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
    // Runs for found and new records alike, with the same normalised key that was used for the
    // search.
    writer.WriteCenaFields(table, stored, texts, 2);
    return true;
}
