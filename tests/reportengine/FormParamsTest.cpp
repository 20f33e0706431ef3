// The named parameters of report forms: the stored text of each kind, the
// font packing, loading (an empty value loads, a missing key keeps the
// default), saving in its order, lookups of missing keys and assignment.

#include "reportengine/CtFrmParameters.h"

#include "support/TestUi.h"
#include "support/Unprivileged.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::u8;

// Checks the parameter classes from the single value up to the whole set. A value is kept as text
// and converted when read, and a font is packed into one number. sampleSet then places such values
// in the four maps of a CtFrmParameters under one section, and the later tests save, load, look up
// and assign that set. Files are compared byte for byte, so key order, number format and line ends
// all count.
TEST(CtFrmParam, StoredTextsAndReaders)
{
    // Numbers are stored in their shortest form: 1.0 becomes "1", and 0.1L gives "0.1" without a
    // tail of rounding digits.
    const struct {
        CtFrmParam param;
        const char* text;
    } cases[] = {
        {CtFrmParam("a", true), "1"},          {CtFrmParam("a", false), "0"}, {CtFrmParam("a", -12), "-12"},
        {CtFrmParam("a", 2.5L), "2.5"},        {CtFrmParam("a", 1.0L), "1"},  {CtFrmParam("a", 0.1L), "0.1"},
        {CtFrmParam("a", "Итого:"), "Итого:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.param.AsText(), QString::fromUtf8(c.text)) << c.text;

    // Text given with a comma reads as 1.25, and afterwards the text itself has a point.
    CtFrmParam p("a", "1,25");
    EXPECT_DOUBLE_EQ(double(p.AsFloat()), 1.25);
    EXPECT_EQ(p.AsText(), QStringLiteral("1.25")) << "the point stays";

    // The flag depends on the text and not on its number: only "0" and empty text are false, so "
    // 0" is true while its integer is 0. AsInt skips leading blanks and stops at the first
    // character that is no digit, so "12abc" gives 12 and "abc" gives 0.
    const struct {
        const char* text;
        bool flag;
        int integer;
    } reads[] = {{"1", true, 1}, {"2", true, 2},      {" 0", true, 0},   {"0", false, 0},
                 {"", false, 0}, {"12abc", true, 12}, {" -3", true, -3}, {"abc", true, 0}};
    for (const auto& r : reads) {
        CtFrmParam q("a", r.text);
        EXPECT_EQ(q.AsBool(), r.flag) << '"' << r.text << '"';
        EXPECT_EQ(q.AsInt(), r.integer) << '"' << r.text << '"';
    }
    CtFrmParam n("a", "abc");
    EXPECT_EQ(n.AsFloat(), 0);
}

TEST(FontCut, PackedIntoOneByte)
{
    // The size takes the low five bits, 0 to 31; bold adds 128, and italic and upper together add
    // 96. Bold at 12 is 128 + 12 = 140, and italic with upper at 10 is 96 + 10 = 106. A size of 40
    // is cut to 31, giving 128 + 31 = 159.
    const struct {
        FontCut font;
        int packed;
    } cases[] = {
        {FontCut(true, false, false, 12), 140}, {FontCut(false, true, true, 10), 106},
        {FontCut(true, false, false, 40), 159}, // the size stops at 31
        {FontCut(false, false, false, -1), 0},  // an unset size packs as 0
        {FontCut(false, false, false, 31), 31}, {FontCut(true, true, true, 0), 224},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.font.Pack(), c.packed) << c.packed;
    // A new FontCut has size -1, meaning unset. Packing loses that: -1 is stored as 0, and
    // unpacking 96 gives size 0, not -1. In the same way 159 comes back as 31, whatever larger
    // size went in.
    FontCut f;
    EXPECT_EQ(f.GetSize(), -1);
    f.Unpack(96);
    EXPECT_EQ(f, FontCut(false, true, true, 0));
    f.Unpack(159);
    EXPECT_EQ(f, FontCut(true, false, false, 31));
}

namespace {

// A set of every kind, in the section "TestForm".
CtFrmParameters sampleSet()
{
    // The keys go in out of alphabetical order, so a save that followed the order of insertion
    // would differ from the golden file. The contents are tied to that file, and the four Params
    // to the count checked in the missing-key test; change them together.
    CtFrmParameters set;
    set.Params().Set("Zeta", CtFrmParam("Zeta", 3));
    set.Params().Set("Alpha", CtFrmParam("Alpha", true));
    set.Params().Set("Text", CtFrmParam("Text", u8("Всего по смете")));
    set.Params().Set("Margin", CtFrmParam("Margin", 1.55L));
    set.Widths().Set("ColName", CtFrmParamRow_Width("ColName", u8("Наименование"), 2.5L, 1));
    set.Widths().Set("ColCode", CtFrmParamRow_Width("ColCode", u8("Шифр"), 0.75L));
    set.Shows().Set("ShowCode", CtFrmParamRow_Show("ShowCode", u8("Шифр"), false));
    set.FontSizes().Set("FontHead",
                        CtFrmParamFont_Size("FontHead", u8("Заголовок"), FontCut(true, false, false, 12), 1));
    set.SetSection("TestForm");
    return set;
}

} // namespace

TEST(CtFrmParameters, SaveWritesEveryMapInKeyOrderAndKeepsTheRestOfTheFile)
{
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // Other sections, a comment and odd spacing: all of it stays.
    const QByteArray other = "; settings\r\n[Main]\r\nBase = G \r\n\r\n[Other]\r\nx=1\r\n";
    ASSERT_TRUE(testing_support::writeFile(ini, other));
    CtFrmParameters set = sampleSet();
    // With false the whole set is written and Names plays no part; with true only the keys marked
    // there are.
    set.Save(ini, false);
    EXPECT_EQ(testing_support::readFile(ini),
              testing_support::readFile(testing_support::sourceDir() +
                                        QStringLiteral("/tests/reportengine/golden/form_params.ini")));
    EXPECT_TRUE(testing_support::readFile(ini).startsWith(other));

    // Read back into a fresh registration with other defaults.
    CtFrmParameters back;
    // The values registered here differ from the saved ones, such as 0 against 3 for Zeta, so a
    // Load that did nothing would fail the checks below.
    back.Params().Set("Zeta", CtFrmParam("Zeta", 0));
    back.Params().Set("Text", CtFrmParam("Text", "x"));
    back.Params().Set("Missing", CtFrmParam("Missing", "default"));
    back.Widths().Set("ColName", CtFrmParamRow_Width("ColName", u8("Наименование"), 9));
    back.Shows().Set("ShowCode", CtFrmParamRow_Show("ShowCode", u8("Шифр"), true));
    back.FontSizes().Set("FontHead", CtFrmParamFont_Size("FontHead", u8("Заголовок"), FontCut(), 1));
    back.SetSection("TestForm");
    back.Load(ini, false);
    EXPECT_EQ(back.Params().Get("Zeta").AsInt(), 3);
    EXPECT_EQ(back.Params().Get("Text").AsText(), u8("Всего по смете"));
    EXPECT_EQ(back.Params().Get("Missing").AsText(), QStringLiteral("default")) << "a missing key keeps its default";
    EXPECT_DOUBLE_EQ(double(back.Widths().Get("ColName").GetWidth()), 2.5);
    EXPECT_FALSE(back.Shows().Get("ShowCode").IsShown());
    EXPECT_EQ(back.FontSizes().Get("FontHead").GetFont(), FontCut(true, false, false, 12));
}

TEST(CtFrmParameters, AnEmptyValueLoadsAndLongValuesReadWhole)
{
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // Long enough that a read through a small fixed buffer would cut it short.
    const QByteArray longValue(2000, 'x');
    ASSERT_TRUE(testing_support::writeFile(ini, "[TestForm]\r\nText=\r\nLong=" + longValue +
                                                    "\r\nColName=2,5\r\n[Elsewhere]\r\nZeta=9\r\n"));
    CtFrmParameters set;
    // The default is not empty, so the check can tell an empty value that was loaded from a key
    // that was skipped.
    set.Params().Set("Text", CtFrmParam("Text", ","));
    set.Params().Set("Long", CtFrmParam("Long", ""));
    set.Params().Set("Zeta", CtFrmParam("Zeta", 3));
    set.Widths().Set("ColName", CtFrmParamRow_Width("ColName", "", 1));
    set.SetSection("TestForm");
    set.Load(ini, false);
    EXPECT_EQ(set.Params().Get("Text").AsText(), QString()) << "the user emptied it";
    EXPECT_EQ(set.Params().Get("Long").AsText().size(), 2000);
    EXPECT_EQ(set.Params().Get("Zeta").AsInt(), 3) << "another section's key";
    EXPECT_DOUBLE_EQ(double(set.Widths().Get("ColName").GetWidth()), 2.5) << "\",\" reads as \".\"";

    // Loading from a file that does not exist is no error: the values stay as they were and no
    // file appears.
    set.Load(dir.file(QStringLiteral("none.ini")), false);
    EXPECT_EQ(set.Params().Get("Zeta").AsInt(), 3);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("none.ini"))));
}

TEST(CtFrmParameters, AFailedWriteThrowsTheParameterError)
{
    // The test needs a write that the file's permissions refuse, and on Unix-like systems root is
    // not held back by them.
    if (testing_support::ranAsUnprivilegedUser())
        return;
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    ASSERT_TRUE(testing_support::writeFile(ini, "[Main]\r\n"));
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup));
    CtFrmParameters set = sampleSet();
    EXPECT_THROW(set.Save(ini, false), CtFrmParam_Error);
    // The failed save must leave the file as it was, neither emptied nor half written.
    EXPECT_EQ(testing_support::readFile(ini), QByteArray("[Main]\r\n"));
    // Gives the write permission back before dir goes out of scope, since Windows does not delete
    // a read-only file.
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(CtFrmParameters, AMissingKeyThrowsAndChangesNothing)
{
    CtFrmParameters set = sampleSet();
    // A plain try block is used because EXPECT_THROW would not give access to the exception, whose
    // key and section are checked as well.
    try {
        set.Params().Get("Nope");
        ADD_FAILURE() << "no throw";
    } catch (const CtFrmParam_NotFound& e) {
        EXPECT_EQ(e.Key(), QStringLiteral("Nope"));
        EXPECT_EQ(e.Section(), QStringLiteral("TestForm"));
    }
    // Get must not add the key it failed to find, as operator[] of std::map would. An added entry
    // would raise the count from 4 and be written by the next save.
    EXPECT_FALSE(set.Params().Contains("Nope"));
    EXPECT_EQ(set.Params().Count(), 4);
    EXPECT_THROW(set.Widths().Get("Nope"), CtFrmParam_NotFound);
    EXPECT_THROW(set.Shows().Get("Nope"), CtFrmParam_NotFound);
    EXPECT_THROW(set.FontSizes().Get("Nope"), CtFrmParam_NotFound);
}

TEST(CtFrmParameters, AssignmentRestoresEveryMapButNotTheNames)
{
    const CtFrmParameters defaults = sampleSet();
    CtFrmParameters live = defaults;
    live.Params().Get("Zeta").SetInt(77);
    // Assignment has to replace the map and not merge into it: Extra is unknown to defaults and
    // must be gone afterwards.
    live.Params().Set("Extra", CtFrmParam("Extra", "1"));
    live.Widths().Get("ColName").SetWidth(9);
    live.Shows().Get("ShowCode").SetShown(true);
    live.FontSizes().Get("FontHead").SetFont(FontCut(false, false, false, 5));
    live.Names().SetValue("Zeta", true);
    // Everything changed above returns to the sample values in one step, the way a dialog can put
    // its defaults back. The marks in Names are the exception: defaults has none, yet the one set
    // on live remains.
    live = defaults;
    EXPECT_EQ(live.Params().Get("Zeta").AsInt(), 3);
    EXPECT_FALSE(live.Params().Contains("Extra"));
    EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColName").GetWidth()), 2.5);
    EXPECT_EQ(live.Widths().Get("ColName").GetFlag(), 1);
    EXPECT_FALSE(live.Shows().Get("ShowCode").IsShown());
    EXPECT_EQ(live.FontSizes().Get("FontHead").GetFont().GetSize(), 12);
    EXPECT_EQ(live.FontSizes().Get("FontHead").GetValue(), 1);
    EXPECT_EQ(live.Names().Count(), 1) << "the named keys stay";
}

TEST(CtFrmParameters, ANamedSaveWritesOnlyTheNamedKeys)
{
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // The ini file is not created first, so Save makes it. This differs from SaveParamsToFile,
    // which answers NoFile for a missing file.
    CtFrmParameters set = sampleSet();
    set.Names().SetValue("ShowCode", true);
    set.Names().SetValue("Zeta", true);
    // A key marked false is left out although the set contains it. "Unknown" is marked true but is
    // in none of the maps; it is passed over without an exception or a line in the file.
    set.Names().SetValue("Alpha", false);
    set.Names().SetValue("Unknown", true);
    set.Save(ini, true);
    // ShowCode stands before Zeta, so a named save does not go through the maps with Params first,
    // as a full save does.
    EXPECT_EQ(testing_support::readFile(ini), QByteArray("[TestForm]\r\nShowCode=0\r\nZeta=3\r\n"));
}

TEST(CtFrmParameters, AFormatsRowsTakeTheFormatAfterTheirKeyAndAnEmptyKeyGivesNone)
{
    CtFrmParameters p;
    // The stored key is the given key with the format appended: "01_EI_Show" and "A4LS" make
    // "01_EI_ShowA4LS". KeyHasFormat relies on this ending.
    p.SetShow("01_EI_Show", u8("Единица измерения"), true, QStringLiteral("A4LS"));
    p.SetWidth("02_Naim", u8("Наименование"), 4.5L, QStringLiteral("A3PT"), 1);
    // Without the check for an empty key this would be stored under the bare "A4PT", which
    // KeyHasFormat accepts, and the list of that format would gain a nameless row.
    p.SetShow("", u8("Без ключа"), true, QStringLiteral("A4PT"));
    p.SetWidth("", u8("Без ключа"), 1.0L, QStringLiteral("A4PT"));
    // The counts show that the rows with empty keys were dropped. ASSERT stops the test here,
    // since Get further down would throw on a missing row.
    ASSERT_EQ(p.Shows().Count(), 1u);
    ASSERT_EQ(p.Widths().Count(), 1u);
    ASSERT_TRUE(p.Shows().Contains("01_EI_ShowA4LS"));
    EXPECT_TRUE(p.Shows().Get("01_EI_ShowA4LS").IsShown());
    EXPECT_EQ(p.Shows().Get("01_EI_ShowA4LS").GetCaption(), u8("Единица измерения"));
    ASSERT_TRUE(p.Widths().Contains("02_NaimA3PT"));
    EXPECT_EQ(p.Widths().Get("02_NaimA3PT").GetWidth(), 4.5L);
    EXPECT_EQ(p.Widths().Get("02_NaimA3PT").GetFlag(), 1);
}
