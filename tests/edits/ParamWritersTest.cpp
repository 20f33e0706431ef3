// The per-kind parameter writers: which columns each kind gets, packed or
// plain, in the region's columns; rows are never appended.

#include "edits/EditingFixture.h"

#include "basefiles/TForm1CenaWriter.h"

#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"

#include <functional>
#include <map>

using namespace testing_support;
using core_test::Row;

namespace {

// Third key part of each marked row. The second test uses a key that differs from it in the middle
// byte to address a row that does not exist.
const QByteArray kParamPoz = "\x57\x67\x11";

// Fixture for the parameter writers of TForm1CenaWriter. Each test builds a one-row price file
// with marked(), puts it in place with adoptPrice(), calls a writer with a four-part key, then
// finds the row again and compares what is stored.
class ParamWriters : public EditingFixture {
protected:
    // Builds the row to be overwritten, for base G under the given tip and kParamPoz. Its fields
    // hold marker bytes, so a column the writer left alone can be told from one it wrote.
    static Row marked(schema::TableId id, const QByteArray& tip)
    {
        return markedRow(id, QStringLiteral("G"), tip, kParamPoz);
    }
};

// One kind of price file with the writer call to make on it. The tip is passed to the writer in
// the letter case given here, while the row itself is stored under the upper-case letter.
struct ParamCase {
    const char* name;
    schema::TableId file;
    char kind;
    const char16_t* tip;
    // Takes the tip as OEM bytes. The lambdas hold the test's sample records by reference, so a
    // case must run inside the test that declares those records.
    std::function<void(TForm1CenaWriter&, const QByteArray& tip)> write;
    // field -> text; a leading '=' stores the rest unpacked
    std::map<QByteArray, QByteArray> expected;
};

} // namespace

TEST_F(ParamWriters, EachKindGetsItsColumns)
{
    using schema::TableId;
    // One record serves all three rate kinds, so a difference between their expected columns comes
    // from the kind and not from the data.
    PositionRecords::stNormativ::stEdRaszenka rate;
    rate.MAS = QStringLiteral("т");
    rate.MAS_KEI = CodePage::fromOem("\x11\x14");
    rate.MAS_NAIM = QStringLiteral("тонна");
    rate.NR_R = 1.5L;
    rate.NR_KF_R = 0.85L;
    // A zero number is expected back as an empty field, not as "0"; see NR_PRC_R01 below.
    rate.NR_PRC_R = 0;
    rate.SP_R = 2;
    rate.SP_KF_R = 0.8L;
    rate.SP_PRC_R = 12.5L;
    rate.PR_R = 3;
    rate.PR_PRC_R = 4;
    rate.VKL_NR_SP = true;
    rate.K_MAS_N_B = 1.02L;
    PositionRecords::stNormativ::stZatratyTruda labour{1.25L, QStringLiteral("4-2")};
    // Shared by the material and the price-list case. STORE_PRC and AREA are zero and expected
    // empty, while the sizes go in as plain text with three decimals: 0.125 stays "0.125" and 2
    // becomes "2.000".
    PositionRecords::stNormativ::stMaterial material;
    material.CLASS = QStringLiteral("А1");
    material.KTR = QStringLiteral("2");
    material.STORE_R = 2;
    material.STORE_PRC = 0;
    material.TR_R = 1.5L;
    material.TR_PRC_R = 3;
    material.MAS_N_KEI = CodePage::fromOem("\x11\x14");
    material.VOLUME = 0.125L;
    material.VOLUME_KEI = CodePage::fromOem("\x11\x15");
    material.AREA = 0;
    material.LEN = 2;
    // Just a few fields are set. The others keep their defaults and are expected as empty columns,
    // which shows that the writer clears them instead of skipping them.
    PositionRecords::stNormativ::stMashine machine;
    machine.AMORT_X = 10;
    machine.ZPB_X = 0.5L;
    machine.DT.KOD = QStringLiteral("ДТ");
    machine.DT.KEI = CodePage::fromOem("\x11\x16");
    machine.DT.RASH = 7;
    machine.DT.X = 55.5L;
    machine.SP_PRC_X = 9;
    // TRUD_4 is filled from this shared value and not from the machine record, so it has to be set
    // before the machine writer runs.
    part<PositionState>().CurValues[9] = 3.75L;

    const std::map<QByteArray, QByteArray> mas = {{"MAS", "=" + CodePage::toOem(u"т")}};
    const std::map<QByteArray, QByteArray> rateMasses = {
        {"MAS", "=" + CodePage::toOem(u"т")}, {"MAS_KEI", "=\x11\x14"}, {"MAS_NAIM", "=" + CodePage::toOem(u"тонна")}};
    // Joins two column lists. Both are taken by value, so mas stays as it is for the next case; on
    // a shared name insert keeps the entry of the first list.
    auto with = [](std::map<QByteArray, QByteArray> a, std::map<QByteArray, QByteArray> b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const ParamCase cases[] = {
        {"unit rate: masses only", TableId::ZPozE, 'e', u"Е",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             // The record also carries overhead and profit figures, yet a unit rate is expected to
             // take just the three mass columns from it.
             w.WriteNrSpFields({tip, kSbor, kTabl, kParamPoz}, rate);
         },
         rateMasses},
        {"enlarged rate: all eight", TableId::ZPozU, 'u', u"У",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             w.WriteNrSpFields({tip, kSbor, kTabl, kParamPoz}, rate);
         },
         with(mas, {{"NR_R01", "1.5"},
                    {"NR_KF_R01", "0.85"},
                    {"NR_PRC_R01", ""},
                    {"SP_R01", "2"},
                    {"SP_KF_R01", "0.8"},
                    {"SP_PRC_R01", "12.5"},
                    {"PR_R01", "3"},
                    {"PR_PRC_R01", "4"}})},
        {"freight: four and its own two", TableId::ZPozT, 't', u"т",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             // The tip is in lower case here, though the row is keyed in upper case. The
             // coefficients and the PR_ figures of the record have no column in this kind, and the
             // true flag is stored as an asterisk.
             w.WriteNrSpFields({tip, kSbor, kTabl, kParamPoz}, rate);
         },
         with(mas, {{"NR_R01", "1.5"},
                    {"NR_PRC_R01", ""},
                    {"SP_R01", "2"},
                    {"SP_PRC_R01", "12.5"},
                    {"VKL_NR_SP", "=*"},
                    {"K_MAS_N_B", "1.02"}})},
        {"labour",
         TableId::ZPozL,
         'l',
         u"З",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             w.WriteZatratyTrudaFields({tip, kSbor, kTabl, kParamPoz}, labour);
         },
         {{"K2_R01", "1.25"}, {"RAZRYAD", "=4-2"}}},
        {"material",
         TableId::ZPozC,
         'c',
         u"С",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             w.WriteMaterialFields({tip, kSbor, kTabl, kParamPoz}, material);
         },
         {{"CLASS", "=" + CodePage::toOem(u"А1")},
          {"KTR", "=2"},
          {"REP_KOD_TR", "="},
          {"STORE_R01", "2"},
          {"STORE_PRC", ""},
          {"TR_R01", "1.5"},
          {"TR_PRC_R01", "3"},
          {"MAS_N_KEI", "=\x11\x14"},
          {"MAS_KEI", "="},
          {"VOLUME", "=0.125"},
          {"VOLUME_KEI", "=\x11\x15"},
          {"AREA", "="},
          {"AREA_KEI", "="},
          {"LEN", "=2.000"},
          {"LEN_KEI", "="}}},
        {"price-list material, letter in lower case",
         TableId::ZPozP,
         'p',
         u"п",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             // The same record as in the material case, but the class, storage and transport
             // figures are not expected: this kind takes the mass and size columns alone.
             w.WriteMaterialFields({tip, kSbor, kTabl, kParamPoz}, material);
         },
         {{"MAS_N_KEI", "=\x11\x14"},
          {"MAS_KEI", "="},
          {"VOLUME", "=0.125"},
          {"VOLUME_KEI", "=\x11\x15"},
          {"AREA", "="},
          {"AREA_KEI", "="},
          {"LEN", "=2.000"},
          {"LEN_KEI", "="}}},
        {"machine with labour, RAYON for _X",
         TableId::ZPozX,
         'x',
         u"Х",
         [&](TForm1CenaWriter& w, const QByteArray& tip) {
             // The last argument asks for TRUD_4 to be written as well; the next test passes
             // false.
             w.WriteMashineFields({tip, kSbor, kTabl, kParamPoz}, machine, true);
         },
         {{"TRUD_4", "3.75"},      {"AMORT_X01", "10"}, {"RTO_X01", ""},    {"ZAMENA_X01", ""},
          {"SMAZKA_X01", ""},      {"ZPB_X01", "0.5"},  {"BENZ_KOD", "="},  {"DT_KOD", "=" + CodePage::toOem(u"ДТ")},
          {"ELECT_KOD", "="},      {"AIR_KOD", "="},    {"HYDRA_KOD", "="}, {"BENZ_KEI", "="},
          {"DT_KEI", "=\x11\x16"}, {"ELECT_KEI", "="},  {"AIR_KEI", "="},   {"HYDRA_KEI", "="},
          {"BENZ_RASH", ""},       {"DT_RASH", "7"},    {"ELECT_RASH", ""}, {"AIR_RASH", ""},
          {"HYDRA_RASH", ""},      {"BENZ_X01", ""},    {"DT_X01", "55.5"}, {"ELECT_X01", ""},
          {"AIR_X01", ""},         {"HYDRA_X01", ""},   {"NR_X01", ""},     {"SP_X01", ""},
          {"NR_PRC_X01", ""},      {"SP_PRC_X01", "9"}}},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is changed on the QString, before the conversion to OEM bytes, as the Cyrillic
        // letters are single code points there.
        const QByteArray upper = CodePage::toOem(QString::fromUtf16(c.tip).toUpper());
        const QString path = makePrice(c.file, QStringLiteral("G"), {marked(c.file, upper)});
        dbf::Table& t = adoptPrice(c.kind, path);
        ASSERT_TRUE(t.FindKey({upper, kSbor, kTabl, kParamPoz}));
        // FindKey has just put the table on the row, so these are its bytes before the write, kept
        // for the comparison in expectRow.
        const auto before = rowBytes(t);
        TForm1CenaWriter w(*form);
        c.write(w, CodePage::toOem(QString::fromUtf16(c.tip)));
        // The row is looked up again because the writer may have moved the table. It also proves
        // that the key columns survived the write.
        ASSERT_TRUE(t.FindKey({upper, kSbor, kTabl, kParamPoz}));
        expectRow(t, before, c.expected);
        // The slot is the position of the kind letter in schema::priceKinds. Closing it keeps one
        // case's table from staying open into the next.
        part<MainWindowState>()
            .PriceTables[size_t(std::strchr(schema::priceKinds, c.kind) - schema::priceKinds)]
            .Close();
    }
}

// Covers what must not happen: TRUD_4 written when the caller did not ask for it, and a row added
// when the key or the file is missing.
TEST_F(ParamWriters, AMachineWithoutItsLabourKeepsTrud4AndNoRowIsAppended)
{
    const QByteArray tip = CodePage::toOem(u"Х");
    const QString path = makePrice(schema::TableId::ZPozX, QStringLiteral("G"), {marked(schema::TableId::ZPozX, tip)});
    dbf::Table& t = adoptPrice('x', path);
    // Set on purpose although it must not be used: a stray write would put 3.75 in place of the
    // marker.
    part<PositionState>().CurValues[9] = 3.75L;
    TForm1CenaWriter w(*form);
    w.WriteMashineFields({tip, kSbor, kTabl, kParamPoz}, {}, false);
    ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, kParamPoz}));
    // Five marker bytes, the value the row was built with.
    EXPECT_EQ(stored(t, "TRUD_4"), QByteArray(5, '\x12'));
    // No row has this key. The flag is true here, so the missing row alone has to stop the write.
    w.WriteMashineFields({tip, kSbor, kTabl, "\x57\x68\x11"}, {}, true);
    w.WriteNrSpFields({CodePage::toOem(u"Е"), kSbor, kTabl, kParamPoz}, {}); // no file of kind e open
    EXPECT_EQ(t.RecordCount(), 1);
}

// The file is built without the overhead columns by the extra true passed to makePrice. The write
// must throw, leave the table out of edit mode and leave the file byte for byte as it was.
TEST_F(ParamWriters, AnEnlargedRateFileWithoutItsOverheadColumnsIsRefusedUnchanged)
{
    const QByteArray tip = CodePage::toOem(u"У");
    const QString path =
        makePrice(schema::TableId::ZPozU, QStringLiteral("G"), {marked(schema::TableId::ZPozU, tip)}, true);
    dbf::Table& t = adoptPrice('u', path);
    const QByteArray before = bytesOf(path);
    EXPECT_THROW(TForm1CenaWriter(*form).WriteNrSpFields({tip, kSbor, kTabl, kParamPoz}, {}), dbf::DbfError);
    EXPECT_EQ(t.State(), dbf::DataSetState::Browse);
    // Closed before the file is read again, so that anything the table still held back would have
    // reached the disk and shown up in the comparison. This is the slot of kind u.
    part<MainWindowState>().PriceTables[8].Close();
    EXPECT_TRUE(bytesOf(path) == before);
}
