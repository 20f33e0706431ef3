// The requirement list of "Выборка ресурсов (по старой технологии)..." over
// demo base G in region 01: the collection of its last norm, every labour,
// material and machine code with the sum of its consumptions, its price and
// its name, against the list golden/demo_sample.py works out from the tables.

#include "reports/issue/sample/TForm1VyborkaResursOld.h"

#include "core/CStr.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcResCalc.h"
#include "reports/issue/sample/SampleDialogPort.h"
#include "reports/pricelists/CtOutResPotreb.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <map>

namespace old_sample_test {

using namespace LocalSmetaCalculation;

struct Line {
    long double quantity = 0, price = 0;
    QString name;
};

class OldSampleRun : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        for (const basegen::Position& p : plan.positions)
            if (WResurs::IsKodGroupE(CodePage::fromOem(p.key.left(1))) && p.key > last)
                last = p.key;
    }
    std::map<QString, Line> built(const OldSampleParams& p)
    {
        CcResCalc calc;
        TForm1VyborkaResursOld::SetPriceTypes(calc);
        CcKonzovka ending;
        calc.SetKonzovka(&ending);
        EXPECT_TRUE(TForm1VyborkaResursOld(*form).BuildPotreb(p, calc));
        calc.ClosePotrebBatch();
        std::map<QString, Line> out;
        for (const auto& [split, resource] : calc.items())
            out[QString(resource.GetKod())] = {resource.GetValue(-1),
                                               pricelists::RequirementPrices(resource).GetValue(1),
                                               QString(resource.GetNaim())};
        return out;
    }
    QByteArray last;
};

TEST_F(OldSampleRun, TheListOfACollectionSumsItsNormsLinesAndPricesThemInTheRegion)
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/reports/issue/sample/golden/potreb_last.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<QString, Line> expected;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        expected[cells[0]] = {cells[1].toDouble(), cells[2].toDouble(), cells.value(3)};
    }
    ASSERT_FALSE(expected.empty());
    OldSampleParams p;
    p.choice.range = zamena::Chosen;
    p.choice.chosen = {{last.left(1), last.mid(1, 3), QByteArray()}};
    const std::map<QString, Line> got = built(p);
    QStringList codes, wanted;
    for (const auto& [code, line] : got)
        codes << code;
    for (const auto& [code, line] : expected)
        wanted << code;
    codes.sort();
    wanted.sort();
    for (const QString& c : codes)
        EXPECT_TRUE(wanted.contains(c)) << "listed, not expected: " << c.toStdString();
    for (const QString& c : wanted)
        EXPECT_TRUE(codes.contains(c)) << "expected, not listed: " << c.toStdString();
    ASSERT_EQ(codes, wanted);
    for (const auto& [code, line] : expected) {
        const Line& g = got.at(code);
        EXPECT_NEAR(double(g.quantity), double(line.quantity), 1e-7) << code.toStdString();
        EXPECT_EQ(g.name, line.name) << code.toStdString();
        // The engine counts the machinists' labour inside the machine-hour: no price of its own.
        if (!code.startsWith(testing_support::u8("З1000-"))) {
            EXPECT_NEAR(double(g.price), double(line.price), 1e-7) << code.toStdString();
        }
    }

    // Closed lines only, with a price: a part of those.
    p.otkrZakr = 1;
    p.checkC1 = true;
    const std::map<QString, Line> closed = built(p);
    EXPECT_FALSE(closed.empty());
    EXPECT_LE(closed.size(), got.size());
    for (const auto& [code, line] : closed)
        EXPECT_TRUE(got.count(code)) << code.toStdString();
}

// The machinists' labour (З1000-…) of a base of kind G has no price in the
// list, and that is right: its grade lines price only component 4, from a
// second price they do not have, the machinists' wages being inside the
// machine-hours. The tables give each grade a rate, which the list leaves out.
TEST_F(OldSampleRun, TheListLeavesTheMachinistsLabourUnpriced)
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/reports/issue/sample/golden/potreb_last.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    OldSampleParams p;
    p.choice.range = zamena::Chosen;
    p.choice.chosen = {{last.left(1), last.mid(1, 3), QByteArray()}};
    const std::map<QString, Line> got = built(p);
    int machinists = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        if (!cells[0].startsWith(testing_support::u8("З1000-")))
            continue;
        ASSERT_TRUE(got.count(cells[0])) << cells[0].toStdString();
        EXPECT_GT(cells[2].toDouble(), 0) << "the grade's rate in the tables: " << cells[0].toStdString();
        EXPECT_EQ(double(got.at(cells[0]).price), 0) << cells[0].toStdString();
        ++machinists;
    }
    EXPECT_GT(machinists, 0);
}

TEST_F(OldSampleRun, TheRangeByCategoriesTakesOnlyTheTickedOnes)
{
    OldSampleParams p;
    p.choice.range = zamena::Categories;
    p.choice.flags = QStringLiteral("0000000000");
    EXPECT_TRUE(built(p).empty());
    p.choice.flags = QStringLiteral("1111111111");
    EXPECT_FALSE(built(p).empty());
}

class CompactDialog final : public SampleDialogPort {
public:
    std::vector<RegionState::sRayon> runSelectRayons(const QString&, bool&) override { return {}; }
    bool runVyborkaResurs(bool fullForm, bool deviationAllowed, std::vector<stSborniki>& chosen) override
    {
        full = fullForm;
        deviation = deviationAllowed;
        chosen = collections;
        return accept;
    }
    bool accept = true, full = true, deviation = true;
    std::vector<stSborniki> collections;
};

// The compact dialog; the short list, or the extended one with ExtendedForm,
// written into SM_R/RAB/DOC and opened.
TEST_F(OldSampleRun, TheCommandWritesTheShortOrTheExtendedList)
{
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    CompactDialog dialogs;
    TForm1VyborkaResursOld command(*form);
    dialogs.accept = false;
    EXPECT_EQ(command.VyborkaResursItem1Click(dialogs), -1);
    EXPECT_FALSE(dialogs.full);
    EXPECT_FALSE(dialogs.deviation);

    const QString ini = part<MainWindowState>().IniFileName;
    const QString section = QStringLiteral("VyborkaResurs");
    WIniFile().WriteInteger(ini, section, QStringLiteral("VidDiapason"), 2);
    dialogs.accept = true;
    dialogs.collections = {{last.left(1), last.mid(1, 3), QByteArray()}};
    const QDir docs(root + QStringLiteral("/SM_R/RAB/DOC"));
    for (const auto& [extended, stem] : {std::pair{false, "PotrebResurs_"}, std::pair{true, "PotrebResursEh_"}}) {
        WIniFile().WriteBool(ini, section, QStringLiteral("ExtendedForm"), extended);
        const QStringList before = docs.entryList(QDir::Files);
        EXPECT_EQ(command.VyborkaResursItem1Click(dialogs), 1) << stem;
        QStringList made = docs.entryList(QDir::Files);
        for (const QString& d : before)
            made.removeAll(d);
        ASSERT_EQ(made.size(), 1) << stem;
        EXPECT_TRUE(made[0].startsWith(QLatin1String(stem))) << made[0].toStdString();
    }
    EXPECT_EQ(desktop.opened.size(), 2);
    ui::installDesktop(nullptr);
}

} // namespace old_sample_test
