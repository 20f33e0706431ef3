// Check 22 on demo base G whose machines' prices in region 01 are written
// before the base opens: a table of machines, each with the lines worked out
// by hand from the values it is given. Х91 is a collection of machines (type
// 3), Х310 one of the carriage type (10).
#include "StandInCheckPorts.h"
#include "basefiles/TForm1CenaWriter.h"
#include "checks/CheckEngine.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

const QStringList kComponents = {"AMORT_X", "RTO_X",   "ZAMENA_X", "SMAZKA_X", "ZPB_X", "BENZ_X",
                                 "DT_X",    "ELECT_X", "AIR_X",    "HYDRA_X",  "NR_X",  "SP_X"};

struct Machine {
    long double cost = 0, wages = 0, labour = 0;
    std::map<QString, long double> parts; // the others 0
    std::map<QString, QByteArray> plain;  // fields stored as they are
    std::map<QString, long double> other; // further packed fields by their names
};

class MachinePriceCheck : public testing_support::DemoBaseFixture {
protected:
    // Writes the machines given into z_poz_x.dbf of the generated base.
    void store(const std::map<QString, Machine>& machines)
    {
        QHash<QByteArray, QString> codeOf;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'x')
                codeOf.insert(p.key, p.code);
        const TForm1CenaWriter writer(*form);
        dbf::Table t;
        const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_x.dbf");
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        size_t written = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* name, int width) {
                return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
            const auto found = machines.find(codeOf.value(key));
            if (found == machines.end())
                continue;
            const Machine& m = found->second;
            const auto packed = [&](const QString& name, long double value) {
                dbf::Field& f = t.FieldByName(name);
                f.SetAsString(writer.PackedNumber(f, value));
            };
            t.Edit();
            packed(QStringLiteral("C3_X01"), m.cost);
            packed(QStringLiteral("C4_X01"), m.wages);
            packed(QStringLiteral("TRUD_4"), m.labour);
            for (const QString& c : kComponents) {
                const auto value = m.parts.find(c);
                packed(c + QStringLiteral("01"), value == m.parts.end() ? 0 : value->second);
            }
            // The generated diesel consumption goes unless a case gives one.
            if (!m.other.contains(QStringLiteral("DT_RASH")))
                packed(QStringLiteral("DT_RASH"), 0);
            for (const auto& [name, value] : m.other)
                packed(name, value);
            for (const auto& [name, bytes] : m.plain)
                t.FieldByName(name).SetAsString(bytes);
            t.Post();
            ++written;
        }
        t.Close();
        ASSERT_EQ(written, machines.size());
    }
    // The numbered lines of the protocol that name the code, numbers cut off.
    QStringList linesOf(const QString& code) const
    {
        QFile file(form->ProtocolFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList out;
        for (const QString& line : CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n")))
            if (line.section(u' ', 1, 1) == code)
                out << line.section(u' ', 2);
        return out;
    }
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

const QString kUnitLines[] = {
    QStringLiteral("у бензина единица измерения отлична от ФСНБ"),
    QStringLiteral("у дизельного топлива единица измерения отлична от ФСНБ"),
    QStringLiteral("у электроэнергии единица измерения отлична от ФСНБ"),
    QStringLiteral("у сжатого воздуха единица измерения отлична от ФСНБ"),
    QStringLiteral("у гидравлической единица измерения отлична от ФСНБ"),
};
const QString kK = QStringLiteral("у ресурса не внесен один или несколько составных показателей цен");
const QString kJ = QStringLiteral("у ресурса один или несколько составных показателей цен меньше нуля");

QStringList withUnits(QStringList lines)
{
    for (const QString& u : kUnitLines)
        lines << u;
    return lines;
}

// Every energy in tonnes (0x11 0x14 in Ei1.dbf), none in its standard unit.
const std::map<QString, QByteArray> kTonnes = {{"BENZ_KEI", "\x11\x14"},
                                               {"DT_KEI", "\x11\x14"},
                                               {"ELECT_KEI", "\x11\x14"},
                                               {"AIR_KEI", "\x11\x14"},
                                               {"HYDRA_KEI", "\x11\x14"}};

TEST_F(MachinePriceCheck, EachMachineGetsTheLinesOfItsValues)
{
    make('G');
    // Units of Ei1.dbf: "кг" 0x11 0x16, "кВт-ч" 0x11 0x1A, "м3" 0x11 0x11;
    // the generated machines have these (their cases keep them), the ones in
    // tonnes get the unit lines.
    const std::map<QString, Machine> machines = {
        {"Х91-0001", {10, 2, 1, {{"AMORT_X", 8}}, kTonnes, {}}},                  // 10 = 2 + 8
        {"Х91-0002", {10, 2, 1, {{"AMORT_X", 8}, {"SP_X", 0.01L}}, kTonnes, {}}}, // 10 against 10.01
        {"Х91-0003", {0, 0, 0, {{"AMORT_X", 5}}, {}, {}}},                        // no cost, parts of 5
        {"Х91-0004", {0, 0, 0, {{"AMORT_X", -1}, {"RTO_X", 4}}, {}, {}}},         // -1 + 4 = 3
        {"Х91-0005", {0, 0, 0, {{"AMORT_X", -1}, {"RTO_X", 1}}, {}, {}}},         // -1 + 1 = 0
        {"Х91-0006", {10, 0, 2, {{"AMORT_X", 1}}, {}, {}}},                       // labour without wages
        {"Х91-0007", {0, 0, 0, {}, {}, {}}},                                      // nothing at all
        {"Х91-0008",
         {10,
          2,
          1,
          {{"AMORT_X", 8}, {"ELECT_X", 0}, {"AIR_X", 0}},
          {{"BENZ_KEI", "\x11\x16"},
           {"DT_KEI", "\x11\x16"},
           {"ELECT_KEI", "\x11\x1a"},
           {"AIR_KEI", "\x11\x11"},
           {"HYDRA_KEI", "\x11\x16"}},
          {{"BENZ_RASH", 0.5L}}}},
        // The carriage type: no negative and no sum test, the units still.
        {"Х310-05001-1", {10, 2, 1, {{"AMORT_X", -1}, {"RTO_X", 8.01L}}, kTonnes, {}}},
        {"Х310-05001-2", {0, 0, 0, {{"AMORT_X", -1}, {"RTO_X", 4}}, {}, {}}},
    };
    store(machines);
    openCollection(0);
    EXPECT_EQ(CheckEngine(*form, checkPorts).RunCheckNB(22, &protocols), CheckEngine::Outcome::Text);

    const std::map<QString, QStringList> expected = {
        {"Х91-0001", withUnits({})},
        {"Х91-0002",
         withUnits({QStringLiteral("стоимость эксплуатации машин 10.00 не равна сумме ее составляющих 10.01")})},
        {"Х91-0003", {kK}},
        {"Х91-0004", {kJ, kK}},
        {"Х91-0005", {kJ}},
        {"Х91-0006", {kK}},
        {"Х91-0007", {}},
        {"Х91-0008", {QStringLiteral("у бензина ценовая или расходная часть равна нулю")}},
        {"Х310-05001-1", withUnits({})},
        {"Х310-05001-2", {}},
    };
    for (const auto& [code, lines] : expected)
        EXPECT_EQ(linesOf(code), lines) << code.toStdString();
}

} // namespace
