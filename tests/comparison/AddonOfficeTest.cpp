// The additions of "Выпуск" on demo base G against its generated previous
// edition (basegen::writeEdition: positions deleted, renamed, repriced, given
// another unit), written by the report library with the shipped templates
// and read back by LibreOffice (label libreoffice): the notices of materials
// and machines and the additions of unit rates and of GESN, each compared
// whole with the open base's tables in region 01 (tests/support/doccheck.py):
// every code of the open base it prints, with its name, unit and prices; the
// replacement tables and their additions against the base's history, planted
// or generated.

#include "OfficeConversion.h"
#include "ResursPartRows.h"

#include "comparison/TForm1CompareResursParty.h"
#include "comparison/TForm1PrintTableZamenaResurs.h"
#include "comparison/TForm1VypuskDopNorm.h"
#include "comparison/TForm1VypuskDopResurs.h"
#include "comparison/TForm1VypuskDopTableZamenaResurs.h"
#include "comparison/ZamenaRange.h"
#include "comparison/ZamenaTables.h"
#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "secondbase/WNormBase.h"
#include "support/DemoBaseFixture.h"
#include "support/DocCheck.h"
#include "support/PositionRows.h"
#include "support/RequiredTool.h"
#include "tools/EditionFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The trees are built here and printed by the test itself: no hand-over.
class UnusedLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement&, const QString&, const QString&, const QString&, const QString&,
                             const QString&) override
    {
        ADD_FAILURE() << "the tree was handed to the report library";
        return false;
    }
    bool CreateReportsFromDLL(const std::vector<const CcReportElement*>&, const QString&, const QString&,
                              const QString&, const QString&, const QString&, const QString&) override
    {
        ADD_FAILURE() << "the trees were handed to the report library";
        return false;
    }
};

class AddonOffice : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        prev = root + QStringLiteral("/NB/DEMO_G_PREV");
        changes = basegen::writeEdition(prev, root + QStringLiteral("/NB/DEMO_G"), 8);
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    // The previous edition in region 01.
    template <class Run> Run previous() const
    {
        Run r;
        r.pathNB = prev + u'/';
        r.tipNB = part<MainWindowState>().Install.TipNB;
        r.pathDop = part<MainWindowState>().Install.PathDop;
        r.rayon = r.rayonX = r.poyas = QStringLiteral("01");
        return r;
    }
    // The document of a tree by a template, converted to flat ODT.
    QString printed(CcReportElement& tree, const QString& templateName)
    {
        return flat({written(tree, templateName)}).value(0);
    }
    // The documents converted to flat ODT in one call, beside the first.
    QStringList flat(const QStringList& documents)
    {
        QString error;
        const QString folder = QFileInfo(documents.value(0)).absolutePath() + QStringLiteral("/flat");
        EXPECT_EQ(office::convert(documents, QStringLiteral("fodt"), folder, error).size(), documents.size())
            << error.toStdString();
        QStringList converted;
        for (const QString& d : documents)
            converted << folder + u'/' + QFileInfo(d).completeBaseName() + QStringLiteral(".fodt");
        return converted;
    }
    // The RTF document of a tree by a template.
    QString written(CcReportElement& tree, const QString& templateName)
    {
        const QString out = root + QStringLiteral("/DOC_") + QFileInfo(templateName).completeBaseName();
        const ReportFolders folders{
            QString(),    testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates"),
            templateName, QString(),
            out,          out};
        LinkedReportHost host;
        EXPECT_TRUE(CreateReportFromDLL(host, &tree, folders));
        const QStringList docs = QDir(out).entryList({QStringLiteral("*.rtf")}, QDir::Files);
        EXPECT_EQ(docs.size(), 1) << docs.join(u' ').toStdString();
        return QDir(out).filePath(docs.value(0));
    }
    // The checker's verdict, which must have read some codes, each with its
    // name; the rates the additions print without a code (their source code,
    // which demo base G does not have) are read by their names.
    void expectMatchesBase(const QString& document, bool namedRates)
    {
        const testing::AssertionResult checked =
            testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), document, {QStringLiteral("01")});
        ASSERT_TRUE(checked);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("codes (\\d+) names (\\d+) units \\1 "))
                                              .match(QString::fromUtf8(checked.message()));
        ASSERT_TRUE(m.hasMatch()) << checked.message();
        EXPECT_GT(m.captured(1).toInt(), 0);
        if (namedRates)
            EXPECT_GT(m.captured(2).toInt(), m.captured(1).toInt()) << checked.message();
        else
            EXPECT_EQ(m.captured(2).toInt(), m.captured(1).toInt()) << checked.message();
    }
    ui::ScriptedDesktop desktop;
    UnusedLibrary library;
    QString prev;
    QList<basegen::EditionChange> changes;
};

} // namespace

TEST_F(AddonOffice, TheNoticesOfMaterialsAndMachinesHoldWhatTheOpenBaseHolds)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ASSERT_FALSE(changes.isEmpty());
    // The edition reprices no machine: the first machine of the plan costs
    // 1.00 an hour in its region 01 there.
    const auto machine = std::find_if(plan.positions.begin(), plan.positions.end(),
                                      [](const basegen::Position& p) { return p.code.startsWith(u'Х'); });
    ASSERT_NE(machine, plan.positions.end());
    ASSERT_GT(testing_support::setPackedFields(*part<MainWindowState>().CommonDll,
                                               prev + QStringLiteral("/ZEN/z_poz_x.dbf"), machine->key,
                                               {{"C3_X01", "1.00"}}),
              0);
    const QStringList names = {TForm1VypuskDopResurs::kMaterialsTemplate, TForm1VypuskDopResurs::kMachinesTemplate};
    QStringList documents;
    for (const auto& [kind, name] : {std::pair{u'С', names[0]}, std::pair{u'Х', names[1]}}) {
        SCOPED_TRACE(name.toStdString());
        ResursAddonRun r = previous<ResursAddonRun>();
        r.kind = kind;
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopResurs(*form, library).BuildDopResursReport(r);
        ASSERT_NE(tree, nullptr);
        documents << written(*tree, name);
    }
    const QStringList converted = flat(documents);
    for (qsizetype d = 0; d < converted.size(); ++d) {
        SCOPED_TRACE(names[d].toStdString());
        expectMatchesBase(converted[d], false);
    }
}

TEST_F(AddonOffice, TheAdditionsOfUnitRatesAndOfGesnHoldWhatTheOpenBaseHolds)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ASSERT_FALSE(changes.isEmpty());
    // Variant 0, then 1.
    const QStringList names = {TForm1VypuskDopNorm::kNormTemplate, TForm1VypuskDopNorm::kGesnTemplate};
    QStringList documents;
    for (int variant : {0, 1}) {
        SCOPED_TRACE(names[variant].toStdString());
        NormAddonRun r = previous<NormAddonRun>();
        r.variant = variant;
        // The category of the unit rates "Е".
        r.categoryKey = CodePage::toOem(QStringLiteral("Е")) + QByteArray(3, '\x11');
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopNorm(*form, library).BuildDopNormReport(r);
        ASSERT_NE(tree, nullptr);
        documents << written(*tree, names[variant]);
    }
    const QStringList converted = flat(documents);
    for (int variant : {0, 1}) {
        SCOPED_TRACE(names[variant].toStdString());
        const QString document = converted.value(variant);
        expectMatchesBase(document, true);
        if (variant != 0)
            continue;
        // The first consumption of the document, a line under a rate named
        // without its code, one more in its last digit, is found.
        QFile f(document);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(f.readAll());
        const QRegularExpressionMatch c = QRegularExpression(QStringLiteral(">(\\d+\\.\\d*[1-8])<")).match(xml);
        ASSERT_TRUE(c.hasMatch());
        QString changed = c.captured(1);
        changed.back() = QChar(changed.back().unicode() + 1);
        xml.replace(c.capturedStart(1), c.capturedLength(1), changed);
        QFile wrong(QFileInfo(document).absolutePath() + QStringLiteral("/wrong.fodt"));
        ASSERT_TRUE(wrong.open(QIODevice::WriteOnly | QIODevice::Truncate));
        wrong.write(xml.toUtf8());
        wrong.close();
        const testing::AssertionResult found = testing_support::documentMatchesBase(
            root + QStringLiteral("/NB/DEMO_G"), wrong.fileName(), {QStringLiteral("01")});
        ASSERT_FALSE(found);
        EXPECT_TRUE(QString::fromUtf8(found.message()).contains(QStringLiteral(", consumption in '")))
            << found.message();
    }
}

namespace {

// The replacement tables and their additions over a history planted in demo
// G whose chains end where the norms' resource parts stand now: the first
// resource of a norm replaced from a material the norm does not hold, its
// second changed from another consumption, and in a second norm a chain of
// two steps.
class ZamenaOffice : public AddonOffice {
protected:
    static PositionKey keyOf(const QByteArray& stored) { return testing_support::keyOfStored(stored); }
    static PositionKey keyOf(const WNormBase::stRV& r) { return PositionKey(r.TIP, r.SBOR, r.TABL, r.POZ); }
    std::vector<WNormBase::stRV> rowsOf(const QByteArray& norm) { return testing_support::resursPartRows(*form, norm); }
    // A material of the price file c that none of the rows is.
    const basegen::Position* outside(const std::vector<WNormBase::stRV>& rows, int skip) const
    {
        for (const basegen::Position& m : plan.positions) {
            if (m.priceKind != 'c' || m.key.left(1) != CodePage::toOem(u"С"))
                continue;
            if (std::any_of(rows.begin(), rows.end(),
                            [&m](const WNormBase::stRV& r) { return zamena::UpperTip(keyOf(r)).Stored() == m.key; }))
                continue;
            if (skip-- == 0)
                return &m;
        }
        return nullptr;
    }
    // Plants chains into the open base's history: 1 the first norm's replaced
    // material, 2 its changed consumption, 4 the second norm's chain of two
    // steps, 8 the third norm's replaced material; 16 takes the third norm's
    // records out again.
    void plant(unsigned which)
    {
        // Norms the previous edition holds as they are.
        std::vector<const basegen::Position*> found;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.key.left(1) == CodePage::toOem(u"Е") && p.resources >= 2 &&
                found.size() < 3 && std::none_of(changes.begin(), changes.end(), [&p](const basegen::EditionChange& c) {
                    return p.key.startsWith(c.key);
                }))
                found.push_back(&p);
        ASSERT_EQ(found.size(), 3u);
        MainWindowState& state = part<MainWindowState>();
        WZamenaResurs h(state.Base, state.CommonDll.get());
        ASSERT_TRUE(h.IsOpen());
        const std::vector<WNormBase::stRV> a = rowsOf(found[0]->key);
        ASSERT_GE(a.size(), 2u);
        if (which & 1) {
            const basegen::Position* m = outside(a, 0);
            ASSERT_TRUE(m);
            ASSERT_TRUE(
                h.AddReplacement(keyOf(found[0]->key), keyOf(m->key), QStringLiteral("1.5"), keyOf(a[0]), a[0].sRash));
        }
        if (which & 2) {
            ASSERT_NE(a[1].sRash.toDouble(), 0.125);
            ASSERT_TRUE(h.AddZamenaResursEx(keyOf(found[0]->key), keyOf(a[1]), QStringLiteral("0.125"), keyOf(a[1]),
                                            a[1].sRash));
        }
        if (which & 4) {
            const std::vector<WNormBase::stRV> b = rowsOf(found[1]->key);
            ASSERT_GE(b.size(), 1u);
            const basegen::Position* m = outside(b, 1);
            ASSERT_TRUE(m);
            ASSERT_TRUE(h.AddReplacement(keyOf(found[1]->key), keyOf(m->key), QStringLiteral("2.5"), keyOf(b[0]),
                                         QStringLiteral("3")));
            ASSERT_TRUE(
                h.AddZamenaResursEx(keyOf(found[1]->key), keyOf(b[0]), QStringLiteral("3"), keyOf(b[0]), b[0].sRash));
        }
        if (which & 8) {
            const std::vector<WNormBase::stRV> c = rowsOf(found[2]->key);
            ASSERT_GE(c.size(), 1u);
            const basegen::Position* m = outside(c, 2);
            ASSERT_TRUE(m);
            ASSERT_TRUE(
                h.AddReplacement(keyOf(found[2]->key), keyOf(m->key), QStringLiteral("4.5"), keyOf(c[0]), c[0].sRash));
        }
        if (which & 16)
            ASSERT_TRUE(h.ClearZamenaPoz(keyOf(found[2]->key)));
    }
    // The checker's count of a name in its last line.
    static int counted(const testing::AssertionResult& r, const QString& name)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(name + QStringLiteral(" (\\d+)")).match(QString::fromUtf8(r.message()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The document with its first text `from` (a whole cell) written `to`.
    QString planted(const QString& document, const QString& from, const QString& to)
    {
        QFile f(document);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(f.readAll());
        const qsizetype at = xml.indexOf(u'>' + from + u'<');
        EXPECT_GE(at, 0) << from.toStdString();
        xml.replace(at + 1, from.size(), to);
        QFile wrong(QFileInfo(document).absolutePath() + QStringLiteral("/wrong.fodt"));
        EXPECT_TRUE(wrong.open(QIODevice::WriteOnly | QIODevice::Truncate));
        wrong.write(xml.toUtf8());
        return wrong.fileName();
    }
    QString base() const { return root + QStringLiteral("/NB/DEMO_G"); }
};

} // namespace

TEST_F(ZamenaOffice, TheReplacementTablesHoldTheResourcesAndTheChainsOfTheBase)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    plant(1 | 2 | 4);
    zamena::Choice c;
    c.range = zamena::All;
    const std::unique_ptr<CcReportElement> tree =
        TForm1PrintTableZamenaResurs(*form, library).BuildPrintTableZamenaResurs(c);
    ASSERT_NE(tree, nullptr);
    const QString document = printed(*tree, TForm1CompareResursParty::kTemplate);
    const testing::AssertionResult checked = testing_support::documentMatchesBase(base(), document);
    ASSERT_TRUE(checked);
    // Three rows planted: the replaced material, the changed consumption, the chain of two steps.
    EXPECT_EQ(counted(checked, QStringLiteral("replacements")), 3) << checked.message();
    EXPECT_EQ(counted(checked, QStringLiteral("unread codes")), 0) << checked.message();

    // A consumption a chain started from read wrong is found, in one step and in two.
    for (const auto& [from, to, what] : {std::tuple{QStringLiteral("1.5"), QStringLiteral("1.6"), "replaced resource"},
                                         std::tuple{QStringLiteral("2.5"), QStringLiteral("3"), "replaced resource"}}) {
        const testing::AssertionResult found =
            testing_support::documentMatchesBase(base(), planted(document, from, to));
        ASSERT_FALSE(found) << from.toStdString();
        EXPECT_TRUE(QString::fromUtf8(found.message()).contains(QLatin1String(what))) << found.message();
    }
}

TEST_F(ZamenaOffice, TheAdditionsHoldTheNewAndTheChangedChainsOfTheBaseAndLeaveTheDeletedOnes)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    // The previous edition knows the first norm's replaced material and the
    // third norm's; the open base changes the first norm's second row too (a
    // changed norm, both its rows), gets the second norm's chain (an added
    // one) and loses the third norm's (a deleted one, the previous edition's
    // row).
    plant(1 | 8);
    const QDir zen(base() + QStringLiteral("/ZEN"));
    for (const QString& name : zen.entryList({QStringLiteral("r_zamena.*")}, QDir::Files)) {
        QFile::remove(prev + QStringLiteral("/ZEN/") + name);
        ASSERT_TRUE(QFile::copy(zen.filePath(name), prev + QStringLiteral("/ZEN/") + name)) << name.toStdString();
    }
    plant(2 | 4 | 16);
    SecondBase previous;
    previous.base = part<MainWindowState>().Install;
    previous.base.PathNB = QStringLiteral("K:\\NB\\DEMO_G_PREV\\");
    previous.rayon.RAYON = previous.rayon.RAYON_X = previous.rayon.POYAS = QStringLiteral("01");
    zamena::Choice c;
    c.range = zamena::All;
    const std::unique_ptr<CcReportElement> tree =
        TForm1VypuskDopTableZamenaResurs(*form, library).BuildVypuskDopTableZamenaResurs(c, previous);
    ASSERT_NE(tree, nullptr);
    const QString document = printed(*tree, TForm1CompareResursParty::kTemplate);
    const testing::AssertionResult checked = testing_support::documentMatchesBase(base(), document);
    ASSERT_TRUE(checked);
    EXPECT_EQ(counted(checked, QStringLiteral("replacements")), 3) << checked.message();
    EXPECT_EQ(counted(checked, QStringLiteral("unread codes")), 1) << checked.message();
    // A changed norm's row whose chain the history does not hold is found.
    const testing::AssertionResult found = testing_support::documentMatchesBase(
        base(), planted(document, QStringLiteral("0.125"), QStringLiteral("0.25")));
    ASSERT_FALSE(found);
    EXPECT_TRUE(QString::fromUtf8(found.message()).contains(QLatin1String("replaced resource"))) << found.message();
}

TEST_F(ZamenaOffice, TheFerSideHoldsWhatTheSecondBasesHistoryLeadsTo)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    plant(1 | 2 | 4);
    // The second base: a copy with the same history, its chains leading each
    // replaced resource to the row's own.
    const QString other = root + QStringLiteral("/NB/SECOND_G");
    ASSERT_TRUE(testing_support::copyFiles(base(), other));
    SecondBase second;
    second.base = part<MainWindowState>().Install;
    second.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
    second.rayon.RAYON = second.rayon.RAYON_X = second.rayon.POYAS = QStringLiteral("01");
    zamena::Choice c;
    c.range = zamena::All;
    const std::unique_ptr<CcReportElement> tree =
        TForm1PrintTableZamenaResurs(*form, library).BuildPrintTableZamenaResurs(c, nullptr, &second);
    ASSERT_NE(tree, nullptr);
    const QString document = printed(*tree, TForm1CompareResursParty::kTemplate);
    const testing::AssertionResult checked = testing_support::documentMatchesBase(base(), document, {}, other);
    ASSERT_TRUE(checked);
    EXPECT_EQ(counted(checked, QStringLiteral("replacements")), 3) << checked.message();
    // Three sides a row: nine codes, two norms.
    EXPECT_EQ(counted(checked, QStringLiteral("codes")), 11) << checked.message();
    EXPECT_EQ(counted(checked, QStringLiteral("unread codes")), 0) << checked.message();
    // Without the second base the third sides are unread; against a base
    // whose history holds no such chain they differ.
    const testing::AssertionResult alone = testing_support::documentMatchesBase(base(), document);
    ASSERT_TRUE(alone);
    EXPECT_EQ(counted(alone, QStringLiteral("unread codes")), 3) << alone.message();
    const testing::AssertionResult wrong = testing_support::documentMatchesBase(base(), document, {}, prev);
    ASSERT_FALSE(wrong);
    EXPECT_TRUE(QString::fromUtf8(wrong.message()).contains(QLatin1String("in the second base"))) << wrong.message();
}

namespace {

// Demo base G with the generator's history whose chain 1 of each norm ends at
// the consumption the norm holds its resource with (Options::zamenaHeldEnds).
class HeldZamenaOffice : public ZamenaOffice {
protected:
    void SetUp() override
    {
        options.zamenaHistory = -1;
        options.zamenaHeldEnds = true;
        ZamenaOffice::SetUp();
    }
    // The rows the history's chains give, worked from ZEN\r_zamena.dbf and
    // ZEN\r_poz_c.dbf: a norm's chain 1 starts at the old side of its first
    // record and ends at the new side of its last; every slot of the norm's
    // part holding that end (letters upper-cased) with that consumption is a
    // row when the start differs from it. Answers the norms, counts the rows.
    QSet<QByteArray> listed(int& rows) const
    {
        const auto upper = [](const QByteArray& code) {
            return CodePage::toOem(CodePage::fromOem(code.left(1)).toUpper()) + code.mid(1);
        };
        const auto number = [](const QByteArray& packed) {
            return commondll::upacksR(packed, 2 * int(packed.size())).trimmed().toDouble();
        };
        const auto field = [](dbf::Table& t, const char* name) {
            dbf::Field& f = t.FieldByName(QLatin1String(name));
            return commondll::setDlina(f.Bytes(), f.Size());
        };
        const auto side = [&field](dbf::Table& t, const QByteArray& s) {
            return field(t, ("TIP_R_" + s).constData()) + field(t, ("SBOR_R_" + s).constData()) +
                   field(t, ("TABL_R_" + s).constData()) + field(t, ("POZ_R_" + s).constData());
        };
        struct Chain {
            QByteArray from, to;
            double fromRash = 0, toRash = 0;
        };
        QHash<QByteArray, Chain> chains;
        dbf::Table h;
        h.SetTableName(base() + QStringLiteral("/ZEN/r_zamena.dbf"));
        h.Open();
        for (h.First(); !h.Eof(); h.Next()) {
            if (field(h, "ID").toInt() != 1)
                continue;
            const QByteArray norm = testing_support::storedKeyOf(h);
            const bool first = !chains.contains(norm);
            Chain& c = chains[norm];
            if (first) {
                c.from = upper(side(h, "OLD"));
                c.fromRash = number(field(h, "RASH_OLD"));
            }
            c.to = upper(side(h, "NEW"));
            c.toRash = number(field(h, "RASH_NEW"));
        }
        h.Close();
        QSet<QByteArray> norms;
        rows = 0;
        dbf::Table p;
        p.SetTableName(base() + QStringLiteral("/ZEN/r_poz_c.dbf"));
        p.Open();
        const int places = p.FieldByName(u"KOD").Size() / 10, w = p.FieldByName(u"RASH_6").Size() / places;
        for (p.First(); !p.Eof(); p.Next()) {
            const QByteArray norm = testing_support::storedKeyOf(p);
            const auto c = chains.constFind(norm);
            if (c == chains.constEnd() || (c->from == c->to && std::fabs(c->fromRash - c->toRash) <= 1e-10))
                continue;
            const QByteArray kod = field(p, "KOD"), rash = field(p, "RASH_6");
            for (int i = 0; i < places; ++i)
                if (upper(kod.mid(i * 10, 10)) == c->to && std::fabs(number(rash.mid(i * w, w)) - c->toRash) < 1e-8) {
                    ++rows;
                    norms.insert(norm);
                }
        }
        p.Close();
        return norms;
    }
};

} // namespace

// Over the generated history every norm whose chain 1 started elsewhere lists
// the row its chain ends in, and the document holds each with the resource
// the chain started from.
TEST_F(HeldZamenaOffice, TheTablesListTheRowsTheGeneratedChainsEndIn)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    int rows = 0;
    const QSet<QByteArray> norms = listed(rows);
    ASSERT_GE(norms.size(), 20) << "a row in most norms of the demo base";
    zamena::Choice c;
    c.range = zamena::All;
    const std::unique_ptr<CcReportElement> tree =
        TForm1PrintTableZamenaResurs(*form, library).BuildPrintTableZamenaResurs(c);
    ASSERT_NE(tree, nullptr);
    int written = 0, normsWritten = 0;
    for (int i = 0; i < tree->ChildCount(); ++i) {
        normsWritten += tree->Child(i).ChildCount();
        for (int j = 0; j < tree->Child(i).ChildCount(); ++j)
            written += tree->Child(i).Child(j).ChildCount();
    }
    EXPECT_EQ(normsWritten, norms.size());
    EXPECT_EQ(written, rows);
    const QString document = printed(*tree, TForm1CompareResursParty::kTemplate);
    const testing::AssertionResult checked = testing_support::documentMatchesBase(base(), document);
    ASSERT_TRUE(checked);
    EXPECT_EQ(counted(checked, QStringLiteral("replacements")), rows) << checked.message();
    EXPECT_EQ(counted(checked, QStringLiteral("unread codes")), 0) << checked.message();
}
