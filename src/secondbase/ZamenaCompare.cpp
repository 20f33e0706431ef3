/*
 * Turns the two histories of a position into lists of chains and pairs them off. Records pass from
 * GetZamenaPoz through side, which normalises each end and looks it up in its own base, to finish,
 * which drops or collapses a chain once the chain is complete. A consumption that cannot be read
 * is thrown from side and becomes a result in CompareZamenaPoz.
 */
#include "secondbase/ZamenaCompare.h"

#include "basefiles/PositionUnit.h"
#include "core/Commutils.h"
#include "core/ContinuedName.h"
#include "domain/KeyParts.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "secondbase/WNormBase.h"

#include <algorithm>
#include <exception>

namespace zamena {

namespace {

TResTzr side(const WZamenaResurs::End& end, const ResursLookup& base)
{
    TResTzr s;
    s.key = end.resurs.tip.trimmed().isEmpty() ? end.resurs : end.resurs.WithUpperTip();
    try {
        s.rash = CheckNumberStr(end.rash, QStringLiteral("0"), QStringLiteral("П"));
    } catch (const std::exception&) {
        throw NotComparable{end.rash};
    }
    // Without an exists function the flag stays false, and finish then drops the chain.
    if (base.exists)
        s.exists = base.exists(s.key);
    if (base.unit)
        s.unit = base.unit(s.key);
    return s;
}

void finish(Chain& chain, ChainList& list)
{
    if (chain.empty())
        return;
    const TResTzr& first = chain.front().old;
    const TResTzr& last = chain.back().added;
    // A 1 -> B 2 -> A 1 ends where it began and is dropped; A 1 -> B 2 -> A 3 is kept, as the
    // consumption differs. Resources between the two ends are not checked for existence.
    if (first != last && first.exists && last.exists) {
        CollapseChain(chain);
        list.push_back(std::move(chain));
    }
    chain.clear();
}

} // namespace

ResursLookup LookupIn(const OpenBase& base, OpenBase::Slot positions)
{
    const OpenBase* b = &base;
    // The lookup holds a pointer to the base, which must outlive it; the table is fetched anew at
    // each call.
    return {
        [b, positions](const PositionKey& key) {
            dbf::Table* t = b->Table(positions);
            if (!t || !t->Active() || key.IsEmpty())
                return false;
            TagScope tag(*t, QStringLiteral("TSTPR_IND"));
            return t->FindKey({key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz), growth::Letter(0)});
        },
        [b, positions](const PositionKey& key) { return GetKeiPoz(*b, positions, key); }};
}

ResursLookup LookupIn(WNormBase& base)
{
    WNormBase* b = &base;
    return {[b](const PositionKey& key) { return !key.IsEmpty() && b->FindPoz(key); },
            [b](const PositionKey& key) { return b->GetKeiPoz(key); }};
}

ChainList ReadReplaceChains(WZamenaResurs& history, const PositionKey& norm, const ResursLookup& base)
{
    ChainList list;
    std::vector<WZamenaResurs::stZamenaResurs> records;
    history.GetZamenaPoz(norm, records);
    Chain chain;
    QString previousId;
    bool started = false;
    // Only neighbouring records are grouped, so the records of one ID must come from GetZamenaPoz
    // in a row; an ID met again after another one would start a second chain.
    for (const WZamenaResurs::stZamenaResurs& r : records) {
        if (!started || r.ID != previousId) {
            finish(chain, list);
            previousId = r.ID;
            started = true;
        }
        chain.push_back({side(r.old, base), side(r.added, base)});
    }
    // No change of ID follows the last chain, so it is closed here.
    finish(chain, list);
    return list;
}

void CollapseChain(Chain& chain)
{
    if (chain.size() < 2)
        return;
    const auto sameOld = [&](const TReplaceRes& r) { return r.old == chain.front().old; };
    const auto sameNew = [&](const TReplaceRes& r) { return r.added == chain.front().added; };
    // A -> B, B -> C goes on to become A -> C, while A -> B, A -> C shares its old side and keeps
    // both records.
    if (std::all_of(chain.begin(), chain.end(), sameOld) || std::all_of(chain.begin(), chain.end(), sameNew))
        return;
    chain.front().added = chain.back().added;
    chain.resize(1);
}

bool EqualChains(const Chain& a, const Chain& b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 1)
        return a.front() == b.front();
    return std::all_of(a.begin(), a.end(),
                       [&](const TReplaceRes& r) { return std::find(b.begin(), b.end(), r) != b.end(); });
}

bool EqualChainLists(const ChainList& a, ChainList& b)
{
    if (a.size() != b.size())
        return false;
    for (const Chain& chain : a) {
        const auto partner = std::find_if(b.begin(), b.end(), [&](const Chain& c) { return EqualChains(chain, c); });
        if (partner == b.end())
            return false;
        // A matched chain is used up: {X, X} against {X, Y} differs, because the second X finds no
        // partner left.
        b.erase(partner);
    }
    return true;
}

Comparison CompareZamenaPoz(WZamenaResurs& current, const ResursLookup& currentBase, WZamenaResurs& other,
                            const ResursLookup& otherBase, const PositionKey& norm, QString& badRash)
{
    if (!current.IsOpen() || !other.IsOpen())
        return Comparison::Same;
    try {
        // The current history is read first, so if both hold an unreadable consumption, badRash
        // gets the one from current.
        const ChainList a = ReadReplaceChains(current, norm, currentBase);
        ChainList b = ReadReplaceChains(other, norm, otherBase);
        return EqualChainLists(a, b) ? Comparison::Same : Comparison::Different;
    } catch (const NotComparable& e) {
        badRash = e.rash;
        return Comparison::NotComparable;
    }
}

Comparison CompareZamenaPoz(WZamenaResurs& current, const ResursLookup& currentBase, WZamenaResurs& other,
                            const ResursLookup& otherBase, const PositionKey& norm)
{
    QString bad;
    return CompareZamenaPoz(current, currentBase, other, otherBase, norm, bad);
}

} // namespace zamena
