// The main window's position look-ups on a generated demo base: attributes of
// the main row without moving O_POZ_Table2, the product-code writer, the work
// compositions of a norm, the selected positions of both books and the small
// shared routines.

#include "copypaste/TForm1PositionLookups.h"

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "core/WIniFile.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"

using namespace testing_support;

namespace {

class TForm1PositionLookupsTest : public DemoBaseFixture {
protected:
    // The first norm in the order of the plan. A plan without norms throws, which fails the test
    // there instead of handing back a reference to nothing. The reference points into
    // plan.positions.
    const basegen::Position& norm() const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                return p;
        throw std::runtime_error("no norm");
    }
    // Lower-cases only the type letter. The key is in the OEM code page, so its first byte goes
    // through Unicode and back, while the other bytes are taken over untouched because they are
    // not text to be converted.
    static QByteArray lower(const QByteArray& key)
    {
        return CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()) + key.mid(1);
    }
};

} // namespace

TEST_F(TForm1PositionLookupsTest, AttributesOfTheMainRowLeaveTheCursorAsItWas)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    open('G');
    dbf::Table& t = *state.O_POZ_Table2;
    const basegen::Position& p = norm();
    // Write SRC_NORM and TIP_NB of the norm's main row.
    t.SetIndexName(QStringLiteral("TSTPR_IND"));
    // A key is ten bytes, cut as 1 + 3 + 3 + 3 into TIP, SBOR, TABL and POZ. The row letter added
    // as the fifth part picks the main row of the position.
    ASSERT_TRUE(t.FindKey({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3), state.RowLetterFirst}));
    t.Edit();
    t.FieldByName("SRC_NORM").SetAsText(QStringLiteral("ГЭСН01-01-001-01"));
    if (t.FindField("TIP_NB"))
        t.FieldByName("TIP_NB").SetAsText(QStringLiteral("M"));
    t.Post();
    // A table may lack TIP_NB. Then nothing was written above, and the expected value is the
    // letter of the open base, "G", instead of "M".
    const bool hasTipNb = t.FindField("TIP_NB") != nullptr;

    // Sets a known starting place, the second record with no index, which differs from the index
    // used for the search above. The look-ups have to bring both back.
    t.SetIndexName(QString());
    t.First();
    t.Next();
    const quint32 rec = t.RecNo();
    const TForm1PositionLookups lookups(*form);
    // Keeps the type letter of a real norm but fills the other nine bytes with a value no position
    // has, so the search fails inside an existing type.
    const QByteArray missing = p.key.left(1) + QByteArray("\x99\x99\x99\x99\x99\x99\x99\x99\x99");
    // The exact key and the one with a lower-case letter must find the same row. The missing key
    // gives an empty source norm and falls back to the letter of the open base.
    const struct {
        QByteArray key;
        QString src;
        QString tipNb;
    } cases[] = {
        {p.key, QStringLiteral("ГЭСН01-01-001-01").leftJustified(30), hasTipNb ? QStringLiteral("M") : "G"},
        {lower(p.key), QStringLiteral("ГЭСН01-01-001-01").leftJustified(30), hasTipNb ? QStringLiteral("M") : "G"},
        {missing, QString(), QStringLiteral("G")},
    };
    for (const auto& c : cases) {
        const QString src = lookups.GetSrcNorm({c.key.left(1), c.key.mid(1, 3), c.key.mid(4, 3), c.key.mid(7, 3)});
        // Both sides are trimmed, so the padding to 30 characters in the cases plays no part in
        // the comparison.
        EXPECT_EQ(src.trimmed(), c.src.trimmed());
        EXPECT_EQ(lookups.GetTipNb({c.key.left(1), c.key.mid(1, 3), c.key.mid(4, 3), c.key.mid(7, 3)}).trimmed(),
                  c.tipNb);
        // No alternative norm was written above, so a found row and a missing one both give an
        // empty text.
        EXPECT_EQ(lookups.GetAltNorm({c.key.left(1), c.key.mid(1, 3), c.key.mid(4, 3), c.key.mid(7, 3)}).trimmed(),
                  QString());
        EXPECT_EQ(t.IndexName(), QString()) << "the index put back";
        EXPECT_EQ(t.RecNo(), rec) << "the record put back";
    }
}

TEST_F(TForm1PositionLookupsTest, KodOkpIsPaddedWithZerosOrBlanks)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    open('G');
    dbf::Table& t = *state.O_POZ_Table2;
    ASSERT_TRUE(t.FindField("KOD_OKP"));
    t.First();
    // The field is packed with two digits to a byte, so the unpacked text is twice its size. For
    // example, a field of 5 bytes gives 10 digits, and "123" is followed by seven zeros or seven
    // blanks.
    const int digits = 2 * t.FieldByName("KOD_OKP").Size();
    // The blanks come second and go over the zeros of the first pass, so digits left from the
    // earlier value would show.
    for (const bool zeros : {true, false}) {
        TForm1PositionLookups(*form).WriteKodOKP(t, QStringLiteral("123"), zeros);
        const QByteArray text = state.CommonDll->Upacks_r(t.FieldByName("KOD_OKP").AsString(), digits);
        EXPECT_EQ(text, QByteArray("123") + QByteArray(digits - 3, zeros ? '0' : ' ')) << zeros;
    }
}

TEST_F(TForm1PositionLookupsTest, AWorkCompositionOfTheTableOrOfTheNorm)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    open('G');
    dbf::Table& s = *state.SOSTAV_Table;
    const TForm1PositionLookups lookups(*form);
    auto has = [&](const QByteArray& key) {
        return lookups.HasSostavNorma({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)});
    };
    // Names every main row of the compositions of a norm's table.
    auto renameRows = [&](const QByteArray& key, const QByteArray& norm) {
        s.SetIndexName(QStringLiteral("TSTR_IND"));
        const QList<QByteArray> range = {key.left(1), key.mid(1, 3), key.mid(4, 3), state.RowLetterFirst};
        s.SetRange(range, range);
        int rows = 0;
        for (s.First(); !s.Eof(); s.Next(), ++rows) {
            s.Edit();
            s.FieldByName("NORM").SetAsString(norm);
            s.Post();
        }
        s.CancelRange();
        return rows;
    };
    // Only a norm with compositions is required at the end. The other flag just lets the loop stop
    // early, at the first norm with compositions that follows one without.
    bool without = false, with = false;
    for (const basegen::Position& p : plan.positions) {
        if (p.role != basegen::Role::Norm)
            continue;
        // The rows first get the code of a norm outside the table. A table without rows takes the
        // branch below, where the look-up is still expected to answer true.
        if (renameRows(p.key, "Е99-99-999-99") == 0) {
            EXPECT_TRUE(has(p.key)) << "no composition of the table";
            without = true;
            continue;
        }
        with = true;
        // The three states follow one another on the same rows, each overwriting NORM in all of
        // them: a foreign code gives false, the norm's own code gives true, and an empty NORM,
        // which stands for the whole table, gives true again.
        EXPECT_FALSE(has(p.key)) << "only other norms' compositions";
        renameRows(p.key, CodePage::toOem(p.code));
        EXPECT_TRUE(has(p.key));
        renameRows(p.key, QByteArray());
        EXPECT_TRUE(has(p.key)) << "the whole table's composition";
        if (without)
            break;
    }
    EXPECT_TRUE(with);
}

TEST_F(TForm1PositionLookupsTest, SmallRoutines)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // The root ends with a slash and the result must not double it.
    state.ProgramRoot = QStringLiteral("/opt/A/");
    EXPECT_EQ(TForm1PositionLookups(*form).GetInifilesDir(), QStringLiteral("/opt/A/INIFILES"));
    EXPECT_FALSE(TForm1PositionLookups(*form).HasTN5Field()) << "no price file open";

    const QString ini = root + QStringLiteral("/nb.ini");
    // Asked before the file is written, so a missing ini counts as no BUR.
    EXPECT_FALSE(TForm1PositionLookups::IsBurBase(ini));
    // A value other than zero counts as set, a negative one too: 0 gives false, 1 and -2 give
    // true.
    for (const auto& [value, bur] : {std::pair{0, false}, {1, true}, {-2, true}}) {
        WIniFile().WriteInteger(ini, QStringLiteral("Version"), QStringLiteral("BUR"), value);
        EXPECT_EQ(TForm1PositionLookups::IsBurBase(ini), bur) << value;
    }
}

TEST_F(TForm1PositionLookupsTest, TableNodesBetweenTwoTypedTableCodes)
{
    open('G');
    // The tables of the first collection of norms, by their codes as typed.
    const basegen::Position& first = norm();
    const QByteArray tip = first.key.left(1), sbor = first.key.mid(1, 3);
    QStringList tables; // "01-001" of "Е01-01-001-01"
    for (const basegen::Position& p : plan.positions) {
        // The first four bytes of a key are the type and the collection, so this keeps the norms
        // of one collection only.
        if (p.role != basegen::Role::Norm || p.key.left(4) != tip + sbor)
            continue;
        // The code splits into four groups. The first, "Е01", names the collection and is dropped,
        // as the collection is passed on its own through tip and sbor.
        const QStringList groups = p.code.split(u'-');
        const QString table = groups[1] + u'-' + groups[2];
        // Norms of one table repeat its code, and the expected counts are of tables, so repeats
        // are left out.
        if (!tables.contains(table))
            tables << table;
    }
    // With a single table, front and back would be equal, and the reversed range below would hold
    // one table instead of none.
    ASSERT_GE(tables.size(), 2);
    std::sort(tables.begin(), tables.end());
    const TForm1PositionLookups lookups(*form);
    struct Case {
        QString from, to;
        int count;
    };
    // Both bounds belong to the range, so a table taken from itself to itself counts as 1.
    // Reversed bounds are not swapped, and a bound that can't be read as a code gives 0 instead of
    // an open end.
    const Case cases[] = {
        {tables.front(), tables.back(), int(tables.size())},
        {tables.front(), tables.front(), 1},
        {tables.back(), tables.front(), 0},       // an empty range
        {QStringLiteral("xx"), tables.back(), 0}, // a bound that is no code
    };
    for (const Case& c : cases) {
        QList<WKnigaID::RV> list;
        EXPECT_EQ(lookups.GetTablNodes(tip, sbor, c.from, c.to, list), c.count)
            << c.from.toStdString() << ' ' << c.to.toStdString();
        for (const WKnigaID::RV& rv : list) {
            EXPECT_FALSE(rv.ID.isEmpty());
            EXPECT_EQ(rv.Flag, 1);
            EXPECT_EQ(rv.Level, 0);
        }
    }
}

TEST_F(TForm1PositionLookupsTest, SelectedPositionsOfBookVariantOne)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    open('G');
    dbf::Table& t = *state.O_POZ_Table;
    const TForm1PositionLookups lookups(*form);
    // Reading a key moves the table to that record and leaves it there, which matters wherever a
    // test then looks at the cursor.
    auto keyAt = [&t](quint32 recNo) {
        t.GotoBookmark(dbf::Bookmark{recNo});
        return t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() + t.FieldByName("TABL").AsString() +
               t.FieldByName("POZ").AsString();
    };
    auto keys = [](const QList<CopyPasteState::stTSTP_ID>& list) {
        QList<QByteArray> out;
        for (const auto& k : list)
            out << k.TIP + k.SBOR + k.TABL + k.POZ;
        return out;
    };
    ASSERT_GT(t.RecordCount(), 3);
    t.First();
    t.Next();
    const quint32 second = t.RecNo();
    t.Next();
    const quint32 third = t.RecNo();

    // No selected rows: the current position.
    QList<CopyPasteState::stTSTP_ID> list;
    // The table still stands on the third record here, and SelectedRecNos has not been filled, so
    // the current row is what must come back.
    lookups.GetSelectedPositions(view, list);
    EXPECT_EQ(keys(list), QList<QByteArray>{keyAt(third)});

    // Selected rows in the order of the list, appended; the table left on the last.
    state.SelectedRecNos = {third, second};
    lookups.GetSelectedPositions(view, list);
    EXPECT_EQ(keys(list), (QList<QByteArray>{keyAt(third), keyAt(third), keyAt(second)}));
    // The expected list above was built with keyAt, which itself moved the table to the second
    // record. Going back to the third makes sure that the final position comes from the look-up.
    t.GotoBookmark(dbf::Bookmark{third});
    list.clear();
    lookups.GetSelectedPositions(view, list);
    EXPECT_EQ(t.RecNo(), second);
}

TEST_F(TForm1PositionLookupsTest, SelectedPositionNodesOfBookVariantTwo)
{
    KnigaState& knigaState = PartOf<KnigaState>(*form);
    kniga::HeadlessTreeView tree;
    // The book gets the address of a local tree, so the binding is set before the book is built,
    // and the book must be gone before the tree is.
    knigaState.BindKnigaIDView = [&tree](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
    const HandedLater<KnigaPorts> ports(testing_support::KnigaPortsOf(*form));
    auto tabs = [this, &ports] { return TForm1KnigaTabs(*form, view, *ports); };
    InstallKniga(*world, ports);
    // A shared_ptr made with a deleter calls it even for a null pointer, so this works as a scope
    // guard. Locals are destroyed in reverse order, and being declared after tree it drops KnigaID
    // while the tree still exists, also when an ASSERT leaves the test early.
    const std::shared_ptr<void> dropTree(nullptr, [this](void*) {
        KnigaState& kniga = PartOf<KnigaState>(*form);
        kniga.KnigaID.reset();
    });
    view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
    open('G');
    view.pages[QStringLiteral("KnigaPageControl1")] = 1;
    tabs().KnigaIDTabSheet1Show();
    // Dereferenced only after the base is open and the tab has been shown; the reference is good
    // until the guard above resets KnigaID.
    WKnigaID& kniga = *knigaState.KnigaID;
    const TForm1PositionLookups lookups(*form);
    auto keys = [](const QList<CopyPasteState::stTSTP_ID>& list) {
        QList<QByteArray> out;
        for (const auto& k : list)
            out << k.TIP + k.SBOR + k.TABL + k.POZ;
        return out;
    };

    // Two norms of one table, selected with their table node: the norms in selection order.
    std::vector<const basegen::Position*> norms;
    // The first norm with a node fixes the table, and later ones are taken only if they share that
    // node. Positions with a negative node are passed over.
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && p.node >= 0 && (norms.empty() || p.node == norms.front()->node))
            norms.push_back(&p);
    ASSERT_GE(norms.size(), 2u);
    tabs().GotoPositionInKnigaID(norms[1]->code);
    ASSERT_TRUE(kniga.IsSelectedNorma());
    QList<CopyPasteState::stTSTP_ID> list;
    lookups.GetSelectedPositions(view, list);
    EXPECT_EQ(keys(list), QList<QByteArray>{norms[1]->key}) << "the selected norm alone";

    tabs().GotoPositionInKnigaID(norms[0]->code);
    const QModelIndex first = kniga.SelectedIndex();
    QModelIndex second;
    // Finds the second norm among the siblings of the first by the last three bytes of its key,
    // the POZ part. That is enough because the siblings belong to one table.
    for (int r = 0; r < kniga.Model()->rowCount(first.parent()); ++r) {
        const QModelIndex i = kniga.Model()->index(r, 0, first.parent());
        if (kniga.GetNodePoz(kniga.NodeOf(i)) == norms[1]->key.mid(7, 3))
            second = i;
    }
    ASSERT_TRUE(second.isValid());
    // Select adds to the selection, so the first norm stays selected. The table node is added as
    // well and must contribute no position to the list.
    kniga.SelectionModel()->select(second, QItemSelectionModel::Select);
    kniga.SelectionModel()->select(first.parent(), QItemSelectionModel::Select);
    list.clear();
    lookups.GetSelectedPositions(view, list);
    EXPECT_EQ(keys(list), (QList<QByteArray>{norms[0]->key, norms[1]->key}));

    // Only the table node: nothing.
    kniga.SelectionModel()->select(first.parent(), QItemSelectionModel::ClearAndSelect);
    // Moves the current index to the table node without touching the selection, so that no norm
    // remains current and could be taken in place of the selected node.
    kniga.SelectionModel()->setCurrentIndex(first.parent(), QItemSelectionModel::NoUpdate);
    list.clear();
    lookups.GetSelectedPositions(view, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(TForm1PositionLookupsTest, TheBurFlagIsReadFromTheOpenBase)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    open('G');
    TForm1PositionLookups lookups(*form);
    const QString nbIni = state.Base.BaseFile(u"nb.ini").str();
    // The zero comes after a one, so the flag has to be cleared again and not only set. The same
    // object reads all three values, so each call must go back to the file; 2 counts as set, like
    // 1.
    for (const int bur : {1, 0, 2}) {
        SCOPED_TRACE(bur);
        WIniFile().WriteInteger(nbIni, QStringLiteral("Version"), QStringLiteral("BUR"), bur);
        lookups.ReadBurFlag();
        EXPECT_EQ(copyPaste.GetBurFlag(), bur != 0);
    }
}
