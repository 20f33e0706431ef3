// The name search in viewer №1 through a stand-in of the viewer: the current
// name handed to its FindSameName, the first search words written to Edit1 ..
// Edit5 of FindWordsDialog2_1 (the rest emptied) before its context search,
// and nothing at all without the viewer, an open viewed base, a position or
// a name.
#include "pricechecks/NameSearchInViewer.h"

#include "contents/WAddSlovaInContext.h"
#include "core/WIniFile.h"
#include "menus/ViewerWindows.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

namespace {

// Records what the search asks of the viewer instead of showing anything. Only window 1 counts as
// having a base open, and the tests switch that through the open member.
class FakeViewer final : public ViewerWindows {
public:
    void Toggle(int) override {}
    bool IsVisible(int) const override { return true; }
    bool IsNBOpen(int n) const override { return open && n == 1; }
    void GotoPoz(int, const QString&) override {}
    int FindSameName(int n, const QString& name) override
    {
        // A call for another window is recorded under a marker text, so it breaks the comparison
        // with the expected name instead of passing unseen.
        found << (n == 1 ? name : QStringLiteral("<window %1>").arg(n));
        return 1;
    }
    // The comparison adds 1 for window 1 and 0 for the others.
    void FindButton1Click(int n) override { searches += n == 1; }
    bool open = true;
    QStringList found;
    int searches = 0;
};

// Must give exactly two search words, so that some of the five fields are filled and the rest have
// to be emptied.
const QString kName = QStringLiteral("Бетон щебень");

class NameSearchInViewerTest : public testing_support::DemoBaseFixture {
protected:
    // The name is written while the collection is still closed and openCollection comes last, so
    // the opened base already holds it.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        key = plannedResource('c');
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        // TABL and POZ of the key are trimmed for the comparison, so padding in the key does not
        // prevent a match. The loop does not stop at the first hit: each record of the position
        // gets the name.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("TIP").AsString() == key.tip && t.FieldByName("SBOR").AsString() == key.sbor &&
                t.FieldByName("TABL").AsString() == key.tabl.trimmed() &&
                t.FieldByName("POZ").AsString() == key.poz.trimmed()) {
                t.Edit();
                t.FieldByName("NAIM").SetAsString(CodePage::toOem(kName));
                t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(kName));
                t.FieldByName("KOD_NAIM").SetAsString("\xFE\xFE\xFE");
                t.Post();
            }
        t.Close();
        openCollection(0);
    }
    QString edit(int k) const
    {
        QString value = QStringLiteral("<none>");
        WIniFile().ReadString(part<MainWindowState>().IniFileName, QStringLiteral("FindWordsDialog2_1"),
                              QStringLiteral("Edit%1").arg(k), value);
        return value;
    }
    PositionKey key;
    FakeViewer viewer;
};

TEST_F(NameSearchInViewerTest, TheNameGoesToTheViewer)
{
    NameSearchInViewer search(*form, &viewer);
    // Checked first, so that a name read wrongly from the base is not mistaken for a fault in
    // handing it over.
    ASSERT_EQ(search.NameOf(key), kName);
    EXPECT_TRUE(search.FindFullName(key));
    EXPECT_EQ(viewer.found, QStringList{kName});
}

TEST_F(NameSearchInViewerTest, TheFirstWordsReplaceEveryFieldOfTheContextSearch)
{
    const QString& ini = part<MainWindowState>().IniFileName;
    // All five fields get an old word first; otherwise fields 3 to 5 would look right even if the
    // search never touched them.
    for (int k = 1; k <= 5; ++k)
        WIniFile().WriteString(ini, QStringLiteral("FindWordsDialog2_1"), QStringLiteral("Edit%1").arg(k),
                               QStringLiteral("старое"));
    const QStringList words = WAddSlovaInContext().AddWords(5, kName);
    // Fatal, because words[1] is read below.
    ASSERT_EQ(words.size(), 2) << "a name of two search words";
    EXPECT_TRUE(NameSearchInViewer(*form, &viewer).AddSlovaToContext(5, key));
    EXPECT_EQ(viewer.searches, 1);
    EXPECT_EQ(edit(1), words[0]);
    EXPECT_EQ(edit(2), words[1]);
    // Two words fill fields 1 and 2; the old words in the other three must be replaced by empty
    // text, or they would narrow the new search.
    for (int k = 3; k <= 5; ++k)
        EXPECT_EQ(edit(k), QString()) << k;
}

// Takes away one condition at a time, so each refusal has a single cause.
TEST_F(NameSearchInViewerTest, WithoutViewerBaseOrPositionNothingHappens)
{
    viewer.open = false;
    EXPECT_FALSE(NameSearchInViewer(*form, &viewer).FindFullName(key));
    EXPECT_FALSE(NameSearchInViewer(*form, &viewer).AddSlovaToContext(3, key));
    // Opened again so that the refusals below come from the missing viewer or position and not
    // from the closed base.
    viewer.open = true;
    EXPECT_FALSE(NameSearchInViewer(*form, nullptr).FindFullName(key));
    EXPECT_FALSE(NameSearchInViewer(*form, &viewer).FindFullName(std::nullopt)) << "a table node, not a position";
    EXPECT_FALSE(NameSearchInViewer(*form, &viewer).AddSlovaToContext(4, std::nullopt));
    // Checked once after all the calls: none of them may have reached the viewer, written the
    // fields or shown a box.
    EXPECT_TRUE(viewer.found.isEmpty());
    EXPECT_EQ(viewer.searches, 0);
    EXPECT_EQ(edit(1), QStringLiteral("<none>")) << "nothing written";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

} // namespace
