// The window of the norms that use a resource, on demo base G with the
// where-used index of its collection types: the four tabs list the norms the
// resource parts name (golden/normres_counts.py --tabs, python3-dbfread over
// ZEN/r_poz_c.dbf), the tab asked for comes first, a choice hands over the
// norm and the resource; the lists follow the window's index: emptied when
// the option is switched off, read again from an index made after the
// resource parts changed, even one made where the old one stood.
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "positions/TNormRes.h"
#include "support/DemoBaseFixture.h"
#include "whereused/InstallWhereUsed.h"
#include "whereused/ui/TResursStatisticDialog1.h"

#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::u8;

// Х91-0001: the letter in OEM, collection 91 packed, no table, position 0001.
const QByteArray kMachine = QByteArray::fromHex("951111e6111120555620");

class ResursStatisticDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = false;
        open('G');
        InstallWhereUsed(*world);
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
        RebuildNormRes(*form, true);
        ASSERT_NE(CurrentNormRes(*form), nullptr);
    }
    static PositionKey key(const QByteArray& k)
    {
        return PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3));
    }
    // The four lists the script works out, or empty when it cannot run.
    QList<QStringList> expectedTabs()
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {testing_support::sourceDir() + QStringLiteral("/tests/whereused/golden/normres_counts.py"),
                 QStringLiteral("--tabs"), folder, QString::fromLatin1(kMachine.toHex())});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return {};
        QList<QStringList> tabs;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            if (tabs.size() < 4)
                tabs << line.split(u',', Qt::SkipEmptyParts);
        return tabs;
    }
    // The codes a grid lists; an empty list is one row without cells.
    static QStringList listed(const QTableWidget& g)
    {
        QStringList codes;
        for (int r = 0; r < g.rowCount(); ++r) {
            const QTableWidgetItem* number = g.item(r, 0);
            const QTableWidgetItem* code = g.item(r, 1);
            if (!code) {
                EXPECT_EQ(g.rowCount(), 1) << "only an empty list has a row without a code";
                EXPECT_EQ(number, nullptr);
                continue;
            }
            EXPECT_TRUE(number && number->text() == QString::number(r + 1));
            codes << code->text();
        }
        return codes;
    }
    static QList<QStringList> shown(const TResursStatisticDialog1& d)
    {
        return {listed(*d.StroitelJobStringGrid1), listed(*d.RemontJobStringGrid1), listed(*d.MontagJobStringGrid1),
                listed(*d.OthersJobStringGrid1)};
    }
    // Lets the window's watch look at the index once.
    static void tick() { QTest::qWait(400); }
    QString folder;
};

TEST_F(ResursStatisticDialog, TheTabsListTheNormsTheResourcePartsNameByType)
{
    const QList<QStringList> expected = expectedTabs();
    if (expected.isEmpty()) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    ASSERT_FALSE(expected[0].isEmpty());
    ASSERT_FALSE(expected[2].isEmpty());
    ASSERT_TRUE(expected[1].isEmpty()) << "demo base G has no norm of type 6";
    ASSERT_FALSE(expected[3].isEmpty());

    QStringList jumps;
    TResursStatisticDialog1 d(*form,
                              [&](const QString& norm, const QString& resource) { jumps << norm + u'|' + resource; });
    d.SetResurs(key(kMachine), 2);
    d.show();
    EXPECT_EQ(d.PageControl1->currentWidget(), d.MontagJobStringGrid1) << "the tab of the count clicked";
    EXPECT_EQ(shown(d), expected);
    EXPECT_EQ(d.accessibleName(), u8("Использование ресурса"));

    d.SetResurs(key(kMachine), 3);
    d.Fill();
    EXPECT_EQ(d.PageControl1->currentWidget(), d.OthersJobStringGrid1);
    d.PageControl1->setCurrentWidget(d.StroitelJobStringGrid1);
    d.StroitelJobStringGrid1->setCurrentCell(1, 1);
    QTest::keyClick(&d, Qt::Key_Return);
    d.PageControl1->setCurrentWidget(d.RemontJobStringGrid1);
    d.GotoItem1Click(); // an empty list hands nothing over
    EXPECT_EQ(jumps, QStringList{expected[0][1] + u8("|Х91-0001")});
}

TEST_F(ResursStatisticDialog, SwitchingTheOptionOffEmptiesTheListsAndANewIndexFillsThemAgain)
{
    const QList<QStringList> before = expectedTabs();
    if (before.isEmpty()) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    TResursStatisticDialog1 d(*form, {});
    d.SetResurs(key(kMachine), 0);
    d.show();
    ASSERT_EQ(shown(d), before);

    RebuildNormRes(*form, false);
    tick();
    EXPECT_EQ(shown(d), (QList<QStringList>{{}, {}, {}, {}})) << "no index, no lists";
    RebuildNormRes(*form, true);
    tick();
    EXPECT_EQ(shown(d), before);

    // A norm of type 7 that did not use the machine names it now. The base is
    // closed and opened again and its index made anew with no event between,
    // so the window first sees the new index, which may well stand where the
    // old one stood.
    QList<QByteArray> norm;
    {
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        t.Open();
        for (t.First(); !t.Eof() && norm.isEmpty(); t.Next()) {
            const PositionKey k(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
            if (k.tip == CodePage::toOem(u8("Ц")) && !before[2].contains(TForm1KodNormativa(*form).MakeKodNormativa(k)))
                norm = {k.tip, k.sbor, k.tabl, k.poz};
        }
        t.Close();
    }
    ASSERT_FALSE(norm.isEmpty());
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    {
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        t.Open();
        t.Append();
        t.FieldByName("TIP").SetAsString(norm[0]);
        t.FieldByName("SBOR").SetAsString(norm[1]);
        t.FieldByName("TABL").SetAsString(norm[2]);
        t.FieldByName("POZ").SetAsString(norm[3]);
        QByteArray kod = kMachine;
        while (kod.size() < t.FieldByName("KOD").Size())
            kod += QByteArray::fromHex("20111111111120111120");
        t.FieldByName("KOD").SetAsString(kod);
        t.Post();
        t.Close();
    }
    ASSERT_EQ(opening().OpenNormBase(0), 1);
    RebuildNormRes(*form, true);
    ASSERT_NE(CurrentNormRes(*form), nullptr);
    const QList<QStringList> after = expectedTabs();
    ASSERT_EQ(after.size(), 4);
    ASSERT_EQ(after[2].size(), before[2].size() + 1) << "the script sees the new use";
    tick();
    EXPECT_EQ(shown(d), after);

    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    tick();
    EXPECT_EQ(shown(d), (QList<QStringList>{{}, {}, {}, {}})) << "the base closed";
}

} // namespace
