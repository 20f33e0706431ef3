// The report form frame through a small test form: preparation of the
// parameters, the files they load from, the page set-up, the fitted column,
// the progress interval, and runs that are cancelled, fail or complete.

#include "reportengine/CRTFFile.h"
#include "reportengine/CtBaseFormMain.h"

#include "core/WIniFile.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// Cancels when the bar reaches a step.
class CancelAt final : public ui::Feedback {
public:
    explicit CancelAt(qint64 step) : at(step) {}
    // The base class records the step first, then the value is kept for the test. The comparison
    // is >= because progress arrives in intervals and may jump over the chosen step.
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        values << done;
        if (at > 0 && done >= at)
            cancel();
    }
    QList<qint64> values;
    qint64 at; // 0: never
};

// A form of the engine alone: a table of n numbered rows, one width, one
// visibility and one font of its own.
class TestForm final : public CtBaseFormMain {
public:
    TestForm(ui::Feedback& feedback, QString path) : CtBaseFormMain(feedback), m_path(std::move(path)) {}
    // Must run before RegisterParams, which reads Section. With bAskParams set, the preparation
    // calls EditParams.
    void InitFormInfo() override
    {
        Section = "TestForm";
        Title = u8("Проверочная форма");
        bAskParams = true;
        bShowProgress = true;
    }
    // The frame's own parameters are registered first, then one of each kind for this form. The
    // section is set last, when they are all in place.
    void RegisterParams() override
    {
        CtBaseFormMain::RegisterParams();
        Params.Params().Set("TotalText", CtFrmParam("TotalText", u8("Итого")));
        Params.Widths().Set("ColName", CtFrmParamRow_Width("ColName", u8("Наименование"), 5.0L));
        Params.Shows().Set("ShowCode", CtFrmParamRow_Show("ShowCode", u8("Шифр"), true));
        Params.FontSizes().Set("FontBody",
                               CtFrmParamFont_Size("FontBody", u8("Текст"), FontCut(false, false, false, 8), 1));
        SetParamsSection(Section);
    }
    // Stands in for the dialog: it counts the calls and gives the answer the test has chosen.
    bool EditParams() override
    {
        ++edits;
        return answer;
    }
    // Follows the order a form needs: parameters first, then the page built from them, then the
    // progress range, and the output last. If the dialog is refused, it returns before a document
    // is touched.
    bool Run() override
    {
        InitFormInfo();
        if (!PrepareFrameParams())
            return false;
        ShowProgress();
        CtPage page;
        ApplyPageParams(page, 1.0L);
        SetProgressMax(rows);
        // For the default 20 rows the interval is 4.
        ProgressInterval = ProgressIntervalFor(rows);
        CRTFFile rtf;
        // The body runs inside RunOutput, so a cancel or a parameter error raised in the loop ends
        // there, and Run returns false.
        return RunOutput(rtf, m_path, page, [&] {
            rtf.WriteHeaderFooter(page);
            for (int i = 0; i < rows; ++i) {
                page.Cell(0, 0).Text() = Str::CStr(unsigned(i));
                // The key is looked up while the document is being written, so an unregistered one
                // fails in the middle of the output and not during the preparation.
                page.Cell(0, 1).Text() = Params.Params().Get(readKey).AsText();
                rtf.WritePage(page);
                // The same page object serves each row, so what was written is removed before row
                // 0 is filled again.
                page.RemoveRows(-1, 0);
                StepProgress(false);
            }
        });
    }
    int rows = 20;
    bool answer = true;
    int edits = 0;
    // A test sets this to an unregistered key to provoke a parameter error.
    Str::CStr readKey = "TotalText";

private:
    QString m_path;
};

bool WIniFileWrite(const QString& file, const char* section, const char* key, const char* value)
{
    return WIniFile().WriteString(file, QString::fromLatin1(section), QString::fromLatin1(key),
                                  QString::fromLatin1(value));
}

} // namespace

TEST(ReportFormFrame, ProgressIntervalBySizeOfTheRun)
{
    // Pairs of rows and interval. They fit whole division by 2 up to 10 rows, by 5 up to 20, by 8
    // up to 50, by 10 up to 100 and by 20 beyond, but never less than 1: 50 / 8 gives 6 and 1000 /
    // 20 gives 50.
    const int cases[][2] = {{0, 1},  {1, 1},  {10, 5},   {11, 2},  {20, 4},   {21, 2},
                            {50, 6}, {51, 5}, {100, 10}, {101, 5}, {1000, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgressIntervalFor(c[0]), c[1]) << c[0];
    EXPECT_EQ(TwipsFromCm(1.55L), 878);
    // A centimetre counts as 567 twips and the fraction is cut towards zero, so -283.5 becomes
    // -283.
    EXPECT_EQ(TwipsFromCm(-0.5L), -283);
    // 878 / 567 is about 1.5485, yet the way back must return the 1.55 that was entered.
    EXPECT_DOUBLE_EQ(double(CmFromTwips(878)), 1.55);
}

TEST(ReportFormFrame, PageSetUpFromTheParameters)
{
    // Sizes and margins are in twips, the expected font size in half-points. The wide margin of
    // 1134 is on the left in portrait and at the top in landscape. An unreadable page size such as
    // "abc" is taken as A4, and font number 5 gives the same face as 1.
    const struct {
        const char* pageSize;
        const char* portrait;
        const char* fontName;
        const char* fontSize;
        unsigned width, height;
        bool landscape;
        unsigned left, right, top, bottom, header, footer;
        unsigned fontIndex;
        const char* face;
        int halfPoints;
    } cases[] = {
        {"0", "1", "0", "8", 11906, 16838, false, 1134, 567, 567, 567, 567, 567, 0, "Verdana", 16},
        {"0", "0", "1", "9", 16838, 11906, true, 567, 567, 1134, 567, 1134, 567, 1, "Times New Roman", 18},
        {"2", "1", "5", "10", 16838, 23812, false, 1134, 567, 567, 567, 567, 567, 1, "Times New Roman", 20},
        {"abc", "0", "0", "8", 16838, 11906, true, 567, 567, 1134, 567, 1134, 567, 0, "Verdana", 16},
    };
    ui::SilentFeedback silent;
    for (const auto& c : cases) {
        // A new form is needed for each case because the page suffix is appended to the form's
        // keys.
        TestForm fresh(silent, QString());
        fresh.InitFormInfo();
        fresh.SetParamKeys();
        fresh.RegisterParams();
        CtFrmParams& p = fresh.Params.Params();
        p.Get("PageSize").SetText(c.pageSize);
        p.Get("OrientPortrait").SetText(c.portrait);
        p.Get("FontName").SetText(c.fontName);
        p.Get("FontSizeBasic").SetText(c.fontSize);
        // Comes after the parameters are set, because the size and the orientation chosen above
        // decide the suffix.
        fresh.ApplyPageFormatSuffix();
        CtPage page;
        fresh.ApplyPageParams(page, 1.0L);
        const CtPageParams& pp = page.PageParams();
        SCOPED_TRACE(std::string(c.pageSize) + " " + c.portrait);
        EXPECT_EQ(pp.GetWidth(), c.width);
        EXPECT_EQ(pp.GetHeight(), c.height);
        EXPECT_EQ(pp.GetLandscape(), c.landscape);
        EXPECT_EQ(pp.GetLeft(), c.left);
        EXPECT_EQ(pp.GetRight(), c.right);
        EXPECT_EQ(pp.GetTop(), c.top);
        EXPECT_EQ(pp.GetBottom(), c.bottom);
        EXPECT_EQ(pp.GetHeader(), c.header);
        EXPECT_EQ(pp.GetFooter(), c.footer);
        EXPECT_EQ(page.DefaultFont().GetIndex(), c.fontIndex);
        EXPECT_EQ(page.DefaultFont().Name(), QString::fromLatin1(c.face));
        EXPECT_EQ(page.DefaultFont().GetSize(), c.halfPoints);
        // The header's size stays the same although the basic size changes from case to case.
        EXPECT_EQ(fresh.HeaderFontSize, 16);
        EXPECT_EQ(page.DefaultSpacing().GetBefore(), 20u);
        EXPECT_EQ(page.DefaultSpacing().GetLeft(), 30u);
        // Landscape A4 is also 16838 wide, so the height is needed to recognise A3.
        EXPECT_EQ(fresh.PageSizeCode, QString::fromLatin1(c.width == 16838 && c.height == 23812 ? "A3"
                                                          : c.pageSize[0] == '2'                ? "A3"
                                                                                                : "A4"));
    }

    // A margin of 1.55 cm is 878 twips (878.85 cut).
    TestForm form(silent, QString());
    form.InitFormInfo();
    form.bAskParams = false;
    form.SetParamKeys();
    form.RegisterParams();
    // The margin is stored under the landscape key, landscape being the default, and its text uses
    // a decimal comma.
    form.Params.Params().Get("MarginLeftWidthLS").SetText("1,55");
    form.ApplyPageFormatSuffix();
    form.ApplyPageFormatSuffix();
    EXPECT_EQ(form.MarginTopWidth, QStringLiteral("MarginTopWidthLS")) << "the suffix once";
    EXPECT_EQ(form.OrientCode, QStringLiteral("LS"));
    CtPage page;
    form.ApplyPageParams(page, 1.0L);
    EXPECT_EQ(page.PageParams().GetLeft(), 878u);
}

TEST(ReportFormFrame, FitColumnWidthFillsTheTextWidth)
{
    const struct {
        QList<int> widths;
        int fitted;
        int expected;
    } cases[] = {
        {{2000, 3000, 1000}, 2, 5000}, // its own width is left out
        {{2000, 3000, 0}, 2, 5000},
        {{4000, 5500, 0}, 2, 1000}, // not below the least width
        {{0, 3000, 2000}, 0, 5000},
    };
    ui::SilentFeedback silent;
    for (const auto& c : cases) {
        TestForm form(silent, QString());
        form.SetParamKeys();
        CtPage page;
        // The text width is 12000 less two margins of 1000, that is 10000. The other columns are
        // taken from it: 10000 - 2000 - 3000 gives 5000. With 4000 and 5500 just 500 would remain,
        // so the least width of 1000 applies.
        page.PageParams().SetSize(12000, 16838);
        page.PageParams().SetMargins(1000, 1000, 0, 0);
        CtValues<int, Str::CStr> keys;
        for (int i = 0; i < c.widths.size(); ++i) {
            page.SetColumnWidth(i, c.widths[i]);
            keys.SetValue(i, QStringLiteral("K%1").arg(i));
        }
        form.FitColumnWidth(QStringLiteral("K%1").arg(c.fitted), keys, page);
        EXPECT_EQ(page.GetColumnWidth(c.fitted), c.expected) << c.widths[0] << " " << c.widths[1];
        // An unknown key leaves the widths unchanged.
        form.FitColumnWidth("Missing", keys, page);
        EXPECT_EQ(page.GetColumnWidth(c.fitted), c.expected);
    }
}

TEST(ReportFormFrame, LoadParamsTakesTheCurrentFileFirst)
{
    testing_support::TempDir dir;
    const QString current = dir.file(QStringLiteral("current.ini"));
    const QString forNew = dir.file(QStringLiteral("new.ini"));
    // The choice goes by the section and not by the file: a current file without [TestForm] passes
    // the turn to the file for new documents. Without a current path neither file is read and the
    // default stays.
    const struct {
        const char* what;
        QByteArray currentText; // empty: no file
        QByteArray newText;
        bool currentPath;
        const char* loaded;
    } cases[] = {
        {"no current path", "[TestForm]\r\nTotalText=cur\r\n", "[TestForm]\r\nTotalText=new\r\n", false, "Итого"},
        {"current holds the section", "[TestForm]\r\nTotalText=cur\r\n", "[TestForm]\r\nTotalText=new\r\n", true,
         "cur"},
        {"only the file for new documents", "[Other]\r\nTotalText=cur\r\n", "[TestForm]\r\nTotalText=new\r\n", true,
         "new"},
        {"neither", "[Other]\r\n", "", true, "Итого"},
    };
    ui::SilentFeedback silent;
    for (const auto& c : cases) {
        // Both files go first, so that a case without a file does not find the one left by the
        // case before.
        QFile::remove(current);
        QFile::remove(forNew);
        if (!c.currentText.isEmpty()) {
            ASSERT_TRUE(testing_support::writeFile(current, c.currentText));
        }
        if (!c.newText.isEmpty()) {
            ASSERT_TRUE(testing_support::writeFile(forNew, c.newText));
        }
        TestForm form(silent, QString());
        // The file for new documents is the first argument and the current one the second; both
        // must be set before the preparation, which loads them.
        form.SetParamFiles(forNew, c.currentPath ? current : QString());
        form.InitFormInfo();
        ASSERT_TRUE(form.PrepareFrameParams());
        EXPECT_EQ(form.Params.Params().Get("TotalText").AsText(), u8(c.loaded)) << c.what;
        EXPECT_EQ(form.DefaultParams.Params().Get("TotalText").AsText(), u8("Итого")) << "defaults before loading";
        // The dialog was shown once.
        EXPECT_EQ(form.edits, 1);
    }
}

TEST(ReportFormFrame, ACancelledRunLeavesNothingAndTheFormRunsAgain)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const QString doc = dir.file(QStringLiteral("form.rtf"));
    // With 20 rows progress comes in steps of 4, so the run is cancelled well before its end.
    CancelAt feedback(4);
    TestForm form(feedback, doc);
    EXPECT_FALSE(form.Run());
    EXPECT_FALSE(QFile::exists(doc)) << "the partial document is removed";
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << "no box for a cancel";
    EXPECT_EQ(feedback.values.last(), 4);

    // A second form writes the same path without a cancel, which shows that the cancelled one left
    // nothing in the way.
    CancelAt none(0);
    TestForm again(none, doc);
    EXPECT_TRUE(again.Run());
    // The same form object, its feedback no longer cancelling.
    feedback.at = 0;
    EXPECT_TRUE(QFile::exists(doc));
    // Removed so that the file found below can only come from the next run.
    QFile::remove(doc);
    form.readKey = "TotalText";
    // Run registers and names everything again on the same object, so no state of the cancelled
    // run may carry over.
    EXPECT_TRUE(form.Run()) << "a cancel does not stay";
    EXPECT_TRUE(QFile::exists(doc));
    // The last brace closes the outermost RTF group, so the document was finished and not cut off.
    EXPECT_TRUE(testing_support::readFile(doc).endsWith("}"));
    EXPECT_EQ(feedback.values.last(), 20) << "the final step fills the bar";
}

TEST(ReportFormFrame, ARefusedDialogWritesNothingAndAParameterErrorIsTold)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const QString doc = dir.file(QStringLiteral("form.rtf"));
    ui::SilentFeedback silent;
    TestForm refused(silent, doc);
    refused.answer = false;
    EXPECT_FALSE(refused.Run());
    EXPECT_FALSE(QFile::exists(doc));

    TestForm broken(silent, doc);
    // The lookup fails at the first row, after the output has begun, so the partial file has to be
    // removed as well.
    broken.readKey = "NotRegistered";
    ui.messages.expect(u8("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам."));
    EXPECT_FALSE(broken.Run());
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u8("Выпуск формы"));
    EXPECT_FALSE(QFile::exists(doc));

    // The folder is missing, so the document cannot be created; the message gives the path and Run
    // returns false.
    const QString nowhere = dir.file(QStringLiteral("missing/form.rtf"));
    TestForm unwritable(silent, nowhere);
    ui.messages.expect(u8("Не удалось записать файл формы:\n") + nowhere + u8("\n"));
    EXPECT_FALSE(unwritable.Run());
    // The refused dialog added no box: the two come from the broken and the unwritable form.
    EXPECT_EQ(ui.messages.shown().size(), 2);
}

TEST(ReportFormFrame, AStepEndsOnACancelOrAParameterErrorAndLetsOtherFailuresOut)
{
    testing_support::ScopedScriptedUi ui;
    ui::SilentFeedback silent;
    TestForm form(silent, QString());
    bool ran = false;
    // A step that finishes returns true, so a false result means that the form should stop.
    EXPECT_TRUE(form.RunStep([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(form.RunStep([] { throw CcExc_OutFormAbortedByCancel(); }));
    EXPECT_TRUE(ui.messages.shown().empty()) << "no box for a cancel";
    const QString told = u8("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам.");
    ui.messages.expect(told);
    // Get throws for a key that was not registered, and RunStep turns that into the same message
    // as the error thrown directly below.
    EXPECT_FALSE(form.RunStep([&] { form.Params.Params().Get("NotRegistered"); }));
    ui.messages.expect(told);
    EXPECT_FALSE(form.RunStep([] { throw CtFrmParam_Error(); }));
    EXPECT_EQ(ui.messages.shown().size(), 2);
    // Other exceptions pass through untold, so the caller has to deal with them; the count of
    // boxes stays at 2.
    EXPECT_THROW(form.RunStep([] { throw std::runtime_error("disk"); }), std::runtime_error);
    EXPECT_EQ(ui.messages.shown().size(), 2);
}

TEST(ReportFormFrame, TheTestFormKeepsItsParametersInItsSection)
{
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // The file already holds another section, and the comparison below covers the whole file, so
    // what saving does to that section is checked too.
    ASSERT_TRUE(testing_support::writeFile(ini, "[Main]\r\nBase=G\r\n"));
    ui::SilentFeedback silent;
    TestForm form(silent, QString());
    form.SetParamFiles(ini, ini);
    form.InitFormInfo();
    ASSERT_TRUE(form.PrepareFrameParams());
    form.Params.Save(ini, false);
    // golden/test_form.ini is written by hand: the frame's keys and the form's
    // text in byte order with their defaults, then the width, the visibility
    // and the packed font.
    EXPECT_EQ(testing_support::readFile(ini),
              testing_support::readFile(testing_support::sourceDir() +
                                        QStringLiteral("/tests/reportengine/golden/test_form.ini")));

    // The next run loads what the user kept.
    ASSERT_TRUE(WIniFileWrite(ini, "TestForm", "OrientPortrait", "1"));
    ASSERT_TRUE(WIniFileWrite(ini, "TestForm", "ColName", "3,25"));
    TestForm next(silent, QString());
    // The file for new documents is left empty, so the values can only come from the current file.
    next.SetParamFiles(QString(), ini);
    next.InitFormInfo();
    ASSERT_TRUE(next.PrepareFrameParams());
    // The stored orientation must be loaded before the suffix is chosen; otherwise the code would
    // still be LS.
    EXPECT_EQ(next.OrientCode, QStringLiteral("PT"));
    EXPECT_DOUBLE_EQ(double(next.Params.Widths().Get("ColName").GetWidth()), 3.25);
    // The defaults are taken before loading, so the user's 1 does not reach them.
    EXPECT_EQ(next.DefaultParams.Params().Get("OrientPortrait").AsText(), QStringLiteral("0"));
}
