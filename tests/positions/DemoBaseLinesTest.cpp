// The norms of the demo bases built in the calculation engine from the opened
// base: the estimate takes the window's price types, intervals and
// determinants; every resource of every resource part becomes a line whose
// kind is the one the generator planned for it.

#include "support/DemoBaseFixture.h"

#include "basefiles/TForm1ResursParty.h"
#include "core/ClGetKod.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include <QHash>

using namespace testing_support;
using namespace LocalSmetaCalculation;

namespace {

// Each parameter is a base kind handed to open(). The helpers read options.kind and the plan, so
// they are called after open().
class DemoBaseLines : public DemoBaseFixture, public ::testing::WithParamInterface<char> {
protected:
    // The split code of a code as the position pricing makes it: the parts of
    // the kind's decomposed form in code page 1251, padded to 6, 5 and 5.
    CcKodSplit splitOf(const QString& code) const
    {
        MainWindowState& state = part<MainWindowState>();
        const char kind = options.kind;
        ClGetKod::Parts parts;
        ClGetKod(*state.CommonDll, state.Install.TipNB).GetKod(code, kind, false, kind == '4', false, parts);
        const auto text = [](const QByteArray& oem, int width) {
            return Str::CStr(Str::CStr::fromOem(oem).leftJustified(width, u' '));
        };
        return CcKodSplit(Str::CStr::fromOem(parts.tip), text(parts.sbor, 6), text(parts.tabl, 5), text(parts.poz, 5));
    }

    // The price kind the plan gives a resource: 1 workers' labour, 2
    // machinists' labour, 3 machines, 4 materials and price lists, 5
    // transport, 0 the rest.
    int plannedKind(const QByteArray& key) const
    {
        // Kind '4' answers before the plan is searched, so a resource missing from the plan gives
        // 4 here, not -1.
        if (options.kind == '4')
            return 4;
        const basegen::Position* p = planned(key);
        // -1 keeps "not planned" apart from 0, which is a real answer; the test asserts that the
        // result is at least 0.
        if (!p)
            return -1;
        switch (p->priceKind) {
        case 'l':
            // Price kind 'l' covers both sorts of labour. The machinist role or either code prefix
            // gives 2: a code starting "З1.2" is 2 whatever its role, while one starting "З1.1" is
            // 2 only with the machinist role.
            return p->role == basegen::Role::Machinist || p->code.startsWith(QStringLiteral("З1000")) ||
                           p->code.startsWith(QStringLiteral("З1.2"))
                       ? 2
                       : 1;
        case 'x':
            return 3;
        case 'c':
        case 'p':
            return 4;
        case 't':
            return 5;
        default:
            return 0;
        }
    }
};

TEST_P(DemoBaseLines, EveryResourceGetsItsPlannedKind)
{
    // Taken before open() and read after it, so open() has to fill this same object rather than
    // replace it.
    CalcState& calc = part<CalcState>();
    open(GetParam());
    const char kind = options.kind;
    // Kinds 1 to 5 are looked up in this table below, so the test stops here if the count differs.
    ASSERT_EQ(calc.DefPriceTypes.Count(), 5);
    ASSERT_TRUE(calc.ResourcePriceTypes.IsSorted());

    CcSmeta smeta;
    smeta.SetDefPriceTypes(calc.DefPriceTypes);
    smeta.SetResourcePriceTypes(calc.ResourcePriceTypes);
    smeta.SetOpredsTabl(calc.OpredsTabl);
    smeta.SetNBCalcOptions(kind, calc.X40, false, false);
    smeta.SetBaseTL(true); // machinists' labour of a base of kind "G" by its price type
    EXPECT_TRUE(smeta.GetResourcePriceTypes().SharesWith(calc.ResourcePriceTypes)) << "handed on, not copied";
    EXPECT_TRUE(smeta.GetOpredsTabl().SharesWith(calc.OpredsTabl));

    QHash<int, int> linesByKind;
    int norms = 0;
    for (const basegen::Position& planNorm : plan.positions) {
        if (planNorm.role != basegen::Role::Norm)
            continue;
        const QByteArray& key = planNorm.key;
        // The ten-byte plan key is cut into a letter and three parts of three bytes, at offsets 0,
        // 1, 4 and 7.
        TForm1ResursParty(*form).ReadResursParty(PositionKey(key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)),
                                                 false, false, true);
        // A copy, so the two loops below work on the same rows even if the position state changes
        // meanwhile.
        const std::vector<PositionRecords::RV> rows = part<PositionState>().ResursRows2;

        CcNorma norma(&smeta);
        norma.Set(planNorm.code, splitOf(planNorm.code), "", 1, "", false);
        // The plan's determinant letter is a stored (OEM) byte; the table's keys are code page 1251.
        const unsigned char letter = CodePage::oemToAnsiByte(static_cast<unsigned char>(planNorm.opr));
        norma.GetOpredRowRW() = smeta.GetOpredsTabl().Get(letter);
        CcNachislenie all;
        all.SetValue(100);
        all.SetBaseValue(100);
        all.SetValueText("100.0");
        all.SetKind('%');
        all.SetName("Н46");
        norma.GetNachis().Set(46, all);
        // The norm's C2 to C5 go in at level 1, positions 2 to 5; the check after the resource
        // loop reads C5 back through level 0.
        CcPrices& stored = norma.EditSourcePrices(1);
        stored.SetValue(2, planNorm.c2);
        stored.SetValue(3, planNorm.c3);
        stored.SetValue(4, planNorm.c4);
        stored.SetValue(5, planNorm.c5);

        for (const PositionRecords::RV& row : rows) {
            // Plan keys carry a capital letter while a stored TIP may be lower case, so the letter
            // is raised through Unicode before the lookup.
            const QByteArray resourceKey =
                CodePage::toOem(CodePage::fromOem(row.TIP).toUpper()) + row.SBOR + row.TABL + row.POZ;
            // The local variable already hides the method of the same name inside its own
            // initializer, hence this->.
            const basegen::Position* planned = this->planned(resourceKey);
            CcResource line(&smeta, &norma);
            line.Set(row.Kod, splitOf(row.Kod), row.EdIzm, row.R_KEI, row.Rashod, false, 0);
            CcPrices& prices = line.EditSourcePrices(1);
            // An unplanned resource gets zero prices and still becomes a line, which keeps the
            // lines in step with the rows; the kind check below reports it.
            prices.SetValue(1, planned ? planned->price : 0);
            prices.SetValue(2, planned ? planned->wage : 0);
            norma.AddResourceLine(line);
        }

        // Fatal, because the loop below uses one index for both the lines and the rows and would
        // run past the shorter of them.
        ASSERT_EQ(norma.GetResources().Count(), int(rows.size())) << planNorm.code.toStdString();
        ASSERT_EQ(norma.GetResourcesCalc().Count(), int(rows.size()));
        for (int i = 0; i < norma.GetResources().Count(); ++i) {
            const CcResource& line = norma.GetResources().Get(i);
            const PositionRecords::RV& row = rows[size_t(i)];
            const QByteArray resourceKey =
                CodePage::toOem(CodePage::fromOem(row.TIP).toUpper()) + row.SBOR + row.TABL + row.POZ;
            const int expected = plannedKind(resourceKey);
            const std::string what = row.Kod.toStdString() + " of " + planNorm.code.toStdString();
            ASSERT_GE(expected, 0) << what << ": not planned";
            // Kind 0 has no entry in the table, so its line must carry price type 0.
            EXPECT_EQ(line.GetPriceType(), expected ? smeta.GetDefPriceTypes().Get(expected) : 0) << what;
            // Entry k - 1 answers for kind k. Base 4 expects kind 4 throughout, so its labour
            // answers are masked to false. For kinds 0 and 5 all four must be false.
            const bool predicates[] = {kind != '4' && line.IsWorkersLabour(), kind != '4' && line.IsMachinistsLabour(),
                                       line.IsDefPriceType3(), line.IsDefPriceType4()};
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(predicates[k - 1], expected == k) << what << " kind " << k;
            EXPECT_EQ(line.GetNorma(), &norma);
            EXPECT_EQ(line.GetValue(-2), row.Rashod) << what;
            // Prices were entered at level 1 alone: level 0 must give the same figure, and level 2
            // must stay empty.
            EXPECT_EQ(line.GetSourcePrices(0).GetValue(1), line.GetSourcePrices(1).GetValue(1)) << "level 1";
            EXPECT_EQ(line.GetSourcePrices(2).Count(), 0) << what;
            ++linesByKind[expected];
        }
        EXPECT_EQ(norma.GetOpredRow().Count(), 9u);
        EXPECT_EQ(norma.GetSourcePrices(0).GetValue(5), planNorm.c5);
        ++norms;
    }
    // Keeps the test from passing on a plan with few norms or none, where the loop would check
    // next to nothing.
    EXPECT_GT(norms, 50);
    if (kind == '4') {
        // The tally gains a key only when a line is counted, so a list of just 4 proves that no
        // other kind occurred.
        EXPECT_EQ(linesByKind.keys(), QList<int>{4});
    } else {
        for (const int k : {0, 1, 2, 3, 4, 5})
            EXPECT_GT(linesByKind.value(k), 0) << "lines of kind " << k;
    }
}

// The parameter's own character becomes the test name's suffix, as in
// EveryResourceGetsItsPlannedKind/G.
INSTANTIATE_TEST_SUITE_P(Kinds, DemoBaseLines, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
