// The card's calculated row ("Скалькулир. ресурсы") on demo bases G and M
// with the calculation and the undo installed as the program installs them:
// after a commit, its undo and its redo that change a consumption of the
// rate's resource part, a price it reads or a line's unit coefficient (base
// M), the row shows what the resource part prices to now (its closed lines),
// as a pricing from scratch gives it, and is marked red where the stored row
// no longer agrees.

#include "ground/CopyPasteState.h"
#include "ground/PositionState.h"
#include "positions/ViewFixture.h"

#include "basefiles/TForm1ResursCena.h"
#include "calculation/InstallCalculation.h"
#include "calculation/TForm1Pricing.h"
#include "edits/TForm1ResursWriter.h"
#include "platform/base/CodePage.h"
#include "positions/TForm1CenaPanels.h"
#include "support/NoCalculationDialogs.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include "platform/dbf/ChangeJournal.h"

#include <cmath>
#include <functional>

using namespace testing_support;

namespace {

class CardRowAfterCommits : public ViewFixture {
protected:
    // Base G in region 51 on Е01-01-001-01; base M in its first region on
    // the first rate with a priced closed material line.
    void openOn(char kind)
    {
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        make(kind);
        openInRegion(kind == 'G' ? QStringLiteral("51") : plan.regions.at(0).rayon, 'e');
        InstallCalculation(*world, calculationDialogs);
        copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {navigation()});
        for (const basegen::Position& p : plan.positions) {
            if (p.role != basegen::Role::Norm || !p.code.startsWith(u'Е') || !rate.isEmpty())
                continue;
            if (kind == 'G' && p.code != u"Е01-01-001-01")
                continue;
            rate = p.key;
            code = p.code;
            if (materialRow() < 0)
                rate.clear();
        }
        ASSERT_FALSE(rate.isEmpty());
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        ViewFixture::TearDown();
    }

    PositionKey key() const { return {rate.left(1), rate.mid(1, 3), rate.mid(4, 3), rate.mid(7, 3)}; }

    void show()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        goToPosition(rate);
        state.O_POZ_Table->RunAfterScroll();
    }

    // C1..C5 of the rate's closed lines priced from scratch: no lookups
    // kept, the position and its rows read afresh.
    std::array<double, 5> fresh()
    {
        TForm1Pricing::Request request;
        request.key = key();
        request.kod = code;
        const PricingResult r = TForm1Pricing(*form).CalcNormaCost(request);
        std::array<double, 5> out{};
        for (int c = 1; c <= 5; ++c)
            out[size_t(c - 1)] = double(r.prices[1].GetValue(c));
        return out;
    }

    // The calculated row agrees with a fresh pricing, and is red where the
    // stored row departs from it (a rate's C1, which its price file does
    // not store, against the stored C2 + C3 + C5).
    void expectRowAsPricedNow(const char* when)
    {
        SCOPED_TRACE(when);
        show();
        const std::array<double, 5> priced = fresh();
        for (int c = 1; c <= 5; ++c) {
            const QString calc = view.texts[QStringLiteral("C%1_CalcPanel").arg(c)];
            const QString stored = view.texts[QStringLiteral("C%1_Panel").arg(c)];
            EXPECT_NEAR(calc.toDouble(), priced[size_t(c - 1)], 0.005) << "C" << c << " " << calc.toStdString();
            double storedValue = stored.toDouble();
            if (c == 1 && stored.isEmpty())
                for (int part : {2, 3, 5})
                    storedValue += view.texts[QStringLiteral("C%1_Panel").arg(part)].toDouble();
            const bool agrees = std::fabs(calc.toDouble() - storedValue) < 1e-8;
            using Colours = QPair<unsigned, unsigned>;
            const Colours expected = agrees ? Colours(TForm1CenaPanels::clBlack, TForm1CenaPanels::clCream)
                                            : Colours(TForm1CenaPanels::clWhite, TForm1CenaPanels::clRed);
            EXPECT_EQ(view.colors.value(QStringLiteral("C%1_CalcPanel").arg(c)), expected) << "C" << c;
        }
    }

    // The first closed material line of the rate with a price: its grid row.
    int materialRow()
    {
        PositionState& position = PartOf<PositionState>(*form);
        show();
        position.ResursRows = position.ResursRows2;
        for (size_t i = 0; i < position.ResursRows.size(); ++i) {
            const PositionRecords::RV& r = position.ResursRows[i];
            if (r.Kod.startsWith(u'С') && r.Cena1 > 0 && r.Rashod > 0)
                return int(i);
        }
        return -1;
    }

    NoCalculationDialogs calculationDialogs;
    TForm1UndoSnapshots* undo = nullptr;
    QByteArray rate;
    QString code;
};

class CardRowOnBase : public CardRowAfterCommits, public ::testing::WithParamInterface<char> {};

TEST_P(CardRowOnBase, TheCalculatedRowPricesTheResourcePartAsItIsNow)
{
    PositionState& position = PartOf<PositionState>(*form);
    openOn(GetParam());
    SCOPED_TRACE(code.toStdString());
    const int row = materialRow();
    ASSERT_GE(row, 0);
    const PositionRecords::RV line = position.ResursRows[size_t(row)];
    show();
    const double storedC5 = view.texts["C5_Panel"].toDouble();
    ASSERT_EQ(view.texts["C5_CalcPanel"], view.texts["C5_Panel"]) << "the demo base stores what it prices to";

    struct Case {
        const char* what;
        std::function<void()> writes;
        // C5 the change gives, worked out by hand from the line: its
        // consumption times its price (times its unit coefficient, base M)
        // moves by the change.
        double c5;
    };
    const double rashod = 15.7621;
    const double cena = double(line.Cena1) * 2 + 1;
    const double kpriv = line.KPrivText.toDouble();
    const double lineCost = double(line.Rashod) * double(line.Cena1) * kpriv;
    std::vector<Case> cases = {
        {"consumption",
         [&] {
             position.ResursRows = position.ResursRows2;
             TForm1ResursWriter(*form, view).WriteRashResursa(key(), {}, QStringLiteral("15.7621"), true, row);
         },
         storedC5 + (rashod - double(line.Rashod)) * double(line.Cena1) * kpriv},
        {"price",
         [&] {
             TForm1ResursCena(*form).WriteResursCena({line.TIP, line.SBOR, line.TABL, line.POZ},
                                                     TForm1ResursCena::Cena::C1, cena);
         },
         storedC5 + double(line.Rashod) * (cena - double(line.Cena1)) * kpriv},
    };
    if (GetParam() == 'M')
        cases.push_back({"unit coefficient",
                         [&] {
                             position.ResursRows = position.ResursRows2;
                             TForm1ResursWriter(*form, view).WriteKPrivToResursParty(row, QStringLiteral("1.25"));
                         },
                         storedC5 + lineCost * (1.25 / kpriv - 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRowAsPricedNow("before");
        ASSERT_EQ(materialRow(), row);
        ASSERT_TRUE(RunCommand(*form, QString::fromLatin1(c.what), c.writes));
        expectRowAsPricedNow("after the commit");
        EXPECT_NEAR(view.texts["C5_CalcPanel"].toDouble(), c.c5, 0.011);
        EXPECT_EQ(view.texts["C5_Panel"].toDouble(), storedC5) << "the stored row keeps its figure";
        undo->UndoItem1Click();
        expectRowAsPricedNow("after its undo");
        EXPECT_EQ(view.texts["C5_CalcPanel"].toDouble(), storedC5);
        undo->RedoItem1Click();
        expectRowAsPricedNow("after its redo");
        EXPECT_NEAR(view.texts["C5_CalcPanel"].toDouble(), c.c5, 0.011);
        undo->UndoItem1Click();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoBases, CardRowOnBase, ::testing::Values('G', 'M'));

} // namespace
