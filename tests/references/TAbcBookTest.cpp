// The ABC code book on small tables in the declared layouts of kind "4": the
// key of a typed code (its digits all kept), the full name over abc_n.dbf,
// a new code's values in their stored form and the values refused, naming
// their field.

#include "references/TAbcBook.h"

#include "core/DeclaredTable.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "references/Scripts.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Each test works in a folder of its own, holding a copy of the support library and two freshly
// made tables without rows: abc, opened on the index ABC_IND over KOD_ABC, and rest, opened
// without an index, for the continuations of long names. Members are destroyed in reverse order,
// so dir, declared first, goes last, after the tables and the library that were opened inside it.
class AbcBook : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }
    void SetUp() override
    {
        // Has to come first: book() and pack() both dereference dll. A fatal assertion in SetUp
        // keeps the test body from running.
        dll = bindLibraryIn(dir.path());
        ASSERT_NE(dll, nullptr);
        core_test::makeDeclaredTable(dir.path() + QStringLiteral("/abc_0.dbf"), schema::TableId::Abc0, {}, true,
                                     QStringLiteral("4"));
        core_test::makeDeclaredTable(dir.path() + QStringLiteral("/abc_n.dbf"), schema::TableId::AbcN, {}, true,
                                     QStringLiteral("4"));
        ASSERT_TRUE(WDbfFile().OpenEx(abc, dir.path() + QStringLiteral("/abc_0.dbf"), 0, true,
                                      {{QStringLiteral("ABC_IND"), QStringLiteral("KOD_ABC"), QString()}},
                                      QStringLiteral("ABC_IND")));
        ASSERT_TRUE(WDbfFile().OpenEx(rest, dir.path() + QStringLiteral("/abc_n.dbf"), 0, false, {}, QString()));
    }
    void TearDown() override
    {
        WDbfFile().Close(abc);
        WDbfFile().Close(rest);
        // The program folder is set through a static call and would outlive the test, still naming
        // its folder, if it were not cleared here.
        TCommonDLL::SetProgramDir(QString());
    }
    // A new object for each call, so nothing held inside one carries over to the next; what one
    // call leaves for another has to be in the tables.
    TAbcBook book() const { return TAbcBook(*dll); }
    // Expected values are packed by the same library the book is given, so the tests state the
    // plain text and not the packed bytes.
    QByteArray pack(const char* text) const { return dll->Upacks_u(text); }

    TempDir dir;
    std::unique_ptr<TCommonDLL> dll;
    WDbfFile::TablePtr abc, rest;
};

} // namespace

// The letter is dropped and the digits are right-aligned in six characters: А12 gives four blanks
// and 12. Six digits fill the key, a seventh leaves no key, and so does a code without digits.
TEST_F(AbcBook, TheKeyOfATypedCodeKeepsAllItsDigits)
{
    const struct {
        const char16_t* typed;
        const char* key; // six characters before packing; null: no key
    } cases[] = {
        {u"А12", "    12"},     {u" а12 ", "    12"},   {u"A12", "    12"}, // a Latin A
        {u"12", "    12"},                                                  // no letter: the first digit kept
        {u"А123456", "123456"}, {u"А1234567", nullptr}, {u"А", nullptr},    {u"", nullptr},
    };
    for (const auto& c : cases) {
        const QByteArray key = book().MakeKodKey(QString::fromUtf16(c.typed));
        if (c.key) {
            EXPECT_EQ(key, pack(c.key)) << QString::fromUtf16(c.typed).toStdString();
        } else {
            // An empty array is how MakeKodKey reports that no key can be made.
            EXPECT_TRUE(key.isEmpty()) << QString::fromUtf16(c.typed).toStdString();
        }
    }
}

TEST_F(AbcBook, ANewCodeIsStoredPackedWithTheRestOfALongNameInAbcN)
{
    TAbcBook::NewCode code;
    code.kod = QStringLiteral("А7");
    // 60 characters of NAIM, then 9 more; two lines joined without a blank.
    const QString head = QStringLiteral("Щебень из плотных горных пород для строительных работ марки ");
    // Guards the test's own data: the split between NAIM and abc_n is expected right after head,
    // and its 60th character is a blank.
    ASSERT_EQ(head.size(), 60);
    code.naim = head + QStringLiteral("\r\n1200 фр.");
    code.kei = "\x57\x11";
    code.massa = QStringLiteral("1.5");
    // An empty refusal means the values may be stored. The second call runs only when the
    // assertion fails, to print the reason.
    ASSERT_TRUE(book().Refusal(code, *abc, *rest, QStringLiteral("4")).isEmpty())
        << book().Refusal(code, *abc, *rest, QStringLiteral("4")).toStdString();
    book().Append(*abc, *rest, code, QStringLiteral("4"));

    // Read without a search: Append leaves abc standing on the row it has just added.
    EXPECT_EQ(book().VisibleCode(*abc), QStringLiteral("А7"));
    EXPECT_EQ(abc->FieldByName("KOD_ABC").AsString(), pack("     7"));
    EXPECT_EQ(abc->FieldByName("KOD_OKP").AsString(), pack("0000000000")) << "an empty product code: ten zeros";
    // Numbers are kept as text left-aligned in six characters and then packed, 1.5 being followed
    // by three blanks, while the code above is right-aligned. The two coefficients below were not
    // set on code, so 1.0 and 0.0 are what a NewCode brings by itself.
    EXPECT_EQ(abc->FieldByName("MAS").AsString(), pack("1.5   "));
    EXPECT_EQ(abc->FieldByName("K_SBOR").AsString(), pack("1.0   "));
    EXPECT_EQ(abc->FieldByName("K_OKP").AsString(), pack("0.0   "));
    // The engine reads a field without its trailing blanks: " " and 11 11 20 read so.
    EXPECT_EQ(abc->FieldByName("TIP").AsString(), QByteArray()) << "no resource";
    EXPECT_EQ(abc->FieldByName("SBOR").AsString(), QByteArray("\x11\x11\x11"));
    EXPECT_EQ(abc->FieldByName("TABL").AsString(), QByteArray("\x20\x11\x11"));
    EXPECT_EQ(abc->FieldByName("POZ").AsString(), QByteArray("\x11\x11"));
    // The blank that ends head is not read back from NAIM, yet the full name checked below must
    // have it again.
    EXPECT_EQ(abc->FieldByName("NAIM").AsString(), CodePage::toOem(head.trimmed()));
    ASSERT_EQ(rest->RecordCount(), 1);
    // The packed 1 is the link from the code to the only row of rest.
    EXPECT_EQ(abc->FieldByName("N_NAIM").AsString(), pack("1     "));
    rest->First();
    EXPECT_EQ(rest->FieldByName("NAIM").AsString().trimmed(), CodePage::toOem(u"1200 фр."));
    // A first part filling NAIM is joined to its rest without a blank.
    EXPECT_EQ(book().GetFullName(*abc, rest.get()), head + QStringLiteral("1200 фр."));
    // The lookup takes the small letter too, as the letter is no part of the key. Neither it nor
    // Append may leave abc on another index.
    EXPECT_TRUE(book().Exists(*abc, book().MakeKodKey(QStringLiteral("а7"))));
    EXPECT_EQ(abc->IndexName(), QStringLiteral("ABC_IND"));

    // A short name: no continuation, N_NAIM empty; the same code again exists.
    TAbcBook::NewCode small;
    small.kod = QStringLiteral("А8");
    small.naim = QStringLiteral("Песок");
    small.kodOkp = QStringLiteral("123");
    book().Append(*abc, *rest, small, QStringLiteral("4"));
    // Still the one row of the first code: a name that fits NAIM adds nothing to rest, and three
    // 0x11 bytes in N_NAIM stand for no link.
    EXPECT_EQ(rest->RecordCount(), 1);
    EXPECT_EQ(abc->FieldByName("N_NAIM").AsString(), QByteArray("\x11\x11\x11"));
    EXPECT_EQ(abc->FieldByName("MAS").AsString(), QByteArray("\x11\x11\x11")) << "an empty mass";
    // A short product code is filled with zeros on the right up to ten digits: 123 becomes
    // 1230000000.
    EXPECT_EQ(abc->FieldByName("KOD_OKP").AsString(), pack("1230000000"));
    EXPECT_EQ(book().GetFullName(*abc, rest.get()), QStringLiteral("Песок"));
}

TEST_F(AbcBook, AFirstPartEndingAtABlankIsShownWithOneBlankBeforeItsRest)
{
    // The rows are written directly and not through Append, to get a first part that is shorter
    // than NAIM and still has a continuation. GetFullName then has to put in the blank itself.
    rest->Append();
    rest->FieldByName("NAIM").SetAsString(CodePage::toOem(u"гранитный"));
    rest->Post();
    abc->Append();
    abc->FieldByName("KOD_ABC").SetAsString(pack("    15"));
    abc->FieldByName("NAIM").SetAsString(CodePage::toOem(u"Щебень"));
    abc->FieldByName("N_NAIM").SetAsString(pack("1     "));
    abc->Post();
    EXPECT_EQ(book().GetFullName(*abc, rest.get()), QStringLiteral("Щебень гранитный"));
    abc->Edit();
    // The row in rest stays; only the link is taken away, so the name must follow N_NAIM and not
    // the mere presence of a continuation.
    abc->FieldByName("N_NAIM").SetAsString(QByteArray("\x11\x11\x11"));
    abc->Post();
    EXPECT_EQ(book().GetFullName(*abc, rest.get()), QStringLiteral("Щебень")) << "no continuation";
}

TEST_F(AbcBook, ValuesThatCannotBeStoredAreRefusedNamingTheirField)
{
    // Starts from values that are accepted and changes one of them, so that a refusal can only
    // come from the changed field.
    const auto with = [](auto change) {
        TAbcBook::NewCode c;
        c.kod = QStringLiteral("А9");
        c.naim = QStringLiteral("Песок");
        change(c);
        return c;
    };
    // Several cases go just past a limit: seven digits in a code of six, seven characters in a
    // mass of six, eleven digits in a product code of ten, and a name of 121 characters where NAIM
    // and its continuation hold 120 together. An empty coefficient is refused as well, though an
    // empty mass is stored.
    const struct {
        TAbcBook::NewCode code;
        const char16_t* names; // the start of the refusal
    } cases[] = {
        {with([](TAbcBook::NewCode& c) { c.kod = QStringLiteral("А"); }), u"Код АВС"},
        {with([](TAbcBook::NewCode& c) { c.kod = QStringLiteral("А1234567"); }), u"Код АВС"},
        {with([](TAbcBook::NewCode& c) { c.resursKod = QStringLiteral("%%%"); }), u"Код ресурса"},
        {with([](TAbcBook::NewCode& c) { c.massa = QStringLiteral("1,5кг"); }), u"Масса"},
        {with([](TAbcBook::NewCode& c) { c.massa = QStringLiteral("1234567"); }), u"Масса"},
        {with([](TAbcBook::NewCode& c) { c.kPriv = QStringLiteral("один"); }), u"К прив. (ресурса)"},
        {with([](TAbcBook::NewCode& c) { c.kPrivOkp = QString(); }), u"К прив. (ОКП)"},
        {with([](TAbcBook::NewCode& c) { c.kodOkp = QStringLiteral("12345678901"); }), u"Код ОКП"},
        {with([](TAbcBook::NewCode& c) { c.naim = QString(121, u'я'); }), u"Наименование"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(book().Refusal(c.code, *abc, *rest, QStringLiteral("4")).startsWith(QString::fromUtf16(c.names)))
            << QString::fromUtf16(c.names).toStdString() << ": "
            << book().Refusal(c.code, *abc, *rest, QStringLiteral("4")).toStdString();
    EXPECT_TRUE(
        book()
            .Refusal(with([](TAbcBook::NewCode& c) { c.naim = QString(120, u'я'); }), *abc, *rest, QStringLiteral("4"))
            .isEmpty())
        << "a name of both widths fits";
}
