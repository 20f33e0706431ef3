/*
 * Reads from the open base what the element editor offers for choice and what CalcElement needs.
 * The lists and the representative's values are read at once, while norm prices come from a lookup
 * that is built first and asked later, one code at a time. Database errors met while rows are read
 * become a false result. Lists and parameters are reset at the start and may be partly filled
 * after a failure, so use them only on true.
 */
#include "transport/TransportElementReads.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1Normativ.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WSQL.h"
#include "edits/ChooseMaterial.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1PozNames.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"

namespace transport {
namespace {

// Fails before splitting when the common library or the base type is missing; the emptiness test
// has to come before at(0), which needs a character. key is written only on success.
bool SplitKod(TForm1& form, const QString& code, PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString& tipNB = state.Install.TipNB;
    ClGetKod::Parts parts;
    if (!state.CommonDll || tipNB.isEmpty() ||
        !ClGetKod(*state.CommonDll, tipNB).SplitKod(code, tipNB.at(0).toLatin1(), false, parts))
        return false;
    key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
    return true;
}

QString Text(dbf::Table& t, QLatin1StringView field)
{
    return t.FieldByName(field).AsText();
}

} // namespace

NormPriceLookup NormPriceIn(TForm1& form, const QString& rayon, const QString& rayonX)
{
    // Apart from the two region names, the fields come from the window's current region at this
    // moment. The lookup keeps its own copy, so a later change of CurRayon does not reach it; form
    // is held by reference and must outlive the lookup.
    RegionState::sRayon region = PartOf<RegionState>(form).CurRayon;
    region.RAYON = rayon;
    region.RAYON_X = rayonX;
    return [&form, region](const QString& code) -> NormPrice {
        PositionKey key;
        if (!SplitKod(form, code.trimmed(), key))
            return {NormPrice::BadCode, 0};
        // The position is sought before its price, so that an unknown norm and a norm without a
        // price give different messages in CalcElement.
        if (!TForm1PozNames(form).FindPozInOPoz2(key))
            return {NormPrice::NotInBase, 0};
        PositionRecords::stNormativRead scratch;
        TForm1Normativ reader(form, scratch, TForm1Normativ::Over{region, nullptr, {}});
        if (reader.ReadCena(key) != 1)
            return {NormPrice::NoPrice, 0};
        const auto& v = scratch.Values;
        // A value of 0 counts as given: the price is missing only when all three are below 0,
        // whatever NR, SP and PR hold.
        if (v[1] < 0 && v[2] < 0 && v[4] < 0)
            return {NormPrice::NoPrice, 0};
        const auto& r = scratch.Normativ.EdRaszenka;
        long double price = 0;
        // For example 120, -1 and 30 with 5, -1 and 0 add up to 155; summing the negative values
        // as well would lower the price.
        for (long double x : {v[1], v[2], v[4], r.NR_R, r.SP_R, r.PR_R})
            price += x > 0 ? x : 0;
        return {NormPrice::Found, price};
    };
}

bool ReadNadbavki(TForm1& form, QList<stNadbavki>& list)
{
    list.clear();
    WDbfFile::TablePtr t;
    if (!OpenBase::OpenFile(t, PartOf<MainWindowState>(form).Base.File(schema::TableId::Nadbavki).str(), {}))
        return false;
    try {
        // VID is trimmed for the comparison only; the three texts go into the list as read.
        for (t->First(); !t->Eof(); t->Next())
            if (Text(*t, QLatin1StringView("VID")).trimmed() == u"А")
                list.append({Text(*t, QLatin1StringView("VARIANT")), Text(*t, QLatin1StringView("NAIM")),
                             Text(*t, QLatin1StringView("PROCENT"))});
    } catch (const dbf::DbfError&) {
        return false;
    }
    return true;
}

bool ReadPerevozki(TForm1& form, const QString& category, QList<stPerevozki>& list)
{
    list.clear();
    const QString path = PartOf<MainWindowState>(form).Base.File(schema::TableId::Perevozka).str();
    try {
        // The loop below asks for VID_TIP by name, so the column has to be there before the table
        // is opened for reading.
        auto plain = OpenPlainTable(path);
        plain->Close();
        if (!WSQL().AddField(*plain, QStringLiteral("VID_TIP"), QStringLiteral("1"), 1))
            return false;
    } catch (const dbf::DbfError&) {
        // the opening below shows why
    }
    WDbfFile::TablePtr t;
    if (!OpenBase::OpenFile(t, path, {}))
        return false;
    try {
        for (t->First(); !t->Eof(); t->Next()) {
            const QString vid = Text(*t, QLatin1StringView("VID"));
            // Only the first character counts, and VID is not trimmed. The emptiness tests guard
            // at(0); an empty category therefore gives an empty list and still true.
            if (vid.isEmpty() || category.isEmpty() || vid.at(0) != category.at(0))
                continue;
            QString vidTip = Text(*t, QLatin1StringView("VID_TIP"));
            // NormCodeByDistance takes a blank as the Х coding, so such a table gets codes that
            // begin with Х310.
            if (vidTip.isEmpty())
                vidTip = QStringLiteral(" ");
            list.append({Text(*t, QLatin1StringView("NUMBER")), Text(*t, QLatin1StringView("NAIM")), vidTip});
        }
    } catch (const dbf::DbfError&) {
        return false;
    }
    return true;
}

bool GetPredstavitelParams(TForm1& form, const QString& code, QString& cls, QString& mass, QString& unit,
                           QString& message)
{
    cls.clear();
    mass = QStringLiteral("0");
    unit = QStringLiteral("т");
    message.clear();
    using State = TForm1ResursPredstavitel::KodState;
    // Only a material goes on to the price file. The default case reports success with the preset
    // values, so a code unknown to the base does not stop the editor.
    switch (TForm1ResursPredstavitel(form).CheckKodPredstavitel(code)) {
    case State::Ok:
        break;
    case State::NotMaterial:
        message = QStringLiteral("Ресурс представитель не является материалом!");
        return false;
    default:
        return true;
    }
    dbf::Table* materials = TForm1Normativ(form).PriceTable('c');
    if (!materials || !materials->Active()) {
        message = QStringLiteral("Ошибка при чтении Z_poz_c.dbf");
        return false;
    }
    PositionKey key;
    // The type letter is raised to upper case before the split, so a code typed with a small first
    // letter is split like the usual form.
    if (!SplitKod(form, code.trimmed().left(1).toUpper() + code.trimmed().mid(1), key))
        return false;
    try {
        TagScope tag(*materials, QStringLiteral("TSTP_IND"));
        // A missing row and a file without CLASS end alike: the preset values stay and no message
        // is set.
        if (!materials->FindKey({key.tip, key.sbor, key.tabl, key.poz}) || !materials->FindField("CLASS"))
            return false;
        cls = Text(*materials, QLatin1StringView("CLASS"));
        while (cls.endsWith(u' '))
            cls.chop(1);
        // The preset "0" is dropped once the row is found, so a file without MAS leaves the mass
        // empty.
        mass.clear();
        if (materials->FindField("MAS"))
            mass = Text(*materials, QLatin1StringView("MAS"));
        const QByteArray kei =
            materials->FindField("MAS_KEI") ? materials->FieldByName(u"MAS_KEI").AsString() : QByteArray();
        // Once the row is found the fallback is "кг" and no longer the preset "т"; CalcElement
        // divides by 1000 for the one and not for the other.
        unit = kei.trimmed().isEmpty() ? QStringLiteral("кг")
                                       : WEdIzm::GetEdIzmName(PartOf<MainWindowState>(form).ED_IZM_Table.get(), kei);
    } catch (const dbf::DbfError&) {
        return false;
    }
    return true;
}

bool PickCarriageNorm(TForm1& form, ResursChooser& chooser, QString& kod)
{
    if (!ChooseResurs(form, chooser, {.t = true}, {}, kod))
        return false;
    kod = kod.trimmed();
    return true;
}

} // namespace transport
