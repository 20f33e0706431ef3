// Kind 29 (negative and incorrect prices) on demo base G whose price files
// are written before the base opens: the values of a table of cases, and a
// unit-rate file without the other-materials price of the region. Kind 28
// (abstract materials) and kind 27 (estimate prices recomputed from the
// transport calculations, two tariffs of TR_CALC\ktr.dbf written too).
#include "basefiles/TForm1CenaWriter.h"
#include "checks/InstallChecks.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/ViewDialogPort.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/PriceChecksPort.h"
#include "regions/PriceCommandsDialogPort.h"
#include "regions/TForm1PriceChecks.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/PriceFileDialogs.h"
#include "support/ScriptedProtocols.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// The check list "Учет позиций" accepted as shown.
class AcceptedCheckList final : public PriceCommandsDialogPort {
public:
    bool runCheckListDialog(const QString&, const QStringList&, QList<bool>&) override { return true; }
    bool runSelectDiapasonDialog(Diapason&) override { return false; }
};

using testing_support::EveryPosition;
using testing_support::NoNumberedChecks;
using testing_support::TickedFiles;

class CenaValues : public testing_support::DemoBaseFixture {
protected:
    NoNumberedChecks numbered;
    QString path(char letter) const
    {
        return root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_%1.dbf").arg(QChar::fromLatin1(letter));
    }
    // The first position of the plan with the price kind.
    QString first(char kind) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind)
                return p.code;
        return {};
    }
    // Packed number texts into the record of the code in z_poz_<kind>.dbf.
    // newPoz: the record's POZ becomes that position number (a resource's
    // four digits packed, then the blank suffix).
    void store(char kind, const QString& code, const std::map<QString, QString>& values, const QString& newPoz = {})
    {
        QByteArray wanted;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind && p.code == code)
                wanted = p.key;
        ASSERT_FALSE(wanted.isEmpty());
        const TForm1CenaWriter writer(*form);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path(kind)).absolutePath());
        t.SetTableName(QFileInfo(path(kind)).fileName());
        t.Open();
        int written = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* name, int width) {
                return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
            if (key != wanted)
                continue;
            t.Edit();
            for (const auto& [name, text] : values) {
                dbf::Field& f = t.FieldByName(name);
                f.SetAsString(writer.PackFieldText(text, 2 * f.Size()));
            }
            if (!newPoz.isEmpty())
                t.FieldByName("POZ").SetAsString(writer.PackFieldText(newPoz, 4) + ' ');
            t.Post();
            ++written;
        }
        t.Close();
        ASSERT_EQ(written, 1);
    }
    // Text fields of a material's record in z_poz_c.dbf, as the file stores them.
    void storeTexts(const QString& code, const std::map<QString, QByteArray>& values)
    {
        QByteArray wanted;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && p.code == code)
                wanted = p.key;
        dbf::Table t;
        t.SetTableName(path('c'));
        t.Open();
        int written = 0;
        for (t.First(); !t.Eof(); t.Next())
            if (testing_support::storedKeyOf(t) == wanted) {
                t.Edit();
                for (const auto& [name, bytes] : values)
                    t.FieldByName(name).SetAsString(bytes);
                t.Post();
                ++written;
            }
        t.Close();
        ASSERT_EQ(written, 1) << code.toStdString();
    }
    // The tariff TR_RASHOD of a calculation's main row ("И") in a region.
    void storeTariff(const QByteArray& ktr, const QByteArray& rayon, const QByteArray& tariff)
    {
        dbf::Table t;
        t.SetTableName(root + QStringLiteral("/NB/DEMO_G/TR_CALC/ktr.dbf"));
        t.Open();
        int written = 0;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("KTR").AsString().trimmed() == ktr &&
                t.FieldByName("RAYON").AsString().trimmed() == rayon &&
                t.FieldByName("VID").AsString().trimmed() == CodePage::toOem(u"И")) {
                t.Edit();
                t.FieldByName("TR_RASHOD").SetAsString(tariff);
                t.Post();
                ++written;
            }
        t.Close();
        ASSERT_EQ(written, 1);
    }
    CenaFileCheck::Outcome run(QByteArrayView letters)
    {
        TickedFiles files(letters);
        EveryPosition options;
        return CenaFileCheck(*form).CheckCenaFiles(29, files, options, &protocols);
    }
    QStringList lines() const
    {
        QFile file(form->ProtocolFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    }
    // The lines naming the code, their numbers cut off.
    QStringList linesOf(const QString& code) const
    {
        QStringList out;
        for (const QString& line : lines())
            if (line.section(u' ', 1, 1) == code)
                out << line.section(u' ', 2);
        return out;
    }
    testing_support::RecordingProtocols protocols;
};

TEST_F(CenaValues, EachValueIsTestedForItsSignAndDecimals)
{
    make('G');
    const QString material = first('c'), rate = first('e'), machine = first('x');
    store('c', material,
          {{"C5_R01", "-0.5"}, {"TN5_R01", "-0.123"}, {"TR_R01", "1.005"}, {"STORE_R01", "1.00000000001"}});
    store('e', rate, {{"C5PR_R01", "-2"}, {"C3_R01", "0.001"}});
    store('x', machine, {{"HYDRA_X01", "12.3456"}, {"SP_X01", "-0.01"}});
    openCollection(0);
    EXPECT_EQ(run("cex"), CenaFileCheck::Outcome::Text);
    EXPECT_EQ(lines().first(), QStringLiteral("Протокол проверки наличия отрицательных и некорректных цен."));
    EXPECT_EQ(linesOf(material), (QStringList{
                                     QStringLiteral("Значение \"C1\" меньше нуля."),
                                     QStringLiteral("Значение \"C2\" меньше нуля."),
                                     QStringLiteral("Значение \"C2\" количество знаков больше 2 (-0.123)."),
                                     QStringLiteral("Значение \"ТР\" количество знаков больше 2 (1.005)."),
                                 }));
    EXPECT_EQ(linesOf(rate), (QStringList{
                                 QStringLiteral("Значение \"C3\" количество знаков больше 2 (0.001)."),
                                 QStringLiteral("Значение \"C5 прочие\" меньше нуля."),
                             }));
    EXPECT_EQ(linesOf(machine), (QStringList{
                                    QStringLiteral("Значение \"Гидр. жидкость\" количество знаков больше 2 (12.3456)."),
                                    QStringLiteral("Значение \"СП\" меньше нуля."),
                                }));
}

// A unit-rate file without C5PR_R of the region: the value is absent, not
// below zero, and no rate is reported for it.
TEST_F(CenaValues, AnAbsentOtherMaterialsPriceIsNotBelowZero)
{
    make('G');
    QFile file(path('e'));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf(QByteArray("C5PR_R01\0", 9));
    ASSERT_GT(at, 0);
    bytes.replace(at, 8, "C5PQ_R01");
    file.seek(0);
    file.write(bytes);
    file.close();
    openCollection(0);
    run("e");
    for (const QString& line : lines())
        EXPECT_FALSE(line.contains(QStringLiteral("C5 прочие"))) << line.toStdString();
}

// Kind 28 through its command: only the abstract materials (С...-9...) are
// looked at, each value above 1e-10 in absolute value is reported.
TEST_F(CenaValues, AbstractMaterialsAreReportedForTheirPricesAlone)
{
    make('G');
    QStringList c;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'c' && p.code.startsWith(QStringLiteral("С101-000")) && c.size() < 3)
            c << p.code;
    ASSERT_EQ(c.size(), 3);
    const std::map<QString, QString> zero = {{"C5_R01", "0"}, {"TN5_R01", "0"}, {"TR_R01", "0"}, {"STORE_R01", "0"}};
    std::map<QString, QString> release = zero;
    release["TN5_R01"] = "7.5";
    store('c', c[0], release, QStringLiteral("9001"));
    store('c', c[1], zero, QStringLiteral("9002"));
    store('c', c[2], {{"TR_R01", "5"}}); // not abstract: not looked at
    openCollection(0);

    PriceChecksPort port(*form, numbered, [](int) {});
    TForm1PriceChecks(*form).CheckCenaAbstractResursItem1Click(port, &protocols);
    QFile file(form->ProtocolFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(CodePage::fromAnsi(file.readAll()),
              QStringLiteral("Протокол проверки сметной цены в НБ и рассчитанную по транспортным калькуляциям.\r\n\r\n"
                             "1: С101-9001 Отпускная цена = 7.5.\r\n"));
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
}

// Kind 27 with the tariffs 123 (calculation 1) and 50 (calculation 2) in
// region 01: transport costs = tariff x gross mass, x 0.001 for a mass in
// kilograms; storage costs = (release price + transport costs) x storage
// percent / 100; the estimate price their sum; all to two places.
TEST_F(CenaValues, EstimatePricesAreRecomputedFromTheTransportCalculations)
{
    make('G');
    QStringList c;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'c' && p.code.startsWith(QStringLiteral("С101-00")) && c.size() < 6)
            c << p.code;
    ASSERT_EQ(c.size(), 6);
    storeTariff("1", "01", "123");
    storeTariff("2", "01", "50");
    const QByteArray kg = "\x11\x16", tonnes = "\x11\x14"; // the KEI of "кг" and "т" in Ei1.dbf
    const struct {
        const char *ktr, *mass;
        QByteArray kei;
        const char *c5, *tn5, *storePrc, *tr;
    } cases[] = {
        {"1", "100", kg, "114.55", "100", "2", "12.3"},     // 0: 12.3, 2.25, 114.55: no line
        {"1", "100", kg, "114.5", "100", "2", "12.3"},      // 1: the estimate price line, 114.55 against 114.5
        {"2", "100", kg, "105", "100", "0", "0"},           // 2: 5 against 0 (an empty text)
        {"", "100", kg, "100", "100", "0", "0"},            // 3: no calculation number: two lines
        {"1", "", kg, "100", "100", "0", "0"},              // 4: no gross mass: two lines
        {"1", "0,1", tonnes, "114.55", "100", "2", "12.3"}, // 5: "0,1" is 0.1 t: 12.3, no line
    };
    for (int i = 0; i < 6; ++i) {
        const auto& k = cases[i];
        store('c', c[i], {{"C5_R01", k.c5}, {"TN5_R01", k.tn5}, {"STORE_PRC", k.storePrc}, {"TR_R01", k.tr}});
        storeTexts(c[i], {{"KTR", QByteArray(k.ktr)},
                          {"MAS_B", QByteArray(k.mass)},
                          {"MAS", QByteArray(k.mass)},
                          {"MAS_KEI", k.kei}});
    }
    openCollection(0);

    PriceChecksPort port(*form, numbered, [](int) {});
    AcceptedCheckList dialogs;
    TForm1PriceChecks(*form).CheckC1poTRItem1Click(port, dialogs, &protocols);
    EXPECT_EQ(lines().first(), QStringLiteral("Протокол проверки расчета сметных цен по транспортным калькуляциям."));
    EXPECT_EQ(linesOf(c[0]), QStringList{});
    EXPECT_EQ(linesOf(c[1]),
              QStringList{QStringLiteral("Рассчетная сметная цена (114.55) не совпадает с базовой (114.5).")});
    EXPECT_EQ(linesOf(c[2]),
              QStringList{QStringLiteral("Рассчетные транспортные расходы (5) не совпадают с базовыми ().")});
    EXPECT_EQ(linesOf(c[3]), (QStringList{QStringLiteral("Не задан номер транспортной калькуляции."),
                                          QStringLiteral("Не удалось рассчитать транспортные расходы.")}));
    EXPECT_EQ(linesOf(c[4]), (QStringList{QStringLiteral("Масса брутто не задана."),
                                          QStringLiteral("Не удалось рассчитать транспортные расходы.")}));
    EXPECT_EQ(linesOf(c[5]), QStringList{});
    // The numbers run on across the lines of the calculation's causes.
    const QStringList all = lines();
    int n = 0;
    for (const QString& line : all.mid(2))
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.startsWith(QString::number(++n) + QStringLiteral(": "))) << line.toStdString();
        }
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
}

// The three checks of the materials file on the planted base against the
// protocols golden/material_file_checks.py works out from its tables: kind 27
// with the options as stored (none ticked), kind 28 (no abstract material
// there: the heading alone), kind 29 over the materials file.
TEST_F(CenaValues, TheMaterialsFileGivesTheGoldenProtocolsOfThePlantedBase)
{
    options.plantFaults = true;
    open('G');
    PriceChecksPort port(*form, numbered, [](int) {});
    const auto golden = [this](const char* name) {
        QFile file(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/") + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QFile actual(form->ProtocolFile());
        EXPECT_TRUE(actual.open(QIODevice::ReadOnly));
        const QByteArray bytes = actual.readAll();
        const QByteArray expected = file.readAll();
        if (bytes != expected) {
            QFile out(QLatin1String(name) + QStringLiteral(".actual"));
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
        }
        EXPECT_TRUE(bytes == expected) << name;
    };
    AcceptedCheckList dialogs;
    TForm1PriceChecks(*form).CheckC1poTRItem1Click(port, dialogs, &protocols);
    golden("kind27.txt");
    TForm1PriceChecks(*form).CheckCenaAbstractResursItem1Click(port, &protocols);
    golden("kind28.txt");
    run("c");
    golden("kind29.txt");
}

} // namespace
