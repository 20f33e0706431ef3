// The check of transport costs against a second base: demo base G opened in
// region 01 beside a copy of it, the costs and estimate prices of a few
// materials planted on both sides; the three variants' protocols against
// golden files, the thresholds, and every way it ends early.

#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "transport/TForm1CheckTranspRashod.h"

#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "secondbase/SecondBase.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/ScriptedProtocols.h"
#include "transport/TransportDialogPort.h"

#include <gtest/gtest.h>

namespace two_bases_test {

using testing_support::readFile;

class SecondBaseChooser final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    bool runSelectSecondBase(SecondBase& second) override
    {
        preselected << second;
        if (!answer)
            return false;
        second = *answer;
        return true;
    }
    QList<SecondBase> preselected;
    std::optional<SecondBase> answer; // none: cancelled
};

// What a material holds in region 01: estimate price C5_R and costs TR_R,
// here and in the second base ("" leaves the generated text).
struct Planted {
    const char* c;
    const char* l;
    const char* s;
    const char* h;
};

class TwoBases : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.variedTransport = true;
        make('G');
        openInRegion(QStringLiteral("01"), 'c');
        other = root + QStringLiteral("/NB/SECOND_G");
        ASSERT_TRUE(testing_support::copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && p.key.left(1) == CodePage::toOem(u"С"))
                materials << p;
        ASSERT_GE(materials.size(), 10);
        // Every material: the same costs on both sides, so that only the planted differ.
        const Planted cases[] = {
            {"100", "110", "", "100"},    // 0: 10 % apart, the open one larger
            {"100", "0", "", "50"},       // 1: none here
            {"100", "40", "", "0"},       // 2: none there
            {"0", "30", "", "90"},        // 3: no estimate price here: passed over
            {"100", "10", "", ""},        // 4: not in the second base
            {"100", "100", "300", "150"}, // 5: 150 %, the estimate prices far apart
            {"100", "100", "150", "150"}, // 6: 150 %, close
            {"100", "100", "0", "150"},   // 7: 150 %, no estimate price there
            {"100", "0", "", "0"},        // 8: none on both sides
        };
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Planted& c = cases[i];
            setFields(mine(), i, {{"C5_R01", c.c}, {"TR_R01", c.l}});
            setFields(theirs(), i, {{"C5_R01", *c.s ? c.s : c.c}, {"TR_R01", c.h}});
        }
        removeFromOther(4);

        second.base = part<MainWindowState>().Install;
        second.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
        second.base.NameNB = QStringLiteral("Вторая база");
        second.rayon.RAYON = second.rayon.RAYON_X = second.rayon.POYAS = QStringLiteral("01");
        second.rayon.KOD_RAYON = QStringLiteral("01");
        second.rayon.Naim = QStringLiteral("Первый район");
        dialogs.answer = second;
    }

    QString mine() const { return root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_c.dbf"); }
    QString theirs() const { return other + QStringLiteral("/ZEN/z_poz_c.dbf"); }
    QByteArray stored(int i) const { return materials.at(i).key; }
    void setFields(const QString& path, int i, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        ASSERT_GT(testing_support::setPackedFields(*part<MainWindowState>().CommonDll, path, stored(i), values), 0)
            << i;
    }
    void removeFromOther(int i)
    {
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof();)
            if (testing_support::storedKeyOf(t) == stored(i))
                t.Delete();
            else
                t.Next();
        t.Close();
    }
    QString code(int i) const { return materials.at(i).code; }
    QString protocol() const { return CodePage::fromAnsi(readFile(part<MainWindowState>().ProtocolFile())); }
    int check(int variant, std::initializer_list<const char*> typed)
    {
        for (const char* t : typed)
            ui.inputs.expect(QString::fromUtf8(t));
        return TForm1CheckTranspRashod(*form).CheckTranspRashodTwoNB(variant, dialogs, &protocols);
    }
    // Compares with a golden file; KALMORA_UPDATE_GOLDEN=1 writes it.
    void expectGolden(const QString& name) const
    {
        MainWindowState& state = part<MainWindowState>();
        const QString golden = testing_support::sourceDir() + QStringLiteral("/tests/transport/golden/") + name;
        if (qEnvironmentVariableIsSet("KALMORA_UPDATE_GOLDEN"))
            testing_support::writeFile(golden, readFile(state.ProtocolFile()));
        EXPECT_EQ(readFile(state.ProtocolFile()), readFile(golden)) << name.toStdString();
    }

    QString other;
    QList<basegen::Position> materials;
    SecondBase second;
    SecondBaseChooser dialogs;
    testing_support::RecordingProtocols protocols;
};

TEST_F(TwoBases, EachVariantWritesItsFindingsAndLeavesTheWindowsRecord)
{
    PositionState& position = part<PositionState>();
    RegionState& regions = part<RegionState>();
    const struct {
        int variant;
        std::initializer_list<const char*> typed;
        int findings;
        const char* golden;
    } cases[] = {
        {0, {"5"}, 7, "two_bases_variant0.txt"},
        {1, {"100"}, 7, "two_bases_variant1.txt"},
        {2, {"100", "200"}, 6, "two_bases_variant2.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        const auto values = position.CurValues;
        const QString rayon = regions.CurRayon.RAYON;
        const QString kod = position.Normativ.Kod;
        protocols.shown.clear();
        EXPECT_EQ(check(c.variant, c.typed), c.findings);
        EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
        expectGolden(QString::fromLatin1(c.golden));
        EXPECT_EQ(position.CurValues, values) << "the window's record is not read into";
        EXPECT_EQ(position.Normativ.Kod, kod);
        EXPECT_EQ(regions.CurRayon.RAYON, rayon);
    }
    EXPECT_EQ(ui.inputs.asked().first(), QStringLiteral("Ввод значения|Процент расхождения ТР:"));
    EXPECT_EQ(ui.inputs.asked().last(), QStringLiteral("Ввод значения|Процент расхождения С1:"));
    // The chooser was offered what the last run chose.
    EXPECT_EQ(dialogs.preselected.last().base.PathNB, second.base.PathNB);
    EXPECT_EQ(dialogs.preselected.last().base.NameNB, second.base.NameNB);
}

TEST_F(TwoBases, TheThresholdIsStrictAndATextWithoutANumberIsAskedAgain)
{
    const QString line0 = QStringLiteral("У ресурса %1 транспортные расходы исходной НБ 100.00 и текущей НБ 110.00 "
                                         "отличаются на 10.00%")
                              .arg(code(0));
    check(0, {"5"});
    EXPECT_TRUE(protocol().contains(line0));
    check(0, {"10"});
    EXPECT_FALSE(protocol().contains(line0)) << "10 % is not above 10";
    EXPECT_TRUE(protocol().contains(QStringLiteral("с процентом расхождения цен: 10%")));
    // "abc" is said not to be a number and asked again; at 0 every pair of
    // different costs is reported, equal ones not.
    ui.messages.expect(QStringLiteral("Значение \"abc\" поля Процент расхождения ТР не является числом"));
    EXPECT_EQ(check(0, {"abc", "0"}), 7);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(protocol().contains(line0));
    EXPECT_TRUE(protocol().contains(QStringLiteral("с процентом расхождения цен: 0%")));
    // Variant 1 with equal costs and 100 %: nothing for them.
    EXPECT_FALSE(protocol().contains(code(9)));
    // The second percentage likewise; "1,5" is 1.5.
    ui.messages.expect(QStringLiteral("Значение \"1e3\" поля Процент расхождения С1 не является числом"));
    check(2, {"1,5", "1e3", "100"});
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(protocol().contains(QStringLiteral("с процентом расхождения цен: 1.5%")));
}

TEST_F(TwoBases, NoFindingIsTheCheckPagesSuccess)
{
    dialogs.answer->rayon.RAYON = dialogs.answer->rayon.RAYON_X = dialogs.answer->rayon.POYAS = QStringLiteral("01");
    // Against the open base itself every cost agrees.
    dialogs.answer->base = part<MainWindowState>().Install;
    EXPECT_EQ(check(1, {"100"}), 0);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocol().startsWith(TForm1CheckTranspRashod::kHeading + QStringLiteral("\r\n")));
    EXPECT_TRUE(protocol().endsWith(QStringLiteral("%\r\n\r\n")));
}

TEST_F(TwoBases, ItEndsEarlyOnEveryCancelAndOnASecondBaseThatDoesNotOpen)
{
    MainWindowState& state = part<MainWindowState>();
    const QString ini = state.IniFileName;
    QFile::remove(state.ProtocolFile());
    // The chooser cancelled: nothing is kept.
    dialogs.answer.reset();
    EXPECT_EQ(check(0, {}), -1);
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));
    QString kept;
    EXPECT_FALSE(WIniFile().ReadString(ini, QStringLiteral("Install2"), QStringLiteral("PathForBase"), kept));

    // Confirmed, then the input cancelled: the second base is kept, no protocol.
    dialogs.answer = second;
    ui.inputs.expect(std::nullopt);
    EXPECT_EQ(TForm1CheckTranspRashod(*form).CheckTranspRashodTwoNB(0, dialogs, &protocols), -1);
    EXPECT_TRUE(WIniFile().ReadString(ini, QStringLiteral("Install2"), QStringLiteral("PathForBase"), kept));
    EXPECT_EQ(kept, second.base.PathNB);
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));
    ui.inputs.expect(QStringLiteral("100"));
    ui.inputs.expect(std::nullopt);
    EXPECT_EQ(TForm1CheckTranspRashod(*form).CheckTranspRashodTwoNB(2, dialogs, &protocols), -1);
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));

    // A cancel on the way: the protocol as far as written, not shown.
    ui.progress.cancelNextAt(1);
    EXPECT_EQ(check(1, {"100"}), -1);
    EXPECT_TRUE(protocol().startsWith(TForm1CheckTranspRashod::kHeading));
    EXPECT_TRUE(protocols.shown.isEmpty());

    // A second base that is not there: its own box, no protocol.
    QFile::remove(state.ProtocolFile());
    dialogs.answer->base.PathNB = QStringLiteral("K:\\NB\\GONE\\");
    ui.messages.expect(QString());
    EXPECT_EQ(check(0, {"5"}), -1);
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
}

} // namespace two_bases_test
