// What a second base's position is beyond its own row: its name, work
// composition, product code and stamp, and the contents tables, on demo bases
// G, M and 4 opened as second bases beside themselves opened as the current
// one, against the window's readers and the generator's plan.

#include "secondbase/WNormBase.h"

#include "attributes/TSostavRabot.h"
#include "basefiles/ChangeStamp.h"
#include "basefiles/TForm1Lookups.h"
#include "contents/WKnigaIDCodes.h"
#include "core/ContinuedName.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "secondbase/SecondBaseFixture.h"
#include "support/DemoBaseFixture.h"

#include <QFileInfo>

#include <map>

using namespace testing_support;

namespace {

class SecondBaseAttributesOfTables : public secondbase_test::SecondBaseFixture {
protected:
    // Every norm's work composition and every position's name against the
    // window's readers; the plan's texts where it says them (the table's,
    // or the norm's own with its addition).
    void compareCompositionsAndNames(char kind)
    {
        openCurrent(kind);
        WNormBase w(*form);
        openWorker(w);
        if (HasFatalFailure())
            return;
        TSostavRabot window(form->Base);
        ASSERT_TRUE(window.OpenTables(form->SOSTAV_Table.get(), form->Install.TipNB));
        const bool byNorm = form->SOSTAV_Table->FindField("NORM") != nullptr;
        int norms = 0, own = 0, linked = 0;
        for (const basegen::Position& p : plan.positions) {
            SCOPED_TRACE(p.code.toStdString());
            const PositionKey key = secondbase_test::plannedKey(p.key);
            ASSERT_TRUE(w.FindPoz(key));
            QByteArray kei;
            bool found = false;
            EXPECT_EQ(w.GetNamePoz(), TForm1Lookups(*form).GetPositionNaim(key, kei, found));
            if (p.resources <= 0)
                continue;
            ++norms;
            window.TIP = key.tip;
            window.SBOR = key.sbor;
            window.TABL = key.tabl;
            window.POZ = key.poz;
            window.NORM = TForm1KodNormativa(*form).MakeKodNormativa(key);
            const QString text = w.GetSostav(key);
            EXPECT_EQ(text, window.GetSostavText());
            EXPECT_EQ(w.GetSostavPoz(), text);
            const basegen::Node& node = plan.nodes[size_t(p.node)];
            if (p.normComposition && byNorm) {
                ++own;
                EXPECT_EQ(text.trimmed(),
                          node.composition +
                              QStringLiteral(" Дополнительно: установка и снятие ограждений, уборка мусора."));
            } else if (kind != '4') {
                EXPECT_EQ(text.trimmed(), node.composition.trimmed());
            } else if (text.trimmed() != node.composition.trimmed()) {
                ++linked; // another table's through 84_91.dbf
            }
        }
        EXPECT_GT(norms, 3);
        if (kind == '4') {
            EXPECT_GT(linked, 0) << "a norm linked to another table";
        } else if (byNorm) {
            EXPECT_GT(own, 0) << "a norm with lines of its own";
        }
    }
};

TEST_F(SecondBaseAttributesOfTables, CompositionsAndNamesOfDemoBaseG)
{
    compareCompositionsAndNames('G');
}

TEST_F(SecondBaseAttributesOfTables, CompositionsAndNamesOfDemoBaseM)
{
    compareCompositionsAndNames('M');
}

TEST_F(SecondBaseAttributesOfTables, CompositionsAndNamesOfDemoBase4)
{
    compareCompositionsAndNames('4');
}

// Every table node of the plan by its key, and its ancestors by the DED links
// the plan gives, up to the category.
TEST_F(SecondBaseAttributesOfTables, ContentsTablesAndTheirAncestors)
{
    openCurrent('G');
    WNormBase w(*form);
    openWorker(w);
    std::map<QByteArray, const basegen::Node*> byId;
    for (const basegen::Node& n : plan.nodes)
        byId[n.id] = &n;
    int tables = 0;
    for (const basegen::Node& n : plan.nodes) {
        SCOPED_TRACE(n.name.toStdString());
        if (n.vid == 'T' && !n.tip.trimmed().isEmpty()) {
            EXPECT_EQ(w.GetNameTabl(n.tip, n.sbor, n.tabl), n.name.trimmed());
            EXPECT_TRUE(w.FindTabl(n.tip, n.sbor, n.tabl));
            ++tables;
        }
        std::vector<WKnigaIDNavigation::stOV> list;
        ASSERT_TRUE(w.GetParentsOV(n.id, list));
        std::vector<QByteArray> expected;
        for (const basegen::Node* at = &n; at;) {
            expected.push_back(at->id);
            if (at->ded.isEmpty() || WKnigaIDCodes::IsCategoryKey(at->ded))
                break;
            const auto up = byId.find(at->ded);
            at = up == byId.end() ? nullptr : up->second;
        }
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].ID, expected[i]);
            EXPECT_EQ(list[i].Naim, byId.at(expected[i])->name.trimmed());
        }
    }
    EXPECT_GT(tables, 3);
    EXPECT_TRUE(w.GetNameTabl("Z", "999", "999").isEmpty());
    EXPECT_FALSE(w.FindTabl("Z", "999", "999"));
    std::vector<WKnigaIDNavigation::stOV> none;
    EXPECT_FALSE(w.GetParentsOV({}, none));
}

// The product codes of demo base M: the digits of the printable code
// followed by "0000", as the generator packed them.
TEST_F(SecondBaseAttributesOfTables, ProductCodesOfDemoBaseM)
{
    openCurrent('M');
    WNormBase w(*form);
    openWorker(w);
    int coded = 0;
    for (const basegen::Position& p : plan.positions) {
        if (p.okp.isEmpty())
            continue;
        SCOPED_TRACE(p.code.toStdString());
        ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(p.key)));
        EXPECT_EQ(w.GetKodOkpPoz(), p.code.mid(1).toLatin1() + "0000");
        ++coded;
    }
    EXPECT_GT(coded, 0);
}

// Stamps worked by hand: 5 March 2024, 14:07:09, bias -180 (UTC+3).
TEST(ChangeStampTest, TheDisplayPartsOfAStamp)
{
    const struct {
        const char* stamp;
        const char* text;
    } cases[] = {
        {"20240305140709-180", "05-03-2024 14:07:09 +03:00"}, {"20240305140709   0", "05-03-2024 14:07:09 00:00"},
        {"20241231235959 300", "31-12-2024 23:59:59 -05:00"}, {"20240101000000 +60", "01-01-2024 00:00:00 -01:00"},
        {"20240101000000", "01-01-2024 00:00:00 "},           {"", "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeStamp::Text(QString::fromLatin1(c.stamp)), QString::fromLatin1(c.text)) << c.stamp;
}

// A stamp written by hand into a position's main row; the other rows have
// none (two blanks).
TEST_F(SecondBaseAttributesOfTables, TheStampOfAPosition)
{
    make('G');
    const QString file = root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf");
    const basegen::Position& stamped = plan.positions.front();
    bool hasField = false;
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        hasField = t.FindField("DATETIME") != nullptr;
        for (t.First(); hasField && !t.Eof(); t.Next()) {
            const QByteArray key = StoredKey(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                             t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
            if (key != stamped.key || t.FieldByName("ROST").AsString() != growth::Letter(0))
                continue;
            t.Edit();
            t.FieldByName("DATETIME").SetAsString("20240305140709-180");
            t.Post();
            break;
        }
        t.Close();
    }
    openInRegion(QStringLiteral("01"), 'e');
    WNormBase w(*form);
    openWorker(w);
    EXPECT_TRUE(w.GetDateTimePoz().isEmpty()) << "none current";
    ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(stamped.key)));
    if (!hasField) {
        EXPECT_TRUE(w.GetDateTimePoz().isEmpty()) << "a base without DATETIME";
        return;
    }
    EXPECT_EQ(w.GetDateTimePoz(), QStringLiteral("05-03-2024 14:07:09 +03:00"));
    ASSERT_TRUE(w.FindPoz(secondbase_test::plannedKey(plan.positions.back().key)));
    EXPECT_EQ(w.GetDateTimePoz(), QStringLiteral("  "));
}

} // namespace
