// The conversions the export and the import share, each a table of cases;
// packed values are worked out from the nibble table of docs/FORMATS.md
// (blank 1, "-" 3, "." 4, digits 5..14), OEM letters from code page 866.

#include "export/CcRegenerate.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestProgramFolder.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace testing_support;
using ImpEx::CcRegenerate;

namespace {

// Makes the class usable on its own in a test: the constructors are inherited, and the folder
// question is answered with false, leaving the string untouched, so no dialog is needed.
struct TestRun final : CcRegenerate {
    using CcRegenerate::CcRegenerate;
    bool ChooseFolder(QString&) override { return false; }
};

QByteArray oem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

// Gives each test a temporary program folder and a TCommonDLL. Members are destroyed in reverse
// order, so the TCommonDLL goes before the temporary folder, and the scripted interface, declared
// first, outlives both.
class CcRegenerateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = std::make_unique<TestProgramFolder>(dir.path() + "/bin");
        // The program folder is static and applies to the whole process, so it is set before the
        // TCommonDLL is built and cleared in TearDown; otherwise the next test would inherit a
        // path that has been deleted.
        TCommonDLL::SetProgramDir(program->path);
        dll = std::make_unique<TCommonDLL>();
    }
    void TearDown() override { TCommonDLL::SetProgramDir(QString()); }
    // The run gets a plain pointer to the fixture's TCommonDLL, so it must not outlive the test.
    // Without a second argument the stored collection is empty, which is enough for methods that
    // take the code parts as arguments.
    std::unique_ptr<TestRun> run(char kind, const ImpEx::StoredSbornik& s = {})
    {
        return std::make_unique<TestRun>(
            CcRegenerate::Folders{dir.path() + "/NB/", kind, program->path + "/", dir.path() + "/SM_R/", dll.get()}, s);
    }
    // A table of the given character fields, in a folder of the test.
    std::unique_ptr<dbf::Table> table(const QList<dbf::FieldDef>& fields, const QList<QByteArray>& rows = {})
    {
        // The counter gives each table a new file name, so a test can hold several open at once.
        const QString path = dir.filePath(QStringLiteral("t%1.dbf").arg(++tables));
        dbf::createTable(path, fields);
        auto t = std::make_unique<dbf::Table>();
        t->SetDatabaseName(dir.path());
        t->SetTableName(QFileInfo(path).fileName());
        t->SetExclusive(true);
        t->Open();
        for (const QByteArray& r : rows) {
            t->Append();
            // Only the first field is filled from a row, so the rows argument suits tables of one
            // column. The tables with two fields below are made without rows.
            t->Fields(0)->SetAsString(r);
            t->Post();
        }
        return t;
    }

    ScopedScriptedUi ui;
    QTemporaryDir dir;
    std::unique_ptr<TestProgramFolder> program;
    std::unique_ptr<TCommonDLL> dll;
    int tables = 0;
};

} // namespace

TEST_F(CcRegenerateTest, CollectionCodesOfEachKind)
{
    // SBOR of "    01" packs to 11 11 56; kind M "5" (" 5" = 1A) and "  12" (11 67).
    const struct {
        // In У158 the bytes 11 16 AD are the nibbles 1 1 1 6 A D, that is three blanks and the
        // digits 1, 5 and 8. No character packs to nibble 0, so these literals hold no zero byte
        // that would cut them short.
        char kind;
        const char16_t* tip;
        QByteArray sbor, tabl;
        const char16_t *latin, *cyrillic, *show;
    } cases[] = {
        {'G', u"Е", "\x11\x11\x56", "", u"E01", u"Е01", u"Е01"},
        {'G', u"С", "\x11\x11\x67", "", u"C12", u"С12", u"С12"},
        {'G', u"У", "\x11\x16\xAD", "", u"Y158", u"У158", u"У158"},
        {'M', u"У", "\x1A\x11\x67", "", u"Y5.12", u"У5.12", u"У5.12"},
        // Kind 4: the part letter as the folder scan reads it back, its Latin
        // look-alike ("Е" E, "Б" B); a blank part adds nothing.
        {'4', u"Е", "\x11\x11\x56", oem(u"Е  "), u"E01E", u"Е01Е", u"Е01-Е"},
        {'4', u"Е", "\x11\x11\x56", oem(u"Б  "), u"E01B", u"Е01Б", u"Е01-Б"},
        {'4', u"Е", "\x11\x11\x56", "   ", u"E01", u"Е01", u"Е01"},
        // A part letter without a look-alike stays itself.
        {'4', u"Е", "\x11\x11\x56", oem(u"Н  "), u"E01Н", u"Е01Н", u"Е01-Н"},
        // A SBOR the table layer cut reads as blank-padded: 11 56 20 is "  01  ".
        {'G', u"Е", "\x11\x56", "", u"E01", u"Е01", u"Е01"},
        {'G', u"Т", "\x11\x11\x56", "", u"T01", u"Т01", u"Т01"},
    };
    // Each case is checked three ways: the Latin code for file names, the Cyrillic code, and the
    // display code, which differs from the Cyrillic one only by the dash before a part letter.
    for (const auto& c : cases) {
        const auto r = run(c.kind);
        const QByteArray tip = oem(c.tip);
        const QString what = QString::fromUtf16(c.latin);
        EXPECT_EQ(r->MakeSbornikCode(c.kind, tip, c.sbor, c.tabl, true), QString::fromUtf16(c.latin))
            << qPrintable(what);
        EXPECT_EQ(r->MakeSbornikCode(c.kind, tip, c.sbor, c.tabl, false), QString::fromUtf16(c.cyrillic))
            << qPrintable(what);
        EXPECT_EQ(r->MakeSbornikShowCode(c.kind, tip, c.sbor, c.tabl), QString::fromUtf16(c.show)) << qPrintable(what);
    }
}

TEST_F(CcRegenerateTest, TheThirteenLettersAndTheirLatinLetters)
{
    // The two strings are parallel, and their order is also that of TipNaimList. The Latin letter
    // is not always the look-alike: Ж gives G, З gives L and Э gives A. As A already stands for Э,
    // the Cyrillic А must not be accepted as a type.
    const char16_t* cyr = u"ЕСПЖЦХРКУЗЭБТ";
    const char* latin = "ECPGZXRKYLABT";
    ASSERT_EQ(ImpEx::TipNaimList().size(), 13);
    for (int i = 0; i < 13; ++i) {
        const QByteArray tip = CodePage::toOem(QString(QChar(cyr[i])));
        EXPECT_EQ(ImpEx::TipNaimList()[i].Tip, tip.at(0)) << i;
        EXPECT_EQ(CcRegenerate::LatinLetter(tip.at(0)), latin[i]) << i;
    }
    EXPECT_EQ(ImpEx::TipNaimList()[8].Naim, QStringLiteral("Укрупненные нормативы"));
    // "А" and "Н" are no type letters.
    EXPECT_FALSE(CcRegenerate::HasLatinLetter(oem(u"А").at(0)));
    // An unsupported letter gives an empty code and not an exception, so a caller has to test for
    // emptiness.
    EXPECT_TRUE(run('G')->MakeSbornikCode('G', oem(u"Н"), "\x11\x11\x56", "", true).isEmpty());
    // The kind letters are the price files' (docs/FORMATS.md).
    const auto r = run('G');
    // The kind letter is a separate mapping from the Latin one: У gives U here but Y in file
    // names, Р gives E and not R, and Б gives Z and not B. An unknown letter gives 0.
    EXPECT_EQ(r->KindLetter(oem(u"У").at(0)), 'U');
    EXPECT_EQ(r->KindLetter(oem(u"Р").at(0)), 'E');
    EXPECT_EQ(r->KindLetter(oem(u"Б").at(0)), 'Z');
    EXPECT_EQ(r->KindLetter(oem(u"А").at(0)), 0);
}

TEST_F(CcRegenerateTest, FileStemsAreTheTableLetterAndTheLatinCode)
{
    const auto r = run('G', {oem(u"Е"), "\x11\x11\x56", ""});
    // The table letter is passed in lower case and comes out as a capital, so the stem does not
    // depend on how the caller writes it.
    EXPECT_EQ(r->GetExchangeFileStem('o'), QStringLiteral("OE01"));
    EXPECT_EQ(r->GetSbornikCode(false), QStringLiteral("Е01"));
    EXPECT_EQ(r->GetSbornikShowCode(), QStringLiteral("Е01"));
    const auto m = run('M', {oem(u"У"), "\x1A\x11\x67", ""});
    EXPECT_EQ(m->GetExchangeFileStem('N'), QStringLiteral("NY5.12"));
}

TEST_F(CcRegenerateTest, PrintableCodesOfTheGeneratorsPositions)
{
    // The generator's plan gives each position its key and printable code.
    for (const char kind : {'G', 'M'}) {
        basegen::Options options;
        options.kind = kind;
        const basegen::Plan plan = basegen::makePlan(options);
        const auto r = run(kind);
        int checked = 0;
        for (const basegen::Position& p : plan.positions) {
            // Only norms with at least three groups in their code are taken, as the table's code
            // is obtained below by cutting off the last group.
            if (p.role != basegen::Role::Norm || p.code.count(u'-') < 2)
                continue;
            const QByteArray& k = p.key;
            EXPECT_EQ(r->MakeKodFromPacked(kind, k), p.code);
            // The table's code: the position's without its last group.
            const QString table = p.code.left(p.code.lastIndexOf(u'-'));
            // The key is the type letter in one byte, then SBOR and TABL in three bytes each, then
            // three bytes for the position. For a code such as Е01-05-001 the first seven bytes
            // have to give Е01-05.
            EXPECT_EQ(r->MakeShifr(kind, k.left(1), k.mid(1, 3), k.mid(4, 3)), table) << qPrintable(p.code);
            if (++checked == 20)
                break;
        }
        // Without this check a plan with no fitting norm would pass, as the loop would compare
        // nothing.
        EXPECT_EQ(checked, 20) << kind;
        EXPECT_TRUE(r->MakeKodFromPacked(kind, plan.positions.front().key.left(7)).isEmpty()) << "ten bytes only";
    }
    // A collection without table: every trailing dash goes.
    const auto r = run('G');
    // 11 16 56 is three blanks and 101. The table part is four packed blanks and a raw space, so
    // its groups are empty and only the dashes between them would be left after С101.
    const QString collection = r->MakeShifr('G', oem(u"С"), "\x11\x16\x56", QByteArray("\x11\x11\x20"));
    EXPECT_EQ(collection, QStringLiteral("С101"));
}

TEST_F(CcRegenerateTest, EnlargedNormCodes)
{
    // The groups are padded with zeros to 2, 2, 3 and 2 digits, so У5.12-3-4 becomes
    // У05-12-003-04. The digits-only form leaves its last group as it is: 5.12-3 gives 05-12-3. An
    // empty collection number is accepted in a norm code and stays empty, but is refused when the
    // collection part alone is asked for.
    const struct {
        int op; // 0 norm, 1 table, 2 table of digits, 3 collection part
        const char16_t* code;
        const char16_t* result; // nullptr: no such code
    } cases[] = {
        {0, u"У5.12-3-4", u"У05-12-003-04"},
        {0, u"У12.34-567-89", u"У12-34-567-89"},
        {0, u"Е5.12-3-4", nullptr},
        {0, u"У5-12-3-4", nullptr},
        {0, u"У5.12-3", nullptr},
        {0, u"У.12-3-4", u"У-12-003-04"},
        {1, u"У5.12-3", u"У05-12-003"},
        {1, u"У5.12-3-4", nullptr},
        {1, u"У5.1-34", u"У05-01-034"},
        {2, u"5.12-3", u"05-12-3"},
        {2, u"", nullptr},
        {2, u"У5.12-3", nullptr},
        {3, u"У5.12", u"У05"},
        {3, u"У15.2", u"У15"},
        {3, u"У.5", nullptr},
        {3, u"5.12", nullptr},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        std::optional<QString> got;
        switch (c.op) {
        case 0:
            got = CcRegenerate::NormalizeUkrNormCode(code);
            break;
        case 1:
            got = CcRegenerate::NormalizeUkrTableCode(code);
            break;
        case 2:
            got = CcRegenerate::NormalizeUkrTableCodeDigits(code);
            break;
        default:
            got = CcRegenerate::GetUkrSbornikPart(code);
            break;
        }
        if (c.result) {
            // This one is an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(got.has_value()) << c.op << ' ' << qPrintable(code);
            EXPECT_EQ(*got, QString::fromUtf16(c.result)) << c.op << ' ' << qPrintable(code);
        } else {
            EXPECT_FALSE(got.has_value())
                << c.op << ' ' << qPrintable(code) << " gave " << qPrintable(got.value_or(""));
        }
    }
}

TEST_F(CcRegenerateTest, PackedNumbers)
{
    const auto r = run('G');
    // 5 in width 2: "   5" packs to 11 1A.
    EXPECT_EQ(r->PackNumber(5, 2), QByteArray("\x11\x1A"));
    // 123 in width 3: "   123" packs to 11 16 78.
    EXPECT_EQ(r->PackNumber(123, 3), QByteArray("\x11\x16\x78"));
    // A longer number is not cut: "12345" and a blank, 67 89 A1.
    EXPECT_EQ(r->PackNumber(12345, 2), QByteArray("\x67\x89\xA1"));
    // Reading is more lenient than writing: a field of blanks or an empty one gives 0, and 1A,
    // shorter than its width of 2, still gives 5.
    const struct {
        QByteArray packed;
        int width;
        qint64 value;
    } unpacked[] = {{"\x11\x1A", 2, 5}, {"\x11\x16\x78", 3, 123}, {"\x11\x11", 2, 0}, {"\x1A", 2, 5}, {"", 3, 0}};
    for (const auto& u : unpacked)
        EXPECT_EQ(r->UnpackNumber(u.packed, u.width), u.value) << u.packed.toHex().constData();
}

TEST_F(CcRegenerateTest, ConsumptionInAnotherUnit)
{
    // Mode 0 multiplies and mode 1 divides: 3 by 2 gives 6, and 10 by 4 gives 2,5. Point and comma
    // are both read, while results are written with a comma and, for one third, ten decimals.
    // Empty text, dashes and text with П come back unchanged, and a ratio of 1 keeps even the
    // blanks and the point of " 7.25 ". Zero is refused only as a divisor.
    const struct {
        const char16_t* text;
        double ratio;
        int mode;
        const char16_t* result; // nullptr: throws
    } cases[] = {
        {u"П", 2, 1, u"П"},
        {u" 2П ", 2, 1, u" 2П "},
        {u"", 2, 1, u""},
        {u"---", 2, 1, u"---"},
        {u"1,5", 0, 1, nullptr},
        {u"3", 2, 0, u"6"},
        {u"1", 3, 1, u"0,3333333333"},
        {u" 7.25 ", 1, 1, u" 7.25 "},
        {u"1.5", 0, 0, u"0"},
        {u"0,25", 4, 0, u"1"},
        {u"10", 4, 1, u"2,5"},
        {u"1,2,3", 2, 1, nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        if (c.result) {
            EXPECT_EQ(CcRegenerate::ConvertRash(text, c.ratio, c.mode), QString::fromUtf16(c.result))
                << qPrintable(text);
        } else {
            EXPECT_THROW(CcRegenerate::ConvertRash(text, c.ratio, c.mode), ELocException) << qPrintable(text);
        }
    }
    // The table above already proves that this call throws; here only the wording of the message
    // is compared.
    try {
        CcRegenerate::ConvertRash(QStringLiteral("1,5"), 0, 1);
    } catch (const ELocException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ошибка конвертирования (деление расхода ресурса на ноль)"));
    }
}

TEST_F(CcRegenerateTest, ConsumptionIsFormattedWithoutTheLocale)
{
    // The default locale belongs to the whole process, so the old one is kept and put back at the
    // end. Under the Russian locale a number formatted through it could get a group separator, and
    // 3000 would no longer be plain digits.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian));
    EXPECT_EQ(CcRegenerate::ConvertRash(QStringLiteral("1000"), 3, 0), QStringLiteral("3000"));
    EXPECT_EQ(CcRegenerate::ConvertRash(QStringLiteral("1,5"), 2, 0), QStringLiteral("3"));
    QLocale::setDefault(before);
}

TEST_F(CcRegenerateTest, FreeUnitCodesByTheWidthOfKei)
{
    // The first free code is wanted, not the one after the highest: with 11 and 13 used the answer
    // is 12. In two bytes the last one counts first, so after 11 11 and 11 12 comes 11 13. An
    // empty table gives the lowest code, 11.
    const struct {
        int width;
        QList<QByteArray> used;
        QByteArray next; // empty: the width is refused
    } cases[] = {
        {1, {"\x11", "\x13"}, "\x12"},
        {1, {}, "\x11"},
        {2, {"\x11\x11", "\x11\x12"}, "\x11\x13"},
        {3, {"\x11\x11\x11"}, ""},
    };
    for (const auto& c : cases) {
        const auto r = run('G');
        auto units = table({dbf::FieldDef{QStringLiteral("KEI"), 'C', c.width, 0}}, c.used);
        if (c.next.isEmpty()) {
            try {
                r->CheckKeiField(*units);
                ADD_FAILURE() << "width " << c.width;
            } catch (const EAbort& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Недопустимый размер поля KEI таблицы единиц измерения"));
            }
            // The refusal leaves the run without a generator, so asking for a code after it is an
            // error of its own type and does not return a made-up code.
            EXPECT_THROW(r->NextKei(), ELocException) << "no generator after a refused width";
            continue;
        }
        r->CheckKeiField(*units);
        // CheckKeiField reads through the whole table to collect the used codes and leaves the
        // cursor at the end, so a caller that needs a certain record has to move there again.
        EXPECT_TRUE(units->Eof());
        EXPECT_EQ(r->NextKei().toHex(), c.next.toHex()) << c.width;
    }
    EXPECT_EQ(run('M')->GetTableFileName(), QStringLiteral("EI2.dbf"));
    EXPECT_EQ(run('G')->GetTableFileName(), QStringLiteral("EI1.dbf"));
}

TEST_F(CcRegenerateTest, NameFieldsAndCodePages)
{
    const auto r = run('G');
    auto oemTable = table({{QStringLiteral("NAIM"), 'C', 10, 0}, {QStringLiteral("NAIM_W"), 'C', 10, 0}});
    auto ansiTable = table({{QStringLiteral("NAIM_W"), 'C', 10, 0}});
    const QByteArray text = oem(u"Бетон");
    // A side not yet known throws, even for an empty text.
    EXPECT_THROW(r->ConvertText(QByteArray()), ELocException);
    // Source and target are detected separately, and ConvertText needs both. With only the source
    // known it still throws, since it cannot tell which code page to write.
    r->DetectSourceNameFields(*oemTable);
    EXPECT_THROW(r->ConvertText(text), ELocException);
    EXPECT_EQ(r->SourceInfo().naim, QStringLiteral("NAIM")) << "a table with both counts as OEM";
    r->DetectTargetNameFields(*oemTable);
    EXPECT_EQ(r->ConvertText(text), text);
    r->DetectTargetNameFields(*ansiTable);
    // The table has only NAIM_W, yet the unit field is named ED_IZ_W: the other names follow from
    // the kind found and are not looked up in the table.
    EXPECT_EQ(r->TargetInfo().edIz, QStringLiteral("ED_IZ_W"));
    EXPECT_EQ(r->ConvertText(text), CodePage::toAnsi(QStringLiteral("Бетон")));
    // A later detection replaces the earlier one, so the same run now converts the other way, from
    // ANSI to OEM.
    r->DetectSourceNameFields(*ansiTable);
    r->DetectTargetNameFields(*oemTable);
    EXPECT_EQ(r->ConvertText(CodePage::toAnsi(QStringLiteral("Бетон"))), text);
    try {
        run('G')->ConvertText("x");
    } catch (const ELocException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ошибка конвертирования"));
    }
    EXPECT_TRUE(r->ExcludedFields().IsExcluded(QStringLiteral("ID")));
    EXPECT_TRUE(r->ExcludedFields().IsExcluded(QStringLiteral("DED")));
    // Excluded names are compared with regard to case, so the lower-case spelling counts as an
    // ordinary field.
    EXPECT_FALSE(r->ExcludedFields().IsExcluded(QStringLiteral("ded")));
}

TEST_F(CcRegenerateTest, ConsumptionFieldOfATable)
{
    // The field is split into equal slices: RASH_6 of width 60 gives six of 10, and the plain RASH
    // of width 48 gives six of 8. RASH_1 is a single slice as wide as the field.
    const struct {
        const char* field;
        int width;
        int slices, slice;
    } cases[] = {{"RASH_1", 10, 1, 10}, {"RASH_6", 60, 6, 10}, {"RASH", 48, 6, 8}};
    for (const auto& c : cases) {
        auto t = table({{QString::fromLatin1(c.field), 'C', c.width, 0}});
        const CcRegenerate::RashInfo info = CcRegenerate::GetRashFieldInfo(*t);
        EXPECT_EQ(info.slices, c.slices) << c.field;
        EXPECT_EQ(info.sliceWidth, c.slice) << c.field;
        EXPECT_EQ(info.width, c.width) << c.field;
    }
    auto none = table({{QStringLiteral("KOL"), 'C', 5, 0}});
    EXPECT_THROW(CcRegenerate::GetNameFieldRash(*none), ELocException);
    EXPECT_EQ(CcRegenerate::GetLastCodePart(QStringLiteral("Е01-05-001")), QStringLiteral("001"));
    // A code without a dash has no last group to cut off and is returned whole, not as an empty
    // string.
    EXPECT_EQ(CcRegenerate::GetLastCodePart(QStringLiteral("Е01")), QStringLiteral("Е01"));
}
