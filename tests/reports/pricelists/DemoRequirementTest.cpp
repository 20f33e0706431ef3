// The requirement lists over an estimate of demo base G (seed 7): its first
// two rates (letters Е and Ц, in key order) priced as the position pricing
// prices them (region 01), put into one estimate, calculated, with the
// resource calculation of its norms. The resources expected, their groups,
// codes, names, units and prices of region 01, are in
// golden/demo_requirement.txt, written by golden/demo_requirement.py from the
// base's tables (python3-dbfread):
//   /usr/bin/python3 demo_requirement.py <base> 2 > demo_requirement.txt

#include "reports/pricelists/CtOutResPotreb.h"
#include "reports/pricelists/CtOutResPotrebEx.h"
#include "reports/pricelists/RtfText.h"

#include "basefiles/TForm1ResursParty.h"
#include "calculation/PricingCore.h"
#include "domain/PositionKey.h"
#include "ground/PositionState.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace LocalSmetaCalculation;

namespace demo_requirement {

struct Wanted {
    QString code, name, unit;
    double c1 = 0, c2 = 0;
};
struct Group {
    QString heading;
    std::vector<Wanted> resources;
};

std::vector<Group> golden()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/reports/pricelists/golden/demo_requirement.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Group> groups;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList p = line.split(u'\t');
        if (p[0] == u"G")
            groups.push_back({p[1], {}});
        else
            groups.back().resources.push_back({p[1], p[2], p[3], p[4].toDouble(), p[5].toDouble()});
    }
    return groups;
}

// Code and unit of each resource row of a list (a row whose third cell is a
// unit), in the order of the document.
QStringList codesAndUnits(const std::vector<std::vector<pricelist_test::RtfCell>>& rows, int first)
{
    QStringList out;
    for (size_t i = size_t(first); i < rows.size(); ++i) {
        const QStringList t = pricelist_test::texts(rows[i]);
        if (t.size() >= 3 && !t[0].isEmpty() && !t[2].isEmpty() && t[0] != u"1" && t[0] != u"Код ресурса")
            out << t[0] + u'|' + t[2];
    }
    return out;
}

class DemoRequirement : public testing_support::DemoBaseFixture {
protected:
    void makeEstimate(int count)
    {
        open('G');
        std::vector<std::pair<QByteArray, QString>> norms;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.emplace_back(p.key, p.code);
        const std::vector<testing_support::RateKey> rates = testing_support::OrdinaryRates(norms);
        ASSERT_GE(int(rates.size()), count);
        first = rates.front();
        testing_support::RateInputsLoader loader(*form);
        for (int i = 0; i < count; ++i) {
            const testing_support::RateInput in = loader.LoadOne(rates[size_t(i)]);
            CcSmeta settings;
            CcNorma norma(&settings);
            PricingResult built;
            PricingCore::Build(in.input, settings, norma, built);
            nameAndRelease(rates[size_t(i)], norma);
            if (!smeta) {
                smeta = std::make_unique<CcSmeta>(settings);
                smeta->ClearElements();
            }
            smeta->InsertElement(norma);
        }
        smeta->GetSmetaInfo().SmetaNaim = "E";
        smeta->GetSmetaInfo().SetRayon(QStringLiteral("01"));
        smeta->Calc(true);
        smeta->CalcPotreb(resCalc, false);
    }

    // The resource selection reads the norm's resources in full and gives
    // each line its name and the second price of its row (a material's
    // release price, which the line's calculation moves to component 6 and
    // the requirement pass takes over); the position pricing reads neither.
    void nameAndRelease(const testing_support::RateKey& rate, CcNorma& norma)
    {
        const QByteArray& k = rate.key;
        TForm1ResursParty(*form).ReadResursParty(PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)), false,
                                                 true, true);
        std::map<QString, const PositionRecords::RV*> rows;
        for (const PositionRecords::RV& rv : part<PositionState>().ResursRows2)
            rows.emplace(rv.Kod.trimmed().toUpper(), &rv);
        CcResources& lines = norma.GetResources();
        for (int i = 0; i < lines.Count(); ++i) {
            CcResource& line = lines.Get(i);
            const auto row = rows.find(QString(line.GetKod()).trimmed().toUpper());
            if (row == rows.end())
                continue;
            line.SetNaim(row->second->Naim);
            line.EditSourcePrices(1).SetValue(2, row->second->Cena2);
            line.EditSourcePrices(2).SetValue(2, row->second->Cena2);
        }
    }

    testing_support::RateKey firstRate() const { return first; }

    std::unique_ptr<CcSmeta> smeta;
    CcResCalc resCalc;
    testing_support::RateKey first;
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi scripted;
    ui::Feedback feedback;
    QString doc = dir.file("potreb.rtf");
};

// The short list: a group a kind in the order of the kinds under its heading,
// each resource once in the order of its code; the extended list: a table a
// kind, without the machinists' labour.
TEST_F(DemoRequirement, BothListsListTheRatesResourcesByKind)
{
    makeEstimate(2);
    const std::vector<Group> groups = golden();
    ASSERT_EQ(groups.size(), 4u);
    {
        CtOutResPotreb form(feedback, doc, &resCalc, smeta.get());
        ASSERT_TRUE(form.Run());
        const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
        int last = -1;
        QStringList want;
        for (const Group& g : groups) {
            const int at = pricelist_test::rowWith(rows, g.heading);
            ASSERT_GT(at, last) << g.heading.toStdString();
            last = at;
            for (const Wanted& r : g.resources)
                want << r.code + u'|' + r.unit;
        }
        EXPECT_EQ(codesAndUnits(rows, 0), want);
        // The region of the estimate above the prices.
        EXPECT_EQ(pricelist_test::texts(rows.at(1)).value(3), QStringLiteral("01"));
    }
    {
        CtOutResPotrebEx form(feedback, doc, &resCalc, smeta.get());
        ASSERT_TRUE(form.Run());
        const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
        QStringList want;
        for (const Group& g : groups)
            if (g.heading != u"Затраты труда машинистов")
                for (const Wanted& r : g.resources)
                    want << r.code + u'|' + r.unit;
        EXPECT_EQ(codesAndUnits(rows, 0), want);
    }
    EXPECT_TRUE(scripted.messages.shown().isEmpty());
}

// The calculation holds each resource's estimate price of region 01 as the
// price tables give it (component 1: a labour-hour, a machine-hour, a
// material's estimate price) and a machine's machinists' wage (component 2).
// The pricing of a rate reads no release prices, and the machinists' labour
// is priced inside the machine-hour: those stay out of the comparison.
TEST_F(DemoRequirement, TheCalculationHoldsThePricesOfTheRegion)
{
    makeEstimate(2);
    std::map<QString, Wanted> want;
    for (const Group& g : golden())
        for (const Wanted& r : g.resources)
            want[r.code] = r;
    ASSERT_EQ(int(resCalc.items().size()), int(want.size()));
    for (const auto& [split, resource] : resCalc.items()) {
        QString code = QString(resource.GetKod()).mid(1);
        if (QString(resource.GetKod()).startsWith(u'Х'))
            code.remove(u'-');
        ASSERT_TRUE(want.count(code)) << code.toStdString();
        const Wanted& w = want[code];
        const CcPrices& prices = resource.GetCalcPrices(1);
        if (!code.startsWith(QStringLiteral("1000-"))) {
            EXPECT_NEAR(double(prices.GetValue(1)), w.c1, 0.005) << code.toStdString();
        }
        if (QString(resource.GetKod()).startsWith(u'Х')) {
            EXPECT_NEAR(double(prices.GetValue(2)), w.c2, 0.005) << code.toStdString();
        }
        EXPECT_EQ(QString(resource.GetEdIzm()), w.unit) << code.toStdString();
    }
}

// The short list's row of a resource as the base's tables give it: code,
// name, unit and the prices of region 01 (estimate, release).
QStringList wantedRow(const Wanted& r)
{
    const auto price = [](double v) {
        QString digits = QString::number(v, 'f', 2);
        const QString fraction = digits.right(2);
        digits.chop(3);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u' ');
        return v == 0 ? QString() : digits + u',' + fraction;
    };
    return {r.code, r.name, r.unit, price(r.c1), price(r.c2)};
}

bool isMachinistsLabour(const Wanted& r)
{
    return r.code.startsWith(QStringLiteral("1000-"));
}

// What the short list prints of every resource but the machinists' labour:
// its name and the prices of region 01 (estimate, release).
TEST_F(DemoRequirement, TheShortListPrintsNamesAndPricesOfTheRegion)
{
    makeEstimate(2);
    CtOutResPotreb form(feedback, doc, &resCalc, smeta.get());
    ASSERT_TRUE(form.Run());
    const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
    int checked = 0;
    for (const Group& g : golden())
        for (const Wanted& r : g.resources) {
            const int at = pricelist_test::rowWith(rows, r.code);
            ASSERT_GE(at, 0) << r.code.toStdString();
            QStringList want = wantedRow(r);
            if (isMachinistsLabour(r))
                want[3] = want[4] = QString();
            EXPECT_EQ(pricelist_test::texts(rows[size_t(at)]), want);
            ++checked;
        }
    EXPECT_EQ(checked, 33); // the R lines of the golden file
}

// The extended list prints the same of every resource it lists (all but
// the machinists' labour); its labour table has no release price column.
TEST_F(DemoRequirement, TheExtendedListPrintsNamesAndPricesOfTheRegion)
{
    makeEstimate(2);
    CtOutResPotrebEx form(feedback, doc, &resCalc, smeta.get());
    ASSERT_TRUE(form.Run());
    const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
    for (const Group& g : golden())
        for (const Wanted& r : g.resources)
            if (!isMachinistsLabour(r)) {
                const int at = pricelist_test::rowWith(rows, r.code);
                ASSERT_GE(at, 0) << r.code.toStdString();
                QStringList want = wantedRow(r);
                if (g.heading == u"Затраты труда рабочих-строителей")
                    want.removeLast();
                EXPECT_EQ(pricelist_test::texts(rows[size_t(at)]), want);
            }
}

// The machinists' labour of a base of kind G has no price in the list, and
// that is right: a grade line З1000-00xx prices only its component 4, from
// a second price it does not have, and the machinists' wages are inside the
// machine-hours (the machines' component 2). The tables do give each grade a
// rate (C2_R01), which the list leaves out. Worked from the golden estimate
// (tests/reportengine/golden/demo_estimate_g.txt, the rates' stored C4_R01):
// the machinists' wages of the two rates, 30 162.07 (Е01-01-001-01) and
// 16 329.04 (Е01-01-001-02), are the machine lines' consumption times their
// machinists' wage.
TEST_F(DemoRequirement, TheShortListLeavesTheMachinistsLabourUnpriced)
{
    makeEstimate(2);
    CtOutResPotreb form(feedback, doc, &resCalc, smeta.get());
    ASSERT_TRUE(form.Run());
    const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
    int machinists = 0;
    for (const Group& g : golden())
        for (const Wanted& r : g.resources)
            if (isMachinistsLabour(r)) {
                const int at = pricelist_test::rowWith(rows, r.code);
                ASSERT_GE(at, 0) << r.code.toStdString();
                EXPECT_GT(r.c1, 0) << "the grade's rate in the tables: " << r.code.toStdString();
                EXPECT_EQ(pricelist_test::texts(rows[size_t(at)]), (QStringList{r.code, r.name, r.unit, {}, {}}));
                ++machinists;
            }
    EXPECT_GT(machinists, 0);
    long double wages = 0;
    for (const auto& [split, resource] : resCalc.items())
        if (QString(resource.GetKod()).startsWith(u'Х'))
            wages += resource.GetValue(-1) * resource.GetCalcPrices(1).GetValue(2);
    EXPECT_NEAR(double(wages), 17212.66 + 10727.13, 0.01 * double(resCalc.items().size()));
}

// A base whose norms with machines carry the first-grade machinists' line
// "З1000-0001": the list prices that line as the engine's last step of a
// price level gives it, the line's total machinists' wages by a unit of its
// consumption used and of the norm's quantity, rounded to kopecks. For
// Е01-01-001-01 (quantity 1): its stored C4_R01 17 212.66, which the pass
// puts onto the line, over the consumption the engine uses for the line
// (126.04, the machinists' labour of its machines; the resource part stores
// 46.8073), 136.57.
class FirstGradeRequirement : public DemoRequirement {
protected:
    void SetUp() override
    {
        DemoRequirement::SetUp();
        options.firstGradeMachinists = true;
    }
    // C4_R01 of a rate's row in ZEN\z_poz_e.dbf, unpacked.
    double storedC4(const QByteArray& key) const
    {
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("z_poz_e.dbf"));
        t.Open();
        double value = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* field, int width) {
                return t.FieldByName(field).AsString().leftJustified(width, ' ', true);
            };
            if (part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3) != key)
                continue;
            const dbf::Field& f = t.FieldByName("C4_R01");
            value = commondll::upacksR(f.AsString(), 2 * f.Size()).trimmed().toDouble();
            break;
        }
        t.Close();
        return value;
    }
};

TEST_F(FirstGradeRequirement, TheFirstGradeLineIsPricedByTheNormsMachinistsWages)
{
    makeEstimate(1);
    const double c4 = storedC4(firstRate().key);
    EXPECT_DOUBLE_EQ(c4, 17212.66);
    const CcResources& lines = static_cast<const CcNorma&>(smeta->GetElement(0)).GetResources();
    double used = 0;
    for (int i = 0; i < lines.Count(); ++i)
        if (QString(lines.Get(i).GetKod()).trimmed() == u"З1000-0001")
            used = double(lines.Get(i).GetValue(-1));
    ASSERT_GT(used, 0);
    const double x = std::round(c4 / used * 100) / 100;
    EXPECT_DOUBLE_EQ(x, 136.57); // 17212.66 / 126.0395 = 136.5657
    CtOutResPotreb form(feedback, doc, &resCalc, smeta.get());
    ASSERT_TRUE(form.Run());
    const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
    const int at = pricelist_test::rowWith(rows, QStringLiteral("1000-0001"));
    ASSERT_GE(at, 0);
    const QStringList cells = pricelist_test::texts(rows[size_t(at)]);
    ASSERT_GE(cells.size(), 4);
    EXPECT_EQ(cells[3], QStringLiteral("136,57"));
    EXPECT_EQ(cells[3], wantedRow({{}, {}, {}, x, 0})[3]);
}

} // namespace demo_requirement
