// WKnigaID as the rest of the program uses it: the named tests of collection
// kinds, node kinds and selected kinds reach the kind they name, Init gives
// the codes the base kind, and the parts work together over a small base
// (the selection follows a closed node, the selected branches, Clear, Close).
#include "KnigaIDFixture.h"

#include "contents/WKnigaID.h"

#include <QSignalSpy>

using namespace kniga_test;

namespace {

using FacadeCodes = WithCommonDll;

// Ten predicates are run against ten codes. Each has to accept the code in its own row and refuse
// the nine others, so a predicate wired to the wrong kind fails twice: on its own row and on the
// row it wrongly accepts.
TEST_F(FacadeCodes, EachNamedCollectionKindTestsItsKind)
{
    using Named = bool (WKnigaID::*)(const QByteArray&, const QByteArray&, const QByteArray&) const;
    using Kind = WKnigaID::SbornikKind;
    const struct {
        Named test;
        // The kind takes no part in the check; it is printed when a check fails, to tell which row
        // was tested.
        Kind kind;
        const char16_t* code; // a collection of that kind
    } cases[] = {
        {&WKnigaID::IsSbornikStroitel, Kind::Stroitel, u"Е50"},
        {&WKnigaID::IsSbornikRemontnoStroitel, Kind::RemontnoStroitel, u"Е51"},
        {&WKnigaID::IsSbornikMontag, Kind::Montag, u"Ц151"},
        {&WKnigaID::IsSbornikRemontOborudovanie, Kind::RemontOborudovanie, u"Б5"},
        {&WKnigaID::IsSbornikPuskoNaladka, Kind::PuskoNaladka, u"Ц120"},
        {&WKnigaID::IsSbornikRestavracia, Kind::Restavracia, u"Е110"},
        {&WKnigaID::IsSbornikTechObslRemont, Kind::TechObslRemont, u"Ц45"},
        {&WKnigaID::IsSbornikUkrupnenka, Kind::Ukrupnenka, u"У5"},
        {&WKnigaID::IsSbornikTechExplZdanij, Kind::TechExplZdanij, u"Э3"},
        {&WKnigaID::IsSbornikPerevozkaGruzov, Kind::PerevozkaGruzov, u"Т1"},
    };
    const WKnigaID kniga(*dll, QStringLiteral("G"));
    for (const auto& c : cases) {
        for (const auto& other : cases) {
            // The tail makes a full table code of the collection code, for example Е50-01-001,
            // which is then split into type and collection. The table part is passed to the
            // predicate as three blanks, so the type and the collection number decide.
            const ClGetKod::Parts p = parts(QString::fromUtf16(other.code) + "-01-001", 'G');
            EXPECT_EQ((kniga.*c.test)(p.tip, p.sbor, "   "), &other == &c)
                << int(c.kind) << " on " << QString::fromUtf16(other.code).toStdString();
        }
    }
}

// These predicates take just a string and need neither a base nor the library, so a plain TEST
// without a fixture is enough.
TEST(FacadeKinds, EachNamedNodeKindTestsItsLetter)
{
    const struct {
        bool (*test)(QStringView);
        char letter;
    } cases[] = {
        {&WKnigaID::IsVidNorma, 'N'},        {&WKnigaID::IsVidTable, 'T'},    {&WKnigaID::IsVidSbornik, 'S'},
        {&WKnigaID::IsVidGroupSbornik, 'U'}, {&WKnigaID::IsVidKniga, 'K'},    {&WKnigaID::IsVidOtdel, 'O'},
        {&WKnigaID::IsVidRazdel, 'R'},       {&WKnigaID::IsVidParty, 'P'},    {&WKnigaID::IsVidPodrazdel, 'Z'},
        {&WKnigaID::IsVidGroup, 'G'},        {&WKnigaID::IsVidPodgroup, 'D'}, {&WKnigaID::IsVidVolume, 'V'},
        {&WKnigaID::IsVidActualGS, 'B'},     {&WKnigaID::IsVidX, 'X'},        {&WKnigaID::IsVidAt, '@'},
        {&WKnigaID::IsVidSharp, '#'},
    };
    // The letter under test is followed by an extra "x", so a predicate has to look at the first
    // character and not compare the whole string. The comparison of addresses is true just when
    // both loops stand on the same row.
    for (const auto& c : cases)
        for (const auto& other : cases)
            EXPECT_EQ(c.test(QString(QLatin1Char(other.letter)) + u'x'), &other == &c) << c.letter << other.letter;
}

TEST_F(FacadeCodes, InitGivesTheCodesTheBaseKind)
{
    testing_support::ScopedScriptedUi ui;
    kniga::HeadlessTreeView view;
    // The object starts with kind "G", and Init below changes it to "4". The same arguments are
    // turned into a code before and after, which shows that the codes follow the kind given to
    // Init.
    WKnigaID kniga(*dll, QStringLiteral("G"));
    const QByteArray e = oem(u"Е");
    const QByteArray tabl = oem(u"Р  ");
    // Under kind "G" the letter in the table part has no effect on the collection code: the result
    // is plain Е5.
    EXPECT_EQ(kniga.MakeSbornikKod(e, sbor(5), tabl), u"Е5");
    ASSERT_TRUE(kniga.Init(&view, QStringLiteral("4"), dir.file("base"), {}));
    EXPECT_EQ(kniga.Kind(), '4');
    EXPECT_EQ(kniga.BaseType(), u"4");
    // Under kind "4" the first character of the table part belongs to the collection code, so the
    // same three arguments now give Е5-Р.
    EXPECT_EQ(kniga.MakeSbornikKod(e, sbor(5), tabl), u"Е5-Р");
}

class FacadeOverBase : public ContentsBase {
protected:
    WKnigaID::Node& open(const QByteArray& id)
    {
        WKnigaID::Node* n = find(kniga.TreeModel(), id);
        EXPECT_TRUE(n) << id.constData();
        kniga.Expand(*n);
        return *n;
    }

    // Built with the library and a kind, but not yet attached to a base: a test has to write the
    // base and call Init before it fills or searches the tree.
    WKnigaID kniga{*dll, QStringLiteral("G")};
};

TEST_F(FacadeOverBase, ThePartsWorkTogether)
{
    makeBase();
    // The order matters: the base is written first, Init attaches the object to it and to the
    // view, and Fill then reads the categories.
    ASSERT_TRUE(kniga.Init(&view, QStringLiteral("G"), base(), options()));
    ASSERT_TRUE(kniga.Fill());
    EXPECT_EQ(kniga.CategoryCount(), 2);

    // Going to a node selects it in the selection model the view shares.
    ASSERT_TRUE(kniga.GotoNodeID("T2"));
    EXPECT_EQ(kniga.GetSelectedID(), "T2");
    EXPECT_EQ(kniga.SelectionModel()->model(), kniga.Model());
    EXPECT_EQ(kniga.NodeOf(kniga.SelectionModel()->currentIndex()), kniga.Selected());
    EXPECT_EQ(kniga.GetSelectedParentID(), "R1");
    // The four entries agree with the four nodes on the way down: the category, the collection, R1
    // and T2.
    EXPECT_EQ(kniga.GetOglavlPath().size(), 4u);

    // Closing R1 from the tree moves the selection of T2 to it.
    kniga.GotoNodeID("T2");
    // Created after the selection of T2, so the one signal counted below is the move to R1.
    QSignalSpy changes(kniga.SelectionModel(), &QItemSelectionModel::currentChanged);
    kniga.Collapse(*kniga.GetSelectedParent());
    EXPECT_EQ(kniga.GetSelectedID(), "R1");
    EXPECT_EQ(changes.count(), 1);

    // The selected branch opened and listed, the focused node selected again.
    std::vector<WKnigaID::RV> list;
    // R1 was closed a moment ago, so its children have to be read again. The three entries are R1
    // with its tables T1 and T2; the positions under T1 are not among them.
    ASSERT_EQ(kniga.GetSelectedNodes(list), 3);
    EXPECT_EQ(list[1].ID, "T1");
    EXPECT_EQ(list[1].ParentID, "R1");
    EXPECT_EQ(kniga.GetSelectedID(), "R1");

    // The search starts from -1, before the first node. The text is given in lower case while the
    // name of T2 is "Вторая", so the match must not depend on case.
    int start = -1;
    ASSERT_TRUE(kniga.FindNodeByName(QStringLiteral("вторая"), 'T', start));
    EXPECT_EQ(kniga.GetSelectedID(), "T2");
    // The prefix is exactly the code of T1, so the selection has to leave T2, whose code ends in
    // 002.
    ASSERT_TRUE(kniga.SelectByKodPrefix(QStringLiteral("Е01-01-001")));
    EXPECT_EQ(kniga.GetSelectedID(), "T1");

    // Clear and Close differ: after Clear the tree is empty but the object is still attached to
    // the base, while after Close it is inactive and a search by identifier fails instead of
    // opening the tables again.
    kniga.Clear();
    EXPECT_EQ(kniga.Selected(), nullptr);
    EXPECT_EQ(kniga.Model()->rowCount(), 0);
    EXPECT_TRUE(kniga.IsActive());
    kniga.Close();
    EXPECT_FALSE(kniga.IsActive());
    EXPECT_FALSE(kniga.GotoNodeID("T2"));
}

// Thirteen predicates are tried on a selected node of each of their thirteen kinds, and just the
// one that belongs to the node's kind may answer true.
TEST_F(FacadeOverBase, EachNamedSelectedKindTestsItsLetter)
{
    using Named = bool (WKnigaID::*)() const;
    const struct {
        Named test;
        char letter;
    } named[] = {
        {&WKnigaID::IsSelectedNorma, 'N'},     {&WKnigaID::IsSelectedTable, 'T'},
        {&WKnigaID::IsSelectedSbornik, 'S'},   {&WKnigaID::IsSelectedGroupSbornik, 'U'},
        {&WKnigaID::IsSelectedKniga, 'K'},     {&WKnigaID::IsSelectedOtdel, 'O'},
        {&WKnigaID::IsSelectedRazdel, 'R'},    {&WKnigaID::IsSelectedParty, 'P'},
        {&WKnigaID::IsSelectedPodrazdel, 'Z'}, {&WKnigaID::IsSelectedGroup, 'G'},
        {&WKnigaID::IsSelectedPodgroup, 'D'},  {&WKnigaID::IsSelectedVolume, 'V'},
        {&WKnigaID::IsSelectedActualGS, 'B'},
    };
    QList<Row> kinds;
    // The base itself supplies nodes of the kinds N, T, S, U and R. One row is added under R1 for
    // each of the other eight, with identifiers such as "XK" and "XO".
    for (const char letter : {'K', 'O', 'P', 'Z', 'G', 'D', 'V', 'B'})
        kinds << node(QByteArray("X") + letter, "R1", "000003", letter, QString(QLatin1Char(letter)));
    makeBase(kinds);
    ASSERT_TRUE(kniga.Init(&view, QStringLiteral("G"), base(), options()));
    kniga.Fill();
    // Walk can find just the nodes that are loaded, so the whole tree is opened first.
    kniga.ExpandAll();
    for (const auto& n : named) {
        WKnigaID::Node* selected = nullptr;
        // The first node of the wanted kind is kept and later ones are passed over. Walk hands out
        // const nodes while Select needs a changeable one, hence the cast.
        kniga.TreeModel().Walk([&](const WKnigaID::Node& node) {
            if (!selected && node.Rec.Vid == n.letter)
                selected = const_cast<WKnigaID::Node*>(&node);
        });
        // Without a node of this kind the checks below would say nothing about the predicate, so
        // the test stops here.
        ASSERT_TRUE(selected) << n.letter;
        kniga.Select(selected);
        for (const auto& other : named)
            EXPECT_EQ((kniga.*other.test)(), &other == &n) << n.letter << " tested as " << other.letter;
    }
}

} // namespace
