/*
 * Compares the resources that a range of norms uses in two editions of the base. Pass walks one
 * edition and collects its resources in a map keyed by code bytes. BuildVypuskDopVyborkaResurs
 * runs it on the open base, then on the previous edition, each with a reader that is gone before
 * the next step, and merges the two maps into one tree of Add, Change and Delete entries. If
 * either pass fails or is cancelled there is no tree, and the command ends without issuing
 * anything.
 */
#include "reports/issue/sample/TForm1VypuskDopVyborkaResurs.h"

#include "comparison/ComparisonDialogPort.h"
#include "comparison/TForm1CompareResursParty.h"
#include "comparison/TForm1VypuskDopTableZamenaResurs.h"
#include "contents/WKnigaIDCodes.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "regions/model/RayonScope.h"
#include "reports/issue/sample/ResourceSample.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"
#include "reports/library/tree/ResourceSample.h"
#include "secondbase/WNormBase.h"

#include <cmath>
#include <map>

namespace {

using reporttree::SampleResurs;

// The closed labour, material and machine rows.
bool Compared(const QString& code)
{
    return !code.isEmpty() && (WResurs::IsTrud(code) || WResurs::IsMaterial(code) || WResurs::IsMashina(code)) &&
           WResurs::StartsWithUpperRus(code);
}

// Neither price list may be empty, since front() is read unchecked; ReadResurs gives each resource
// one entry. With equal C1 but C2 of 10.0 and 10.5, a machine differs and a material does not.
bool PricesDiffer(const QString& code, const SampleResurs& a, const SampleResurs& b)
{
    const auto differ = [](long double x, long double y) { return std::fabs(double(x) - double(y)) > 1e-8; };
    const reporttree::SamplePrice& p = a.prices.front();
    const reporttree::SamplePrice& q = b.prices.front();
    if (WResurs::IsMashina(code))
        return differ(p.c1, q.c1) || differ(p.c2, q.c2);
    return differ(p.c1, q.c1);
}

using Resources = std::map<QByteArray, SampleResurs>; // by the code's 1251 bytes

// The resource position current in the reader, priced in its region.
SampleResurs ReadResurs(WNormBase& base, const QString& code, bool ownTexts)
{
    SampleResurs r;
    r.code = code;
    r.codeSrc = base.GetSrcNorma();
    r.codeAlt = base.GetAltNorma();
    // With ownTexts the name and unit come straight from the current position. Without it they are
    // looked up by the position's key, and the name lookup also yields the key under which the
    // unit is then read.
    if (ownTexts) {
        r.name = base.GetNamePoz();
        r.edIzm = base.GetEdIzmPoz();
    } else {
        QByteArray kei;
        bool found = false;
        r.name = base.GetPositionNaim(base.CurrentKey(), kei, found);
        r.edIzm = base.GetEdIzm(kei);
    }
    WNormBase::CenaArray values{};
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    // The call fills the whole price array, two more sums and four texts; C1 and C2 are all that
    // the comparison and the tree take from it.
    base.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    r.prices = {{reporttree::SamplePriceValue(values[WNormBase::kCena1]),
                 reporttree::SamplePriceValue(values[WNormBase::kCena2])}};
    return r;
}

// One pass: the norms of the range (not basket positions), their compared
// rows, each code read once. False when cancelled.
bool Pass(WNormBase& base, const std::function<bool(const PositionKey&)>& inRange, bool ownTexts, Resources& out)
{
    std::vector<WNormBase::stRV> rows;
    const auto kept = [&](const PositionKey& key) { return inRange(key) && base.GetStatusPoz().trimmed() != u"К"; };
    return zamena::WalkRange(base, kept, [&](const PositionKey& key) {
        // The buffer is shared by all norms of the walk, so it is emptied before each one.
        rows.clear();
        base.ReadResursParty(key, rows, false, false);
        for (const WNormBase::stRV& row : rows) {
            if (!Compared(row.Kod))
                continue;
            const QByteArray code = CodePage::toAnsi(row.Kod);
            // The first norm that brings a code fixes its entry, and later ones skip the lookup. A
            // code whose position was not found is not stored, so it is looked up again with each
            // norm that uses it.
            if (out.count(code))
                continue;
            // The stored key is cut by bytes: one for the type, then three parts of three bytes at
            // offsets 1, 4 and 7. FindPoz also moves the reader to the resource's position, from
            // which ReadResurs reads; the norm's rows are already in the vector, so the loop does
            // not depend on where the reader stands.
            const QByteArray stored = StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ);
            // A resource without a position of its own is not in this base.
            if (!base.FindPoz(PositionKey(stored.left(1), stored.mid(1, 3), stored.mid(4, 3), stored.mid(7, 3))))
                continue;
            out.emplace(code, ReadResurs(base, row.Kod, ownTexts));
        }
    });
}

} // namespace

std::unique_ptr<CcReportElement> TForm1VypuskDopVyborkaResurs::BuildVypuskDopVyborkaResurs(const zamena::Choice& choice,
                                                                                           const SecondBase& previous)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const RegionState::sRayon current = PartOf<RegionState>(f).CurRayon;
    if (!state.CommonDll)
        return nullptr;
    const SbornikState::tSbornik sbornik = PartOf<SbornikState>(f).CurSbornik;
    // The same choice becomes a separate filter for each edition, because the codes are built from
    // that edition's own TipNB.
    const auto rangeOf = [&](const WKnigaIDCodes& codes) {
        return zamena::RangeFilter(choice, codes, sbornik.TIP, sbornik.SBOR);
    };

    Resources mine, theirs;
    {
        WNormBase base(f);
        base.SetInstall(state.Install);
        base.SetRayon(current.RAYON, current.RAYON_X, current.POYAS, QString());
        if (!base.Open())
            return nullptr;
        const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
        // The open base takes the looked-up names and units, the previous edition below the texts
        // of its own positions.
        if (!Pass(base, rangeOf(codes), false, mine))
            return nullptr;
    }
    {
        WNormBase base(f);
        base.SetPath(previous.base.PathNB, previous.base.TipNB, previous.base.PathDop);
        // The previous edition is read in the region chosen for it, which need not be the window's
        // current one.
        base.SetRayon(previous.rayon.RAYON, previous.rayon.RAYON_X, previous.rayon.POYAS, QString());
        if (!base.Open())
            return nullptr;
        const WKnigaIDCodes codes(*state.CommonDll, previous.base.TipNB);
        if (!Pass(base, rangeOf(codes), true, theirs))
            return nullptr;
    }

    auto root = std::make_unique<CcReportElement>();
    reporttree::AddSampleRayons(*root, resource_sample::SampleRayons(f, {current}));
    for (const auto& [code, r] : mine) {
        // The tree follows the byte order of the codes, with deletions after all additions and
        // changes. A resource found in both editions with the same unit, name and prices adds
        // nothing, and a difference in codeSrc or codeAlt alone does not make it a change.
        const auto there = theirs.find(code);
        if (there == theirs.end())
            reporttree::AddSampleResurs(*root, r, QStringLiteral("Add"));
        else if (r.edIzm != there->second.edIzm || r.name != there->second.name ||
                 PricesDiffer(r.code, r, there->second))
            reporttree::AddSampleResurs(*root, r, QStringLiteral("Change"));
    }
    // The pair is taken by value, so clearing the prices leaves the map as it was.
    for (auto [code, r] : theirs)
        if (!mine.count(code)) {
            // A deleted resource goes out without prices, since the ones read belong to the
            // previous edition.
            r.prices.clear();
            reporttree::AddSampleResurs(*root, r, QStringLiteral("Delete"));
        }
    // Issue sends this tree with the same template as the plain sample; the attribute marks it as
    // additions.
    root->SetAttribute(QStringLiteral("IsAddon"), QStringLiteral("1"));
    return root;
}

int TForm1VypuskDopVyborkaResurs::DopVyborkaResursNewItem1Click(ComparisonDialogPort& dialogs)
{
    TForm1& f = m_form;
    SecondBase previous;
    zamena::Choice choice;
    if (!TForm1VypuskDopTableZamenaResurs::ChoosePreviousAndRange(
            f, dialogs, TForm1VypuskDopTableZamenaResurs::DialogParams(), previous, choice))
        return -1;
    std::unique_ptr<CcReportElement> root;
    {
        ui::BusyCursor busy;
        root = BuildVypuskDopVyborkaResurs(choice, previous);
    }
    if (!root)
        return -1;
    return TForm1VyborkaResurs::Issue(f, m_library, *root) ? 1 : 0;
}
