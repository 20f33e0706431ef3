// The exports of the open base run as commands over demo base G: the unit
// rates of the current collection in the tagged format and the regional XML
// of the collection and, one file a collection, of the whole base. The prices
// and labour are those of the pricing golden file the demo base's price files
// were made from; the positions those python3-dbfread picks from the tables
// (nbexport_selection.py); the XML read back by QXmlStreamReader and by
// python3's XML parser. The current collection and the range by contents
// from the window's state, cancels at each step, the reference base by its
// folder (another region's prices), a missing reference base and a cancel
// during the run, each leaving no file; demo base M's printed codes; demo
// base 4 without zones priced in its region; the
// filler's prices, labour and zones as tables of cases; one position of each
// kind byte for byte against tests/export/golden/.

#include "export/TaggedReader.h"
#include "export/commands/NbExportRecordFiller.h"
#include "export/commands/TForm1NbExport.h"
#include "export/universal/UniversalNbExport.h"
#include "ground/SbornikState.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace tagged_test;
using nbexport::NbKind;
using Outcome = TForm1NbExport::Outcome;

namespace {

// Answers the command's questions from its fields and notes each question in asked, so a test can
// check what was asked and in which order. An object left as created cancels at the first
// question.
class ScriptedNbExportDialogs final : public NbExportDialogPort {
public:
    std::optional<universal::ExportParams> params; // none: "Отменить"
    QString file, folder;                          // empty: cancelled
    // The list grows over several commands, so a test that compares it whole either runs one
    // command or clears it first.
    QStringList asked;

    std::optional<universal::ExportParams> getVygruzkaParams(const QString&) override
    {
        asked << QStringLiteral("params");
        return params;
    }
    QString saveFile(const QString& suffix) override
    {
        asked << QStringLiteral("file ") + suffix;
        return file;
    }
    QString chooseFolder() override
    {
        asked << QStringLiteral("folder");
        return folder;
    }
};

// The priced values of a rate in a region: C1..C5 and the workers' labour.
struct Priced {
    // Six places, so that c[1] to c[5] carry the numbers of C1 to C5 without a shift. Index 0 is
    // not filled.
    double c[6] = {};
    double labour = 0;
};

// The golden file's "first" and "labour" lines of a region, by printable code.
std::map<QString, Priced> goldenPrices(const QString& region, char kind = 'G')
{
    std::map<QString, Priced> prices;
    QFile f(sourceDir() + QStringLiteral("/tests/pricing/golden/golden_%1.txt").arg(QChar::fromLatin1(kind)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        // A line reads as code, region, word and values, so one with fewer than four parts holds
        // nothing to take. A rate absent from the file gets no entry, and a price absent from its
        // line stays 0.
        if (w.size() < 4 || w[1] != region)
            continue;
        if (w[2] == u"labour")
            prices[w[0]].labour = w[3].toDouble();
        if (w[2] != u"first")
            continue;
        for (int i = 3; i < w.size(); ++i) {
            // A value looks like "1=1200.5": the part before the sign is the number of the price.
            // toInt gives 0 for text that is no number, so such parts fall out with those above 5.
            const int n = w[i].section(u'=', 0, 0).toInt();
            if (n >= 1 && n <= 5)
                prices[w[0]].c[n] = w[i].section(u'=', 1).toDouble();
        }
    }
    return prices;
}

// "Код|ПрямыеЗатраты|ОплатаТрудаРабочих|ЭксплуатацияМашин|ОплатаТрудаМашинистов|Материалы|
// ЗатратыТрудаСтроителей|resource lines" for each "Норма", by python3's XML parser.
QStringList normsByPython(const QString& path)
{
    // Resource lines are siblings of "Норма", not its children, so the script ties them to a
    // position by "КодТаблицы" and prints their count last. Missing values print as empty, which
    // keeps eight fields in each line.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import sys,xml.etree.ElementTree as E\n"
                 "s=E.parse(sys.argv[1]).getroot().find('Sprav')\n"
                 "tags=['Код','ПрямыеЗатраты','ОплатаТрудаРабочих','ЭксплуатацияМашин','ОплатаТрудаМашинистов',"
                 "'Материалы','ЗатратыТрудаСтроителей']\n"
                 "for n in s.findall('Норма'):\n"
                 "  k=n.findtext('Код')\n"
                 "  lines=[r for r in s if r.tag!='Норма' and r.findtext('КодТаблицы')==k]\n"
                 "  sys.stdout.buffer.write(('|'.join([n.findtext(t) or '' for t in tags]+[str(len(lines))])+'\\n')"
                 ".encode('utf-8'))\n"),
             path});
    // These are EXPECT checks because ASSERT needs a function that returns void. After a failure
    // the function still returns whatever was printed.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

int normsByQt(const QString& path)
{
    // Counts "Норма" elements without looking at their contents. Its use is to confirm with a
    // second parser the number that normsByPython gives.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&f);
    int norms = 0;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Норма")
            ++norms;
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return norms;
}

class NbExportCommandsBase : public DemoBaseFixture {
protected:
    // The base of the kind opened on its n-th collection of unit rates.
    void start(char kind, int nth)
    {
        // The parent's SetUp is called from here, so the fixtures below override SetUp with a
        // single call of start and must not call the parent again.
        DemoBaseFixture::SetUp();
        make(kind);
        int rates = 0;
        // nth goes down only at a collection of type "Е", because && evaluates it only when the
        // type matches. With nth 3 the loop passes three such collections and stops at the fourth.
        for (; rates < plan.collections.size(); ++rates)
            if (plan.collections[rates].tip == CodePage::toOem(u"Е") && nth-- == 0)
                break;
        // A fatal failure in SetUp keeps the test body from running, so no test starts without an
        // open collection.
        ASSERT_LT(rates, plan.collections.size());
        openCollection(rates);
        zen = root + QStringLiteral("/NB/DEMO_%1/ZEN").arg(QChar::fromLatin1(kind));
        out = root + "/out";
        QDir().mkpath(out);
        // Each test begins with answers that let the command run to its end, and then changes
        // those it is about.
        dialogs.params = universal::ExportParams{};
        dialogs.file = out + "/rates.txt";
        dialogs.folder = out;
        // Page 0 is the book showing collections. The range by contents depends on this page, as
        // its own test shows.
        view.setActivePage(QStringLiteral("KnigaPageControl1"), 0);
    }

    // The golden values of the current collection's rates in their key order.
    std::vector<Priced> collectionRates(char kind)
    {
        const std::map<QString, Priced> golden = goldenPrices(part<RegionState>().CurRayon.RAYON, kind);
        const SbornikState::tSbornik& current = part<SbornikState>().CurSbornik;
        // Golden prices are stored by printed code while the order of the output follows the key,
        // so the planned positions link the two. A map over the raw key bytes gives that order.
        std::map<QByteArray, Priced> byKey;
        // The first four bytes of a key are the type, one byte, and the collection, three bytes.
        // Positions without golden prices are left out, which shows as a different count in the
        // caller.
        for (const basegen::Position& p : plan.positions)
            if (p.key.left(4) == current.TIP + current.SBOR && golden.count(p.code))
                byKey[p.key] = golden.at(p.code);
        std::vector<Priced> rates;
        for (const auto& [key, priced] : byKey)
            rates.push_back(priced);
        return rates;
    }

    // The positions python3-dbfread picks for a range and a kind.
    int selected(int range, int kind, const QString& nodeHex = QStringLiteral("20"))
    {
        const SbornikState::tSbornik& s = part<SbornikState>().CurSbornik;
        // The key is padded with spaces to ten bytes and passed in hex, because its cp866 bytes
        // would not pass as argument text unchanged.
        const QByteArray current = (s.TIP + s.SBOR).leftJustified(10, ' ');
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {sourceDir() + QStringLiteral("/tests/export/nbexport_selection.py"), zen,
                 QString::fromLatin1(current.toHex()), nodeHex});
        EXPECT_TRUE(p.waitForFinished(60000));
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u' ');
            // A line of the script reads as range, kind and a list of positions joined by commas.
            // A line without the list means that nothing was selected.
            if (f.size() >= 2 && f[0] == QString::number(range) && f[1] == QString::number(kind))
                return f.size() > 2 ? int(f[2].split(u',', Qt::SkipEmptyParts).size()) : 0;
        }
        // The script's stderr names python3-dbfread when the reader is missing.
        ADD_FAILURE() << "no selection " << range << " " << kind
                      << " from nbexport_selection.py (python3-dbfread): " << p.readAllStandardError().toStdString();
        // No document has a negative number of records, so the comparison in the caller fails too
        // and an absent selection cannot pass for an empty one.
        return -1;
    }

    // Each call makes a new command on the fixture's form and view, so what carries over from one
    // run to the next is the state of the window and the scripted answers.
    TForm1NbExport command() { return TForm1NbExport(*form, view); }

    QString zen, out;
    ScriptedNbExportDialogs dialogs;
};

class NbExportCommandsTest : public NbExportCommandsBase {
protected:
    void SetUp() override { start('G', 0); }
};

// Demo base M on its fourth collection of unit rates, whose resource parts
// hold no unaccounted resource but materials.
class NbExportCommandsOnM : public NbExportCommandsBase {
protected:
    // The index counts from zero, so 3 is the fourth collection.
    void SetUp() override { start('M', 3); }
};

TEST_F(NbExportCommandsOnM, RegionalXmlOfTheCollectionPrintsTheCodesOfBaseM)
{
    dialogs.params->range = 1;
    dialogs.file = out + "/rates.xml";
    ASSERT_EQ(command().ExportToKelvaraItem1Click(dialogs), Outcome::Done);
    const QStringList norms = normsByPython(dialogs.file);
    EXPECT_EQ(normsByQt(dialogs.file), norms.size());
    ASSERT_EQ(int(norms.size()), selected(1, 0));
    const std::vector<Priced> rates = collectionRates('M');
    // The counts must agree before the loop, which pairs positions and golden rates by their
    // place. That also makes the test depend on the file keeping the order of the keys.
    ASSERT_EQ(rates.size(), size_t(norms.size()));
    for (qsizetype i = 0; i < norms.size(); ++i) {
        const QStringList f = norms[i].split(u'|');
        ASSERT_EQ(f.size(), 8);
        SCOPED_TRACE(f[0].toStdString());
        EXPECT_FALSE(f[0].isEmpty());
        // Fields 1 to 5 are the prices in the order C1 to C5, so one index serves both sides. The
        // tolerance is half a unit of the second decimal.
        for (int c = 1; c <= 5; ++c)
            EXPECT_NEAR(f[c].toDouble(), rates[size_t(i)].c[c], 0.005) << c;
    }
}

// Demo base 4 on its first collection of unit rates.
class NbExportCommandsOn4 : public NbExportCommandsBase {
protected:
    void SetUp() override { start('4', 0); }
};

// A kind "4" base without zona.dbf: its region is the one zone, priced as
// the window prices it without a zone (the pricing golden file's values).
TEST_F(NbExportCommandsOn4, ARegionWithoutZonesExportsThePricesOfTheRegion)
{
    const QString folder = root + QStringLiteral("/NB/DEMO_4");
    // QDir matches name filters without regard to case unless told otherwise, so the file is found
    // however its name is written, and it is then removed by its real name.
    const QStringList zona = QDir(folder).entryList({QStringLiteral("zona.dbf")}, QDir::Files);
    ASSERT_EQ(zona.size(), 1);
    ASSERT_TRUE(QFile::remove(folder + u'/' + zona[0]));
    dialogs.params->range = 1;
    ASSERT_EQ(command().UniversalFormatItemClick(NbKind::SingleNorm, dialogs), Outcome::Done);
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << ui.messages.texts().join(u'\n').toStdString();
    const Document d = readTagged(dialogs.file);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    ASSERT_EQ(int(d.records.size()), selected(1, 0));
    const std::map<QString, Priced> golden = goldenPrices(part<RegionState>().CurRayon.RAYON, '4');
    int priced = 0;
    for (const Values& r : d.records) {
        // The code may be printed with or without its type letter, so it is looked up as it stands
        // and then with "Е" in front.
        auto it = golden.find(r.at("#Код"));
        if (it == golden.end())
            it = golden.find(QStringLiteral("Е") + r.at("#Код"));
        ASSERT_NE(it, golden.end()) << r.at("#Код").toStdString();
        SCOPED_TRACE(it->first.toStdString());
        // The tag is checked first because at() throws on a missing key, which would end the test
        // without naming the position.
        ASSERT_TRUE(r.count(QStringLiteral("#ПрямыеЗатраты")));
        EXPECT_NEAR(r.at(QStringLiteral("#ПрямыеЗатраты")).toDouble(), it->second.c[1], 0.005);
        EXPECT_NEAR(r.at(QStringLiteral("#СтоимостьМатер")).toDouble(), it->second.c[5], 0.005);
        EXPECT_EQ(r.at("#ЕР_Терр"), part<RegionState>().CurRayon.Naim);
        priced += it->second.c[1] > 0;
    }
    // Zero prices on both sides would also agree, so at least one rate must have a direct cost
    // above zero.
    EXPECT_GT(priced, 0);
}

TEST_F(NbExportCommandsTest, UnitRatesOfTheCollectionCarryThePricesAndLabourOfTheRegion)
{
    dialogs.params->range = 1;
    ASSERT_EQ(command().UniversalFormatItemClick(NbKind::SingleNorm, dialogs), Outcome::Done);
    // The parameters are asked first and the file second. A range of one collection goes to one
    // file, so no folder is asked for.
    EXPECT_EQ(dialogs.asked, (QStringList{"params", "file txt"}));
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << ui.messages.texts().join(u'\n').toStdString();

    const Document d = readTagged(dialogs.file);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.header, u"#ЕР");
    ASSERT_EQ(int(d.records.size()), selected(1, 0));
    const QString region = part<RegionState>().CurRayon.RAYON;
    const std::map<QString, Priced> golden = goldenPrices(region);
    // The tags stand in the order of C1 to C5, which is why tags[i] is compared with c[i + 1]
    // below.
    const char* tags[] = {"#ПрямыеЗатраты", "#ЗПРабочих", "#ЭксплМашинВсего", "#ЗПМашинистов", "#СтоимостьМатер"};
    for (const Values& r : d.records) {
        // Base type G writes the code without its type letter.
        const auto it = golden.find(QStringLiteral("Е") + r.at("#Код"));
        ASSERT_NE(it, golden.end()) << r.at("#Код").toStdString();
        SCOPED_TRACE(it->first.toStdString());
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(r.count(QString::fromUtf8(tags[i]))) << tags[i];
            EXPECT_NEAR(r.at(QString::fromUtf8(tags[i])).toDouble(), it->second.c[i + 1], 0.005) << tags[i];
        }
        // Labour is compared more closely than money, to half a unit of the fourth decimal.
        EXPECT_NEAR(r.at("#ЗатратыТрудаРабочих").toDouble(), it->second.labour, 0.00005);
        EXPECT_EQ(r.at("#ЕР_Терр"), part<RegionState>().CurRayon.Naim);
        EXPECT_FALSE(r.at("#Наим").isEmpty());
    }
}

TEST_F(NbExportCommandsTest, RegionalXmlOfAPositionIsItsCollectionsFileReadBackByTwoParsers)
{
    // The format has no place for unaccounted resources other than materials
    // (equipment "о…", transport "т…"): a position holding one ends with the
    // format's text and leaves no file; the first position without is written,
    // in folder mode, into the file of its collection.
    const std::map<QString, Priced> golden = goldenPrices(part<RegionState>().CurRayon.RAYON);
    QStringList refused;
    // Refusals are expected here in a number not known beforehand, so the boxes are gathered in a
    // list. The handler refers to a local variable and has to be replaced before the test returns.
    ui.messages.onUnexpected = [&refused](const QString& box) { refused << box; };
    const SbornikState::tSbornik& current = part<SbornikState>().CurSbornik;
    // Range 4 is the current position, so goToPosition below decides what each pass of the loop
    // exports.
    dialogs.params->range = 4;
    const Priced* written = nullptr;
    QString code;
    for (const basegen::Position& p : plan.positions) {
        if (p.key.left(4) != current.TIP + current.SBOR || !golden.count(p.code))
            continue;
        goToPosition(p.key);
        const qsizetype before = refused.size();
        const Outcome outcome = command().ExportToKelvaraItem1Click(dialogs);
        if (outcome != Outcome::Done) {
            ASSERT_EQ(outcome, Outcome::Failed);
            // One refused position shows one box, neither none nor two, and the text must be the
            // format's refusal of a resource type. Another kind of failure ends the test.
            ASSERT_EQ(refused.size(), before + 1);
            EXPECT_TRUE(refused.back().contains("Ограничения формата экспорта. Недопустимый тип неучтенного ресурса "))
                << refused.back().toStdString();
            // The folder is checked after each refusal, so the file found at the end can only come
            // from the position that was accepted.
            EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
            continue;
        }
        EXPECT_EQ(refused.size(), before);
        // Points into the golden map, which lives to the end of the test and is not changed, so
        // the pointer stays valid.
        written = &golden.at(p.code);
        code = p.code;
        break;
    }
    ui.messages.onUnexpected = [](const QString& box) { ADD_FAILURE() << "unexpected box: " << box.toStdString(); };
    ASSERT_NE(written, nullptr) << "no position written";
    // Each pass of the loop asks again, so only the first two questions are compared. Unlike the
    // range of a collection, a single position asks for a folder.
    EXPECT_EQ(dialogs.asked.mid(0, 2), (QStringList{"params", "folder"}));

    // "Е01-01-001-07" of collection "Е01" goes to "01.xml".
    const QStringList files = QDir(out).entryList(QDir::Files | QDir::Hidden);
    // mid(1, 2) skips the type letter and takes the two digits of the collection. Hidden files are
    // listed, so nothing else may be left beside this file.
    ASSERT_EQ(files, QStringList{code.mid(1, 2) + QStringLiteral(".xml")});
    const QString file = out + u'/' + files.front();
    const QStringList norms = normsByPython(file);
    ASSERT_EQ(norms.size(), 1);
    EXPECT_EQ(normsByQt(file), 1);
    const QStringList f = norms.front().split(u'|');
    ASSERT_EQ(f.size(), 8);
    // The file prints the code without its type letter, so it is compared with the end of the
    // planned code.
    EXPECT_TRUE(code.endsWith(f[0])) << f[0].toStdString();
    for (int c = 1; c <= 5; ++c)
        EXPECT_NEAR(f[c].toDouble(), written->c[c], 0.005) << c;
    // Field 6 is the labour and field 7 the number of resource lines tied to the position, so a
    // position written without its resources fails on the next check.
    EXPECT_NEAR(f[6].toDouble(), written->labour, 0.00005);
    EXPECT_GT(f[7].toInt(), 0);
}

TEST_F(NbExportCommandsTest, RegionalXmlOfACollectionAsksForAFileAndEndsAtAFormatRefusalWithoutOne)
{
    dialogs.params->range = 1;
    dialogs.file = out + "/rates.xml";
    // The expected text stops before the resource code, which depends on the data of the
    // collection.
    ui.messages.expect("Ограничения формата экспорта. Недопустимый тип неучтенного ресурса ");
    EXPECT_EQ(command().ExportToKelvaraItem1Click(dialogs), Outcome::Failed);
    EXPECT_EQ(dialogs.asked, (QStringList{"params", "file xml"}));
    EXPECT_EQ(ui.messages.shown().back().caption, QString());
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The list's row standing in another collection (a material found by code)
// leaves the current collection the window's.
TEST_F(NbExportCommandsTest, TheCurrentCollectionIsTheWindowsWhereverTheListStands)
{
    // The list is moved to a material while the current collection in SbornikState stays as start
    // opened it. The export must follow the latter, so the count is the same as without the move.
    goToPosition(plannedOfKind('c')->key);
    dialogs.params->range = 1;
    ASSERT_EQ(command().UniversalFormatItemClick(NbKind::SingleNorm, dialogs), Outcome::Done);
    const Document d = readTagged(dialogs.file);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_GT(d.records.size(), size_t(0));
    EXPECT_EQ(int(d.records.size()), selected(1, 0));
}

// The range by contents: with the book's tree (variant 2) the window's node
// and its branch, a parent of tables here; with the book showing collections
// the current collection.
TEST_F(NbExportCommandsTest, TheRangeByContentsTakesTheWindowsNodeOrCollection)
{
    // The script takes the first row of type "Е" whose ROST is "А" and whose DED is not blank,
    // then goes one step up through n_tabl. If that table names no parent, the node itself is
    // printed. The hex form keeps its bytes intact on the way back.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import dbfread,sys\n"
                 "z=sys.argv[1]\n"
                 "r=next(r for r in dbfread.DBF(z+'/o_poz.dbf',raw=True) if r['TIP']=='Е'.encode('cp866') "
                 "and r['ROST']=='А'.encode('cp866') and r['DED'].strip())\n"
                 "up={t['ID'].rstrip(b' '):t['DED'].rstrip(b' ') for t in dbfread.DBF(z+'/n_tabl.dbf',raw=True)}\n"
                 "d=r['DED'].rstrip(b' ')\n"
                 "print((up.get(d) or d).hex())\n"),
             zen});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString node = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(node.isEmpty()) << p.readAllStandardError().toStdString();
    part<SbornikState>().CurSbornik.ID = CodePage::fromOem(QByteArray::fromHex(node.toLatin1()));
    dialogs.params->range = 2;
    struct Case {
        int page;
        int expected;
    };
    // The same parameters give two results: page 1 exports the branch of the node, page 0 the
    // whole current collection, which is why the second count comes from range 1.
    const Case cases[] = {{1, selected(2, 0, node)}, {0, selected(1, 0)}};
    ASSERT_GT(cases[0].expected, 0);
    // If both counts were equal, the test could not tell which of the two ranges was exported.
    ASSERT_NE(cases[0].expected, cases[1].expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        view.setActivePage(QStringLiteral("KnigaPageControl1"), c.page);
        ASSERT_EQ(command().UniversalFormatItemClick(NbKind::SingleNorm, dialogs), Outcome::Done);
        const Document d = readTagged(dialogs.file);
        ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
        EXPECT_EQ(int(d.records.size()), c.expected);
    }
}

TEST_F(NbExportCommandsTest, CancelsEndTheCommandBeforeAnyFile)
{
    struct Case {
        const char* name;
        bool params, file;
        QStringList asked;
    };
    // In the first case a file name is ready but must not be asked for, because the cancel at the
    // parameters comes earlier. In the second the parameters pass and the empty file name is the
    // cancel.
    const Case cases[] = {{"parameters", false, true, {"params"}}, {"file", true, false, {"params", "file txt"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        if (!c.params)
            dialogs.params.reset();
        else
            dialogs.params = universal::ExportParams{};
        dialogs.file = c.file ? out + "/rates.txt" : QString();
        // Leaving a dialog gives Stopped without a message. A cancel during the run is another
        // outcome, Canceled, and shows a text.
        EXPECT_EQ(command().UniversalFormatItemClick(NbKind::Machine, dialogs), Outcome::Stopped);
        EXPECT_EQ(dialogs.asked, c.asked);
        EXPECT_TRUE(QDir(out).isEmpty());
        EXPECT_TRUE(ui.messages.shown().isEmpty());
    }
}

TEST_F(NbExportCommandsTest, AReferenceBaseGivesThePricesOfItsRegion)
{
    // The open base installed is its own reference base; its other region prices.
    const std::map<QString, Priced> golden = goldenPrices(QStringLiteral("51"));
    // Region 51 must have golden prices and must not be the region of the window. Otherwise the
    // comparison below would hold without the reference base being used.
    ASSERT_FALSE(golden.empty());
    ASSERT_NE(part<RegionState>().CurRayon.RAYON, u"51");
    dialogs.params->range = 1;
    dialogs.params->useEtalBase = true;
    dialogs.params->pathForEtalBase = part<MainWindowState>().Install.PathNB;
    dialogs.params->etalRayon = QStringLiteral("51");
    ASSERT_EQ(command().UniversalFormatItemClick(NbKind::SingleNorm, dialogs), Outcome::Done);
    const Document d = readTagged(dialogs.file);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    ASSERT_FALSE(d.records.empty());
    for (const Values& r : d.records) {
        const auto it = golden.find(QStringLiteral("Е") + r.at("#Код"));
        ASSERT_NE(it, golden.end());
        EXPECT_NEAR(r.at("#ПрямыеЗатраты").toDouble(), it->second.c[1], 0.005) << it->first.toStdString();
        EXPECT_NEAR(r.at("#ЗПРабочих").toDouble(), it->second.c[2], 0.005) << it->first.toStdString();
        // With a reference base the territory is written as the region's code, where the exports
        // from the open base write the region's name.
        EXPECT_EQ(r.at("#ЕР_Терр"), u"51");
    }
}

TEST_F(NbExportCommandsTest, FailuresShowTheirTextWithAnEmptyCaptionAndLeaveNoFile)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString text;
        Outcome outcome;
    };
    const Case cases[] = {
        {"reference base not installed",
         [this] {
             dialogs.params->useEtalBase = true;
             dialogs.params->pathForEtalBase = root + "/NB/NONE\\";
         },
         QStringLiteral("Эталонная база ГЭСН не найдена!\nПуть: ") + root + "/NB/NONE\\", Outcome::Failed},
        {"cancel during the run", [this] { ui.progress.cancelNextAt(3); }, TForm1NbExport::kCanceled,
         Outcome::Canceled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.params = universal::ExportParams{};
        dialogs.params->range = 0;
        // Runs after the parameters are made anew, so a setting from the case before does not
        // reach this one.
        c.arrange();
        ui.messages.expect(c.text);
        EXPECT_EQ(command().UniversalFormatItemClick(NbKind::Gesn, dialogs), c.outcome);
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_EQ(ui.messages.shown().back().text, c.text);
        EXPECT_EQ(ui.messages.shown().back().caption, QString());
        // The expected box was really shown: one still waiting would be counted here.
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace

namespace {

// One position a file, through the range "Текущая позиция", compared byte for
// byte with tests/export/golden/ (KALMORA_WRITE_GOLDEN=1 writes them anew;
// their values were checked against the tables by python3-dbfread).
struct GoldenCase {
    const char* file;
    char priceKind; // the position: the first of this price kind ('e' the first rate)
    int kindIndex;  // NbKind; -1 the regional XML
    int nth;        // the n-th position of the price kind
};

void compareGolden(const QString& written, const QString& name)
{
    const QString golden = sourceDir() + QStringLiteral("/tests/export/golden/") + name;
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray bytes = f.readAll();
    // With the variable set, the output becomes the new golden file and nothing is compared, so
    // such a run says nothing about whether the bytes are right.
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
        return;
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(bytes, g.readAll()) << name.toStdString();
}

class NbExportGolden : public NbExportCommandsBase, public ::testing::WithParamInterface<std::pair<char, GoldenCase>> {
protected:
    // The first half of the parameter selects the kind of base. It is needed this early because
    // the base is built before the test body runs.
    void SetUp() override { start(GetParam().first, 0); }
};

TEST_P(NbExportGolden, OnePositionWritesTheGoldenBytes)
{
    const GoldenCase& c = GetParam().second;
    const basegen::Position* p = plannedOfKind(c.priceKind, c.nth);
    ASSERT_NE(p, nullptr);
    // A reference, so the assignments change the window's own state. The collection has to be that
    // of the position, which may be a material or a machine outside the collection start opened.
    SbornikState::tSbornik& current = part<SbornikState>().CurSbornik;
    current.TIP = p->key.left(1);
    current.SBOR = p->key.mid(1, 3);
    goToPosition(p->key);
    dialogs.params->range = 4;
    // A negative index selects the regional XML. That export picks the file name from the
    // collection, so the folder is listed to find it; the tagged export writes to the name given
    // in the dialogs.
    if (c.kindIndex < 0) {
        ASSERT_EQ(command().ExportToKelvaraItem1Click(dialogs), Outcome::Done);
        const QStringList files = QDir(out).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(normsByPython(out + u'/' + files.front()).size(), 1);
        compareGolden(out + u'/' + files.front(), QString::fromLatin1(c.file));
        return;
    }
    ASSERT_EQ(command().UniversalFormatItemClick(NbKind(c.kindIndex), dialogs), Outcome::Done);
    const Document d = readTagged(dialogs.file);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    // One record shows that the range took the current position alone. Without this check a
    // regenerated golden file could hold a whole collection.
    ASSERT_EQ(d.records.size(), size_t(1));
    compareGolden(dialogs.file, QString::fromLatin1(c.file));
}

INSTANTIATE_TEST_SUITE_P(Demo, NbExportGolden,
                         ::testing::Values(std::pair{'G', GoldenCase{"g_rate.txt", 'e', 0, 0}},
                                           std::pair{'G', GoldenCase{"g_gesn.txt", 'e', 1, 0}},
                                           std::pair{'G', GoldenCase{"g_material.txt", 'c', 2, 0}},
                                           std::pair{'G', GoldenCase{"g_material_price.txt", 'c', 3, 0}},
                                           std::pair{'G', GoldenCase{"g_machine_price.txt", 'x', 3, 0}},
                                           std::pair{'G', GoldenCase{"g_machine.txt", 'x', 4, 0}},
                                           std::pair{'G', GoldenCase{"g_labour_price.txt", 'l', 3, 0}},
                                           std::pair{'G', GoldenCase{"g_rate.xml", 'e', -1, 1}},
                                           std::pair{'4', GoldenCase{"4_rate.txt", 'e', 0, 0}}),
                         [](const auto& info) {
                             // Names of parameterized tests may hold only letters, digits and
                             // underscores, so "g_rate.txt" becomes "g_rate_txt". The extension
                             // has to stay in the name, as "g_rate.xml" would otherwise give the
                             // same one.
                             QString name = QString::fromLatin1(info.param.second.file);
                             return name.replace(u'.', u'_').toStdString();
                         });

} // namespace

namespace {

using nbexport::NbExportRecordFiller;

// The nine values (C1..C5, Cena1, Cena2, Trud2, Trud4) of one position as
// price maps of zone "1"; -1 a value the position lacks.
TEST(NbExportRecordFillerTest, PricesByTypeLetter)
{
    using V = std::array<long double, 9>;
    struct Case {
        const char* name;
        QChar tip;
        // The order is C1 to C5, Cena1, Cena2, Trud2, Trud4. A price of -1 means absent, which is
        // not the same as a price of zero.
        V values;
        std::map<int, QString> expected; // price map -> value of zone "1"
    };
    // The type letter decides which values count. Labour has 91.23 in C2, C4 and Cena1, yet only
    // map 1 is filled. A material takes map 4 from its base price and map 5 from Cena2, while a
    // machine fills maps 2 and 3.
    const Case cases[] = {
        {"rate with C1", u'Е', V{10, 2, 3, 4, 5, -1, -1, 0, 0}, {{0, "10"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}}},
        // 2 + 3 + 5: the machinists' wage is inside the machines' part.
        {"rate without C1", u'Е', V{-1, 2, 3, 4, 5, -1, -1, 0, 0}, {{0, "10"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}}},
        {"rate without prices", u'Ц', V{-1, -1, -1, -1, -1, -1, -1, 0, 0}, {}},
        {"labour", u'З', V{-1, 91.23L, -1, 91.23L, -1, 91.23L, -1, 0, 0}, {{1, "91.23"}}},
        {"material",
         u'С',
         V{-1, -1, -1, 28162.79L, 27610.58L, 27610.58L, 28162.79L, 0, 0},
         {{4, "27610.58"}, {5, "28162.79"}}},
        {"material without a release price", u'с', V{-1, -1, -1, -1, 7, 7, -1, 0, 0}, {{4, "7"}}},
        {"machine", u'Х', V{-1, -1, 1032.16L, 132.59L, -1, 1032.16L, 132.59L, 0, 0}, {{2, "1032.16"}, {3, "132.59"}}},
        {"equipment", u'П', V{-1, -1, -1, -1, 0.125L, 0.125L, -1, 0, 0}, {{4, "0.125"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        universal::TUniversalNbExportSingleNorm e;
        NbExportRecordFiller::PutPrices(c.tip, c.values, QStringLiteral("1"), e);
        // All 25 maps are looked at, so a price that also lands in a map where it does not belong
        // fails the case.
        for (int i = 0; i < 25; ++i) {
            const auto want = c.expected.find(i);
            if (want == c.expected.end()) {
                EXPECT_TRUE(e.Prices[size_t(i)].empty()) << i;
                continue;
            }
            // The whole map is compared, so an entry for a second zone would fail as well as a
            // wrong value.
            EXPECT_EQ(e.Prices[size_t(i)], (std::map<QString, QString>{{"1", want->second}})) << i;
        }
    }
}

TEST(NbExportRecordFillerTest, WorkersLabourLeavesTheMachinistsOut)
{
    // Counted are "З1-0045" and "з1-0010": 124.3837 + 0.5 = 124.8837. The lines under "З1000" and
    // "з1000" are the machinists' and stay out, as do the machine and the material, so the case of
    // the letter makes no difference.
    const std::vector<nbexport::TResOfNorm> lines = {{"З1-0045", "124.3837", {}, {}}, {"З1000-0040", "46.8073", {}, {}},
                                                     {"з1-0010", "0.5", {}, {}},      {"Х91-0008", "24.4325", {}, {}},
                                                     {"С101-0001", "14", {}, {}},     {"з1000-0001", "3", {}, {}}};
    EXPECT_DOUBLE_EQ(double(NbExportRecordFiller::WorkersLabour(lines)), 124.8837);
    EXPECT_DOUBLE_EQ(double(NbExportRecordFiller::WorkersLabour({})), 0);
}

// The zones of a region of demo base 4, against zona.dbf read by python3-dbfread.
TEST_F(NbExportCommandsBase, ZonesOfARegionOfBase4AreItsRowsOfZonaByCode)
{
    // This test uses the common fixture directly, so start does not run and no collection is
    // opened. The base is only built, and its folder is read.
    make('4');
    const QString folder = root + "/NB/DEMO_4/";
    QProcess p;
    // The script takes the lowest region code in the table and prints it as the first line, then
    // that region's zones in the order of their codes, as number and name.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import dbfread,sys,os\n"
                 "d=sys.argv[1]\n"
                 "f=[x for x in os.listdir(d) if x.lower()=='zona.dbf'][0]\n"
                 "rows=[r for r in dbfread.DBF(os.path.join(d,f),encoding='cp866')]\n"
                 "reg=sorted({r['RAYON'].strip() for r in rows})[0]\n"
                 "print(reg)\n"
                 "for r in sorted((r for r in rows if r['RAYON'].strip()==reg),key=lambda r:r['ZONA'].strip()):\n"
                 "  sys.stdout.buffer.write((r['ZONA'].strip()+'|'+r['NAIM'].strip()+'\\n').encode('utf-8'))\n"),
             folder});
    ASSERT_TRUE(p.waitForFinished(60000));
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // At least two lines are needed, the region and one zone. With fewer there would be nothing to
    // take off the front, or two empty lists would compare as equal.
    ASSERT_GE(lines.size(), 2) << p.readAllStandardError().toStdString();
    const QString region = lines.takeFirst();
    const std::vector<NbExportRecordFiller::Zone> zones = NbExportRecordFiller::ZonesOfRegion(folder, region);
    QStringList got;
    for (const NbExportRecordFiller::Zone& z : zones) {
        got << z.number + u'|' + z.name;
        EXPECT_EQ(z.region, region);
        // The identifier joins the region and the number, so the zones of one region get different
        // ones, as AddZone demands.
        EXPECT_EQ(z.sourceId, region + u'-' + z.number);
    }
    EXPECT_EQ(got, lines);
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(NbExportRecordFiller::ZonesOfRegion(root + "/NB/NONE/", region).empty());
}

} // namespace
