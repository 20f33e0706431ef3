/*
 * Writes prices and the data that goes with them into the rows of the price tables, for the
 * current region. Each writer collects its field values in a RowPlan and opens the edit only
 * afterwards, so a value refused while planning leaves the row untouched. WriteCenaFields appends
 * a row when the key is not found, while the writers that go through findRow then leave without
 * writing. The region, the base type and the current position are read from the form's shared
 * state, so they must be set before a call.
 */
#include "basefiles/TForm1CenaWriter.h"

#include "basefiles/TForm1Normativ.h"
#include "schema/Schema.h"

#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "core/TCommonDLL.h"
#include "core/TypedNumber.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"

#include <optional>

#include <vector>

namespace {

bool isBaseType(const QString& baseType, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (baseType == QLatin1String(t))
            return true;
    return false;
}

// The fields of one row, planned before the row is touched.
class RowPlan {
public:
    // The plan keeps a reference to the table and the fields' indexes, so the table must outlive
    // it and keep its field order until apply.
    explicit RowPlan(dbf::Table& table) : m_table(table) {}

    const dbf::Field* find(QByteArrayView name) const
    {
        return name.isEmpty() ? nullptr : m_table.FindField(QLatin1String(name));
    }
    // A field the rules write without the presence test.
    const dbf::Field& must(QByteArrayView name) const
    {
        if (const dbf::Field* f = find(name))
            return *f;
        // Reached only when find gave nothing, so the table is asked by name for a column it
        // lacks; an empty name is asked for as "?".
        return m_table.FieldByName(QLatin1String(name.isEmpty() ? QByteArrayView("?") : name));
    }
    void set(const dbf::Field& field, QByteArray bytes) { m_items.push_back({field.Index(), std::move(bytes), {}}); }
    // A number field: 0 stays blank; a value it cannot hold is refused.
    void setNumber(const dbf::Field& field, long double value)
    {
        const dbf::FieldDef& d = field.Def();
        TypedNumber rule = TypedNumber::Numeric(field.FieldName(), d.width, d.decimals, true);
        rule.empty = true;
        const long double checked = rule.Value(WString::FloatToStr(value));
        // A zero leaves the number unset and the bytes empty, so apply takes its text branch and
        // the field ends blank; 2.5 is kept as a number and goes through SetAsFloat.
        m_items.push_back(
            {field.Index(), {}, checked == 0 ? std::optional<double>() : std::optional<double>(double(checked))});
    }
    void setIfPresent(QByteArrayView name, const std::function<QByteArray(const dbf::Field&)>& value)
    {
        // The value is made only when the column exists, so a table without it neither converts
        // nor checks the value.
        if (const dbf::Field* f = find(name))
            set(*f, value(*f));
    }
    // An optional text column (stored OEM).
    void text(QByteArrayView name, const QString& value)
    {
        setIfPresent(name, [&](const dbf::Field&) { return CodePage::toOem(value); });
    }
    // An optional packed column of a number (0 empty).
    void packedNumber(QByteArrayView name, long double value, const TForm1CenaWriter& writer)
    {
        setIfPresent(name, [&](const dbf::Field& f) { return writer.PackedNumber(f, value); });
    }
    void apply() const
    {
        // Items go in the order planned: for a field planned twice the later value stands.
        for (const Item& i : m_items) {
            dbf::Field& f = *m_table.Fields(i.field);
            // A set number wins over the bytes. For text, 0x11 bytes over a blank field change
            // nothing, while the same bytes over a stored price clear it.
            if (i.number)
                f.SetAsFloat(*i.number);
            else if (!TForm1CenaWriter::HoldsNoValue(i.bytes) || !TForm1CenaWriter::HoldsNoValue(f.Bytes()))
                f.SetAsString(i.bytes); // an empty value over an empty field keeps the stored bytes
        }
    }
    bool empty() const { return m_items.empty(); }

private:
    // One planned write: the number when it is set, else the bytes.
    struct Item {
        int field;
        QByteArray bytes;
        std::optional<double> number;
    };
    dbf::Table& m_table;
    std::vector<Item> m_items;
};

// Edits the current row with the plan, or cancels the edit and rethrows.
void postPlan(dbf::Table& table, const RowPlan& plan)
{
    table.Edit();
    try {
        plan.apply();
        table.Post();
    } catch (...) {
        // Post may fail after the table has left its edit state, so Cancel is called only while
        // there is still something to cancel. The caller gets the error either way.
        if (table.State() != dbf::DataSetState::Browse && table.State() != dbf::DataSetState::Inactive)
            table.Cancel();
        throw;
    }
}

// Appends a row built whole: every packed field 0x11 (text fields blank), the
// key, the masses of the current-position record, the planned fields; one
// post. A failure leaves no row in insert state.
void appendRow(TForm1& form, dbf::Table& table, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
               QByteArrayView poz, bool masses, const RowPlan* plan)
{
    PositionState& position = PartOf<PositionState>(form);
    table.Append();
    try {
        // Packed character fields only: a number field holds no such text and
        // stays blank, as does a text field (the cargo class, the transport calculation).
        const schema::Table* layout = schema::tableForPath(table.FilePath());
        for (int i = 0; i < table.FieldCount(); ++i) {
            dbf::Field& f = *table.Fields(i);
            // Without a known layout each character field gets the fill. It has to come before the
            // key and the masses, which would otherwise be overwritten by it.
            if (f.Def().type == 'C' && (!layout || schema::isPackedPriceField(*layout, f.FieldName().toLatin1())))
                f.SetAsString(QByteArray(10, '\x11'));
        }
        table.FieldByName("TIP").SetAsString(tip);
        table.FieldByName("SBOR").SetAsString(sbor);
        table.FieldByName("TABL").SetAsString(tabl);
        table.FieldByName("POZ").SetAsString(poz);
        if (masses) {
            const PositionRecords::stNormativ& n = position.Normativ;
            // MAS and MAS_B both take MasBrutto, MAS_N takes MasNetto. Columns the table lacks are
            // skipped.
            for (auto [name, value] : {std::pair{"MAS", &n.MasBrutto}, {"MAS_N", &n.MasNetto}, {"MAS_B", &n.MasBrutto}})
                if (dbf::Field* f = table.FindField(QLatin1String(name)))
                    f->SetAsString(CodePage::toOem(*value));
        }
        // Applied last, so planned values replace the fill and the masses. A planned value that is
        // empty leaves the 0x11 bytes as they are.
        if (plan)
            plan->apply();
        table.Post();
    } catch (...) {
        if (table.State() == dbf::DataSetState::Insert)
            table.Cancel();
        throw;
    }
}

// A typed number as a field of `room` characters stores it: no minus, the
// empty text kept.
QString typedText(const QString& value, const dbf::Field& field, int room)
{
    // The room is counted in characters and given by the caller: a packed field passes twice its
    // size, a plain text field its size.
    TypedNumber rule;
    rule.field = field.FieldName();
    rule.room = room;
    rule.empty = true;
    return rule.Check(value);
}

// A cost text in the form stored: a price of the packed field (its cents
// held), empty allowed, a minus too.
QString costText(const QString& value, const dbf::Field& field)
{
    TypedNumber rule = TypedNumber::Price(field.FieldName(), field.Size());
    rule.empty = true;
    return rule.Check(value);
}

} // namespace

QByteArray TForm1CenaWriter::PackFieldText(const QString& value, int n) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The :: picks the free function; the member of the same name would hide it. Without the
    // support library the result is empty.
    return state.CommonDll ? ::PackFieldText(*state.CommonDll, value, n) : QByteArray();
}

QByteArray TForm1CenaWriter::CostBytes(const dbf::Field& field, const QString& value) const
{
    // The text length is twice the field's size, so a field of 5 bytes is packed from 10
    // characters. The check comes first, so a refused cost is never packed.
    return PackFieldText(costText(value, field), 2 * field.Size());
}

QByteArray TForm1CenaWriter::PadAndUpacks(const QString& value, int n) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    QByteArray text = CodePage::toOem(value);
    // Blanks go in front, so the number stands at the right: "12.5" with n 10 gets six of them. A
    // longer text is passed on uncut. The length is taken after the conversion to OEM, in bytes.
    if (text.size() < n)
        text.prepend(QByteArray(n - text.size(), ' '));
    return state.CommonDll ? state.CommonDll->Upacks_u(text) : QByteArray();
}

QByteArray TForm1CenaWriter::MakeFieldText(dbf::Table& table, QAnyStringView field, const QString& value,
                                           bool pack) const
{
    // The column must exist here, unlike in RowPlan's optional setters. Unpacked text is only
    // converted, with no check or padding.
    const dbf::Field& f = table.FieldByName(field);
    return pack ? PackFieldText(value, 2 * f.Size()) : CodePage::toOem(value);
}

QByteArray TForm1CenaWriter::PackedNumber(const dbf::Field& field, long double value) const
{
    // The number is turned into text and checked by the same price rule as a typed cost, so both
    // reach the field in one form.
    TypedNumber rule = TypedNumber::Price(field.FieldName(), field.Size());
    rule.empty = true;
    return PackFieldText(rule.Check(WString::FloatToStr(value)), 2 * field.Size());
}

void TForm1CenaWriter::SetPackedNumber(dbf::Field& field, long double value) const
{
    const QByteArray bytes = PackedNumber(field, value);
    // The same rule as in RowPlan::apply, for a field written directly: an empty value does not
    // replace one kind of empty bytes by another. The edit is neither opened nor posted here.
    if (!HoldsNoValue(bytes) || !HoldsNoValue(field.Bytes()))
        field.SetAsString(bytes);
}

bool TForm1CenaWriter::HoldsNoValue(QByteArrayView bytes)
{
    // Blanks and 0x11 may be mixed, and no bytes at all also count as no value. A stored "0" is a
    // value.
    for (char c : bytes)
        if (c != ' ' && c != '\x11')
            return false;
    return true;
}

QByteArray TForm1CenaWriter::KindOf(QByteArrayView tip) const
{
    return TForm1Normativ(m_form).PriceKind(tip);
}

void TForm1CenaWriter::WriteCenaNormativa(const PositionKey& key, const CenaTexts& values, int mode)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QByteArray kind = KindOf(tip);
    // A letter without a price kind has no table, so the call ends without writing anything.
    if (kind.size() != 1)
        return;
    dbf::Table* table = TForm1Normativ(m_form).PriceTable(kind[0]);
    if (table)
        WriteCenaFields(table, key, values, mode);
}

void TForm1CenaWriter::WriteCenaFields(dbf::Table* table, const PositionKey& key, const CenaTexts& values, int mode)
{
    PositionState& position = PartOf<PositionState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QByteArray kindText = KindOf(tip);
    if (!table || !table->Active() || kindText.size() != 1)
        return;
    const char kind = kindText[0];
    dbf::Table& t = *table;
    const QString& type = state.Install.TipNB;
    const RegionState::sRayon& region = regions.CurRayon;
    auto regional = [&](QByteArrayView component) { return prices::RegionFieldName(region, component); };

    RowPlan plan(t);
    // An absent value leaves the column as it is, whereas an empty text is a value and clears it.
    auto cost = [&](const dbf::Field& f, const std::optional<QString>& value) {
        if (value)
            plan.set(f, CostBytes(f, *value));
    };
    // The regional column, or the plain one when the regional is missing; must exist.
    auto regionalOrPlain = [&](QByteArrayView component, QByteArrayView plainName,
                               const std::optional<QString>& value) {
        // The plain column serves only a table that lacks the regional one; when both exist, the
        // plain one is not touched.
        const dbf::Field* f = plan.find(regional(component));
        cost(f ? *f : plan.must(plainName), value);
    };
    // The column is looked up before the value is examined, so it has to exist even when no price
    // was given for it.
    auto required = [&](QByteArrayView name, const std::optional<QString>& value) { cost(plan.must(name), value); };

    // Mode 1 writes prices, labour and the masses with their companions; mode 2 writes the prices
    // alone; any other mode skips the prices and labour and writes only the masses block.
    if (mode == 1 || mode == 2) {
        switch (kind) {
        case 'e':
        case 'z': {
            regionalOrPlain("C2_R", "C2", values.c2);
            regionalOrPlain("C3_R", "C3", values.c3);
            regionalOrPlain("C4_R", "C4", values.c4);
            // Only base types G, M and 1 may fall back from C5_R to C5. In the others kind z goes
            // straight to C5 and kind e must have the regional column.
            if (isBaseType(type, {"G", "M", "1"}))
                regionalOrPlain("C5_R", "C5", values.c5);
            else if (kind == 'z')
                required("C5", values.c5);
            else
                required(regional("C5_R"), values.c5);
            // Optional twice over: without a value the column is not even looked for, and a table
            // without it is passed by.
            if (const dbf::Field* f = values.c5pr ? plan.find(regional("C5PR_R")) : nullptr)
                cost(*f, values.c5pr);
            break;
        }
        case 'u':
            required(regional("C1_R"), values.c1);
            required(regional("C2_R"), values.c2);
            required(regional("C3_R"), values.c3);
            required(regional("C4_R"), values.c4);
            required(regional("C5_R"), values.c5);
            break;
        case 't':
            regionalOrPlain("C2_R", "C2", values.c2);
            regionalOrPlain("C3_R", "C3", values.c3);
            regionalOrPlain("C4_R", "C4", values.c4);
            regionalOrPlain("C5_R", "C5", values.c5);
            break;
        case 'l':
            // The values are numbered by their place in CenaTexts, not by column: here c1 goes to
            // C2_R, and in the kinds below c1 goes to a C5 column.
            required(regional("C2_R"), values.c1);
            break;
        case 'm':
        case 'c':
            required(regional("C5_R"), values.c1);
            if (isBaseType(type, {"G", "9", "1"}))
                required(regional("TN5_R"), values.c2);
            break;
        case 'x':
            required(regional("C3_X"), values.c3);
            required(regional("C4_X"), values.c4);
            break;
        case 'g':
            required(regional("C5_P"), values.c1);
            break;
        case 'p':
        case 'o':
            // For kind p in base types G and M, C5_o is just the fallback of C5_R; in other base
            // types, and for kind o, it is the column itself.
            if (kind == 'p' && isBaseType(type, {"G", "M"}))
                regionalOrPlain("C5_R", "C5_o", values.c1);
            else
                required("C5_o", values.c1);
            // Unlike for kinds m and c, a table of kind p may lack TN5_R, and the value is then
            // dropped.
            if (kind == 'p' && isBaseType(type, {"G", "9", "1"}))
                if (const dbf::Field* f = plan.find(regional("TN5_R")))
                    cost(*f, values.c2);
            break;
        // An unlisted kind ends the whole call, so its masses are not written either.
        default:
            return;
        }
    }
    if (mode == 1 && values.trud)
        plan.setIfPresent("TRUD_2", [&](const dbf::Field& f) {
            return PackFieldText(typedText(*values.trud, f, f.Size() * 2), 2 * f.Size());
        });
    if (mode != 2) {
        const PositionRecords::stNormativ& n = position.Normativ;
        // Masses, X, Y and the energy are typed numbers stored as their text.
        auto plain = [](const QString& v) {
            // The text is captured by copy, because the returned function runs after this
            // parameter's scope has ended.
            return [v](const dbf::Field& f) { return CodePage::toOem(typedText(v, f, f.Size())); };
        };
        plan.setIfPresent("MAS", plain(n.MasBrutto));
        plan.setIfPresent("MAS_N", plain(n.MasNetto));
        plan.setIfPresent("MAS_B", plain(n.MasBrutto));
        if (values.uKod)
            plan.setIfPresent("U_KOD", [&](const dbf::Field& f) { return PackFieldText(*values.uKod, 2 * f.Size()); });
        if (values.energ)
            plan.setIfPresent("ENERG", plain(*values.energ));
        // x and y are not optional values: in this case they are written on each call, and an
        // empty text clears the column.
        if (type == u"M" && (kind == 'e' || kind == 'z')) {
            plan.setIfPresent("X", plain(values.x));
            plan.setIfPresent("Y", plain(values.y));
        }
    }

    // The row is searched for and appended under the same upper-case letter, so a key with a
    // lower-case letter shares the row of its upper-case twin and a second write finds the row the
    // first one made. The growth letter takes no part.
    const QByteArray letter = UpperLetter(tip);
    if (t.FindKey({letter, sbor, tabl, poz}))
        postPlan(t, plan);
    else
        appendRow(m_form, t, letter, sbor, tabl, poz, true, &plan);
}

void TForm1CenaWriter::AppendCenaRow(dbf::Table& table, const PositionKey& key, bool masses)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // The letter is stored as given and no existing row is looked for; both are the caller's
    // concern. With no plan, the price fields keep their fill.
    appendRow(m_form, table, tip, sbor, tabl, poz, masses, nullptr);
}

namespace {

// The price table of a writer of 6.112's frame: the upper-case key letter and
// the row found; null when the table is closed or has no row.
dbf::Table* findRow(TForm1& form, char kind, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                    QByteArrayView poz)
{
    dbf::Table* t = TForm1Normativ(form).PriceTable(kind);
    if (!t)
        return nullptr;
    // The search leaves the table on the found row, and postPlan edits whichever row is current,
    // so nothing may move the cursor in between.
    return t->FindKey({UpperLetter(tip), sbor.toByteArray(), tabl.toByteArray(), poz.toByteArray()}) ? t : nullptr;
}

} // namespace

void TForm1CenaWriter::WriteNrSpFields(const PositionKey& key, const PositionRecords::stNormativ::stEdRaszenka& part)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QByteArray kindText = KindOf(tip);
    const char kind = kindText.size() == 1 ? kindText[0] : '\0';
    // Kinds z, u and t have their own tables here; any other letter, even one without a kind, is
    // looked up in the table of kind e.
    dbf::Table* t = findRow(m_form, kind == 'z' || kind == 'u' || kind == 't' ? kind : 'e', tip, sbor, tabl, poz);
    if (!t)
        return;
    const QString letter = CodePage::fromOem(UpperLetter(tip));
    const RegionState::sRayon& region = regions.CurRayon;
    RowPlan plan(*t);
    // Takes a field, not a name: the first group below passes it through must, so those columns
    // have to exist, while the second group skips missing ones.
    auto packed = [&](const dbf::Field& f, long double v) { plan.set(f, PackedNumber(f, v)); };
    plan.text("MAS", part.MAS);
    plan.text("MAS_KEI", part.MAS_KEI);
    plan.text("MAS_NAIM", part.MAS_NAIM);
    auto regional = [&](QByteArrayView c) { return prices::RegionFieldName(region, c); };
    if (WResurs::IsKodU(letter)) {
        for (auto [c, v] : {std::pair{"NR_R", part.NR_R},
                            {"NR_KF_R", part.NR_KF_R},
                            {"NR_PRC_R", part.NR_PRC_R},
                            {"SP_R", part.SP_R},
                            {"SP_KF_R", part.SP_KF_R},
                            {"SP_PRC_R", part.SP_PRC_R},
                            {"PR_R", part.PR_R},
                            {"PR_PRC_R", part.PR_PRC_R}})
            packed(plan.must(regional(c)), v);
    } else if (WResurs::IsKodT(letter)) {
        for (auto [c, v] : {std::pair{"NR_R", part.NR_R},
                            {"NR_PRC_R", part.NR_PRC_R},
                            {"SP_R", part.SP_R},
                            {"SP_PRC_R", part.SP_PRC_R}})
            plan.packedNumber(regional(c), v, *this);
        // The flag is stored as "*" for true and as an empty text for false, which clears an
        // earlier mark.
        plan.text("VKL_NR_SP", part.VKL_NR_SP ? QStringLiteral("*") : QString());
        plan.packedNumber("K_MAS_N_B", part.K_MAS_N_B, *this);
    }
    // A letter of neither group still has its three mass texts posted.
    postPlan(*t, plan);
}

bool TForm1CenaWriter::WriteC5PrCena(const PositionKey& key, long double value)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = findRow(m_form, 'u', tip, sbor, tabl, poz);
    if (!t)
        return false;
    RowPlan plan(*t);
    // The column is optional, so the true returned below tells that the row was found and posted,
    // not that the table has this column.
    plan.packedNumber(prices::RegionFieldName(regions.CurRayon, "C5PR_R"), value, *this);
    postPlan(*t, plan);
    return true;
}

void TForm1CenaWriter::WriteZatratyTrudaFields(const PositionKey& key,
                                               const PositionRecords::stNormativ::stZatratyTruda& part)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = findRow(m_form, 'l', tip, sbor, tabl, poz);
    if (!t)
        return;
    RowPlan plan(*t);
    // K2_R is kept per region, RAZRYAD once for the row, so a write for one region changes that
    // text for the others too.
    plan.packedNumber(prices::RegionFieldName(regions.CurRayon, "K2_R"), part.K2_R, *this);
    plan.text("RAZRYAD", part.RAZRYAD);
    postPlan(*t, plan);
}

void TForm1CenaWriter::WriteMaterialFields(const PositionKey& key, const PositionRecords::stNormativ::stMaterial& part)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const bool priceList = WResurs::IsKodP(CodePage::fromOem(UpperLetter(tip)));
    // The letter alone decides between the price-list table and the materials table; both then
    // take the same set of columns, less those they lack.
    dbf::Table* t = findRow(m_form, priceList ? 'p' : 'c', tip, sbor, tabl, poz);
    if (!t)
        return;
    const RegionState::sRayon& region = regions.CurRayon;
    RowPlan plan(*t);
    auto text = [&](QByteArrayView name, const QString& v) { plan.text(name, v); };
    auto packed = [&](QByteArrayView name, long double v) { plan.packedNumber(name, v, *this); };
    // VOLUME, AREA, LEN: the text of the number, in a number field as its value.
    auto number = [&](QByteArrayView name, long double v) {
        // The column's type decides: a number field leaves 0 blank and refuses what does not fit,
        // a character field takes the number's text as it is.
        if (const dbf::Field* f = plan.find(name)) {
            if (f->Def().isNumeric())
                plan.setNumber(*f, v);
            else
                plan.set(*f, WString::FloatToStr(v).toLatin1());
        }
    };
    text("CLASS", part.CLASS);
    text("KTR", part.KTR);
    text("REP_KOD_TR", part.REP_KOD_TR);
    packed(prices::RegionFieldName(region, "STORE_R"), part.STORE_R);
    packed("STORE_PRC", part.STORE_PRC);
    packed(prices::RegionFieldName(region, "TR_R"), part.TR_R);
    packed(prices::RegionFieldName(region, "TR_PRC_R"), part.TR_PRC_R);
    text("MAS_N_KEI", part.MAS_N_KEI);
    text("MAS_KEI", part.MAS_KEI);
    number("VOLUME", part.VOLUME);
    text("VOLUME_KEI", part.VOLUME_KEI);
    number("AREA", part.AREA);
    text("AREA_KEI", part.AREA_KEI);
    number("LEN", part.LEN);
    text("LEN_KEI", part.LEN_KEI);
    postPlan(*t, plan);
}

void TForm1CenaWriter::WriteMashineFields(const PositionKey& key, const PositionRecords::stNormativ::stMashine& part,
                                          bool trud)
{
    PositionState& position = PartOf<PositionState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = findRow(m_form, 'x', tip, sbor, tabl, poz);
    if (!t)
        return;
    const RegionState::sRayon& region = regions.CurRayon;
    RowPlan plan(*t);
    auto packed = [&](QByteArrayView name, long double v) { plan.packedNumber(name, v, *this); };
    auto text = [&](QByteArrayView name, const QString& v) { plan.text(name, v); };
    auto regional = [&](QByteArrayView c) { return prices::RegionFieldName(region, c); };
    // This value comes from the current position and not from part, so the caller must have
    // CurValues filled for the same key before asking for it.
    if (trud)
        packed("TRUD_4", position.CurValues[9]);
    packed(regional("AMORT_X"), part.AMORT_X);
    packed(regional("RTO_X"), part.RTO_X);
    packed(regional("ZAMENA_X"), part.ZAMENA_X);
    packed(regional("SMAZKA_X"), part.SMAZKA_X);
    packed(regional("ZPB_X"), part.ZPB_X);
    using E = PositionRecords::stNormativ::stMashine::stEnergy;
    // Each name is the stem of four columns: BENZ gives BENZ_KOD, BENZ_KEI, BENZ_RASH and the
    // regional BENZ_X. The pointers refer into part, so nothing is copied. A new energy needs only
    // a new pair here.
    const std::pair<const char*, const E*> energies[] = {
        {"BENZ", &part.BENZ}, {"DT", &part.DT}, {"ELECT", &part.ELECT}, {"AIR", &part.AIR}, {"HYDRA", &part.HYDRA}};
    for (auto [name, e] : energies)
        text(QByteArray(name) + "_KOD", e->KOD);
    for (auto [name, e] : energies)
        text(QByteArray(name) + "_KEI", e->KEI);
    for (auto [name, e] : energies)
        packed(QByteArray(name) + "_RASH", e->RASH);
    // Only this column of the four depends on the region; code, unit and consumption are shared by
    // all regions of the row.
    for (auto [name, e] : energies)
        packed(regional(QByteArray(name) + "_X"), e->X);
    packed(regional("NR_X"), part.NR_X);
    packed(regional("SP_X"), part.SP_X);
    packed(regional("NR_PRC_X"), part.NR_PRC_X);
    packed(regional("SP_PRC_X"), part.SP_PRC_X);
    postPlan(*t, plan);
}
