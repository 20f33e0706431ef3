// The five exports of the universal tagged format over records filled by
// hand: the file read back by a small reader that rebuilds the records (tag
// lines, value lines, blocks), the zone rules, the resource kinds, and no
// file left by a failed export. The expected values are worked from the
// record's fields and the format's code rules for base type "G".

#include "export/TaggedReader.h"
#include "export/universal/ExportParams.h"
#include "export/universal/UniversalNbExport.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace universal;
using namespace tagged_test;
using nbexport::TResOfNorm;

namespace {

// Runs f and hands back the message of the EBaseLocExcept it throws, or "(none)" when it returns
// normally. An exception of another type is not caught here and fails the test. The marker is not
// an empty string, so an exception with an empty message still differs from no exception.
QString refusal(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBaseLocExcept& e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

const QString kAmbiguous = QStringLiteral("Неоднозначность при определении территориальной зоны, по которой "
                                          "производится экспорт ценовых показателей. Экспорт будет прерван.");

// GoogleTest builds a new fixture for each test, so every test starts with an empty directory of
// its own. Inside one test, though, all exporters share the path from target(), and a file left by
// an earlier step would show up in a later check.
class UniversalExports : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target() const { return dir.path() + "/out.txt"; }
    // Brings an exporter to the point where WriteNorm can be called: zones and base type, then
    // BeginExport, then the output file. It is a template so that one setup serves the different
    // exporter classes.
    template <class E> void start(E& e)
    {
        // The order matters: "1" is the first zone of the list, and the tests rely on prices under
        // "1" being accepted while "2", although named, is refused.
        e.AddZone("1", "Кельварская область", "Район 1", "Z1");
        e.AddZone("2", "Соседняя зона", "Район 2", "Z2");
        // The expected codes and the "ТЕР-2001-Е01" short name hold for this base type; another
        // one would need them worked out again.
        e.SetBaseType('G');
        e.BeginExport();
        e.OpenOutput(target(), true);
    }
};

} // namespace

TEST_F(UniversalExports, AFolderOrAnUnopenableFileIsRefusedAndNoFileMade)
{
    // start() is not used, so both refusals come from OpenOutput itself, with no zones, base type
    // or BeginExport behind them. The messages are compared whole, including their leading space.
    TUniversalNbExportSingleNorm e;
    EXPECT_EQ(refusal([&] { e.OpenOutput(dir.path(), false); }),
              QStringLiteral(" Для экспорта в универсальный формат необходимо задать имя выходного файла"));
    const QString missing = dir.path() + "/no/such/out.txt";
    EXPECT_EQ(refusal([&] { e.OpenOutput(missing, true); }), QStringLiteral(" Ошибка открытия файла ") + missing);
    // Lists plain files only; it shows that neither refused call left anything behind in the
    // directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(UniversalExports, UnitRatesReadBackWithTheirPricesZoneAndResources)
{
    {
        TUniversalNbExportSingleNorm e;
        start(e);
        // An unpriced rate: no price tags, no zone, and the zone still open.
        e.m_identity[nbexport::SbornikKod] = QStringLiteral("Е01");
        e.m_identity[nbexport::SbornikNaim] = QStringLiteral("Земляные работы");
        e.m_identity[nbexport::TablKod] = QStringLiteral("Е01-01-001");
        // CR and LF each turn into a space, hence the two spaces in the expected "грунта  в
        // отвал". A break kept as it is would split the value over two lines and upset the pairing
        // of tags and values.
        e.m_identity[nbexport::TablNaim] = QStringLiteral("Разработка грунта\r\nв отвал"); // a line break
        e.m_identity[nbexport::PozKod] = QStringLiteral("Е01-01-001-01");
        // One field feeds three tags: "1000 м3 грунта" gives the quantity 1000, the unit "м3" and
        // the measured thing "грунта".
        e.m_attributes[nbexport::Izmeritel] = QStringLiteral("1000 м3 грунта");
        // Written unchanged, this value could be taken for a tag line, so a space is expected in
        // front of it: " #1 экскаватором".
        e.m_attributes[nbexport::PozNaim] = QStringLiteral("#1 экскаватором"); // opens with "#"
        e.m_values[nbexport::TrudRabochih] = QStringLiteral("13.5");
        // The two codes differ in the case of the first letter. The lower-case one comes out as
        // "101-0001 0.5" and the capital one is left out of the block; the GESN export further
        // down lists a capital one as well.
        e.Resources = {{QStringLiteral("с101-0001"), QStringLiteral("0.5"), {}, {}},
                       {QStringLiteral("С101-0002"), QStringLiteral("7"), {}, {}}}; // only unaccounted ones are listed
        e.WriteNorm();
        e.ClearNorm();
        EXPECT_TRUE(e.ZoneName().isEmpty());
        // A priced one fixes the zone.
        e.m_identity[nbexport::PozKod] = QStringLiteral("Е01-01-001-02");
        e.m_attributes[nbexport::PozNaim] = QStringLiteral("Разработка");
        // The order must follow the price indexes 0 to 4: direct costs, workers' pay, machines,
        // machinists' pay, materials. The sums agree: 300.10 + 800.20 + 100.20 = 1200.50, with the
        // machinists' 90.30 not added separately.
        const char* prices[] = {"1200.50", "300.10", "800.20", "90.30", "100.20"};
        for (int i = 0; i < 5; ++i)
            e.Prices[size_t(i)]["1"] = QString::fromLatin1(prices[i]);
        e.WriteNorm();
        e.ClearNorm();
        EXPECT_EQ(e.ZoneName(), QStringLiteral("Кельварская область"));
        e.CloseOutput();
    }
    const Document d = readTagged(target());
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.header, QStringLiteral("#ЕР"));
    ASSERT_EQ(d.records.size(), 2u);
    // The code loses its letter, "Е01-01-001-01" becoming "01-01-001-01", while the collection and
    // table codes keep theirs. The table number is the last part of the table code, "001".
    const Values first{{"#Сборник_Наим", "Земляные работы"},
                       {"#Сборник_Код", "Е01"},
                       {"#Сборник_СокрОбозн", "ТЕР-2001-Е01"},
                       {"#Таблица_Наим", "Разработка грунта  в отвал"},
                       {"#Таблица_Код", "Е01-01-001"},
                       {"#Таблица_Номер", "001"},
                       {"#Код", "01-01-001-01"},
                       {"#Наим", " #1 экскаватором"},
                       {"#Количество", "1000"},
                       {"#ЕдинИзм", "м3"},
                       {"#Измеритель", "грунта"},
                       {"#РасходРесурса", "101-0001 0.5"},
                       {"#ЗатратыТрудаРабочих", "13.5"}};
    for (const auto& [tag, value] : first)
        EXPECT_EQ(d.records[0].count(tag) ? d.records[0].at(tag) : QStringLiteral("<none>"), value)
            << tag.toStdString();
    for (const char* tag : {"#ПрямыеЗатраты", "#ЕР_Терр"})
        EXPECT_EQ(d.records[0].count(QString::fromUtf8(tag)), 0u) << tag;
    const Values second{{"#ПрямыеЗатраты", "1200.50"},  {"#ЗПРабочих", "300.10"},
                        {"#ЭксплМашинВсего", "800.20"}, {"#ЗПМашинистов", "90.30"},
                        {"#СтоимостьМатер", "100.20"},  {"#ЕР_Терр", "Кельварская область"},
                        {"#Код", "01-01-001-02"},       {"#Наим", "Разработка"}};
    for (const auto& [tag, value] : second)
        EXPECT_EQ(d.records[1].count(tag) ? d.records[1].at(tag) : QStringLiteral("<none>"), value)
            << tag.toStdString();
    EXPECT_EQ(d.records[1].count("#Сборник_Код"), 0u) << "the record was cleared";
}

TEST_F(UniversalExports, AnotherZoneOrAnUnnamedOneEndsTheExportAndLeavesNoFile)
{
    // An empty text means that the second record must be accepted. That case still expects no
    // file, which shows that a run without a refusal leaves nothing at the target either until
    // CloseOutput is called.
    const struct {
        const char* secondZone;
        QString text;
    } cases[] = {
        {"2", kAmbiguous}, // named, but not the first of the list
        {"1", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondZone);
        {
            TUniversalNbExportMachine e;
            start(e);
            e.m_identity[nbexport::PozKod] = QStringLiteral("Х01-0001");
            e.Prices[nbexport::EkspluatMashin]["1"] = QStringLiteral("10");
            e.WriteNorm();
            e.ClearNorm();
            e.m_identity[nbexport::PozKod] = QStringLiteral("Х01-0002");
            // The second price is of another kind and in another record than the first, so the
            // one-zone rule has to hold across both. With "1" it matches the zone already fixed;
            // with "2" it conflicts.
            e.Prices[nbexport::ZpMashinistov][QString::fromLatin1(c.secondZone)] = QStringLiteral("5");
            const QString text = refusal([&] { e.WriteNorm(); });
            if (!c.text.isEmpty()) {
                EXPECT_EQ(text, c.text);
            } else {
                EXPECT_EQ(text, QStringLiteral("(none)"));
            }
        } // destroyed without CloseOutput, as a failed run leaves it
        EXPECT_FALSE(QFile::exists(target()));
        // Hidden files are listed too, so a working file under a dot name would also be found, not
        // just one at the target path.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    // The first priced zone without a name.
    TUniversalNbExportMachine e;
    start(e);
    e.m_identity[nbexport::PozKod] = QStringLiteral("Х01-0001");
    // start() names zones 1 and 2 only. Number 7 therefore has no name to write, and the message
    // must quote the number itself.
    e.Prices[nbexport::EkspluatMashin]["7"] = QStringLiteral("10");
    EXPECT_EQ(refusal([&] { e.WriteNorm(); }),
              QStringLiteral("Не определено наименование территориальной зоны с номером 7. Экспорт будет прерван."));
}

TEST_F(UniversalExports, ResourcePricesTakeThePricesOfTheirKind)
{
    {
        TUniversalNbExportResPrice e;
        start(e);
        const struct {
            const char* code;
            std::vector<std::pair<int, const char*>> prices;
        } norms[] = {
            {"", {{nbexport::ZpRabochih, "9"}}}, // no code: nothing written, the zone untouched
            {"з1000-0002", {{nbexport::ZpRabochih, "150.5"}}},
            {"С101-0001", {{nbexport::Materialy, "2500"}, {nbexport::Materialy2, "2300"}}},
            {"Х01-0001", {{nbexport::EkspluatMashin, "800"}, {nbexport::ZpMashinistov, "120"}}},
        };
        // The record without a code is priced in zone 9, which has no name. Had it reached the
        // zone rule, the export would have been refused, so the test shows that such a record is
        // skipped before its prices are looked at.
        for (const auto& n : norms) {
            e.m_identity[nbexport::PozKod] = QString::fromUtf8(n.code);
            for (const auto& [index, value] : n.prices)
                e.Prices[size_t(index)][n.code[0] ? "1" : "9"] = QString::fromLatin1(value);
            e.WriteNorm();
            // The zone is empty after the first record and set from the second on; ClearNorm
            // empties the record but leaves the zone fixed.
            EXPECT_EQ(e.ZoneName().isEmpty(), !n.code[0]) << n.code;
            e.ClearNorm();
        }
        e.CloseOutput();
    }
    const Document d = readTagged(target());
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.header, QStringLiteral("#ЦенаРес"));
    // The leading letter goes in all three codes, and the dash goes where it is the fourth
    // character: "Х01-0001" gives "010001", while "С101-0001", with its dash fifth, gives
    // "101-0001". The worker's record has a single price; material and machine each have a second
    // one.
    const std::vector<Values> expected{
        {{"#РесурсКод", "1000-0002"}, {"#ЦенаСмет", "150.5"}, {"#Терр", "Кельварская область"}},
        {{"#РесурсКод", "101-0001"}, {"#ЦенаСмет", "2500"}, {"#ЦенаОтп", "2300"}, {"#Терр", "Кельварская область"}},
        {{"#РесурсКод", "010001"}, {"#ЦенаСмет", "800"}, {"#ЦенаОтп", "120"}, {"#Терр", "Кельварская область"}},
    };
    // Whole records are compared, so an extra tag fails here. Three records from four norms also
    // confirm that the one without a code was left out.
    EXPECT_EQ(d.records, expected);

    // A code of no resource kind ends the export; the file it was writing is not left.
    QFile::remove(target());
    {
        TUniversalNbExportResPrice e;
        start(e);
        e.m_identity[nbexport::PozKod] = QStringLiteral("С101-0001");
        e.Prices[nbexport::Materialy]["1"] = QStringLiteral("2500");
        // A valid record goes first, so the refusal below comes when output has already been
        // produced, not on an untouched export.
        e.WriteNorm();
        e.ClearNorm();
        e.m_identity[nbexport::PozKod] = QStringLiteral("1abc");
        EXPECT_EQ(refusal([&] { e.WriteNorm(); }),
                  QStringLiteral("Не определен тип ресурса 1abc. Экспорт будет прерван."));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(UniversalExports, ResourcesAndMachinesTakeTheFullNameAndGesnNormsKeepTheirValuesUntilCleared)
{
    {
        TUniversalNbExportRes e;
        start(e);
        e.m_identity[nbexport::PozKod] = QStringLiteral("С101-0001");
        // The full name is the group heading and the item name joined by a space. Without a
        // heading the item name stands alone, as in the byte-for-byte test.
        e.m_attributes[nbexport::GroupHeading] = QStringLiteral("Бетон тяжелый");
        e.m_attributes[nbexport::PozNaim] = QStringLiteral("класс B15");
        e.m_attributes[nbexport::Izmeritel] = QStringLiteral("м3");
        e.m_attributes[nbexport::Brutto] = QStringLiteral("2.4");
        e.WriteNorm();
        e.ClearNorm();
        e.CloseOutput();
    }
    Document d = readTagged(target());
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.header, QStringLiteral("#Ресурс"));
    EXPECT_EQ(d.records, (std::vector<Values>{{{"#Код", "101-0001"},
                                               {"#ТипРес", "Материалы"},
                                               {"#Наим", "Бетон тяжелый класс B15"},
                                               {"#ЕдинИзм", "м3"},
                                               {"#Брутто", "2.4"}}}));
    {
        TUniversalNbExportGesn e;
        start(e);
        e.m_identity[nbexport::PozKod] = QStringLiteral("Е01-01-001-01");
        // Here a run of blanks or a line break shrinks to a single space, unlike the table name in
        // the unit rates, where CR and LF leave two.
        e.m_attributes[nbexport::SostavRabot] = QStringLiteral("Разработка   грунта\nс погрузкой");
        e.Resources = {{QStringLiteral("С101-0001"), QStringLiteral("0.5"), {}, {}}};
        e.WriteNorm();
        // No ClearNorm: the plain values stay; the blocks were used up by the
        // record written, so they hold the next norm's lines only.
        e.Resources = {{QStringLiteral("Х01-0001"), QStringLiteral("2"), {}, {}}};
        e.m_attributes[nbexport::SostavRabot] = QStringLiteral("Зачистка");
        e.WriteNorm();
        e.CloseOutput();
    }
    d = readTagged(target());
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.header, QStringLiteral("#ГЭСННорма"));
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[0].at("#Работа_Наим"), QStringLiteral("Разработка грунта с погрузкой"));
    EXPECT_EQ(d.records[0].at("#РасходРесурса"), QStringLiteral("101-0001 0.5"));
    EXPECT_EQ(d.records[1].at("#Работа_Наим"), QStringLiteral("Зачистка"));
    EXPECT_EQ(d.records[1].at("#РасходРесурса"), QStringLiteral("010001 2")); // "х01-0001": the dash at 4 goes
    // The code was set once, before the first record; it is present here because nothing cleared
    // it between the two WriteNorm calls.
    EXPECT_EQ(d.records[1].at("#Код"), QStringLiteral("01-01-001-01"));
}

TEST_F(UniversalExports, AResourceRecordIsWrittenByteForByte)
{
    {
        TUniversalNbExportRes e;
        start(e);
        e.m_identity[nbexport::PozKod] = QStringLiteral("С101-0001");
        e.m_attributes[nbexport::PozNaim] = QStringLiteral("Бетон");
        e.m_attributes[nbexport::Izmeritel] = QStringLiteral("м3");
        e.WriteNorm();
        e.ClearNorm();
        e.CloseOutput();
    }
    // The tagged reader keeps the values in a map and decodes the text, so it cannot show the
    // order of the tags. This test reads the raw bytes, opened without text mode so that CR LF is
    // not translated.
    QFile f(target());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Worked by hand: the header and an empty line, the tags in the kind's
    // order (#ЕдинИзм, #ТипРес, #Код, #Наим), 1251, CR LF.
    EXPECT_EQ(f.readAll(), CodePage::toAnsi(QStringLiteral("#Ресурс\r\n\r\n#СТАРТ\r\n#ЕдинИзм\r\nм3\r\n#ТипРес\r\n"
                                                           "Материалы\r\n#Код\r\n101-0001\r\n#Наим\r\nБетон\r\n"
                                                           "#СТОП\r\n\r\n")));
}

TEST(UniversalExportParams, DefaultsThenTheFileThenOnlyWhatTheDialogShowedIsWrittenBack)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + "/kalmora.ini";
    const ExportParams none = ExportParams::Read(ini); // no file: the defaults
    EXPECT_EQ(none.range, 1);
    EXPECT_TRUE(none.terNbFlg);
    EXPECT_TRUE(none.remontSborKakRazdel);
    EXPECT_FALSE(none.korzinaResurs || none.zayavkaResurs || none.makeFolderGesn || none.useEtalBase);

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Every option except bUseEtalBase gets the opposite of its default, so a key that Read failed
    // to pick up would show as a wrong value. The range 9 is none of the known choices.
    f.write("[ExportToUniversalFormat]\r\nTekSbornikCheck=9\r\nbKorzinaResurs=1\r\nbZayavkaResurs=1\r\nbTerNbFlg=0\r\n"
            "bMakeFolderGESN=1\r\nbRemontSborKakRazdel=0\r\nbUseEtalBase=0\r\n");
    // Closing flushes the buffered text; Read opens the file by its path and must find it
    // complete.
    f.close();
    ExportParams p = ExportParams::Read(ini);
    // A missing file and an unknown value end differently: the default range is 1, while 9 is
    // resolved to 0 by RangeChoice.
    EXPECT_EQ(p.RangeChoice(), 0) << "any other value: the whole base";
    EXPECT_TRUE(p.korzinaResurs && p.zayavkaResurs && p.makeFolderGesn);
    EXPECT_FALSE(p.terNbFlg || p.remontSborKakRazdel);

    // An accept of the dialog with the option boxes hidden: the range and the
    // reference base are written; the hidden options keep their settings.
    p.range = 2;
    p.useEtalBase = true;
    p.pathForEtalBase = QStringLiteral("/data/NB/ГЭСН");
    p.etalRayon = QStringLiteral("01");
    // These five values are the reverse of those in the file, so writing any hidden option by
    // mistake would change what is read back.
    p.korzinaResurs = p.zayavkaResurs = p.makeFolderGesn = false; // as boxes never shown would read
    p.terNbFlg = p.remontSborKakRazdel = true;
    p.Write(ini, false);
    // Read into a new object, so that the checks see what the file holds and not what p still has
    // in memory.
    const ExportParams back = ExportParams::Read(ini);
    EXPECT_EQ(back.range, 2);
    EXPECT_TRUE(back.useEtalBase);
    EXPECT_EQ(back.pathForEtalBase, QStringLiteral("/data/NB/ГЭСН"));
    EXPECT_EQ(back.etalRayon, QStringLiteral("01"));
    EXPECT_TRUE(back.korzinaResurs && back.zayavkaResurs && back.makeFolderGesn);
    EXPECT_FALSE(back.terNbFlg || back.remontSborKakRazdel);
    // With the boxes shown they are written.
    p.Write(ini, true);
    const ExportParams shown = ExportParams::Read(ini);
    EXPECT_FALSE(shown.korzinaResurs || shown.zayavkaResurs || shown.makeFolderGesn);
    EXPECT_TRUE(shown.terNbFlg && shown.remontSborKakRazdel);
}
