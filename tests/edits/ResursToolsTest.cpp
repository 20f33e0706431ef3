// Tools around the resources of a norm: the name box, consumptions and prices
// for a spreadsheet, the collections using the resources of a contents node
// (against the resource parts read norm by norm), its sort and protocol.

#include "edits/TForm1ResursTools.h"

#include "basefiles/TForm1ResursParty.h"
#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "core/WResurs.h"
#include "edits/EditingDialogPort.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "support/NoticeRecorder.h"

#include <set>

using namespace testing_support;
using Pair = TForm1ResursTools::stKodSborResurs;

namespace {

// Answers the dialogs of the tools from preset values and logs what was asked and copied, so a
// test can check both sides of a command without a window.
class ScriptedTools : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override
    {
        // Logged before the value is overwritten, so the last part of the entry is the text the
        // box was opened with.
        asked << caption + u'|' + prompt + u'|' + value;
        // The typed text is handed back even when ok is false; code that ignored the return value
        // would then show up with a code instead of nothing.
        value = typed;
        return ok;
    }
    void setClipboardText(const QString& text) override { clipboard << text; }
    QString typed;
    bool ok = true;
    QStringList asked, clipboard;
};

QList<Pair> pairs(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<Pair> out;
    for (const auto& [sbor, res] : list)
        out.push_back({QString::fromUtf8(sbor), QString::fromUtf8(res)});
    return out;
}

} // namespace

TEST(ResursToolsTest, PairsSortOnThePaddedResourceCodeThenTheCollection)
{
    // The input is out of order on purpose and two of its pairs carry a trailing blank. Padding
    // the codes makes С101-0001 compare as if followed by a blank, which puts it ahead of
    // С101-00010 whatever the collection: E02 with the short code still precedes E02 with the long
    // one.
    const QList<Pair> sorted = TForm1ResursTools::SortKodSborResurs(
        pairs({{"E02", "С101-00010"}, {"E02", "С101-0001"}, {"E01", "С101-0001"}, {"E01 ", "Х1-1"}, {"E01", "Х1-1 "}}));
    EXPECT_EQ(
        sorted,
        pairs({{"E01", "С101-0001"}, {"E02", "С101-0001"}, {"E02", "С101-00010"}, {"E01", "Х1-1"}, {"E01", "Х1-1"}}))
        << "shorter code first; equal keys keep their order; trailing blanks cut";
}

TEST(ResursToolsTest, TheProtocolHasOneEntryAResourceWithItsCollections)
{
    // The pairs come grouped by resource, the order the sort produces. The two neighbours for
    // С101-0001 become one numbered entry listing A, B, and Х1-1 starts entry 2.
    const QByteArray text =
        TForm1ResursTools::SpisokSborProtocol(pairs({{"A", "С101-0001"}, {"B", "С101-0001"}, {"A", "Х1-1"}}));
    // The protocol is made as bytes in the ANSI code page, so it is decoded before it is compared
    // with Unicode text.
    EXPECT_EQ(CodePage::fromAnsi(text),
              QStringLiteral("Список сборников единичных расценок где встречается данный ресурс\n"
                             "\n1: Ресурс С101-0001 встречается в сборнике A, B"
                             "\n2: Ресурс Х1-1 встречается в сборнике A"));
}

TEST(ResursToolsTest, TheNameBoxIsEditableForEquipmentInBasesOfKindM)
{
    // The answer has three states: true, false, and no answer at all. An empty code in a base of
    // kind M and an equipment code in a base of kind G both give no answer, which differs from the
    // false given for С101-0001. The letter О counts in either case.
    const struct {
        const char* kind;
        const char* code;
        std::optional<bool> editable;
    } cases[] = {
        {"M", "о1234560000000", true}, {"M", "О1234560000000", true},         {"M", "С101-0001", false},
        {"M", "", std::nullopt},       {"G", "о1234560000000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1ResursTools::NameBoxEditable(QString::fromLatin1(c.kind), QString::fromUtf8(c.code)),
                  c.editable)
            << c.kind << " " << c.code;
}

// Runs the tools on the demo base of kind G. A recorder attached to the base fills snapshots, so
// an empty list at the end of a test means that the command sent the base no notice.
class ResursToolsBaseTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        world->keep(std::make_unique<NoticeRecorder>(part<MainWindowState>().Base, snapshots));
    }
    // Builds a new object for each call over the same form and view; whatever has to last between
    // two calls must therefore live in the shared state parts.
    TForm1ResursTools tools() { return TForm1ResursTools(*form, view); }
    ScriptedTools port;
    QStringList snapshots;
};

TEST_F(ResursToolsBaseTest, ConsumptionsAndPricesOfTheSelectedRowsGoOutWithTheDecimalSeparator)
{
    PositionState& position = part<PositionState>();
    // The rows are filled by hand, with no table read. The ranges below count grid rows from 1,
    // the header being row 0, so the range 2 to 2 means ResursRows[1].
    position.ResursRows.resize(3);
    position.ResursRows[0].Rashod = 1.5L;
    position.ResursRows[0].Cena1 = 120.25L;
    position.ResursRows[1].Rashod = 2;
    position.ResursRows[1].Cena1 = 0.125L;
    position.ResursRows[2].Rashod = 9;
    EXPECT_EQ(tools().RashAndCenaText(1, 2, u','), QStringLiteral("1,5\t120,25\n2\t0,125\n"));
    EXPECT_EQ(tools().RashAndCenaText(2, 2, u'.'), QStringLiteral("2\t0.125\n"));
    // Grid row 3 is ResursRows[2], whose price was left at zero. The check looks at the start of
    // the text, 9, a tab and 0, and leaves the rest of the line open.
    view.selections[QStringLiteral("StringGridResurs1")] = {3, 3};
    tools().CopyRashAndCenaItem1Click(port);
    ASSERT_EQ(port.clipboard.size(), 1);
    EXPECT_TRUE(port.clipboard[0].startsWith(QStringLiteral("9\t0"))) << port.clipboard[0].toStdString();
    // The range 1 to 2 now lies past the end of the rows and must give an empty text instead of
    // reading beyond them.
    position.ResursRows.clear();
    EXPECT_TRUE(tools().RashAndCenaText(1, 2, u',').isEmpty());
}

TEST_F(ResursToolsBaseTest, EnterOnTheHeaderRowWritesNothing)
{
    // With one resource the valid grid row is 1. Row 0 is the header and row 2 is past the end, so
    // both are refused.
    part<PositionState>().ResursRows.resize(1);
    EXPECT_FALSE(tools().ResursNameMemo1Enter(0, QStringLiteral("Имя")));
    EXPECT_FALSE(tools().ResursNameMemo1Enter(2, QStringLiteral("Имя")));
    EXPECT_TRUE(snapshots.isEmpty());
}

TEST_F(ResursToolsBaseTest, TheRepresentativeCodeBoxAnswersTheTypedCodeOrNothing)
{
    port.typed = QStringLiteral("С101-0001");
    EXPECT_EQ(tools().InputKodPredstavitel(port), QStringLiteral("С101-0001"));
    EXPECT_EQ(port.asked, QStringList{QStringLiteral("Ввод кода ресурса представителя|Код представителя:|")});
    // The typed code is still set, so an empty result proves that the cancelled answer is
    // respected.
    port.ok = false;
    EXPECT_TRUE(tools().InputKodPredstavitel(port).isEmpty());
}

TEST_F(ResursToolsBaseTest, WithoutTheExtendedBookTheCommandOnlyWarns)
{
    MainWindowState& state = part<MainWindowState>();
    // The extended book occupies the price table slot after the ordinary price files. It is closed
    // before its file is removed, so neither an open handle nor an already loaded table can stand
    // in for the missing book.
    state.PriceTables[MainWindowState::kPriceFileCount].Close();
    ASSERT_TRUE(QFile::remove(state.Base.File(schema::TableId::Resursy).str())) << "the demo base comes with a book";
    ui.messages.expect(QStringLiteral("В текущей НБ нет расширенного справочника ресурсов."));
    tools().ExtendedBookResursItem1Click(port);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(snapshots.isEmpty());
}

TEST_F(ResursToolsBaseTest, TheCollectionsOfANodesResourcesAreThoseTheNormsResourcePartsShow)
{
    // A node holding materials or machines used by norms.
    int node = -1;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Material || p.role == basegen::Role::Machine) {
            node = p.node;
            break;
        }
    // Guards the index into plan.nodes below; a plan without such a position stops the test here.
    ASSERT_GE(node, 0);
    const QByteArray id = plan.nodes[size_t(node)].id;
    std::set<QString> codes;
    for (const basegen::Position& p : plan.positions)
        if (p.node == node)
            codes.insert(p.code.trimmed());

    // The norms' resource parts read one by one.
    std::set<std::pair<QString, QString>> expected;
    TForm1ResursParty party(*form);
    for (const basegen::Position& p : plan.positions) {
        // The first byte of the key is the type letter in the OEM code page. Positions outside
        // group E are skipped, as they are not norms with a resource part to read.
        if (!WResurs::IsKodGroupE(CodePage::fromOem(p.key.left(1))))
            continue;
        // The ten key bytes are cut 1, 3, 3 and 3 into type, collection, table and position. The
        // resources read land in ResursRows2, which the inner loop walks.
        party.ReadResursParty({p.key.mid(0, 1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, true, false, false);
        for (const PositionRecords::RV& rv : part<PositionState>().ResursRows2) {
            QString code = rv.Kod.trimmed();
            if (code.isEmpty() || WResurs::IsKodN(code) || WResurs::IsKodO(code))
                continue;
            // A closed resource is stored with a lower-case letter, so the letter is raised before
            // the code is looked up among the codes of the node.
            code[0] = code[0].toUpper();
            if (codes.count(code))
                expected.insert(
                    {TForm1Sbornik(*form).MakeKodSbornikaByType(p.key.mid(0, 1), p.key.mid(1, 3), p.key.mid(4, 3),
                                                                part<MainWindowState>().Install.TipNB),
                     code});
        }
    }
    // Without this check two empty sets would compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.empty()) << "the demo base uses the node's resources";

    ui::SilentFeedback progress;
    const std::optional<QList<Pair>> found = tools().FindSborForResurs(id, progress);
    ASSERT_TRUE(found.has_value());
    std::set<std::pair<QString, QString>> got;
    for (const Pair& p : *found)
        got.insert({p.Sbor, p.Resurs});
    EXPECT_EQ(got, expected);
    // The comparison above goes through a set, which hides repeats; comparing the sizes brings
    // them to light.
    EXPECT_EQ(size_t(found->size()), got.size()) << "no pair twice";

    ui::SilentFeedback cancelled;
    // Cancelled before the search starts: the result has no value, which a caller can tell apart
    // from an empty list of collections.
    cancelled.cancel();
    EXPECT_FALSE(tools().FindSborForResurs(id, cancelled).has_value());
}

TEST_F(ResursToolsBaseTest, TheExtendedBookJoinsANameThatFillsItsFieldWithoutABlank)
{
    const QString path = root + QStringLiteral("/book/resursy.dbf");
    QDir().mkpath(root + QStringLiteral("/book"));
    // Keys have ten bytes, an OEM letter and three parts of three bytes. The two resources differ
    // in a single byte of the last part, so a lookup that compared less than the whole key could
    // return the wrong row.
    const QByteArray norm = core_test::oem(QStringLiteral("Е")) + "\x56\x61\x11\x56\x62\x11\x56\x63\x11";
    const QByteArray res1 = core_test::oem(QStringLiteral("С")) + "\x56\x61\x11\x56\x62\x11\x56\x64\x11";
    const QByteArray res2 = core_test::oem(QStringLiteral("С")) + "\x56\x61\x11\x56\x62\x11\x56\x65\x11";
    // A name this long runs on into NAIM_W1 in the middle of a word, so the parts are joined
    // directly. The short name of the second row gets a blank between its parts instead.
    const QString full = QString(200, u'ж');
    auto row = [&](const QByteArray& res, const QString& naim, const QString& more) {
        return core_test::Row{{"TIP", norm.left(1)},
                              {"SBOR", norm.mid(1, 3)},
                              {"TABL", norm.mid(4, 3)},
                              {"POZ", norm.mid(7, 3)},
                              {"TIP_RES", res.left(1)},
                              {"SBOR_RES", res.mid(1, 3)},
                              {"TABL_RES", res.mid(4, 3)},
                              {"POZ_RES", res.mid(7, 3)},
                              {"ID_RES", "\x56\x11"},
                              {"NAIM_W", core_test::ansi(naim)},
                              {"NAIM_W1", core_test::ansi(more)},
                              {"KEI", "\x57\x11"},
                              {"ALT_RES", core_test::oem(QStringLiteral("ФССЦ 1"))}};
    };
    core_test::makeDeclaredTable(
        path, schema::TableId::Resursy,
        {row(res1, full, QStringLiteral("хвост  ")), row(res2, QStringLiteral("имя"), QStringLiteral("хвост"))});
    WDbfFile::TablePtr book;
    OpenBase::Options o;
    ASSERT_TRUE(OpenBase::OpenFile(book, path, o));
    // The reader looks for the extended book in this slot, so the test table has to be placed
    // there before the first read.
    part<MainWindowState>().PriceTables[MainWindowState::kPriceFileCount].Adopt(std::move(book));
    TForm1ResursParty party(*form);
    // Preset so that the check of alt below shows the reader really replaced the old content.
    QString name, alt = QStringLiteral("preset"), src = QStringLiteral("preset");
    QByteArray kei;
    ASSERT_TRUE(party.ReadExtendedBookResurs(norm, res1, "\x56\x11", name, kei, alt, src));
    EXPECT_EQ(name, full + QStringLiteral("хвост"));
    EXPECT_EQ(alt, QStringLiteral("ФССЦ 1"));
    EXPECT_EQ(kei, QByteArray("\x57\x11"));
    ASSERT_TRUE(party.ReadExtendedBookResurs(norm, res2, "\x56\x11", name, kei, alt, src));
    EXPECT_EQ(name, QStringLiteral("имя хвост"));
    EXPECT_FALSE(party.ReadExtendedBookResurs(norm, res2, "\x57\x11", name, kei, alt, src)) << "another identifier";
}
