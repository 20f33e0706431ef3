// The dialogs of the commands that edit a norm's lines: the resource-line
// editor and the other resources' dialog are the ones handed at the making,
// their answers passed back; the code dialogs alone have neither.

#include "edits/ProchieResursChooser.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/StateParts.h"
#include "support/ScriptedEditorServices.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class RecordingProchie final : public ProchieResursChooser {
public:
    bool ChooseCenaObraz(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                         std::vector<TProchieResurs::stResurs>& chosen) override
    {
        shown.push_back(list);
        editable.push_back(allowEdit);
        if (answer.empty())
            return false;
        chosen = answer;
        return true;
    }
    std::vector<std::vector<TProchieResurs::stResurs>> shown;
    std::vector<bool> editable;
    std::vector<TProchieResurs::stResurs> answer;
};

TProchieResurs::stResurs resurs(const char* kod)
{
    TProchieResurs::stResurs r;
    r.kod = QString::fromLatin1(kod);
    return r;
}

TEST(LineEditingDialogs, TheHandedEditorAndOtherResourcesDialogAnswer)
{
    TForm1Ptr form = MakeTForm1(QString());
    ScriptedEditorServices editor;
    RecordingProchie prochie;
    LineEditingDialogs dialogs(*form, nullptr, {}, {editor, prochie});

    // The line editor: what it was shown, its edit handed back, Cancel.
    editor.lineEditor = [](EditResursValues& v) {
        v.Rash = QStringLiteral("2.5");
        return true;
    };
    EditResursValues v;
    v.Kod = QStringLiteral("C101-0001");
    v.Rash = QStringLiteral("1");
    EXPECT_TRUE(dialogs.runEditResursDialog(v));
    EXPECT_EQ(v.Rash, QStringLiteral("2.5"));
    ASSERT_EQ(editor.lineEditorShown.size(), 1u);
    EXPECT_EQ(editor.lineEditorShown[0].Kod, QStringLiteral("C101-0001"));
    EXPECT_EQ(editor.lineEditorShown[0].Rash, QStringLiteral("1"));
    editor.lineEditor = nullptr;
    EXPECT_FALSE(dialogs.runEditResursDialog(v));
    EXPECT_EQ(editor.lineEditorShown.size(), 2u);

    // The other resources: the list and the edit mode shown, the chosen back.
    const std::vector<TProchieResurs::stResurs> list = {resurs("C1"), resurs("C2")};
    std::vector<TProchieResurs::stResurs> chosen;
    EXPECT_FALSE(dialogs.runProchieResursDialog(list, false, chosen));
    EXPECT_TRUE(chosen.empty());
    prochie.answer = {resurs("C2")};
    EXPECT_TRUE(dialogs.runProchieResursDialog(list, true, chosen));
    EXPECT_EQ(chosen, prochie.answer);
    EXPECT_EQ(prochie.shown, (std::vector<std::vector<TProchieResurs::stResurs>>{list, list}));
    EXPECT_EQ(prochie.editable, (std::vector<bool>{false, true}));
}

TEST(LineEditingDialogs, TheCodeDialogsAloneOpenNeither)
{
    TForm1Ptr form = MakeTForm1(QString());
    EditingDialogs dialogs(*form, nullptr, {});
    EditResursValues v;
    v.Rash = QStringLiteral("1");
    EXPECT_FALSE(dialogs.runEditResursDialog(v));
    EXPECT_EQ(v.Rash, QStringLiteral("1"));
    std::vector<TProchieResurs::stResurs> chosen;
    EXPECT_FALSE(dialogs.runProchieResursDialog({resurs("C1")}, true, chosen));
    EXPECT_TRUE(chosen.empty());
}

} // namespace
