// Opening and closing another base beside demo base G opened in region 51:
// the tables it needs and what a missing one gives, the open base's code
// modes kept while another base with modes of its own is read, a base on a
// folder the user cannot write, and the handles given back on closing.

#include "ground/TForm1.h"
#include "secondbase/WNormBase.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/TCommonDLL.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Store.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestProgramFolder.h"
#include "support/Unprivileged.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;
using schema::TableId;

namespace {

void setModes(const QString& folder, mode_t fileMode, mode_t folderMode)
{
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QStringList folders{folder};
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir())
            folders.append(path);
        else
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), fileMode), 0);
    }
    for (const QString& f : folders)
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), folderMode), 0);
}

// No handle of this process is on the file.
bool nobodyHolds(const QString& path)
{
    return dbf::detail::Store::find(QFileInfo(path).canonicalFilePath()) == nullptr;
}

class SecondBaseOpening : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        openInRegion(QStringLiteral("51"), 'c');
        dictionaries = form->Install.PathDop;
        gPlan = plan;
    }

    // A copy of the demo base of a kind beside the open one.
    QString copyOf(char kind)
    {
        const QString demo = root + QStringLiteral("/NB/DEMO_%1").arg(QChar::fromLatin1(kind));
        if (!QFileInfo::exists(demo + QStringLiteral("/nb.ini"))) {
            basegen::Options o = options;
            o.kind = kind;
            o.storedPrices.clear();
            ui::SilentFeedback feedback;
            testing_support::generateBaseOnce(o, feedback);
        }
        const QString copy = root + QStringLiteral("/NB/COPY_%1").arg(QChar::fromLatin1(kind));
        QDir(copy).removeRecursively();
        EXPECT_TRUE(copyFiles(demo, copy));
        return copy;
    }

    void set(WNormBase& w, const QString& folder, char kind, const QString& rayon = QStringLiteral("01"),
             const QString& zona = {})
    {
        w.SetPath(folder, QString(QChar::fromLatin1(kind)), dictionaries);
        w.SetRayon(rayon, rayon, rayon, zona);
    }

    // The printable codes of every position of the open base.
    QList<QByteArray> printedCodes()
    {
        QList<QByteArray> codes;
        for (const basegen::Position& p : gPlan.positions)
            codes.append(TForm1Lookups(*form).MakeKodResursa(p.key, form->Install.TipNB));
        return codes;
    }

    QString dictionaries;
    basegen::Plan gPlan;
};

TEST_F(SecondBaseOpening, OpensEveryTableOfItsKindOnTheSchemasTags)
{
    for (char kind : {'G', 'M', '4'}) {
        SCOPED_TRACE(kind);
        const QString folder = copyOf(kind);
        const QMap<QString, QByteArray> before = filesUnder(folder);
        WNormBase w(*form);
        set(w, folder, kind, QStringLiteral("01"), kind == '4' ? QStringLiteral("Z1") : QString());
        const int busy = ui.cursor.busyCount();
        ASSERT_TRUE(w.Open());
        EXPECT_GT(ui.cursor.busyCount(), busy);
        EXPECT_EQ(ui.cursor.level(), 0) << "the busy cursor is back";
        for (const WNormBase::TableStep& step : WNormBase::Tables()) {
            const schema::Table& t = schema::table(step.slot.id);
            const bool kindHas = t.appliesTo(QString(QChar::fromLatin1(kind)));
            dbf::Table* open = w.Table(step.slot.id, step.slot.copy);
            if (step.required && step.when == WNormBase::When::Always) {
                ASSERT_NE(open, nullptr) << t.key.constData();
                EXPECT_EQ(open->IndexName(), QString::fromLatin1(step.active ? step.active : "")) << t.key.constData();
            }
            if (!kindHas && step.slot.id != TableId::Ei1) { // the units table stands in that slot
                EXPECT_EQ(open, nullptr) << t.key.constData();
            }
        }
        for (TableId id : {TableId::N84_91, TableId::Abc0, TableId::AbcN, TableId::ZPozA, TableId::ZonaPrices})
            EXPECT_EQ(w.Table(id) != nullptr, kind == '4') << schema::table(id).key.constData();
        EXPECT_EQ(w.Table(TableId::Okp0000) != nullptr, kind == 'M');
        EXPECT_FALSE(w.Opred.empty()) << "the determinants of the dictionaries";
        EXPECT_FALSE(w.Nachisl.Nachisl.isEmpty()) << "the accruals of its general part";
        w.Close();
        EXPECT_TRUE(w.Opred.empty());
        for (const WNormBase::TableStep& step : WNormBase::Tables())
            EXPECT_EQ(w.Table(step.slot.id, step.slot.copy), nullptr);
        EXPECT_EQ(filesUnder(folder), before) << "a writable folder is not written either";
    }
}

TEST_F(SecondBaseOpening, AMissingRequiredTableGivesItsBoxAndFalseAndLeavesNothingOpen)
{
    const struct {
        char kind;
        const char* file;
        const char* box; // the part of the box that names it
        QString zona;
    } cases[] = {
        {'G', "ZEN/o_poz.dbf", "o_poz.dbf", {}},
        {'G', "n_poz.dbf", "n_poz.dbf", {}},
        {'G', "ZEN/r_poz_c.dbf", "r_poz_c.dbf", {}},
        {'G', "ZEN/sostav.dbf", "sostav.dbf", {}},
        {'G', "ZEN/n_knig.dbf", "n_knig.dbf", {}},
        {'G', "ZEN/n_tabl.dbf", "n_tabl.dbf", {}},
        {'4', "ZEN/84_91.dbf", "84_91.dbf", {}},
        {'4', "ZEN/z_poz_a.dbf", "Файл не найден: ", {}},
        {'4', "ZON/01-Z1.dbf", "Файл не найден: ", QStringLiteral("Z1")},
        {'M', "okp0000.dbf", "Файл не найден: ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString folder = copyOf(c.kind);
        ASSERT_TRUE(QFile::remove(folder + QLatin1Char('/') + QLatin1String(c.file)));
        ui.messages.expect(QString::fromUtf8(c.box));
        WNormBase w(*form);
        set(w, folder, c.kind, QStringLiteral("01"), c.zona);
        EXPECT_FALSE(w.Open());
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(ui.cursor.level(), 0);
        EXPECT_FALSE(w.IsOpen());
        for (const WNormBase::TableStep& step : WNormBase::Tables())
            EXPECT_EQ(w.Table(step.slot.id, step.slot.copy), nullptr);
        EXPECT_TRUE(nobodyHolds(folder + QStringLiteral("/ZEN/z_poz_e.dbf")));
    }
    // Optional ones: a base without its zone's prices of no zone, its own
    // units, resursy.dbf or UKRUP\Oborud.dbf opens.
    const QString folder = copyOf('G');
    for (const char* file : {"ei_1.dbf", "ei_2.dbf", "UKRUP/Oborud.dbf", "ZEN/z_poz_t.dbf", "ZEN/z_poz_u.dbf"})
        QFile::remove(folder + QLatin1Char('/') + QLatin1String(file));
    WNormBase w(*form);
    set(w, folder, 'G');
    EXPECT_TRUE(w.Open());
}

TEST_F(SecondBaseOpening, AnotherBasesModesHoldOnlyWhileItIsReadAndTheOpenBasesCodesStay)
{
    basegen::Options o = options;
    o.kind = 'M';
    o.seed = 11;
    o.baseFolder = QStringLiteral("NB\\OTHER_M");
    o.ownModes = true;
    o.storedPrices.clear();
    ui::SilentFeedback feedback;
    const QString folder = testing_support::generateBaseOnce(o, feedback).storedDir;
    const basegen::Plan mPlan = basegen::makePlan(o);

    const QList<QByteArray> before = printedCodes();
    const bool repair = form->CommonDll->GetKodRemontSbornik_GESN();
    const bool base2022 = form->CommonDll->IsUseBase2022();
    ASSERT_FALSE(repair);
    ASSERT_FALSE(base2022);
    {
        WNormBase w(*form);
        set(w, folder, 'M');
        ASSERT_TRUE(w.Open());
        EXPECT_TRUE(w.bBUR_MatProchie) << "its own nb.ini";
        int read = 0;
        for (const basegen::Position& p : mPlan.positions) {
            ASSERT_TRUE(w.FindPoz(PositionKey{p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}));
            WNormBase::CenaArray values;
            long double nr, sp;
            QString t1, t2, t3, t4;
            ASSERT_TRUE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));
            read += values[WNormBase::kC5] > 0 || values[WNormBase::kCena1] > 0;
            EXPECT_EQ(form->CommonDll->GetKodRemontSbornik_GESN(), repair);
            EXPECT_EQ(form->CommonDll->IsUseBase2022(), base2022);
        }
        EXPECT_GT(read, 0);
        EXPECT_EQ(printedCodes(), before) << "while the other base is open";
    }
    EXPECT_EQ(printedCodes(), before);
    EXPECT_EQ(form->CommonDll->GetKodRemontSbornik_GESN(), repair);
    EXPECT_EQ(form->CommonDll->IsUseBase2022(), base2022);
}

TEST_F(SecondBaseOpening, ASecondOpenWithAnotherRegionAnswersForIt)
{
    const QString folder = copyOf('G');
    const PositionKey material = plannedResource('c');
    WNormBase w(*form);
    set(w, folder, 'G', QStringLiteral("01"));
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.FindPoz(material));
    // The storage costs differ by region (the transport costs of a material are the same in every one).
    const long double in01 = w.GetNormativ().Material.STORE_R;
    w.SetRayon(QStringLiteral("51"), QStringLiteral("51"), QStringLiteral("51"), QString());
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.FindPoz(material));
    WNormBase::CenaArray values;
    long double nr, sp;
    QString t1, t2, t3, t4;
    ASSERT_TRUE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));
    PositionState::stNormativRead window;
    ASSERT_EQ(TForm1Normativ(*form, window).ReadNormativ(material, true), 1);
    EXPECT_EQ(double(values[WNormBase::kCena1]), double(window.Values[6]));
    EXPECT_EQ(double(values[WNormBase::kCena2]), double(window.Values[7]));
    EXPECT_EQ(double(w.GetNormativ().Material.TR_R), double(window.Normativ.Material.TR_R));
    EXPECT_EQ(double(w.GetNormativ().Material.STORE_R), double(window.Normativ.Material.STORE_R));
    EXPECT_NE(double(window.Normativ.Material.STORE_R), double(in01));
}

TEST_F(SecondBaseOpening, NoCurrentPositionGivesNoPrices)
{
    const QString folder = copyOf('G');
    WNormBase w(*form);
    WNormBase::CenaArray values;
    values.fill(7);
    long double nr = 7, sp = 7;
    QString t1 = QStringLiteral("x"), t2, t3, t4;
    EXPECT_FALSE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4)) << "not open";
    set(w, folder, 'G');
    ASSERT_TRUE(w.Open());
    const PositionKey missing{"\xE1", "\xEE\xEE\xEE", "\xEE\xEE\xEE", "\xEE\xEE\xEE"};
    EXPECT_FALSE(w.FindPoz(missing));
    EXPECT_FALSE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4)) << "past the last row";
    EXPECT_EQ(double(values[0]), 7.0);
    EXPECT_EQ(t1, QStringLiteral("x"));
}

TEST_F(SecondBaseOpening, ClosingGivesBackEveryHandleOfTheOtherBase)
{
    const QString folder = copyOf('G');
    {
        WNormBase w(*form);
        set(w, folder, 'G');
        ASSERT_TRUE(w.Open());
        for (char kind : {'c', 'x', 'e', 'l'}) {
            ASSERT_TRUE(w.FindPoz(plannedResource(kind)));
            w.GetNormativ();
        }
        w.Close();
        for (const char* file :
             {"ZEN/z_poz_c.dbf", "ZEN/z_poz_x.dbf", "ZEN/z_poz_e.dbf", "ZEN/z_poz_l.dbf", "ZEN/o_poz.dbf"})
            EXPECT_TRUE(nobodyHolds(folder + QLatin1Char('/') + QLatin1String(file))) << file;
        ASSERT_TRUE(w.Open());
        ASSERT_TRUE(w.FindPoz(plannedResource('c')));
        w.GetNormativ();
    }
    EXPECT_TRUE(nobodyHolds(folder + QStringLiteral("/ZEN/z_poz_c.dbf"))) << "the destructor closes";
    EXPECT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SecondBaseOpening, ABaseOnAFolderTheUserCannotWriteOpensAndStaysByteForByte)
{
    if (ranAsUnprivilegedUser())
        return;
    const QString folder = copyOf('G');
    // The copy carries no index files: every tag is built for the session.
    QDirIterator mdx(folder, {QStringLiteral("*.mdx"), QStringLiteral("*.MDX")}, QDir::Files,
                     QDirIterator::Subdirectories);
    EXPECT_FALSE(mdx.hasNext());
    const QMap<QString, QByteArray> before = filesUnder(folder);
    setModes(folder, 0444, 0555);
    struct Restore {
        QString folder;
        ~Restore() { setModes(folder, 0644, 0755); }
    } restore{folder};
    ASSERT_FALSE(writesPastModes());
    QFile probe(folder + QStringLiteral("/ZEN/probe"));
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is read-only";
    {
        WNormBase w(*form);
        set(w, folder, 'G');
        ASSERT_TRUE(w.Open());
        for (char kind : {'c', 'x', 'e', 'l', 'u', 'z'}) {
            ASSERT_TRUE(w.FindPoz(plannedResource(kind)));
            WNormBase::CenaArray values;
            long double nr, sp;
            QString t1, t2, t3, t4;
            EXPECT_TRUE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));
            EXPECT_GT(double(std::max({values[2], values[4], values[WNormBase::kCena1]})), 0.0) << kind;
            w.GetNormativ();
            w.GetEdIzmPoz();
        }
    }
    EXPECT_EQ(filesUnder(folder), before);
}

} // namespace
