// TBurImport on demo base G (base closed): the rows of one enlarged rate in
// o_poz, sostav, z_poz_u, r_poz_c and the contents, read back through the
// dBASE layer and compared with values worked by hand from the base's tables;
// a second import; a rejected rate; units through the correspondence table
// and the user's answer.
#include "collections/Protocols.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TDateTimeStr.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "priceimport/TOleContainerReader.h"
#include "support/FailEachWrite.h"
#include "support/KillPointChild.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "whereused/TBurImport.h"
#include "whereused/TForm1BurImport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Rate = TBurImport::CsNorm;
using Line = Rate::CsResource;
using Answer = TBurImport::UnitAnswer;

Rate sampleRate()
{
    Rate r;
    r.tableCode = QStringLiteral("01-02-004");
    r.tableName = QStringLiteral("Разработка грунта");
    // The letter У, the table code, then the position. The three must agree: with table code
    // 01-02-005 this same rate code is rejected.
    r.rateCode = QStringLiteral("У01-02-004-01");
    r.rateName = QStringLiteral("Разработка грунта I группы");
    r.unit = QStringLiteral("1 м3"); // looked up as "м3"
    // The empty text in the middle still brings its own blank, which gives the two blanks in a row
    // expected in sostav.
    r.composition = {QStringLiteral("01. Разработка."), QString(), QStringLiteral("02. Погрузка.")};
    r.resources = {
        {QStringLiteral("1"), QStringLiteral("Затраты труда рабочих"), QString(), QStringLiteral("12,5")},
        {QStringLiteral("1.1"), QStringLiteral("Средний разряд работы"), QString(), QStringLiteral("3,8")},
        {QStringLiteral("91-01-001"), QStringLiteral("Экскаватор"), QString(), QStringLiteral("1,1")},
        {QStringLiteral("1-100-38"), QStringLiteral("Рабочий"), QString(), QStringLiteral("5")},
        {QStringLiteral("101-0001"), QStringLiteral("Материал"), QString(), QString()},
        {QStringLiteral("12-34"), QStringLiteral("?"), QString(), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("Затраты труда машинистов"), QString(), QStringLiteral("3")},
        {QStringLiteral("Н01"), QStringLiteral("Неучтенный"), QString(), QStringLiteral("0")},
    };
    return r;
}

// One record, keyed by field name. The tests read it with at(), so a field name the table does not
// have throws instead of comparing as empty.
struct Row {
    std::map<QString, QByteArray> fields; // stored bytes, trailing blanks cut
};

// Runs TBurImport directly on a closed base. The tests share the base folder, one settings folder
// per test and the key of the position under test. Each check reopens the tables from disk, so it
// sees what the import really wrote.
class BurImport : public testing_support::UndoDemoFixture {
protected:
    // A failed ASSERT here keeps the test body from running. The key is split last and stands for
    // the code in sampleRate(); a test that imports another code must set key again before it
    // calls positionRows().
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // Kept without a closing slash, because every path below is built by adding "/ZEN/..." or
        // "/Ei1.dbf" to it.
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        ASSERT_TRUE(settings.isValid());
        key = split(QStringLiteral("У01-02-004-01"));
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    // Turns a printable code into the four stored key parts, the reverse of printable(). A code
    // that does not split fails the test but does not stop it.
    ClGetKod::Parts split(const QString& code)
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(dll(), QStringLiteral("G")).SplitKod(code, 'G', false, p)) << code.toStdString();
        return p;
    }
    // Turns one 10-byte slot of r_poz_c's KOD into a printable code. The slot holds the parts back
    // to back: 1 byte, then three groups of 3 at offsets 1, 4 and 7.
    QString printable(const QByteArray& slot)
    {
        QString code;
        ClGetKod(dll(), QStringLiteral("G"))
            .MakeKod({slot.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3)}, 'G', code);
        return code;
    }
    // The rows of a table (record order) whose fields equal the values.
    std::vector<Row> rows(const QString& file, const std::map<QString, QByteArray>& where = {})
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(file).path());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        std::vector<Row> out;
        for (t.First(); !t.Eof(); t.Next()) {
            Row r;
            for (int i = 0; i < t.FieldCount(); ++i)
                r.fields[t.Fields(i)->FieldName()] = t.Fields(i)->AsString();
            // Starts true, so an empty filter keeps every row. Values are compared as cut bytes:
            // an all-blank field equals an empty QByteArray, and a filter value that ends in
            // blanks never matches.
            bool match = true;
            for (const auto& [name, value] : where)
                match = match && r.fields[name] == value;
            if (match)
                out.push_back(r);
        }
        return out;
    }
    // Finds the rows of the position in key. A long name takes several o_poz rows with the same
    // four parts, so the count returned is also the number of name rows.
    std::vector<Row> positionRows(const QString& table)
    {
        // The parts in key can end in blanks while the fields read back have theirs cut, so the
        // blanks must go before the two are compared.
        auto stored = [](QByteArray part) {
            while (part.endsWith(' '))
                part.chop(1);
            return part;
        };
        return rows(folder + QStringLiteral("/ZEN/") + table, {{QStringLiteral("TIP"), stored(key.tip)},
                                                               {QStringLiteral("SBOR"), stored(key.sbor)},
                                                               {QStringLiteral("TABL"), stored(key.tabl)},
                                                               {QStringLiteral("POZ"), stored(key.poz)}});
    }
    // A file that cannot be opened reads as empty. Comparing before and after therefore still
    // shows a file that appeared with content or vanished.
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One complete import run. Every call builds a new job, so whatever a second call knows of the
    // first has come through the files in folder and settings. The result is that of LoadNorm.
    bool load(const Rate& rate, TBurImport::AskUnitFn ask = {}, QStringList* log = nullptr)
    {
        // Declared before the job that is given it, so it is destroyed after the job.
        ui::SilentFeedback feedback;
        TBurImport job(dll(), feedback);
        job.AskUnit = std::move(ask);
        // The protocol goes to the temporary folder, outside the base, so it cannot disturb
        // comparisons of the base's files.
        job.SetLogFile(true, settings.filePath(QStringLiteral("protocol.txt")));
        // The same settings folder for every run in a test. This is how an answer about a unit
        // given in one run is found by the next.
        job.Open(folder, QStringLiteral("G"), settings.path());
        const bool done = job.LoadNorm(rate);
        // Sorting and renumbering follow only an accepted rate. The tests of rejected rates
        // compare whole files, so nothing may be written after a refusal.
        if (done) {
            job.SortNodesByCode();
            job.RenumberPoryadok();
        }
        // Copied for a rejected rate too, since the reason is in the log. The assignment replaces
        // the caller's list, so it never holds lines of an earlier run.
        if (log)
            *log = job.LogLines();
        return done;
    }

    QString folder;
    // Removed together with the test object, so recorded unit answers do not pass from one test to
    // another.
    QTemporaryDir settings;
    // The position that positionRows() looks for.
    ClGetKod::Parts key;
};

TEST_F(BurImport, TheFirstImportWritesTheRateItsNodesAndItsParts)
{
    const int contentsBefore = int(rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size());
    QStringList log;
    int asked = 0;
    ASSERT_TRUE(load(
        sampleRate(),
        [&](const QString&, TBurImport&) {
            ++asked;
            return Answer{};
        },
        &log));
    EXPECT_EQ(asked, 0) << "м3 is in Ei1.dbf (KEI 11 11)";
    EXPECT_TRUE(rows(folder + QStringLiteral("/Ei1.dbf"), {{QStringLiteral("ED_IZ_W"), QByteArray()}}).empty())
        << "the price row's empty unit adds no unit";

    // o_poz: one row (the name fits 100 characters).
    const std::vector<Row> o = positionRows(QStringLiteral("o_poz.dbf"));
    ASSERT_EQ(o.size(), 1u);
    const auto& f = o[0].fields;
    // The first row of a name carries 0x80. The 128-row test finds 0xFF on the last one, which
    // fits a counter of one byte: 0x80 + 127 = 0xFF.
    EXPECT_EQ(f.at("ROST"), QByteArray("\x80"));
    // NAIM_W is stored in the ANSI code page and ALT_NORM below in the OEM one, so the same
    // letters have different bytes in the two fields.
    EXPECT_EQ(f.at("NAIM_W"), CodePage::toAnsi(u"Разработка грунта I группы"));
    // The rate code without its leading У, which is why it can be compared as plain ASCII.
    EXPECT_EQ(f.at("SRC_NORM"), QByteArray("01-02-004-01"));
    EXPECT_EQ(f.at("ALT_NORM"), CodePage::toOem(u"КСЦ 01-02-004-01"));
    EXPECT_EQ(f.at("OPR"), QByteArray("\x82"));
    EXPECT_EQ(f.at("KEI"), QByteArray("\x11\x11"));
    EXPECT_EQ(f.at("KOD_NAIM"), QByteArray("\xFE\xFE\xFE"));
    EXPECT_EQ(f.at("PORYADOK"), QByteArray("000001")) << "the only position of a new table";
    EXPECT_EQ(f.at("DATETIME").size(), 18) << "14 digits and the bias";

    // The contents: collection 01 is the base's own "\x93\x11\x11V"; section
    // 01-02 and table 01-02-004 are new, numbered above the highest number
    // under the root (8, from "\x93\x11\x11\x118").
    const std::vector<Row> nt = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf"));
    EXPECT_EQ(int(nt.size()), contentsBefore + 2);
    // The literal is split because a hex escape takes every hex digit after it: "\x119" would be
    // read as one escape and not as the byte 0x11 followed by the character 9.
    const QByteArray section = QByteArray("\x93\x11\x11\x11"
                                          "9");
    const QByteArray table = QByteArray("\x93\x11\x11\x11"
                                        "10");
    // New nodes do not nest by ID: section 9 and table 10 share one numbering. The tree is held by
    // DED alone, from the position to the table, from the table to the section and from the
    // section to the collection.
    const std::vector<Row> s = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf"), {{QStringLiteral("ID"), section}});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].fields.at("VID"), QByteArray("O"));
    EXPECT_EQ(s[0].fields.at("DED"), QByteArray("\x93\x11\x11V"));
    EXPECT_EQ(s[0].fields.at("NAIM_W"), CodePage::toAnsi(u"Отдел 02."));
    EXPECT_EQ(s[0].fields.at("SRC_KOD"), QByteArray("01-02"));
    const std::vector<Row> t = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf"), {{QStringLiteral("ID"), table}});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields.at("VID"), QByteArray("T"));
    EXPECT_EQ(t[0].fields.at("DED"), section);
    EXPECT_EQ(t[0].fields.at("TABLPREF_W"), CodePage::toAnsi(u"Таблица"));
    EXPECT_EQ(t[0].fields.at("TABL_KOD_W"), QByteArray("01-02-004"));
    EXPECT_EQ(t[0].fields.at("SRC_KOD"), QByteArray("01-02-004"));
    // The node carries the same TABL part as the position's key, so contents and position agree on
    // the table by key as well as by DED.
    EXPECT_EQ(t[0].fields.at("TABL"), key.tabl);
    EXPECT_EQ(o[0].fields.at("DED"), table);

    // sostav: the texts joined with a blank each (the empty one too).
    const std::vector<Row> so =
        rows(folder + QStringLiteral("/ZEN/sostav.dbf"), {{QStringLiteral("NORM"), CodePage::toOem(u"У01-02-004-01")}});
    ASSERT_EQ(so.size(), 1u);
    EXPECT_EQ(so[0].fields.at("NAIM_W"), CodePage::toAnsi(u"01. Разработка.  02. Погрузка."));

    // z_poz_u: a new row, 0x11 over its price fields, blank where it must be.
    const std::vector<Row> zu = positionRows(QStringLiteral("z_poz_u.dbf"));
    ASSERT_EQ(zu.size(), 1u);
    EXPECT_EQ(zu[0].fields.at("MAS"), QByteArray());
    EXPECT_EQ(zu[0].fields.at("USENRB_R01"), QByteArray());
    // The byte 0x11 is not a blank, so it survives the cutting of the field and the length can be
    // checked: 7 bytes here, 5 in TRUD_2.
    EXPECT_EQ(zu[0].fields.at("C1_R01"), QByteArray(7, '\x11'));
    EXPECT_EQ(zu[0].fields.at("TRUD_2"), QByteArray(5, '\x11'));

    // r_poz_c: з1-1038, х91-01-001, з1-100-38, с101-0001, З1000-0001, Н01:
    // six resources, one row; 12-34 is logged.
    const std::vector<Row> r = positionRows(QStringLiteral("r_poz_c.dbf"));
    ASSERT_EQ(r.size(), 1u);
    // KOD holds six slots of 10 bytes. Reading cuts trailing blanks, and an empty slot ends in
    // one, so a row whose last slot is empty reads as 59 bytes. Padding back to 60 keeps the last
    // slice whole.
    const QByteArray kod = r[0].fields.at("KOD").leftJustified(60, ' ');
    const char16_t* const codes[] = {u"з1-1038", u"х91-01-001", u"з1-100-38", u"с101-0001", u"З1000-0001"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(printable(kod.mid(i * 10, 10)), QString::fromUtf16(codes[i])) << i;
    // Н01 takes the sixth slot as a number key and is compared byte for byte, not through
    // printable() as the five codes before it.
    EXPECT_EQ(kod.mid(50, 10), TDmBase::MakeNumberCodeKey(1, false));
    // ID_RES: six ids of two bytes from the second value of the scheme on.
    EXPECT_EQ(r[0].fields.at("ID_RES"), QByteArray("\x11\x12\x11\x13\x11\x14\x11\x15\x11\x16\x11\x17"));
    // An unusable code of this form is logged and skipped while the rate is still stored, unlike
    // the overlong code in ARateWithABadQuantityOrCodeWritesNothing, which rejects the whole rate.
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("недопустимый код ресурса  12-34")))
        << log.join(u'\n').toStdString();
}

// Importing the same rate again treats the tables differently: the price row is kept as it is, the
// composition and the resources are replaced, and neither the position nor the contents nodes are
// doubled.
TEST_F(BurImport, ASecondImportKeepsThePricesAndAddsNoNodes)
{
    ASSERT_TRUE(load(sampleRate()));
    const std::size_t contents = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size();
    {
        // A price set after the first import.
        dbf::Table zu;
        // The enclosing block ends the life of this table before the second import opens the same
        // file.
        zu.SetDatabaseName(folder + QStringLiteral("/ZEN"));
        zu.SetTableName(QStringLiteral("z_poz_u.dbf"));
        zu.Open();
        ASSERT_TRUE(zu.Locate(QStringLiteral("TIP;SBOR;TABL;POZ"), {key.tip, key.sbor, key.tabl, key.poz}));
        zu.Edit();
        // Seven bytes, as many as the 0x11 filling of a new row. They only have to differ from
        // that filling, so that a reset of the price row would show.
        zu.FieldByName("C1_R01").SetAsString("g\xd8\xd7t\xb8\x11\x11");
        zu.Post();
    }
    Rate again = sampleRate();
    // An empty composition is not the same as leaving the old one alone: the sostav rows of the
    // first import must go.
    again.composition = {};
    again.resources.resize(2); // one resource: з1-1038
    ASSERT_TRUE(load(again));
    EXPECT_EQ(rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size(), contents);
    EXPECT_EQ(positionRows(QStringLiteral("o_poz.dbf")).size(), 1u);
    const std::vector<Row> zu = positionRows(QStringLiteral("z_poz_u.dbf"));
    ASSERT_EQ(zu.size(), 1u);
    EXPECT_EQ(zu[0].fields.at("C1_R01"), QByteArray("g\xd8\xd7t\xb8\x11\x11"));
    EXPECT_TRUE(
        rows(folder + QStringLiteral("/ZEN/sostav.dbf"), {{QStringLiteral("NORM"), CodePage::toOem(u"У01-02-004-01")}})
            .empty())
        << "an empty composition removes the rows of the first import";
    const std::vector<Row> r = positionRows(QStringLiteral("r_poz_c.dbf"));
    ASSERT_EQ(r.size(), 1u);
    const QByteArray kod = r[0].fields.at("KOD").leftJustified(60, ' ');
    EXPECT_EQ(printable(kod.left(10)), QStringLiteral("з1-1038"));
    // The five slots that held codes after the first import must go back to the empty pattern, a
    // mix of blanks and 0x11 bytes and not plain blanks. A leftover code would stay attached to
    // the rate.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(kod.mid(i * 10, 10), QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 ")) << i;
}

// A rate is stored whole or not at all. The bad line is added after eight lines that are accepted
// on their own, so the import must find it before it writes anything for the others.
TEST_F(BurImport, ARateWithABadQuantityOrCodeWritesNothing)
{
    // The line that spoils the rate and a piece of the log text that must name the reason.
    struct Case {
        const char* what;
        Line line;
        const char16_t* logged;
    };
    const Case cases[] = {
        {"quantity", {QStringLiteral("91-01-001"), QString(), QString(), QStringLiteral("1x2")}, u"Недопустимое число"},
        {"code",
         {QStringLiteral("123456789012"), QString(), QString(), QStringLiteral("1")},
         u"Ошибка при упаковке кода ресурса"},
    };
    // n_tabl.dbf is left out of the byte comparison: opening the import can write source codes
    // into existing contents nodes even if the rate is then rejected. For that table only the
    // number of rows is compared.
    const QStringList tables{QStringLiteral("ZEN/o_poz.dbf"),   QStringLiteral("ZEN/sostav.dbf"),
                             QStringLiteral("ZEN/z_poz_u.dbf"), QStringLiteral("ZEN/r_poz_c.dbf"),
                             QStringLiteral("ZEN/n_knig.dbf"),  QStringLiteral("Ei1.dbf")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a change made by the first case is not reported again by
        // the second.
        std::map<QString, QByteArray> before;
        for (const QString& t : tables)
            before[t] = fileBytes(folder + u'/' + t);
        const std::size_t contents = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size();
        Rate rate = sampleRate();
        rate.resources.push_back(c.line);
        QStringList log;
        EXPECT_FALSE(load(rate, {}, &log));
        for (const QString& t : tables)
            EXPECT_EQ(fileBytes(folder + u'/' + t), before[t]) << t.toStdString();
        EXPECT_EQ(rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size(), contents);
        EXPECT_TRUE(log.join(u'\n').contains(QString::fromUtf16(c.logged))) << log.join(u'\n').toStdString();
    }
}

// The rate names one unit and the user picks another. The position gets the code of the answer,
// and the pair is kept in the settings folder, so the second job does not ask.
TEST_F(BurImport, AnUnknownUnitIsAskedOnceAndItsAnswerKeptForLaterRuns)
{
    Rate rate = sampleRate();
    rate.unit = QStringLiteral("100 м3 грунта");
    QStringList shown;
    // The callback gets the unit's text as the rate has it. Recording every call shows both that
    // the question came and that it came once.
    ASSERT_TRUE(load(rate, [&](const QString& text, TBurImport&) {
        shown << text;
        return Answer{Answer::Result::Ok, QStringLiteral("1000 м3 грунта")};
    }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("100 м3 грунта")});
    // The code of "1000 м3 грунта", the answer, and not of the text in the rate.
    EXPECT_EQ(positionRows(QStringLiteral("o_poz.dbf")).at(0).fields.at("KEI"), QByteArray("\x11\x1c"));
    // A later run (a new job) finds the recorded answer.
    ASSERT_TRUE(load(rate, [&](const QString& text, TBurImport&) {
        shown << text;
        return Answer{};
    }));
    // The list still holds the entry of the first run, so one entry means that the second run
    // called nothing.
    EXPECT_EQ(shown.size(), 1) << "asked again";
    EXPECT_EQ(positionRows(QStringLiteral("o_poz.dbf")).at(0).fields.at("KEI"), QByteArray("\x11\x1c"));
}

// Cancel and Ignore both log that the unit is not set; only Cancel rejects the rate. The two runs
// share the settings folder, so the second can succeed only if Cancel left no answer that would be
// reused.
TEST_F(BurImport, IgnoreStoresTheRateWithoutItsUnitAndCancelRejectsIt)
{
    Rate rate = sampleRate();
    rate.unit = QStringLiteral("10 шпал");
    QStringList log;
    EXPECT_FALSE(load(
        rate,
        [](const QString&, TBurImport&) {
            return Answer{Answer::Result::Cancel, {}};
        },
        &log));
    EXPECT_TRUE(positionRows(QStringLiteral("o_poz.dbf")).empty());
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("не задана единица измерения")))
        << log.join(u'\n').toStdString();

    // Counted after the cancelled run and before the ignored one, so it shows units added by
    // Ignore alone.
    const std::size_t units = rows(folder + QStringLiteral("/Ei1.dbf")).size();
    ASSERT_TRUE(load(
        rate,
        [](const QString&, TBurImport&) {
            return Answer{Answer::Result::Ignore, {}};
        },
        &log));
    // Ei1.dbf holds no unit of empty name: the rate gets the empty code, two
    // blanks, and no unit is added.
    EXPECT_TRUE(rows(folder + QStringLiteral("/Ei1.dbf"), {{QStringLiteral("ED_IZ_W"), QByteArray()}}).empty());
    EXPECT_EQ(rows(folder + QStringLiteral("/Ei1.dbf")).size(), units);
    // The stored two blanks are cut on reading and compare as empty.
    EXPECT_EQ(positionRows(QStringLiteral("o_poz.dbf")).at(0).fields.at("KEI"), QByteArray());
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("не задана единица измерения")));
}

// Three checks of the codes: the leading letter must be the capital У, the table code needs all
// three of its parts, and the rate code must belong to the table.
TEST_F(BurImport, ARejectedRateCodeIsLogged)
{
    const struct {
        const char16_t* rateCode;
        const char16_t* tableCode;
        const char16_t* text;
    } cases[] = {
        {u"у01-02-004-01", u"01-02-004", u"недопустимый код укрупненного норматива [НОРМАТИВ НЕ ЗАГРУЖЕН]"},
        {u"У01-02-004-01", u"01-02", u"недопустимый код таблицы укрупненного норматива [НОРМАТИВ НЕ ЗАГРУЖЕН]"},
        {u"У01-02-004-01", u"01-02-005",
         u"код укрупненного норматива не соответствует коду таблицы 01-02-005 [НОРМАТИВ НЕ ЗАГРУЖЕН]"},
    };
    for (const auto& c : cases) {
        Rate rate = sampleRate();
        rate.rateCode = QString::fromUtf16(c.rateCode);
        rate.tableCode = QString::fromUtf16(c.tableCode);
        QStringList log;
        EXPECT_FALSE(load(rate, {}, &log));
        // The whole log is compared, so a rejected code must give exactly one line: the rate code,
        // a blank, the reason. Opening the base must add no line of its own.
        EXPECT_EQ(log, QStringList{QString::fromUtf16(c.rateCode) + u' ' + QString::fromUtf16(c.text)});
    }
    EXPECT_TRUE(positionRows(QStringLiteral("o_poz.dbf")).empty());
}

} // namespace

namespace {

TEST_F(BurImport, AnImportIntoAnExistingTableRenumbersEveryPositionOfIt)
{
    // Table 01-01-001 is the base's node "\x93\x11\x11\x112" with positions
    // 1 to 9 (PORYADOK 000001..000009); position 99 sorts after them.
    const QByteArray node("\x93\x11\x11\x11"
                          "2");
    const std::size_t contents = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size();
    Rate rate = sampleRate();
    rate.tableCode = QStringLiteral("01-01-001");
    rate.rateCode = QStringLiteral("У01-01-001-99");
    // Without this positionRows() at the end would look for the position of sampleRate().
    key = split(rate.rateCode);
    ASSERT_TRUE(load(rate));
    EXPECT_EQ(rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size(), contents) << "the table node is reused";
    const std::vector<Row> o = rows(folder + QStringLiteral("/ZEN/o_poz.dbf"), {{QStringLiteral("DED"), node}});
    // The nine positions of the base and the new one. The table is reused, so they all hang on the
    // same node.
    ASSERT_EQ(o.size(), 10u);
    std::vector<QByteArray> numbers;
    for (const Row& r : o)
        numbers.push_back(r.fields.at("PORYADOK"));
    // The numbers have a fixed width of six digits with leading zeros, so sorting them as bytes
    // sorts them as numbers.
    std::sort(numbers.begin(), numbers.end());
    // Expects 000001 for i = 0 up to 000010 for i = 9, which rules out gaps and doubles anywhere
    // in the table.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(numbers[size_t(i)], QByteArray::number(i + 1).rightJustified(6, '0'));
    EXPECT_EQ(positionRows(QStringLiteral("o_poz.dbf")).at(0).fields.at("PORYADOK"), QByteArray("000010"));
}

TEST_F(BurImport, ASectionOfTheImportsKindGetsItsSourceCodeAndABadNameStopsTheOpening)
{
    // Adds a section node straight to n_tabl.dbf under collection 01. SRC_KOD is left unset on
    // purpose of the check below: the import itself has to fill it from the name.
    auto plant = [&](const QString& name) {
        dbf::Table t;
        t.SetDatabaseName(folder + QStringLiteral("/ZEN"));
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        t.Append();
        t.FieldByName("ID").SetAsString("\x93\x11\x11\x11"
                                        "50");
        t.FieldByName("DED").SetAsString("\x93\x11\x11V");
        t.FieldByName("VID").SetAsString("O");
        t.FieldByName("ROST").SetAsString("\x80");
        t.FieldByName("NAIM_W").SetAsText(name, dbf::TextCodec::Ansi);
        t.Post();
    };
    // The 7 in the name must be taken as section 07 of table 01-07-001, although the import writes
    // such names with two digits, as in "Отдел 02.".
    plant(QStringLiteral("Отдел 7."));
    Rate rate = sampleRate();
    rate.tableCode = QStringLiteral("01-07-001");
    rate.rateCode = QStringLiteral("У01-07-001-01");
    key = split(rate.rateCode);
    // Counted with the planted node already in the table, so the one extra row afterwards is the
    // table node.
    const std::size_t contents = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf")).size();
    ASSERT_TRUE(load(rate));
    const std::vector<Row> nt = rows(folder + QStringLiteral("/ZEN/n_tabl.dbf"));
    EXPECT_EQ(nt.size(), contents + 1) << "only the table node is new";
    const std::vector<Row> section =
        rows(folder + QStringLiteral("/ZEN/n_tabl.dbf"), {{QStringLiteral("ID"), QByteArray("\x93\x11\x11\x11"
                                                                                            "50")}});
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(section[0].fields.at("SRC_KOD"), QByteArray("01-07"));
    // Numbered above 50, the highest under the root now.
    const std::vector<Row> table =
        rows(folder + QStringLiteral("/ZEN/n_tabl.dbf"), {{QStringLiteral("ID"), QByteArray("\x93\x11\x11\x11"
                                                                                            "51")}});
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].fields.at("DED"), QByteArray("\x93\x11\x11\x11"
                                                    "50"));

    // A name with no blank before its number cannot be read as a section. This one stops the
    // opening, before any rate is handed over.
    plant(QStringLiteral("отдел1"));
    ui::SilentFeedback feedback;
    TBurImport job(dll(), feedback);
    try {
        job.Open(folder, QStringLiteral("G"), settings.path());
        // Without this line an opening that succeeds would pass unnoticed, since the expectation
        // sits in the catch block.
        ADD_FAILURE() << "opened";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ошибка при загрузке оглавления (отдел1...)"));
    }
}

TEST_F(BurImport, ANameOfMoreThan128RowsIsCutWithOneLogLine)
{
    Rate rate = sampleRate();
    // 128 rows of 100 characters are 12800; the six letters of the last word are beyond that and
    // are dropped. The rate is still accepted.
    rate.rateName = QString(100 * 128, u'а') + QStringLiteral("лишнее");
    QStringList log;
    ASSERT_TRUE(load(rate, {}, &log));
    const std::vector<Row> o = positionRows(QStringLiteral("o_poz.dbf"));
    ASSERT_EQ(o.size(), 128u);
    EXPECT_EQ(o.back().fields.at("ROST"), QByteArray("\xFF"));
    // Counts lines equal to the whole text, so a warning repeated for each row or character cut
    // would fail.
    EXPECT_EQ(log.count(QStringLiteral("У01-02-004-01 наименование норматива превышает допустимую длину")), 1);
}

} // namespace

namespace {

using testing_support::FileBytes;

// The content of every file below the folder, by path. Comparing two such maps also finds files
// that were added or removed.
FileBytes baseFilesOf(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return files;
}

// The command with the base open: one undo step, a rejected rate that leaves
// every file of the base as it was, each write failed in turn.
class BurImportCommand : public testing_support::UndoDemoFixture {
protected:
    // Unlike BurImport the base stays open here, because the command has to close and reopen it
    // itself or leave it usable.
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    // A new command object for each call, with no callback for units. That suffices for
    // sampleRate(), whose unit the base knows.
    TForm1BurImport::Outcome run(const Rate& rate)
    {
        return TForm1BurImport(*form, view, *controls, protocols, openingPorts()).ImportBurItem1Click(&rate, {});
    }
    QString folder;
    // Collects the protocols shown over the whole test, so a second run adds to the list and does
    // not replace it.
    testing_support::RecordingProtocols protocols;
};

TEST_F(BurImportCommand, TheImportIsOneUndoStepAndShowsItsProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = baseFilesOf(folder);
    const int changes = state.ChangeCount;
    EXPECT_EQ(run(sampleRate()), TForm1BurImport::Outcome::Done);
    EXPECT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
    EXPECT_EQ(state.ChangeCount, changes + 1);
    // Proves that the import changed the files. Otherwise the comparison after the undo would hold
    // even if nothing had been written.
    EXPECT_NE(baseFilesOf(folder), files);
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()}) << "12-34 is logged";
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1BurImport::kCaption);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFilesOf(folder), files);
}

TEST_F(BurImportCommand, ARejectedRateLeavesTheBaseByteForByte)
{
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = baseFilesOf(folder);
    Rate rate = sampleRate();
    rate.resources.push_back({QStringLiteral("91-01-001"), QString(), QString(), QStringLiteral("1x2")});
    EXPECT_EQ(run(rate), TForm1BurImport::Outcome::Rejected);
    EXPECT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
    // Stricter than the test on the closed base: here n_tabl.dbf must match byte for byte as well.
    EXPECT_EQ(baseFilesOf(folder), files) << "the source codes the contents got on opening are put back too";
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    // A workbook window closed before reading hands over an empty rate code.
    EXPECT_EQ(run(Rate()), TForm1BurImport::Outcome::Rejected);
    EXPECT_EQ(baseFilesOf(folder), files);
}

// A null rate is not a rejected one: the outcome is NotRun and no protocol is shown, while an
// empty Rate() is Rejected.
TEST_F(BurImportCommand, NothingReadImportsNothing)
{
    const FileBytes files = baseFilesOf(folder);
    EXPECT_EQ(TForm1BurImport(*form, view, *controls, protocols, openingPorts()).ImportBurItem1Click(nullptr, {}),
              TForm1BurImport::Outcome::NotRun);
    EXPECT_EQ(baseFilesOf(folder), files);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(BurImportCommand, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = baseFilesOf(folder);
    // Failed writes can raise messages, so the handler is replaced by one that ignores them.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return baseFilesOf(folder); },
                                   [&] {
                                       const auto outcome = run(sampleRate());
                                       // Checked after each run, failed or not: the command must
                                       // leave the base open and its position table usable.
                                       EXPECT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
                                       return outcome == TForm1BurImport::Outcome::Done;
                                   });
    undo->UndoItem1Click();
    EXPECT_EQ(baseFilesOf(folder), files);
}

// The rate of tests/whereused/data/enlarged_rate.fods as LibreOffice saved
// it (.xlsx, .xls), read through the workbook reader and imported: its unit
// "1000 м3" is answered "1000 м3 грунта" (KEI 11 1C) and recorded; the
// resources worked by hand from the .fods: з1-1032 (the grade 3.2 with the
// labour's 12.5), х91-01-001, з1-100-38, с101-0001; 12-34 and з1-10 are
// logged, "Н" alone is too short to be a code.
TEST_F(BurImportCommand, TheWorkbookFixtureFromAnXlsxAndAnXls)
{
    const FileBytes files = baseFilesOf(folder);
    // Both formats run on one base. The undo at the end of each pass returns it to the state the
    // next pass starts from.
    for (const char* name : {"enlarged_rate.xlsx", "enlarged_rate.xls"}) {
        SCOPED_TRACE(name);
        TOleContainerReader cells;
        cells.OpenWorkbook(QStringLiteral(KALMORA_SOURCE_DIR "/tests/whereused/data/") + QLatin1String(name));
        // Asks for sheets 1 and 2. ReadSheets fills the entries and ReadRate then builds the rate
        // from them, so the order of the two calls matters.
        std::map<int, CsExcelData> requests{{1, CsExcelData()}, {2, CsExcelData()}};
        ui::SilentFeedback quiet;
        cells.ReadSheets(requests, quiet);
        TNormForDornelReader reader;
        reader.ReadRate(requests);
        // A null rate would only make the command answer NotRun; stopping here shows that the
        // reading failed and not the import.
        ASSERT_NE(reader.GetNorm(), nullptr);
        QStringList asked;
        EXPECT_EQ(TForm1BurImport(*form, view, *controls, protocols, openingPorts())
                      .ImportBurItem1Click(reader.GetNorm(),
                                           [&](const QString& text, TBurImport&) {
                                               asked << text;
                                               return Answer{Answer::Result::Ok, QStringLiteral("1000 м3 грунта")};
                                           }),
                  TForm1BurImport::Outcome::Done);
        // The list is new in each pass, so the second pass expects the question again: after the
        // undo the answer of the first one no longer applies.
        EXPECT_EQ(asked, QStringList{QStringLiteral("1000 м3")});

        ClGetKod::Parts key;
        ASSERT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G"))
                        .SplitKod(QStringLiteral("У01-01-001-01"), 'G', false, key));
        dbf::Table o;
        o.SetDatabaseName(folder + QStringLiteral("/ZEN"));
        o.SetTableName(QStringLiteral("o_poz.dbf"));
        o.Open();
        // Position 1 of table 01-01-001 is already in the base, so finding the row proves little
        // by itself. The unit and the source code compared next show that the import rewrote it.
        ASSERT_TRUE(o.Locate(QStringLiteral("TIP;SBOR;TABL;POZ"), {key.tip, key.sbor, key.tabl, key.poz}));
        EXPECT_EQ(o.FieldByName("KEI").AsString(), QByteArray("\x11\x1c"));
        EXPECT_EQ(o.FieldByName("SRC_NORM").AsString(), QByteArray("01-01-001-01"));
        // Both tables are closed before the undo puts the files back.
        o.Close();
        dbf::Table r;
        r.SetDatabaseName(folder + QStringLiteral("/ZEN"));
        r.SetTableName(QStringLiteral("r_poz_c.dbf"));
        r.Open();
        ASSERT_TRUE(r.Locate(QStringLiteral("TIP;SBOR;TABL;POZ"), {key.tip, key.sbor, key.tabl, key.poz}));
        const QByteArray kod = r.FieldByName("KOD").AsString().leftJustified(60, ' ');
        r.Close();
        QStringList codes;
        for (int i = 0; i < 4; ++i) {
            QString code;
            ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G"))
                .MakeKod({kod.mid(i * 10, 1), kod.mid(i * 10 + 1, 3), kod.mid(i * 10 + 4, 3), kod.mid(i * 10 + 7, 3)},
                         'G', code);
            codes << code;
        }
        EXPECT_EQ(codes, (QStringList{QStringLiteral("з1-1032"), QStringLiteral("х91-01-001"),
                                      QStringLiteral("з1-100-38"), QStringLiteral("с101-0001")}));
        // The fifth slot is empty, so the logged lines have left no slot behind.
        EXPECT_EQ(kod.mid(40, 10), QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 "));
        undo->UndoItem1Click();
        EXPECT_EQ(baseFilesOf(folder), files);
    }
}

} // namespace

namespace {

using CrashFiles = QMap<QString, QByteArray>;

// Makes the folder hold exactly the given files, whose keys are paths relative to it. Removing the
// folder first also clears journals and other leftovers of a killed run.
void writeFiles(const QString& folder, const CrashFiles& files)
{
    QDir(folder).removeRecursively();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = folder + u'/' + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        testing_support::writeFile(path, it.value());
    }
}

// The command in a program of its own, killed at its operations on the
// disk; the base is opened in that program. Its first write is the unit
// correspondence table in the program's folder.
class BurImportCrash : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // This switch and the clock are not members of the test object, so they outlast it.
        // TearDown has to put both back.
        dbf::setDurable(true);
        // The time of day is pinned because rows carry a time stamp. Runs in separate programs
        // could otherwise never be compared byte for byte.
        TDateTimeStr::SetClock([] { return QDateTime(QDate::currentDate(), QTime(12, 0)); });
        make('G');
        bases = root + QStringLiteral("/NB");
        settings = QFileInfo(part<MainWindowState>().ProtocolFile()).path();
        // Read before anything opens the base, so that restore() always returns to an untouched
        // copy.
        pristine = testing_support::filesUnder(bases);
        ui.messages.onUnexpected = [](const QString&) {};
    }
    void TearDown() override
    {
        TDateTimeStr::SetClock({});
        dbf::setDurable(false);
        DemoBaseFixture::TearDown();
    }
    // A fresh base and no unit correspondence table yet.
    void restore()
    {
        writeFiles(bases, pristine);
        QDir(settings).removeRecursively();
    }
    // The state of the bases after the work has run to its end in a child program; kill point 0
    // means no kill. Only files come back from the child, so the result is read from disk.
    CrashFiles stateAfter(const std::function<void()>& work)
    {
        restore();
        EXPECT_TRUE(testing_support::runKilledAt(0, work).ok);
        return testing_support::filesUnder(bases);
    }

    QString bases, settings;
    CrashFiles pristine;
    testing_support::RecordingProtocols protocols;
};

} // namespace

TEST_F(BurImportCrash, AKillAnywhereIsRolledBackByTheNextOpeningOfTheBaseAndOnlyThere)
{
    const auto setup = [this] { openCollection(0); };
    const Rate rate = sampleRate();
    const auto all = [&] {
        setup();
        // Any other outcome is thrown, so that a child that did not import cannot count as a
        // completed run.
        if (TForm1BurImport(*form, view, *controls, protocols, openingPorts()).ImportBurItem1Click(&rate, {}) !=
            TForm1BurImport::Outcome::Done)
            throw std::runtime_error("not imported");
    };
    // The state after opening and not the pristine one, since opening may write by itself. A
    // rolled back import has to end here.
    const CrashFiles before = stateAfter(setup);
    const CrashFiles after = stateAfter(all);
    ASSERT_NE(before, after);
    restore();
    // Run only to count the disk operations of the opening. restore() comes before each run so
    // that the counts start from equal files.
    const testing_support::ChildRun s = testing_support::runKilledAt(0, setup);
    restore();
    const testing_support::ChildRun whole = testing_support::runKilledAt(0, all);
    ASSERT_TRUE(s.ok && whole.ok);
    // One character for each operation, with those of the opening cut off. If the opening took 40,
    // n = 1 stands for the import's first operation, kinds.at(0), and the kill below is set at 41.
    const QByteArray kinds = whole.kinds.mid(s.operations());
    const QString folder = bases + QStringLiteral("/DEMO_G");
    int rolledBack = 0;
    for (const int n : testing_support::killPoints(kinds, 80, 60, 33)) {
        const std::string where = QStringLiteral("killed at %1 of %2 (%3)")
                                      .arg(n)
                                      .arg(kinds.size())
                                      .arg(QChar(kinds.at(n - 1)))
                                      .toStdString();
        restore();
        // If the child ended without being killed, the checks that follow would test a completed
        // import, so the test stops.
        ASSERT_TRUE(testing_support::runKilledAt(s.operations() + n, all).killed) << where;
        // The settings folder must never need a recovery of its own. Whatever is half done has to
        // be recorded in the base's folder, where the next opening looks.
        EXPECT_FALSE(dbf::hasHotJournal(settings)) << where;
        rolledBack += dbf::hasHotJournal(folder);
        ASSERT_TRUE(OpenBase::Recover(NativePath::fromNative(folder))) << where;
        // The maps compare file names too, so a stray file in either folder would make the state
        // differ from both allowed ones.
        dbf::removeStrayFilesInFolder(folder);
        dbf::removeStrayFilesInFolder(folder + QStringLiteral("/ZEN"));
        const CrashFiles now = testing_support::filesUnder(bases);
        // All or nothing: either the import is gone or it is complete. Which of the two depends on
        // where the kill fell.
        EXPECT_TRUE(now == before || now == after) << where;
        // Opening the correspondence table afterwards leaves the base as the opening left it.
        for (const QString& name : QDir(settings).entryList({QStringLiteral("*.dbf")}, QDir::Files))
            EXPECT_TRUE(OpenBase::RecoverFor(settings + u'/' + name)) << where;
        EXPECT_EQ(testing_support::filesUnder(bases), now) << where;
    }
    // At least one kill must have left a journal to roll back; otherwise the loop would have
    // passed without testing a recovery.
    EXPECT_GT(rolledBack, 0);
}
