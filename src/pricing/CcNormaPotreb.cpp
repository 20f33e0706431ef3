// The norm's resource requirement: its lines added into a resource calculation.

#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcRoundBaseFast.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

namespace {

enum class LineKind { Labour, Machine, Material, Other };

// The default price types 1 to 4.
struct KindLetters {
    // The letters are read once for the whole walk, as each line is compared with them.
    explicit KindLetters(const CcDefPriceTypes& types)
        : labour1(types.Get(1)), labour2(types.Get(2)), machine(types.Get(3)), material(types.Get(4))
    {
    }
    // Labour is tested first, so a letter that serves both labour and a later kind counts as
    // labour.
    LineKind Of(const CcResource& line) const
    {
        const unsigned char t = line.GetPriceType();
        if (t == labour1 || t == labour2)
            return LineKind::Labour;
        if (t == machine)
            return LineKind::Machine;
        if (t == material)
            return LineKind::Material;
        return LineKind::Other;
    }
    unsigned char labour1, labour2, machine, material;
};

// Components 1, 2 and 10 of a price set into another, the first from
// the components named.
void takeThree(CcPrices& to, const CcPrices& from, int c1, int c2)
{
    to.SetValue(1, from.GetValue(c1));
    to.SetValue(2, from.GetValue(c2));
    to.SetValue(10, from.GetValue(10));
}

} // namespace

// Works in one of two ways. Without byPrice a code has one entry, whose quantities grow and whose
// labour rates are averaged. With byPrice a code may have several entries under consecutive
// numbers, and a new one is opened when the prices differ from those of the last.
bool CcNorma::CalcPotreb(CcResCalc* target, bool byPrice)
{
    // Base letter 0 marks a target not yet set up. Once it has a letter, later norms added to it
    // leave its parameters and price types alone.
    if (target->GetBaseType().GetLetter() == 0 && Smeta) {
        Smeta->CopyParamsToResCalc(*target);
        target->GetDefPriceTypes() = Smeta->GetDefPriceTypes();
        target->SetResourcePriceTypes(Smeta->GetResourcePriceTypes());
    }
    const bool own = IsResourceLike();
    const KindLetters kinds(GetDefPriceTypes());
    const long double a46 = GetNachislenieView(46).GetValue();
    const bool marksOwn = opr(5) == '2'; // determinant test 5050
    const long double quantity = GetValue(-10), quantity5 = GetValue(-5);
    // The lines are apart in memory and seldom in the cache: each is asked
    // for four lines ahead, its split code's bytes three lines ahead and the
    // index's slot of its code two lines ahead.
    const int count = mResources.Count();
    std::size_t hashes[3] = {}; // of the codes of the line and the two after it
    const auto ahead = [&](int i) {
        if (i + 4 < count)
            mResources.Get(i + 4).PrefetchForRequirement();
        if (i + 3 < count)
            mResources.Get(i + 3).PrefetchSplitText();
        if (i + 2 < count)
            hashes[(i + 2) % 3] = target->PrefetchPotrebSums(mResources.Get(i + 2).GetKodSplit());
    };
    for (int i = 0; i < 4 && i < count; ++i)
        mResources.Get(i).PrefetchForRequirement();
    for (int i = 0; i < 3 && i < count; ++i)
        mResources.Get(i).PrefetchSplitText();
    for (int i = -2; i < 0; ++i)
        ahead(i);
    for (int i = 0; i < count; ++i) {
        // Must stay ahead of the checks that skip a line, or the hash of the line two further on
        // would be missing.
        ahead(i);
        const CcResource& line = mResources.Get(i);
        if (line.IsRequirementExcluded() || !line.IsIncluded())
            continue;
        const CcKodSplit& split = line.GetKodSplit();
        long double p = line.GetValue(-10) * quantity;
        long double s = line.GetValue(-5) * quantity5;
        // Accrual 46 is a percentage and 100 changes nothing; at 150 a quantity of 4 becomes 6.
        if (a46 != 100) {
            p = p * a46 * 0.01L;
            s = s * a46 * 0.01L;
        }
        if (p == 0)
            continue;
        const LineKind kind = kinds.Of(line);
        // The line that stands for a resource-like norm itself; it is priced from the norm's unit
        // prices instead of its own.
        const bool ownLine = own && line.IsKod(Kod);
        long double labour1 = 0, labour2 = 0;
        // Worked out before the entry is looked up, because the average, the price comparison and
        // a new entry all need them.
        if (!ownLine && kind == LineKind::Labour) {
            labour1 = line.Round(line.GetUnitPrices(1).GetValue(1), 1003, 1);
            labour2 = line.Round(line.GetUnitPrices(2).GetValue(1), 1014, 2);
        }
        // The prices of a new entry.
        const auto price = [&](CcResource& e) {
            CcPrices& e1 = e.EditCalcPrices(1);
            CcPrices& e2 = e.EditCalcPrices(2);
            // For the norm's own machine line, unit components 3 and 4 become price components 1
            // and 2 of the entry. The norm's own line of a labour or other kind gets no prices at
            // all.
            if (ownLine && kind == LineKind::Machine) {
                takeThree(e1, GetUnitPrices(1), 3, 4);
                takeThree(e2, GetUnitPrices(2), 3, 4);
                // Component 10 of level 2 falls back to that of level 1 when it is 0.
                if (e2.GetValue(10) == 0)
                    e2.SetValue(10, GetUnitPrices(1).GetValue(10));
            } else if (ownLine && kind == LineKind::Material) {
                e1.SetValue(1, GetUnitPrices(1).GetValue(5));
                e2.SetValue(1, GetUnitPrices(2).GetValue(5));
                if (!byPrice) {
                    e1.SetValue(2, GetUnitPrices(1).GetValue(4));
                    e2.SetValue(2, GetUnitPrices(2).GetValue(4));
                }
            } else if (!ownLine && kind == LineKind::Labour) {
                e1.SetValue(1, labour1);
                e2.SetValue(1, labour2);
            } else if (!ownLine) {
                const CcPrices& s1 = line.GetSourcePrices(1);
                takeThree(e1, s1, 1, 2);
                takeThree(e2, line.GetSourcePrices(2), 1, 2);
                if (kind == LineKind::Material)
                    e1.SetValue(6, s1.GetValue(6));
                if (e2.GetValue(10) == 0)
                    e2.SetValue(10, s1.GetValue(10));
            }
        };
        if (!byPrice) {
            CcResCalc::PotrebSums sums;
            CcResource* entry = target->LoadPotrebSums(split, hashes[i % 3], sums);
            if (!entry) {
                if (!target->HasPriceType(split))
                    continue;
                CcResource& fresh = target->SetResource(split, line);
                fresh.ClearPriceSets();
                // The new entry starts with quantity 0, and the line's amounts are then added by
                // the same steps as for an existing entry.
                fresh.SetValue(0, -1);
                price(fresh);
                entry = target->LoadPotrebSums(split, hashes[i % 3], sums);
            }
            // As the entry rounds: level 0 is its own level.
            const auto round = [&](long double value, short code, unsigned char level) {
                return target->RoundFast(value, code, level ? level : sums.level, false);
            };
            const long double h = sums.quantity;
            // Average weighted by quantity, where h is the quantity before this line: 10 at 200
            // and 5 at 230 give 3150 / 15 = 210. The test keeps a negative p that cancels h from
            // dividing by zero.
            if (kind == LineKind::Labour && h + p != 0) {
                sums.rate1 = round((sums.rate1 * h + labour1 * p) / (h + p), 1003, 1);
                sums.rate2 = round((sums.rate2 * h + labour2 * p) / (h + p), 1003, 2);
                sums.rates = true;
            }
            sums.quantity = round(p + h, 1001, 0);
            sums.quantity2 = round(s + sums.quantity2, 1001, 0);
            target->StorePotrebSums(*entry, sums);
            if (ownLine && marksOwn)
                entry->SetCountedInPotreb(true);
            continue;
        }
        // The walk by price reads the entries.
        target->ClosePotrebBatch();
        if (!target->HasPriceType(split))
            continue;
        // Steps through the consecutive numbers of this code; afterwards key is the first free
        // number and last the entry before it. The mark spreads forward: after a marked entry the
        // later ones, and a new one, are marked too.
        CcKodSplit key = split;
        bool mark = ownLine && marksOwn;
        CcResource* last = nullptr;
        while (CcResource* held = target->Find(key)) {
            if (held->IsCountedInPotreb())
                mark = true;
            else if (mark)
                held->SetCountedInPotreb(true);
            last = held;
            key.SetNumber(key.GetNumber() + 1);
        }
        if (last) {
            // Price 1 of both levels as the new entry would take it: at the
            // last entry's prices the line is merged into it at once.
            long double p1 = 0, p2 = 0;
            if (ownLine && kind == LineKind::Machine) {
                p1 = GetUnitPrices(1).GetValue(3);
                p2 = GetUnitPrices(2).GetValue(3);
            } else if (ownLine && kind == LineKind::Material) {
                p1 = GetUnitPrices(1).GetValue(5);
                p2 = GetUnitPrices(2).GetValue(5);
            } else if (!ownLine && kind == LineKind::Labour) {
                p1 = labour1;
                p2 = labour2;
            } else if (!ownLine) {
                p1 = line.GetSourcePrices(1).GetValue(1);
                p2 = line.GetSourcePrices(2).GetValue(1);
            }
            // Only the last entry is compared, and exactly, on price 1 of both levels. Lines
            // priced 100, 120 and 100 thus make three entries.
            if (last->GetCalcPrices(1).GetValue(1) == p1 && last->GetCalcPrices(2).GetValue(1) == p2) {
                last->SetValue(line.Round(last->GetValue(-10) + p, 1001, 0), -1);
                last->SetValue(line.Round(last->GetValue(-5) + s, 1001, 0), -5);
                continue;
            }
        }
        CcResource& e = target->SetResource(key, line);
        // Clearing comes before pricing, since price() sets only some components and for some
        // lines none.
        e.ClearPriceSets();
        e.SetValue(p, -1);
        e.SetValue(s, -5);
        if (mark)
            e.SetCountedInPotreb(true);
        price(e);
    }
    return true;
}

} // namespace LocalSmetaCalculation
