// Going to a position by its code, the bookmarks of both book variants, the
// "Поиск" menu and the region switch over them, on the demo base G.

#include "ground/PositionState.h"
#include "navigation/NavigationFixture.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/TForm1SelectRayon.h"

using namespace testing_support;

namespace {

// Runs the navigator's commands over the demo base: jumps by code, the two bookmarks, the search
// menu and a region switch. Page 0 of KnigaPageControl1 is variant 1, the table, and page 1 is
// variant 2, the tree; the same command works on whichever is current, and showVariant2 has to run
// before a test uses the tree. Results are read from the card, the table's key, the recorded view
// and the message list, where an awaited text is announced with expect before the call that shows
// it.
class Navigation : public NavigationFixture {
protected:
    // A code of the collection's kind that no position has.
    QString unknownCode(const QString& like) const
    {
        // Keeps everything up to the last dash, so the code still splits and names a real table;
        // only its last part, 98, is unknown.
        QString code = like.left(like.lastIndexOf(u'-')) + QStringLiteral("-98");
        // Checks the assumption against the plan, so that demo data gaining such a code is
        // reported here. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        for (const basegen::Position& p : plan.positions)
            EXPECT_NE(p.code, code);
        return code;
    }
};

TEST_F(Navigation, ACodeOfAnotherCollectionMakesItCurrent)
{
    SbornikState& sbornik = part<SbornikState>();
    openOfKind('e');
    struct Case {
        char kind;
        bool lowerFirst;
    };
    // The third case returns to the kind opened at the start, so the collection is switched back
    // as well as away. Two of the codes are typed with a small first letter, yet the card must
    // show them as planned.
    for (const Case c : {Case{'x', false}, Case{'c', true}, Case{'e', true}}) {
        const basegen::Position& p = positionOfKind(c.kind);
        const QString typed = c.lowerFirst ? p.code.at(0).toLower() + p.code.mid(1) : p.code;
        navigation().GotoKod(typed, 1);
        EXPECT_EQ(part<PositionState>().Normativ.Kod, p.code) << typed.toStdString();
        EXPECT_EQ(currentKey(), p.key);
        // TIP and SBOR together are the first four characters of the key. SBOR is not padded here,
        // so the state has to hold it at its full width of three.
        EXPECT_EQ(sbornik.CurSbornik.TIP + sbornik.CurSbornik.SBOR, p.key.left(4));
        // A page that was never set also reads as 0, so this holds whether the jump leaves the
        // page alone or sets variant 1.
        EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0);
    }
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(Navigation, AnUnknownCodeIsNamedOnceAndOnlyWhenAsked)
{
    SbornikState& chosen = part<SbornikState>();
    openOfKind('e');
    const QByteArray key = currentKey();
    const QByteArray sbornik = chosen.CurSbornik.TIP + chosen.CurSbornik.SBOR;
    const QString code = unknownCode(part<PositionState>().Normativ.Kod);
    const QString typed = code.at(0).toLower() + code.mid(1);

    // The second argument decides whether a failed search is reported: 0 keeps silent, 1 shows the
    // message.
    navigation().GotoKod(typed, 0);
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // The message is expected with the capital first letter although the small one is typed, so
    // the code is normalised before it is named.
    ui.messages.expect(QStringLiteral("Ресурс %1 не найден в нормативной базе!").arg(code));
    navigation().GotoKod(typed, 1);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text, QStringLiteral("Ресурс %1 не найден в нормативной базе!").arg(code));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(chosen.CurSbornik.TIP + chosen.CurSbornik.SBOR, sbornik) << "the collection stays";
    EXPECT_EQ(currentKey(), key);
}

TEST_F(Navigation, TheBookmarkOfVariantOneReturnsToThePositionAndResourceRow)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    state.O_POZ_Table->MoveBy(2);
    const QByteArray key = currentKey();
    // Row 0 is the grid's heading, so the current row 2 set below needs at least three rows.
    ASSERT_GE(view.rowCount("StringGridResurs1"), 3);
    view.setCurrentRow("StringGridResurs1", 2);
    // The arguments are column, then row: this is the first cell of the row just made current,
    // which the bookmark keeps in Text[5].
    const QString resurs = view.cellText("StringGridResurs1", 0, 2);
    navigation().MakeBookmarkItem1Click();
    EXPECT_EQ(state.Bookmark.Mark.Text[0], part<PositionState>().Normativ.Kod);
    EXPECT_EQ(state.Bookmark.Mark.Text[5], resurs);

    // Position, resource row and page are all moved away before the return, so none of the three
    // checks below can pass by having stayed put.
    navigation().GotoKod(positionOfKind('x').code, 1);
    view.setCurrentRow("StringGridResurs1", 1);
    view.pages["KnigaPageControl1"] = 1;
    navigation().GotoBookmarkItem1Click();
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0) << "the menu command shows variant 1";
    EXPECT_EQ(currentKey(), key);
    EXPECT_EQ(view.currentRow("StringGridResurs1"), 2);
    EXPECT_EQ(view.focused, "StringGridResurs1");
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(Navigation, ADeletedBookmarkPositionIsNamedByTheMenuOnly)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    navigation().MakeBookmarkItem1Click();
    // Taken from the bookmark before the row goes, because the message must name the position
    // after it can no longer be read from the table.
    const QString code = state.Bookmark.Mark.Text[0];
    state.O_POZ_Table->Delete();
    // Deleting leaves the cursor beside the removed row; First puts it on a definite one, whose
    // key is then compared after both tries.
    state.O_POZ_Table->First();
    const QByteArray key = currentKey();

    navigation().GotoBookmark1(0);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_EQ(currentKey(), key);

    ui.messages.expect(QStringLiteral("Код %1 не найден в нормативной базе!").arg(code));
    navigation().GotoBookmark1(1);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(currentKey(), key);
}

TEST_F(Navigation, TheSearchMenuShowsTheBookmarks)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    navigation().Find1Click();
    // The default of true makes an item the menu never touched fail, so the menu must have
    // switched it off itself. The later checks for enabled items have no such default and fail on
    // an untouched item too.
    EXPECT_FALSE(view.enabled.value("GotoBookmarkItem1", true));
    EXPECT_EQ(view.texts["GotoBookmarkItem1"], "Перейти на закладку книги 1");
    EXPECT_FALSE(view.enabled.value("GotoBookmarkItem2", true));
    EXPECT_EQ(view.texts["GotoBookmarkItem2"], "Перейти к закладке книги 2");
    EXPECT_FALSE(view.enabled.value("FindInOglavlenieItem2", true));

    // Made while page 0 is current, this fills the bookmark of variant 1; the same command after
    // showVariant2 fills the other one.
    navigation().MakeBookmarkItem1Click();
    showVariant2();
    // A node caption of 81 characters is kept as 80 and "...".
    const QString caption = QString(81, u'Ж');
    kniga()->SetSelectedText(caption);
    navigation().MakeBookmarkItem1Click();
    const auto& z = state.ZakladkaID.Text;
    EXPECT_EQ(z[1], QString(80, u'Ж') + "...");
    EXPECT_TRUE(z[0].isEmpty()) << "a node that is no norm keeps its identifier";
    // The bookmark keeps the identifier as text and the tree returns it as OEM bytes, so the text
    // is converted back before the compare.
    EXPECT_EQ(CodePage::toOem(z[2]), kniga()->GetSelectedID());

    navigation().Find1Click();
    EXPECT_TRUE(view.enabled.value("GotoBookmarkItem1"));
    EXPECT_EQ(view.texts["GotoBookmarkItem1"], "Перейти на закладку книги 1: " + state.Bookmark.Mark.Text[0]);
    EXPECT_TRUE(view.enabled.value("GotoBookmarkItem2"));
    EXPECT_EQ(view.texts["GotoBookmarkItem2"], "Перейти к закладке книги 2: " + QString(80, u'Ж') + "...");
    EXPECT_TRUE(view.enabled.value("FindInOglavlenieItem2"));
    EXPECT_TRUE(view.enabled.value("InputSpisokSborForResursItem1")) << "a category is no norm";

    // Back to the node from elsewhere in the tree.
    const QByteArray id = kniga()->GetSelectedID();
    // Both the selection and the page are cleared, so the command has to restore the two of them.
    kniga()->Select(nullptr);
    view.pages["KnigaPageControl1"] = 0;
    navigation().GotoBookmarkItem2Click();
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 1);
    EXPECT_EQ(kniga()->GetSelectedID(), id);
    EXPECT_EQ(view.focused, "KnigaIDTreeView1");
}

TEST_F(Navigation, TheRegionSwitchLeavesBothBookmarksAsTheyWere)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    state.O_POZ_Table->MoveBy(1);
    navigation().MakeBookmarkItem1Click();
    const auto bookmark = state.Bookmark.Mark.Text;
    // The tree is not shown in this test, so its bookmark is written by hand; the switch has to
    // carry the text over as it is.
    state.ZakladkaID.Text = {QStringLiteral("Е01"), QStringLiteral("узел"), QString(), QString()};
    const auto zakladka = state.ZakladkaID.Text;
    // The user now stands on the first row and the bookmark on the second, so a switch that came
    // back by way of the bookmark would end on the wrong key.
    state.O_POZ_Table->First();
    const QByteArray key = currentKey();

    chooseRayon(1);
    TForm1SelectRayon(*form, view, *knigaPorts).SelectRayonItem1Click(dialogs);
    EXPECT_EQ(state.Bookmark.Mark.Text, bookmark);
    EXPECT_EQ(state.ZakladkaID.Text, zakladka);
    EXPECT_EQ(currentKey(), key) << "the views come back to where the user stood";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// A position that lives only in the contents tree ("*") and whose node the
// tree cannot reach comes back once and ends in variant 1 on that position.
TEST_F(Navigation, AStarPositionHandedBackByTheTreeEndsInVariantOne)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    // Appended through the second table, so the cursor of O_POZ_Table, which the views show, is
    // not the one that moves.
    dbf::Table& t = *state.O_POZ_Table2;
    t.Append();
    t.FieldByName("TIP").SetAsString("*");
    t.FieldByName("SBOR").SetAsString("001");
    t.FieldByName("TABL").SetAsString("002");
    t.FieldByName("POZ").SetAsString("003");
    // The row letter completes the key; a position's main row carries RowLetterFirst.
    t.FieldByName("ROST").SetAsString(state.RowLetterFirst);
    t.FieldByName("DED").SetAsString("ZZZZZZ"); // no such node
    t.Post();
    showVariant2();
    // Showing variant 2 has made the tree; the page goes back to 0 so that the jump starts in
    // variant 1 with a tree there to ask.
    view.pages["KnigaPageControl1"] = 0;

    // The tree hands the code back to variant 1 once (the navigator's going
    // there does not ask the tree again).
    navigation().GotoKod(QStringLiteral("*001002003"), 1);
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 0);
    EXPECT_EQ(currentKey(), QByteArray("*001002003"));
    // The flag lives in the window's state, so one left set would outlast this jump.
    EXPECT_FALSE(state.GotoKodInTree);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(Navigation, ACodeTypedInVariantTwoIsSelectedInTheTree)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    showVariant2();
    const basegen::Position& p = positionOfKind('e');
    navigation().GotoKod(p.code.at(0).toLower() + p.code.mid(1), 1);
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 1);
    ASSERT_NE(kniga()->Selected(), nullptr);
    EXPECT_EQ(kniga()->GetNodeKod(kniga()->Selected()), p.code);
    EXPECT_TRUE(kniga()->IsSelectedNorma());
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // Its bookmark keeps the code and the resource row; the way back finds the node.
    navigation().MakeBookmarkItem1Click();
    // A norm is marked by its code in Text[0] with Text[2] empty, the reverse of a category, which
    // is marked by its identifier alone.
    EXPECT_EQ(state.ZakladkaID.Text[0], p.code);
    EXPECT_TRUE(state.ZakladkaID.Text[2].isEmpty());
    kniga()->Select(nullptr);
    navigation().GotoBookmarkItem2Click();
    ASSERT_NE(kniga()->Selected(), nullptr);
    EXPECT_EQ(kniga()->GetNodeKod(kniga()->Selected()), p.code);
}

TEST_F(Navigation, AResourceRowLeadsToItsOwnCollection)
{
    PositionState& position = part<PositionState>();
    openOfKind('e');
    const QString norm = position.Normativ.Kod;
    ASSERT_FALSE(position.ResursRows.empty());
    // The first resource row with a code of a position of the base.
    int row = 0;
    // The row == 0 condition ends the outer loop once the inner one has found a match, so the
    // first matching resource wins.
    for (size_t i = 0; i < position.ResursRows.size() && row == 0; ++i)
        for (const basegen::Position& p : plan.positions)
            if (p.code == position.ResursRows[i].Kod.trimmed()) {
                // Grid rows are one ahead of the list because of the heading: a match at index 0
                // is row 1. Hence 0 can stand for nothing found.
                row = int(i) + 1;
                break;
            }
    ASSERT_GT(row, 0);
    // Copied before the jump, which replaces ResursRows with the list of the position gone to.
    const QString resurs = position.ResursRows[size_t(row - 1)].Kod.trimmed();
    view.setCurrentRow("StringGridResurs1", row);
    navigation().GotoInSootSbornikItem1Click();
    EXPECT_EQ(position.Normativ.Kod, resurs);
    EXPECT_EQ(part<MainWindowState>().Bookmark.Mark.Text[0], norm) << "the way back is marked";
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // A row past the list or without a code does nothing.
    view.setCurrentRow("StringGridResurs1", int(position.ResursRows.size()) + 1);
    // The list is now the new position's, with valid rows 1 to size(), so size() + 1 is the first
    // row past it.
    navigation().GotoInSootSbornikItem1Click();
    EXPECT_EQ(position.Normativ.Kod, resurs);
}

TEST_F(Navigation, TheColumnUnderTheMouse)
{
    MainWindowState& state = part<MainWindowState>();
    openOfKind('e');
    RecordingView::Grid& g = view.grids["DBGrid1"];
    g.titles = {"№ п/п", "Код норматива", "Наименование норматива", "свой", "Монт."};
    // The cases count each column as its width plus one pixel. The hidden first one takes -1 + 1 =
    // 0, the next covers 0 to 100, then 101 to 301, 302 to 352 and 353 to 393. Scrolled to start
    // at column 2, the last begins at 201 + 51 = 252. The column with a title of its own yields an
    // empty text.
    g.widths = {-1, 100, 200, 50, 40};
    struct Case {
        int x;
        int left;
        const char* title;
    } cases[] = {{0, 0, "Код норматива"},
                 {100, 0, "Код норматива"},
                 {101, 0, "Наименование норматива"},
                 {302, 0, ""},
                 {353, 0, "Монт."},
                 {393, 0, "Монт."},
                 {394, 0, ""},
                 {0, 2, "Наименование норматива"},
                 {252, 2, "Монт."}};
    for (const Case& c : cases)
        EXPECT_EQ(navigation().GetDBGrid1ColumnTitleAt(c.x, c.left), QString::fromUtf8(c.title))
            << c.x << " from " << c.left;
    navigation().DBGrid1MouseDown(7, 9);
    EXPECT_EQ(state.Bookmark.MouseX, 7);
    EXPECT_EQ(state.Bookmark.MouseY, 9);
}

} // namespace
