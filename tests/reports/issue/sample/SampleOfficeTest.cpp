// The workbook of "NBSampleRes.xml" as LibreOffice reads it (CSV): the sample
// of demo base G in three regions gives one row a resource, its cells those
// golden/demo_sample.py works out from the tables; a tree of additions adds
// the state in words. The sample's workbook as a whole is also checked
// against the base's tables (tests/support/doccheck.py), and so are the two
// requirement lists of the old technology.

#include "OfficeConversion.h"

#include "core/CcReportElement.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "reports/issue/sample/ResourceSample.h"
#include "reports/issue/sample/SampleDialogPort.h"
#include "reports/issue/sample/TForm1VyborkaResursOld.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "support/DocCheck.h"
#include "support/RequiredTool.h"
#include <gtest/gtest.h>

namespace {

using testing_support::u8;

// The fields of a CSV line (LibreOffice's defaults: "," and quotes).
QStringList Fields(const QString& line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    out << field;
    return out;
}

// The golden dump's resources as the rows the workbook should hold: code,
// source and alternative codes, name, unit, then C1 and C2 a region.
QList<QStringList> GoldenRows(const QString& dump)
{
    QList<QStringList> rows;
    const QRegularExpression attribute(QStringLiteral("(\\w+)=([^;]*)(; |$)"));
    for (const QString& line : dump.split(u'\n', Qt::SkipEmptyParts)) {
        QMap<QString, QString> a;
        for (auto m = attribute.globalMatch(line.mid(5)); m.hasNext();) {
            const auto hit = m.next();
            a[hit.captured(1)] = hit.captured(2);
        }
        if (line.startsWith(u"1 ") && a.contains(QStringLiteral("Code")))
            rows << QStringList{a["Code"], a["CodeSrc"], a["CodeAlt"], a["Name"], a["EdIzm"]};
        else if (line.startsWith(u"2 ") && !rows.isEmpty())
            rows.back() << a["C1"] << a["C2"];
    }
    return rows;
}

class SampleOffice : public testing_support::DemoBaseFixture {};

TEST_F(SampleOffice, TheWorkbookHoldsOneRowAResourceWithItsPricesInEachRegion)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    open('G');
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    testing_support::TempDir dir;
    const QString templates = testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates");
    const QString out = dir.file("DOC");
    LinkedReportHost host;
    const ReportFolders folders{QString(), templates, QStringLiteral("NBSampleRes.xml"), QString(), out, out};

    resource_sample::Params p;
    p.settings.VidDiapason = 1;
    const std::vector<RegionState::sRayon> regions{
        listedRegion(QStringLiteral("01")), listedRegion(QStringLiteral("02")), listedRegion(QStringLiteral("51"))};
    const std::optional<resource_sample::Sample> sample = resource_sample::Gather(*form, p, regions);
    ASSERT_TRUE(sample);
    ASSERT_TRUE(CreateReportFromDLL(host, resource_sample::Tree(*sample).get(), folders));
    // The sample's document, told from the addition's by when it came: two
    // files written within one tick of the clock have the same time.
    const QStringList sampleFiles = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(sampleFiles.size(), 1);

    // Additions: the state in words after the unit.
    CcReportElement addon;
    reporttree::AddSampleRayons(addon, {{u8("Московская область"), QStringLiteral("01"), QString()}});
    const struct {
        const char* state;
        const char* code;
    } states[] = {{"Add", "С101-0001"}, {"Change", "С101-0002"}, {"Delete", "С101-0003"}};
    for (const auto& s : states)
        reporttree::AddSampleResurs(addon, {u8(s.code), {}, {}, u8("Бетон"), u8("м3"), {{12.5L, 0}}},
                                    QString::fromLatin1(s.state));
    addon.SetAttribute(QStringLiteral("IsAddon"), QStringLiteral("1"));
    ASSERT_TRUE(CreateReportFromDLL(host, &addon, folders));
    ui::installDesktop(nullptr);
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    QStringList paths{QDir(out).filePath(sampleFiles[0])};
    for (const QString& d : QDir(out).entryList(QDir::Files))
        if (d != sampleFiles[0])
            paths << QDir(out).filePath(d);
    ASSERT_EQ(paths.size(), 2);
    QString error;
    const QStringList texts = office::convert(paths, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                              dir.file("csv"), error, QStringLiteral("MS Excel 2003 XML"));
    ASSERT_EQ(texts.size(), 2) << error.toStdString();
    EXPECT_TRUE(
        testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), paths[0],
                                             {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("51")}));

    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/reports/issue/sample/golden/sample_all3.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QStringList> expected = GoldenRows(QString::fromUtf8(f.readAll()));
    ASSERT_FALSE(expected.isEmpty());
    QList<QStringList> rows, regionRows;
    for (const QString& line : texts[0].split(u'\n', Qt::SkipEmptyParts)) {
        QStringList cells = Fields(line.trimmed());
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        if (cells.size() >= 5 && QRegularExpression(QStringLiteral("^[ЗСХПН]\\d")).match(cells[0]).hasMatch())
            rows << cells;
        else if (cells.size() >= 3 && (cells[0] == u"1" || cells[0] == u"2" || cells[0] == u"3"))
            regionRows << cells;
    }
    const auto trimmed = [](QList<QStringList> list) {
        for (QStringList& r : list)
            while (!r.isEmpty() && r.back().isEmpty())
                r.removeLast();
        return list;
    };
    EXPECT_EQ(rows, trimmed(expected));
    ASSERT_EQ(regionRows.size(), 3);
    EXPECT_EQ(regionRows[2], (QStringList{"3", u8("Московская область"), u8("01-Т"), u8("1 квартал 2024 г.")}));
    EXPECT_FALSE(texts[0].contains(u8("Состояние")));

    QStringList states2;
    for (const QString& line : texts[1].split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = Fields(line.trimmed());
        if (cells.size() > 6 && cells[0].startsWith(u8("С101")))
            states2 << cells[0] + u' ' + cells[5] + u' ' + cells[6];
    }
    EXPECT_EQ(states2,
              (QStringList{u8("С101-0001 Добавлен 12.5"), u8("С101-0002 Изменен 12.5"), u8("С101-0003 Удален 12.5")}));
    EXPECT_TRUE(texts[1].contains(u8("Состояние")));
}

class ChosenCollection final : public SampleDialogPort {
public:
    std::vector<RegionState::sRayon> runSelectRayons(const QString&, bool&) override { return {}; }
    bool runVyborkaResurs(bool, bool, std::vector<stSborniki>& chosen) override
    {
        chosen = collections;
        return true;
    }
    std::vector<stSborniki> collections;
};

// The requirement lists of "Выборка ресурсов (по старой технологии)..." over
// the collection of the last norm of demo base G in region 01, short and
// extended, each checked whole against the base's tables: every resource's
// code, name, unit and price, and its quantity, the sum of its consumptions
// in the collection's norms (r_poz_c.dbf).
TEST_F(SampleOffice, TheRequirementListsHoldEveryResourceOfTheCollection)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    open('G');
    QByteArray last;
    for (const basegen::Position& p : plan.positions)
        if (WResurs::IsKodGroupE(CodePage::fromOem(p.key.left(1))) && p.key > last)
            last = p.key;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    ChosenCollection dialogs;
    dialogs.collections = {{last.left(1), last.mid(1, 3), QByteArray()}};
    const QString ini = part<MainWindowState>().IniFileName;
    WIniFile().WriteInteger(ini, QStringLiteral("VyborkaResurs"), QStringLiteral("VidDiapason"), 2);
    const QDir docs(root + QStringLiteral("/SM_R/RAB/DOC"));
    QStringList paths;
    for (const bool extended : {false, true}) {
        WIniFile().WriteBool(ini, QStringLiteral("VyborkaResurs"), QStringLiteral("ExtendedForm"), extended);
        const QStringList before = docs.entryList(QDir::Files);
        ASSERT_EQ(TForm1VyborkaResursOld(*form).VyborkaResursItem1Click(dialogs), 1);
        QStringList made = docs.entryList(QDir::Files);
        for (const QString& d : before)
            made.removeAll(d);
        ASSERT_EQ(made.size(), 1);
        paths << docs.filePath(made[0]);
    }
    QString error;
    const QString flat = root + QStringLiteral("/flat");
    ASSERT_EQ(office::convert(paths, QStringLiteral("fodt"), flat, error).size(), 2) << error.toStdString();
    const QRegularExpression whole(QStringLiteral("codes (\\d+) names \\1 units \\1 "));
    QStringList flats;
    for (const QString& p : paths) {
        flats << flat + u'/' + QFileInfo(p).completeBaseName() + QStringLiteral(".fodt");
        const testing::AssertionResult checked =
            testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), flats.back(), {u8("01")});
        ASSERT_TRUE(checked);
        // Every resource line read by its code, with its name and its unit.
        const QRegularExpressionMatch m = whole.match(QString::fromUtf8(checked.message()));
        ASSERT_TRUE(m.hasMatch()) << checked.message();
        EXPECT_GT(m.captured(1).toInt(), 20) << checked.message();
    }
    // The wage of the first labour line a kopeck off (z_poz_l.dbf, З1-0020,
    // C2_R01 98.98) is found.
    QFile f(flats[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(f.readAll());
    ASSERT_EQ(xml.count(u8(">98,98<")), 1);
    xml.replace(u8(">98,98<"), u8(">98,99<"));
    QFile wrong(flat + QStringLiteral("/wrong.fodt"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly | QIODevice::Truncate));
    wrong.write(xml.toUtf8());
    wrong.close();
    const testing::AssertionResult found =
        testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), wrong.fileName(), {u8("01")});
    ASSERT_FALSE(found);
    EXPECT_TRUE(QString::fromUtf8(found.message()).contains(u8("1-0020, number in column"))) << found.message();
}

} // namespace
