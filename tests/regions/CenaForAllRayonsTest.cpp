// The prices of a resource in every region of demo base G: read with the row
// sought once and without touching the window's record, region or cursor; a
// typed or pasted C1 or C2 stored only in its own field of its region, as one
// undoable command under one guard.

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "regions/TForm1CenaForAllRayons.h"

#include "PriceFiles.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "calculation/InstallCalculation.h"
#include "core/TWriteGuard.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingFixture.h"
#include "ground/RecordingView.h"
#include "ground/TForm1Controls.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "positions/PositionPricing.h"
#include "positions/TForm1Panels.h"
#include "regions/TForm1KPriv.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/RayonsPricingPort.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"
#include "support/TestUi.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace testing_support;

namespace {

// The suite works on demo base G with its first collection open, and checks TForm1CenaForAllRayons
// against the price files themselves. The helpers find a record by its position key and read or
// list its stored fields, so expected values do not come from the method under test. Reading tests
// compare the window's state before and after, and writing tests compare whole files or every
// field of every record.
class CenaForAllRayons : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openCollection(0);
        // The tests index the region list directly and need prices in more than one region, so a
        // base with too few regions stops here.
        ASSERT_GE(part<RegionState>().RayonList.size(), 3u);
        // Refusals and failed writes show boxes that are not queued. They are let through here,
        // and a test that cares about them counts them itself.
        ui.messages.onUnexpected = [](const QString&) {};
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = part<CopyPasteState>();
        // The change log is stopped first, then the undo logs are dropped, both while the state
        // they belong to still exists: the base fixture is torn down last.
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        EditingFixture::TearDown();
    }

    // The first planned resource of a price kind.

    dbf::Table& priceTable(char kind) { return regions_test::priceTable(*form, kind); }

    // Every field of every record of a price file, as stored, by record number.
    std::map<quint32, std::vector<QByteArray>> rows(char kind) { return regions_test::priceRows(*form, kind); }

    // The record number of a position's row and the index of its regional field.
    std::pair<quint32, int> where(char kind, const PositionKey& key, const RegionState::sRayon& region,
                                  QByteArrayView component)
    {
        dbf::Table& t = priceTable(kind);
        // The search by key needs this index. The scope object limits the choice of tag to this
        // function, so callers do not have to restore it.
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        // The component is only the common part of a field name, such as C3_X. RegionFieldName
        // completes it for the region, so the index belongs to that region's own field.
        return {t.RecNo(), t.FieldByName(QLatin1StringView(prices::RegionFieldName(region, component))).Index()};
    }

    // Reads the number straight from the price file by key, without the page's own methods, so it
    // can serve as the expected value both for texts shown and for prices written.
    double stored(char kind, const PositionKey& key, const RegionState::sRayon& region, QByteArrayView component)
    {
        dbf::Table& t = priceTable(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return double(TForm1Normativ(*form).ReadFloatField(
            t, QString::fromLatin1(prices::RegionFieldName(region, component)), true));
    }

    FileBytes baseFiles() const { return regions_test::baseFiles(*form); }
};

TEST_F(CenaForAllRayons, AResourcesPricesAreReadInEveryRegionWithoutTouchingTheWindow)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    RegionState& regions = part<RegionState>();
    // Labour, kind l, has a single price field. Its empty second name keeps the loop from looking
    // up a field that does not exist.
    const struct {
        char kind;
        const char* c1;
        const char* c2; // empty: no second price
    } cases[] = {{'x', "C3_X", "C4_X"}, {'l', "C2_R", ""}, {'c', "C5_R", "TN5_R"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const PositionKey key = plannedResource(c.kind);
        // The region, the code, the values and the cursor are copied before the call, since
        // ResursCena must work out other regions' prices without leaving a trace in them.
        const RegionState::sRayon current = regions.CurRayon;
        const QString kod = position.Normativ.Kod;
        const auto values = position.CurValues;
        const int recno = state.O_POZ_Table->RecNo();
        const auto texts = TForm1CenaForAllRayons(*form).ResursCena(key);
        // The texts are matched to regions by index, so there must be exactly one entry for each
        // region and in the list's order.
        ASSERT_EQ(texts.size(), regions.RayonList.size());
        int priced = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            const RegionState::sRayon& r = regions.RayonList[i];
            const double c1 = stored(c.kind, key, r, c.c1);
            // The two prices are blanked by different rules. C1 disappears only when it is
            // practically zero, below 1e-8 in size, so -5 is shown. C2 is shown only when
            // positive, so -5 gives an empty text.
            EXPECT_EQ(texts[i][0], std::fabs(c1) >= 1e-8 ? TForm1Texts::FloatToStr2(c1) : QString()) << i;
            const double c2 = *c.c2 ? stored(c.kind, key, r, c.c2) : 0;
            EXPECT_EQ(texts[i][1], c2 > 0 ? TForm1Texts::FloatToStr2(c2) : QString()) << i;
            priced += texts[i][0].isEmpty() ? 0 : 1;
        }
        // If every price were zero, empty texts would meet all the checks above. At least two
        // priced regions are needed for the comparison to mean something.
        EXPECT_GT(priced, 1) << "the demo base prices the resource in several regions";
        EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
        EXPECT_EQ(regions.CurRayon.RAYON_X, current.RAYON_X);
        EXPECT_EQ(position.Normativ.Kod, kod);
        EXPECT_EQ(position.CurValues, values);
        EXPECT_EQ(state.O_POZ_Table->RecNo(), recno);
    }
    // A norm has no resource prices.
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'e') {
            // The plan holds the key as one string of ten characters, cut here into 1 + 3 + 3 + 3:
            // TIP, collection, table and position.
            for (const auto& t : TForm1CenaForAllRayons(*form).ResursCena(
                     {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}))
                EXPECT_TRUE(t[0].isEmpty() && t[1].isEmpty());
            break;
        }
}

TEST_F(CenaForAllRayons, ATypedPriceGoesOnlyIntoItsOwnFieldOfItsRegion)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    // The row is 1 for C1 and 2 for C2. A null field means that the typed text must leave the file
    // as it was, and blank means that the cell is emptied rather than set to a number.
    const struct {
        const char* name;
        char kind;
        int row;
        QString typed;
        const char* field; // null: nothing is stored
        double value;
        bool blank = false;
    } cases[] = {
        {"a machine's C1 with a comma", 'x', 1, QStringLiteral("12,5"), "C3_X", 12.5},
        {"a machine's C2", 'x', 2, QStringLiteral(" 7.25 "), "C4_X", 7.25},
        {"a labour C1", 'l', 1, QStringLiteral("33,1"), "C2_R", 33.1},
        {"a labour C2 stores nothing", 'l', 2, QStringLiteral("5"), nullptr, 0},
        {"a material's C1", 'c', 1, QStringLiteral("101.75"), "C5_R", 101.75},
        {"a material's C2", 'c', 2, QStringLiteral("99"), "TN5_R", 99},
        {"an empty cell stores a blank", 'x', 1, QString(), "C3_X", 0, true},
        {"no number", 'x', 1, QStringLiteral("abc"), nullptr, 0},
        {"a number with a tail", 'c', 1, QStringLiteral("12,5x"), nullptr, 0},
        {"a number too long for its field", 'x', 1, QStringLiteral("123456789012345678901234"), nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionKey key = plannedResource(c.kind);
        // The same index, 1, is passed to WriteCenaForRayon below. Not using index 0 makes a write
        // that always lands in the first region show up.
        const RegionState::sRayon region = regions.RayonList[1];
        const RegionState::sRayon current = regions.CurRayon;
        // Every field of every record is kept, so a write that strays into another region,
        // component or record is caught as well.
        const auto before = rows(c.kind);
        const int changes = state.ChangeCount;
        const int boxes = int(ui.messages.shown().size());
        const bool wrote = TForm1CenaForAllRayons(*form).WriteCenaForRayon(key, 1, c.row, c.typed);
        EXPECT_EQ(wrote, c.field != nullptr);
        // A stored price counts as one change, and a refused one must not move the counter.
        EXPECT_EQ(state.ChangeCount, changes + (wrote ? 1 : 0));
        EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
        const auto after = rows(c.kind);
        ASSERT_EQ(after.size(), before.size());
        if (!c.field) {
            EXPECT_EQ(after, before);
            // Two cases store nothing for different reasons. Labour has no C2, so the valid number
            // 5 is dropped without a word, while text that is no number or does not fit brings up
            // one box.
            const bool refused = c.typed != QStringLiteral("5");
            ASSERT_EQ(int(ui.messages.shown().size()), boxes + (refused ? 1 : 0));
            if (refused) {
                const QString text = ui.messages.shown().back().text;
                EXPECT_TRUE(text.contains(c.typed.trimmed())) << text.toStdString();
                // The row as the page titles it, never a field of the price file.
                EXPECT_TRUE(text.contains(QStringLiteral("C%1").arg(c.row))) << text.toStdString();
                // The pattern matches names such as C3_X02: capitals or digits, an underscore, a
                // capital. The title C1 has no underscore and so does not match.
                EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Z0-9]+_[A-Z]"))))
                    << text.toStdString();
            }
            continue;
        }
        // This record and field are the one cell that may differ. The loop below holds all the
        // others to their old bytes.
        const auto [recno, field] = where(c.kind, key, region, c.field);
        for (const auto& [r, fields] : after)
            for (size_t f = 0; f < fields.size(); ++f)
                if (r != recno || int(f) != field) {
                    ASSERT_EQ(fields[f], before.at(r)[f]) << "record " << r << " field " << f;
                }
        const QByteArray& written = after.at(recno)[size_t(field)];
        // An emptied price is not stored as zero: the whole width of the field is filled with the
        // byte 0x11. The raw bytes are compared because a number read back might not tell the two
        // apart.
        if (c.blank)
            EXPECT_EQ(written, QByteArray(written.size(), '\x11')) << written.toHex().data();
        else
            EXPECT_DOUBLE_EQ(stored(c.kind, key, region, c.field), c.value);
    }
}

TEST_F(CenaForAllRayons, APasteForAllRegionsIsOneStepThatUndoTakesBack)
{
    MainWindowState& state = part<MainWindowState>();
    // The undo folder lies under the test's own root, and both it and the menu check mark are set
    // before InstallUndo is called.
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const PositionKey key = plannedResource('x');
    const FileBytes before = baseFiles();
    const int changes = state.ChangeCount;
    ASSERT_TRUE(TForm1CenaForAllRayons(*form).WriteCenaForAllRayons(key, 1, QStringLiteral("44,4")));
    // However many regions the paste fills, the change counter moves by one, as for a single typed
    // price.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    for (const RegionState::sRayon& r : part<RegionState>().RayonList)
        EXPECT_DOUBLE_EQ(stored('x', key, r, "C3_X"), 44.4) << r.RAYON.toStdString();
    // One entry for the whole paste is what lets a single undo restore every region. With one
    // entry for each region, the undo below would bring back only the last.
    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Цены по всем районам"));
    undo.UndoItem1Click();
    // Files are compared byte for byte, so it is not enough that the prices read the same again.
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CenaForAllRayons, EveryFailedWriteLeavesTheBaseAsItWas)
{
    RegionState& regions = part<RegionState>();
    const PositionKey machine = plannedResource('x');
    const PositionKey material = plannedResource('c');
    // The window is put on the machine before every attempt, so each starts from the same row
    // whatever the one before it left behind.
    const QByteArray at = machine.Stored();
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       // The write is tried only if the window could be reopened,
                                       // and the result tells failEachWrite whether the attempt
                                       // went through.
                                       return reopenOn(at) && TForm1CenaForAllRayons(*form).WriteCenaForAllRayons(
                                                                  machine, 2, QStringLiteral("3"));
                                   });
    // The run ends with a successful attempt, so the price 3 must now be in every region. This
    // also shows that the failures were not met by writing nothing at all.
    for (const RegionState::sRayon& r : regions.RayonList)
        EXPECT_DOUBLE_EQ(stored('x', machine, r, "C4_X"), 3);
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       // The window still stands on the machine while a material's
                                       // price is written, so the write has to go by the key it is
                                       // given and not by the shown row.
                                       return reopenOn(at) && TForm1CenaForAllRayons(*form).WriteCenaForRayon(
                                                                  material, 0, 1, QStringLiteral("8,5"));
                                   });
    EXPECT_DOUBLE_EQ(stored('c', material, regions.RayonList[0], "C5_R"), 8.5);
}

// A moved splitter keeps the sizes of the book panel and of the price and
// attribute panel in the set of the shown collection's kind (resource
// collections l, c, p apart; the splitter of the resource panel keeps none
// for them), and the panel layout of a collection of that kind applies them.
TEST_F(CenaForAllRayons, TheSplittersKeepThePanelSizesOfTheCollectionsKind)
{
    MainWindowState& state = part<MainWindowState>();
    // This view hides the fixture's member of the same name. The controls, the sizes and the
    // layout below all use the local one.
    RecordingView view;
    TForm1Controls controls(*form, view);
    // The set is the index of its first slot in PanelSizes. There are two sets of four slots: 0 to
    // 3, and 4 to 7 for the resource collections that are kept apart.
    const struct {
        const char16_t* tip;
        bool splitter2;
        int set; // -1: nothing kept
    } cases[] = {
        {u"Е", false, 0}, {u"Е", true, 0}, {u"Х", true, 0}, {u"С", true, 4}, {u"З", true, 4}, {u"С", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.tip).toStdString() + (c.splitter2 ? " Splitter2" : " Splitter1"));
        // No panel here has the size -1, so a slot still holding it was not written.
        state.PanelSizes.fill(-1);
        // The type letter is kept in the OEM code page, so the Unicode letter is converted before
        // it is stored.
        part<SbornikState>().CurSbornik.TIP = CodePage::toOem(QString::fromUtf16(c.tip));
        view.size["KnigaPanel1"] = {300, 200};
        view.size["CenaAttrPanel1"] = {900, 100};
        TForm1CenaForAllRayons page(*form);
        if (c.splitter2)
            page.Splitter2Moved(controls);
        else
            page.Splitter1Moved(controls);
        for (int i = 0; i < 8; ++i) {
            // A set holds each panel's second number before its first, the book panel before the
            // other: {300, 200} and {900, 100} become 200, 300, 100, 900. With set 4, slot 5 is
            // number 1 of that list, 300, while slot 3 lies outside the set and must still be -1.
            const int kept = c.set < 0 || i < c.set || i >= c.set + 4 ? -1 : std::array{200, 300, 100, 900}[i - c.set];
            EXPECT_EQ(state.PanelSizes[size_t(i)], kept) << i;
        }
    }

    // Laid out again for each kind of collection, the panels take their set.
    state.PanelSizes = {200, 300, 100, 900, 250, 350, 150, 950};
    // The sets now hold different numbers, so taking the wrong one shows. Kinds c and l must give
    // the book panel {350, 250}, and kind e {300, 200}.
    for (const auto& [kind, set] : {std::pair{"c", 4}, std::pair{"e", 0}, std::pair{"l", 4}}) {
        // The sizes are spoiled before each kind, so that those left by the kind before cannot
        // pass for newly applied ones.
        view.size["KnigaPanel1"] = {1, 1};
        view.size["CenaAttrPanel1"] = {1, 1};
        TForm1Panels(*form, view, controls).SetViewForSbornik(QString::fromLatin1(kind), false, false);
        EXPECT_EQ(view.size["KnigaPanel1"], qMakePair(state.PanelSizes[size_t(set) + 1], state.PanelSizes[size_t(set)]))
            << kind;
        EXPECT_EQ(view.size["CenaAttrPanel1"],
                  qMakePair(state.PanelSizes[size_t(set) + 3], state.PanelSizes[size_t(set) + 2]))
            << kind;
    }
}

// The parameter is the letter of the demo base, so each test of this suite runs once for each
// letter listed at the instantiation.
class NormaCenaAllRayons : public EditingFixture, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make(GetParam());
        openCollection(0);
        ui.messages.onUnexpected = [](const QString&) {};
    }
};

// Each column of a unit rate holds what the card's pricing gives in that
// region (a region switch, a full read and a pricing): the input gathered
// once with each region's values read apart and the rate repriced give the
// same, on every rate of the base, current-price regions with their base
// regions included.
TEST_P(NormaCenaAllRayons, AUnitRateIsPricedInEveryRegionAsTheCardPricesIt)
{
    PositionState& position = part<PositionState>();
    RegionState& regions = part<RegionState>();
    NoCalculationDialogs calculationDialogs;
    // The calculation is installed before its ports are asked for. The dialogs object is a local
    // of the test and so outlives the calls below.
    InstallCalculation(*world, calculationDialogs);
    PositionPricing* card = part<PortTable>().Find<PositionPricing>();
    ASSERT_NE(card, nullptr);
    RayonsPricingPort& pricing = part<PortTable>().Get<RayonsPricingPort>();
    // The base must have a region with a base region, otherwise the pricing of current-price
    // regions would go unchecked without notice.
    ASSERT_TRUE(std::any_of(regions.RayonList.begin(), regions.RayonList.end(),
                            [](const RegionState::sRayon& r) { return !r.RAYON_BASE.trimmed().isEmpty(); }));
    if (GetParam() == 'M') {
        // Unit coefficients other than 1, which scale the lines' prices.
        TForm1KPriv::FillResult filled;
        // Filling the coefficients changes the base, so it runs under a write guard. The check on
        // posted rows then makes sure that there are coefficients to apply.
        ASSERT_TRUE(
            TWriteGuard::Run(QStringLiteral("test"), [&] { filled = TForm1KPriv(*form).FillKPrivForResursParty(1); }));
        ASSERT_GT(filled.posted, 0);
    }
    int rates = 0, priced = 0;
    for (const basegen::Position& p : plan.positions) {
        const PositionKey key{p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        if (!WResurs::IsKodGroupE(CodePage::fromOem(key.tip)))
            continue;
        SCOPED_TRACE(p.code.toStdString());
        const QString kod = TForm1KodNormativa(*form).MakeKodNormativa(key);
        // The first three unit rates are priced for kinds 0 and 2, the rest for kind 0 only. Other
        // positions have been skipped by now, so the counter counts unit rates alone.
        const std::vector<int> kinds = ++rates <= 3 ? std::vector<int>{0, 2} : std::vector<int>{0};
        for (int kind : kinds) {
            const QString current = regions.CurRayon.RAYON;
            const QString shownKod = position.Normativ.Kod;
            const auto texts = TForm1CenaForAllRayons(*form).NormaCena(key, kind, pricing);
            ASSERT_EQ(texts.size(), regions.RayonList.size());
            // NormaCena prices every region yet must leave the current region and the shown code
            // alone. This is checked before the card's pricing below switches regions itself.
            EXPECT_EQ(regions.CurRayon.RAYON, current);
            EXPECT_EQ(position.Normativ.Kod, shownKod);
            QSet<QString> totals;
            for (size_t i = 0; i < texts.size(); ++i) {
                PositionPricing::Row row; // empty after an engine error
                {
                    // The scope makes this region the current one for the card's pricing and ends
                    // with the inner block, so the next call of NormaCena again starts from the
                    // window's region.
                    prices::CurRayonScope scope(*form, regions.RayonList[i]);
                    priced += card->CalcCardRow(key, kod, kind, row);
                }
                // The texts themselves are compared, so rounding and formatting must agree with
                // the card as well as the amounts. A row left empty by an error must be empty on
                // both sides.
                for (size_t c = 0; c < 5; ++c)
                    EXPECT_EQ(texts[i][c], row[c]) << "region " << i << " component " << c + 1;
                totals.insert(texts[i][0]);
            }
            // Equal results could also come from both ways pricing the same region each time. A
            // rate with three or more resources and a total in every region must therefore show at
            // least two different totals.
            if (p.resources >= 3 && !totals.contains(QString())) {
                EXPECT_GT(totals.size(), 1) << "the regions' prices differ";
            }
        }
    }
    EXPECT_GT(rates, 10);
    // This keeps the test from passing on rows that were empty on both sides. With 5 regions, for
    // example, more than 50 pricings must have succeeded.
    EXPECT_GT(priced, 10 * int(regions.RayonList.size()));
    // A resource is no unit rate.
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'x') {
            const PositionKey machine{p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
            for (const auto& t : TForm1CenaForAllRayons(*form).NormaCena(machine, 0, pricing))
                EXPECT_EQ(t, (std::array<QString, 5>{}));
            break;
        }
}

// The letter itself becomes the suffix of the test name, so a failure tells which base it happened
// on.
INSTANTIATE_TEST_SUITE_P(DemoBases, NormaCenaAllRayons, ::testing::Values('G', 'M'),
                         [](const auto& info) { return std::string(1, info.param); });

TEST(ResursKindLetter, TheFirstLetterOfAResourceCode)
{
    // Small letters are raised to capitals, and N stands for anything that is no resource letter,
    // the empty code included. The letters are Cyrillic: С gives С, while the Latin C of "C1"
    // gives N.
    const struct {
        QString code;
        QChar letter;
    } cases[] = {
        {QStringLiteral("З1-0001"), u'З'},
        {QStringLiteral("х2"), u'Х'},
        {QStringLiteral("С"), u'С'},
        {QStringLiteral("п7"), u'П'},
        {QStringLiteral("Е01"), u'N'},
        {QStringLiteral("C1"), u'N'},
        {QString(), u'N'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1CenaForAllRayons::GetResursKindLetter(c.code), c.letter) << c.code.toStdString();
}

TEST(ProtocolKey, MatchedByThePlaceOfTheKey)
{
    // A scan code other than 0 decides alone, whatever letter the layout puts on the key: 33 with
    // Ctrl+Shift or 51 with Ctrl. So З at 33 matches and P at 27 does not. Only when the scan code
    // is 0 does the key value count.
    const struct {
        const char* name;
        int key;
        quint32 scan;
        bool ctrl, shift, shows;
    } cases[] = {
        {"Ctrl+Shift+P", 0x50, 33, true, true, true},
        {"Ctrl+Shift+З in a Cyrillic layout", 0x417, 33, true, true, true},
        {"Ctrl+P without Shift", 0x50, 33, true, false, false},
        {"Shift+P without Ctrl", 0x50, 33, false, true, false},
        {"Ctrl+\\", 0x5c, 51, true, false, true},
        {"Ctrl and the backslash key in a Cyrillic layout", 0x401, 51, true, false, true},
        {"P moved by a layout to another place", 0x50, 27, true, true, false},
        {"no keycode: Ctrl+Shift+P by its key", 0x50, 0, true, true, true},
        {"no keycode: Ctrl+\\ by its key", 0x5c, 0, true, false, true},
        {"no keycode: another key", 0x51, 0, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1CenaForAllRayons::IsProtocolKey(c.key, c.scan, c.ctrl, c.shift), c.shows) << c.name;
}

TEST(CenaForAllRayonsTitles, ACurrentPriceRegionIsMarked)
{
    RegionState::sRayon r;
    r.KOD_RAYON = QStringLiteral("02");
    r.Naim = QStringLiteral("Москва");
    EXPECT_EQ(TForm1CenaForAllRayons::ColumnTitle(r), QStringLiteral("02"));
    // The same region is used on, now with a base region. That alone adds the mark to the column
    // title, while the name text below stays without it and begins with a blank.
    r.RAYON_BASE = QStringLiteral("01");
    EXPECT_EQ(TForm1CenaForAllRayons::ColumnTitle(r), QStringLiteral("02 (тек.)"));
    EXPECT_EQ(TForm1CenaForAllRayons::RayonNameText(r), QStringLiteral(" Район: 02 Москва"));
}

} // namespace
