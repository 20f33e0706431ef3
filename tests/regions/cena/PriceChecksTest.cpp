// The check of unit-rate components across regions on demo base G: the rates
// read in each chosen region through the one region reader, a line for each
// region where a component is zero while another region has it; and the items
// of the price-file and base checks over a fake of the port.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1PriceChecks.h"

#include "basefiles/TForm1Normativ.h"
#include "collections/Protocols.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingFixture.h"
#include "platform/dbf/TagScope.h"
#include "regions/PriceCommandsDialogPort.h"
#include "regions/RegionsDialogPort.h"
#include "regions/model/RayonFields.h"
#include "support/KnigaPortsOf.h"
#include "support/TestUi.h"

#include <QIODevice>

using namespace testing_support;

namespace {

// Answers for both dialog ports. The choice of regions and the list of ticks are scripted, the
// other dialogs return false.
struct FakeDialogs : RegionsDialogPort, PriceCommandsDialogPort {
    std::vector<RegionState::sRayon> chosen;
    std::optional<QList<bool>> ticks; // nullopt: cancelled
    QList<bool> shownTicks;
    QString caption;
    QStringList items;

    bool runAddNewRayonDialog(CloneMode, QList<TForm1AddRayons::stRayon>&) override { return false; }
    std::vector<RegionState::sRayon> runSelectRayonsDialog() override
    {
        // Counts the showings, so a test can tell that the regions were not asked for at all from
        // a choice that came back empty.
        ++asked;
        return chosen;
    }
    int asked = 0;
    bool runCloneRayonTekCenaDialog(int, QList<TForm1TekRayons::stCloneRayon>&) override { return false; }
    bool runCheckListDialog(const QString& c, const QStringList& i, QList<bool>& t) override
    {
        caption = c;
        items = i;
        // Copied before the scripted ticks replace them, so this holds the settings the dialog was
        // opened with.
        shownTicks = t;
        // When cancelled, the caller's ticks stay as they were and the result is false.
        if (ticks)
            t = *ticks;
        return ticks.has_value();
    }
    bool runSelectDiapasonDialog(Diapason&) override { return false; }
};

// Keeps the two ways of ending a check apart: in the tests below a protocol with findings is
// viewed by its path, while a run without findings ends in ShowProtocolFile.
struct FakeProtocols : Protocols {
    QStringList viewed;
    int shown = 0;
    void ViewProtocolFile(const QString& path) override { viewed << path; }
    void ShowProtocolFile() override { ++shown; }
};

struct FakeChecks : PriceChecks {
    QStringList calls;
    int findings = 0; // lines each CheckCenaFile writes
    bool CheckCenaFile(const QString& folder, const QString& table, int kind, const CenaFileOptions& o,
                       QIODevice& protocol, int& number, int& files, dbf::Table* ktr) override
    {
        // Each call becomes one line of text: the kind, the table, the three options as digits,
        // the index of the extra table or a dash, and a slash if the folder ends in one. "file 27
        // z_poz_c.dbf 101 KTRVR_IND /" is kind 27 with the first and third options on.
        calls << QStringLiteral("file %1 %2 %3%4%5 %6 %7")
                     .arg(kind)
                     .arg(table.toLower())
                     .arg(int(o.korzina))
                     .arg(int(o.zayavka))
                     .arg(int(o.abstractCodes))
                     .arg(ktr ? ktr->IndexName() : QStringLiteral("-"))
                     .arg(folder.endsWith(u'/') ? "/" : "");
        for (int i = 0; i < findings; ++i)
            protocol.write(QByteArray::number(++number) + ": x\r\n");
        // Grows by one at most in a call, however many lines were written.
        files += findings > 0;
        return true;
    }
    void CheckCenaFiles(int kind) override { calls << QStringLiteral("files %1").arg(kind); }
    void RunCheckNB(int number) override { calls << QStringLiteral("nb %1").arg(number); }
};

// The tests share one pattern: plant zeros over the prepared rates with set, run the check, then
// read back the protocol file that it wrote.
class PriceChecksTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openCollection(0);
        // Rows 0 to 2 of the region list are used by index here and in the tests, so a shorter
        // list has to stop the test at once.
        ASSERT_GE(part<RegionState>().RayonList.size(), 3u);
        ui.messages.onUnexpected = [](const QString&) {};
        // A planned key is one text of ten characters, cut into 1, 3, 3 and 3. A key 1002003004
        // would become 1, 002, 003 and 004. Only the unit rates, kind e, are kept.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'e')
                rates.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        // The golden file test plants zeros in the first two rates.
        ASSERT_GE(rates.size(), 2u);
        // Every component of every rate non-zero in the regions used, so that
        // only what a case sets shows.
        for (const PositionKey& rate : rates)
            for (size_t r = 0; r < 3; ++r)
                set(rate, r, {"1", "1", "1", "1", "1"});
    }

    dbf::Table& rateTable() { return *TForm1Normativ(*form).PriceTable('e'); }

    // C2..C5 and С5прочие of a rate in region r of the list (texts packed;
    // "" leaves it).
    void set(const PositionKey& rate, size_t r, const std::array<const char*, 5>& values)
    {
        dbf::Table& t = rateTable();
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({rate.tip, rate.sbor, rate.tabl, rate.poz}));
        t.Edit();
        const char* names[] = {"C2_R", "C3_R", "C4_R", "C5_R", "C5PR_R"};
        // An empty text leaves its component alone, so a case names only what it changes: "0"
        // followed by four empty texts writes C2_R and nothing else.
        for (size_t c = 0; c < 5; ++c)
            if (*values[c]) {
                dbf::Field& f = t.FieldByName(
                    QLatin1StringView(prices::RegionFieldName(part<RegionState>().RayonList[r], names[c])));
                f.SetAsString(packedField(values[c], f.Size()));
            }
        t.Post();
    }

    QByteArray ded(const PositionKey& rate)
    {
        // The identifier of the contents node is read from the position table, so the call moves
        // the current position to the rate.
        goToPosition(rate.tip + rate.sbor + rate.tabl + rate.poz);
        return part<MainWindowState>().O_POZ_Table->FieldByName("DED").AsString();
    }

    QString kod(const PositionKey& rate) const { return TForm1KodNormativa(*form).MakeKodNormativa(rate); }
    // The protocol is stored in the ANSI code page and is converted here to compare it with the
    // Cyrillic texts of the tests.
    QString protocolText() const { return CodePage::fromAnsi(bytesOf(part<MainWindowState>().ProtocolFile())); }

    std::vector<RegionState::sRayon> regions(std::initializer_list<size_t> rows) const
    {
        std::vector<RegionState::sRayon> out;
        for (size_t r : rows)
            out.push_back(part<RegionState>().RayonList[r]);
        return out;
    }

    std::vector<PositionKey> rates;
};

TEST_F(PriceChecksTest, AComponentZeroInSomeRegionsAndNotInOthersGivesALinePerZeroRegion)
{
    RegionState& regionState = part<RegionState>();
    RegionState::sRayon absent; // a region without fields in the price file: every component -1
    absent.RAYON = QStringLiteral("99");
    const PositionKey rate = rates[0];
    const QString rayon0 = regionState.RayonList[0].RAYON.trimmed(), rayon1 = regionState.RayonList[1].RAYON.trimmed();
    const struct {
        const char* name;
        // The last case also covers two zeros of different form: C5 is 0 in one region and
        // 0.0000001 in the other. Both count as zero, so that component gives no line.
        std::array<const char*, 5> r0, r1; // C2..С5прочие in regions 0 and 1
        bool withAbsent;
        QStringList lines; // %1 the code, %2 and %3 the regions 0 and 1
    } cases[] = {
        {"zero everywhere, non-zero everywhere", {"0", "1", "", "", ""}, {"0", "2", "", "", ""}, false, {}},
        {"the region read as -1 counts as non-zero",
         {"0", "", "", "", ""},
         {"0", "", "", "", ""},
         true,
         {"1: %1 у района %2 нулевая составляющая цены С2.", "2: %1 у района %3 нулевая составляющая цены С2."}},
        {"0.0000005 against 1.00",
         {"1.00", "", "", "0.0000005", ""},
         {"1", "", "", "1.00", ""},
         false,
         {"1: %1 у района %2 нулевая составляющая цены С5."}},
        {"components in order, regions in order",
         {"1", "0", "1", "0", "0"},
         {"0", "1", "1", "0.0000001", "2"},
         false,
         {"1: %1 у района %3 нулевая составляющая цены С2.", "2: %1 у района %2 нулевая составляющая цены С3.",
          "3: %1 у района %2 нулевая составляющая цены С5прочие."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(rate, 0, c.r0);
        set(rate, 1, c.r1);
        std::vector<RegionState::sRayon> chosen = regions({0, 1});
        if (c.withAbsent)
            chosen.push_back(absent);
        // A copy, because the check reads the rates in each chosen region and has to leave the
        // current region as it found it.
        const RegionState::sRayon current = regionState.CurRayon;
        // The result is 1 when no component is reported and 0 when the protocol has at least one
        // line.
        EXPECT_EQ(TForm1PriceChecks(*form).CheckZeroCena2_5Rayon(chosen, {ded(rate)}, true), c.lines.isEmpty() ? 1 : 0);
        // The heading is expected in the file even when there is nothing to report.
        QString expected = TForm1PriceChecks::kZeroCenaHeading + "\n";
        // The places are filled by replace because a line may name only one region. Chained calls
        // of arg fill the lowest place left, so in a line with %1 and %3 the code of region 0
        // would land in %3.
        for (const QString& line : c.lines)
            expected += QString(line)
                            .replace(QStringLiteral("%1"), kod(rate))
                            .replace(QStringLiteral("%2"), rayon0)
                            .replace(QStringLiteral("%3"), rayon1) +
                        "\n";
        EXPECT_EQ(protocolText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), expected);
        EXPECT_EQ(regionState.CurRayon.RAYON, current.RAYON);
        set(rate, 0, {"1", "1", "1", "1", "1"});
        set(rate, 1, {"1", "1", "1", "1", "1"});
    }
}

TEST_F(PriceChecksTest, TwoContentsNodesAreCheckedNodeAfterNodeWithTheNumberGoingOn)
{
    RegionState& regionState = part<RegionState>();
    // Two rates of different nodes, the second node's first.
    size_t other = 1;
    // Goes on to the first rate under another contents node. The bound is tested first, so no rate
    // past the end is read, and the assertion after the loop catches a base where they all share
    // one node.
    while (other < rates.size() && ded(rates[other]) == ded(rates[0]))
        ++other;
    ASSERT_LT(other, rates.size());
    set(rates[0], 0, {"0", "", "", "", ""});
    set(rates[other], 2, {"", "", "0", "", ""});
    ASSERT_EQ(
        TForm1PriceChecks(*form).CheckZeroCena2_5Rayon(regions({0, 1, 2}), {ded(rates[other]), ded(rates[0])}, true),
        0);
    const QString r0 = regionState.RayonList[0].RAYON.trimmed(), r2 = regionState.RayonList[2].RAYON.trimmed();
    EXPECT_EQ(protocolText(), TForm1PriceChecks::kZeroCenaHeading + "\r\n" +
                                  QStringLiteral("1: %1 у района %2 нулевая составляющая цены С4.\r\n"
                                                 "2: %3 у района %4 нулевая составляющая цены С2.\r\n")
                                      .arg(kod(rates[other]), r2, kod(rates[0]), r0));
}

TEST_F(PriceChecksTest, TheWholeBaseProtocolMatchesItsGoldenFile)
{
    set(rates[0], 1, {"0", "", "", "", ""});
    set(rates[1], 0, {"", "0", "0.0000005", "", "0"});
    set(rates[1], 2, {"", "0", "", "", ""});
    // An empty list of nodes with the flag false means the whole base. The same empty list with
    // the flag true means that nothing was chosen.
    ASSERT_EQ(TForm1PriceChecks(*form).CheckZeroCena2_5Rayon(regions({0, 1, 2}), {}, false), 0);
    // Compared as bytes, so the encoding and the line ends of the protocol count too.
    EXPECT_EQ(bytesOf(part<MainWindowState>().ProtocolFile()),
              bytesOf(sourceDir() + "/tests/regions/cena/golden/protocol_zero_cena.txt"));
}

TEST_F(PriceChecksTest, TheItemAsksForTwoRegionsAndShowsTheProtocolOrItsSuccess)
{
    MainWindowState& state = part<MainWindowState>();
    const struct {
        const char* name;
        std::vector<size_t> chosen;
        bool zero;           // a zero component planted
        bool noNodes;        // the contents book by identifiers gave no node
        const char* message; // the box expected, "" none
        bool viewed;         // the protocol shown
    } cases[] = {
        {"cancelled", {}, true, false, "", false},
        {"one region", {0}, true, false, "минимум два района", false},
        {"a finding", {0, 1}, true, false, "", true},
        {"none", {0, 1}, false, false, "успешно закончена", false},
        {"no node of the contents", {0, 1}, true, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(rates[0], 0, {c.zero ? "0" : "1", "", "", "", ""});
        // A protocol left by the case before would spoil the check that the file exists, so it
        // goes before each run.
        QFile::remove(state.ProtocolFile());
        FakeDialogs dialogs;
        for (size_t r : c.chosen)
            dialogs.chosen.push_back(part<RegionState>().RayonList[r]);
        FakeProtocols protocols;
        // The shown boxes pile up over the cases, and only those after this mark belong to the
        // present one.
        const qsizetype boxes = ui.messages.shown().size();
        TForm1PriceChecks(*form).CheckZeroCena2_5RayonEdRaszenkasForMPSItem1Click(dialogs, &protocols, {}, c.noNodes);
        const QStringList texts = ui.messages.texts().mid(boxes);
        if (*c.message) {
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.message))) << texts[0].toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty());
        }
        // When the contents gave no node, the item has to stop before it asks for regions.
        EXPECT_EQ(dialogs.asked, c.noNodes ? 0 : 1);
        EXPECT_EQ(protocols.viewed, c.viewed ? QStringList{state.ProtocolFile()} : QStringList{});
        // The file appears once the check has run, with or without findings. A cancelled choice, a
        // single region or an empty set of nodes must leave none.
        EXPECT_EQ(QFile::exists(state.ProtocolFile()), !c.noNodes && c.chosen.size() > 1);
    }
}

// A tree view that notes, at each node it is told to open, whether the
// window shows the tree, and counts the nodes it is told to close.
struct WatchedTree : kniga::TreeViewPort {
    explicit WatchedTree(const RecordingView& v) : view(v) {}
    void Expand(const QModelIndex&) override
    {
        // The visibility is asked for at the moment of the call, since the tree is shown again by
        // the time the test can look.
        shownWhileOpening.push_back(view.isShown(QStringLiteral("KnigaIDTreeView1")));
    }
    void Collapse(const QModelIndex&) override { ++collapsed; }
    void CollapseAll() override {}
    void ScrollTo(const QModelIndex&) override {}
    bool SetFocus() override { return true; }
    void SetUpdatesEnabled(bool) override {}
    const RecordingView& view;
    std::vector<bool> shownWhileOpening;
    int collapsed = 0;
};

// Opens the contents book by identifiers over the same prepared rates, with the watched tree in
// place of the real one.
class PriceChecksBook : public PriceChecksTest {
protected:
    void SetUp() override
    {
        PriceChecksTest::SetUp();
        KnigaState& contents = part<KnigaState>();
        // Set before the tab is shown below, so that the book finds this tree when it asks for its
        // view.
        contents.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        view.checked["ShowVariantKnigaItem1"] = true;
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        ASSERT_TRUE(reopenOn(rates[0].Stored()));
        // Page 1 is the book by identifiers. Page 0 is the book of variant 1, which a later test
        // switches to.
        view.pages["KnigaPageControl1"] = 1;
        TForm1KnigaTabs(*form, view, *knigaPorts).KnigaIDTabSheet1Show();
        ASSERT_NE(contents.KnigaID, nullptr);
    }
    void TearDown() override
    {
        // The book was handed a pointer to the tree of this fixture, so it is dropped first,
        // before the base is taken down and the tree goes away.
        part<KnigaState>().KnigaID.reset();
        PriceChecksTest::TearDown();
    }
    WKnigaID& kniga() { return *part<KnigaState>().KnigaID; }
    // Can take the view here because view belongs to a base class, which is built before this
    // member.
    WatchedTree tree{view};
    HandedLater<KnigaPorts> knigaPorts;
};

TEST_F(PriceChecksBook, TheTreeIsHiddenWhileItsNodesAreGatheredAndTheSelectedOneIsClosedAfterwards)
{
    // The collection of the first rate, closed, selected.
    const QByteArray collection = rates[0].tip + rates[0].sbor;
    ASSERT_TRUE(kniga().GotoNodeID(collection));
    WKnigaID::Node* node = kniga().Selected();
    ASSERT_NE(node, nullptr);
    // The collection is closed on purpose, so its nodes have to be opened before they can be read.
    kniga().Collapse(*node);
    // Going to the node and closing it may already have left marks. They are cleared so that only
    // the call under test is seen.
    tree.shownWhileOpening.clear();
    tree.collapsed = 0;
    view.visible.clear();

    // Starts with the opposite of the expected value, so a call that forgot to set it would fail.
    bool useNodes = false;
    const std::vector<QByteArray> nodes = TForm1PriceChecks::SelectedContentsNodes(*form, view, useNodes);
    EXPECT_TRUE(useNodes);
    ASSERT_GT(nodes.size(), 1u) << "the collection and what is below it";
    // The selected node itself comes first, ahead of the nodes below it.
    EXPECT_EQ(nodes.front(), collection);
    EXPECT_TRUE(std::find(nodes.begin(), nodes.end(), ded(rates[0])) != nodes.end()) << "the rate's own node";
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(tree.shownWhileOpening.empty()) << "the branch was opened to read it";
    for (const bool shown : tree.shownWhileOpening)
        EXPECT_FALSE(shown);
    EXPECT_TRUE(view.isShown(QStringLiteral("KnigaIDTreeView1")));
    // Asked for again, to show that the selection is back on the collection after the branch was
    // walked.
    node = kniga().Selected();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Rec.ID, collection);
    EXPECT_FALSE(node->Expanded);
    EXPECT_GT(tree.collapsed, 0);
}

TEST_F(PriceChecksBook, ARefusedSelectionGivesNoNodeAndShowsTheTreeAgain)
{
    // The rate's node, then the collection above it selected as well.
    const QByteArray collection = rates[0].tip + rates[0].sbor;
    ASSERT_TRUE(kniga().GotoNodeID(ded(rates[0])));
    WKnigaID::Node* outer = kniga().Selected();
    // Climbs from the rate's node to its collection. If the top is passed without a match the
    // pointer ends as null, which the assertion catches.
    while (outer && outer->Rec.ID != collection)
        outer = outer->Parent;
    ASSERT_NE(outer, nullptr);
    // Select adds to the selection without clearing it, so a node and one of its ancestors are now
    // selected together. That combination is refused.
    kniga().SelectionModel()->select(kniga().TreeModel().IndexOf(outer), QItemSelectionModel::Select);
    ui.messages.expect(QStringLiteral("Не правильно выбраны элементы оглавления!"));
    bool useNodes = false;
    EXPECT_TRUE(TForm1PriceChecks::SelectedContentsNodes(*form, view, useNodes).empty());
    // The flag is true although the list is empty. This tells a refused selection from a book that
    // sets no limit, and it keeps the item from checking the whole base instead.
    EXPECT_TRUE(useNodes);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(view.isShown(QStringLiteral("KnigaIDTreeView1")));
}

TEST_F(PriceChecksBook, TheBookOfVariantOneGivesNoNodeAndLeavesTheTree)
{
    view.pages["KnigaPageControl1"] = 0;
    // Emptied so that any entry found afterwards must come from the call, whether it hid the tree
    // or showed it.
    view.visible.clear();
    // Starts as true so that the call has to clear it. False with an empty list means no limit to
    // chosen nodes.
    bool useNodes = true;
    EXPECT_TRUE(TForm1PriceChecks::SelectedContentsNodes(*form, view, useNodes).empty());
    EXPECT_FALSE(useNodes);
    EXPECT_TRUE(view.visible.isEmpty());
    EXPECT_EQ(tree.collapsed, 0);
}

TEST_F(PriceChecksTest, TheTransportCheckRunsWithTheOptionsOfItsDialogAndKeepsThem)
{
    const struct {
        const char* name;
        std::optional<QList<bool>> ticks;
        int findings;
        QStringList calls;
        int viewed, shown;
    } cases[] = {
        {"cancelled", std::nullopt, 0, {}, 0, 0},
        {"basket and abstract codes, a finding",
         QList<bool>{true, false, true},
         2,
         {"file 27 z_poz_c.dbf 101 KTRVR_IND /"},
         1,
         0},
        {"none ticked, no finding", QList<bool>{false, false, false}, 0, {"file 27 z_poz_c.dbf 000 KTRVR_IND /"}, 0, 1},
    };
    // The ticks the next dialog should open with. They change only after an accepted run, so the
    // cancelled first case leaves all three off, and the third case opens with the first and third
    // on.
    QList<bool> kept{false, false, false};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs dialogs;
        dialogs.ticks = c.ticks;
        FakeChecks checks;
        checks.findings = c.findings;
        FakeProtocols protocols;
        TForm1PriceChecks(*form).CheckC1poTRItem1Click(checks, dialogs, &protocols);
        EXPECT_EQ(dialogs.caption, QStringLiteral("Учет позиций"));
        EXPECT_EQ(dialogs.items.size(), 3);
        EXPECT_EQ(dialogs.shownTicks, kept) << "the settings of the last accepted run";
        EXPECT_EQ(checks.calls, c.calls);
        // An accepted run ends in one of two ways: with findings the file is viewed, without them
        // only the other call is made. A cancelled run does neither.
        EXPECT_EQ(protocols.viewed.size(), c.viewed);
        EXPECT_EQ(protocols.shown, c.shown);
        if (c.ticks) {
            kept = *c.ticks;
            QString expected =
                QStringLiteral("Протокол проверки расчета сметных цен по транспортным калькуляциям.\n\n");
            // The numbers start at 1 in each run, so two findings give "1: x" and "2: x" below the
            // heading.
            for (int i = 1; i <= c.findings; ++i)
                expected += QStringLiteral("%1: x\n").arg(i);
            EXPECT_EQ(protocolText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), expected);
        }
    }
}

TEST_F(PriceChecksTest, TheOtherItemsCallTheirChecks)
{
    FakeChecks checks;
    FakeProtocols protocols;
    // The three items share one fake, so their calls have to appear in the order in which they are
    // made here.
    TForm1PriceChecks(*form).CheckCenaAbstractResursItem1Click(checks, &protocols);
    TForm1PriceChecks::CheckOtrizatelCenaItem1Click(checks);
    TForm1PriceChecks::CheckNettoBruttoItem1Click(checks);
    // The check of abstract resources is kind 28 with only the third option on. It passes no extra
    // table, hence the dash.
    EXPECT_EQ(checks.calls, (QStringList{"file 28 z_poz_c.dbf 001 - /", "files 29", "nb 26"}));
    // Only the first item is given the protocols, and with no findings it ends in a single
    // ShowProtocolFile.
    EXPECT_EQ(protocols.shown, 1);
}

} // namespace
