// The run of the price-list form base through the simplest form over it: the
// category letter, the element fonts, the order of the steps, a refused
// dialog and an output that cannot be made.

#include "reports/pricelists/CtBaseFrmVypusk.h"

#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;

namespace {

// A minimal form that writes the steps of a run into calls. Two switches steer it: dialogAnswer is
// what EditParams returns, and failPreparation makes PrepareCollection throw. Both have to be set
// before Run().
class TestPriceList final : public CtBaseFrmVypusk {
public:
    using CtBaseFrmVypusk::CtBaseFrmVypusk;

    void InitFormInfo() override
    {
        Section = "TestPriceList";
        bAskParams = true;
    }
    void RegisterParams() override
    {
        CtBaseFrmVypusk::RegisterParams();
        RegisterElementFonts();
        SetParamsSection(Section);
    }
    bool EditParams() override
    {
        calls << "EditParams";
        return dialogAnswer;
    }
    void PrepareEstimate() override
    {
        calls << "PrepareEstimate";
        // The call is noted before the base does its work, so the step is on record even if the
        // base throws.
        CtBaseFrmVypusk::PrepareEstimate();
    }
    void PrepareCollection(const CcSbornik& sbornik) override
    {
        // Notes how many elements the tree holds, so the record also shows that the form received
        // the filled tree.
        calls << QString("Prepare:%1").arg(sbornik.GetElements().Count());
        if (failPreparation)
            throw CtFrmParam_Error();
    }
    void PrintTableHeader() override { calls << "TableHeader"; }
    void PrintCollection(const CcSbornik& sbornik) override
    {
        calls << "Collection:" + sbornik.GetNaim();
        CtPage page;
        page.CopyFormat(MainPage);
        // A marker text that the test looks for in the finished document.
        page.Cell(0, 0).Text() = "BODY";
        OutputPage(page, 0);
    }
    void BuildRowTemplate(CtPage& page, int, int) override { page.CopyFormat(MainPage); }

    QStringList calls;
    bool dialogAnswer = true;
    bool failPreparation = false;
};

// Fills the caller's tree in place and returns the same object, so it can stand directly in a
// constructor call. The caller keeps the tree alive for the form. A second call on the same tree
// would add a second heading.
CcSbornik& tree(CcSbornik& sbornik, unsigned char letter)
{
    sbornik.SetLetter(letter);
    sbornik.SetNaim("Материалы");
    CcSbornikRazdel razdel(&sbornik);
    razdel.SetNaim("Раздел 1");
    sbornik.AddElement(&razdel);
    return sbornik;
}

} // namespace

TEST(CtBaseFrmVypusk, TheCategoryComesFromTheTree)
{
    ui::Feedback feedback;
    for (unsigned char letter : {kLetterMaterials, kLetterMachines, kLetterLabour}) {
        CcSbornik sbornik;
        sbornik.SetLetter(letter);
        // No Run() here: the constructor alone takes the category from the tree's letter.
        const TestPriceList form(feedback, "x.rtf", sbornik);
        EXPECT_EQ(form.ResKind, letter);
    }
}

TEST(CtBaseFrmVypusk, ElevenElementFontsKeyedByLevel)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CcSbornik sbornik;
    TestPriceList form(feedback, dir.file("a.rtf"), tree(sbornik, kLetterMaterials));
    ASSERT_TRUE(form.Run());

    // In the order of the element kinds, 1 to 11. The key starts with that number and the
    // parameter's value repeats it. The size falls from 12 to 9 over the first four and stays at
    // 9.
    const struct {
        const char* key;
        const char* caption;
        int size;
    } fonts[] = {
        {"01_Razdel", "Раздел", 12},
        {"02_SubRazdel", "Подраздел", 11},
        {"03_Group", "Группа", 10},
        {"04_SubGroup", "подгруппа", 9},
        {"05_Volume", "Том", 9},
        {"06_Table", "Таблица", 9},
        {"07_Book", "Книга", 9},
        {"08_Otdel", "Отдел", 9},
        {"09_Party", "Часть", 9},
        {"10_Sborniks", "Сборники", 9},
        {"11_SborniksGroup", "Группа сборников", 9},
    };
    int level = 0;
    for (const auto& f : fonts) {
        ++level;
        // Stops the test before Get() asks for a key that is not there.
        ASSERT_TRUE(form.Params.FontSizes().Contains(f.key)) << f.key;
        const CtFrmParamFont_Size& p = form.Params.FontSizes().Get(f.key);
        EXPECT_EQ(p.GetCaption(), QString(f.caption)) << f.key;
        EXPECT_EQ(p.GetValue(), level) << f.key;
        EXPECT_EQ(p.GetFont(), FontCut(false, false, false, f.size)) << f.key;
    }
    EXPECT_EQ(form.DefaultParams.FontSizes().Get("03_Group").GetFont().GetSize(), 10) << "registered as defaults";
}

TEST(CtBaseFrmVypusk, TheStepsOfARunInOrder)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CcSbornik sbornik;
    const QString doc = dir.file("a.rtf");
    TestPriceList form(feedback, doc, tree(sbornik, kLetterLabour));
    ASSERT_TRUE(form.Run());
    // The estimate is prepared twice, before the dialog and again once it is accepted. "Prepare:1"
    // counts the one heading that tree() adds.
    EXPECT_EQ(form.calls, QStringList({"PrepareEstimate", "EditParams", "PrepareEstimate", "Prepare:1", "TableHeader",
                                       "Collection:Материалы"}));
    // In RTF the control word \cell closes a cell, so this finds the marker as the end of a cell's
    // text.
    EXPECT_TRUE(testing_support::readFile(doc).contains("BODY\\cell"));
}

TEST(CtBaseFrmVypusk, NoDocumentAfterARefusedDialogAFailedPreparationOrAnOutputThatCannotBeMade)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CcSbornik sbornik;
    // The tree is filled once and shared by the three forms below. None of the runs may create a
    // file, so the first two can use the same path and still check that it does not exist.
    tree(sbornik, kLetterMachines);
    const QString doc = dir.file("a.rtf");

    TestPriceList refused(feedback, doc, sbornik);
    // A refusal ends the run with false but without a message; it is not treated as an error.
    refused.dialogAnswer = false;
    EXPECT_FALSE(refused.Run());
    EXPECT_EQ(refused.calls, QStringList({"PrepareEstimate", "EditParams"}))
        << "no second preparation, no collection after a refused dialog";
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    TestPriceList failing(feedback, doc, sbornik);
    failing.failPreparation = true;
    // The message is announced before the run; a pending count of 0 afterwards shows that it
    // really appeared. Run() handles the exception itself and returns false.
    ui.messages.expect(QString("Ошибка параметра выпуска формы!"));
    EXPECT_FALSE(failing.Run());
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(failing.calls.contains("TableHeader"));
    EXPECT_FALSE(QFile::exists(doc));

    // The folders of this path do not exist, so the file cannot be created. The run has to notice
    // that before the table header is printed.
    const QString nowhere = dir.file("missing/folder/a.rtf");
    TestPriceList unwritable(feedback, nowhere, sbornik);
    ui.messages.expect(QString("Не удалось записать файл формы:\n") + nowhere);
    EXPECT_FALSE(unwritable.Run());
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(unwritable.calls.contains("TableHeader"));
    EXPECT_FALSE(QFile::exists(nowhere));
}
