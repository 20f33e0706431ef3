// The codes of the contents: categories, codes of nodes and collections for
// the base kinds, code bounds, table letters, collection kinds, names over
// rows, captions of nodes.
#include "KnigaFixture.h"

#include "contents/WKnigaIDCodes.h"
#include "core/ContinuedName.h"
#include "platform/dbf/DbfFixture.h"

using kniga_test::WithCommonDll;

namespace {

// Works on its own copy, so the caller's parts keep their padding. Blanks at the front or in the
// middle stay; a value of blanks alone becomes empty, and an empty one ends the loop at once.
QByteArray withoutTrailingBlanks(QByteArray b)
{
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

// Samples seven of the nineteen rows by index, the first and the last among them. A row moved in
// the list fails here even if its name and key are still right.
TEST(WKnigaIDCategories, NineteenKeysInTheOrderOfTheRootNodes)
{
    const auto& c = WKnigaIDCodes::Categories();
    const struct {
        int row;
        const char16_t* name;
        // Four bytes: one that tells the category apart and three of 0x11.
        QByteArray key;
    } cases[] = {
        {0, u"Строительные работы", QByteArray("\x85\x11\x11\x11")},
        {1, u"Ремонтно-строительные работы", QByteArray("\xE0\x11\x11\x11")},
        {5, u"Реставрационные работы", QByteArray("\x90\x11\x11\x11")},
        {7, u"Ремонт оборудования", QByteArray("\xAE\x11\x11\x11")},
        {12, u"Оборудование", QByteArray("\x8E\x11\x11\x11")},
        {17, u"Прочие нормы и расценки", QByteArray("\x2A\x11\x11\x11")},
        {18, u"Позиции не попавшие в оглавление", QByteArray("\x11\x11\x11\x11")},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c[size_t(k.row)].Name, QString::fromUtf16(k.name)) << k.row;
        EXPECT_EQ(c[size_t(k.row)].Key, k.key) << k.row;
    }
    // Rows 1 and 5 differ in the first byte alone, E0 against 90, so a lookup that ignored case
    // would merge two categories.
    EXPECT_NE(c[1].Key, c[5].Key) << "letters are case-sensitive";
}

// The result is either one byte, the letter, or empty. It is taken from the first byte only: "Р"
// followed by 0x11 0x16 gives "Р", and what follows the letter doesn't matter, except after "Я"
// and "я".
TEST(WKnigaIDLetters, OnlyACyrillicFirstLetterCountsAndЯOnlyAlone)
{
    // "Я" and "я" come both alone and padded, since the answer differs: alone they are the upper
    // end of a code bound, padded they give nothing. "Ё", digits, Latin letters, a blank and an
    // empty value give no letter.
    const struct {
        QByteArray tabl;
        QByteArray letter;
    } cases[] = {
        {kniga_test::oem(u"Б"), kniga_test::oem(u"Б")},
        {kniga_test::oem(u"Р") + "\x11\x16", kniga_test::oem(u"Р")},
        {kniga_test::oem(u"а  "), kniga_test::oem(u"а")},
        {kniga_test::oem(u"Я"), kniga_test::oem(u"Я")},
        {kniga_test::oem(u"Я  "), {}},
        {kniga_test::oem(u"я"), kniga_test::oem(u"я")},
        {kniga_test::oem(u"я  "), {}},
        {kniga_test::oem(u"Ё"), {}},
        {"1", {}},
        {"A", {}},
        {" ", {}},
        {{}, {}},
    };
    // The bytes are printed as hex because they are in the table's code page and wouldn't read as
    // text in the output.
    for (const auto& c : cases)
        EXPECT_EQ(WKnigaIDCodes::GetKodLetter(c.tabl), c.letter) << c.tabl.toHex().constData();
}

// Counting stops at the first difference or at the end of the shorter text. Е100 and Е131 share
// "Е1", so 2; С101 and С1 also give 2, the whole of the shorter one; "е1" and "Е1" give 0 because
// case counts.
TEST(WKnigaIDPrefix, LeadingCharactersInCommonCaseCounting)
{
    const struct {
        const char16_t* a;
        const char16_t* b;
        int length;
    } cases[] = {{u"Е100", u"Е131", 2}, {u"", u"Е1", 0},   {u"Е1", u"", 0},
                 {u"Е1-1", u"Е1-1", 4}, {u"е1", u"Е1", 0}, {u"С101", u"С1", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(WKnigaIDCodes::CommonPrefixLength(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.length);
}

TEST(WKnigaIDCaptions, NodesTablesAndCodes)
{
    // The outer blanks of both fields go, one blank joins them and one is left at the end, so that
    // a caption can be made by simply appending the name.
    const QString head = WKnigaIDCodes::TableHead(QStringLiteral(" Таблица "), QStringLiteral("01-01-001  "));
    EXPECT_EQ(head, u"Таблица 01-01-001 ");
    // Only kind 'T' gets anything in front of its name. The choice goes head, then trimmed code,
    // then nothing, and a head counts as present when it isn't empty, even if it is all blanks.
    const struct {
        char vid;
        const char16_t* kod;
        const char16_t* head;
        const char16_t* caption;
    } cases[] = {
        {'R', u"Е01-01", u"", u"Стены"},                                         // not a table: the name alone
        {' ', u"", u"", u"Стены"},                                               // a blank kind too
        {'T', u"Е01-01-001", u"Таблица 01-01-001 ", u"Таблица 01-01-001 Стены"}, // the head wins over the code
        {'T', u"Е01-01-001 ", u"", u"Е01-01-001 Стены"},                         // no head: the trimmed code
        {'T', u"  ", u"", u"Стены"},                                             // neither
        {'T', u"", u"  ", u"  Стены"}, // head fields there but blank: kept as read
    };
    for (const auto& c : cases)
        EXPECT_EQ(WKnigaIDCodes::NodeCaption(c.vid, QString::fromUtf16(c.kod), QStringLiteral("Стены"),
                                             QString::fromUtf16(c.head)),
                  QString::fromUtf16(c.caption))
            << c.vid << " " << QString::fromUtf16(c.kod).toStdString();

    // The head is the trimmed text before the first colon. A second colon belongs to the name, as
    // in "Кладка: стен"; with no colon, or with nothing before it, the head is empty.
    const struct {
        const char16_t* caption;
        const char16_t* head;
    } heads[] = {{u"Е01-01-001-02: Кладка: стен", u"Е01-01-001-02"},
                 {u" Е1 : x", u"Е1"},
                 {u"Кладка стен", u""},
                 {u": без кода", u""}};
    for (const auto& h : heads)
        EXPECT_EQ(WKnigaIDCodes::CaptionHead(QString::fromUtf16(h.caption)), QString::fromUtf16(h.head))
            << QString::fromUtf16(h.caption).toStdString();
    // There and back: the separator KodCaption writes must be the one CaptionHead looks for, or
    // the code can't be got back out of a caption.
    const QString made = WKnigaIDCodes::KodCaption(QStringLiteral("Е1-1"), QStringLiteral("Кладка"));
    EXPECT_EQ(made, u"Е1-1: Кладка");
    EXPECT_EQ(WKnigaIDCodes::CaptionHead(made), u"Е1-1");
}

using CodesOfTheBaseKinds = WithCommonDll;

// Takes a full position code apart and builds the code of its table from the first three parts.
// The position number has to disappear together with the dash before it.
TEST_F(CodesOfTheBaseKinds, NodeCodesOfTablesForEachBaseKind)
{
    const struct {
        char kind;
        const char16_t* from; // a position code whose table is printed
        const char16_t* node; // the table's node code
    } cases[] = {
        {'G', u"Е01-02-003-01", u"Е01-02-003"}, {'G', u"С12.3-45.67-0001", u"С12.3-45.67"},
        {'G', u"С101-1234-5", u"С101-1234"}, // printed with a trailing "-"
        {'G', u"Х310-1007-3", u"Х310-1007"},    {'M', u"С1.99-1-1", u"С1.99-1"},
        {'M', u"У5.12-3-4", u"У5.12-3"},        {'4', u"Е5-Б-12-3", u"Е5-Б-12"},
    };
    for (const auto& c : cases) {
        // Adds the code at hand to any failure below, which would otherwise not say which row it
        // came from.
        SCOPED_TRACE(QString::fromUtf16(c.from).toStdString());
        // The split depends on the kind, so the same kind goes to the split and to the object that
        // builds the code.
        const ClGetKod::Parts p = parts(QString::fromUtf16(c.from), c.kind);
        const WKnigaIDCodes k(*dll, QString(QLatin1Char(c.kind)));
        EXPECT_EQ(k.MakeNodeKod(p.tip, p.sbor, p.tabl), QString::fromUtf16(c.node));
        // Fields read from a table may come without their trailing blanks. The Table form must
        // then give the same code as the padded parts give in the default form.
        EXPECT_EQ(k.MakeNodeKod(p.tip, withoutTrailingBlanks(p.sbor), withoutTrailingBlanks(p.tabl),
                                WKnigaIDCodes::KodForm::Table),
                  k.MakeNodeKod(p.tip, p.sbor, p.tabl))
            << "parts read from a table without their trailing blanks";
    }
    // The library prints a resource table with its dash; the node code drops it.
    const ClGetKod::Parts p = parts(QStringLiteral("С101-1234-5"), 'G');
    QString printed;
    // The position part is left empty, so that the library prints the code only as far as the
    // table. Success is asserted first because the text is compared right after.
    ASSERT_TRUE(ClGetKod(*dll, "G").MakeKod({p.tip, p.sbor, p.tabl, {}}, 'G', printed));
    EXPECT_EQ(printed, u"С101-1234-");
}

// Without a type letter there is no code to build, and the answer is an empty text. Both an empty
// letter and a blank one are tried, as the field may come trimmed or padded.
TEST_F(CodesOfTheBaseKinds, ABlankTypeLetterHasNoNodeCodeButATableCodeIsTried)
{
    for (const char kind : {'G', 'M', '4'}) {
        const WKnigaIDCodes k(*dll, QString(QLatin1Char(kind)));
        // EXPECT_EQ treats a null QString and an empty one as equal, so these lines ask only that
        // no text comes back.
        EXPECT_EQ(k.MakeNodeKod("", sbor(1), "   "), QString()) << kind;
        EXPECT_EQ(k.MakeNodeKod(" ", sbor(1), "   "), QString()) << kind;
        // The Table form with every part empty must also end in an empty text.
        EXPECT_EQ(k.MakeNodeKod("", "", "", WKnigaIDCodes::KodForm::Table), QString()) << kind;
    }
    // Kind "4": the library refuses a key without a type letter; no code, no throw.
    EXPECT_EQ(WKnigaIDCodes(*dll, "4").MakeNodeKod(" ", sbor(5), " \x11\x16", WKnigaIDCodes::KodForm::Table),
              QString());
}

// A collection's code is the type letter and the unpacked number. Kind "M" writes both halves even
// when the second is zero, so 14 and 0 give Е14.0, and number 0 is still printed, as Е0.
TEST_F(CodesOfTheBaseKinds, CollectionCodesForEachBaseKind)
{
    // All rows share this type letter, so the differences in the results come from the kind, the
    // number and the table part.
    const QByteArray e = kniga_test::oem(u"Е");
    const struct {
        const char* kind;
        QByteArray sbor;
        // Given as three blanks or as empty in turn; both mean that there is no part letter.
        QByteArray tabl;
        const char16_t* code;
    } cases[] = {
        {"G", sbor(100), "   ", u"Е100"},
        {"G", sbor(0), "", u"Е0"},
        {"M", sborM(3, 12), "   ", u"Е3.12"},
        {"M", sborM(14, 0), "", u"Е14.0"},
        {"4", sbor(5), kniga_test::oem(u"Р  "), u"Е5-Р"},
        {"4", sbor(5), "   ", u"Е5"},
        {"4", sbor(5), "", u"Е5"},
        {"1", sbor(25), kniga_test::oem(u"Р  "), u"Е25"}, // only kind "4" shows the part letter
    };
    for (const auto& c : cases) {
        const WKnigaIDCodes k(*dll, QString::fromLatin1(c.kind));
        EXPECT_EQ(k.MakeSbornikKod(e, c.sbor, c.tabl), QString::fromUtf16(c.code)) << c.kind;
    }
}

// Goes from the text of a bound to the bytes used for comparing. If these differed from the bytes
// in the tables, range checks would fail without any error.
TEST_F(CodesOfTheBaseKinds, BoundsSplitIntoPackedPartsAsTheTablesStoreThem)
{
    const struct {
        const char* kind;
        const char16_t* text;
        const char16_t* tip;
        // Six places, filled with blanks on the left. Kind "M" uses two for the number before the
        // point and four for the one after it: Е3.0 becomes " 3   0" and С13.9999 becomes
        // "139999". The other kinds right-align a single number, so Е80 becomes "    80".
        QByteArray sbor; // the digits before packing
        // At most one letter: "РЯЯЯ" gives "Р", "ЯЯЯЯ" gives "Я", and a bound without a dash gives
        // an empty part.
        const char16_t* tabl;
    } cases[] = {
        {"M", u"У99.9999", u"У", "999999", u""},   {"M", u"Е3.0", u"Е", " 3   0", u""},
        {"M", u"С13.9999", u"С", "139999", u""},   {"G", u"У999999", u"У", "999999", u""},
        {"G", u"Е80", u"Е", "    80", u""},        {"G", u"Е550", u"Е", "   550", u""},
        {"4", u"Е5-РЯЯЯ", u"Е", "     5", u"Р"},   {"4", u"Е2218-РЯЯЯ", u"Е", "  2218", u"Р"},
        {"4", u"Х200-ЯЯЯЯ", u"Х", "   200", u"Я"}, {"4", u"Ц41", u"Ц", "    41", u""},
        {"1", u"Ц300-М", u"Ц", "   300", u"М"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " " + c.kind);
        const WKnigaIDCodes::KodBound b =
            WKnigaIDCodes(*dll, QString::fromLatin1(c.kind)).ParseKodBound(QString::fromUtf16(c.text));
        EXPECT_EQ(b.TIP, kniga_test::oem(c.tip));
        // Compared in packed form first, then unpacked to six places again, which shows that
        // packing loses neither digits nor blanks.
        EXPECT_EQ(b.SBOR, dll->Upacks_u(c.sbor));
        EXPECT_EQ(dll->Upacks_r(b.SBOR, 6), c.sbor);
        EXPECT_EQ(b.TABL, kniga_test::oem(c.tabl));
    }
}

// A range key is the type letter, the packed number and, if there is one, the table letter. Keys
// therefore differ in length, and the rule that a prefix is smaller decides the order at the
// edges.
TEST_F(CodesOfTheBaseKinds, RangesCompareKeysAsBytesAProperPrefixSmaller)
{
    const WKnigaIDCodes k(*dll, "4");
    const QByteArray e = kniga_test::oem(u"Е");
    // The wide range covers the whole letter Е; the narrow one below covers only the tables of Е5
    // that begin with "Р".
    const WKnigaIDCodes::KodDiapason all = k.MakeDiapason(QStringLiteral("Е0"), QStringLiteral("Е999999"));
    const WKnigaIDCodes::KodDiapason part = k.MakeDiapason(QStringLiteral("Е5-Р"), QStringLiteral("Е5-РЯЯЯ"));
    // Blanks add nothing to the key, so plain Е5 is one byte shorter than Е5 with "Р" and sorts
    // just before it.
    const QByteArray plain = WKnigaIDCodes::MakeRangeKey(e, sbor(5), "   ");
    const QByteArray withR = WKnigaIDCodes::MakeRangeKey(e, sbor(5), kniga_test::oem(u"Р  "));
    EXPECT_EQ(plain, e + sbor(5));
    // Only the letter enters the key; the two blanks after it are dropped.
    EXPECT_EQ(withR, e + sbor(5) + kniga_test::oem(u"Р"));
    EXPECT_TRUE(all.Contains(plain));
    // A letter doesn't take a code out of a range whose ends lie at other numbers.
    EXPECT_TRUE(all.Contains(withR));
    EXPECT_FALSE(part.Contains(plain)) << "the bound's letter makes it the greater";
    EXPECT_TRUE(part.Contains(withR));
    // This relation lets a category with a narrow range take codes from one with a wide range.
    EXPECT_TRUE(part.StrictlyInside(all));
    EXPECT_FALSE(all.StrictlyInside(part));
    // Equal ranges are not inside one another, so neither takes precedence by this test.
    EXPECT_FALSE(all.StrictlyInside(all));
    // Both ends are the same number without a letter, so the range holds exactly one key, plain
    // Ц41.
    const WKnigaIDCodes::KodDiapason top = k.MakeDiapason(QStringLiteral("Ц41"), QStringLiteral("Ц41"));
    EXPECT_FALSE(top.Contains(WKnigaIDCodes::MakeRangeKey(kniga_test::oem(u"Ц"), sbor(41), kniga_test::oem(u"Б  "))))
        << "a number on the to-bound with a table letter lies above it";
}

// Checks the ranges behind each kind of collection for base kind "G", with codes on both sides of
// an edge: Е50 is the last of construction and Е51 already belongs to repair construction.
TEST_F(CodesOfTheBaseKinds, CollectionKinds)
{
    const WKnigaIDCodes codes(*dll, QStringLiteral("G"));
    const struct {
        QString code;
        WKnigaIDCodes::SbornikKind kind;
        // Some codes appear twice with different kinds, as a code that belongs to one kind, or to
        // neither of the two tried, must be refused by the other.
        bool in;
    } cases[] = {
        {"Е50", WKnigaIDCodes::SbornikKind::Stroitel, true},
        {"Е51", WKnigaIDCodes::SbornikKind::Stroitel, false},
        {"Е51", WKnigaIDCodes::SbornikKind::RemontnoStroitel, true},
        {"Е350", WKnigaIDCodes::SbornikKind::PerevozkaGruzov, false},
        {"Е350", WKnigaIDCodes::SbornikKind::Stroitel, false},
        {"Ц45", WKnigaIDCodes::SbornikKind::TechObslRemont, true},
        {"Ц120", WKnigaIDCodes::SbornikKind::PuskoNaladka, true},
        {"Ц151", WKnigaIDCodes::SbornikKind::Montag, true},
        {"У5", WKnigaIDCodes::SbornikKind::Ukrupnenka, true},
    };
    for (const auto& c : cases) {
        // A table and its number are appended only to give a full code that can be split; the type
        // letter and the collection number are all that is used from it.
        const ClGetKod::Parts p = parts(c.code + "-01-001", 'G');
        // Three blanks are passed in place of the split table part, so no table letter can
        // influence the answer.
        EXPECT_EQ(codes.IsSbornikKind(c.kind, p.tip, p.sbor, QByteArray("   ")), c.in) << c.code.toStdString();
    }
    // A Cyrillic table letter makes a code at a to-bound greater than the bound.
    const ClGetKod::Parts e50 = parts("Е50-01-001", 'G');
    // With "Б" the key of Е50 is one byte longer than the upper bound and so lies above it,
    // although plain Е50 is inside.
    EXPECT_FALSE(codes.IsSbornikStroitel(e50.tip, e50.sbor, kniga_test::oem(u"Б")));
    const ClGetKod::Parts e0 = parts("Е0-01-001", 'G');
    // At the lower bound the same letter does no harm: a key greater than Е0 is still inside the
    // range.
    EXPECT_TRUE(codes.IsSbornikStroitel(e0.tip, e0.sbor, kniga_test::oem(u"Б")));
    // The base kind of the object decides, not the code: У5 is accepted for "G" above and refused
    // for "4" here.
    const WKnigaIDCodes other(*dll, QStringLiteral("4"));
    const ClGetKod::Parts u5 = parts("У5-01-001", 'G');
    EXPECT_FALSE(other.IsSbornikUkrupnenka(u5.tip, u5.sbor, "   "));
    // The key for positions outside the contents has the shape of a category key but must not pass
    // for one.
    EXPECT_FALSE(WKnigaIDCodes::IsCategoryKey(WKnigaIDCodes::GetKeyNeVOglavlenii()));
    // The right letter in the wrong code page: Windows-1251 has Е as C5, while the key of the
    // first category begins with 85. The three bytes of 0x11 alone don't make a category key.
    EXPECT_FALSE(WKnigaIDCodes::IsCategoryKey(CodePage::toAnsi(u"Е") + QByteArray(3, '\x11')));
}

// A node table with a ten-byte name field, the main row and its continuations.
class NodeNames : public ::testing::Test {
protected:
    // Each row is an identifier, the number of its growth letter (0 for the main row, 1 and up for
    // continuations) and a slice of the name. Rows are written in the order given, so a test can
    // put a continuation before its main row.
    void make(bool windowsText, const QList<std::tuple<QByteArray, int, QByteArray>>& rows)
    {
        path = dir.file(windowsText ? "w.dbf" : "o.dbf");
        QStringList specs = {"ID:C:8", "ROST:C:1", "NAIM:C:10"};
        if (windowsText)
            specs << "NAIM_W:C:10";
        std::vector<QList<QByteArray>> values;
        for (const auto& [id, letter, name] : rows) {
            // In a Windows table the old name field holds the word "oem" as a marker. A reader
            // that took the wrong field would show it in the result.
            QList<QByteArray> v{id, growth::Letter(letter), windowsText ? QByteArray("oem") : name};
            if (windowsText)
                v << name;
            values.push_back(v);
        }
        dbf_test::makeTable(path, specs, values);
        table = dbf_test::open(path);
        // The key puts all rows of one identifier together in letter order, whatever their order
        // in the file. Reading a name relies on this index being current.
        table->AddIndex("IDR_IND", "ID+ROST");
        table->SetIndexName("IDR_IND");
    }

    // Declared before the table: members are destroyed in reverse order, so the table is closed
    // before its directory goes.
    testing_support::TempDir dir;
    QString path;
    std::unique_ptr<dbf::Table> table;
};

// The ten-byte field decides the seam. "0123456789" fills it, so "tail" follows directly; "Стена"
// is shorter, so a blank is put before "кирпичная".
TEST_F(NodeNames, RowsJoinInLetterOrderWithABlankOnlyAfterAShortSlice)
{
    make(false, {{"1", 1, "tail"},
                 {"1", 0, "0123456789"}, // a full main row: no blank at the seam
                 {"2", 0, kniga_test::oem(u"Стена")},
                 {"2", 1, kniga_test::oem(u"кирпичная")},
                 {"3", 0, "one"},
                 {"3", 2, "gap"}, // "В" without "Б"
                 {"4", 1, "orphan"}});
    // Joining stops at the first missing letter, so "gap" is lost. Without a main row the
    // continuation isn't used at all, and an unknown identifier gives an empty name like that one.
    const struct {
        QByteArray id;
        const char16_t* name;
    } cases[] = {{"1", u"0123456789tail"}, {"2", u"Стена кирпичная"}, {"3", u"one"}, {"4", u""}, {"5", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(WKnigaIDCodes::GetNaimByID(*table, c.id), QString::fromUtf16(c.name)) << c.id.constData();
}

TEST_F(NodeNames, WindowsTextIsShownAsStored)
{
    // The first slice has six of ten bytes, so a blank joins it to the second. The marker in the
    // old field must not appear.
    make(true, {{"1", 0, kniga_test::ansi(u"Кладка")}, {"1", 1, kniga_test::ansi(u"стен")}});
    EXPECT_EQ(WKnigaIDCodes::GetNaimByID(*table, "1"), QStringLiteral("Кладка стен"));
}

// Positions and common name parts, ten-byte name fields.
class PositionNames : public ::testing::Test {
protected:
    // Builds both tables anew, with their names in the chosen code page. It may be called again
    // within one test.
    void make(bool windowsText)
    {
        // Part of the file names, so that a second call doesn't write over files the first call's
        // tables still have open.
        const QString suffix = windowsText ? "w" : "o";
        QStringList specs = {"TIP:C:1", "SBOR:C:3", "TABL:C:3", "POZ:C:3", "ROST:C:1", "NAIM:C:10", "KOD_NAIM:C:3"};
        QStringList nameSpecs = {"KOD_NAIM:C:3", "ROST:C:1", "NAIM:C:10"};
        if (windowsText) {
            specs << "NAIM_W:C:10";
            nameSpecs << "NAIM_W:C:10";
        }
        auto text = [&](QStringView t) { return windowsText ? kniga_test::ansi(t) : kniga_test::oem(t); };
        // Makes one row of a position. Type, collection and table are the same throughout, so the
        // position number alone picks a row; kod links to the common part of the name.
        auto pos = [&](const QByteArray& poz, int letter, QStringView name, const QByteArray& kod) {
            QList<QByteArray> v{"E", "001", "001", poz, growth::Letter(letter), windowsText ? "oem" : text(name), kod};
            if (windowsText)
                v << text(name);
            return v;
        };
        // The code of positions without a common part. It isn't treated like a code that merely
        // has no rows: position 001 gets its own name alone, while 003, whose code is absent from
        // the other table, gets a blank in front.
        const QByteArray none("\xFE\xFE\xFE", 3);
        dbf_test::makeTable(dir.file("o_poz_" + suffix + ".dbf"), specs,
                            {pos("001", 0, u" Кладка", none), pos("001", 1, u"стен", none),
                             pos("002", 0, u"из кирпича", "\x11\x16"), pos("003", 0, u"из блоков", "\x11\x17"),
                             pos("004", 1, u"без начала", none)});
        auto part = [&](const QByteArray& kod, int letter, QStringView name) {
            QList<QByteArray> v{kod, growth::Letter(letter), windowsText ? "oem" : text(name)};
            if (windowsText)
                v << text(name);
            return v;
        };
        // The continuation is written before the main row, so only the index can bring the two
        // slices into order.
        dbf_test::makeTable(dir.file("n_poz_" + suffix + ".dbf"), nameSpecs,
                            {part("\x11\x16", 1, u"стен"), part("\x11\x16", 0, u"  Кладка")});
        positions = dbf_test::open(dir.file("o_poz_" + suffix + ".dbf"));
        // Four parts identify the position and the growth letter orders its rows.
        positions->AddIndex("TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST");
        positions->SetIndexName("TSTPR_IND");
        names = dbf_test::open(dir.file("n_poz_" + suffix + ".dbf"));
        names->AddIndex("KNR_IND", "KOD_NAIM+ROST");
        names->SetIndexName("KNR_IND");
    }
    // Looks a position up by its number alone, the rest of the key being the same in every row.
    QString name(const QByteArray& poz)
    {
        return WKnigaIDCodes::GetPositionNaim(*positions, *names, {"E", "001", "001", poz});
    }

    // Stands before the tables so that both are closed before the directory is removed.
    testing_support::TempDir dir;
    std::unique_ptr<dbf::Table> positions, names;
};

TEST_F(PositionNames, CommonPartAndOwnNameFromEitherNameField)
{
    // For 002 the slices "  Кладка" and "стен" are both shorter than ten bytes: they join with a
    // blank, lose the blanks in front, and another blank leads to "из кирпича". The leading blank
    // of 001 goes with 866 text but stays with Windows text.
    const struct {
        QByteArray poz;
        const char16_t* naim;  // from NAIM (866)
        const char16_t* naimW; // from NAIM_W (1251)
    } cases[] = {
        {"001", u"Кладка стен", u" Кладка стен"}, // no common part: own name (Windows text as assembled)
        {"002", u"Кладка стен из кирпича", u"Кладка стен из кирпича"}, // common part over two rows, a blank, own name
        {"003", u" из блоков", u" из блоков"},                         // a code with no rows in n_poz.dbf
        {"004", u"", u""},                                             // no main row
    };
    // The same positions are read through each name field in turn.
    for (bool windowsText : {false, true}) {
        make(windowsText);
        for (const auto& c : cases)
            EXPECT_EQ(name(c.poz), QString::fromUtf16(windowsText ? c.naimW : c.naim))
                << (windowsText ? "NAIM_W " : "NAIM ") << c.poz.constData();
    }
}

} // namespace
