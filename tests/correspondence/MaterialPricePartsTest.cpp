// The parts of the material prices on demo base G: the split of the estimate
// prices for chosen regions with its protocol, and the ZSR percent derived
// back from the parts and snapped to 0.75 or 2. Every material's region
// fields are set by the test first, so the expected protocols follow from
// those values alone (worked by hand beside each case).

#include "correspondence/MaterialPriceParts.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonFields.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/PositionRows.h"
#include "support/TestUi.h"
#include "support/UndoDemoFixture.h"
#include "undo/RunCommand.h"

#include <QFile>

#include <algorithm>

using namespace testing_support;

namespace {

// The windows are 0.13 to 1.37 for 0.75 and 1.38 to 2.62 for 2, ends included, that is 0.62 to
// either side. The narrow gap between them belongs to neither, so 1.375 gives no value although it
// lies halfway between the two percents.
TEST(ZsrPercent, SnapsToTheNearerStandardPercentWithinItsWindow)
{
    const struct {
        long double p;
        std::optional<long double> snapped;
    } cases[] = {
        {0.12L, std::nullopt}, {0.13L, 0.75L}, {0.7272727L, 0.75L}, {1.37L, 0.75L},        {1.375L, std::nullopt},
        {1.38L, 2.0L},         {2.0L, 2.0L},   {2.62L, 2.0L},       {2.63L, std::nullopt}, {0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.p));
        const std::optional<long double> got = SnapZsrPercent(c.p);
        // An ASSERT, because the lines below dereference both optionals once got is known to hold
        // a value.
        ASSERT_EQ(got.has_value(), c.snapped.has_value());
        if (got) {
            EXPECT_EQ(double(*got), double(*c.snapped));
        }
    }
    // The ends as a quotient gives them: 0.13 % of 100, 2.62 % of 100.
    EXPECT_TRUE(SnapZsrPercent(0.13L * 100 / 100));
    // A computed end may differ from the literal in its last bits, so the windows must not lose it
    // to rounding.
    EXPECT_TRUE(SnapZsrPercent(2.62L * 100 / 100));
}

// Field texts as setParts stores them; an empty string leaves the part without a figure. Where the
// parts add up, c5 is tn5 + tr + store, as in 104 = 80 + 21.96 + 2.04.
struct Parts {
    const char* c5;
    const char* tn5;
    const char* store;
    const char* tr;
    const char* prc; // STORE_PRC
};

// Fixture with four materials of the demo base whose price parts the tests dictate. Tests call
// setParts first and take their snapshot and undo count after it, so that the preparation shows up
// neither in the changed fields nor in the steps they undo.
class MaterialParts : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // A message box that no test announced through ui.messages.expect counts as a failure.
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        // The key is stored in the OEM code page, so the letter compared with it has to be
        // converted first; it is the Cyrillic С, not the Latin C.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && p.key.left(1) == CodePage::toOem(u"С") && materials.size() < 4)
                materials << p;
        ASSERT_EQ(materials.size(), 4);
        std::sort(materials.begin(), materials.end(),
                  [](const basegen::Position& a, const basegen::Position& b) { return a.key < b.key; });
        protocol = root + QStringLiteral("/Kalmora/protocol.txt");
    }

    dbf::Table& prices() { return *TForm1Normativ(*form).PriceTable('c'); }

    // Sets the parts of every row of z_poz_c.dbf in a region: `chosen` for
    // materials[i], `rest` for all others.
    void setParts(const RegionState::sRayon& region, const Parts& rest, const std::map<int, Parts>& chosen)
    {
        // All rows are written inside one command. An ASSERT in here leaves setParts but not the
        // test that called it.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            dbf::Table& t = prices();
            auto put = [&](QByteArrayView component, const char* text) {
                dbf::Field& f = t.FieldByName(QLatin1StringView(prices::RegionFieldName(region, component)));
                f.SetAsString(TForm1CenaWriter(*form).PackFieldText(QString::fromLatin1(text), 2 * f.Size()));
            };
            for (t.First(); !t.Eof(); t.Next()) {
                const QByteArray key = storedKeyOf(t);
                // Starts from the parts for all others and replaces them if the row's key is that
                // of a chosen material, so an empty map gives every row the same parts.
                Parts p = rest;
                for (const auto& [i, parts] : chosen)
                    if (materials[i].key == key)
                        p = parts;
                t.Edit();
                put("C5_R", p.c5);
                put("TN5_R", p.tn5);
                put("STORE_R", p.store);
                put("TR_R", p.tr);
                // STORE_PRC carries no region in its name: a material has one percent for all
                // regions. A second setParts for another region overwrites it, so both calls have
                // to pass the same percent when the first region is still to be calculated with
                // it.
                dbf::Field& prc = t.FieldByName("STORE_PRC");
                prc.SetAsString(TForm1CenaWriter(*form).PackFieldText(QString::fromLatin1(p.prc), 2 * prc.Size()));
                t.Post();
            }
        }));
    }

    // A price field of materials[i] in the region.
    QString text(int i, const RegionState::sRayon* region, QByteArrayView component)
    {
        dbf::Table& t = prices();
        const QByteArray& k = materials[i].key;
        // FindKey searches by the active tag, so the tag has to be set before the call. The key is
        // handed over in pieces of 1, 3, 3 and 3 characters.
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        // Without a region the component is taken as the full field name, which is how STORE_PRC
        // is read.
        const QByteArray name = region ? prices::RegionFieldName(*region, component) : component.toByteArray();
        // QString::number writes at most six significant digits and no trailing zeros, so a price
        // of 104.00 compares as "104".
        return QString::number(double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1StringView(name), -7, true)));
    }

    QByteArray protocolBytes() const
    {
        QFile f(protocol);
        // The marker tells a protocol that was never created from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    QString folder() const { return part<MainWindowState>().Base.BaseFolder().str(); }

    QList<basegen::Position> materials;
    QString protocol;
};

// Kept as ANSI bytes with CRLF, the form in which the file is compared. The heading ends with a
// blank line and stands there even if no numbered line follows.
const QByteArray kSplitHeading =
    CodePage::toAnsi(u"В результате определения заготовительно-складских расходов обратным счётом,\r\n"
                     u"из-за промежуточных округлений, данная величина может оказаться отличной от неё же,\r\n"
                     u"определённой прямым счётом. Чтобы избежать данного математического коллапса,\r\n"
                     u"в указанных ниже позициях была пересчитана сметная цена, а за основу взята величина ЗСР,\r\n"
                     u"получаемая при расчёте в прямом направлении (от отпускной к сметной).\r\n\r\n");

TEST_F(MaterialParts, TheSplitInTwoRegionsListsOnlyThePricesThatMoved)
{
    const std::vector<RegionState::sRayon>& list = part<RegionState>().RayonList;
    ASSERT_GE(list.size(), 2u);
    const RegionState::sRayon a = list[0], b = list[1];
    // Kept to check that the run, which works through other regions, leaves the current one as it
    // was.
    const QString current = part<RegionState>().CurRayon.RAYON;
    // Others: no percent, nothing split. Material 0: p 2, 104/80 adds up;
    // material 1: p 1.2, 101.62/100 -> 101.63 in region a, 104/80 in b... with
    // p 1.2: ZSRback 104*0.012/1.012 = 1.2332 -> 1.23, TR 22.77, ZSR
    // 102.77*0.012 = 1.23324 -> 1.23, 104.00: adds up.
    const Parts none{"10", "8", "", "", ""};
    // Both calls give materials 0 and 1 the same percents, 2 and 1.2, since the second call writes
    // STORE_PRC again.
    setParts(a, none, {{0, {"104", "80", "", "", "2"}}, {1, {"101.62", "100", "", "", "1.2"}}});
    setParts(b, none, {{0, {"104", "80", "", "", "2"}}, {1, {"104", "80", "", "", "1.2"}}});
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    const qsizetype steps = undo->ListUndoSnapshots().size();

    // The box is matched by a piece of its text: other tests announce the same question by its
    // first words.
    ui.messages.expect(QStringLiteral("Рассчитать составные показатели цен материальных ресурсов?"),
                       ui::MsgResult::Yes);
    ui::Feedback progress;
    const MaterialPriceParts::Result r = MaterialPriceParts(*form).SplitPrices({a, b}, protocol, progress);
    EXPECT_EQ(r.outcome, MaterialPriceParts::Outcome::Done);
    // One line for four calculated prices: the three that add up to their old figure are not
    // listed.
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(protocolBytes(), kSplitHeading + CodePage::toAnsi(QStringLiteral("1: У ресурса %1 для района %2 "
                                                                               "пересчитана сметная цена 101.62 -> "
                                                                               "101.63.\r\n")
                                                                    .arg(materials[1].code, a.RAYON)));
    EXPECT_EQ(text(0, &a, "STORE_R"), "2.04");
    EXPECT_EQ(text(0, &a, "TR_R"), "21.96");
    EXPECT_EQ(text(0, &a, "C5_R"), "104");
    // Storage backwards from 101.62 at 1.2 percent: 101.62 * 0.012 / 1.012 = 1.20498 -> 1.20,
    // leaving 101.62 - 100 - 1.20 = 0.42 for transport. Forwards from there: 100.42 * 0.012 =
    // 1.20504 -> 1.21. The parts now make 100 + 0.42 + 1.21 = 101.63, so the estimate price moves
    // by a cent.
    EXPECT_EQ(text(1, &a, "C5_R"), "101.63");
    EXPECT_EQ(text(1, &a, "STORE_R"), "1.21");
    EXPECT_EQ(text(1, &a, "TR_R"), "0.42");
    EXPECT_EQ(text(1, &b, "STORE_R"), "1.23");
    EXPECT_EQ(text(1, &b, "TR_R"), "22.77");
    EXPECT_EQ(text(1, &b, "TN5_R"), "80");
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current);

    // Only those fields of the price file changed; one undo takes them back.
    const QStringList changed = ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder())));
    // C5_R is expected for region a alone, because no price moved in b. TN5_R and STORE_PRC are
    // inputs of the split and must not appear at all.
    QStringList fields;
    for (const QString& f :
         {QStringLiteral("C5_R") + a.RAYON, QStringLiteral("STORE_R") + a.RAYON, QStringLiteral("STORE_R") + b.RAYON,
          QStringLiteral("TR_R") + a.RAYON, QStringLiteral("TR_R") + b.RAYON})
        fields << QStringLiteral("zen/z_poz_c.dbf ") + f;
    fields.sort();
    EXPECT_EQ(changed, fields);
    // Both regions together make one undo step. An ASSERT, because with another count the undo
    // below would take back something else, such as the preparation.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

TEST_F(MaterialParts, NoOrACancelAtOnceWritesNothing)
{
    const RegionState::sRayon a = part<RegionState>().CurRayon;
    // Every material gets a price that can be split, so a run that ignored the cancel would change
    // the file.
    setParts(a, {"104", "80", "", "", "2"}, {});
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    ui.messages.expect(QStringLiteral("Рассчитать составные"), ui::MsgResult::No);
    ui::Feedback progress;
    EXPECT_EQ(MaterialPriceParts(*form).SplitPrices({a}, protocol, progress).outcome,
              MaterialPriceParts::Outcome::NotStarted);
    ui.messages.expect(QStringLiteral("Рассчитать составные"), ui::MsgResult::Yes);
    // The cancel is set before the run starts but after the question was announced with Yes, so
    // the run goes past the question and stops before its first price. That is why the outcome is
    // Cancelled here and NotStarted after a No.
    progress.cancel();
    EXPECT_EQ(MaterialPriceParts(*form).SplitPrices({a}, protocol, progress).outcome,
              MaterialPriceParts::Outcome::Cancelled);
    // The heading is written before the prices are worked through, so a cancelled run leaves a
    // protocol with nothing below it.
    EXPECT_EQ(protocolBytes(), kSplitHeading);
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

TEST_F(MaterialParts, ThePercentIsDerivedFromThePartsAndSnapped)
{
    // StorePercents takes no region, so the parts are set in the current one.
    const RegionState::sRayon a = part<RegionState>().CurRayon;
    // Others: 2.2*100/110 = 2.0 -> 2, no line. Material 0: 0.8*100/110 =
    // 0.7272 -> 0.75; 1: 3*100/110 = 2.727273, a line; 2: no transport, a
    // line; 3: 1.375*100/100 = 1.375, between the windows, a line.
    setParts(a, {"112.2", "100", "2.2", "10", "5"},
             {{0, {"110.8", "100", "0.8", "10", "5"}},
              {1, {"113", "100", "3", "10", "5"}},
              {2, {"102", "100", "2", "", "5"}},
              {3, {"101.375", "90", "1.375", "10", "5"}}});
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    const qsizetype steps = undo->ListUndoSnapshots().size();
    ui.messages.expect(QStringLiteral("Расчитать и внести в НБ процент ЗСР?"), ui::MsgResult::Yes);
    const MaterialPriceParts::Result r = MaterialPriceParts(*form).StorePercents(protocol);
    EXPECT_EQ(r.outcome, MaterialPriceParts::Outcome::Done);
    // The percent is storage * 100 / (selling price + transport). Material 0 snaps and gets no
    // line, so the numbering starts with material 1: it counts lines, not materials.
    EXPECT_EQ(r.lines, 3);
    const QString expected = QStringLiteral("1: %1 процент ЗСР: 2.727273\r\n"
                                            "2: %2 у ресурса не внесен один или несколько составных показателей цен\r\n"
                                            "3: %3 процент ЗСР: 1.375000\r\n")
                                 .arg(materials[1].code, materials[2].code, materials[3].code);
    EXPECT_EQ(protocolBytes(), CodePage::toAnsi(expected));
    EXPECT_EQ(text(0, nullptr, "STORE_PRC"), "0.75");
    // A material that gets a protocol line keeps its old percent of 5, whether its quotient fits
    // no window or a part is missing.
    for (int i : {1, 2, 3})
        EXPECT_EQ(text(i, nullptr, "STORE_PRC"), "5") << i;

    // STORE_PRC alone changed, in every other material (to 2) and material 0.
    for (const QString& f : ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder()))))
        EXPECT_EQ(f, QStringLiteral("zen/z_poz_c.dbf STORE_PRC"));
    ASSERT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

TEST_F(MaterialParts, ThePercentCommandNeedsItsFieldAndAYes)
{
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    ui.messages.expect(QStringLiteral("Расчитать и внести в НБ процент ЗСР?"), ui::MsgResult::No);
    EXPECT_EQ(MaterialPriceParts(*form).StorePercents(protocol).outcome, MaterialPriceParts::Outcome::NotStarted);
    // Unlike a cancelled split, a No comes before the protocol file is created.
    EXPECT_EQ(protocolBytes(), "<none>");
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
    // The list can be expected to be empty, not just unchanged, because this test never calls
    // setParts.
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty()) << "nothing was written";
}

} // namespace

namespace {

TEST_F(MaterialParts, AFailedWriteLeavesThePriceFileAsItWas)
{
    const RegionState::sRayon a = part<RegionState>().CurRayon;
    setParts(a, {"101.62", "100", "", "", "1.2"}, {});
    // The failing writes bring up boxes that the fixture would otherwise report as test failures.
    ui.messages.onUnexpected = [](const QString&) {}; // the failure boxes
    const QString file = prices().FilePath();
    auto bytes = [&] {
        FileBytes files;
        QFile f(file);
        files[file] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return files;
    };
    failEachWrite(bytes, [&] {
        // Announced inside the callback, because each run asks the question again.
        ui.messages.expect(QStringLiteral("Рассчитать составные"), ui::MsgResult::Yes);
        ui::Feedback progress;
        return MaterialPriceParts(*form).SplitPrices({a}, protocol, progress).outcome ==
               MaterialPriceParts::Outcome::Done;
    });
    // The split runs above may have changed the parts, so they are set again. All materials now
    // come to 2.2 * 100 / 110 = 2 against a stored 5, which gives the percent command something to
    // write.
    setParts(a, {"112.2", "100", "2.2", "10", "5"}, {});
    failEachWrite(bytes, [&] {
        ui.messages.expect(QStringLiteral("Расчитать и внести"), ui::MsgResult::Yes);
        return MaterialPriceParts(*form).StorePercents(protocol).outcome == MaterialPriceParts::Outcome::Done;
    });
}

} // namespace
