// Check 21 (the price composition of materials) on demo base G in region 01,
// with and without a control base: a copy of the base whose materials' prices
// are written beside the open base's before it opens. The cases are those of
// the check's edge list; the expected lines are worked out by hand beside
// each. The control base's question, chooser and settings.
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "secondbase/SecondBase.h"
#include "secondbase/SecondBaseChooser.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

#include <optional>

namespace material_price_test {

using testing_support::readFile;

class ScriptedChooser final : public SecondBaseChooser {
public:
    bool chooseSecondBase(SecondBase& second) override
    {
        preselected << second;
        if (answers.isEmpty())
            return false;
        const std::optional<SecondBase> answer = answers.takeFirst();
        if (!answer)
            return false;
        second = *answer;
        return true;
    }
    QList<SecondBase> preselected;
    QList<std::optional<SecondBase>> answers; // none: cancelled
};

// A material's values in region 01: C5_R, TN5_R, STORE_R, STORE_PRC, TR_R, TR_PRC_R.
struct Prices {
    const char *c5, *tn5, *store, *storePrc, *tr, *trPrc;
};

const char* const kQuestion = "Подключить для проверки эталонную базу?";

class MaterialPriceCheck : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && p.key.left(1) == CodePage::toOem(u"С"))
                materials << p;
        ASSERT_GE(materials.size(), 12);
        other = root + QStringLiteral("/NB/SECOND_G");
        ASSERT_TRUE(testing_support::copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        checkPorts.secondBase = &chooser;
    }
    void set(const QString& folder, int i, const Prices& p)
    {
        ASSERT_GT(testing_support::setPackedFields(*part<MainWindowState>().CommonDll,
                                                   folder + QStringLiteral("/ZEN/z_poz_c.dbf"), materials.at(i).key,
                                                   {{"C5_R01", p.c5},
                                                    {"TN5_R01", p.tn5},
                                                    {"STORE_R01", p.store},
                                                    {"STORE_PRC", p.storePrc},
                                                    {"TR_R01", p.tr},
                                                    {"TR_PRC_R01", p.trPrc}}),
                  0)
            << i;
    }
    void mine(int i, const Prices& p) { set(root + QStringLiteral("/NB/DEMO_G"), i, p); }
    void theirs(int i, const Prices& p) { set(other, i, p); }
    void removeFromOther(int i)
    {
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof();)
            if (testing_support::storedKeyOf(t) == materials.at(i).key)
                t.Delete();
            else
                t.Next();
        t.Close();
    }
    SecondBase secondBase() const
    {
        SecondBase s;
        s.base = part<MainWindowState>().Install;
        s.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
        s.base.NameNB = QStringLiteral("Вторая база");
        s.rayon.RAYON = s.rayon.RAYON_X = s.rayon.POYAS = s.rayon.KOD_RAYON = QStringLiteral("01");
        s.rayon.Naim = QStringLiteral("Первый район");
        return s;
    }
    CheckEngine::Outcome run() { return CheckEngine(*form, checkPorts).RunCheckNB(21, &protocols); }
    QStringList lines() const
    {
        return CodePage::fromAnsi(readFile(part<MainWindowState>().ProtocolFile())).split(QStringLiteral("\r\n"));
    }
    // The lines naming a material, without their numbers, in protocol order.
    QStringList linesOf(int i) const
    {
        QStringList out;
        for (const QString& line : lines()) {
            const QString text = line.section(QStringLiteral(": "), 1);
            if ((text + u' ').contains(materials.at(i).code + u' '))
                out << text;
        }
        return out;
    }
    QString code(int i) const { return materials.at(i).code; }
    QString money() const { return part<MainWindowState>().MoneyUnitText; }

    QList<basegen::Position> materials;
    QString other;
    ScriptedChooser chooser;
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

// Without a control base: each case's lines in their order.
TEST_F(MaterialPriceCheck, EachMaterialGetsTheLinesOfItsPrice)
{
    const Prices cases[] = {
        {"0", "0", "0", "0", "0", "0"},              // 0: all zero: G alone
        {"100", "100", "0", "2", "0", "0"},          // 1: no costs, 2 %: H 2.00 against 0.00
        {"0", "50", "0", "2", "0", "0"},             // 2: A, F (0 against 50), H 1.00 against 0.00
        {"10", "0", "0", "0", "0", "0"},             // 3: B, F, G
        {"110", "100", "0", "2", "10", "0"},         // 4: C (2.20 by the percentage), H
        {"1.10", "1.00", "0.10", "0", "0", "0"},     // 5: D, G
        {"104", "100", "0", "0", "4", "5"},          // 6: G, I 5.00 against 4.00
        {"100.00000005", "90", "0", "0", "10", "0"}, // 7: within 1e-7 of the sum: G alone
        {"100.0000002", "90", "0", "0", "10", "0"},  // 8: F, G
        {"112.2", "100", "2.2", "2", "10", "10"},    // 9: everything agrees
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        mine(i, cases[i]);
    openCollection(0);
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::No);
    EXPECT_EQ(run(), CheckEngine::Outcome::Text);
    EXPECT_EQ(lines().first(), QStringLiteral("Протокол проверки расчета материальных ресурсов."));
    EXPECT_EQ(lines().at(1), QString());
    EXPECT_TRUE(chooser.preselected.isEmpty());

    const QString A =
        QStringLiteral("%1 у ресурса нулевая сметная цена при одной или нескольких ненулевых составляющих");
    const QString B =
        QStringLiteral("%1 у ресурса нулевая отпускная цена при одной или нескольких ненулевых составляющих");
    const QString C = QStringLiteral("%1 у ресурса отсутствуют заготовительно-складские расходы");
    const QString D = QStringLiteral("%1 у ресурса отсутствуют транспортные расходы");
    const QString F = QStringLiteral("%1 сметная цена %2 не равна сумме ее составляющих %3");
    const QString G = QStringLiteral("%1 у ресурса не задан процент заготовительно-складских расходов");
    const QString H = QStringLiteral("%1 у ресурса рассчитанное по проценту значение ЗСР: %2 %4, не совпадает с "
                                     "базовым %3 %4 ");
    const QString I = QStringLiteral("%1 у ресурса рассчитанное по проценту значение транспортных расходов: %2 %4, "
                                     "не совпадает с базовым %3 %4");
    const QString m = money();
    const QStringList expected[] = {
        {G.arg(code(0))},
        {H.arg(code(1), "2.00", "0.00", m)},
        {A.arg(code(2)), F.arg(code(2), "0.00", "50.00"), H.arg(code(2), "1.00", "0.00", m)},
        {B.arg(code(3)), F.arg(code(3), "10.00", "0.00"), G.arg(code(3))},
        {C.arg(code(4)), H.arg(code(4), "2.20", "0.00", m)},
        {D.arg(code(5)), G.arg(code(5))},
        {G.arg(code(6)), I.arg(code(6), "5.00", "4.00", m)},
        {G.arg(code(7))},
        {F.arg(code(8), "100.00", "100.00"), G.arg(code(8))},
        {},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(linesOf(i), expected[i]) << i;
}

// With the control base: a missing transport cost or storage percentage
// counts only where the control base has one; a material it lacks is E.
TEST_F(MaterialPriceCheck, TheControlBaseDecidesTheMissingParts)
{
    const Prices cases[] = {
        {"1.10", "1.00", "0.10", "0", "0", "0"}, // 0: there 0.3 transport: D (1.00 x 0.3 = 0.30)
        {"1.10", "1.00", "0.10", "0", "0", "0"}, // 1: there neither: nothing
        {"110", "100", "0", "0", "0", "0"},      // 2: not there: E, F, E
        {"100", "100", "0", "0", "0", "0"},      // 3: there 2 % storage: G
    };
    const Prices there[] = {
        {"", "", "", "0", "", "0.3"},
        {"", "", "", "0", "", "0"},
        {"", "", "", "", "", ""},
        {"", "", "", "2", "", "0"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        mine(i, cases[i]);
        theirs(i, there[i]);
    }
    removeFromOther(2);
    openCollection(0);
    chooser.answers << secondBase();
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Yes);
    EXPECT_EQ(run(), CheckEngine::Outcome::Text);
    EXPECT_EQ(lines().first(),
              QStringLiteral("Протокол проверки расчета материальных ресурсов с контролем по исходной НБ Вторая база "
                             "район 01: Первый район"));
    EXPECT_EQ(lines().mid(1, 3), (QStringList{"", "",
                                              QStringLiteral("Нормативная база: ") +
                                                  part<MainWindowState>().Install.NameNB.trimmed() + u'.'}));
    EXPECT_EQ(linesOf(0), QStringList{QStringLiteral("%1 у ресурса отсутствуют транспортные расходы").arg(code(0))});
    EXPECT_EQ(linesOf(1), QStringList{});
    const QString E = QStringLiteral("Ресурс %1 текущей базы не найден в исходной базе").arg(code(2));
    EXPECT_EQ(linesOf(2),
              (QStringList{
                  E, QStringLiteral("%1 сметная цена 110.00 не равна сумме ее составляющих 100.00").arg(code(2)), E}));
    EXPECT_EQ(
        linesOf(3),
        QStringList{QStringLiteral("%1 у ресурса не задан процент заготовительно-складских расходов").arg(code(3))});
    // The choice is kept and offered at the next run.
    const SecondBase kept = SecondBase::Read(part<MainWindowState>().GetIniFileName());
    EXPECT_EQ(kept.base.PathNB, secondBase().base.PathNB);
    EXPECT_EQ(kept.rayon.Naim, QStringLiteral("Первый район"));
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Cancel);
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted);
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Yes);
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted); // the chooser cancelled
    ASSERT_EQ(chooser.preselected.size(), 2);
    EXPECT_EQ(chooser.preselected.at(0).base.PathNB, QString()) << "first use: an empty choice";
    EXPECT_EQ(chooser.preselected.at(1).base.PathNB, secondBase().base.PathNB);
    EXPECT_EQ(chooser.preselected.at(1).base.NameNB, secondBase().base.NameNB);
    EXPECT_EQ(chooser.preselected.at(1).rayon.KOD_RAYON, QStringLiteral("01"));
}

// Cancel at the question or in the chooser, and a control base that does not
// open, leave the old protocol and show nothing; the open base itself is
// refused and the question comes again.
TEST_F(MaterialPriceCheck, ARunThatEndsInTheSetUpKeepsTheOldProtocol)
{
    openCollection(0);
    const QString path = part<MainWindowState>().ProtocolFile();
    testing_support::writeFile(path, "old");
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Cancel);
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted);
    chooser.answers << std::nullopt;
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Yes);
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted);
    // A base whose tables are missing: its box; the settings hold the choice.
    SecondBase missing = secondBase();
    missing.base.PathNB = QStringLiteral("K:\\NB\\NOWHERE\\");
    chooser.answers << missing;
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("не найден"), ui::MsgResult::Ok);
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(SecondBase::Read(part<MainWindowState>().GetIniFileName()).base.PathNB, missing.base.PathNB);
    EXPECT_EQ(readFile(path), QByteArray("old"));
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);

    // The open base itself: refused, asked again; No runs without a control base.
    SecondBase itself = secondBase();
    itself.base = part<MainWindowState>().Install;
    chooser.answers << itself;
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Выбрана текущая нормативная база"), ui::MsgResult::Ok);
    ui.messages.expect(QString::fromUtf8(kQuestion), ui::MsgResult::No);
    run();
    EXPECT_EQ(lines().first(), QStringLiteral("Протокол проверки расчета материальных ресурсов."));
    EXPECT_EQ(SecondBase::Read(part<MainWindowState>().GetIniFileName()).base.PathNB, missing.base.PathNB)
        << "a refused choice is not kept";
}

} // namespace material_price_test
