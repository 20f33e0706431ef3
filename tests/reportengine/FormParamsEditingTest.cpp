// The parameter dialog's rules without widgets: control keys, list formats,
// list texts, typed numbers and keys, saving and loading, and the port the
// forms ask.

#include "reportengine/FormParamsEditing.h"

#include "reportengine/CtBaseFormMain.h"

#include "core/WIniFile.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"
#include "support/Unprivileged.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::u8;

// Exercises the logic behind the parameter dialog by calling it directly, mostly through tables of
// inputs and expected results. The first tests cover pure text functions: control names to keys,
// keys to page formats, fonts and widths to list rows, typed text to numbers. The next ones save
// and load small CtFrmParameters sets through files in a temporary directory. The last puts a
// scripted editor in the dialog's place and runs a form's PrepareFrameParams against it. SmallSet
// supplies the sets, and its section and single width are what the ini texts and expected numbers
// rely on.
TEST(FormParamsEditing, AControlCarriesTheTextAfterItsFirstUnderscore)
{
    // Only the first underscore splits the name, so "Panel_Merge_EIA4PT" gives "Merge_EIA4PT" with
    // its second underscore kept. The part before it does not matter: RadioButton and RadioButton2
    // lead to the same key. A tag of 0, a name with no underscore or nothing after the underscore
    // gives an empty key.
    struct Case {
        const char* name;
        int tag;
        const char* key;
    } cases[] = {
        {"CheckBox_NormaBold", 1, "NormaBold"},
        {"Edit_MarginTopWidthPT", 1, "MarginTopWidthPT"},
        {"RadioButton_OrientPortrait", 1, "OrientPortrait"},
        {"RadioButton2_OrientPortrait", 1, "OrientPortrait"},
        {"Panel_Merge_EIA4PT", 1, "Merge_EIA4PT"},
        {"CheckBox_NormaBold", 0, ""},
        {"CheckBoxNormaBold", 1, ""},
        {"Label_", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlParamKey(QString::fromLatin1(c.name), c.tag), QString::fromLatin1(c.key))
            << c.name << " tag " << c.tag;
}

TEST(FormParamsEditing, ListsTakeTheKeysOfTheirPageFormat)
{
    // The format is read from the end of the name. "A4P" is one letter short of a format and gives
    // an empty string.
    EXPECT_EQ(PageFormatOf(QStringLiteral("CheckListBox_ColsShowA3LS")), QStringLiteral("A3LS"));
    EXPECT_EQ(PageFormatOf(QStringLiteral("A4P")), QString());
    // A key belongs to a format when it ends with it, with case respected; a key that is nothing
    // but the format counts too. "4PT" is shorter than the format, so the comparison must not
    // reach back before its start. An empty format takes no key, although in plain string terms
    // every text ends with an empty one.
    struct Case {
        const char* key;
        const char* format;
        bool in;
    } cases[] = {
        {"ColNameA4PT", "A4PT", true}, {"A4PT", "A4PT", true},     {"ColNameA4LS", "A4PT", false},
        {"4PT", "A4PT", false},        {"ColNameA4PT", "", false}, {"ColNamea4pt", "A4PT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyHasFormat(Str::CStr(c.key), QString::fromLatin1(c.format)), c.in) << c.key << " " << c.format;
}

TEST(FormParamsEditing, RowTextsOfTheFontAndWidthLists)
{
    // A missing Bold or Italic leaves 13 blanks in its place, while a missing Upper adds nothing.
    // Size 10 with no style is therefore "10" followed by 26 blanks.
    const QString blanks(13, QLatin1Char(' '));
    EXPECT_EQ(FontListText(FontCut(true, false, true, 8)),
              QStringLiteral("8, Bold") + blanks + QStringLiteral(", Upper"));
    EXPECT_EQ(FontListText(FontCut(false, true, false, 12)),
              QStringLiteral("12") + blanks + QStringLiteral(", Italic"));
    EXPECT_EQ(FontListText(FontCut(false, false, false, 10)), QStringLiteral("10") + blanks + blanks);
    // Widths are shown without trailing zeros, so 3.0 becomes "3", and with a point as separator.
    EXPECT_EQ(WidthListText(2.5L), QStringLiteral("2.5"));
    EXPECT_EQ(WidthListText(3.0L), QStringLiteral("3"));
    EXPECT_EQ(WidthListText(0.25L), QStringLiteral("0.25"));
}

TEST(FormParamsEditing, TypedNumbersAreFormulas)
{
    // Comma and point both work as the decimal separator, and the shown text keeps the one typed:
    // "2*0,5" stays as it is while its value is 1.0. Empty text and a lone "." are valid; they
    // count as zero and are replaced by "0".
    struct Case {
        const char* typed;
        bool valid;
        const char* shown;
        double value;
        int errorPos;
    } cases[] = {
        {"2*0,5", true, "2*0,5", 1.0, -1}, {"2*0.5", true, "2*0.5", 1.0, -1}, {"1.25", true, "1.25", 1.25, -1},
        {"", true, "0", 0.0, -1},          {".", true, "0", 0.0, -1},         {"(1+2)/4", true, "(1+2)/4", 0.75, -1},
    };
    for (const Case& c : cases) {
        const NumberCheck r = CheckNumber(QString::fromLatin1(c.typed));
        EXPECT_EQ(r.valid, c.valid) << c.typed;
        EXPECT_EQ(r.text, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(double(r.value), c.value) << c.typed;
        EXPECT_TRUE(r.error.isEmpty()) << c.typed;
    }
    // The error lies where the text goes wrong: after "2*" nothing follows
    // (position 2, no length); "a" is the third character.
    struct Refused {
        const char* typed;
        int pos;
        int len;
    } refused[] = {{"2*", 2, 0}, {"1+a", 2, 1}, {"=2", 0, 1}};
    for (const Refused& c : refused) {
        const NumberCheck r = CheckNumber(QString::fromLatin1(c.typed));
        EXPECT_FALSE(r.valid) << c.typed;
        // Refused text comes back unchanged, unlike the empty text above, so the positions below
        // still point into what was typed.
        EXPECT_EQ(r.text, QString::fromLatin1(c.typed));
        EXPECT_FALSE(r.error.isEmpty()) << c.typed;
        EXPECT_EQ(r.errorPos, c.pos) << c.typed;
        EXPECT_EQ(r.errorLen, c.len) << c.typed;
    }
}

TEST(FormParamsEditing, KeyFilters)
{
    // What happens to a comma depends on the filter: Decimal turns it into a point, FontList keeps
    // it, Integer and FontSize refuse it. Integer still accepts "(", so a formula can be typed
    // there. "=" is refused by Decimal, in line with CheckNumber, which rejects "=2" at its first
    // character.
    struct Case {
        KeyFilter filter;
        char typed;
        char becomes; // 0: refused
    } cases[] = {
        {KeyFilter::Decimal, '7', '7'},  {KeyFilter::Decimal, '.', '.'},  {KeyFilter::Decimal, ',', '.'},
        {KeyFilter::Decimal, 'a', 0},    {KeyFilter::Decimal, '-', '-'},  {KeyFilter::Decimal, '*', '*'},
        {KeyFilter::Integer, '0', '0'},  {KeyFilter::Integer, '.', 0},    {KeyFilter::Integer, ',', 0},
        {KeyFilter::Integer, '(', '('},  {KeyFilter::Decimal, '=', 0},    {KeyFilter::FontList, '*', 0},
        {KeyFilter::FontList, ',', ','}, {KeyFilter::FontList, '.', '.'}, {KeyFilter::FontList, 'B', 0},
        {KeyFilter::FontSize, '3', '3'}, {KeyFilter::FontSize, ',', 0},   {KeyFilter::FontSize, '.', 0},
        {KeyFilter::FontSize, '\'', 0},
    };
    for (const Case& c : cases) {
        const std::optional<QChar> r = FilterKey(c.filter, QLatin1Char(c.typed));
        // The 0 that marks a refusal is the null character, not the digit '0', so the Integer row
        // for '0' takes the first branch.
        if (c.becomes)
            EXPECT_EQ(r, std::optional<QChar>(QLatin1Char(c.becomes))) << int(c.filter) << " " << c.typed;
        else
            EXPECT_FALSE(r.has_value()) << int(c.filter) << " " << c.typed;
    }
    // QChar::isDigit is true for this character as well, so a filter built on it alone would let
    // it through. Only the digits 0 to 9 may pass.
    EXPECT_FALSE(FilterKey(KeyFilter::Integer, QChar(0x0663)).has_value()) << "an Arabic-Indic three";
}

TEST(FormParamsEditing, TheFontSizeIsAWholeNumberFrom1To31)
{
    // With final false the text is still being typed, so empty text is allowed there and refused
    // once final. "1." is refused even while typing. A leading zero is refused too: "012" fails
    // although its value, 12, lies in the range.
    struct Case {
        const char* text;
        bool final;
        bool allowed;
    } cases[] = {
        {"1", true, true},   {"31", true, true},   {"12", false, true},  {"0", true, false},
        {"32", true, false}, {"1,5", true, false}, {"1.", false, false}, {"", false, true},
        {"", true, false},   {"012", true, false}, {"-3", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontSizeTextAllowed(QString::fromLatin1(c.text), c.final), c.allowed)
            << '"' << c.text << "\" final " << c.final;
}

namespace {

// One flag and one width of 5.5 under [TestForm]. The save test compares the resulting file byte
// for byte, and the load test takes 5.5 as the default width, so a change here alters the
// expectations of both.
CtFrmParameters SmallSet()
{
    CtFrmParameters set;
    set.Params().Set("OrientPortrait", CtFrmParam("OrientPortrait", true));
    set.Widths().Set("ColNameA4PT", CtFrmParamRow_Width("ColNameA4PT", u8("Наименование"), 5.5L));
    set.SetSection("TestForm");
    return set;
}

} // namespace

TEST(FormParamsEditing, ASaveWritesAnExistingFileOnly)
{
    // Permission bits do not stop root on Unix-like systems, so the write to the read-only file
    // further down would succeed there and the Failed check would not hold.
    if (testing_support::ranAsUnprivilegedUser())
        return;
    testing_support::TempDir dir;
    CtFrmParameters set = SmallSet();
    const QString missing = dir.file(QStringLiteral("none.ini"));
    // A missing target is reported as an outcome of its own, and the attempt must not create the
    // file.
    EXPECT_EQ(SaveParamsToFile(set, missing), SaveOutcome::NoFile);
    EXPECT_FALSE(QFile::exists(missing));

    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    ASSERT_TRUE(testing_support::writeFile(ini, "[Main]\r\nBase=G\r\n"));
    EXPECT_EQ(SaveParamsToFile(set, ini), SaveOutcome::Saved);
    // The width is kept as "%f" in cm, the flag as 1.
    EXPECT_EQ(testing_support::readFile(ini),
              QByteArray("[Main]\r\nBase=G\r\n[TestForm]\r\nOrientPortrait=1\r\nColNameA4PT=5.500000\r\n"));

    const QString locked = dir.file(QStringLiteral("locked.ini"));
    ASSERT_TRUE(testing_support::writeFile(locked, "[Main]\r\nBase=G\r\n"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // A refused write comes back as a return value here, whereas CtFrmParameters::Save throws
    // CtFrmParam_Error in the same situation. The old content must survive it.
    EXPECT_EQ(SaveParamsToFile(set, locked), SaveOutcome::Failed);
    EXPECT_EQ(testing_support::readFile(locked), QByteArray("[Main]\r\nBase=G\r\n"));
}

TEST(FormParamsEditing, TheSaveDialogWritesTheChosenFiles)
{
    testing_support::TempDir dir;
    const QString current = dir.file(QStringLiteral("current.ini"));
    const QString global = dir.file(QStringLiteral("global.ini"));
    const QString absent = dir.file(QStringLiteral("absent.ini"));
    ASSERT_TRUE(testing_support::writeFile(current, ""));
    ASSERT_TRUE(testing_support::writeFile(global, ""));
    // The first two flags, allParams and currentForm, must both be set, or no file is chosen
    // whatever the others say. After that currentEstimate adds the current file and defaultForNew
    // the global one, in that order. A current file that does not exist is left out without
    // affecting the other: with all four flags set and absent.ini, only global.ini remains.
    struct Case {
        SaveChoice choice;
        QString currentFile;
        QStringList files;
    } cases[] = {
        {{true, true, true, false}, current, {current}}, {{true, true, true, true}, current, {current, global}},
        {{true, true, false, true}, current, {global}},  {{true, true, false, false}, current, {}},
        {{true, true, true, true}, absent, {global}},    {{false, true, true, true}, current, {}},
        {{true, false, true, true}, current, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveTargets(c.choice, c.currentFile, global), c.files)
            << c.choice.allParams << c.choice.currentForm << c.choice.currentEstimate << c.choice.defaultForNew;
}

TEST(FormParamsEditing, TheLoadDialogTakesItsSource)
{
    testing_support::TempDir dir;
    const QString current = dir.file(QStringLiteral("current.ini"));
    const QString global = dir.file(QStringLiteral("global.ini"));
    ASSERT_TRUE(testing_support::writeFile(current, "[TestForm]\r\nColNameA4PT=2,25\r\n"));
    ASSERT_TRUE(testing_support::writeFile(global, "[TestForm]\r\nColNameA4PT=7\r\n"));
    CtFrmParameters defaults = SmallSet();
    CtFrmParameters snapshot = SmallSet();
    // Each source now holds a width of its own: 4.0 in the snapshot, 5.5 in the defaults, 2.25 in
    // the current file (written with a comma) and 7 in the global one. The width found afterwards
    // therefore tells which source was used.
    snapshot.Widths().Get("ColNameA4PT").SetWidth(4.0L);
    // rebind is the expected return value. It is false where nothing was loaded: for OtherForms
    // and OtherEstimate, and for Defaults with allParams off. In those rows the live width stays
    // at 9.0.
    struct Case {
        LoadSource source;
        bool allParams;
        bool rebind;
        double width;
    } cases[] = {
        {LoadSource::UndoChanges, true, true, 4.0},      {LoadSource::Defaults, true, true, 5.5},
        {LoadSource::CurrentEstimate, true, true, 2.25}, {LoadSource::ForNewEstimates, true, true, 7.0},
        {LoadSource::OtherForms, true, false, 9.0},      {LoadSource::OtherEstimate, true, false, 9.0},
        {LoadSource::Defaults, false, false, 9.0},
    };
    for (const Case& c : cases) {
        // A fresh set for each row keeps one load from showing up in the next. Its 9.0 matches
        // none of the sources.
        CtFrmParameters live = SmallSet();
        live.Widths().Get("ColNameA4PT").SetWidth(9.0L);
        EXPECT_EQ(LoadParamsFrom(c.source, c.allParams, live, snapshot, defaults, current, global), c.rebind)
            << int(c.source);
        EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColNameA4PT").GetWidth()), c.width) << int(c.source);
    }
}

namespace {

class ScriptedEditor final : public FormParamsEditor {
public:
    // Records the two paths and the title, changes the live set in place and returns the prepared
    // answer. The width is set before the answer is given, so live holds 1.5 after a refusal too.
    bool EditParams(CtFrmParameters& live, const CtFrmParameters& defaults, const Str::CStr& globalFile,
                    const Str::CStr& currentFile, const Str::CStr& title) override
    {
        seen << globalFile << currentFile << title;
        defaultWidth = double(defaults.Widths().Get("ColNameA4PT").GetWidth());
        live.Widths().Get("ColNameA4PT").SetWidth(1.5L);
        return answer;
    }
    QStringList seen;
    double defaultWidth = 0;
    bool answer = true;
};

// The smallest form that can ask for parameters. InitFormInfo has to run before
// PrepareFrameParams, because RegisterParams, reached from there, uses the Section it sets.
class PortForm final : public CtBaseFormMain {
public:
    using CtBaseFormMain::CtBaseFormMain;
    void InitFormInfo() override
    {
        Section = "PortForm";
        Title = u8("Форма порта");
        bAskParams = true;
    }
    void RegisterParams() override
    {
        CtBaseFormMain::RegisterParams();
        Params.Widths().Set("ColNameA4PT", CtFrmParamRow_Width("ColNameA4PT", u8("Наименование"), 5.5L));
        SetParamsSection(Section);
    }
    bool Run() override { return false; }
};

} // namespace

TEST(FormParamsEditing, AFormAsksTheInstalledDialog)
{
    ui::SilentFeedback silent;
    ScriptedEditor editor;
    installFormParamsEditor(&editor);
    PortForm form(silent);
    form.SetParamFiles(QStringLiteral("/nowhere/new.ini"), QStringLiteral("/nowhere/current.ini"));
    form.InitFormInfo();
    EXPECT_TRUE(form.PrepareFrameParams());
    // The first path given to SetParamFiles reaches the editor as globalFile and the second as
    // currentFile. Swapping them would show here.
    EXPECT_EQ(editor.seen, (QStringList{QStringLiteral("/nowhere/new.ini"), QStringLiteral("/nowhere/current.ini"),
                                        u8("Форма порта")}));
    EXPECT_DOUBLE_EQ(editor.defaultWidth, 5.5);
    EXPECT_DOUBLE_EQ(double(form.Params.Widths().Get("ColNameA4PT").GetWidth()), 1.5);
    // The edit reached Params only. DefaultParams still has the registered 5.5, so the two sets
    // must not share their rows.
    EXPECT_DOUBLE_EQ(double(form.DefaultParams.Widths().Get("ColNameA4PT").GetWidth()), 5.5);

    // The editor's answer becomes the result of PrepareFrameParams, so a cancelled dialog gives
    // false.
    editor.answer = false;
    PortForm refused(silent);
    refused.InitFormInfo();
    EXPECT_FALSE(refused.PrepareFrameParams());

    // The installed editor is a local variable of this test, so the pointer must be cleared before
    // the test ends, or later forms would call a destroyed object. With no editor installed the
    // form goes ahead with its registered values.
    installFormParamsEditor(nullptr);
    PortForm unasked(silent);
    unasked.InitFormInfo();
    EXPECT_TRUE(unasked.PrepareFrameParams());
    EXPECT_DOUBLE_EQ(double(unasked.Params.Widths().Get("ColNameA4PT").GetWidth()), 5.5);
}
