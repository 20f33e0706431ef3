// The code box of the tool bar: typed characters, Enter in book variant 1,
// the list following the typing, a paste, and the history per base kind.

#include "ground/PositionState.h"
#include "navigation/NavigationFixture.h"

#include "core/FindKodHistory.h"
#include "core/WIniFile.h"
#include "navigation/TForm1FindKod.h"
#include "platform/dbf/Table.h"

using namespace testing_support;

namespace {

// Follows a code from the key press to the table row it selects. The letter mapping is checked
// alone through a static call; the other tests use a fixture that puts a text into the scripted
// view under this name and then releases a key or closes the drop-down list. Results are read back
// from the view (text, focus, history list), from the key of the current row and from the ini
// file. The box object is built anew for each call, so what lasts between two calls lives in the
// form, the view or the ini file.
const QString kBox = QStringLiteral("FindKodComboBox1");

TEST(CodeBoxKeys, LatinLookAlikesBecomeTheLettersOfCodes)
{
    // Letters are mapped by shape (Latin H gives Н) or by their key on the Russian keyboard
    // layout, where J carries О and [ carries Х. A comma becomes a point. Z, digits, the hyphen
    // and letters that are already Cyrillic pass unchanged.
    const struct {
        char16_t typed;
        char16_t becomes;
    } cases[] = {{u'E', u'Е'}, {u'e', u'е'}, {u'T', u'Т'}, {u't', u'т'}, {u'O', u'О'}, {u'o', u'о'}, {u'P', u'Р'},
                 {u'p', u'р'}, {u'A', u'А'}, {u'a', u'а'}, {u'H', u'Н'}, {u'h', u'н'}, {u'J', u'О'}, {u'j', u'о'},
                 {u'K', u'К'}, {u'k', u'к'}, {u'X', u'Х'}, {u'x', u'х'}, {u'C', u'С'}, {u'c', u'с'}, {u'B', u'В'},
                 {u'b', u'в'}, {u'M', u'М'}, {u'm', u'м'}, {u'{', u'Х'}, {u'[', u'х'}, {u',', u'.'}, {u'Z', u'Z'},
                 {u'1', u'1'}, {u'-', u'-'}, {u'Ж', u'Ж'}, {u'У', u'У'}};
    // The numeric code is printed on failure, because a Latin letter and its Cyrillic look-alike
    // can't be told apart in the output.
    for (const auto& c : cases)
        EXPECT_EQ(TForm1FindKod::LatToCyrKodChar(QChar(c.typed)), QChar(c.becomes)) << int(c.typed);
}

TEST(CodeBoxKeys, TheFirstCharacterOfAnEmptySelectionAtTheStartIsUpperCase)
{
    // The second argument is the caret position. Only position 0 without a selection raises the
    // letter: at 3, or with the flag set, it stays small.
    EXPECT_EQ(TForm1FindKod::FindKodComboBox1KeyPress(u'е', 0, false), QChar(u'Е')) << "a Cyrillic letter too";
    EXPECT_EQ(TForm1FindKod::FindKodComboBox1KeyPress(u'e', 0, false), QChar(u'Е'));
    EXPECT_EQ(TForm1FindKod::FindKodComboBox1KeyPress(u'e', 3, false), QChar(u'е'));
    EXPECT_EQ(TForm1FindKod::FindKodComboBox1KeyPress(u'с', 0, true), QChar(u'с'));
}

class CodeBox : public NavigationFixture {
protected:
    TForm1FindKod box() { return TForm1FindKod(*form, view, *controls, grid(), *knigaPorts); }
    // Types a text key by key as the box takes it, then releases Enter.
    void type(const QString& text)
    {
        QString shown;
        // The length of the text so far serves as the caret position, so the first character gets
        // 0 and is raised. Typing "e01" gives "Е01".
        for (QChar c : text)
            shown += TForm1FindKod::FindKodComboBox1KeyPress(c, int(shown.size()), false);
        view.texts[kBox] = shown;
        view.items[kBox] = -1; // a typed text is no list item
        box().FindKodComboBox1KeyUp(TForm1FindKod::Key::Enter, false);
    }
};

TEST_F(CodeBox, TypedCodesReachTheirPositions)
{
    MainWindowState& state = part<MainWindowState>();
    // The open collection is of kind 'c', while the rate and the machine belong to others, so the
    // lookup has to change the collection for them.
    openOfKind('c');
    const basegen::Position& rate = positionOfKind('e');
    const basegen::Position& machine = positionOfKind('x');
    const basegen::Position& material = positionOfKind('c');
    ASSERT_TRUE(rate.code.startsWith(u'Е'));
    QString latin = rate.code;
    latin[0] = u'E';
    ASSERT_TRUE(machine.code.startsWith(u'Х'));
    ASSERT_TRUE(material.code.startsWith(u'С'));
    // The letter and the hyphen are dropped, so a code like Х91-0101 would be typed as 910101.
    const QString machineDigits = machine.code.mid(1).remove(u'-');
    ASSERT_EQ(machineDigits.size(), 6) << machine.code.toStdString();

    const struct {
        QString typed;
        const basegen::Position& p;
    } cases[] = {
        {latin, rate},                                        // a Latin look-alike
        {rate.code.at(0).toLower() + rate.code.mid(1), rate}, // a small first letter
        {machineDigits, machine},                             // six digits
        {material.code.mid(1), material},                     // digits with "-"
    };
    for (const auto& c : cases) {
        // Two cases share one target, so the row is reset; otherwise the second could pass on the
        // place left by the first.
        state.O_POZ_Table->First();
        type(c.typed);
        EXPECT_EQ(view.texts[kBox], c.p.code) << c.typed.toStdString();
        EXPECT_EQ(currentKey(), c.p.key) << c.typed.toStdString();
        EXPECT_EQ(view.focused, "DBGrid1");
        EXPECT_EQ(view.comboLists[kBox].first(), c.p.code) << "recorded in the history";
    }
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // Slot 1 holds the newest code, so after the four cases it is the material typed last.
    QString first;
    WIniFile().ReadString(state.IniFileName, "FindNorma_G", "FindKod_1", first);
    EXPECT_EQ(first, material.code);
}

TEST_F(CodeBox, AGesnBaseTakesTheMinistryFormsAndOtherBasesKeepTheTypedCode)
{
    // Only in base 'G' is the text rewritten. ФССЦ becomes С and ФСЭМ becomes Х, a bare code
    // starting with 62 gets П, and one point turns into a hyphen: 91.01.01-035 gives
    // Х91-01.01-035.
    for (const char kind : {'G', 'M'}) {
        SCOPED_TRACE(kind);
        open(kind);
        const struct {
            QString typed, shown;
        } cases[] = {
            {QStringLiteral("ФССЦ 01.1.01.01-0001"), QStringLiteral("С01.1-01.01-0001")},
            {QStringLiteral("ФСЭМ 91.01.01-035"), QStringLiteral("Х91-01.01-035")},
            {QStringLiteral("62.1.01.01-0001"), QStringLiteral("П62.1-01.01-0001")},
        };
        for (const auto& c : cases) {
            type(c.typed);
            EXPECT_EQ(view.texts[kBox], kind == 'G' ? c.shown : c.typed) << c.typed.toStdString();
            EXPECT_EQ(view.comboLists[kBox].first(), view.texts[kBox]) << "recorded as shown";
        }
        EXPECT_TRUE(ui.messages.shown().isEmpty());
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
    }
}

TEST_F(CodeBox, AnUnknownCodeKeepsTheFocusInTheBoxWithoutAMessage)
{
    PositionState& position = part<PositionState>();
    openOfKind('e');
    // The number after the last hyphen is replaced, so Е01-01-001-01 would become Е01-01-001-98: a
    // well-formed code whose position isn't there.
    const QString code = position.Normativ.Kod.left(position.Normativ.Kod.lastIndexOf(u'-')) + "-98";
    type(code);
    EXPECT_EQ(view.focused, kBox);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_EQ(view.comboLists[kBox].first(), code) << "the history records it all the same";
}

TEST_F(CodeBox, TypingACodeOfTheCurrentCollectionMovesTheList)
{
    openOfKind('e');
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    t.MoveBy(3);
    // The code and the key are taken while the table stands on the fourth row, since First() moves
    // the current position away.
    const QString fourth = part<PositionState>().Normativ.Kod;
    const QByteArray key = currentKey();
    t.First();
    // The text goes into the view directly, past the key press handler, so the lookup itself has
    // to cope with the small first letter.
    view.texts[kBox] = fourth.at(0).toLower() + fourth.mid(1);
    box().FindKodComboBox1KeyUp(TForm1FindKod::Key::Other, false);
    EXPECT_EQ(currentKey(), key);

    // Arrows do nothing; another collection's code does not move the list.
    t.First();
    const QByteArray first = currentKey();
    // The box still holds the fourth row's code here, so a lookup on an arrow key would show as a
    // moved row.
    box().FindKodComboBox1KeyUp(TForm1FindKod::Key::Left, false);
    view.texts[kBox] = positionOfKind('x').code;
    box().FindKodComboBox1KeyUp(TForm1FindKod::Key::Other, false);
    EXPECT_EQ(currentKey(), first);
    EXPECT_TRUE(view.comboLists[kBox].isEmpty()) << "only Enter records a code";

    // A paste moves the list at once and goes on as Enter.
    view.texts[kBox] = fourth;
    box().FindKodComboBox1KeyUp(TForm1FindKod::Key::Insert, true);
    EXPECT_EQ(currentKey(), key);
    // One entry is enough proof: the earlier key releases left the history empty, and the paste
    // recorded its code.
    EXPECT_EQ(view.comboLists[kBox], QStringList{fourth});
}

TEST_F(CodeBox, AChosenListItemIsLookedUp)
{
    openOfKind('e');
    const basegen::Position& machine = positionOfKind('x');
    view.comboLists[kBox] = {"Е01", machine.code};
    // The chosen item and the text differ on purpose: the lookup must follow item 1, not the "Е01"
    // left in the text.
    view.items[kBox] = 1;
    view.texts[kBox] = "Е01";
    box().FindKodComboBox1CloseUp();
    EXPECT_EQ(currentKey(), machine.key);
    // The chosen code moves to the front and isn't listed twice.
    EXPECT_EQ(view.comboLists[kBox], (QStringList{machine.code, "Е01"}));
}

TEST_F(CodeBox, TheHistoryIsLoadedForTheOpenBase)
{
    make('G');
    // The history is written to the ini file before the collection opens, so LoadHistory has to
    // fetch it from there.
    FindKodHistory::SaveFindKodHistory("Е01-01-001-01", {}, part<MainWindowState>().IniFileName, "FindNorma_G");
    openCollection(collectionOfKind('e'));
    box().LoadHistory();
    EXPECT_EQ(view.comboLists[kBox], QStringList{"Е01-01-001-01"});
    // A missing entry would read as 0, so -1 shows that loading really cleared the selection.
    EXPECT_EQ(view.items.value(kBox), -1) << "no item selected";
}

} // namespace
