// The closed prices of a rate in one region: the writers on rates of kinds
// Е, Т, У and Ц in price files of four regions (01, 02, 03 and the
// current-price 51), every field of the row compared byte for byte; the record
// made of a pricing; the limits it replaces.

#include "calculation/TForm1ZakrNormaCena.h"

#include "attributes/TLimitZatrat.h"
#include "basefiles/TForm1Normativ.h"
#include "calculation/TForm1CalcTexts.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/TablesFixture.h"
#include "tools/BaseGenerator.h"

using namespace testing_support;

namespace {

using Record = TForm1ZakrNormaCena::stZakrNormaCena;
using Bytes = std::map<QString, QByteArray>;

RegionState::sRayon region(const char* rayon, const char* base = "")
{
    RegionState::sRayon r;
    r.RAYON = r.RAYON_X = r.POYAS = QString::fromLatin1(rayon);
    r.RAYON_BASE = QString::fromLatin1(base);
    return r;
}

// The regional fields of components for regions, "NAME:10" each.
QStringList fieldsOf(std::initializer_list<const char*> components, std::initializer_list<const char*> regions,
                     int width = 10)
{
    QStringList out;
    for (const char* r : regions)
        for (const char* c : components)
            out << QStringLiteral("%1%2:%3").arg(QLatin1String(c), QLatin1String(r)).arg(width);
    return out;
}

const std::initializer_list<const char*> kCosts = {"C2_R", "C3_R", "C4_R", "C5_R"};
const std::initializer_list<const char*> kUkrup = {
    "C1_R",     "C3PR_R",   "C4PR_R",   "TR4PR_R",  "C5PR_R",   "TN5PR_R",  "C5VSM_R",  "TN5VSM_R",
    "USENRB_R", "NR_BAS_R", "USESPB_R", "SP_BAS_R", "USENRT_R", "NR_TEK_R", "USESPT_R", "SP_TEK_R",
    "C5PLST_R", "C5OSNV_R", "C3OSNV_R", "OBTEX_R",  "OBING_R",  "NR_R",     "SP_R",     "NR_PRC_R",
    "SP_PRC_R", "NR_KF_R",  "SP_KF_R",  "PR_R",     "PR_PRC_R", "C1NOOB_R", "OBORUD_R"};

class ZakrNormaWriters : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        basegen::writeTemplates(program->path);
        state.Base.SetFolders(dir.path() + QStringLiteral("/"), dir.path() + QStringLiteral("/"));
        const QStringList keys = {"TIP:1", "SBOR:3", "TABL:3", "POZ:3"};
        // Е: no C1_R; region 03 has no fields and falls back to the plain ones.
        // One code, the type letter of each kind.
        e = key("Е01-01-001-01");
        adoptPrice('e', makeTable("z_poz_e.dbf",
                                  keys + QStringList{"C2:10", "C3:10", "C4:10", "C5:10"} +
                                      fieldsOf(kCosts, {"01", "02", "51"}) +
                                      fieldsOf({"C5PR_R", "C1NOOB_R", "OBORUD_R", "OBTEX_R"}, {"01"}),
                                  {keyFields(e), keyFields(key("Е01-01-001-02"))}));
        z = as(u"Ц", e);
        adoptPrice('z', makeTable("z_poz_z.dbf",
                                  keys + fieldsOf({"C1_R", "C2_R", "C3_R", "C4_R", "C5_R"}, {"01", "02", "03", "51"}) +
                                      fieldsOf({"C5PR_R"}, {"51"}),
                                  {keyFields(z)}));
        t = as(u"Т", e);
        adoptPrice('t',
                   makeTable("z_poz_t.dbf",
                             keys + fieldsOf(kCosts, {"01", "02", "03", "51"}) + fieldsOf({"NR_R", "SP_R"}, {"01"}),
                             {keyFields(t)}));
        u = as(u"У", e);
        adoptPrice('u', makeTable("z_poz_u.dbf",
                                  keys + fieldsOf(kUkrup, {"01", "51"}) + fieldsOf(kCosts, {"01", "02", "51"}) +
                                      fieldsOf({"C1_R"}, {"02"}),
                                  {keyFields(u)}));
    }

    static PositionKey parts(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }

    // The key with another type letter.
    static QByteArray as(const char16_t* letter, const QByteArray& k) { return CodePage::toOem(letter) + k.mid(1); }

    dbf::Table& table(char kind) { return *TForm1Normativ(*form).PriceTable(kind); }

    // Every field of the row of `k`, as stored (trailing blanks cut).
    Bytes row(char kind, const QByteArray& k)
    {
        dbf::Table& tbl = table(kind);
        EXPECT_TRUE(tbl.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        Bytes out;
        for (int i = 0; i < tbl.FieldCount(); ++i)
            out[tbl.Fields(i)->FieldName()] = tbl.Fields(i)->Bytes().toByteArray();
        return out;
    }

    // Stores a value of its own in every price field of every row, so that a
    // field the writer leaves alone and one it empties differ.
    void fillAll(char kind)
    {
        dbf::Table& tbl = table(kind);
        int n = 0;
        for (tbl.First(); !tbl.Eof(); tbl.Next()) {
            tbl.Edit();
            for (int i = 4; i < tbl.FieldCount(); ++i)
                tbl.Fields(i)->SetAsString(pack(QByteArray::number(++n), tbl.Fields(i)->Size()));
            tbl.Post();
        }
    }

    // The packed text of a value as stored in a field of width 10.
    static QByteArray p(const QByteArray& text)
    {
        QByteArray b = pack(text, 10);
        while (b.endsWith(' '))
            b.chop(1);
        return b;
    }

    static Record record()
    {
        Record r;
        r.C1 = "1001.5";
        r.C2 = "200.25";
        r.C3 = "300";
        r.C4 = "40.4";
        r.C5 = "500.75";
        r.C5Prochie = "12.5";
        r.C1NoOborud = "900";
        r.Oborud = "101.5";
        r.Nakl = "33.3";
        r.Prib = "22.2";
        r.NaklValue = 33.3L;
        r.PribValue = 22.2L;
        r.NaklPrc = 95;
        r.PribPrc = 65;
        r.NaklKoef = -1; // nothing stored
        r.PribKoef = 0.85L;
        r.PrValue = 7.12345678L; // 7 decimals in the second text, all in the first
        r.Ukrup = {"11",  "12", "13",  "14", "15",  "16", "",   "*",  "1.1", "",
                   "1.2", "*",  "1.3", "",   "1.4", "21", "22", "23", "24",  "25"};
        return r;
    }

    QByteArray keyFor(char kind) const { return kind == 'e' ? e : kind == 'z' ? z : kind == 't' ? t : u; }

    QByteArray e, z, t, u;
};

TEST_F(ZakrNormaWriters, EachKindWritesItsRegionsFieldsByteForByte)
{
    for (char kind : {'e', 'z', 't', 'u'})
        fillAll(kind);
    const QByteArray empty = p("");
    const struct Case {
        char kind;
        const char* rayon;
        const char* base;
        Bytes changed; // every other field of the row keeps its bytes
    } cases[] = {
        // A file without C1_R: the costs, the other materials; C1NOOB_R, OBORUD_R and OBTEX_R emptied.
        {'e',
         "01",
         "",
         {{"C2_R01", p("200.25")},
          {"C3_R01", p("300")},
          {"C4_R01", p("40.4")},
          {"C5_R01", p("500.75")},
          {"C5PR_R01", p("12.5")},
          {"C1NOOB_R01", empty},
          {"OBORUD_R01", empty},
          {"OBTEX_R01", empty}}},
        // A region without C2_R: the plain fields.
        {'e', "03", "", {{"C2", p("200.25")}, {"C3", p("300")}, {"C4", p("40.4")}, {"C5", p("500.75")}}},
        // A current-price region; C1_R of a rate that is not enlarged is emptied.
        {'z',
         "51",
         "01",
         {{"C1_R51", empty},
          {"C2_R51", p("200.25")},
          {"C3_R51", p("300")},
          {"C4_R51", p("40.4")},
          {"C5_R51", p("500.75")},
          {"C5PR_R51", p("12.5")}}},
        {'t',
         "01",
         "",
         {{"C2_R01", p("200.25")},
          {"C3_R01", p("300")},
          {"C4_R01", p("40.4")},
          {"C5_R01", p("500.75")},
          {"NR_R01", p("33.3")},
          {"SP_R01", p("22.2")}}},
        // No NR_R02, SP_R02: the overheads are skipped.
        {'t',
         "02",
         "",
         {{"C2_R02", p("200.25")}, {"C3_R02", p("300")}, {"C4_R02", p("40.4")}, {"C5_R02", p("500.75")}}},
        // Enlarged: every text; flags unpacked; the coefficient read as none stays as stored; the
        // second PR text stays.
        {'u',
         "51",
         "01",
         {{"C1_R51", p("1001.5")},    {"C2_R51", p("200.25")},  {"C3_R51", p("300")},       {"C4_R51", p("40.4")},
          {"C5_R51", p("500.75")},    {"C3PR_R51", p("11")},    {"C4PR_R51", p("12")},      {"TR4PR_R51", p("13")},
          {"C5PR_R51", p("14")},      {"TN5PR_R51", p("15")},   {"C5VSM_R51", p("16")},     {"TN5VSM_R51", empty},
          {"USENRB_R51", "*"},        {"NR_BAS_R51", p("1.1")}, {"USESPB_R51", ""},         {"SP_BAS_R51", p("1.2")},
          {"USENRT_R51", "*"},        {"NR_TEK_R51", p("1.3")}, {"USESPT_R51", ""},         {"SP_TEK_R51", p("1.4")},
          {"C5PLST_R51", p("21")},    {"C5OSNV_R51", p("22")},  {"C3OSNV_R51", p("23")},    {"OBTEX_R51", p("24")},
          {"OBING_R51", p("25")},     {"C1NOOB_R51", p("900")}, {"OBORUD_R51", p("101.5")}, {"NR_R51", p("33.3")},
          {"SP_R51", p("22.2")},      {"NR_PRC_R51", p("95")},  {"SP_PRC_R51", p("65")},    {"SP_KF_R51", p("0.85")},
          {"PR_R51", p("7.1234568")}, {"PR_PRC_R51", empty}}},
        // Only C1_R..C5_R of region 02: the enlarged fields and the overheads are skipped.
        {'u',
         "02",
         "",
         {{"C1_R02", p("1001.5")},
          {"C2_R02", p("200.25")},
          {"C3_R02", p("300")},
          {"C4_R02", p("40.4")},
          {"C5_R02", p("500.75")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + c.rayon);
        const QByteArray k = keyFor(c.kind);
        Bytes expected = row(c.kind, k);
        for (const auto& [field, bytes] : c.changed) {
            ASSERT_TRUE(expected.count(field)) << field.toStdString();
            expected[field] = bytes;
        }
        const Bytes other = c.kind == 'e' ? row('e', key("Е01-01-001-02")) : Bytes();
        ASSERT_TRUE(TForm1ZakrNormaCena(*form).WriteZakrNormaRayon(parts(k), region(c.rayon, c.base), false, record()));
        EXPECT_EQ(row(c.kind, k), expected);
        if (c.kind == 'e') {
            EXPECT_EQ(row('e', key("Е01-01-001-02")), other) << "another row stays";
        }
    }
}

TEST_F(ZakrNormaWriters, ARowIsWrittenOnlyWhenAFieldChangesItsBytes)
{
    for (char kind : {'e', 'z', 't', 'u'}) {
        SCOPED_TRACE(std::string(1, kind));
        fillAll(kind);
        const QByteArray k = keyFor(kind);
        TForm1ZakrNormaCena writer(*form);
        ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(k), region("01"), false, record()));
        const Bytes written = row(kind, k);
        const quint64 stamp = table(kind).ChangeStamp();
        // The same texts again: the row is neither edited nor posted.
        ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(k), region("01"), false, record()));
        EXPECT_EQ(table(kind).ChangeStamp(), stamp);
        EXPECT_EQ(row(kind, k), written);
        // One text changed: the row is posted with that field alone changed.
        Record other = record();
        other.C3 = "301";
        ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(k), region("01"), false, other));
        EXPECT_NE(table(kind).ChangeStamp(), stamp);
        Bytes expected = written;
        expected["C3_R01"] = p("301");
        EXPECT_EQ(row(kind, k), expected);
    }
}

// A rate not enlarged priced on a worker keeps its numbers, not their texts:
// a field given no packed text takes the text of its number at the record's
// rounding, the number of its own component.
TEST_F(ZakrNormaWriters, ARecordOfNumbersWritesTheTextsOfItsNumbers)
{
    Record numbers;
    // Each needs the rounding to give record()'s text; the overheads cut to nothing without it.
    numbers.values = {200.254L, 299.999L, 40.4049L, 500.745L, 12.5L, 33.2951L, 22.2L};
    numbers.rounding = 2;
    const struct {
        char kind;
        const char* rayon;
    } cases[] = {{'e', "01"}, {'e', "03"}, {'z', "51"}, {'t', "01"}, {'t', "02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + c.rayon);
        fillAll(c.kind);
        const QByteArray k = keyFor(c.kind);
        TForm1ZakrNormaCena writer(*form);
        ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(k), region(c.rayon), false, record()));
        const Bytes texts = row(c.kind, k);
        fillAll(c.kind);
        ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(k), region(c.rayon), false, numbers));
        EXPECT_EQ(row(c.kind, k), texts);
    }
}

TEST_F(ZakrNormaWriters, FlagsTakeAStarForOneOrStarAndNothingElse)
{
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {{"1", "*"}, {"*", "*"}, {"0", ""}, {"", ""}, {"2", ""}};
    TForm1ZakrNormaCena::CenaTexts texts;
    for (const auto& c : cases) {
        texts.Ukrup[7] = texts.Ukrup[9] = texts.Ukrup[11] = texts.Ukrup[13] = QString::fromLatin1(c.text);
        ASSERT_TRUE(TForm1ZakrNormaCena(*form).WriteZakrNormaCena(table('u'), parts(u), region("01"), texts));
        const Bytes r = row('u', u);
        for (const char* f : {"USENRB_R01", "USESPB_R01", "USENRT_R01", "USESPT_R01"})
            EXPECT_EQ(r.at(f), c.stored) << c.text << " " << f;
    }
}

TEST_F(ZakrNormaWriters, AStoredCoefficientIsWrittenBackAsItWasRead)
{
    fillAll('u');
    const Bytes before = row('u', u);
    Record r = record();
    r.NaklKoef = -1;
    r.PribKoef = 1.5L;
    ASSERT_TRUE(TForm1ZakrNormaCena(*form).WriteZakrNormaNrSp(table('u'), parts(u), region("01"), r));
    const Bytes after = row('u', u);
    EXPECT_EQ(after.at("NR_KF_R01"), before.at("NR_KF_R01")) << "none stored: not made -1";
    EXPECT_EQ(after.at("SP_KF_R01"), p("1.5"));
}

TEST_F(ZakrNormaWriters, APositionWithoutARowWritesNothing)
{
    fillAll('z');
    const QString path = table('z').FilePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_FALSE(TForm1ZakrNormaCena(*form).WriteZakrNormaRayon(parts(as(u"Ц", key("Е01-01-001-09"))), region("01"),
                                                                false, record()));
    table('z').FlushBuffers();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// An other expense of a pricing, its two levels filled.
LocalSmetaCalculation::CcOtherExpensesNCS expense(const char* id, unsigned char unit, long double value,
                                                  long double price)
{
    using namespace LocalSmetaCalculation;
    CcOtherExpensesNCS x;
    x.SetId(Str::CStr(QString::fromLatin1(id)));
    x.SetNaim(Str::CStr(QStringLiteral("Затраты ") + QLatin1String(id)));
    x.SetUnit(unit, 1);
    x.SetValue(value, 1);
    x.SetFormula(Str::CStr(QStringLiteral("2.5*К")), 1);
    x.SetPrice(price, 1);
    x.SetUnit(kUnitThousandRub, 2);
    x.SetValue(value * 2, 2);
    x.SetPrice(price * 4, 2);
    x.SetObosnov(Str::CStr(QStringLiteral("МДС 81-35")));
    x.SetComment(Str::CStr(QStringLiteral("прим.")));
    return x;
}

TEST_F(ZakrNormaWriters, TheLimitsOfTheLastRegionWrittenStay)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    using namespace LocalSmetaCalculation;
    Record first = record(), second = record();
    first.OtherExpenses.Add(expense("0008", kUnitPercent, 2.5L, 25.125L));
    first.OtherExpenses.Add(expense("0011", kUnitRub, 1.2L, 12));
    second.OtherExpenses.Add(expense("0014", kUnitOther, 3, 0));
    TForm1ZakrNormaCena writer(*form);
    ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(u), region("01"), false, first));
    std::vector<TLimitZatrat::stLimitZatrat> rows;
    TLimitZatrat(state.Base).LoadLimits(parts(u), rows);
    ASSERT_EQ(rows.size(), 2u);
    const TLimitZatrat::stLimitZatrat& l = rows[0];
    EXPECT_EQ((QStringList{l.ID_LIMIT, l.NAIM_W, l.LIMITVALUE, l.ED_IZ_W, l.LIMIT_FORM, l.LIMIT_CALC, l.LIMVAL_TEK,
                           l.EDIZ_TEK_W, l.LIMFRM_TEK, l.LIMCAL_TEK, l.OBOSNOV_W, l.COMMENT_W}),
              (QStringList{"0008", "Затраты 0008", "2.5", "%", "2.5*К", "25.125", "5", "тыс. руб.", "", "100.5",
                           "МДС 81-35", "прим."}));
    EXPECT_EQ(rows[1].ED_IZ_W, "руб.");

    ASSERT_TRUE(writer.WriteZakrNormaRayon(parts(u), region("51", "01"), false, second));
    rows.clear();
    TLimitZatrat(state.Base).LoadLimits(parts(u), rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID_LIMIT, "0014");
    EXPECT_EQ(rows[0].ED_IZ_W, "") << "a unit without a text";
    EXPECT_EQ(rows[0].LIMIT_CALC, "") << "0 is an empty text";
}

// The limits of a position written again: each row stays in its record and
// only a record whose row changes is written; a new expense is appended, a
// gone one deleted; of two records of an ID the last (the one the reader
// let win) stays with its group marks.
TEST_F(ZakrNormaWriters, TheLimitsAreUpdatedInTheirRecords)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    using namespace LocalSmetaCalculation;
    const auto list = [&](std::initializer_list<std::pair<const char*, long double>> items) {
        CcOtherExpensesNCS_List out;
        for (const auto& [id, value] : items)
            out.Add(expense(id, kUnitPercent, value, value * 10));
        return out;
    };
    // The raw records of Limit.dbf: the deletion flag and the fields.
    const auto records = [this] {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        TLimitZatrat limits(state.Base);
        limits.Table()->FlushBuffers();
        QFile file(limits.GetLimitFileName().str());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
        const int count = u16(4) | u16(6) << 16, header = u16(8), size = u16(10);
        QList<QByteArray> out;
        for (int i = 0; i < count; ++i)
            out << bytes.mid(header + i * size, size);
        return out;
    };
    const auto ids = [this](const PositionKey& k) {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        std::vector<TLimitZatrat::stLimitZatrat> rows;
        TLimitZatrat(state.Base).LoadLimits(k, rows);
        QStringList out;
        for (const auto& r : rows)
            out << r.ID_LIMIT;
        return out.join(u',');
    };
    const auto stored = [&](const PositionKey& k, const CcOtherExpensesNCS_List& l) {
        ASSERT_TRUE(TForm1ZakrNormaCena(*form).SaveZakrNormaLimit(k, l));
    };

    const struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, long double>> items;
        int changed;  // the record that changes in place, or -1
        int deleted;  // the record deleted, or -1
        int appended; // records appended
        const char* ids;
    } cases[] = {
        {"the same limits", {{"0008", 1}, {"0011", 2}, {"0014", 3}}, -1, -1, 0, "0008,0011,0014"},
        {"one changed", {{"0008", 1}, {"0011", 2.5}, {"0014", 3}}, 1, -1, 0, "0008,0011,0014"},
        {"one added", {{"0008", 1}, {"0011", 2}, {"0012", 7}, {"0014", 3}}, -1, -1, 1, "0008,0011,0014,0012"},
        {"one removed", {{"0008", 1}, {"0014", 3}}, -1, 1, 0, "0008,0014"},
    };
    char poz = 'a';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionKey k(u.left(1), u.mid(1, 3), u.mid(4, 3), QByteArray("00") + poz++);
        stored(k, list({{"0008", 1}, {"0011", 2}, {"0014", 3}}));
        const QList<QByteArray> before = records();
        const int first = int(before.size()) - 3;
        stored(k, list(c.items));
        const QList<QByteArray> after = records();
        ASSERT_EQ(after.size(), before.size() + c.appended);
        const int changed = c.changed < 0 ? -1 : first + c.changed, deleted = c.deleted < 0 ? -1 : first + c.deleted;
        for (int i = 0; i < before.size(); ++i) {
            if (i == changed)
                EXPECT_NE(after[i], before[i]) << i;
            else if (i == deleted)
                EXPECT_EQ(after[i], '*' + before[i].mid(1)) << i;
            else
                EXPECT_EQ(after[i], before[i]) << i;
        }
        EXPECT_EQ(ids(k), QString::fromLatin1(c.ids));
        // Written again: not a byte changes.
        stored(k, list(c.items));
        EXPECT_EQ(records(), after);
    }

    // Two records of an ID, one of them chosen (DA_NET "*"): the expense
    // goes into the chosen record, the pricing's; the other record stays as
    // it was, with its group marks.
    for (const int chosen : {1, 0}) {
        SCOPED_TRACE(chosen);
        const PositionKey k(u.left(1), u.mid(1, 3), u.mid(4, 3), chosen ? "00z" : "00y");
        TLimitZatrat::stLimitZatrat a, b;
        a.ID_LIMIT = b.ID_LIMIT = QStringLiteral("0011");
        a.NAIM_W = QStringLiteral("первая");
        b.NAIM_W = QStringLiteral("вторая");
        ASSERT_TRUE(TLimitZatrat(state.Base).StoreLimits(k, {a, b}));
        const quint32 last = quint32(records().size());
        const quint32 first = last - 1;
        for (const quint32 rec : {first, last})
            ASSERT_TRUE(TLimitZatrat(state.Base).SetFields(rec, {"GRUPPA"}, QStringLiteral("1")));
        const quint32 on = chosen ? last : first, off = chosen ? first : last;
        ASSERT_TRUE(TLimitZatrat(state.Base).SetFields(on, {"DA_NET"}, QStringLiteral("*")));
        const QList<QByteArray> before = records();
        stored(k, list({{"0011", 2}}));
        const QList<QByteArray> after = records();
        ASSERT_EQ(after.size(), int(last)) << "no record deleted or appended";
        EXPECT_EQ(after[int(off) - 1], before[int(off) - 1]) << "the other alternative untouched";
        dbf::Table* t = TLimitZatrat(state.Base).Table();
        ASSERT_TRUE(t->GotoBookmark({on}));
        EXPECT_EQ(t->FieldByName("GRUPPA").AsString(), "1");
        EXPECT_EQ(t->FieldByName("DA_NET").AsString(), "*");
        EXPECT_EQ(t->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi), QStringLiteral("Затраты 0011"));
        EXPECT_EQ(ids(k), QStringLiteral("0011,0011"));
        // Priced again from the rows read: the chosen one, and nothing changes.
        std::vector<TLimitZatrat::stLimitZatrat> rows;
        TLimitZatrat(state.Base).LoadLimits(k, rows);
        const auto priced = TLimitZatrat::PricedRows(rows);
        ASSERT_EQ(priced.size(), 1u);
        EXPECT_TRUE(priced[0]->chosen);
        EXPECT_EQ(priced[0]->NAIM_W, QStringLiteral("Затраты 0011"));
        stored(k, list({{"0011", 2}}));
        EXPECT_EQ(records(), after);
    }
}

// The record of a pricing.
PricingResult enlargedResult()
{
    PricingResult r;
    r.prices[0].SetValue(1, 123456.78L);
    r.prices[0].SetValue(2, 9e-9L);
    r.prices[0].SetValue(3, 1000.125L);
    r.prices[0].SetValue(9070, 7.25L);
    r.overheads = {11, 12, 13, 14};
    for (const char* id : {"0003", "0006", "0008", "0010", "0016"}) {
        TTechPokazatel::stPokazateli p;
        p.ID = QString::fromLatin1(id);
        p.VALUE_TEK = QStringLiteral("stale");
        r.indicators.push_back(p);
    }
    return r;
}

TEST(ZakrNormaRecord, UnitCostsAreTheTotalOverTheirQuantities)
{
    PricingInput in;
    in.kod = QStringLiteral("У01-01-001-01");
    in.current.ed.NR_KF_R = -1;
    in.current.ed.SP_KF_R = 1.25L;
    auto indicator = [](const char* id, const char* value) {
        TTechPokazatel::stPokazateli p;
        p.ID = QString::fromLatin1(id);
        p.VALUE = QString::fromLatin1(value);
        return p;
    };
    // Three quantities that differ, so a wrong pairing shows; "0017" at most 1e-7.
    in.indicators = {indicator("0016", " 250 "), indicator("0018", "40"), indicator("0017", "1e-7")};
    Record out;
    out.C5 = QStringLiteral("left from before");
    TForm1ZakrNormaCena::MakeZakrNormaCena(in, enlargedResult(), false, 2, out);
    std::map<QString, QString> tek;
    for (const auto& p : out.Pokazateli)
        tek[p.ID] = p.VALUE_TEK;
    EXPECT_EQ(tek["0006"], TForm1CalcTexts::WriteUnrounded(123456.78L / 250));
    EXPECT_EQ(tek["0008"], TForm1CalcTexts::WriteUnrounded(123456.78L / 40));
    EXPECT_EQ(tek["0010"], "") << "a quantity of at most 1e-7 gives 0";
    EXPECT_EQ(tek["0003"], "stale") << "the others as the pricing made them";
    EXPECT_EQ(out.C2, "") << "9e-9 is empty";
    EXPECT_EQ(out.C3, "1000.13");
    EXPECT_EQ(out.C5, "") << "every member replaced";
    EXPECT_EQ(out.NaklKoef, -1.0L);
    EXPECT_EQ(out.PribKoef, 1.25L);
    EXPECT_EQ(out.PrValue, 7.25L);
    EXPECT_EQ((std::array<long double, 4>{out.NaklValue, out.PribValue, out.NaklPrc, out.PribPrc}),
              (std::array<long double, 4>{11, 12, 13, 14}));

    // A rate that is not enlarged keeps no indicators and no overheads record.
    in.kod = QStringLiteral("Е01-01-001-01");
    TForm1ZakrNormaCena::MakeZakrNormaCena(in, enlargedResult(), false, 2, out);
    EXPECT_TRUE(out.Pokazateli.empty());
    EXPECT_EQ(out.NaklKoef, 1.0L);
    EXPECT_EQ(out.PrValue, 0.0L);
    EXPECT_EQ(out.C2, "");
}

TEST(ZakrNormaRecord, ResourceLettersAreMarkedAsTheClosingPricesThem)
{
    // Codes, then the code after marking in the modes: current prices; base prices with
    // resources not accounted; accounted and opened by force; not accounted and opened by force.
    const struct {
        const char* kod;
        const char* tek;
        const char* notAccounted;
        const char* byForce;
        const char* notAccountedByForce;
    } cases[] = {
        {"С101-0001", "с101-0001", "С101-0001", "с101-0001", "с101-0001"},
        {"с101-0001", "С101-0001", "с101-0001", "с101-0001", "с101-0001"},
        {"З2-1", "з2-1", "З2-1", "з2-1", "з2-1"},
        {"Х91-0001", "х91-0001", "Х91-0001", "х91-0001", "х91-0001"},
        {"п1-1", "П1-1", "п1-1", "п1-1", "п1-1"},
        {"н10", "Н10", "Н10", "н10", "Н10"},
        {"Н10", "н10", "Н10", "н10", "Н10"},
        {"  с5-1", "  С5-1", "  с5-1", "  с5-1", "  с5-1"}, // the first letter, not the first character
        {"З1000-0001", "З1000-0001", "З1000-0001", "З1000-0001", "З1000-0001"},
        {"С999-0001", "С999-0001", "С999-0001", "С999-0001", "С999-0001"},
        {"с999-0002", "с999-0002", "с999-0002", "с999-0002", "с999-0002"},
        {"М1-1", "М1-1", "М1-1", "М1-1", "М1-1"},
        {"Е01-01", "Е01-01", "Е01-01", "Е01-01", "Е01-01"},
        {"   ", "   ", "   ", "   ", "   "},
    };
    for (const auto& c : cases) {
        const struct {
            bool tek, uchet, force;
            const char* expected;
        } modes[] = {{true, true, false, c.tek},
                     {false, false, false, c.notAccounted},
                     {false, true, false, c.kod},
                     {false, true, true, c.byForce},
                     {false, false, true, c.notAccountedByForce}};
        for (const auto& m : modes) {
            PositionRecords::RV rv;
            rv.Kod = QString::fromUtf8(c.kod);
            TForm1ZakrNormaCena::MarkResursRow(rv, m.uchet, m.force, m.tek);
            EXPECT_EQ(rv.Kod, QString::fromUtf8(m.expected))
                << c.kod << " tek " << m.tek << " uchet " << m.uchet << " force " << m.force;
        }
    }
}

} // namespace
