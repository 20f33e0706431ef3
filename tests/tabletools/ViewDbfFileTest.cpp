// "Просмотр файлов dBASE" without its window, on demo base G: the searches of
// a column (either code page, forward from the current row, never wrapping)
// and of a typed code, the display code of a row, and the fill of the key
// fields from a column of typed codes in a planted file outside the base
// (whole or not at all) and inside it (one undo step). Key bytes are those
// of the table of printable codes in docs/FORMATS.md.

#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/PlantedDbf.h"
#include "tabletools/TViewDbfFile.h"

#include <gtest/gtest.h>

namespace {

using namespace planted;
using testing_support::readFile;
using testing_support::u8;

// Tests get a path in a temporary directory apart from the demo base. SetUp only names the file:
// nothing exists there until a test plants it, so each test chooses its own records.
class ViewDbfFile : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        outside = outsideDir.file(QStringLiteral("planted.dbf"));
    }
    testing_support::TempDir outsideDir;
    QString outside;
};

} // namespace

TEST_F(ViewDbfFile, AColumnIsSearchedForwardInTheCodePageShown)
{
    // Rows count from 0. Row 0 and row 2 hold the same word, first as OEM bytes and then as 1251
    // bytes, so a hit shows which code page the search read the column in.
    plant(outside, {{kBlankKey, "", CodePage::toOem(u8("Бетон"))},
                    {kBlankKey, "", CodePage::toOem(u8("Кирпич"))},
                    {kBlankKey, "", CodePage::toAnsi(u8("Бетон"))},
                    {kBlankKey, "", "sand"}});
    grid::TableModel rows;
    rows.Open(outside);
    // current is the row the search starts after, so -1 lets row 0 match; found is the row
    // expected, or -1 for none. Traced for "Бетон" in Win from row 0: row 1 holds other text, row
    // 2 has the word in 1251, so the answer is 2. The same search in OEM gives -1, because row 0
    // is passed over and the bytes of row 2 read as something else.
    const struct {
        const char* name;
        const char* field;
        const char* text;
        bool oem;
        int current;
        int found;
    } cases[] = {
        {"OEM text from the first row", "NAME", "Бетон", true, -1, 0},
        {"the current row is never a match", "NAME", "Бетон", true, 0, -1},
        {"the same word stored in 1251 is found in Win", "NAME", "Бетон", false, 0, 2},
        {"Win does not find the OEM word", "NAME", "Кирпич", false, -1, -1},
        {"a part of the text", "NAME", "ирп", true, 0, 1},
        {"letter case counts", "NAME", "бетон", true, -1, -1},
        {"an empty text never matches", "NAME", "", true, -1, -1},
        {"only above the current row: no wrap", "NAME", "sand", true, 3, -1},
        {"a field the file lacks", "NOPE", "sand", true, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TViewDbfFile::FindInColumn(rows, QString::fromLatin1(c.field), u8(c.text), c.oem, c.current),
                  c.found);
    }
}

TEST_F(ViewDbfFile, ACodeIsSearchedInTheKeyFieldsAndABadCodeGetsItsBox)
{
    // The same key stands in rows 0 and 2, so the search from row 0 has to pass its own row and
    // land on 2.
    plant(outside, {{kZ1000, "", ""}, {kE01, "", ""}, {kZ1000, "", ""}});
    grid::TableModel rows;
    rows.Open(outside);
    const TViewDbfFile viewer(*form);
    EXPECT_EQ(viewer.FindByKod(rows, u8("З1000-0001"), -1, "V"), 0);
    EXPECT_EQ(viewer.FindByKod(rows, u8("З1000-0001"), 0, "V"), 2);
    EXPECT_EQ(viewer.FindByKod(rows, u8(" Е01-01-001-01 "), 0, "V"), 1) << "the text is trimmed";
    EXPECT_EQ(viewer.FindByKod(rows, u8("З1000-0002"), -1, "V"), -1) << "a good code not in the file";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // Text that is no code is told apart from a good code the file lacks: the latter gives -1 and
    // no box, the former kBadKod and a box captioned with the last argument. Blanks alone count as
    // bad too.
    for (const char* bad : {"abc", "", "   "}) {
        SCOPED_TRACE(bad);
        ui.messages.expect(u8("Неверный код"));
        EXPECT_EQ(viewer.FindByKod(rows, u8(bad), -1, "V"), TViewDbfFile::kBadKod);
        EXPECT_EQ(ui.messages.shown().back().caption, "V");
    }
}

TEST_F(ViewDbfFile, TheDisplayCodeNeedsAllFourKeyFields)
{
    plant(outside, {{kE01, "", ""}});
    const QString noKey = outsideDir.file(QStringLiteral("nokey.dbf"));
    plant(noKey, {{kE01, "", ""}}, false);
    const TViewDbfFile viewer(*form);
    // The expected code doubles as the flag: an empty one means the file lacks the key fields. It
    // is written QString() so that both pairs have one type, which a braced list in a range-for
    // needs.
    for (const auto& [path, code] : {std::pair{outside, u8("Е01-01-001-01")}, std::pair{noKey, QString()}}) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.First();
        EXPECT_EQ(TViewDbfFile::HasPositionKey(t.FieldDefs()), !code.isEmpty());
        EXPECT_EQ(viewer.DisplayCode(t), code);
    }
}

TEST_F(ViewDbfFile, TheFillWritesTheGoodCodesAndNamesEachBadOne)
{
    // The fill takes record numbers counted from 1, unlike the rows of the searches. {1, 2, 3}
    // therefore leaves out the fourth record, whose good code must stay unused and its key blank.
    plant(outside, {{kBlankKey, CodePage::toOem(u8("З1000-0001")), "a"},
                    {kBlankKey, "nonsense", "b"},
                    {kBlankKey, CodePage::toOem(u8("Е01-01-001-01")), "c"},
                    {kBlankKey, CodePage::toOem(u8("Е01-01-001-01")), "not chosen"}});
    ui.messages.expect(u8("Заполнить поля TIP, SBOR, TABL, POZ в файле ") + outside + u'?', ui::MsgResult::Yes);
    ui.messages.expect(u8("Некорректный код: \"nonsense\""));
    // A bad code does not stop the fill or turn its result false: record 2 gets a box and keeps
    // its blank key, and record 3 is still filled.
    EXPECT_TRUE(TViewDbfFile(*form).FillFieldTSTP(outside, QStringLiteral("KOD"), {1, 2, 3}, true, "V"));
    EXPECT_EQ(keysOf(outside), (QList<QByteArray>{kZ1000, kBlankKey, kE01, kBlankKey}));
    EXPECT_EQ(ui.messages.shown().size(), 2);
    EXPECT_TRUE(QDir(outsideDir.path()).entryList(QDir::Files | QDir::Hidden).size() <= 2)
        << "no work copy left beside the file";

    // A code stored in 1251 reads right only in Win. Read as OEM, its letter З
    // (0xC7 in 1251) is the OEM letter 0xC7, which the library takes as
    // another resource letter.
    const QString win = outsideDir.file(QStringLiteral("win.dbf"));
    plant(win, {{kBlankKey, CodePage::toAnsi(u8("З1000-0001")), ""}});
    ui.messages.expect(u8("Заполнить поля"), ui::MsgResult::Yes);
    EXPECT_TRUE(TViewDbfFile(*form).FillFieldTSTP(win, QStringLiteral("KOD"), {1}, true, "V"));
    // Digits have the same bytes in both code pages, so the misread code differs from kZ1000 in
    // its first byte alone. No box warns of it, as the result is still a code the library accepts.
    EXPECT_EQ(keysOf(win), QList<QByteArray>{QByteArray("\xC7") + kZ1000.mid(1)});
    ui.messages.expect(u8("Заполнить поля"), ui::MsgResult::Yes);
    // This second fill runs over the key the first one wrote, which shows that fields already
    // filled are replaced.
    EXPECT_TRUE(TViewDbfFile(*form).FillFieldTSTP(win, QStringLiteral("KOD"), {1}, false, "V"));
    EXPECT_EQ(keysOf(win), QList<QByteArray>{kZ1000});
}

TEST_F(ViewDbfFile, NoWritesNothingAndAFailureHalfWayLeavesTheFileAsItWas)
{
    QList<PlantedRow> rows;
    // Codes alternate from index 0: even indexes get Е01-01-001-01, odd ones З1000-0001. Index 39,
    // the last, therefore ends with kZ1000, which the final check relies on.
    for (int i = 0; i < 40; ++i)
        rows << PlantedRow{kBlankKey, CodePage::toOem(u8(i % 2 ? "З1000-0001" : "Е01-01-001-01")), ""};
    plant(outside, rows);
    const QByteArray before = readFile(outside);
    std::vector<quint32> all;
    for (quint32 r = 1; r <= 40; ++r)
        all.push_back(r);
    ui.messages.expect(u8("Заполнить поля"), ui::MsgResult::No);
    EXPECT_FALSE(TViewDbfFile(*form).FillFieldTSTP(outside, QStringLiteral("KOD"), all, true, "V"));
    EXPECT_EQ(readFile(outside), before);

    // Boxes not announced beforehand are accepted from here on, since an attempt that fails may
    // report it in its own words.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{outside, readFile(outside)}};
        },
        [&] {
            // The question is asked anew in each attempt and an expected answer serves one
            // question, so the Yes is queued inside the lambda.
            ui.messages.expect(u8("Заполнить поля"), ui::MsgResult::Yes);
            return TViewDbfFile(*form).FillFieldTSTP(outside, QStringLiteral("KOD"), all, true, "V");
        });
    // The first and last records both carry their keys, so the fill did get through the whole file
    // in the end.
    EXPECT_EQ(keysOf(outside).at(0), kE01);
    EXPECT_EQ(keysOf(outside).at(39), kZ1000);
}

TEST_F(ViewDbfFile, AFileOfTheBaseIsFilledAsOneUndoStep)
{
    // The file name is joined without a separator, so the resolved path has to end with one.
    const QString inside = StoredPath::resolve(part<MainWindowState>().Install.PathNB) + QStringLiteral("planted.dbf");
    plant(inside, {{kBlankKey, CodePage::toOem(u8("Е01-01-001-01")), ""}});
    // Read after planting, so the undo must bring back the file with its blank key, not remove it.
    const QByteArray before = readFile(inside);
    ui.messages.expect(u8("Заполнить поля"), ui::MsgResult::Yes);
    EXPECT_TRUE(TViewDbfFile(*form).FillFieldTSTP(inside, QStringLiteral("KOD"), {1}, true, "V"));
    EXPECT_EQ(keysOf(inside), QList<QByteArray>{kE01});
    EXPECT_EQ(view.texts.value("UndoItem1"), u8("Отменить: Заполнить поля TSTP"));
    // One click has to restore every byte, which holds only if the whole fill was recorded as a
    // single step.
    undo->UndoItem1Click();
    EXPECT_EQ(readFile(inside), before);
}
