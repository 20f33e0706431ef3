// The position services of the contents tree by identifiers on the demo base
// G: position codes, the closed-rate image and the representative images,
// with the window's current position and cursors left where they were.

#include "contents/KnigaPositions.h"
#include "positions/InstallPosition.h"
#include "support/DemoBaseFixture.h"

#include "basefiles/TForm1Normativ.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/KnigaPositionServices.h"
#include "positions/TForm1ZakrNorma.h"

#include <set>

using namespace testing_support;

namespace {

// Cuts a ten-byte position key into the separate values that the index searches and ranges take,
// blanks included.
QList<QByteArray> parts(const QByteArray& key)
{
    return {key.mid(0, 1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
}

} // namespace

// Keeps one contents tree at a time over the open base. A test makes the base and opens a
// collection, then calls bind(), and only after that asks for the positions under a node.
class KnigaServices : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because InstallPosition() works on the world it provides.
        DemoBaseFixture::SetUp();
        InstallPosition(*world);
    }
    void TearDown() override
    {
        // The tree uses the window's services and base, so it goes before the fixture underneath
        // is taken down.
        kniga.reset();
        DemoBaseFixture::TearDown();
    }

    // A bound tree on the open base with the window's services.
    void bind(const WKnigaID::Options& o)
    {
        // May be called again with other options; it replaces the whole tree, so records taken
        // earlier have to be fetched anew, as both tests do.
        MainWindowState& state = part<MainWindowState>();
        kniga = std::make_unique<WKnigaID>(*state.CommonDll, state.Install.TipNB);
        // Given before Init() and Fill(), so that no node is built without them.
        kniga->SetPositionServices(part<PortTable>().Find<KnigaPositions>()->MakeServices());
        kniga->Init(&treeView, state.Install.TipNB, state.Install.PathNB, o);
        ASSERT_TRUE(kniga->Fill());
    }

    // The contents node (DED) a position is bound to.
    QByteArray nodeOf(const QByteArray& key)
    {
        MainWindowState& state = part<MainWindowState>();
        // A table of its own over the same file, so that the search does not move the window's
        // cursor, which a test compares afterwards.
        dbf::Table t;
        t.SetTableName(state.O_POZ_Table->FilePath());
        t.Open();
        t.SetIndexName("TSTPR_IND");
        // The index takes a fifth value after the four key parts. The check is not fatal because
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(t.FindKey(parts(key) << state.RowLetterFirst)) << key.toHex().data();
        return t.FieldByName("DED").AsString().trimmed();
    }

    // The position nodes of the contents node, opened from a collapsed tree.
    std::vector<const WKnigaID::MyRec*> positionsUnder(const QByteArray& id)
    {
        // Going to the node selects it, and its children are then read from the selection. The
        // result points into the tree and is not a copy; children of other sorts than 'N' are left
        // out.
        std::vector<const WKnigaID::MyRec*> recs;
        EXPECT_TRUE(kniga->GotoNodeID(id)) << id.data();
        if (WKnigaID::Node* node = kniga->Selected())
            for (const auto& child : node->Children)
                if (child->Rec.Vid == 'N')
                    recs.push_back(&child->Rec);
        return recs;
    }

    // The distinct contents nodes holding positions of a price kind, in plan order.
    std::vector<QByteArray> nodesOfKind(char priceKind)
    {
        std::vector<QByteArray> ids;
        std::set<QByteArray> seen;
        // The set filters out repeats while the vector keeps the plan's order; positions bound to
        // no node are skipped.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind)
                if (const QByteArray id = nodeOf(p.key); !id.isEmpty() && seen.insert(id).second)
                    ids.push_back(id);
        return ids;
    }

    kniga::HeadlessTreeView treeView;
    // Declared after the view it points to, so it is destroyed first.
    std::unique_ptr<WKnigaID> kniga;
};

TEST_F(KnigaServices, ClosedRatesShowTheirImageAndCodesAreTheWindowsOwn)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    // The row number, code and values are copied before any tree exists and compared at the end,
    // to prove that the services leave the window's position alone.
    const quint32 stood = state.O_POZ_Table->RecNo();
    const QString current = position.Normativ.Kod;
    const auto values = position.CurValues;

    // The demo's rates all hold closed resources: one loses its resource part.
    const basegen::Position* first = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (!first && p.priceKind == 'e')
            first = &p;
    ASSERT_TRUE(first);
    {
        dbf::Table t;
        t.SetTableName(state.R_POZ_C_Table->FilePath());
        t.Open();
        t.SetIndexName("TSTP_IND");
        // Equal bounds restrict the walk to this one position's rows. Blanking KOD changes none of
        // the four key parts, so the rows stay in range while they are edited.
        t.SetRange(parts(first->key), parts(first->key));
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName("KOD").SetAsString(QByteArray());
            t.Post();
        }
    }

    WKnigaID::Options o;
    o.ShowZakrNorma = true;
    o.KodRemontSbornik = true;
    bind(o);
    int closed = 0, open = 0;
    for (const QByteArray& id : nodesOfKind('e')) {
        for (const WKnigaID::MyRec* rec : positionsUnder(id)) {
            // A capital letter among the resource codes makes a rate closed. The expected image
            // comes from this direct check: 4 for closed, 3 for open.
            const bool isClosed = TForm1ZakrNorma(*form).HasUpperCaseResurs({rec->TIP, rec->SBOR, rec->TABL, rec->POZ});
            (isClosed ? closed : open) += 1;
            EXPECT_EQ(rec->Image, isClosed ? 4 : 3) << rec->Kod.toStdString();
            EXPECT_EQ(rec->Kod, TForm1KodNormativa(*form).MakeKodNormativaNB({rec->TIP, rec->SBOR, rec->TABL, rec->POZ},
                                                                             "G", true, false));
            EXPECT_FALSE(rec->Kod.isEmpty());
        }
        // Stops once both sorts have been met, but only after the current node is finished.
        if (closed && open)
            break;
    }
    // Both sorts must occur, otherwise one of the two images would go untested.
    EXPECT_GT(closed, 0);
    EXPECT_GT(open, 0);

    // Without the option every rate has the plain image.
    o.ShowZakrNorma = false;
    bind(o);
    for (const WKnigaID::MyRec* rec : positionsUnder(nodesOfKind('e').front()))
        EXPECT_EQ(rec->Image, 3);

    // The services looked up many positions under two trees, and the window must still stand where
    // it stood.
    EXPECT_EQ(state.O_POZ_Table->RecNo(), stood);
    EXPECT_EQ(position.Normativ.Kod, current);
    EXPECT_EQ(position.CurValues, values);
}

TEST_F(KnigaServices, RepresentativeMaterialsShowTheirMark)
{
    make('G');
    ASSERT_GE(collectionOfKind('c'), 0);
    openCollection(collectionOfKind('c'));
    WKnigaID::Options o;
    o.ShowResursPredstavitel = true;
    bind(o);
    const QByteArray id = nodesOfKind('c').front();
    std::vector<const WKnigaID::MyRec*> recs = positionsUnder(id);
    ASSERT_GE(recs.size(), 3u);
    // The generator names representatives further on in the collection.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(recs[i]->Image, 3) << "no representative yet";

    // The second names the first as its representative, the third the second
    // after its prices were cleared.
    dbf::Table* materials = TForm1Normativ(*form).PriceTable('c');
    // The edits below write into this column, so the test stops here if the table or the column is
    // not there.
    ASSERT_TRUE(materials && materials->FindField("REP_KOD_TR"));
    {
        dbf::Table t;
        t.SetTableName(materials->FilePath());
        t.Open();
        t.SetIndexName("TSTP_IND");
        // Finds the record's row and wraps the change between Edit() and Post(). A failed search
        // leaves only this lambda; the test itself goes on.
        auto edit = [&t](const WKnigaID::MyRec& rec, const std::function<void()>& fn) {
            ASSERT_TRUE(t.FindKey({rec.TIP, rec.SBOR, rec.TABL, rec.POZ})) << rec.Kod.toStdString();
            t.Edit();
            fn();
            t.Post();
        };
        edit(*recs[1], [&] { t.FieldByName("REP_KOD_TR").SetAsString(CodePage::toOem(recs[0]->Kod)); });
        edit(*recs[2], [&] { t.FieldByName("REP_KOD_TR").SetAsString(CodePage::toOem(recs[1]->Kod)); });
        // Overwrites the C5 column of each region over its full width, so the result does not
        // depend on which region is current.
        edit(*recs[1], [&] {
            for (int i = 0; i < t.FieldCount(); ++i)
                if (t.Fields(i)->FieldName().startsWith("C5_R"))
                    t.Fields(i)->SetAsString(QByteArray(t.Fields(i)->Size(), '\x11'));
        });
    }
    // The edits went through a separate table, so the window's change counter is raised and its
    // own table refreshed before the tree is built again.
    ++part<MainWindowState>().ChangeCount;
    materials->Refresh();
    bind(o);
    recs = positionsUnder(id);
    ASSERT_GE(recs.size(), 3u);
    // The first is named by the second and has a price, giving 5. The second is named by the third
    // but has lost its price, giving 6. The third names another but is named by none of the three,
    // so it keeps the plain 3.
    EXPECT_EQ(recs[0]->Image, 5) << "priced representative";
    EXPECT_EQ(recs[1]->Image, 6) << "representative without a price";
    EXPECT_EQ(recs[2]->Image, 3);
}
