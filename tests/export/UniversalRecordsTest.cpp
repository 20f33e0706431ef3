// The record formatters of the universal tagged format: the worked examples
// of the code rules, the measure split, the resource and work lines, the
// blocks, the header once an object, and a record read back line by line.

#include "export/universal/GenericNormRecords.h"

#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace universal;

namespace {

// Bytes of the file are ANSI, so they are decoded before the split. The last line end leaves an
// empty piece after it, and that one piece is dropped; an empty line before it stays.
// "#СТОП\r\n\r\n" therefore gives "#СТОП" and "", which is why the expected lists below end in "".
QStringList lines(const QByteArray& out)
{
    QStringList l = CodePage::fromAnsi(out).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

TEST(UniversalRecords, ARecordIsItsPresentValuesBetweenStartAndStopAfterTheHeaderOnce)
{
    ResRecord r;
    r.ClearFields();
    QByteArray out;
    // The call with no values must leave the header state alone as well as the bytes. If it marked
    // the header as written, the first real record would go out without one.
    r.WriteRecord(out); // nothing present: not even the header
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(r.HeaderWritten());
    r.SetBaseType('G');
    r.SetKod(QStringLiteral("С101-0001"));
    r.SetIzmeritel(QStringLiteral("т"));
    r.SetNaim(QStringLiteral("Бетон"));
    // The order in the output belongs to the record and not to the calls: #ЕдинИзм stands before
    // #Код although SetKod ran first. #ТипРес has no call of its own here; SetKod fills it from
    // the letter of the code.
    r.WriteRecord(out);
    // Clearing drops the values but not the knowledge that the header is out. The second record
    // has just its name, with no code or unit left over from the first.
    r.ClearFields();
    r.SetNaim(QStringLiteral("Раствор"));
    r.WriteRecord(out);
    // By hand: the header and an empty line once, each record "#СТАРТ" … "#СТОП" and an empty line.
    const QByteArray expected = CodePage::toAnsi(QStringLiteral("#Ресурс\r\n\r\n"
                                                                "#СТАРТ\r\n#ЕдинИзм\r\nт\r\n#ТипРес\r\nМатериалы\r\n"
                                                                "#Код\r\n101-0001\r\n#Наим\r\nБетон\r\n#СТОП\r\n\r\n"
                                                                "#СТАРТ\r\n#Наим\r\nРаствор\r\n#СТОП\r\n\r\n"));
    EXPECT_EQ(out, expected);
}

TEST(UniversalRecords, ResourceCodesOfBaseGLoseTheirLetterAndGiveTheirType)
{
    // The fourth character is counted with the letter: in "Х91-1234" it is the dash, which goes
    // and gives 911234. In "Х9101-234" the dash is sixth and stays. Codes in З and П lose their
    // letter but have no type to give.
    const struct {
        char base;
        const char *code, *kod, *type;
    } cases[] = {
        {'G', "С101-0001", "101-0001", "Материалы"},
        {'G', "Х91-1234", "911234", "МашиныМеханизмы"}, // the "-" fourth goes
        {'G', "Х9101-234", "9101-234", "МашиныМеханизмы"},
        {'G', "З1-100", "1-100", ""},
        {'G', "П1-1", "1-1", ""},
        {'M', "С101-0001", "С101-0001", "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ResRecord r;
        r.ClearFields();
        // A value set beforehand tells an emptied type from an untouched one. For З and П in base
        // G it must become empty; in base M, where SetKod leaves the code whole, "keep" has to
        // survive.
        r.Set(QStringLiteral("#ТипРес"), QStringLiteral("keep"));
        r.SetBaseType(c.base);
        r.SetKod(QString::fromUtf8(c.code));
        EXPECT_EQ(r.Get(QStringLiteral("#Код")), QString::fromUtf8(c.kod));
        EXPECT_EQ(r.Get(QStringLiteral("#ТипРес")), QString::fromUtf8(c.type));
    }
}

TEST(UniversalRecords, PriceAndMachineCodesOfBaseG)
{
    // The first row is where the two records part: a price line turns з1000-0001 into the short
    // code 2, while a machine line just takes the letter off. The Х and С rows come out the same
    // in both.
    const struct {
        const char *code, *price, *machine;
    } cases[] = {
        {"з1000-0001", "2", "1000-0001"},
        {"Х91-1234", "911234", "911234"},
        {"С101-0001", "101-0001", "101-0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ResPriceRecord p;
        MachineRecord m;
        p.ClearFields();
        m.ClearFields();
        p.SetBaseType('G');
        m.SetBaseType('G');
        p.SetKod(QString::fromUtf8(c.code));
        m.SetKod(QString::fromUtf8(c.code));
        EXPECT_EQ(p.Get(QStringLiteral("#РесурсКод")), QString::fromUtf8(c.price));
        EXPECT_EQ(m.Get(QStringLiteral("#Код")), QString::fromUtf8(c.machine));
    }
}

TEST(UniversalRecords, AMeasureSplitsIntoItsQuantityUnitAndWords)
{
    // The first word is the quantity when another word follows it, and it is kept as text, so
    // "1,5" and "1/2" pass unchanged. A word standing alone is the unit even if it is a number:
    // "100" gives the unit 100 and no quantity. Leading and doubled spaces do not make empty
    // words, and a blank measure leaves all three values empty.
    const struct {
        const char *measure, *quantity, *unit, *words;
    } cases[] = {
        {"100 м3 грунта", "100", "м3", "грунта"},
        {"1,5 т", "1,5", "т", ""},
        {"м2", "", "м2", ""},
        {"100", "", "100", ""},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {" 10 шт  деталей", "10", "шт", "деталей"},
        {"1/2 компл.", "1/2", "компл.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        SingleRecord r;
        r.ClearFields();
        r.SetIzmeritel(QString::fromUtf8(c.measure));
        EXPECT_EQ(r.Get(QStringLiteral("#Количество")), QString::fromUtf8(c.quantity));
        EXPECT_EQ(r.Get(QStringLiteral("#ЕдинИзм")), QString::fromUtf8(c.unit));
        EXPECT_EQ(r.Get(QStringLiteral("#Измеритель")), QString::fromUtf8(c.words));
    }
}

TEST(UniversalRecords, CollectionTableAndGroupValues)
{
    GesnRecord r;
    r.ClearFields();
    r.SetBaseType('G');
    r.SetSbornikKod(QStringLiteral("01"));
    // The table number is the last part of the code: 01-02-003 gives 003.
    r.SetTablicaKod(QStringLiteral("01-02-003"));
    r.SetKod(QStringLiteral("Е01-02-003-01"));
    // The group's title is the code, as #Код holds it without its letter, then a space and the
    // heading. The space stays even when the heading is empty, and a second call replaces the
    // title instead of adding to it.
    r.SetGruppaZagolovok(QString());
    EXPECT_EQ(r.Get(QStringLiteral("#Сборник_СокрОбозн")), QStringLiteral("ГЭСН-2001-01"));
    EXPECT_EQ(r.Get(QStringLiteral("#Таблица_Номер")), QStringLiteral("003"));
    EXPECT_EQ(r.Get(QStringLiteral("#Код")), QStringLiteral("01-02-003-01"));
    EXPECT_EQ(r.Get(QStringLiteral("#ГруппаНорм_Наим")), QStringLiteral("01-02-003-01 ")); // an empty heading
    r.SetGruppaZagolovok(QStringLiteral("Разработка"));
    EXPECT_EQ(r.Get(QStringLiteral("#ГруппаНорм_Наим")), QStringLiteral("01-02-003-01 Разработка"));
    r.ClearFields();
    // A table code with no parts after the collection gives an empty number, not the whole code
    // and not the 003 of the earlier call.
    r.SetTablicaKod(QStringLiteral("01"));
    EXPECT_TRUE(r.Get(QStringLiteral("#Таблица_Номер")).isEmpty());
    // The same setter gives another prefix by the kind of record: ГЭСН-2001 for the norm above,
    // ТЕР-2001 for the unit rate here.
    SingleRecord s;
    s.ClearFields();
    s.SetSbornikKod(QStringLiteral("01"));
    EXPECT_EQ(s.Get(QStringLiteral("#Сборник_СокрОбозн")), QStringLiteral("ТЕР-2001-01"));
}

TEST(UniversalRecords, ResourceLinesFollowTheCodeRules)
{
    GesnRecord g;
    g.ClearFields();
    g.SetBaseType('G');
    g.AddResource(QStringLiteral("з1000-0001"), QStringLiteral("2.5"));
    g.AddResource(QStringLiteral("з000-1003-8"), QStringLiteral("1.5"));
    g.AddResource(QStringLiteral("н11"), QStringLiteral("1"));
    g.AddResource(QStringLiteral("Н11"), QStringLiteral("1"));
    g.AddResource(QStringLiteral("Х91-1234"), QStringLiteral("0.3")); // lower-cased, the dash goes
    g.AddResource(QStringLiteral("С101-0001"), QStringLiteral("7"));
    // The lines are not one for each call. The quantity 1 passed for н11 and Н11 appears nowhere,
    // and the 3.8 of code 1.1 was passed by no call: it matches the 3-8 that ends з000-1003-8. The
    // rest keep the order in which they were added, parted by a line feed.
    EXPECT_EQ(g.Get(QStringLiteral("#РасходРесурса")), QStringLiteral("2 2.5\n1 1.5\n1.1 3.8\n911234 0.3\n101-0001 7"));

    // Unit rates list only codes of a lower-case letter; none gives no block.
    SingleRecord s;
    s.ClearFields();
    s.SetBaseType('G');
    s.AddResource(QStringLiteral("С101-0001"), QStringLiteral("7"));
    // The name gives the record something to write. Without it the dropped resource could leave
    // the output empty, and the check for a missing block would prove nothing.
    s.SetNaim(QStringLiteral("Работа"));
    QByteArray out;
    s.WriteRecord(out);
    EXPECT_FALSE(lines(out).contains(QStringLiteral("#НЕУЧРЕС_СТАРТ")));
    // The base type outlives the clearing: it is not set again, yet the letter of с101-0001 still
    // goes.
    s.ClearFields();
    s.AddResource(QStringLiteral("с101-0001"), QStringLiteral("7"));
    out.clear();
    s.WriteRecord(out);
    EXPECT_EQ(lines(out).mid(lines(out).indexOf(QStringLiteral("#НЕУЧРЕС_СТАРТ"))),
              (QStringList{"#НЕУЧРЕС_СТАРТ", "#РасходРесурса", "101-0001 7", "#НЕУЧРЕС_СТОП", "#СТОП", ""}));

    // Another base keeps the letters (lower-cased for ГЭСН norms).
    GesnRecord m;
    m.ClearFields();
    m.SetBaseType('M');
    m.AddResource(QStringLiteral("С101-0001"), QStringLiteral("7"));
    // Lower-casing concerns the resource lines alone; the record's own code keeps its capital Е.
    m.SetKod(QStringLiteral("Е3.1-1-1"));
    EXPECT_EQ(m.Get(QStringLiteral("#РасходРесурса")), QStringLiteral("с101-0001 7"));
    EXPECT_EQ(m.Get(QStringLiteral("#Код")), QStringLiteral("Е3.1-1-1"));
}

TEST(UniversalRecords, NoValueCanEndOrOpenARecord)
{
    // A reader of the file rebuilds the records: a tag line, then its value line.
    GesnRecord r;
    r.ClearFields();
    // The carriage return and the line feed each become a space when written, hence the two spaces
    // in the expected name.
    r.SetNaim(QStringLiteral("Разработка\r\nгрунта"));
    // A value that starts with "#" gets a space in front, so a reader does not take it for a tag
    // or for the end of the record.
    r.Set(QStringLiteral("#Сборник_Наим"), QStringLiteral("#СТОП"));
    // A work's text is tidied more than a plain value: the line end and the spaces after it shrink
    // to one space. Each work then has its own tag line inside the one block.
    r.AddRabota(QStringLiteral("Погрузка\r\n  грунта"));
    r.AddRabota(QStringLiteral("Отвал"));
    r.Set(QStringLiteral("#РасходРесурса"), QStringLiteral("\nа1 1\nб2 2"));
    QByteArray out;
    r.WriteRecord(out);
    const QStringList l = lines(out);
    EXPECT_EQ(l, (QStringList{"#ГЭСННорма", "", "#СТАРТ", "#Сборник_Наим", " #СТОП", "#Наим", "Разработка  грунта",
                              "#СОСТАВРАБОТ_СТАРТ", "#Работа_Наим", "Погрузка грунта", "#Работа_Наим", "Отвал",
                              "#СОСТАВРАБОТ_СТОП", "#СОДЕРЖИМОЕНОРМЫ_СТАРТ", "#РасходРесурса", " а1 1 б2 2",
                              "#СОДЕРЖИМОЕНОРМЫ_СТОП", "#СТОП", ""}));
    // The blocks are consumed.
    EXPECT_TRUE(r.Get(QStringLiteral("#Работа_Наим")).isEmpty());
    EXPECT_TRUE(r.Get(QStringLiteral("#РасходРесурса")).isEmpty());
}

namespace {

// The section of docs/FORMATS.md on the tagged format.
QString taggedFormatSection()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/docs/FORMATS.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n## Universal tagged text"));
    if (from < 0)
        return {};
    // The search starts one character on, or it would find this section's own heading again.
    // Deeper headings, "### …", do not match and stay in the section.
    return text.mid(from, text.indexOf(QStringLiteral("\n## "), from + 1) - from);
}

} // namespace

TEST(UniversalRecords, EachRecordIsDescribedOnceWithUniqueTagsAsTheFormatSays)
{
    const QString section = taggedFormatSection();
    ASSERT_FALSE(section.isEmpty()) << "docs/FORMATS.md has no section on the tagged format";
    // The headers the format names: the quoted texts of "the kind's header (…)".
    const qsizetype open = section.indexOf(QStringLiteral("the kind's header ("));
    ASSERT_GE(open, 0);
    const QString list = section.mid(open, section.indexOf(u')', open) - open);
    QStringList documented;
    // Splitting at the quotes leaves the quoted names as parts of their own: "#А", "#Б" gives #А,
    // a comma with a space, and #Б. The "#" test then drops what stood between them.
    for (const QString& part : list.split(u'"'))
        if (part.startsWith(u'#'))
            documented << part;
    QStringList described;
    for (const TGenericNormRecord* r : generic_norm::kRecords)
        described << QString::fromUtf8(r->header);
    // Lists are compared, so the order counts too: the document must name the headers in the order
    // of kRecords.
    EXPECT_EQ(described, documented);

    for (const TGenericNormRecord* r : generic_norm::kRecords) {
        // The set is new for each record, since kinds may share a tag, as #Код and #Наим are
        // shared; a repeat matters just within one kind.
        QSet<QString> names;
        for (const TGenericNormTag& t : r->tags) {
            const QString name = QString::fromUtf8(t.name);
            EXPECT_TRUE(name.startsWith(u'#')) << r->header << " " << t.name;
            EXPECT_FALSE(names.contains(name)) << r->header << " has " << t.name << " twice";
            names.insert(name);
            // A tag without a start marker is a plain value and has no pair to check.
            if (!t.start)
                continue;
            // A block: its markers a pair, both named where the format says where the block is.
            const QString start = QString::fromUtf8(t.start), stop = QString::fromUtf8(t.stop);
            EXPECT_TRUE(start.endsWith(QStringLiteral("_СТАРТ"))) << t.start;
            // "_СТАРТ" is six characters long: #НЕУЧРЕС_СТАРТ is cut to #НЕУЧРЕС and must end as
            // #НЕУЧРЕС_СТОП.
            EXPECT_EQ(stop, start.chopped(6) + QStringLiteral("_СТОП")) << t.stop;
            // The names are looked up with their quotes, so a longer name that contains this one
            // does not count as a mention.
            EXPECT_TRUE(section.contains(u'"' + start + u'"') && section.contains(u'"' + stop + u'"')) << t.start;
            EXPECT_TRUE(section.contains(u'"' + name + u'"')) << t.name << " is a block the format names";
        }
    }
}
