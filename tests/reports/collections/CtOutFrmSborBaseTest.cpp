// The base of the printed collection forms through the smallest form over
// it: the 24 flags and their defaults, the estimate-only keys removed, the
// flags read for the texts, and the run's ends (a refused dialog, a
// parameter error) without a document.

#include "reports/collections/CtOutFrmSborBase.h"

#include "core/WIniFile.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

class TestCollectionForm final : public CtOutFrmSborBase {
public:
    TestCollectionForm(ui::Feedback& feedback, const QString& path) : CtOutFrmSborBase(feedback, path, nullptr)
    {
        SectionName = "TestCollectionForm";
    }
    bool EditParams() override { return dialogAnswer; }
    void PrintTableHeader() override {}
    void WriteContent() override
    {
        if (failParam)
            throw CtFrmParam_Error();
        CtPage page;
        page.CopyFormat(MainPage);
        page.Cell(0, 0).Text() = "BODY";
        OutputPage(page, 0);
    }
    bool dialogAnswer = true;
    bool failParam = false;
};

class SborBase : public ::testing::Test {
protected:
    QString doc() const { return dir.file("sbor.rtf"); }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
};

} // namespace

TEST_F(SborBase, TheFlagsOfACollectionAndTheKeysRemoved)
{
    TestCollectionForm form(feedback, doc());
    ASSERT_TRUE(form.Run());
    EXPECT_TRUE(testing_support::readFile(doc()).contains("BODY\\cell"));
    EXPECT_EQ(form.Title, u8("Сборник"));
    EXPECT_EQ(form.Section, u8("TestCollectionForm"));
    const struct {
        const char* key;
        bool value;
    } flags[] = {{"OrientPortrait", true},
                 {"OrientLandScape", false},
                 {"TablSetkaHide", false},
                 {"TablSetkaShowAll", true},
                 {"TablSetkaShowPart", false},
                 {"TablSetkaShowPartVert", true},
                 {"TablSetkaShowPartHoriz", true},
                 {"SbrnShowEIFromLines", false},
                 {"SbrnDelimeterEIComa", true},
                 {"SbrnSelectEIBracket", false},
                 {"SbrnShowObshChast", false},
                 {"SbrnNoShowC999", false},
                 {"SbrnShowBracketForResurs", false},
                 {"SbrnShowItalicForResurs", false},
                 {"SbrnShowDeficeInsteadtZero", false},
                 {"TablUpperCase", false},
                 {"ObshChastBold", false},
                 {"ShifrDeatatchName", false},
                 {"Add1WithSpace", false},
                 {"Delete1WithSpace", true},
                 {"NotChangedIzmeritel", false},
                 {"NeuchtResFontAdj", false},
                 {"ResShowDeficeInsteadtZero", false},
                 {"ShowFirstElementBeforeTable", false}};
    EXPECT_EQ(std::size(flags), 24u);
    for (const auto& f : flags) {
        ASSERT_TRUE(form.Params.Params().Contains(f.key)) << f.key;
        EXPECT_EQ(form.Params.Params().Get(f.key).AsBool(), f.value) << f.key;
    }
    for (const char* gone :
         {"TablSetkaShowPartHorizForNorma", "GraySmetaKonzLS", "UseKS2Shapka", "ShowObiemFormula", "UseGESNKodes",
          "ShowPrcInfoNRSPSmetaKonzPP", "HideNormaIfZeroSaveNums", "KonzShowNRSPofZPR", "AutoEnlargePriceColumnWidth",
          "KonzHideIfZeroValue", "PodpisShowProveril"})
        EXPECT_FALSE(form.Params.Params().Contains(gone)) << gone;
    for (const char* format : {"A4PT", "A4LS", "A3PT", "A3LS"})
        for (const char* key : {"MergeWithNaim", "MergeWithNaimShifr", "MergeWithNaimEI", "MergeWithNaimEIBreakLF",
                                "MergeWithNaimEIBreakStr", "MergeWithNaimEIBreakString"})
            EXPECT_FALSE(form.Params.Params().Contains(Str::CStr(key) + format)) << key << format;
    EXPECT_TRUE(form.Params.Params().Contains("FontSizeBasic")) << "the frame's own stay";
    EXPECT_EQ(form.Delete1WithSpace, u8("Delete1WithSpace"));
}

TEST_F(SborBase, TheFlagsOfTheTextsComeFromTheSettings)
{
    const QString ini = dir.file("kalmora.ini");
    WIniFile().WriteString(ini, "TestCollectionForm", "TablUpperCase", "1");
    WIniFile().WriteString(ini, "TestCollectionForm", "Delete1WithSpace", "0");
    TestCollectionForm form(feedback, doc());
    form.SetParamFiles(ini, ini);
    ASSERT_TRUE(form.Run());
    const nsPrintSbor::SborFormTexts::TFlags f = form.Flags();
    EXPECT_TRUE(f.TablUpperCase);
    EXPECT_FALSE(f.Delete1WithSpace);
    EXPECT_TRUE(f.SbrnDelimeterEIComa);
    EXPECT_TRUE(f.TablSetkaShowAll);
    EXPECT_FALSE(form.Flag("NoSuchFlag"));
}

TEST_F(SborBase, ARunThatStopsLeavesNoDocument)
{
    {
        TestCollectionForm refused(feedback, doc());
        refused.dialogAnswer = false;
        EXPECT_FALSE(refused.Run());
        EXPECT_FALSE(QFile::exists(doc()));
    }
    TestCollectionForm broken(feedback, doc());
    broken.failParam = true;
    ui.messages.expect(u8("Ошибка параметра выпуска формы!"));
    EXPECT_FALSE(broken.Run()) << "a parameter error is no success";
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.rtf"}, QDir::Files).isEmpty());
}
