// The copy of a second base's norm: every norm of demo base M copied from
// it as a second base gives the copy the window's own copy command makes of
// the same base opened as the current one; the other base's folder stays
// byte for byte as it was, with or without a replacement history there; a
// norm of M pasted into demo base G carries its rows.

#include "secondbase/WNormBase.h"

#include "calculation/InstallCalculation.h"
#include "copypaste/ClosedRates.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PortTable.h"
#include "platform/dbf/Table.h"
#include "secondbase/SecondBaseFixture.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

using namespace testing_support;

namespace {

using Buffer = CopyPasteState::stCopyNorma;
using Rows = Buffer::Rows;

std::vector<std::pair<const char*, const Rows*>> groupsOf(const Buffer& b)
{
    return {{"o_poz", &b.OPoz},      {"n_poz", &b.NPoz},      {"r_poz_c", &b.RPozC},      {"price", &b.ZPoz},
            {"r_zamena", &b.Zamena}, {"limit", &b.Limit},     {"ncs_cena", &b.NcsCenaNb}, {"ncs", &b.NcsNb},
            {"oborud", &b.Oborud},   {"prochie", &b.Prochie}, {"ResDeltK", &b.ResDeltK},  {"resursy", &b.Resursy}};
}

// The files added, removed or changed from `before` to `after`.
QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed << it.key();
    return changed;
}

class SecondBaseCopy : public DemoBaseFixture {
protected:
    void openWorkerOn(WNormBase& w, const QString& folder, const QString& type)
    {
        w.SetPath(folder, type, form->Install.PathDop);
        w.SetRayon(form->CurRayon.RAYON, form->CurRayon.RAYON_X, form->CurRayon.POYAS, QString());
        ASSERT_TRUE(w.Open());
    }
};

TEST_F(SecondBaseCopy, EveryNormOfDemoBaseMAsTheWindowCopiesIt)
{
    make('M');
    openInRegion(QStringLiteral("01"), 'e');
    WNormBase w(*form);
    openWorkerOn(w, form->Install.PathNB, form->Install.TipNB);
    std::map<std::string, int> filled;
    int norms = 0;
    for (const basegen::Position& p : plan.positions) {
        if (p.resources <= 0)
            continue;
        SCOPED_TRACE(p.code.toStdString());
        const PositionKey key = secondbase_test::plannedKey(p.key);
        ASSERT_TRUE(w.FindPoz(key));
        const Buffer copy = w.GetCopyNorma();
        Buffer window;
        ASSERT_TRUE(TForm1CopyNorma(*form).CopyNorma({key.tip, key.sbor, key.tabl, key.poz}, window));
        EXPECT_EQ(copy.Kod, window.Kod);
        EXPECT_EQ(copy.EdIzm, window.EdIzm);
        EXPECT_EQ(copy.SostavRabot, window.SostavRabot);
        EXPECT_EQ(copy.RashCount, window.RashCount);
        EXPECT_EQ(copy.RashWidth, window.RashWidth);
        EXPECT_EQ(copy.BaseDir, WString::AddBackslash(form->Install.PathNB));
        const auto mine = groupsOf(copy), theirs = groupsOf(window);
        for (size_t g = 0; g < mine.size(); ++g) {
            SCOPED_TRACE(mine[g].first);
            EXPECT_EQ(mine[g].second->Count, theirs[g].second->Count);
            EXPECT_EQ(mine[g].second->Fields, theirs[g].second->Fields);
            EXPECT_EQ(mine[g].second->Values, theirs[g].second->Values);
            filled[mine[g].first] += mine[g].second->Count > 0;
        }
        EXPECT_EQ(w.CopyNorma.Kod, copy.Kod) << "kept";
        ++norms;
    }
    EXPECT_GT(norms, 3);
    // The demo base's enlarged norms have rows in three of the Ukrup tables.
    for (const char* group : {"o_poz", "n_poz", "r_poz_c", "price", "limit", "ncs", "prochie"})
        EXPECT_GT(filled[group], 0) << group;

    // A position that is not there leaves the copy empty, its unit too.
    ASSERT_FALSE(w.FindPoz({"Z", "999", "999", "999"}));
    const Buffer none = w.GetCopyNorma();
    EXPECT_TRUE(none.EdIzm.isEmpty());
    for (const auto& [name, rows] : groupsOf(none))
        EXPECT_EQ(rows->Count, 0) << name;
    ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(plan.positions.back().key)));
    w.GetCopyNorma();
    w.ClearCopyNorma();
    EXPECT_TRUE(w.CopyNorma.EdIzm.isEmpty());
    for (const auto& [name, rows] : groupsOf(w.CopyNorma))
        EXPECT_EQ(rows->Count, 0) << name;
}

// Demo base M read as a second base beside demo base G: its folder is byte for
// byte as before, without a history file (none is made) and with one; a norm
// of M pasted into G under a free code of G carries its rows.
TEST_F(SecondBaseCopy, TheOtherBaseStaysAsItWasAndItsNormPastesIntoTheOpenBase)
{
    make('M');
    const QString other = root + QStringLiteral("/NB/DEMO_M");
    const QString history = other + QStringLiteral("/ZEN/r_zamena.dbf");
    std::vector<QByteArray> norms;
    for (const basegen::Position& p : plan.positions)
        if (p.resources > 0)
            norms.push_back(p.key);
    ASSERT_GT(norms.size(), 2u);
    make('G');
    openInRegion(QStringLiteral("01"), 'e');
    QString stored = form->Install.PathNB; // the other base's folder in the stored form
    stored.replace(QStringLiteral("DEMO_G"), QStringLiteral("DEMO_M"));
    ASSERT_NE(stored, form->Install.PathNB);
    QFile::remove(history);

    for (const bool withHistory : {false, true}) {
        SCOPED_TRACE(withHistory);
        if (withHistory) {
            // The open base's history, copied beside the other base's tables.
            const QString g = StoredPath::resolve(form->Install.PathNB + QStringLiteral("ZEN\\r_zamena.dbf"));
            ASSERT_TRUE(QFile::exists(g));
            ASSERT_TRUE(QFile::copy(g, history));
        }
        const QMap<QString, QByteArray> before = filesUnder(other);
        {
            WNormBase w(*form);
            openWorkerOn(w, stored, QStringLiteral("M"));
            if (HasFatalFailure())
                return;
            for (const QByteArray& key : norms) {
                ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(key)));
                EXPECT_GT(w.GetCopyNorma().RPozC.Count, 0);
            }
        }
        EXPECT_EQ(changedFiles(before, filesUnder(other)), QStringList());
        EXPECT_EQ(QFile::exists(history), withHistory);
    }

    // The paste into G of a norm of M.
    WNormBase w(*form);
    openWorkerOn(w, stored, QStringLiteral("M"));
    // An enlarged norm: its rows of the Ukrup tables go along.
    Buffer copy;
    for (const QByteArray& key : norms) {
        ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(key)));
        copy = w.GetCopyNorma();
        if (copy.Limit.Count > 0)
            break;
    }
    ASSERT_GT(copy.Limit.Count, 0);
    ASSERT_GT(copy.RPozC.Count, 0);
    const basegen::Position* norm = nullptr;
    // Pasted under a free code of an enlarged norm of G.
    for (const basegen::Position& p : plan.positions)
        if (p.resources > 0 && !norm && WResurs::IsKodU(p.code))
            norm = &p;
    ASSERT_NE(norm, nullptr);
    const QString code = freeCode(norm->code);
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(code, 'G', false, parts));
    InstallClosedRates(*world);
    TForm1PasteNorma paste(*form, view, *controls, {*navigator, part<PortTable>().Get<ClosedRates>()});
    ASSERT_TRUE(paste.PasteNormativ(copy, true, false, [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
        kod = code;
        key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
        return true;
    }));
    // What G now holds of the new position, read as the window's copy reads it.
    Buffer pasted;
    ASSERT_TRUE(TForm1CopyNorma(*form).CopyNorma({parts.tip, parts.sbor, parts.tabl, parts.poz}, pasted));
    EXPECT_EQ(pasted.OPoz.Count, copy.OPoz.Count);
    EXPECT_EQ(pasted.NPoz.Count > 0, copy.NPoz.Count > 0);
    EXPECT_GT(pasted.RPozC.Count, 0);
    EXPECT_EQ(pasted.ZPoz.Count, copy.ZPoz.Count);
    EXPECT_EQ(pasted.EdIzm, copy.EdIzm);
    const auto mine = groupsOf(copy), theirs = groupsOf(pasted);
    for (size_t g = 5; g < mine.size(); ++g)
        EXPECT_EQ(theirs[g].second->Count, mine[g].second->Count) << mine[g].first;
}

} // namespace
