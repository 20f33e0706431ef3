// The node colours: read with their defaults, chosen through the dialog port,
// written back and applied to the contents tree; Cancel changes nothing.
#include "contents/KnigaNodeColors.h"
#include "KnigaFixture.h"
#include "contents/WKnigaID.h"
#include "core/WIniFile.h"

#include <QFile>

using K = KnigaNodeColors;

namespace {

// A file that cannot be opened reads as an empty array, so comparing two readings compares
// contents and does not tell a missing file from an empty one.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the place of the dialog behind the port. With no answer set it returns false, which is how
// a test plays Cancel; with one set, the answer edits the colours in place and the dialog counts
// as confirmed.
class ScriptedColorDialog : public KnigaDialogPort {
public:
    bool runOglavlColorTable(KnigaNodeColors& colors) override
    {
        // The copy is taken before the answer edits the colours, so shown holds what the dialog
        // was offered and not what was chosen.
        shown.push_back(colors);
        if (!answer)
            return false;
        answer(colors);
        return true;
    }
    std::function<void(KnigaNodeColors&)> answer;
    std::vector<KnigaNodeColors> shown;
};

class NodeColors : public kniga_test::WithCommonDll {
protected:
    void setKey(const char* key, int value) { WIniFile().WriteInteger(ini, section, QLatin1String(key), value); }
    int key(const char* key)
    {
        // Starts at -1, which none of the expected colours equals, so a read that leaves the
        // variable alone fails the comparison.
        int value = -1;
        WIniFile().ReadInteger(ini, section, QLatin1String(key), value);
        return value;
    }
    // The colour of each kind letter, and the bold flag and image of each level.
    std::vector<quint32> kindColors(const WKnigaID& k) const
    {
        std::vector<quint32> out;
        // The order of these 16 letters fixes the order of the expected list in the confirming
        // test; its last two entries belong to the blank and to Q, which plays a kind with no
        // colour of its own. Change the two together.
        for (const char c : QByteArray("USKTPORZGDXVBN Q"))
            out.push_back(k.GetKindColor(c));
        return out;
    }
    std::vector<std::pair<bool, int>> levels(const WKnigaID& k) const
    {
        std::vector<std::pair<bool, int>> out;
        for (int level = 0; level < WKnigaID::kLevels; ++level)
            out.emplace_back(k.GetLevelStyle(level).Bold, k.GetLevelStyle(level).Image);
        return out;
    }

    testing_support::TempDir settings;
    // Built from settings, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    const QString ini = settings.file(QStringLiteral("kalmora.ini"));
    const QString section = QStringLiteral("SelectTable");
    ScriptedColorDialog dialog;
};

TEST_F(NodeColors, MissingKeysKeepTheirDefaults)
{
    EXPECT_EQ(K::Read(ini), K{}) << "no file";
    // The file now exists, but the key sits in another section. Its 5 must not be taken for the
    // Table colour.
    WIniFile().WriteInteger(ini, QStringLiteral("Other"), QStringLiteral("TABLE_Color"), 5);
    const K defaults = K::Read(ini);
    EXPECT_EQ(defaults, K{}) << "no section";
    EXPECT_TRUE(defaults.FontBold);
    EXPECT_EQ(defaults.Color[K::GroupSbornik], 16711680u);
    EXPECT_EQ(defaults.Color[K::ActualGs], 16711808u);
    EXPECT_EQ(defaults.Color[K::Podrazdel], 15780518u);

    setKey("TABLE_Color", 5);
    setKey("NONE_Color", 255);
    WIniFile().WriteBool(ini, section, QStringLiteral("bFontBold"), false);
    // Starts from the defaults and changes just the three stored values, so the comparison also
    // shows that the other colours did not move.
    K expected;
    expected.Color[K::Table] = 5;
    expected.Color[K::None] = 255;
    expected.FontBold = false;
    EXPECT_EQ(K::Read(ini), expected);
}

TEST_F(NodeColors, CancelWritesNothingAndChangesNoColour)
{
    setKey("GROUP_SBORNIK_Color", 1);
    setKey("ACTUAL_GS_Color", 2);
    // Read after the keys are set and before the edit, so even a rewrite with the same values in
    // another layout would show.
    const QByteArray before = bytes(ini);
    WKnigaID kniga(*dll, QStringLiteral("G"));
    const auto colours = kindColors(kniga);
    const auto styles = levels(kniga);

    // dialog.answer is still empty here, so the scripted dialog returns false.
    EXPECT_FALSE(EditNodeColors(&kniga, dialog, ini));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].Color[K::GroupSbornik], 1u) << "the dialog starts from the settings";
    EXPECT_EQ(bytes(ini), before);
    EXPECT_EQ(kindColors(kniga), colours);
    EXPECT_EQ(levels(kniga), styles);
}

TEST_F(NodeColors, ConfirmedColoursAreWrittenAndAppliedKindBTakingKindU)
{
    // The answer below never touches ActualGs, yet 0x123456 and not 2 must be in the file
    // afterwards: on confirming, this colour follows GroupSbornik. Kind B in the list further down
    // shows the same value as kind U.
    setKey("ACTUAL_GS_Color", 2);
    WKnigaID kniga(*dll, QStringLiteral("G"));
    dialog.answer = [](K& c) {
        c.Color[K::GroupSbornik] = 0x123456;
        c.Color[K::Table] = 1;
        c.Color[K::None] = 0x0000FF;
        c.FontBold = false;
    };

    EXPECT_TRUE(EditNodeColors(&kniga, dialog, ini));
    EXPECT_EQ(key("GROUP_SBORNIK_Color"), 0x123456);
    EXPECT_EQ(key("ACTUAL_GS_Color"), 0x123456);
    EXPECT_EQ(key("TABLE_Color"), 1);
    EXPECT_EQ(key("KNIGA_Color"), 33023) << "an unchanged default is written too";
    // Starts as true so that the false expected below can come only from the stored key.
    bool bold = true;
    WIniFile().ReadBool(ini, section, QStringLiteral("bFontBold"), bold);
    EXPECT_FALSE(bold);

    //                                U         S      K      T  P    O        R      Z         G      D
    const std::vector<quint32> kinds{0x123456, 32768, 33023, 1, 128, 8421376, 32896, 15780518, 65280, 12615935,
                                     // X  V         B         N  blank     other
                                     16711935, 16711935, 0x123456, 0, 0x0000FF, 0x0000FF};
    EXPECT_EQ(kindColors(kniga), kinds);
    const auto styles = levels(kniga);
    // The bold flag goes off at each level, while the image depends on the level alone: 0 for the
    // top one and 1 for the rest.
    for (int level = 0; level < WKnigaID::kLevels; ++level)
        EXPECT_EQ(styles[size_t(level)], std::pair(false, level == 0 ? 0 : 1)) << level;
}

TEST_F(NodeColors, PositionsStayBlackAndKindXFuchsiaWhateverIsChosen)
{
    WKnigaID kniga(*dll, QStringLiteral("G"));
    K chosen;
    // One colour for all entries makes the fixed kinds stand out: T turns 0x00FF00, while N stays
    // 0 and X stays 16711935. FontBold is not touched, so its default of true must reach level 31.
    chosen.Color.fill(0x00FF00);
    ApplyKnigaNodeColors(kniga, chosen);
    EXPECT_EQ(kniga.GetKindColor('N'), 0u);
    EXPECT_EQ(kniga.GetKindColor('X'), 16711935u);
    EXPECT_EQ(kniga.GetKindColor('T'), 0x00FF00u);
    EXPECT_TRUE(kniga.GetLevelStyle(31).Bold);
}

TEST_F(NodeColors, WithoutATreeTheChoiceIsStillKept)
{
    dialog.answer = [](K& c) { c.Color[K::Sbornik] = 7; };
    // A null tree skips only the applying. The dialog still runs, its choice is written, and the
    // result is true as it is with a tree.
    EXPECT_TRUE(EditNodeColors(nullptr, dialog, ini));
    EXPECT_EQ(K::Read(ini).Color[K::Sbornik], 7u);
}

} // namespace
