// The resource part of a second base's positions: demo bases G, M and 4
// opened as second bases beside themselves opened as the current one give,
// norm by norm, the rows the window's reader gives (codes, names, units,
// consumptions, ID_RES, prices) and as many rows as its records hold;
// a record with a deleted slot and a "---" consumption, worked by hand.

#include "secondbase/WNormBase.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1ResursParty.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "secondbase/SecondBaseFixture.h"
#include "support/DemoBaseFixture.h"

#include <QFileInfo>

#include <set>

using namespace testing_support;

namespace {

// The filled slots of a norm's records in a base's r_poz_c.dbf (slots of
// `width` bytes, an empty one beginning with a blank).
int storedLines(const QString& file, const QByteArray& norm, int width)
{
    dbf::Table t;
    t.SetDatabaseName(QFileInfo(file).absolutePath());
    t.SetTableName(QFileInfo(file).fileName());
    t.Open();
    int lines = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (StoredKey(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                      t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()) != norm)
            continue;
        const QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(6 * width, ' ');
        for (int s = 0; s < 6; ++s)
            lines += kod[s * width] != ' ';
    }
    t.Close();
    return lines;
}

class SecondBaseResursPart : public secondbase_test::SecondBaseFixture {
protected:
    struct Seen {
        int rows = 0, named = 0, priced = 0, project = 0, identified = 0, lowerLetter = 0, units = 0, open = 0;
        // The brief rows' numbers of their lower-cased codes and of their
        // names, and back: equal numbers for equal texts only.
        QHash<QString, uint32_t> numberOf;
        QHash<uint32_t, QString> textOf;
    };

    // One number a text, one text a number.
    static void expectNumbered(Seen& seen, const QString& text, uint32_t number)
    {
        SCOPED_TRACE(text.toStdString());
        EXPECT_NE(number, 0u);
        EXPECT_EQ(seen.numberOf.value(text, number), number);
        EXPECT_EQ(seen.textOf.value(number, text), text);
        seen.numberOf.insert(text, number);
        seen.textOf.insert(number, text);
    }

    // The worker's rows of a norm against the window's reader of the same
    // norm; `readsInBrief`: whether the worker reads it in brief.
    void compareNorm(WNormBase& w, const PositionKey& key, Seen& seen, bool readsInBrief)
    {
        ASSERT_TRUE(w.FindPoz(key));
        std::vector<WNormBase::stRV> rows;
        rows.resize(3); // emptied first
        EXPECT_TRUE(w.GetResursyPoz(rows, true, true));
        TForm1ResursParty(*form).ReadResursParty(key, false, true, true);
        const std::vector<PositionRecords::RV>& window = form->ResursRows2;
        ASSERT_EQ(rows.size(), window.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(window[i].Kod.toStdString());
            const WNormBase::stRV& r = rows[i];
            const PositionRecords::RV& v = window[i];
            EXPECT_EQ(r.Nomer, int(i));
            EXPECT_EQ(r.Kod, v.Kod);
            EXPECT_EQ(r.Naim, v.Naim);
            EXPECT_EQ(r.EdIzm, v.EdIzm);
            EXPECT_EQ(CodePage::fromOem(r.KEI), v.R_KEI);
            EXPECT_EQ(CodePage::fromOem(r.ID_RES), v.ID_RES);
            EXPECT_EQ(r.TIP, v.TIP);
            EXPECT_EQ(r.SBOR, v.SBOR);
            EXPECT_EQ(r.TABL, v.TABL);
            EXPECT_EQ(r.POZ, v.POZ);
            EXPECT_EQ(double(r.Rash), double(v.Rashod));
            EXPECT_EQ(r.sRash, v.RashodText);
            EXPECT_NEAR(double(r.Cena1), double(v.Cena1), 0.0051);
            EXPECT_NEAR(double(r.Cena2), double(v.Cena2), 0.0051);
            EXPECT_EQ(double(r.Trud4), double(v.TRUD_4));
            EXPECT_FALSE(r.bMark);
            seen.named += !r.Naim.trimmed().isEmpty();
            seen.priced += r.Cena1 > 0;
            seen.project += r.sRash == u"П";
            seen.identified += !r.ID_RES.trimmed().isEmpty();
            seen.lowerLetter += r.TIP != UpperLetter(r.TIP);
            seen.units += !r.EdIzm.isEmpty();
        }
        seen.rows += int(rows.size());

        // The open resources alone (codes а-я), in order, each as read whole.
        std::vector<WNormBase::stRV> open;
        w.ReadResursParty(w.CurrentKey(), open, true, true, true);
        size_t o = 0;
        for (const PositionRecords::RV& v : window) {
            if (v.Kod.isEmpty() || v.Kod[0] < u'а' || v.Kod[0] > u'я')
                continue;
            ASSERT_LT(o, open.size());
            SCOPED_TRACE(v.Kod.toStdString());
            EXPECT_EQ(open[o].Kod, v.Kod);
            EXPECT_EQ(open[o].Naim, v.Naim);
            EXPECT_EQ(open[o].EdIzm, v.EdIzm);
            EXPECT_EQ(CodePage::fromOem(open[o].ID_RES), v.ID_RES);
            EXPECT_EQ(open[o].SBOR, v.SBOR);
            EXPECT_EQ(open[o].sRash, v.RashodText);
            EXPECT_NEAR(double(open[o].Cena1), double(v.Cena1), 0.0051);
            EXPECT_NEAR(double(open[o].Cena2), double(v.Cena2), 0.0051);
            ++o;
        }
        EXPECT_EQ(o, open.size());
        seen.open += int(o);

        // In brief: the same rows, code and unit as the matching of parts
        // takes them (lower-cased; the unit trimmed); none in a base of type "M".
        std::vector<WNormBase::BriefRow> brief;
        const bool said = w.ReadResursBrief(key, brief);
        if (!readsInBrief) {
            EXPECT_FALSE(said);
            return;
        }
        EXPECT_TRUE(said);
        ASSERT_EQ(brief.size(), window.size());
        for (size_t i = 0; i < brief.size(); ++i) {
            EXPECT_EQ(w.BriefKodLower(brief[i]), window[i].Kod.toLower());
            EXPECT_EQ(w.BriefKodHash(brief[i]), qHash(window[i].Kod.toLower()));
            EXPECT_EQ(w.BriefUnitKey(brief[i]), window[i].EdIzm.trimmed().toLower());
            EXPECT_EQ(double(brief[i].rash), double(window[i].Rashod));
            EXPECT_EQ(brief[i].RashText(), window[i].RashodText);
            EXPECT_EQ(w.BriefKod(brief[i]), window[i].Kod);
            EXPECT_EQ(w.BriefUnit(brief[i]), window[i].EdIzm);
            const PositionKey parts = w.BriefParts(brief[i]);
            EXPECT_EQ(parts.tip, window[i].TIP);
            EXPECT_EQ(parts.sbor, window[i].SBOR);
            EXPECT_EQ(parts.tabl, window[i].TABL);
            EXPECT_EQ(parts.poz, window[i].POZ);
            EXPECT_EQ(w.BriefNaim(brief[i]), window[i].Naim);
            EXPECT_EQ(brief[i].open, !window[i].Kod.isEmpty() && window[i].Kod[0] >= u'а' && window[i].Kod[0] <= u'я');
            EXPECT_TRUE(brief[i].Id().isEmpty()) << "no ID_RES unless asked for";
            expectNumbered(seen, window[i].Kod.toLower(), brief[i].kodLower);
            expectNumbered(seen, window[i].EdIzm.trimmed().toLower(), brief[i].unitKey);
            expectNumbered(seen, window[i].Kod.trimmed(), brief[i].kodTrimmed);
            expectNumbered(seen, window[i].Naim, brief[i].naim);
            expectNumbered(seen, window[i].EdIzm, brief[i].unit);
        }
        std::vector<WNormBase::BriefRow> withIds;
        ASSERT_TRUE(w.ReadResursBrief(key, withIds, true));
        ASSERT_EQ(withIds.size(), window.size());
        for (size_t i = 0; i < withIds.size(); ++i) {
            EXPECT_EQ(CodePage::fromOem(withIds[i].Id()), window[i].ID_RES);
            EXPECT_EQ(withIds[i].RashText(), window[i].RashodText);
        }
    }

    void compareEveryNorm(char kind)
    {
        openCurrent(kind);
        // The brief read is for bases without a resource book.
        dropResourceBook();
        WNormBase w(*form);
        openWorker(w);
        if (HasFatalFailure())
            return;
        Seen seen;
        int norms = 0;
        for (const basegen::Position& p : plan.positions) {
            if (p.resources <= 0)
                continue;
            SCOPED_TRACE(p.code.toStdString());
            compareNorm(w, secondbase_test::plannedKey(p.key), seen, kind != 'M');
            // As many rows as the generator drew resources for the norm (kind
            // "G" leaves its equipment lines out; kind "4" adds its material
            // line С1), as its records hold.
            std::vector<WNormBase::stRV> codes;
            w.GetResursyPoz(codes, false, false);
            const int lines =
                storedLines(root + QStringLiteral("/NB/DEMO_%1/ZEN/r_poz_c.dbf").arg(QChar::fromLatin1(kind)), p.key,
                            kind == '4' ? 4 : 10);
            EXPECT_EQ(int(codes.size()), lines);
            if (kind == 'G')
                EXPECT_LE(lines, p.resources);
            else
                EXPECT_EQ(lines, p.resources + (kind == '4' ? 1 : 0));
            for (const WNormBase::stRV& r : codes) {
                EXPECT_TRUE(r.Naim.isEmpty());
                if (!(kind == 'M' && (r.TIP == CodePage::toOem(QStringLiteral("о")) ||
                                      r.TIP == CodePage::toOem(QStringLiteral("О"))))) {
                    EXPECT_TRUE(r.KEI.isEmpty()) << "no unit without names";
                }
            }
            ++norms;
        }
        EXPECT_GT(norms, 3);
        EXPECT_GT(seen.rows, norms);
        EXPECT_GT(seen.named, seen.rows / 2);
        EXPECT_GT(seen.priced, 0);
        EXPECT_GT(seen.units, seen.rows / 2);
        EXPECT_GT(seen.open, 0);
        EXPECT_LT(seen.open, seen.rows) << "closed resources too";
        if (kind != '4') {
            EXPECT_GT(seen.project, 0) << "a \"---\" consumption";
            EXPECT_GT(seen.lowerLetter, 0) << "an open resource, named through its upper-case letter";
        }
    }
};

TEST_F(SecondBaseResursPart, OfDemoBaseG)
{
    compareEveryNorm('G');
}

TEST_F(SecondBaseResursPart, OfDemoBaseM)
{
    compareEveryNorm('M');
}

TEST_F(SecondBaseResursPart, OfDemoBase4)
{
    compareEveryNorm('4');
}

// Base G with its extended resource book, which has rows of every norm,
// changed by hand: the rows of all but the first ten norms moved to a norm
// that is not there, the name of the first row changed. The norms the book
// has rows of are not read in brief, every other is, as without the book;
// the worker names that row as the book does, as the window's reader does.
TEST_F(SecondBaseResursPart, TheResourceBookNamesItsRowsAndKeepsItsNormsOutOfTheBriefRead)
{
    make('G');
    const QString file = root + QStringLiteral("/NB/DEMO_G/resursy.dbf");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString renamed = QStringLiteral("Песок из книги ресурсов");
    std::set<QByteArray> bookNorms;
    QByteArray renamedNorm, renamedResurs, renamedId;
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        const auto key = [&t](const char* tip, const char* sbor, const char* tabl, const char* poz) {
            return StoredKey(t.FieldByName(tip).AsString(), t.FieldByName(sbor).AsString(),
                             t.FieldByName(tabl).AsString(), t.FieldByName(poz).AsString());
        };
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray norm = key("TIP", "SBOR", "TABL", "POZ");
            if (bookNorms.size() == 10 && !bookNorms.count(norm)) {
                t.Edit();
                t.FieldByName("POZ").SetAsString(QByteArray(3, '\xfe'));
                t.Post();
                continue;
            }
            bookNorms.insert(norm);
            if (!renamedNorm.isEmpty())
                continue;
            renamedNorm = key("TIP", "SBOR", "TABL", "POZ");
            renamedResurs = key("TIP_RES", "SBOR_RES", "TABL_RES", "POZ_RES");
            renamedId = t.FieldByName("ID_RES").AsString();
            t.Edit();
            t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(renamed));
            t.FieldByName("NAIM_W1").SetAsString(QByteArray());
            t.Post();
        }
        t.Close();
    }
    ASSERT_FALSE(renamedNorm.isEmpty());
    ASSERT_EQ(bookNorms.size(), 10u);
    openInRegion(QStringLiteral("01"), 'e');
    WNormBase w(*form);
    openWorker(w);
    Seen seen;
    int inBrief = 0, whole = 0;
    for (const basegen::Position& p : plan.positions) {
        if (p.resources <= 0)
            continue;
        SCOPED_TRACE(p.code.toStdString());
        const bool listed = bookNorms.count(p.key) > 0;
        compareNorm(w, secondbase_test::plannedKey(p.key), seen, !listed);
        ++(listed ? whole : inBrief);
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(inBrief, whole);

    ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(renamedNorm)));
    std::vector<WNormBase::stRV> rows;
    w.GetResursyPoz(rows, false, true);
    int named = 0;
    for (const WNormBase::stRV& r : rows)
        if (StoredKey(r.TIP, r.SBOR, r.TABL, r.POZ) == renamedResurs && r.ID_RES.trimmed() == renamedId.trimmed()) {
            EXPECT_EQ(r.Naim, renamed);
            ++named;
        } else {
            EXPECT_NE(r.Naim, renamed);
        }
    EXPECT_EQ(named, 1);
}

// Two readers of one base number their brief rows' texts alike once one
// shares the other's numbering, and only then say so.
TEST_F(SecondBaseResursPart, ReadersSharingTheirNumberingNumberEqualTextsAlike)
{
    openCurrent('G');
    dropResourceBook();
    WNormBase first(*form), second(*form);
    openWorker(first);
    openWorker(second);
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.resources >= 6 && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    const PositionKey key = secondbase_test::plannedKey(norm->key);
    std::vector<WNormBase::BriefRow> a, b;
    // The second numbers other texts first.
    for (const basegen::Position& p : plan.positions)
        if (p.resources > 0 && &p != norm)
            ASSERT_TRUE(second.ReadResursBrief(secondbase_test::plannedKey(p.key), b));
    EXPECT_FALSE(second.SharesBriefTexts(first));
    second.ShareBriefTexts(first);
    EXPECT_TRUE(second.SharesBriefTexts(first));
    EXPECT_TRUE(first.SharesBriefTexts(second));
    ASSERT_TRUE(first.ReadResursBrief(key, a));
    ASSERT_TRUE(second.ReadResursBrief(key, b));
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 6u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kodLower, b[i].kodLower);
        EXPECT_EQ(a[i].unitKey, b[i].unitKey);
        EXPECT_EQ(a[i].naim, b[i].naim);
        EXPECT_EQ(a[i].unit, b[i].unit);
        EXPECT_EQ(a[i].kodTrimmed, b[i].kodTrimmed);
    }
}

// The first record (six slots filled) of a norm of six lines or more,
// changed by hand: slot 2 deleted (20 11 11 ...), slot 1's consumption "---".
// The norm reads one row less, the first "П" with 0, the second the
// record's third slot.
TEST_F(SecondBaseResursPart, ADeletedSlotGivesNoRowAndAProjectConsumptionReadsП)
{
    make('G');
    dropResourceBook();
    const QString file = root + QStringLiteral("/NB/DEMO_G/ZEN/r_poz_c.dbf");
    ASSERT_TRUE(QFileInfo::exists(file));
    const basegen::Position* norm = nullptr;
    int lines = 0;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && !norm && (lines = storedLines(file, p.key, 10)) >= 6)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    QByteArray thirdSlot;
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        bool done = false;
        for (t.First(); !t.Eof() && !done; t.Next()) {
            const QByteArray key = StoredKey(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                             t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
            if (key != norm->key)
                continue;
            t.Edit();
            dbf::Field& kod = t.FieldByName("KOD");
            QByteArray k = kod.AsString().leftJustified(60, ' ');
            thirdSlot = k.mid(20, 10);
            k.replace(10, 10, QByteArray(" ") + QByteArray(9, '\x11'));
            kod.SetAsString(k);
            dbf::Field& rash = t.FieldByName("RASH_6");
            QByteArray r = rash.AsString().leftJustified(rash.Size(), ' ');
            const int w = rash.Size() / 6;
            // "---" packed two characters a byte as the library packs it.
            QByteArray packed = form->CommonDll->Upacks_u(QByteArray("---").leftJustified(2 * w, ' '));
            r.replace(0, w, packed.left(w));
            rash.SetAsString(r);
            t.Post();
            done = true;
        }
        t.Close();
        ASSERT_TRUE(done);
    }
    openInRegion(QStringLiteral("01"), 'e');
    WNormBase w(*form);
    openWorker(w);
    ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(norm->key)));
    std::vector<WNormBase::stRV> rows;
    w.GetResursyPoz(rows, true, true);
    ASSERT_EQ(int(rows.size()), lines - 1);
    EXPECT_EQ(rows[0].sRash, QStringLiteral("П"));
    EXPECT_EQ(double(rows[0].Rash), 0.0);
    EXPECT_EQ(rows[1].TIP + rows[1].SBOR + rows[1].TABL + rows[1].POZ, thirdSlot);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Nomer, int(i));
    Seen seen;
    compareNorm(w, secondbase_test::plannedKey(norm->key), seen, 'G');
}

TEST_F(SecondBaseResursPart, LayoutAndUnitLookUps)
{
    openCurrent('G');
    WNormBase w(*form);
    std::vector<WNormBase::stRV> rows(2);
    EXPECT_TRUE(w.GetResursyPoz(rows, true, true)) << "not open";
    EXPECT_TRUE(rows.empty());
    openWorker(w);
    // r_poz_c.dbf of the generator: RASH_6, six slots.
    EXPECT_EQ(w.GetRashFieldName(), QByteArray("RASH_6"));
    EXPECT_EQ(w.GetRashCount(), 6);
    EXPECT_TRUE(w.GetEdIzm("!").isEmpty());
    EXPECT_TRUE(w.GetEdIzm("~~").isEmpty());
    for (const QByteArray& id : {QByteArray(), QByteArray(" "), QByteArray("  "), QByteArray("\x11\x11")})
        EXPECT_TRUE(WNormBase::IsEmptyIdRes(id));
    EXPECT_FALSE(WNormBase::IsEmptyIdRes("01"));
    QByteArray kei;
    bool found = true;
    EXPECT_EQ(w.GetPositionNaim({"Z", "999", "999", "999"}, kei, found), QStringLiteral(" "));
    EXPECT_FALSE(found);
    EXPECT_TRUE(kei.isEmpty());
}

} // namespace
