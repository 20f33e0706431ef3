// The sums of a norm's resource lines by cost component: every line
// calculates itself and adds its prices; the workers' labour lines alone
// give their wages. Unit prices take the lines' prices per unit of the norm,
// total prices (a quantity given) the lines' total prices.
//
// 1. A single-level pass sums the lines of lower-case letter only (the others
//    are in the norm's own prices); a two-level pass sums every line but the
//    machinists' labour lines.
// 2. In a base "4" the two labour lines are never summed with the others;
//    a two-level pass prices them from the labour of mPricesSecond.
// 3. Rate mode (base "4", two levels, parameter 2): a machine's machinists'
//    wage is its machinists' labour times the rate of the machinists' labour
//    line in the resource calculation.

#include "pricing/CcKeyedSums.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include <exception>
#include <optional>

namespace LocalSmetaCalculation {

namespace {

// The keys a norm's sums walk adds to: components 2 to 7, 8, 10, 1005 and 1105.
struct NormKeys {
    static constexpr int kCount = 10;
    // The order here must match indexOf: keys 2 to 8 take slots 0 to 6, then 10, 1005 and 1105
    // take 7, 8 and 9.
    static constexpr int kKeys[kCount] = {2, 3, 4, 5, 6, 7, 8, 10, 1005, 1105};
    // Accepts only the keys listed above. There is no check: another key above 8 would land in the
    // slot of 1105.
    [[gnu::always_inline]] static int indexOf(int key)
    {
        if (key <= 8)
            return key - 2;
        return key == 10 ? 7 : key == 1005 ? 8 : 9;
    }
};
using WalkSums = CcKeyedSums<NormKeys>;

} // namespace

bool CcNorma::SumWorkersWages(const CcResources& lines, CcPrices& target, bool totals, const long double* quantity,
                              unsigned char mark, bool lowerCaseOnly) const
{
    // Adds to component 2 of the target and does not clear it first. A mark of 255 takes lines of
    // whatever exclude mark; another value takes only the lines carrying it.
    const bool two = twoLevelPass();
    const unsigned char lvl = passLevel();
    const CcLineOwners owners(*this);
    for (int i = 0; i < lines.Count(); ++i) {
        const CcResource& line = lines.Get(i);
        if (!line.IsWorkersLabour(owners) || (lowerCaseOnly && !line.HasLowerCaseLetter()) ||
            (mark != 255 && line.GetExcludeMark() != mark))
            continue;
        // Rounding goes step by step: the consumption, then its product with the quantity, then
        // the price, then the amount. A consumption of 1.5 with quantity 10 and price 200 gives 15
        // hours and 3000.
        long double f = Round(line.GetValue(-2), 1001, 0);
        if (totals && quantity)
            f = Round(*quantity * f, 1001, 0);
        // Calculated prices are used only in a two-level pass at a level other than 1; in other
        // cases the source prices count.
        const CcPrices& prices = lvl != 1 && two ? line.GetCalcPrices(0) : line.GetSourcePrices(0);
        const long double p = Round(prices.GetValue(1), 1003, 0);
        AddPrice(target, 2, Round(p * f, 1003, 0));
    }
    return true;
}

bool CcNorma::SumResourcesByKind(CcResources& lines, CcPrices& target, bool totals, bool forced, bool lineLevels,
                                 int excludeIndex, const long double* quantity)
{
    // One sum, so the walk in sumResources takes its unit or total amounts only, as the quantity
    // tells.
    const LinesSum sum{&target, totals, quantity};
    return sumResources(lines, &sum, 1, forced, lineLevels, excludeIndex);
}

bool CcNorma::SumResourcesByKindBoth(CcResources& lines, CcPrices& unitTarget, CcPrices& totalTarget, bool forced,
                                     bool lineLevels, int excludeIndex, const long double& quantity)
{
    // The unit sum must be first and the total sum second: the combined path in sumResources
    // relies on this order. The quantity is passed by address, so it must outlive the call.
    const LinesSum sums[2] = {{&unitTarget, false, nullptr}, {&totalTarget, true, &quantity}};
    const bool rateMode = smetaBaseType().Is4() && twoLevelPass() && smetaFlag(cSmeta::spBase4ZtmFromMachines);
    if (!rateMode)
        return sumResources(lines, sums, 2, forced, lineLevels, excludeIndex);
    // Rate mode prices the machines' wages for totals: the lines calculated again.
    sumResources(lines, &sums[0], 1, forced, lineLevels, excludeIndex);
    return sumResources(lines, &sums[1], 1, forced, lineLevels, excludeIndex);
}

// After the first sum's walk every line it adds is calculated, so a second
// sum (not forced) would calculate none: both take each line's amounts in one
// walk, and each is finished as its own walk would, in turn.
bool CcNorma::sumResources(CcResources& lines, const LinesSum* sums, int sumCount, bool forced, bool lineLevels,
                           int excludeIndex)
{
    // The norm's own list has its labour line indexes at hand, while another list is searched. An
    // index of -1 means there is no such line.
    const bool own = &lines == &mResources;
    const int w = own ? mTrudA1Index : FindWorkersLabourLine(&lines);
    const int m = own ? mTrudA3Index : FindMachinistsLabourLine(&lines);
    const unsigned char lvl = passLevel();
    const bool two = twoLevelPass();
    const CcBaseType base = smetaBaseType();
    const bool is84 = base.Is4();
    const bool isM = base.IsM();

    const bool rateMode = is84 && two && smetaFlag(cSmeta::spBase4ZtmFromMachines);
    const short c = sums[0].totals ? 1014 : 1004; // rate mode: one sum a walk
    long double rate = 0;
    bool forcedLines = forced;
    bool levelsLines = lineLevels;
    // When the machinists' line has a price in the resource calculation, the lines are calculated
    // anew even if they were done before, because the machines' wages set below change their
    // result. Without that price the rate stays 0 and the caller's settings hold.
    if (rateMode && m != -1) {
        if (const CcPrices* prices = resCalcPrices(lines.Get(m).GetKodSplit(), lvl)) {
            rate = prices->GetValue(1);
            forcedLines = true;
            levelsLines = false;
        }
    }

    const CcLineWalk walk(*this);
    const CcLineOwners& owners = walk.owners;
    // Each sum's amounts, and the machines' machinists' wages for the line at excludeIndex.
    struct Pass {
        WalkSums amounts;
        long double s4 = 0;
        long double s4Unit = 0;
    };
    std::optional<Pass> passes[2];
    // Amounts gather here during the walk and reach the targets through AddInto at its end, or
    // when it fails.
    for (int k = 0; k < sumCount; ++k)
        passes[k].emplace(Pass{WalkSums(*sums[k].target)});
    const bool bothAtOnce = sumCount == 2 && !sums[0].quantity && sums[1].quantity;
    // The components a summed line adds (4 only with its machinists' wages or
    // as machinists' labour), as slots; a line's held results price one or
    // two of them and the others add 0.
    const unsigned summedBits = WalkSums::Bit(2) | WalkSums::Bit(3) | WalkSums::Bit(5) | WalkSums::Bit(6) |
                                WalkSums::Bit(7) | (isM || is84 ? WalkSums::Bit(8) | WalkSums::Bit(10) : 0u);
    // Both sums from the held results: only the priced components' arithmetic.
    const auto addHeld = [&](const CcResource& line, const CcResource::HeldAmounts& held, bool summed, bool with4,
                             bool wages) {
        Pass& unit = *passes[0];
        Pass& total = *passes[1];
        if (summed) {
            const unsigned bits = summedBits | (with4 ? WalkSums::Bit(4) : 0u);
            // Zeros go to every component a summed line has, so the same components are touched as
            // in the slower path of addLine, even where the held results price only one or two.
            unit.amounts.AddZeros(bits);
            total.amounts.AddZeros(bits);
            for (int i = 1; i < held.count; ++i) {
                const int key = held.keys[i];
                // Component 4 needs the line's permission, components up to 7 pass, and 8 and 10
                // count only in bases "M" and "4".
                const bool adds = key == 4 ? with4 : key <= 7 || ((isM || is84) && (key == 8 || key == 10));
                if (!adds)
                    continue;
                unit.amounts.Add(key, held.perNorma[i]);
                total.amounts.Add(key, held.totals[i]);
                if (key == 4 && excludeIndex != -1 && wages) {
                    unit.s4 += held.perNorma[i];
                    total.s4 += held.totals[i];
                }
            }
            // Taken once for the line, outside the loop over its components. The total pass needs
            // no such value, as finishSum reads s4Unit only when there is no quantity.
            if (excludeIndex != -1 && wages)
                unit.s4Unit += line.GetUnitPrices(0).GetValue(4);
        }
        // In base "4" component 5 is also kept apart by letter, 1105 for lower case and 1005 for
        // the rest. This happens even for lines that are not summed.
        if (is84) {
            const int key = line.HasLowerCaseLetter() ? 1105 : 1005;
            unit.amounts.AddZeros(WalkSums::Bit(key));
            total.amounts.AddZeros(WalkSums::Bit(key));
            for (int i = 1; i < held.count; ++i) {
                if (held.keys[i] == 5) {
                    unit.amounts.Add(key, held.perNorma[i]);
                    total.amounts.Add(key, held.totals[i]);
                }
            }
        }
    };
    // The norm's own level comes first, then that of Smeta, and 0 when there is neither.
    const unsigned char linesLevel = GetOwnPriceLevel() != 0 ? GetOwnPriceLevel()
                                     : GetSmeta()            ? GetSmeta()->GetPriceLevel()
                                                             : 0;
    // Uses the held results when both sums are taken and the line has them, and otherwise asks the
    // line for its amounts. Both ways apply the same conditions, so a change to one belongs in the
    // other and in addHeld.
    const auto addLine = [&](CcResource& line) {
        if (bothAtOnce && owners.Serves(line)) {
            CcResource::HeldAmounts held;
            if (line.GetHeldAmounts(held, linesLevel)) {
                const bool machinists = line.IsMachinistsLabour(owners);
                const bool summed = (two && !machinists) || line.HasLowerCaseLetter();
                const bool wages = summed && line.CountsMachinistsWages(owners);
                addHeld(line, held, summed, wages || machinists, wages);
                return;
            }
        }
        // Slot k - 2 holds component k: slot 2 is the machinists' wages, slot 3 component 5, slot
        // 6 component 8 and slot 8 component 10.
        long double amounts[2][9] = {}; // components 2 to 10
        if (bothAtOnce) {
            line.GetAmounts(amounts[0], amounts[1]);
        } else {
            for (int p = 0; p < sumCount; ++p)
                line.GetAmounts(sums[p].quantity != nullptr, amounts[p]);
        }
        const bool machinists = line.IsMachinistsLabour(owners);
        // A lower-case letter is enough in either pass. A machinists' labour line is therefore
        // left out of a two-level pass only when its letter is not lower case.
        const bool summed = (two && !machinists) || line.HasLowerCaseLetter();
        const bool wages = summed && line.CountsMachinistsWages(owners);
        for (int p = 0; p < sumCount; ++p) {
            const bool totals = sums[p].quantity != nullptr;
            Pass& pass = *passes[p];
            const long double* hk = amounts[p];
            if (summed) {
                for (int k = 2; k <= 7; ++k) {
                    // Component 4 is skipped unless the line counts machinists' wages or is itself
                    // machinists' labour.
                    if (k != 4 || wages || machinists)
                        pass.amounts.Add(k, hk[k - 2]);
                }
                if (excludeIndex != -1 && wages) {
                    pass.s4 += hk[2];
                    if (!totals)
                        pass.s4Unit += line.GetUnitPrices(0).GetValue(4);
                }
                if (isM || is84) {
                    pass.amounts.Add(8, hk[6]);
                    pass.amounts.Add(10, hk[8]);
                }
            }
            if (is84)
                pass.amounts.Add(line.HasLowerCaseLetter() ? 1105 : 1005, hk[3]);
        }
    };
    // Lines calculated a few at a time (their roundings overlap) and then
    // added in order, where adding a line cannot throw: the lines after one
    // that fails stay as they were.
    const bool inBatches = !rateMode && levelsLines && owners.HasTypes() && (linesLevel == 1 || linesLevel == 2);
    try {
        CcResource* batch[CcResource::kLinesAtOnce];
        int batched = 0;
        const auto calcBatch = [&] {
            // A failure is held back until the lines finished before it are added, and then thrown
            // on, so the sums match a walk that stopped at the failing line. The batch is emptied
            // first, ready for the next lines.
            std::exception_ptr failure;
            const int done = CcResource::CalcAllLevels(walk, batch, batched, forcedLines, levelsLines, failure);
            batched = 0;
            for (int k = 0; k < done; ++k)
                addLine(*batch[k]);
            if (failure)
                std::rethrow_exception(failure);
        };
        for (int i = 0; i < lines.Count(); ++i) {
            // In base "4" both labour lines are left to finishSum, which prices them. The line at
            // excludeIndex is passed over in whatever base.
            if ((is84 && (i == w || i == m)) || (excludeIndex != -1 && i == excludeIndex))
                continue;
            CcResource& line = lines.Get(i);
            if (inBatches && owners.Serves(line) && line.GetOwnPriceLevel() <= 2) {
                if (line.IsRequirementExcluded())
                    continue;
                // The shortcut is open only while the batch is empty; otherwise this line would be
                // added before earlier ones still waiting. In that case it joins the batch.
                if (batched == 0 && !forcedLines && line.IsCalculated()) {
                    addLine(line); // nothing to calculate
                    continue;
                }
                batch[batched++] = &line;
                if (batched == CcResource::kLinesAtOnce)
                    calcBatch();
                continue;
            }
            // Waiting lines are finished before a line that goes alone, which keeps the order of
            // adding.
            if (batched != 0)
                calcBatch();
            bool rateSet = false;
            // The machine's wage is its machinists' labour times the rate: 1.2 hours at 300 give
            // 360. It must be set before CalcAllLevels, which is told through rateSet that the
            // wage is already there. A machine with no such labour keeps the wage it has.
            if (rateMode && line.IsDefPriceType3()) {
                const long double labour = line.GetCalcPrices(0).GetValue(10);
                if (labour != 0) {
                    line.EditCalcPrices(0).SetValue(2, Round(labour * rate, c, 0));
                    rateSet = true;
                }
            }
            if (line.IsRequirementExcluded())
                continue;
            line.CalcAllLevels(walk, forcedLines, true, levelsLines, rateSet);
            addLine(line);
        }
        if (batched != 0)
            calcBatch();
    } catch (...) {
        // Where the first walk stopped; a second would not have begun.
        passes[0]->amounts.AddInto(*sums[0].target);
        throw;
    }
    // One sum is added and finished before the next, since finishSum also writes quantities and
    // prices into the lines. The unit sum thus leaves its values before the total sum writes its
    // own.
    for (int p = 0; p < sumCount; ++p) {
        passes[p]->amounts.AddInto(*sums[p].target);
        finishSum(lines, sums[p], passes[p]->s4, passes[p]->s4Unit, excludeIndex, rate, rateMode);
    }
    return true;
}

void CcNorma::finishSum(CcResources& lines, const LinesSum& sum, long double s4, long double s4Unit, int excludeIndex,
                        long double rate, bool rateMode)
{
    // Completes a walk in a fixed order: the labour lines of base "4", the excluded line of base
    // "G", the labour hours or machine wages, and then recompute1. It writes to the lines as well
    // as to the target.
    CcPrices& target = *sum.target;
    const long double* quantity = sum.quantity;
    const bool own = &lines == &mResources;
    const int w = own ? mTrudA1Index : FindWorkersLabourLine(&lines);
    const int m = own ? mTrudA3Index : FindMachinistsLabourLine(&lines);
    // The rounding codes follow the totals flag, while the branches below ask whether there is a
    // quantity.
    const short c = sum.totals ? 1014 : 1004;
    const short u = sum.totals ? 1014 : 1003;
    const short l = sum.totals ? 1012 : 1002;
    const unsigned char lvl = passLevel();
    const bool two = twoLevelPass();
    const CcBaseType base = smetaBaseType();
    const bool is84 = base.Is4();
    const bool isM = base.IsM();
    const CcLineOwners owners(*this);

    if (is84 && two) {
        const CcPrices& second = mPricesSecond;
        const bool lvl1 = lvl == 1;
        const int p17 = smetaInt(cSmeta::spResCalcLabourPrices);
        // One labour line: its hours from mPricesSecond, its wage from the
        // resource calculation or from the level-1 results kept by Calc.
        const auto labourLine = [&](int index, int hoursKey, int wagesKey, int valuesKey) {
            if (index == -1)
                return;
            CcResource& line = lines.Get(index);
            const long double hours = second.GetValue(hoursKey);
            // The resource calculation prices the line at levels other than 1, or at level 1 with
            // p17 at 0. With p17 at 1 the stored level 1 results serve, and another value leaves
            // line and target unchanged, as does a missing price.
            if (!lvl1 || p17 == 0) {
                const CcPrices* prices = resCalcPrices(line.GetKodSplit(), lvl);
                if (!prices)
                    return;
                const long double rateW = prices->GetValue(1);
                line.SetValue(hours, -1);
                if (quantity) {
                    // Workers' wages use the rounded total hours. The machinists' branch
                    // multiplies the unrounded product by the rate and rounds only the result, so
                    // the two must not be merged without care.
                    const long double cw = Round(hours * *quantity, 1001, 0);
                    if (wagesKey == 2) {
                        const long double a = rateW * cw;
                        line.EditTotalPrices(0).SetValue(1, Round(a, u, 0));
                        // SetValue replaces what the target held under this key, where the walk
                        // adds to it.
                        target.SetValue(2, Round(a, c, 0));
                        target.SetValue(8, cw);
                    } else {
                        const long double a = rateW * hours * *quantity;
                        line.EditTotalPrices(0).SetValue(1, Round(a, u, 0));
                        target.SetValue(4, Round(a, u, 0));
                        target.SetValue(10, Round(hours * *quantity, l, 0));
                    }
                    line.SetValue(cw, -110);
                } else {
                    line.EditUnitPrices(0).SetValue(1, rateW);
                    target.SetValue(wagesKey, Round(rateW * hours, u, 0));
                    target.SetValue(hoursKey, hours);
                }
            } else if (p17 == 1) {
                line.SetValue(hours, -1);
                const CcValues& values = GetLevelValues(0);
                if (quantity) {
                    // The key after valuesKey holds a finished total, 3003 for workers and 3006
                    // for machinists, so it is not multiplied by the quantity. The unit branch
                    // reads valuesKey itself as a price per hour.
                    const long double value = values.GetValue(valuesKey + 1);
                    line.EditTotalPrices(0).SetValue(1, value);
                    target.SetValue(wagesKey, Round(value, u, 0));
                    target.SetValue(hoursKey, Round(hours * *quantity, l, 0));
                    line.SetValue(Round(hours * *quantity, 1001, 0), -110);
                } else {
                    const long double value = values.GetValue(valuesKey);
                    line.EditUnitPrices(0).SetValue(1, value);
                    target.SetValue(wagesKey, Round(value * hours, u, 0));
                    target.SetValue(hoursKey, hours);
                }
            }
        };
        labourLine(w, 8, 2, 3002);
        labourLine(m, 10, 4, 3005);
    }

    if (excludeIndex != -1 && base.IsG()) {
        // The machines' machinists' wages onto the excluded line.
        CcResource& line = lines.Get(excludeIndex);
        // The excluded line gets the hours from CalcZTM as its quantity and the wages collected in
        // the walk as its price. With a quantity that is s4 into the total prices, without one
        // s4Unit into the unit prices.
        const long double t = CalcZTM();
        line.SetValue(t, -1);
        if (quantity) {
            line.SetValue(Round(t * *quantity, 1001, 0), -110);
            CcPrices& prices = line.EditTotalPrices(0);
            prices.SetValue(1, s4);
            prices.SetValue(4, s4);
        } else {
            CcPrices& prices = line.EditUnitPrices(0);
            prices.SetValue(1, s4Unit);
            prices.SetValue(4, s4Unit);
        }
        line.SetCalcFlag(true);
    }

    if (isM || is84) {
        if (is84 && two && smetaFlag(cSmeta::spBase4WagesPerMachine)) {
            const bool p3 = smetaFlag(cSmeta::spBase4WagesOnMachines);
            const long double p5 = smetaNumber(cSmeta::spBase4MachineFactor);
            const long double p6 = smetaNumber(cSmeta::spBase4MachinePercent);
            const long double v = quantity ? *quantity : 1;
            // Hours are rounded after every addition, so the order of the lines can affect the
            // last digit.
            long double hoursSum = 0;
            long double wagesSum = 0;
            for (int i = 0; i < lines.Count(); ++i) {
                CcResource& line = lines.Get(i);
                if (!line.IsIncluded() || !line.IsDefPriceType3())
                    continue;
                const long double consumption = line.GetValue(-10);
                const CcPrices& prices = line.GetCalcPrices(0);
                if (line.IsMoneyResource()) {
                    // A machine given in money has no hours of its own, so they are derived: with
                    // p5 at 0.01, p6 at 20, consumption 500 and quantity 2, the base is 10 and the
                    // hours are 2.
                    const long double e = Round(p6 * (p5 * consumption * v) * 0.01L, 1001, 0);
                    hoursSum = Round(hoursSum + e, 1001, 0);
                    if (p3) {
                        // Rate mode prices the derived hours; otherwise the wage is p6 percent of
                        // the machine's cost.
                        const long double wage = rateMode
                                                     ? Round(e * rate, u, 0)
                                                     : Round(p6 * (consumption * prices.GetValue(1) * v) * 0.01L, u, 0);
                        if (quantity) {
                            line.EditTotalPrices(0).SetValue(4, wage);
                            line.SetCalcFlag(true);
                        }
                        wagesSum += wage;
                    }
                } else {
                    // For other machines component 10 is the machinists' labour per unit of
                    // consumption. A machine without it adds no wage, even if component 2 is
                    // filled.
                    const long double z = prices.GetValue(10);
                    if (p3 && z != 0)
                        wagesSum += Round(prices.GetValue(2) * consumption * v, u, 0);
                    hoursSum = Round(hoursSum + Round(consumption * v * z, 1001, 0), 1001, 0);
                }
            }
            // The wages move from component 4 to 104 and the hours go to 110.
            target.SetValue(4, 0);
            if (p3) {
                // In rate mode the wage is taken from the total hours and rounded once, so it may
                // differ from the sum of the machines' rounded wages.
                target.SetValue(104, rateMode ? Round(hoursSum * rate, u, 0) : wagesSum);
            } else if (m != -1) {
                // Without wages on the machines the hours are priced by the machinists' line; if
                // there is no such line, 104 is not written here.
                CcResource& line = lines.Get(m);
                const long double wages = Round(hoursSum * line.GetUnitPrices(0).GetValue(1), u, 0);
                target.SetValue(104, wages);
                line.EditTotalPrices(0).SetValue(1, wages);
            }
            target.SetValue(110, hoursSum);
        }
    } else if (!IsResourceLike()) {
        // The other bases take hours 8 and 10 straight from the included labour lines. A
        // resource-like norm is left out, and its components 8 and 10 are not set here.
        long double workers = 0;
        long double machinists = 0;
        for (int i = 0; i < lines.Count(); ++i) {
            const CcResource& line = lines.Get(i);
            if (!line.IsIncluded())
                continue;
            // Key -110 is read for totals and -10 for a unit. If both labour types share a letter,
            // the line counts as workers' labour.
            if (line.GetPriceType() == owners.Type(1))
                workers += line.GetValue(quantity ? -110 : -10);
            else if (line.GetPriceType() == owners.Type(2))
                machinists += line.GetValue(quantity ? -110 : -10);
        }
        target.SetValue(8, workers);
        target.SetValue(10, machinists);
    }
    // Runs last, once the components set above have their final values.
    recompute1(target);
}

} // namespace LocalSmetaCalculation
