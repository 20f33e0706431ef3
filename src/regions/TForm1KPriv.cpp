/*
 * Works out the factor that brings a resource's price from its own unit to the unit a norm uses it
 * in, and stores it as packed text in the slots of the resource table. The fill walks that table
 * record by record, cuts the codes into slots and asks GetKPrivForEdIzm for each text, which looks
 * up the resource, names both units and applies the pair table. Answers are cached twice: as text
 * for the object's life, and as packed slices for one fill. The opening step and the menu command
 * share this fill and differ by its mode.
 */
#include "regions/TForm1KPriv.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Normativ.h"
#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WSQL.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <cmath>
#include <cstring>

namespace {

// How the value of a pair becomes a factor: taken as it is, divided by the net mass, or multiplied
// by it. For "т" against "м" and a mass of 25, OverMass gives 1000 / 25 = 40.
enum class By { Const, OverMass, TimesMass };

// n is the norm's unit and r the resource's own. Names are compared exactly, so new entries have
// to be spelled in lower case, with the same spaces and points as the lowered unit names.
struct UnitPair {
    const char16_t* n;
    const char16_t* r;
    By by;
    long double value;
};

// Tested in this order; each pair occurs once.
const UnitPair kPairs[] = {
    {u"кг", u"т", By::Const, 0.001L},         {u"кг", u"100 м2", By::OverMass, 1},
    {u"т", u"м", By::OverMass, 1000},         {u"т", u"м2", By::OverMass, 1000},
    {u"т", u"м3", By::OverMass, 1000},        {u"кг", u"л", By::OverMass, 1},
    {u"т", u"100 шт.", By::OverMass, 1000},   {u"т", u"кг", By::Const, 1000},
    {u"г", u"т", By::Const, 0.000001L},       {u"г", u"кг", By::Const, 0.001L},
    {u"м", u"10 м", By::Const, 0.1L},         {u"м", u"км", By::Const, 0.001L},
    {u"м2", u"100 м2", By::Const, 0.01L},     {u"10 м2", u"м2", By::Const, 10},
    {u"100 м2", u"м2", By::Const, 100},       {u"1000 м2", u"100 м2", By::Const, 10},
    {u"м3", u"т", By::TimesMass, 0.001L},     {u"1000 м3", u"м3", By::Const, 1000},
    {u"дм2", u"м2", By::Const, 0.01L},        {u"шт.", u"компл.", By::Const, 1},
    {u"шт.", u"1000 шт.", By::Const, 0.001L}, {u"100 шт.", u"шт.", By::Const, 100},
    {u"пара", u"шт.", By::Const, 2},
};

} // namespace

long double TForm1KPriv::Coefficient(const QString& n, const QString& r, long double m)
{
    // Direction matters: "кг" against "т" gives 0.001 and "т" against "кг" gives 1000. A reverse
    // that is not listed, such as "м2" against "10 м2", falls through to 1.
    for (const UnitPair& p : kPairs) {
        if (n != QStringView(p.n) || r != QStringView(p.r))
            continue;
        switch (p.by) {
        case By::Const:
            return p.value;
        case By::OverMass:
            return m == 0 ? 1 : p.value / m;
        case By::TimesMass:
            // A mass of 2400 gives 2400 * 0.001 = 2.4.
            return m * p.value;
        }
    }
    return 1;
}

std::optional<QString> TForm1KPriv::KPrivText(long double k)
{
    // A whole value can come back without a point, so ".0" is added; the search for the point
    // below relies on finding one.
    auto text = [](long double v, int decimals) {
        QString t = NumberText::formatFixed(v, decimals);
        return t.contains(u'.') ? t : t + QStringLiteral(".0");
    };
    QString t = text(k, 6);
    if (t.size() <= kTextWidth)
        return t;
    // The position of the point equals the length of the whole part, sign included. For
    // 1234567.891 it is 7, which leaves 10 - 7 - 1 = 2 decimals and gives "1234567.89".
    const qsizetype whole = t.indexOf(u'.');
    if (whole > kTextWidth)
        return std::nullopt;
    // Decimals dropped until it fits; a whole part of 9 or 10 digits keeps none.
    const int decimals = int(kTextWidth - whole - 1);
    // Formatted directly, since the lambda would add ".0" again. The length is tested once more
    // because rounding can add a digit: 9999999999.7 becomes 10000000000, which is 11 characters
    // and is refused.
    if (decimals <= 0) {
        t = NumberText::formatFixed(k, 0);
        return t.size() <= kTextWidth ? std::optional<QString>(t) : std::nullopt;
    }
    return text(k, decimals);
}

dbf::Table* TForm1KPriv::positions()
{
    // The flag is set before the attempt, so a failed opening is remembered as null and not
    // repeated for every resource.
    if (!m_positionsTried) {
        m_positionsTried = true;
        // Only the path is taken from the window's table; seeking through a separate handle leaves
        // the window's current record where it is.
        const dbf::Table* window = m_state.O_POZ_Table2.get();
        OpenBase::Options options;
        options.index = QStringLiteral("TSTPR_IND");
        options.showError = 0;
        if (!window || !window->Active() || !OpenBase::OpenFile(m_positions, window->FilePath(), options))
            m_positions.reset();
    }
    return m_positions.get();
}

std::optional<QString> TForm1KPriv::GetKPrivForEdIzm(const PositionKey& key, const QByteArray& kei)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QByteArray upper = UpperLetter(tip);
    // The letter is raised first, so both cases of it share one entry. The unit code belongs in
    // the key because the factor depends on it as much as on the resource.
    const QByteArray cacheKey = upper + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(poz) + kei;
    // A stored nullopt is a hit too: a factor that does not fit is not computed again.
    if (const auto found = m_cache.constFind(cacheKey); found != m_cache.constEnd())
        return *found;

    long double k = 1;
    dbf::Table* t = positions();
    // The search ends with RowLetterFirst and ignores the row letter of the key passed in, which
    // is why the fill can leave that part out.
    if (t && t->FindKey({upper, sbor, tabl, poz, m_state.RowLetterFirst})) {
        const QByteArray own = t->FieldByName("KEI").AsString().leftJustified(2, ' ', true);
        // Both codes are brought to two characters, so padding alone does not make equal units
        // look different.
        if (kei.leftJustified(2, ' ', true) != own) {
            dbf::Table* units = m_state.ED_IZM_Table.get();
            const QString n = WEdIzm::GetEdIzmName(units, kei).toLower();
            const QString r = WEdIzm::GetEdIzmName(units, own).toLower();
            PositionRecords::stNormativRead read;
            // The mass is read only once the units are known to differ, which spares a full read
            // for resources used in their own unit.
            TForm1Normativ(m_form, read).ReadNormativ({upper, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
            k = Coefficient(n, r, NumberText::readFloatPrefix(QStringView(read.MassNetto)));
        }
    }
    const std::optional<QString> text = KPrivText(k);
    m_cache.insert(cacheKey, text);
    return text;
}

TForm1KPriv::FillResult TForm1KPriv::FillKPrivForResursParty(int mode)
{
    FillResult result;
    dbf::Table* window = m_state.R_POZ_C_Table.get();
    if (!window || !window->Active() || !m_state.CommonDll)
        return result;
    const ResursPartLayout l = ResursPartLayout::Of(*window, m_state.Install.TipNB);
    // One R_KPRIV value holds the slices of all l.N slots side by side, slot j starting at j *
    // kKprivWidth.
    const int width = l.N * ResursPartLayout::kKprivWidth;
    if (mode == 0) {
        if (window->FindField("R_KPRIV")) {
            result.ok = true;
            return result;
        }
        // Only mode 0 adds the field; mode 1 takes it as present.
        if (!WSQL().AddField(*window, QStringLiteral("R_KPRIV"), QString::number(width), 1))
            return result;
    }
    const TCommonDLL& dll = *m_state.CommonDll;
    auto pack = [&](const QString& text) {
        // Padding or cutting to the exact slot width keeps the later replacement from shifting the
        // slots behind it.
        return PackFieldText(dll, text, kTextWidth).leftJustified(ResursPartLayout::kKprivWidth, ' ', true);
    };
    const QByteArray one = pack(QStringLiteral("1.0"));
    const QByteArray empty = pack(QString());

    // A handle of its own in record order: the window's range and tag stay.
    // It holds the file for itself, so that the records written need no lock
    // each (another program that has the table open refuses the command).
    auto parts = std::make_unique<dbf::Table>();
    parts->SetTableName(window->FilePath());
    parts->SetExclusive(true);
    // The packed slice of a slot's code and unit, kept for the run.
    QHash<QByteArray, std::optional<QByteArray>> slices;
    // The reference returned points into the hash, so it has to be used before the next call,
    // which may insert and move the entries.
    auto sliceOf = [&](QByteArrayView slot, QByteArrayView kei) -> const std::optional<QByteArray>& {
        char key[12];
        std::memcpy(key, slot.data(), 10);
        std::memcpy(key + 10, kei.data(), 2);
        // The probe borrows the local buffer and is good for the lookup only; the insertion below
        // makes a copy that owns its bytes.
        const QByteArray probe = QByteArray::fromRawData(key, sizeof key);
        if (const auto found = slices.constFind(probe); found != slices.constEnd())
            return *found;
        const std::optional<QString> text =
            GetKPrivForEdIzm({KeyBytes(slot, 0, 1), KeyBytes(slot, 1, 3), KeyBytes(slot, 4, 3), KeyBytes(slot, 7, 3)},
                             kei.toByteArray());
        return *slices.insert(QByteArray(key, sizeof key),
                              text ? std::optional<QByteArray>(pack(*text)) : std::nullopt);
    };
    const bool written = TWriteGuard::Run(kCaption, [&] {
        parts->Open();
        const dbf::Field& kodField = parts->FieldByName("KOD");
        // R_KEI may be absent; the unit codes then stay blank for the whole run.
        const dbf::Field* keiField = parts->FindField("R_KEI");
        dbf::Field& kprivField = parts->FieldByName("R_KPRIV");
        QByteArray kod, keis(l.N * ResursPartLayout::kKeiWidth, ' '), before, after;
        for (parts->First(); !parts->Eof(); parts->Next()) {
            kod = l.Kod(kodField.Bytes());
            // Padded to full width so that the fixed offsets are valid even when the stored value
            // is shorter.
            before = kprivField.AsString().leftJustified(width, ' ', true);
            if (keiField)
                keis = keiField->AsString().leftJustified(l.N * ResursPartLayout::kKeiWidth, ' ', true);
            after = before;
            for (int j = 0; j < l.N; ++j) {
                const QByteArrayView slot = l.Slot(kod, j);
                const QByteArray* slice = &empty;
                if (ResursPartLayout::IsFree(slot)) {
                    slice = &empty;
                } else if (mode == 0) {
                    slice = &one;
                } else {
                    const std::optional<QByteArray>& computed =
                        sliceOf(slot, QByteArrayView(keis).sliced(j * ResursPartLayout::kKeiWidth,
                                                                  ResursPartLayout::kKeiWidth));
                    if (!computed) {
                        ++result.tooLong;
                        // The slot keeps its former bytes, since after began as a copy of before.
                        // Each slot is counted, so one resource used in five places adds five.
                        continue;
                    }
                    slice = &*computed;
                }
                after.replace(j * ResursPartLayout::kKprivWidth, ResursPartLayout::kKprivWidth, *slice);
            }
            // Repeating the fill on unchanged data therefore posts nothing.
            if (after == before)
                continue;
            parts->Edit();
            kprivField.SetAsString(after);
            parts->Post();
            ++result.posted;
        }
    });
    result.ok = written;
    return result;
}

bool TForm1KPriv::EnsureKPrivOnOpening()
{
    // A base opened read-only is not written.
    if (!WNormBaseInfo::IsMtsn(m_state.Install.TipNB) || !m_state.R_POZ_C_Table.Active() || m_state.Base.ReadOnly())
        return true;
    // Mode 0 returns at once when the field exists, so later openings do not walk the table.
    return FillKPrivForResursParty(0).ok;
}

bool TForm1KPriv::MakeKPrivCenaForEdIzmItem1Click()
{
    if (ui::messageBox(QStringLiteral("Внести коэффициенты приведения цен ресурсов для разных единиц измерения?"),
                       ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return false;
    FillResult result;
    bool done = false;
    {
        ui::BusyCursor busy;
        done = RunCommand(m_form, kCaption, [&] {
            result = FillKPrivForResursParty(1);
            // The fill can report failure by its result alone; the exception turns that into a
            // failed command, so that the writes are put back.
            if (!result.ok)
                throw EAbort();
        });
    }
    if (!done)
        return false; // every write put back; the guard's box said why
    // A run that altered no record does not count as a change of the base.
    if (result.posted > 0)
        ++m_state.ChangeCount;
    QString text = QStringLiteral("Процедура внесения коэффициентов приведения закончена.");
    if (result.tooLong > 0)
        text += QStringLiteral("\nКоэффициентов, не уместившихся в %1 знаков, оставлено без изменения: %2.")
                    .arg(kTextWidth)
                    .arg(result.tooLong);
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    return true;
}
