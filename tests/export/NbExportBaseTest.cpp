// The common base of the whole-base exports: the zones, the record's
// lifetime, the measure, code and name routines, and the range bounds of the
// collection codes, each as a table of cases worked by hand (OEM letters from
// the cp866 table: Е 0x85, П 0x8F, Р 0x90, Ц 0x96).

#include "export/nbexport/TBaseNbExport.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

using nbexport::TBaseNbExport;

namespace {

// The three output methods do nothing, so the tests can run the base's own routines on an object
// that writes no file.
class Probe final : public TBaseNbExport {
public:
    void OpenOutput(const QString&, bool) override {}
    void CloseOutput() override {}
    void WriteNorm() override {}
};

// Turns a refusal into its text so that it can be compared. "(none)" stands for a call that went
// through, and exceptions of another type are not caught.
QString failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBaseLocExcept& e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

} // namespace

TEST(NbExportBase, ZonesAreRegisteredOncePerSourceIdentifier)
{
    Probe a;
    a.AddZone("1", "Зона 1", "Район 1", QString()); // the first zone may lack an identifier
    // The refusal is for the second zone: with more than one, each needs an identifier by which
    // its number can be found.
    EXPECT_EQ(failure([&] { a.AddZone("2", "Зона 2", "Район 2", QString()); }),
              QStringLiteral(" Не задан исходный идентификатор территориальной зоны"));

    Probe b;
    b.AddZone("1", "Зона 1", "Р1", "Z01");
    b.AddZone("2", "Зона 2", "Р2", "Z02");
    // The number "3" is new but the identifier Z01 already belongs to zone 1, and the message
    // names that identifier.
    EXPECT_EQ(failure([&] { b.AddZone("3", "Зона 3", "Р3", "Z01"); }),
              QStringLiteral(" Неоднозначность определения номера территориальной зоны по ее исходному "
                             "идентификатору Z01"));
    // The same number under a second identifier: refused, the name given last kept.
    EXPECT_EQ(failure([&] { b.AddZone("1", "Зона один", "Р1", "Z09"); }),
              QStringLiteral(" Неоднозначность определения номера территориальной зоны по ее исходному "
                             "идентификатору Z09"));
    EXPECT_EQ(b.ZoneNames().at("1"), QStringLiteral("Зона один"));
    // Neither refused call changed the list of numbers: "3" was not added and "1" was not
    // repeated, although the name of zone 1 did change.
    EXPECT_EQ(b.ZoneNumbers(), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(b.ZoneInfo().at("2").Region, QStringLiteral("Р2"));
    EXPECT_EQ(b.ZoneInfo().at("2").SourceId, QStringLiteral("Z02"));
}

TEST(NbExportBase, TheRecordIsEmptiedButItsItemFiveAndTheZonesStay)
{
    Probe e;
    e.AddZone("1", "Зона 1", "Р1", "Z01");
    e.SetParamText3(QStringLiteral("постоянный"));
    e.m_identity[nbexport::PozKod] = QStringLiteral("01-01-001-01");
    e.m_attributes[nbexport::PozNaim] = QStringLiteral("Разработка грунта");
    e.m_values[nbexport::TrudRabochih] = QStringLiteral("12.5");
    e.Prices[nbexport::PryamyeZatraty]["1"] = QStringLiteral("100.00");
    e.Resources.push_back({QStringLiteral("С101-0001"), QStringLiteral("1"), QStringLiteral("Бетон"), "м3"});
    e.PozKey = "key";
    // Both steps run on the same object. ClearNorm empties the full record, then the second step
    // puts one collection code back and BeginExport has to remove it. The checks after each step
    // are the same.
    for (const auto& step : {std::function<void()>([&] { e.ClearNorm(); }), std::function<void()>([&] {
                                 e.m_identity[nbexport::SbornikKod] = QStringLiteral("Е01");
                                 e.BeginExport();
                             })}) {
        step();
        EXPECT_EQ(e.m_identity[nbexport::ParamText3], QStringLiteral("постоянный"));
        EXPECT_TRUE(e.m_identity[nbexport::PozKod].isEmpty());
        EXPECT_TRUE(e.m_identity[nbexport::SbornikKod].isEmpty());
        EXPECT_TRUE(e.m_attributes[nbexport::PozNaim].isEmpty());
        EXPECT_TRUE(e.m_values[nbexport::TrudRabochih].isEmpty());
        EXPECT_TRUE(e.Prices[nbexport::PryamyeZatraty].empty());
        EXPECT_TRUE(e.Resources.empty());
        EXPECT_TRUE(e.PozKey.isEmpty());
        EXPECT_EQ(e.ZoneNames().size(), 1u);
    }
}

TEST(NbExportBase, FlushBufferCallsItsHandlerWhenThereIsOne)
{
    Probe e;
    // Calling an empty std::function throws, so the method has to test the handler before it uses
    // it.
    e.FlushBuffer(); // nothing set: nothing happens
    int calls = 0;
    e.OnFlushBuffer = [&](TBaseNbExport& sender) {
        EXPECT_EQ(&sender, &e);
        ++calls;
    };
    e.FlushBuffer();
    EXPECT_EQ(calls, 1);
}

TEST(NbExportBase, AMeasureSplitsIntoQuantityUnitAndRest)
{
    // A quantity is a leading run of digits with at most one separator, and the unit runs from
    // there to the next space. In "1.5.2 м" the quantity stops at "1.5", so ".2" becomes the unit
    // and "м" the rest.
    const struct {
        const char *measure, *quantity, *unit, *rest;
    } cases[] = {
        {"100 м3 грунта", "100", "м3", "грунта"},
        {"100 м3   сухого  грунта", "100", "м3", "сухого  грунта"}, // the rest trimmed on the left only
        {"12345", "", "12345", ""},                                 // digits only: no quantity
        {"1,5 т", "1,5", "т", ""},
        {"1/2 шт", "1/2", "шт", ""},
        {"1.5.2 м", "1.5", ".2", "м"}, // a second separator ends the quantity
        {"10м", "10", "м", ""},
        {"  м2  ", "", "м2", ""},
        {"шт", "", "шт", ""},
        {"т 100", "", "т", "100"}, // no leading digit: all unit and rest
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        // The outputs start as "x", so one left unwritten fails even where an empty string is
        // expected.
        QString quantity = "x", rest = "x", unit = "x";
        // The rest comes before the unit in the arguments, unlike the columns of the table. All
        // three are strings, so a swap would compile.
        TBaseNbExport::SplitMeasure(QString::fromUtf8(c.measure), quantity, rest, unit);
        EXPECT_EQ(quantity, QString::fromUtf8(c.quantity));
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));
        EXPECT_EQ(rest, QString::fromUtf8(c.rest));
    }
}

TEST(NbExportBase, CodesNamesAndLetters)
{
    // Leading zeros go, so "05" gives "5" and "000" gives nothing. A code without a dash is taken
    // whole: "0012" gives "12".
    const struct {
        const char *code, *number;
    } dashes[] = {{"01-01-001-05", "5"}, {"0012", "12"}, {"01-000", ""}, {"Е01-02-", ""}, {"10-20", "20"}};
    for (const auto& c : dashes)
        EXPECT_EQ(TBaseNbExport::NumberAfterLastDash(QString::fromUtf8(c.code)), QString::fromUtf8(c.number)) << c.code;

    const struct {
        const char *heading, *name, *full;
    } names[] = {{"", "Бетон", "Бетон"}, {"Кладка", "", "Кладка"}, {"Кладка", "стен", "Кладка стен"}, {"", "", ""}};
    for (const auto& c : names) {
        Probe e;
        e.m_attributes[nbexport::GroupHeading] = QString::fromUtf8(c.heading);
        e.m_attributes[nbexport::PozNaim] = QString::fromUtf8(c.name);
        EXPECT_EQ(e.FullPozName(), QString::fromUtf8(c.full)) << c.heading << '|' << c.name;
    }

    // The first character alone decides: "яма" counts as lower case and " а" does not. Accepted
    // are the Russian and the Latin small letters, so the Belarusian "ў" is refused.
    const struct {
        const char* text;
        bool lower;
    } letters[] = {{"а", true},  {"яма", true}, {"ё", true},  {"ъ", true},  {"a", true}, {"z", true},   {"А", false},
                   {"Ё", false}, {"Z", false},  {"1", false}, {"№", false}, {"", false}, {" а", false}, {"ў", false}};
    for (const auto& c : letters)
        EXPECT_EQ(TBaseNbExport::IsLowerCaseLetter(QString::fromUtf8(c.text)), c.lower) << c.text;
}

TEST(NbExportBase, RangeBoundsTakeTheLayoutOfStoredCollectionCodes)
{
    // A stored code is one cp866 letter and a body of six. Type M splits the body at the "." into
    // fields of two and four, right-aligned, so "5.9999" becomes " 59999". G and 4 align one
    // number in all six. Some literals are cut after the letter because a hex escape would swallow
    // the digits that follow.
    const struct {
        char type;
        const char* bound;
        QByteArray text;
        char suffix;
    } cases[] = {
        {'M', "Ц5.9999", "\x96 59999", 0},
        {'M', "Ц16.0",
         "\x96"
         "16   0",
         0},
        {'M', "Е3", "\x85 3    ", 0}, // no "." : all before it
        {'G', "Р9999", "\x90  9999", 0},
        {'G', "Е1234567",
         "\x85"
         "123456",
         0},                               // the body is six characters at most
        {'G', "Ц9-П", "\x96   9-\xCF", 0}, // no cut at "-" for G: the body's letter stays 1251
        {'4', "Ц9-ПЯЯЯ", "\x96     9", '\x8F'},
        {'4', "Ц300-М", "\x96   300", '\x8C'},
        {'4', "Е80", "\x85    80", 0},
        {'G', "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + ' ' + c.bound);
        Probe e;
        e.SetBaseType(c.type);
        const QByteArray ansi = CodePage::toAnsi(QString::fromUtf8(c.bound));
        EXPECT_EQ(e.RangeBoundText(ansi), c.text);
        // An empty bound has no letter to convert, so it is tried with RangeBoundText alone.
        if (!ansi.isEmpty()) {
            // The suffix starts as 1, a value no case expects, so a call that leaves it unset is
            // noticed.
            char letter = 0, suffix = 1;
            QByteArray number;
            e.ConvertRangeBound(ansi, letter, number, suffix);
            EXPECT_EQ(suffix, c.suffix);
            EXPECT_EQ(letter, c.text.at(0));
        }
    }
    // A part longer than its field.
    Probe m;
    m.SetBaseType('M');
    // "123" has three characters for a field of two. The test asks for a refusal and leaves its
    // wording open.
    EXPECT_FALSE(failure([&] { m.RangeBoundText(CodePage::toAnsi(QStringLiteral("Е123.0"))); }).startsWith("(none)"));
}

TEST(NbExportBase, EachBaseTypeBuildsItsCollectionCodeRanges)
{
    const struct {
        char type;
        // The bounds use the stored layout. G starts with a range of one collection, Е80, M with
        // all of 3 from 0 to 9999, and 4 with the whole span of numbers under "Е".
        QByteArray firstLower, firstUpper;
    } cases[] = {
        {'G', "\x85    80", "\x85    80"},
        {'M', "\x85 3   0", "\x85 39999"},
        {'4', "\x85     0",
         "\x85"
         "999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Probe e;
        e.SetBaseType(c.type);
        EXPECT_EQ(e.BaseType(), c.type);
        // These two checks stop the test before a null pointer is followed or front() is called on
        // an empty list.
        ASSERT_NE(e.Ranges(), nullptr);
        ASSERT_FALSE(e.Ranges()->Diapasons().empty());
        EXPECT_EQ(e.Ranges()->Diapasons().front().Lower, c.firstLower);
        EXPECT_EQ(e.Ranges()->Diapasons().front().Upper, c.firstUpper);
    }
}
