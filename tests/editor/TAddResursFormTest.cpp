// The position editor's keys, navigation, stamp caption and status list.

#include "editor/TAddResursForm.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::u8;
using C = TAddResursForm::Command;

// CommandOfKey is static and takes the modifiers as plain flags, so the whole key map is checked
// as a table without showing the form.
TEST(AddResursForm, KeysGiveTheirCommands)
{
    const struct {
        int key;
        // leftOfOne tells the position of the key on the keyboard, apart from its code: a dead
        // tilde and ё both drop the prefix with it, and a plain tilde without it does nothing.
        // With completing set, Escape and Enter give None, so the form neither closes nor accepts.
        bool ctrl, alt, leftOfOne, completing;
        C command;
        // Only FocusCena uses the index, the digit less one: Ctrl+1 gives 0 and Ctrl+6 gives 5,
        // the last of the six cost lines. Ctrl+7 has no line and gives None.
        int index;
    } cases[] = {
        {Qt::Key_Escape, false, false, false, false, C::Close, 0},
        {Qt::Key_Escape, false, false, false, true, C::None, 0},
        {Qt::Key_PageDown, true, false, false, false, C::NextPos, 0},
        {Qt::Key_PageDown, false, true, false, false, C::NextPos, 0},
        {Qt::Key_PageDown, false, false, false, false, C::None, 0},
        {Qt::Key_PageUp, true, false, false, false, C::PrevPos, 0},
        {Qt::Key_PageUp, false, true, false, false, C::PrevPos, 0},
        {Qt::Key_F1, false, false, false, false, C::Help, 0},
        {Qt::Key_F5, false, false, false, false, C::FocusVersion, 0},
        {Qt::Key_F6, false, false, false, false, C::FocusSostav, 0},
        {Qt::Key_F7, false, false, false, false, C::EdIzmBook, 0},
        {Qt::Key_F7, true, false, false, false, C::FocusEdIzm, 0},
        {Qt::Key_F8, false, false, false, false, C::Trud4, 0},
        {Qt::Key_F9, false, false, false, false, C::Emkosti, 0},
        {Qt::Key_F10, false, false, false, false, C::Oglavlenie, 0},
        {Qt::Key_Return, false, false, false, false, C::Accept, 0},
        {Qt::Key_Enter, false, false, false, true, C::None, 0},
        // Ctrl with the key left of 1, whatever it types in the layout.
        {Qt::Key_Dead_Tilde, true, false, true, false, C::DropPrefix, 0},
        {0x451 /* ё */, true, false, true, false, C::DropPrefix, 0},
        {Qt::Key_AsciiTilde, true, false, false, false, C::None, 0},
        {Qt::Key_1, false, true, false, false, C::ChoosePrefix, 0},
        {Qt::Key_2, false, true, false, false, C::FocusName, 0},
        {Qt::Key_1, true, false, false, false, C::FocusCena, 0},
        {Qt::Key_6, true, false, false, false, C::FocusCena, 5},
        {Qt::Key_7, true, false, false, false, C::None, 0},
        {Qt::Key_3, false, false, false, false, C::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key << " ctrl " << c.ctrl << " alt " << c.alt);
        const auto got = TAddResursForm::CommandOfKey(c.key, c.ctrl, c.alt, c.leftOfOne, c.completing);
        EXPECT_EQ(got.command, c.command);
        EXPECT_EQ(got.index, c.index);
    }
}

TEST(AddResursForm, CancelAndAcceptMoveOnWithTheirModifier)
{
    // Both functions answer with a step: 1 moves to the next position when the modifier is held, 0
    // stays.
    EXPECT_EQ(TAddResursForm::CancelNavigate(true), 1);
    EXPECT_EQ(TAddResursForm::CancelNavigate(false), 0);
    EXPECT_EQ(TAddResursForm::AcceptNavigate(true), 1);
    EXPECT_EQ(TAddResursForm::AcceptNavigate(false), 0);
}

TEST(AddResursForm, TheDatePanelShowsTheStampInItsZone)
{
    // A stamp is fourteen digits, year to second, then an offset in minutes whose sign is the
    // reverse of the one shown: -180 becomes +03:00 and 330 becomes -05:30. The clock time itself
    // is not shifted, blanks before the offset do not matter, and a zero offset is shown without a
    // sign.
    const struct {
        const char* stamp;
        const char* caption;
    } cases[] = {
        {"20240203140509-180", " Дата: 03-02-2024 14:05:09 +03:00"},
        {"20240203140509 -180", " Дата: 03-02-2024 14:05:09 +03:00"},
        {"20231231235959  330", " Дата: 31-12-2023 23:59:59 -05:30"},
        {"20240101000000   0", " Дата: 01-01-2024 00:00:00 00:00"},
        {"", " Дата:   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TAddResursForm::DateTimeCaption(u8(c.stamp)), u8(c.caption)) << c.stamp;
    EXPECT_EQ(TAddResursForm::UserCaption(u8("Иванов")), u8(" Редактор: Иванов"));
}

TEST(AddResursForm, StatusLettersItemsAndColours)
{
    const struct {
        const char* stored;
        // -1 stands for a stored letter that the list has no item for, such as "Ж".
        int index;
        unsigned background; // 0: window colours
    } cases[] = {
        {"", 0, 0},
        {"З", 1, 0x008040},
        {"К", 2, 0x800000},
        {"Ж", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const int index = TAddResursForm::StatusIndex(u8(c.stored));
        EXPECT_EQ(index, c.index);
        // For index -1 StatusLetter hands back the stored letter, so opening and saving a position
        // does not lose a status the list cannot show.
        EXPECT_EQ(TAddResursForm::StatusLetter(index, u8(c.stored)), u8(c.stored)) << "saved as it was";
        const auto colours = TAddResursForm::StatusColours(index);
        EXPECT_EQ(colours.window, c.background == 0);
        if (!colours.window) {
            EXPECT_EQ(colours.background, c.background);
            EXPECT_EQ(colours.text, 0xFFFFFFu);
        }
    }
    EXPECT_EQ(TAddResursForm::StatusLetter(0, u8("К")), QString()) << "the empty item chosen";
    // A chosen item wins over the stored letter; the stored one comes back only for -1.
    EXPECT_EQ(TAddResursForm::StatusLetter(2, u8("Ж")), u8("К"));
    // The order must agree with the indices above: item 1 belongs to "З" and item 2 to "К".
    EXPECT_EQ(TAddResursForm::StatusItems(), (QStringList{QString(), u8("Заявочный"), u8("Корзиночный")}));
}
