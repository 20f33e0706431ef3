// Display codes of positions in the modes of their base, the attribute
// look-ups by key and the code parser.

#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "support/TablesFixture.h"

using namespace testing_support;

namespace {

// Tests work on ten-byte keys: one byte of letter, then three groups of three bytes. They set the
// state of the main window first and then ask a TForm1KodNormativa built on the form.
class Codes : public TablesFixture {
protected:
    // Splits the key as 1 + 3 + 3 + 3 bytes and builds a new converter on every call, so a change
    // of the state between calls is seen and nothing is carried over in the object.
    QString code(const QByteArray& k) const
    {
        return TForm1KodNormativa(*form).MakeKodNormativa({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
    }
    // The index key ends with ROST, so a position is identified by its four key fields plus that
    // letter. Rows meant to be found as the main row must set ROST to first.
    void positions(const QList<std::map<QString, QByteArray>>& rows)
    {
        adopt(part<MainWindowState>().O_POZ_Table2,
              makeTable("o_poz.dbf",
                        {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "ROST:1", "KEI:2", "OPR:1", "RED:2", "NORM:30",
                         "RED_FGU_W:30", "NP0:3", "NP1:1"},
                        rows),
              "TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST");
    }
    QByteArray first = CodePage::toOem(u"А");
};

// A round trip: the typed code is packed into a key for the base type and printed again, so the
// typed text is also the expected one.
TEST_F(Codes, KeysPrintAsTheirCodesInEveryBaseKind)
{
    const struct {
        const char* type;
        const char16_t* code;
    } cases[] = {{"G", u"Е01-02-003-04"}, {"G", u"С101-0001"}, {"G", u"З1000-0001"}, {"M", u"Е1.1-3-7"},
                 {"M", u"С1.101-2-5"},    {"4", u"Е2-Б-1-1"},  {"4", u"Е1-12-3"},    {"G", u"н11"}};
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.code);
        SCOPED_TRACE(typed.toStdString());
        // The printed form depends on this type, so it must be set before code() is called and
        // must agree with the type used to build the key.
        part<MainWindowState>().Install.TipNB = QString::fromLatin1(c.type);
        EXPECT_EQ(code(key(typed, c.type[0])), typed);
    }
    EXPECT_EQ(code(QByteArray(" ") + QByteArray(9, '\x11')), "") << "a blank letter has no code";
}

TEST_F(Codes, TheModesOfTheBaseDecideTheCodeAndArePutBack)
{
    MainWindowState& state = part<MainWindowState>();
    // The same key prints differently in the 2022 mode (Т is then a norm letter).
    TCommonDLL& dll = *state.CommonDll;
    // The key is built in the 2022 mode and the mode is cleared at once. Both passes below then
    // print the same bytes, and the setting in the state is all that differs.
    dll.SetupUseBase2022();
    const QByteArray k = key(QStringLiteral("Т03-22-01-001"));
    dll.ClearUseBase2022();
    for (bool base2022 : {true, false}) {
        SCOPED_TRACE(base2022);
        state.Install.KodPerevozki2022 = base2022;
        const QString shown = code(k);
        // Compares two truths: with the setting on, the code must equal the typed one; with it
        // off, it must differ, whatever it then looks like.
        EXPECT_EQ(shown == u"Т03-22-01-001", base2022) << shown.toStdString();
        EXPECT_FALSE(dll.IsUseBase2022()) << "the library's mode as it was";
        EXPECT_FALSE(dll.GetKodRemontSbornik_GESN());
    }
    // Another base's code in that base's type and modes.
    EXPECT_EQ(TForm1KodNormativa(*form).MakeKodNormativaNB({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, "G",
                                                           false, true),
              "Т03-22-01-001");
    EXPECT_FALSE(dll.IsUseBase2022());
}

TEST_F(Codes, PositionsOfTypeYShowTheirStoredCode)
{
    const QByteArray y = key(QStringLiteral("Ы01-01-001-01")), other = key(QStringLiteral("Ы01-01-001-02"));
    // NORM is stored with a blank at both ends, and the shown code comes back without them.
    positions({with(keyFields(y), {{"ROST", first}, {"NORM", CodePage::toOem(u" ФЕР01-01-001-01 ")}}),
               with(keyFields(other), {{"ROST", first}})});
    EXPECT_EQ(code(y), "ФЕР01-01-001-01");
    EXPECT_EQ(code(other), "Ы01-01-001-02") << "an empty NORM gives the library's code";
    // The same key with a small letter; the stored row has the capital one, so the look-up has to
    // fold the letter before searching.
    const QByteArray lowerY = CodePage::toOem(u"ы") + y.mid(1);
    EXPECT_EQ(code(lowerY), "ФЕР01-01-001-01") << "the open letter finds the main row";
}

TEST_F(Codes, DeterminantsEditionsAndOrdinals)
{
    const QByteArray a = key("Е01-01-001-01"), b = key("Е01-01-001-02"), c = key("Е01-01-001-03");
    // OPR holds a Latin small h here, which GetOprPosition returns as the Cyrillic capital Н. Row
    // c leaves OPR out and falls back to Б, as does a key with no row.
    positions({with(keyFields(a), {{"ROST", first},
                                   {"OPR", "h"},
                                   {"RED", pack("2", 2)},
                                   {"RED_FGU_W", CodePage::toAnsi(u"ред. 2020")},
                                   {"NP0", commondll::upacksU("    12")},
                                   {"NP1", CodePage::toOem(u"а")}}),
               with(keyFields(b), {{"ROST", first}, {"OPR", CodePage::toOem(u"В")}, {"NP0", "\xEE\xEE\xEE"}}),
               with(keyFields(c), {{"ROST", first}})});
    TForm1KodNormativa codes(*form);
    auto opr = [&](const QByteArray& k) {
        return codes.GetOprPosition({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
    };
    EXPECT_EQ(opr(a), "Н");
    EXPECT_EQ(opr(b), "В");
    EXPECT_EQ(opr(c), "Б") << "no determinant";
    EXPECT_EQ(opr(key("Е01-01-001-09")), "Б") << "no position";
    // The number is the distance from Б in an alphabet without Ё: К is 9 places on, Я is 30. А
    // lies one before Б and gives -1, and small а follows Я as 31, so the result is not limited to
    // 0 to 30.
    const struct {
        const char16_t* letter;
        int number;
    } numbers[] = {{u"Б", 0}, {u"В", 1}, {u"К", 9}, {u"Н", 12}, {u"Я", 30}, {u"А", -1}, {u"а", 31}};
    for (const auto& n : numbers)
        EXPECT_EQ(TForm1KodNormativa::OprNumber(QString::fromUtf16(n.letter)), n.number);

    dbf::Table& t = *part<MainWindowState>().O_POZ_Table2;
    // GetNomerPP, GetRedNormativa and GetRedFguW read the current record, so the table must stand
    // on the wanted position first.
    ASSERT_TRUE(t.FindKey({a.left(1), a.mid(1, 3), a.mid(4, 3), a.mid(7, 3), first}));
    EXPECT_EQ(codes.GetNomerPP(t), "12-а");
    EXPECT_EQ(codes.GetRedNormativa(t), "2");
    EXPECT_EQ(TForm1KodNormativa::GetRedFguW(t), "ред. 2020");
    ASSERT_TRUE(t.FindKey({b.left(1), b.mid(1, 3), b.mid(4, 3), b.mid(7, 3), first}));
    EXPECT_EQ(codes.GetNomerPP(t), "") << "999999 is no number";
    // The table was last placed on b, which has no RED, so the "2" shows that this variant finds
    // a's row by its key.
    EXPECT_EQ(codes.GetRedNormativaByKey({a.left(1), a.mid(1, 3), a.mid(4, 3), a.mid(7, 3)}), "2");
}

TEST_F(Codes, TheUnitOfAMaterialIsCheckedAgainstItsPosition)
{
    const QByteArray material = key("С101-0001"), machine = key("Х91-0001");
    positions({with(keyFields(material), {{"ROST", first}, {"KEI", "\x11\x14"}}),
               with(keyFields(machine), {{"ROST", first}, {"KEI", "\x11\x19"}})});
    TForm1KodNormativa codes(*form);
    auto same = [&](const QByteArray& k, QByteArrayView kei) {
        return codes.CheckMaterialKei({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, kei);
    };
    // A false answer needs a material whose position exists and holds another unit. Every other
    // case answers true, so a missing position never counts as a mismatch.
    EXPECT_TRUE(same(material, "\x11\x14"));
    EXPECT_FALSE(same(material, "\x11\x15"));
    EXPECT_TRUE(same(CodePage::toOem(u"с") + material.mid(1), "\x11\x15")) << "the key as given: no such position";
    // The machine's stored unit is \x11\x19 and differs from the one passed, yet the answer is
    // true because the key's letter is checked first.
    EXPECT_TRUE(same(machine, "\x11\x15")) << "only materials are checked";
    EXPECT_TRUE(same(key("С101-0009"), "\x11\x15")) << "a material without a position";
}

TEST_F(Codes, TypedCodesSplitIntoKeysOrAreRefused)
{
    TForm1KodNormativa codes(*form);
    ClGetKod::Parts parts;
    // The third argument decides whether a refusal is shown to the user; the fourth receives the
    // split key.
    EXPECT_TRUE(codes.ParseKod("С101-0001", 'G', true, parts));
    EXPECT_EQ(parts.joined(), key("С101-0001"));
    EXPECT_FALSE(codes.ParseKod("С101-0001-", 'G', false, parts)) << "quiet";
    // The expected text has to be registered before the call that shows it. It quotes the refused
    // code as typed.
    ui.messages.expect("Код ресурса С1 01 задан неправильно!");
    EXPECT_FALSE(codes.ParseKod("С1 01", 'G', true, parts)) << "a code with a blank";
}

} // namespace
