/*
 * Checks how the code of a norm, as typed, is split into a letter, a collection, a table and a
 * position, and printed again. SplitKod makes the packed key parts that MakeKod prints and
 * UnpackKod opens into readable, blank-padded fields. GetKod joins these steps and takes a code
 * the library refuses as free text. CcFullCode keeps the forms of one code together. The tests
 * need the real library from the build's program folder, and messages are answered by a script.
 */
#include "core/ClGetKod.h"
#include "core/CcFullCode.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include "platform/commondll/CodeBytes.h"

#include <gtest/gtest.h>

using testing_support::ScopedScriptedUi;
using Parts = ClGetKod::Parts;

namespace {

using commondll_test::hex;
using commondll_test::oem;

// The order is letter, collection, table, position, the same as in Parts.
Parts oemParts(const QString& tip, const QString& sbor, const QString& tabl, const QString& poz)
{
    return {oem(tip), oem(sbor), oem(tabl), oem(poz)};
}

// The library of the build's program folder, for the lifetime of a test.
struct StageProgramDir {
    // The folder is set in the constructor and not in SetUp, because the library member of the
    // fixture is constructed before SetUp runs.
    StageProgramDir() { TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_TEST_PROGRAM_DIR)); }
    ~StageProgramDir() { TCommonDLL::SetProgramDir(QString()); }
};

// The order of the members matters: the program folder is set before the library object is
// constructed and reset after it is destroyed, and the parsers, which are given the library, come
// last and go first.
class ClGetKodTest : public ::testing::Test {
protected:
    StageProgramDir programDir;
    ScopedScriptedUi ui;
    TCommonDLL dll;
    // The two parsers are made for base types G and M. The kind passed to each call is separate,
    // and several tests use this one for kinds M and 4 as well.
    ClGetKod gesn{dll, QStringLiteral("G")};
    ClGetKod mtsn{dll, QStringLiteral("M")};
};

} // namespace

TEST_F(ClGetKodTest, SplitKodGivesThePackedParts)
{
    // A key is ten bytes: the letter, then three bytes each for collection, table and position.
    // The kind matters for acceptance: "о123" packs under M and is refused under G.
    struct Case {
        char kind;
        QString code;
        QByteArray key; // empty: a bad code
    };
    const Case cases[] = {
        {'G', "З1000-0001", oem("З") + hex("11 65 55 11 11 20 55 56 20")},
        {'G', "Е01-01-001-01", oem("Е") + hex("11 11 56 56 55 31 11 56 20")},
        {'M', "С1.99-1-1", oem("С") + hex("16 11 EE 11 16 20 11 16 20")},
        {'4', "Е5-Б-12-3", oem("Е") + hex("11 11 1A 81 11 67 11 18 20")},
        // Name codes: the collection packed and blank TABL and POZ in every kind,
        // as the resource editor stores them.
        {'G', "н123", oem("н") + hex("11 16 78 20 20 20 20 20 20")},
        {'M', "н123", oem("н") + hex("11 16 78 20 20 20 20 20 20")},
        {'4', "н123", oem("н") + hex("11 16 78 20 20 20 20 20 20")},
        {'4', "Н", oem("Н") + hex("11 11 11 20 20 20 20 20 20")},
        {'G', "С12.3-45.67", oem("С") + hex("11 67 48 9A 4B 37 11 11 20")}, // a table
        {'G', "З1000-1", oem("З") + hex("11 65 55 11 11 20 11 16 20")},     // not З1000-0001, but a code
        {'G', "*ABCDEFGHI", "*ABCDEFGHI"},
        {'M', "о123", oem("о") + hex("67 85 55 55 55 55 55 11 11")},
        {'M', "о1234567890-а", oem("о") + hex("67 89 AB CD E5 55 55 11") + oem("а")},
        {'M', "о123-а", oem("о") + hex("67 85 55 55 55 55 55 11") + oem("а")},
        {'G', "Е01 ", {}},       // a blank too many: the rebuilt code differs
        {'G', "С101-0001-", {}}, // an extra trailing dash
        {'G', "Т03-22-01-001", {}},
        {'M', "С199-1-1", {}},
        {'G', "о123", {}},
        {'G', "   ", {}},
    };
    for (const Case& c : cases) {
        // The parts start out as "x", so an accepted code whose parts were not all written would
        // fail the comparison of the joined key.
        Parts packed{"x", "x", "x", "x"};
        const bool ok = gesn.SplitKod(c.code, c.kind, false, packed);
        EXPECT_EQ(ok, !c.key.isEmpty()) << c.code.toStdString();
        if (ok) {
            EXPECT_EQ(packed.joined(), c.key) << c.code.toStdString();
            EXPECT_EQ(packed.tip.size(), 1);
        }
    }
}

TEST_F(ClGetKodTest, BadCodesAreShownOnlyWhenAsked)
{
    Parts packed;
    // The code is quoted in the message with its trailing blank, hence the two blanks before
    // "задан".
    ui.messages.expect(QStringLiteral("Код норматива Е01  задан неправильно!"));
    EXPECT_FALSE(gesn.SplitKod(QStringLiteral("Е01 "), 'G', true, packed));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown().front().caption, ui::applicationTitle()) << "the program's own caption";
    EXPECT_NE(ui.messages.shown().front().caption, u"ClGetKod");
    EXPECT_EQ(ui.messages.shown().front().icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown().front().taskModal);
    // The same bad code without the flag is refused silently; the count of messages stays at one.
    EXPECT_FALSE(gesn.SplitKod(QStringLiteral("Е01 "), 'G', false, packed));
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(ClGetKodTest, GetKodGivesTheDecomposedParts)
{
    // The two flags are passed to GetKod in this order: markFree adds the mark of a free code,
    // base4 is tried with both values on the last code and makes no difference there.
    struct Case {
        const ClGetKod* parser;
        char kind;
        bool markFree;
        bool base4;
        QString code;
        Parts expected;
    };
    // Fields of a recognised code are padded: "З1000-0001" gives "  1000", five blanks and "0001
    // ". A free code is cut by length instead, into 1, 6, 5 and 4 characters, so
    // "1234567890123456789." ends at "3456" and loses "789.". With markFree a free code gets "."
    // under G and "," under M, but "а.б", which already has its point, gets no second one.
    const Case cases[] = {
        {&gesn, 'G', false, false, "Е01-01-001-01", oemParts("Е", "    01", "01001", "  01 ")},
        {&gesn, 'G', false, false, "З1000-0001", oemParts("З", "  1000", "     ", "0001 ")},
        {&mtsn, 'M', false, false, "с1.99-100-п", oemParts("с", " 1  99", " 100 ", "    п")},
        {&gesn, 'G', false, false, "12-34-5.", oemParts("1", "2-34-5", ".", "")},
        {&gesn, 'G', false, false, "1234567890123456789.", oemParts("1", "234567", "89012", "3456")},
        {&gesn, 'G', true, false, "абв", oemParts("а", "бв.", "", "")},
        {&gesn, 'G', true, false, "а.б", oemParts("а", ".б", "", "")},
        {&mtsn, 'M', true, false, "абв", oemParts("а", "бв,", "", "")},
        {&mtsn, 'M', true, false, "о12,", oemParts("о", "12", "", "")},
        {&mtsn, 'M', false, false, "С1.99-1,", oemParts("С", "1.99-1", ",", "")},
        {&gesn, '4', false, true, "Е5-Б-12-3", oemParts("Е", "     5", "Б  12", "   3 ")},
        {&gesn, '4', false, false, "Е5-Б-12-3", oemParts("Е", "     5", "Б  12", "   3 ")},
    };
    for (const Case& c : cases) {
        Parts parts;
        EXPECT_TRUE(c.parser->GetKod(c.code, c.kind, c.markFree, c.base4, false, parts)) << c.code.toStdString();
        EXPECT_EQ(parts, c.expected) << c.code.toStdString();
    }
    // An empty code is the one input here that GetKod refuses, and it must then leave the caller's
    // parts as they were.
    Parts untouched{"a", "b", "c", "d"};
    EXPECT_FALSE(gesn.GetKod(QString(), 'G', false, false, false, untouched));
    EXPECT_EQ(untouched, (Parts{"a", "b", "c", "d"}));
}

// GetKod of a code the library takes is its packed key unpacked again; a code
// it refuses is taken as typed.
TEST_F(ClGetKodTest, GetKodUnpacksWhatSplitKodPacks)
{
    struct Case {
        const ClGetKod* parser;
        char kind;
        QString code;
    };
    const Case cases[] = {
        {&gesn, 'G', "Е01-01-001-01"}, {&gesn, 'G', "е01-01-001-01"}, {&gesn, 'G', "З1000-0001"},
        {&gesn, 'G', "С101-0001"},     {&gesn, 'G', "с101-0001"},     {&gesn, 'G', "Х91-0019"},
        {&gesn, 'G', "Ц1-2-3"},        {&gesn, 'G', "Е01 -01"},       {&gesn, 'G', "Е01-01-001-"},
        {&gesn, 'G', "*Е01001"},       {&gesn, 'G', "Н12"},           {&mtsn, 'M', "с1.99-100-п"},
        {&mtsn, 'M', "С1.99-100"},     {&mtsn, 'M', "Е1-1-1"},        {&gesn, 'G', "  "},
    };
    for (const Case& c : cases) {
        Parts packed, expected{"a", "b", "c", "d"};
        // The expected parts are built by hand along the two ways GetKod can go, so this holds
        // GetKod to the other methods instead of to fixed values. Both sets start from the same
        // letters, so a part left unset on one side alone shows up.
        if (c.parser->SplitKod(c.code, c.kind, false, packed))
            c.parser->UnpackKod(packed, c.kind, expected);
        else
            c.parser->TakeTypedKod(c.code, false, false, expected);
        Parts parts{"a", "b", "c", "d"};
        // Even a code of blanks gives true; the result does not tell a recognised code from one
        // taken as typed.
        EXPECT_TRUE(c.parser->GetKod(c.code, c.kind, false, false, false, parts)) << c.code.toStdString();
        EXPECT_EQ(parts, expected) << c.code.toStdString();
    }
}

// A code printed from its key splits as GetKod splits it; a print of another
// key than the code packs to is not taken for it.
TEST_F(ClGetKodTest, GetKodOfPrintSplitsAsGetKod)
{
    // The list mixes codes that pack with codes that do not. The latter skip the first half and go
    // through the check with the foreign key alone.
    const QString codes[] = {"Е01-01-001-01", "З1000-0001",  "с101-0001", "Х91-0019",
                             "Ц1-2-3",        "Е01-01-001-", "Е01 -01"};
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        Parts expected{"a", "b", "c", "d"};
        gesn.GetKod(code, 'G', false, false, false, expected);
        Parts packed;
        if (gesn.SplitKod(code, 'G', false, packed)) {
            QByteArray key = packed.joined();
            // The packed letter is an OEM byte while the key for printing needs it in ANSI.
            // Converting the whole key would corrupt the packed bytes after it, so just the first
            // is changed.
            key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
            Parts parts{"a", "b", "c", "d"};
            EXPECT_TRUE(gesn.GetKodOfPrint(code, 'G', false, key, dll.Sbor_NORM_up(key, 'G'), parts));
            EXPECT_EQ(parts, expected);
        }
        Parts other{"a", "b", "c", "d"};
        // Neither this key nor its print belongs to the code, so the call must fall back to the
        // ordinary split and give what GetKod gives.
        EXPECT_TRUE(gesn.GetKodOfPrint(code, 'G', false, "Z000000000", CodePage::toOem(u"Х99-9"), other));
        EXPECT_EQ(other, expected);
    }
}

TEST_F(ClGetKodTest, FreeCodesAreConfirmedWhenAsked)
{
    Parts parts{"a", "b", "c", "d"};
    // The last flag of GetKod asks before a free code is taken. Answering No still returns true,
    // so a caller has to look at the parts to learn that nothing was taken.
    ui.messages.expect(QStringLiteral("Норматив или ресурс \"Х99-1.\" отсутствует в НБ! Добавить его в смету?"),
                       ui::MsgResult::No);
    EXPECT_TRUE(gesn.GetKod(QStringLiteral("Х99-1."), 'G', false, false, true, parts));
    EXPECT_EQ(parts, (Parts{"a", "b", "c", "d"})) << "No leaves the parts unset";
    EXPECT_EQ(ui.messages.shown().back().buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Question);

    // With Yes the typed text is cut up as for any free code: "Х" and then "99-1.".
    ui.messages.expect(QStringLiteral("Х99-1."), ui::MsgResult::Yes);
    EXPECT_TRUE(gesn.GetKod(QStringLiteral("Х99-1."), 'G', false, false, true, parts));
    EXPECT_EQ(parts, oemParts("Х", "99-1.", "", ""));

    // A code that does not split is first reported, then offered as a free code.
    ui.messages.expect(QStringLiteral("Код норматива Е01 -01 задан неправильно!"));
    ui.messages.expect(QStringLiteral("отсутствует в НБ"), ui::MsgResult::Cancel);
    EXPECT_TRUE(gesn.GetKod(QStringLiteral("Е01 -01"), 'G', false, false, true, parts));
}

// Printing is checked as the reverse of SplitKod: the codes in the list must come back character
// for character. The cases after the loop are those where the print differs from what was typed.
TEST_F(ClGetKodTest, MakeKodPrintsPackedParts)
{
    for (const auto& [kind, code] : std::initializer_list<std::pair<char, QString>>{{'G', "З1000-0001"},
                                                                                    {'G', "Е01-01-001-01"},
                                                                                    {'G', "С12.3-45.67-0001"},
                                                                                    {'G', "н123"},
                                                                                    {'M', "С1.99-1-1"},
                                                                                    {'M', "Е1.23"},
                                                                                    {'M', "о1234567890-а"},
                                                                                    {'G', "*ABCDEFGHI"}}) {
        Parts packed;
        ASSERT_TRUE(gesn.SplitKod(code, kind, false, packed)) << code.toStdString();
        QString printed;
        EXPECT_TRUE(gesn.MakeKod(packed, kind, printed));
        EXPECT_EQ(printed, code);
    }
    Parts packed;
    // Packing fills the number of an "о" code up to ten digits, so "о123" is printed as
    // "о1230000000" and the short form is not recovered.
    ASSERT_TRUE(gesn.SplitKod(QStringLiteral("о123"), 'M', false, packed));
    QString printed;
    EXPECT_TRUE(gesn.MakeKod(packed, 'M', printed));
    EXPECT_EQ(printed, u"о1230000000");
    // Kind "4": the letter and the collection.
    ASSERT_TRUE(gesn.SplitKod(QStringLiteral("Е5-Б-12-3"), '4', false, packed));
    EXPECT_TRUE(gesn.MakeKod(packed, '4', printed));
    EXPECT_EQ(printed, u"Е5");
    // Fields trimmed by the table layer still print.
    EXPECT_TRUE(gesn.MakeKod({oem("С"), hex("11 16 56"), hex("11 11"), hex("55 56")}, 'G', printed));
    EXPECT_EQ(printed, u"С101-0001");
    // Empty parts and parts of blanks alike hold no code, which is reported by false.
    EXPECT_FALSE(gesn.MakeKod({}, 'G', printed));
    EXPECT_FALSE(gesn.MakeKod({" ", "   ", "   ", "   "}, 'G', printed));
}

// A table's shown code is its printable code without the trailing dash; typed
// back, it must name the same table (finding a table by its code relies on it).
TEST_F(ClGetKodTest, TableCodesReadBackAsTheirTables)
{
    struct Case {
        char kind;
        QString position; // a position of the table
        QString shown;
    };
    const Case cases[] = {
        {'G', "Е01-01-001-01", "Е01-01-001"},
        {'G', "У05-12-003-04", "У05-12-003"},
        {'G', "С12.3-45.67-0001", "С12.3-45.67"},
        {'G', "Х12-34.56-0001", "Х12-34.56"},
        {'G', "Х99.2-99.01-0099", "Х99.2-99.01"},
        {'1', "Е01-01-001-01", "Е01-01-001"},
        {'9', "Е24-01-001-01", "Е24-01-001"},
        {'M', "Е1.1-1-1", "Е1.1-1"},
        {'M', "С1.99-2-5", "С1.99-2"},
        {'M', "Х15.1-999-999", "Х15.1-999"},
        {'4', "Е2-Б-1-1", "Е2-Б-1"},
        {'4', "Е1-3-2", "Е1-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.toStdString());
        Parts position;
        ASSERT_TRUE(gesn.SplitKod(c.position, c.kind, false, position));
        // Dropping the position from a split code leaves the key of its table.
        const Parts table{position.tip, position.sbor, position.tabl, {}};
        QString shown;
        if (c.kind == '4') {
            // Kind "4" prints whole keys through the library; the parser's own
            // printing gives the collection alone.
            QByteArray key = table.tip + table.sbor + table.tabl;
            // As with a full key, the letter alone goes from OEM to ANSI before the library prints
            // it.
            key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
            shown = CodePage::fromOem(dll.Sbor_NORM_up(key, c.kind)).trimmed();
        } else {
            ASSERT_TRUE(gesn.MakeKod(table, c.kind, shown));
        }
        // Without a position the print can end in the dash that would have led to it, as in
        // "Е01-01-001-". That dash has to go, because SplitKod refuses an extra one at the end.
        if (shown.endsWith(u'-'))
            shown.chop(1);
        EXPECT_EQ(shown, c.shown);
        Parts parsed;
        EXPECT_TRUE(gesn.SplitKod(shown, c.kind, false, parsed));
        // The position is left out of the comparison, since it was dropped on the way; letter,
        // collection and table must be the same bytes.
        EXPECT_EQ(parsed.tip + parsed.sbor + parsed.tabl, table.tip + table.sbor + table.tabl);
    }
}

TEST_F(ClGetKodTest, MakeKodFromFields)
{
    struct Case {
        char kind;
        Parts fields;
        QString code;
    };
    // Fields of a free code are simply joined again, while padded fields get their dashes back: "
    // 01", "01001" and "  01 " after "Е" give "Е01-01-001-01". The free-code mark is not treated
    // alike everywhere: it goes from "о123," and "Х99-1;." but stays on "12-34-5." and "С1.99-1,".
    const Case cases[] = {
        {'M', oemParts("С", "1.99-1", ",", ""), "С1.99-1,"},
        {'M', oemParts("о", "123,", "", ""), "о123"},
        {'G', oemParts("1", "2-34-5", ".", ""), "12-34-5."},
        {'G', oemParts("Х", "99-1;.", "", ""), "Х99-1;"},
        {'G', oemParts("Е", "    01", "01001", "  01 "), "Е01-01-001-01"},
        {'M', oemParts("с", " 1  99", " 100 ", "    п"), "с1.99-100-п"},
    };
    for (const Case& c : cases) {
        QString code;
        EXPECT_TRUE(gesn.MakeKodFromFields(c.fields, c.kind, code)) << c.code.toStdString();
        EXPECT_EQ(code, c.code);
    }
    QString code;
    // Blank fields make no code, and the result is false.
    EXPECT_FALSE(gesn.MakeKodFromFields(oemParts(" ", "  ", "", ""), 'G', code));
}

TEST_F(ClGetKodTest, UnpackKod)
{
    Parts packed, decomposed;
    ASSERT_TRUE(gesn.SplitKod(QStringLiteral("Е01-01-001-01"), 'G', false, packed));
    // The packed key opens into the same padded fields that GetKod gives for this code.
    EXPECT_TRUE(gesn.UnpackKod(packed, 'G', decomposed));
    EXPECT_EQ(decomposed, oemParts("Е", "    01", "01001", "  01 "));
    // A key whose printable form is not a code: the collection only.
    EXPECT_FALSE(gesn.UnpackKod({oem("С"), hex("11 16 56"), hex("00 00 20"), hex("55 56 20")}, 'G', decomposed));
    EXPECT_EQ(decomposed.tabl, "");
    EXPECT_EQ(decomposed.poz, "");
}

TEST_F(ClGetKodTest, FullCodeKeepsTheThreeForms)
{
    CcFullCode full(dll, false, 'G');
    full.SetFullCode("З1000-0001");
    EXPECT_EQ(full.GetFullCode(), u"З1000-0001");
    const CcKodSplit packed = full.GetPackedSplit();
    // The parts are numbered from 1. The packed bytes come back unchanged, the letter still in
    // OEM.
    EXPECT_EQ(packed.GetPartText(1).toAnsi(), oem("З"));
    EXPECT_EQ(packed.GetPartText(2).toAnsi(), hex("11 65 55"));
    EXPECT_EQ(packed.GetPartText(3).toAnsi(), hex("11 11 20"));
    EXPECT_EQ(packed.GetPartText(4).toAnsi(), hex("55 56 20"));

    full.SetFullCode("");
    EXPECT_EQ(full.GetFullCode(), u"З1000-0001") << "an empty code changes nothing";

    CcFullCode other(dll, false, 'G');
    // Setting the packed parts is enough to get the printed code, without its typed form.
    other.SetSplit(packed);
    EXPECT_EQ(other.GetFullCode(), u"З1000-0001");
    // Blank parts empty the full code but do not touch the packed parts set earlier, so the two
    // forms may differ after this call.
    other.SetParts(" ", "   ", "", "   ");
    EXPECT_EQ(other.GetFullCode(), u"");
    EXPECT_EQ(other.GetPackedSplit().GetPartText(2).toAnsi(), hex("11 65 55")) << "the parts keep their values";

    // A free code keeps its typed form; its packed parts are empty.
    full.SetFullCode("12-34-5.");
    EXPECT_EQ(full.GetFullCode(), u"12-34-5.");
    // The packed parts of the earlier code must not survive here, or the free code would carry a
    // key that is not its own.
    EXPECT_EQ(full.GetPackedSplit().GetPartText(1), u"");
}

TEST_F(ClGetKodTest, FullCodeWithoutBaseTypeThrows)
{
    // The type 0 stands for none set. The three setters must refuse to work without it, even when
    // the parts or the split they get are empty.
    CcFullCode full(dll, false, 0);
    for (const auto& call : std::initializer_list<std::function<void()>>{[&] { full.SetFullCode("Е01"); },
                                                                         [&] { full.SetParts("", "", "", ""); },
                                                                         [&] { full.SetSplit(CcKodSplit()); }}) {
        // The exception is caught by hand because its text is checked too; a call that returns
        // normally is recorded as a failure and the loop goes on.
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const ExCcFullCode_error& e) {
            EXPECT_EQ(e.Message(), u"CcFullCode: Not set TypeNormBase");
        }
    }
}
