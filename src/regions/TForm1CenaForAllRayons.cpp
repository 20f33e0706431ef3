/*
 * Shows and edits the prices of one position across the whole region list. The read methods return
 * one entry per region in RayonList order, blank where there is nothing to show, so that a column
 * index is also a region index. Both edit methods reduce their request to a list of such indexes
 * and share one private write, which checks the text and then stores it region by region in a
 * single command. The remaining methods supply column titles, shortcut matching, panel sizes and
 * the current key.
 */
#include "regions/TForm1CenaForAllRayons.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "core/NumberText.h"
#include "core/TypedNumber.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonScope.h"
#include "regions/model/RayonsPricingPort.h"
#include "undo/RunCommand.h"

#include <cmath>
#include <numeric>

namespace {

// X keycodes (evdev + 8) of the keys P and backslash of a US keyboard.
constexpr quint32 kKeyP = 33, kKeyBackslash = 51;
// Qt::Key_P and Qt::Key_Backslash (Qt Core only here).
constexpr int kQtKeyP = 0x50, kQtKeyBackslash = 0x5c;

// The reader's slots of a resource's two prices.
constexpr size_t kR1 = 6, kR2 = 7;

} // namespace

QString TForm1CenaForAllRayons::ColumnTitle(const RegionState::sRayon& region)
{
    // A region that names a base region gets the extra mark. RAYON_BASE is trimmed first, so a
    // field of blanks counts as having no base.
    return region.RAYON_BASE.trimmed().isEmpty() ? region.KOD_RAYON : region.KOD_RAYON + QStringLiteral(" (тек.)");
}

QString TForm1CenaForAllRayons::RayonNameText(const RegionState::sRayon& region)
{
    return QStringLiteral(" Район: ") + region.KOD_RAYON + u' ' + region.Naim;
}

// Decides by the first byte of the type, with a guard for an empty one. Both the price display and
// write depend on it, so a type added here becomes editable as well as visible.
bool TForm1CenaForAllRayons::IsResurs(QByteArrayView tip)
{
    const QString letter = CodePage::fromOem(tip.isEmpty() ? tip : tip.first(1));
    return WResurs::IsTrud(letter) || WResurs::IsMaterial(letter) || WResurs::IsMashina(letter) ||
           WResurs::IsKodP(letter);
}

QChar TForm1CenaForAllRayons::GetResursKindLetter(const QString& code)
{
    if (code.isEmpty())
        return u'N';
    // Case is folded first, so "з12" gives З. A first letter outside these four, like an empty
    // code, gives the Latin N.
    const QChar c = code.front().toUpper();
    return c == u'З' || c == u'Х' || c == u'С' || c == u'П' ? c : QChar(u'N');
}

bool TForm1CenaForAllRayons::IsProtocolKey(int qtKey, quint32 scanCode, bool ctrl, bool shift)
{
    if (!ctrl)
        return false;
    // A nonzero scan code decides alone, so the shortcut follows the physical key even when a
    // Russian layout yields another Qt key. The Qt key is consulted when the scan code is 0.
    const bool p = scanCode ? scanCode == kKeyP : qtKey == kQtKeyP;
    const bool backslash = scanCode ? scanCode == kKeyBackslash : qtKey == kQtKeyBackslash;
    // P needs Shift along with Ctrl, while backslash matches with or without it.
    return (p && shift) || backslash;
}

bool TForm1CenaForAllRayons::resourceCollection() const
{
    const QByteArray kind = TForm1Normativ(m_form).PriceKind(PartOf<SbornikState>(m_form).CurSbornik.TIP);
    return kind == "l" || kind == "c" || kind == "p";
}

void TForm1CenaForAllRayons::Splitter1Moved(TForm1Controls& controls)
{
    // In a resource collection this splitter does not save sizes. Elsewhere they are saved before
    // ArrangePanels runs, so the position just dragged is recorded first.
    if (!resourceCollection())
        controls.KeepPanelSizes(false);
    controls.ArrangePanels(1);
}

void TForm1CenaForAllRayons::Splitter2Moved(TForm1Controls& controls)
{
    // Unlike the first splitter, this one saves in both cases and passes the kind of collection
    // along as the flag.
    controls.KeepPanelSizes(resourceCollection());
}

// Gives no key when the table is absent, closed or empty, or when a field cannot be read. The last
// three parts go through KeyPart3, the form in which the other methods here pass keys on.
std::optional<PositionKey> TForm1CenaForAllRayons::CurrentKey() const
{
    dbf::Table* t = m_state.O_POZ_Table.get();
    if (!t || !t->Active() || t->IsEmpty())
        return std::nullopt;
    try {
        return PositionKey{t->FieldByName("TIP").AsString(), KeyPart3(t->FieldByName("SBOR").AsString()),
                           KeyPart3(t->FieldByName("TABL").AsString()), KeyPart3(t->FieldByName("POZ").AsString())};
    } catch (const dbf::DbfError&) {
        return std::nullopt;
    }
}

std::vector<std::array<QString, 2>> TForm1CenaForAllRayons::ResursCena(const PositionKey& key)
{
    const std::vector<RegionState::sRayon>& regions = m_regions.RayonList;
    // Sized to the region list before any test, so a position that is not a resource still returns
    // a full row of blanks.
    std::vector<std::array<QString, 2>> out(regions.size());
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (!IsResurs(tip))
        return out;
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(m_form, read);
    reader.ReadNormativRayons({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, TForm1Normativ::Depth::Full,
                              regions, [&](size_t i, int result) {
                                  // A region where the read does not return 1 keeps its two blank
                                  // texts, and the later regions are still handled.
                                  if (result != 1)
                                      return;
                                  const long double c1 = read.Values[kR1], c2 = read.Values[kR2];
                                  // The two prices are filtered differently: the first is shown
                                  // when its magnitude reaches 1e-8, the second when it is
                                  // positive. A value of -5 therefore appears as a first price but
                                  // leaves the second blank.
                                  if (std::fabs(double(c1)) >= 1e-8)
                                      out[i][0] = TForm1Texts::FloatToStr2(c1);
                                  if (c2 > 0)
                                      out[i][1] = TForm1Texts::FloatToStr2(c2);
                              });
    return out;
}

std::vector<std::array<QString, 5>> TForm1CenaForAllRayons::NormaCena(const PositionKey& key, int priceKind,
                                                                      RayonsPricingPort& pricing)
{
    const std::vector<RegionState::sRayon>& regions = m_regions.RayonList;
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // Types outside this group are not priced as norms; they get five blank texts per region and
    // the pricing port is not called.
    if (!WResurs::IsKodGroupE(CodePage::fromOem(tip.left(1))))
        return std::vector<std::array<QString, 5>>(regions.size());
    // The code text and the price request are built from the same normalised key, so both refer to
    // one position.
    const PositionKey stored{tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)};
    return pricing.CalcNormaCostRayons(stored, TForm1KodNormativa(m_form).MakeKodNormativa(stored), priceKind, regions);
}

bool TForm1CenaForAllRayons::WriteCenaForRayon(const PositionKey& key, size_t region, int row, const QString& text)
{
    // Checked here because write indexes RayonList directly and does not test the range itself.
    if (region >= m_regions.RayonList.size())
        return false;
    return write(key, {region}, row, text);
}

bool TForm1CenaForAllRayons::WriteCenaForAllRayons(const PositionKey& key, int row, const QString& text)
{
    std::vector<size_t> all(m_regions.RayonList.size());
    // Fills the list with 0, 1, 2 and so on, one index per region, which makes the edit a single
    // command. An empty region list leaves it empty, and write then returns false.
    std::iota(all.begin(), all.end(), size_t(0));
    return write(key, all, row, text);
}

// Checks everything before the command starts, so refused input changes nothing. Returns true
// after the command has completed for all the requested regions.
bool TForm1CenaForAllRayons::write(const PositionKey& key, const std::vector<size_t>& regions, int row,
                                   const QString& typed)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if ((row != 1 && row != 2) || regions.empty() || !IsResurs(tip))
        return false;
    QString text = typed.trimmed();
    // A decimal comma is accepted: "12,5" is checked and stored as "12.5". An error still quotes
    // the text as it was typed.
    text.replace(u',', u'.');
    if (RefusedTypedNumber(kCaption, [&] {
            // Empty text passes this test and is handed to the writer as an empty value, so
            // clearing a cell is not treated as a bad number.
            if (!text.isEmpty() && !NumberText::parseFloat(text))
                throw ETypedNumber(QStringLiteral("C%1").arg(row), typed.trimmed(), ETypedNumber::Why::NotNumber);
        }))
        return false;

    // Only the row's own component: a machine's prices are its C3 and C4, a
    // labour resource has no second price.
    const QString letter = CodePage::fromOem(tip.left(1));
    // Exactly one of these texts is assigned below; the others stay as constructed. Row 2 of a
    // labour resource returns before the command, so no empty undo step can arise from it.
    TForm1CenaWriter::CenaTexts values;
    if (WResurs::IsMashina(letter))
        (row == 1 ? values.c3 : values.c4) = text;
    else if (WResurs::IsTrud(letter) && row == 2)
        return false;
    else
        (row == 1 ? values.c1 : values.c2) = text;

    bool wrote = false;
    const bool done = RunCommand(m_form, kCaption, [&] {
        TForm1CenaWriter writer(m_form);
        for (size_t i : regions) {
            // The writer is given no region, so the scope makes region i the current one for this
            // write. It is created anew on each turn and ends before the next region starts.
            prices::CurRayonScope scope(m_form, m_regions.RayonList[i]);
            try {
                writer.WriteCenaNormativa({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, values, 2);
            } catch (const ETypedNumber& e) {
                // Named by the row the price was typed into, not by its field.
                throw ETypedNumber(QStringLiteral("C%1").arg(row), e.Value(), e.Reason());
            }
        }
        // Reached after the last region, so an exception on the way leaves it false and the edit
        // is not reported as written.
        wrote = true;
    });
    if (done && wrote)
        ++m_state.ChangeCount;
    return done && wrote;
}
