// The brand books of demo base G's fragment SPC\Основной\ (two
// groups, three brands, names of one and two rows, three price rows). The
// expected bytes are worked by hand: a code is its digits blank-padded on the
// left to twice the width, two a byte, blank = nibble 1, digit d = 5 + d; so
// key 1 of METKA (4 bytes) is 11 11 11 16, group 2 of KOD_GRP (3) 11 11 17.
// Records are read from the files by offsets worked from the layouts, not
// through the table engine.

#include "references/brands/FragmentBooks.h"
#include "references/brands/BrandBookDialogs.h"
#include "references/brands/FragmentChoosers.h"
#include "references/brands/FragmentFolders.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"

#include "ground/CopyPasteState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "tools/BaseGenerator.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace books_test {

// Field offsets in a record (after the deleted flag), from the layouts.
// sp_o: KOD_GRP 3, METKA 4, KOD_POS 30, MARKA 50, K_MARKA 10, MASSA 12, T_KG 1, KEI 2, ...
// sp_n: METKA 4, ROST 1, NAIM 60.  sp_z: METKA 4, KOD_ZAV 3, C5_O 15, ...
// The OKP name of 0971100001: its 100 characters in okp_0.dbf, then row 1 of okp_n.dbf.
const QString kContinuedOkpName = QStringLiteral("Прокат листовой горячекатаный из углеродистой стали обыкновенного "
                                                 "качества и из низколегированной стали толщиной от 4 до 160 мм");

struct Slice {
    int at, width;
};
constexpr Slice kOGrp{1, 3}, kOMetka{4, 4}, kOMarka{38, 50}, kOKMarka{88, 10}, kOTKg{110, 1}, kOKei{111, 2};
constexpr Slice kNMetka{1, 4}, kNRost{5, 1}, kNNaim{6, 60};
constexpr Slice kZMetka{1, 4}, kZZav{5, 3};

// The live records of a dBASE file, read from its header by hand.
QList<QByteArray> records(const QString& path)
{
    const QByteArray f = readFile(path);
    const auto u16 = [&](int at) { return int(quint8(f[at])) | int(quint8(f[at + 1])) << 8; };
    const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    const int count = u32(4), header = u16(8), length = u16(10);
    QList<QByteArray> out;
    for (int i = 0; i < count; ++i) {
        const QByteArray r = f.mid(header + i * length, length);
        if (r.startsWith(' '))
            out.append(r);
    }
    return out;
}
QByteArray at(const QByteArray& record, Slice s)
{
    return record.mid(s.at, s.width);
}
QByteArray key(int n)
{
    return QByteArray("\x11\x11\x11", 3) + char(0x15 + n); // n < 10
}
QByteArray group(int n)
{
    return QByteArray("\x11\x11", 2) + char(0x15 + n);
}
QByteArray oem(const char* utf8, int width)
{
    return CodePage::toOem(QString::fromUtf8(utf8)).leftJustified(width, ' ');
}
// The rows of a table whose slice holds the bytes.
int countWith(const QList<QByteArray>& rows, Slice s, const QByteArray& bytes)
{
    int n = 0;
    for (const QByteArray& r : rows)
        n += at(r, s) == bytes;
    return n;
}

class FragmentBooksTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = false;
        open('G');
        base = root + QStringLiteral("/NB/DEMO_G/");
        spc = base + QStringLiteral("SPC/");
        set = spc + QStringLiteral("Основной/");
        ini = root + QStringLiteral("/kalmora.ini");
    }
    std::unique_ptr<FragmentBooks> window(const QString& folder = {})
    {
        auto w = std::make_unique<FragmentBooks>(*form, FragmentParams{base, QStringLiteral("G"),
                                                                       root + QStringLiteral("/NB/"),
                                                                       folder.isEmpty() ? set : folder, ini});
        return w;
    }
    std::unique_ptr<FragmentBooks> opened(const QString& folder = {})
    {
        auto w = window(folder);
        EXPECT_TRUE(w->Open());
        return w;
    }
    QStringList marki(FragmentBooks& w)
    {
        QStringList out;
        dbf::Table& t = *w.Marki();
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName("MARKA").AsText().trimmed();
        return out;
    }
    FileBytes three(const QString& folder = {})
    {
        const QString f = folder.isEmpty() ? set : folder;
        FileBytes out;
        for (const char* name : {"sp_o.dbf", "sp_n.dbf", "sp_z.dbf"})
            out[QString::fromLatin1(name)] = readFile(f + QLatin1String(name));
        return out;
    }
    QString base, spc, set, ini;
};

TEST_F(FragmentBooksTest, AFragmentLackingAFileIsRefusedWithTheListOfNine)
{
    ASSERT_TRUE(QFile::remove(set + QStringLiteral("zavod.dbf")));
    ui.messages.expect(QStringLiteral("\nнет одного или нескольких файлов:\n"
                                      "gorod.dbf\ngost.dbf\nsp_g.dbf\nsp_n.dbf\nsp_o.dbf\nsp_z.dbf\nzavod.dbf\n"
                                      "okp_0.dbf\nokp_n.dbf\n"));
    EXPECT_FALSE(window()->Open());
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(FragmentBooksTest, TheViewFollowsTheGroupTheOrderAndTheGroupSwitch)
{
    auto w = opened();
    const struct {
        bool showGroup, byMarka;
        int group; // row of sp_g, 1-based
        QStringList marki;
    } cases[] = {
        {true, true, 1, {QStringLiteral("09Г2С"), QStringLiteral("Ст3сп")}},  // OEM "0" sorts before "С"
        {true, false, 1, {QStringLiteral("Ст3сп"), QStringLiteral("09Г2С")}}, // positions 1.1, 1.2
        {true, true, 2, {QStringLiteral("Ду50")}},
        {false, true, 1, {QStringLiteral("09Г2С"), QStringLiteral("Ду50"), QStringLiteral("Ст3сп")}},
        {false, false, 2, {QStringLiteral("Ст3сп"), QStringLiteral("09Г2С"), QStringLiteral("Ду50")}},
    };
    for (const auto& c : cases) {
        w->Groups()->First();
        w->Groups()->MoveBy(c.group - 1);
        w->SetShowGroup(c.showGroup);
        w->SetSortMarka(c.byMarka);
        EXPECT_EQ(marki(*w), c.marki) << c.showGroup << c.byMarka << c.group;
        EXPECT_EQ(w->MarkaCount(), c.marki.size());
    }
    EXPECT_EQ(w->GetGroupCode().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(w->GetGroupName(), QStringLiteral("Трубы стальные"));
    w->Marki()->First(); // Ст3сп of group 1, groups hidden
    EXPECT_EQ(w->GroupStatusText(), QStringLiteral(" Группа: 1 \"Металлопрокат\""));
    EXPECT_EQ(w->GetGroupCode().trimmed(), QStringLiteral("1")) << "the groups table stands on the brand's group";
    ASSERT_TRUE(w->ClearCodeField("KOD_GRP"));
    EXPECT_EQ(w->GroupStatusText(), QStringLiteral(" Нет группы."));
    ASSERT_TRUE(w->SetFieldBytes("KOD_GRP", QByteArray("\x11\x11\x16", 3)));
    w->Close();
    auto again = opened();
    EXPECT_FALSE(again->ShowGroup());
    EXPECT_FALSE(again->SortMarka());
    EXPECT_EQ(again->Marki()->IndexName(), QStringLiteral("KODPOS_IND"));
}

TEST_F(FragmentBooksTest, DisplayTextsOfStoredCodes)
{
    auto w = opened();
    // OKP 0971100001 is continued by row 1 of okp_n.dbf; 0971100002 is whole.
    EXPECT_EQ(w->GetOKPName(FragmentBooks::PackCode(QStringLiteral("0971100001"), 5)), kContinuedOkpName);
    EXPECT_EQ(w->GetOKPName(FragmentBooks::PackCode(QStringLiteral("0971100002"), 5)),
              QStringLiteral("Уголки стальные"));
    EXPECT_EQ(w->GetOKPName(FragmentBooks::PackCode(QStringLiteral("0971100009"), 5)), QString());
    EXPECT_EQ(w->GetGOSTName(QByteArray("\x11\x11\x17", 3)),
              QStringLiteral("ГОСТ 8509-93 Уголки стальные горячекатаные равнополочные"));
    EXPECT_EQ(FragmentBooks::UnpackCode(QByteArray("\x11\x11\x17", 3), 3), QStringLiteral("     2"));
    QString price;
    EXPECT_EQ(w->CountPrices(key(1), price), 2);
    EXPECT_EQ(price, QStringLiteral("52000.00"));
    EXPECT_EQ(w->CountPrices(key(3), price), 0);
    EXPECT_EQ(price, QString());
}

TEST_F(FragmentBooksTest, NamesAreReadAndWrittenInSlicesOfTheFieldWidth)
{
    auto w = opened();
    // Row А fills the 60 characters of NAIM and ends inside a word: no blank
    // between the rows; row Б is shorter: one blank after it.
    EXPECT_EQ(w->LoadMarkaName(key(1)),
              QStringLiteral("Сталь листовая горячекатаная толщиной 4 мм, марка стали Ст3сп, ширина листа 1500 мм "));
    ASSERT_TRUE(w->GotoMetka(key(2)));
    const QString sixty = QString(60, u'ж');
    ASSERT_TRUE(
        w->SaveMarkaName(QStringLiteral("  ") + sixty + QStringLiteral("\r\n") + sixty + QStringLiteral("abc ")));
    const QList<QByteArray> rows = records(set + QStringLiteral("sp_n.dbf"));
    QList<QByteArray> mine;
    for (const QByteArray& r : rows)
        if (at(r, kNMetka) == key(2))
            mine << r;
    ASSERT_EQ(mine.size(), 3);
    EXPECT_EQ(at(mine[0], kNRost), CodePage::toOem(u"А"));
    EXPECT_EQ(at(mine[1], kNRost), CodePage::toOem(u"Б"));
    EXPECT_EQ(at(mine[2], kNRost), CodePage::toOem(u"В"));
    EXPECT_EQ(at(mine[1], kNNaim), CodePage::toOem(sixty));
    EXPECT_EQ(at(mine[2], kNNaim), oem("abc", 60));
    EXPECT_EQ(countWith(rows, kNMetka, key(1)), 2) << "the other brand's rows stay";
    EXPECT_EQ(w->LoadMarkaName(key(2)), sixty + sixty + QStringLiteral("abc "));

    // 64 rows are the most: 64 * 60 + 1 characters are refused, nothing written.
    const QByteArray before = readFile(set + QStringLiteral("sp_n.dbf"));
    ui.messages.expect(QStringLiteral("длиннее 64 строк"));
    EXPECT_FALSE(w->SaveMarkaName(QString(64 * 60 + 1, u'я')));
    EXPECT_EQ(readFile(set + QStringLiteral("sp_n.dbf")), before);
    EXPECT_TRUE(w->SaveMarkaName(QString(64 * 60, u'я')));
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_n.dbf")), kNMetka, key(2)), 64);
}

TEST_F(FragmentBooksTest, ANewBrandTakesTheLowestFreeKeyAndKeysRiseWhileTheWindowIsOpen)
{
    auto w = opened();
    ASSERT_TRUE(w->InsertMarka(QStringLiteral("Новая")));
    QList<QByteArray> rows = records(set + QStringLiteral("sp_o.dbf"));
    ASSERT_EQ(rows.size(), 4);
    const QByteArray& r = rows.back();
    EXPECT_EQ(at(r, kOMetka), key(4)) << "keys 1..3 are in use";
    EXPECT_EQ(at(r, kOGrp), group(1)) << "the current group";
    EXPECT_EQ(at(r, kOMarka), oem("Новая", 50));
    EXPECT_EQ(at(r, kOKMarka), oem("1.0", 10));
    EXPECT_EQ(at(r, kOKei), QByteArray("! ")) << "no unit of the empty name";
    EXPECT_EQ(at(r, Slice{131, 10}), QByteArray(9, '\x11').prepend(' ')) << "TIP blank, SBOR TABL POZ empty codes";
    EXPECT_EQ(w->Marki()->FieldByName("MARKA").AsText().trimmed(), QStringLiteral("Новая"))
        << "the new brand is current";

    ASSERT_TRUE(w->DeleteMarki({key(1)}, false));
    ASSERT_TRUE(w->InsertMarka(QStringLiteral("Ещё")));
    rows = records(set + QStringLiteral("sp_o.dbf"));
    EXPECT_EQ(at(rows.back(), kOMetka), key(5)) << "key 1 is free again, but keys rise while the window is open";
    w->Close();
    auto again = opened();
    again->SetShowGroup(false);
    ASSERT_TRUE(again->InsertMarka(QStringLiteral("Третья")));
    EXPECT_EQ(at(records(set + QStringLiteral("sp_o.dbf")).back(), kOMetka), key(1)) << "a new opening starts at 1";
    EXPECT_EQ(at(records(set + QStringLiteral("sp_o.dbf")).back(), kOGrp), QByteArray(3, '\x11'))
        << "groups hidden: the empty group code";
}

TEST_F(FragmentBooksTest, InPlaceEditsStoreTheTextAndTheMassUnit)
{
    auto w = opened();
    ASSERT_TRUE(w->GotoMetka(key(2)));
    const struct {
        const char* field;
        const char* typed;
        Slice slice;
        QByteArray stored;
    } cases[] = {
        {"MARKA", "Ст20", kOMarka, oem("Ст20", 50)},
        {"K_MARKA", "1.15", kOKMarka, oem("1.15", 10)},
        {"T_KG", "т", kOTKg, "*"},
        {"T_KG", "кг", kOTKg, " "},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(w->SetFieldText(c.field, QString::fromUtf8(c.typed))) << c.field;
        QByteArray row;
        for (const QByteArray& r : records(set + QStringLiteral("sp_o.dbf")))
            if (at(r, kOMetka) == key(2))
                row = r;
        EXPECT_EQ(at(row, c.slice), c.stored) << c.field << " " << c.typed;
        EXPECT_EQ(w->Marki()->FieldByName("METKA").AsString(), key(2)) << "the edited brand stays current";
    }
    ASSERT_TRUE(w->ClearCodeField("KOD_GOST"));
    EXPECT_EQ(w->Marki()->FieldByName("KOD_GOST").AsString(), QByteArray(3, '\x11'));
}

TEST_F(FragmentBooksTest, ADeleteTakesTheNameAndPriceRowsWithTheBrandAllOrNothing)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    failEachWrite([&] { return three(); },
                  [&] {
                      auto w = opened();
                      return w->GotoMetka(key(1)) && w->DeleteMarki({}, false);
                  });
    const FileBytes after = three();
    const QList<QByteArray> o = records(set + QStringLiteral("sp_o.dbf"));
    EXPECT_EQ(o.size(), 2);
    EXPECT_EQ(countWith(o, kOMetka, key(1)), 0);
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_n.dbf")), kNMetka, key(1)), 0);
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_n.dbf")), kNMetka, key(2)), 1);
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_z.dbf")), kZMetka, key(1)), 0);
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_z.dbf")), kZMetka, key(2)), 1);
}

TEST_F(FragmentBooksTest, APasteIsAllOrNothing)
{
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([&] { return three(); },
                  [&] {
                      auto w = opened();
                      w->CopyMarki({key(1)});
                      return w->PasteMarki();
                  });
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_n.dbf")), kNMetka, key(4)), 2);
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_z.dbf")), kZMetka, key(4)), 2);
}

TEST_F(FragmentBooksTest, TheDeleteQuestionNamesTheBrandAndNoKeepsEverything)
{
    auto w = opened();
    ASSERT_TRUE(w->GotoMetka(key(1)));
    const FileBytes before = three();
    ui.messages.expect(QStringLiteral("Удалить марку: Ст3сп?"), ui::MsgResult::No);
    EXPECT_FALSE(w->DeleteMarki({}));
    EXPECT_EQ(three(), before);
    ui.messages.expect(QStringLiteral("Удалить выбранные марки?"), ui::MsgResult::Yes);
    EXPECT_TRUE(w->DeleteMarki({key(1), key(2)}));
    EXPECT_EQ(records(set + QStringLiteral("sp_o.dbf")).size(), 1);
}

TEST_F(FragmentBooksTest, PastedBrandsGetNewKeysWithCopiesOfTheirRows)
{
    auto w = opened();
    w->CopyMarki({key(1)});
    w->Groups()->Last(); // group 2
    w->SetMarkaRange();
    ASSERT_TRUE(w->PasteMarki());
    ASSERT_TRUE(w->PasteMarki()) << "the clipboard stays filled";
    const QList<QByteArray> o = records(set + QStringLiteral("sp_o.dbf"));
    ASSERT_EQ(o.size(), 5);
    const QList<QByteArray> n = records(set + QStringLiteral("sp_n.dbf"));
    const QList<QByteArray> z = records(set + QStringLiteral("sp_z.dbf"));
    for (int k : {4, 5}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(countWith(o, kOMetka, key(k)), 1);
        for (const QByteArray& r : o)
            if (at(r, kOMetka) == key(k)) {
                EXPECT_EQ(at(r, kOGrp), group(2)) << "the group shown";
                EXPECT_EQ(at(r, kOMarka), oem("Ст3сп", 50));
            }
        EXPECT_EQ(countWith(n, kNMetka, key(k)), 2);
        EXPECT_EQ(countWith(z, kZMetka, key(k)), 2);
    }
    EXPECT_EQ(countWith(z, kZMetka, key(1)), 2) << "the source keeps its rows";
    // The factories of the copied price rows: 1 and 2, as the source's.
    int second = 0;
    for (const QByteArray& r : z)
        second += at(r, kZMetka) == key(4) && at(r, kZZav) == group(2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w->Marki()->FieldByName("METKA").AsString(), key(5)) << "the brand pasted last is current";
    EXPECT_EQ(w->LoadMarkaName(key(4)), w->LoadMarkaName(key(1)));
}

TEST_F(FragmentBooksTest, APasteIntoAnotherFragmentAndACutWhileGroupsAreHidden)
{
    ASSERT_TRUE(FragmentFolders::CreateFolder(spc, QStringLiteral("Второй"), QStringLiteral("Основной")));
    const QString other = spc + QStringLiteral("Второй/");
    auto w = opened();
    w->SetShowGroup(false);
    ASSERT_TRUE(w->CutMarki({key(2), key(3)}));
    EXPECT_EQ(records(set + QStringLiteral("sp_o.dbf")).size(), 1);
    EXPECT_EQ(countWith(records(set + QStringLiteral("sp_z.dbf")), kZMetka, key(2)), 0);
    auto second = opened(other);
    second->SetShowGroup(false);
    second->SetClipboard(w->Clipboard());
    ASSERT_TRUE(second->PasteMarki());
    const QList<QByteArray> o = records(other + QStringLiteral("sp_o.dbf"));
    ASSERT_EQ(o.size(), 5);
    // Groups hidden: each brand keeps its stored group.
    EXPECT_EQ(at(o[3], kOMetka), key(4));
    EXPECT_EQ(at(o[3], kOGrp), group(1));
    EXPECT_EQ(at(o[4], kOMetka), key(5));
    EXPECT_EQ(at(o[4], kOGrp), group(2));
    EXPECT_EQ(countWith(records(other + QStringLiteral("sp_n.dbf")), kNMetka, key(4)), 1);
    EXPECT_EQ(countWith(records(other + QStringLiteral("sp_z.dbf")), kZMetka, key(4)), 1);
    EXPECT_EQ(countWith(records(other + QStringLiteral("sp_z.dbf")), kZMetka, key(5)), 0);
}

TEST_F(FragmentBooksTest, EachWriteIsOneUndoStep)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    ui.messages.onUnexpected = [](const QString&) {};
    const FileBytes start = three();
    {
        auto w = opened();
        ASSERT_TRUE(w->GotoMetka(key(1)));
        w->CopyMarki({});
        ASSERT_TRUE(w->PasteMarki());
        w->Close();
    }
    const FileBytes pasted = three();
    ASSERT_NE(pasted, start);
    {
        auto w = opened();
        ASSERT_TRUE(w->DeleteMarki({key(1), key(2)}, false));
        w->Close();
    }
    const FileBytes deleted = three();
    ASSERT_NE(deleted, pasted);
    // An add, an edit in place and a name: a step each.
    std::vector<FileBytes> after;
    {
        auto w = opened();
        ASSERT_TRUE(w->InsertMarka(QStringLiteral("Новая")));
        after.push_back(three());
        ASSERT_TRUE(w->SetFieldText("MASSA", QStringLiteral("2.5")));
        after.push_back(three());
        ASSERT_TRUE(w->SaveMarkaName(QStringLiteral("Имя новой марки")));
        w->Close();
    }
    undo.UndoItem1Click();
    EXPECT_EQ(three(), after[1]) << "the name taken back";
    undo.UndoItem1Click();
    EXPECT_EQ(three(), after[0]) << "the edit taken back";
    undo.UndoItem1Click();
    EXPECT_EQ(three(), deleted) << "the add taken back";
    undo.UndoItem1Click();
    EXPECT_EQ(three(), pasted) << "the delete taken back";
    undo.UndoItem1Click();
    EXPECT_EQ(three(), start) << "the paste taken back";
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(FragmentBooksTest, FragmentFoldersAreMadeCopiedAndDeletedByPlainNamesOnly)
{
    basegen::writeTemplates(root + QStringLiteral("/bin"));
    EXPECT_EQ(FragmentFolders::FillFolderList(spc), QStringList{QStringLiteral("Основной")});
    for (const char* refused : {"a/b", "..", "", "x\\y", "."}) {
        ui.messages.expect(QString());
        EXPECT_FALSE(FragmentFolders::CreateFolder(spc, QString::fromUtf8(refused), {})) << refused;
    }
    EXPECT_FALSE(QFileInfo::exists(spc + QStringLiteral("a"))) << "nothing made";
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("x"))) << "nothing made";
    ui.messages.expect(QStringLiteral(" уже существует!"));
    EXPECT_FALSE(FragmentFolders::CreateFolder(spc, QStringLiteral("Основной"), {}));

    ASSERT_TRUE(FragmentFolders::CreateFolder(spc, QStringLiteral("Пустой"), {}));
    QStringList files = QDir(spc + QStringLiteral("Пустой")).entryList(QDir::Files, QDir::Name);
    QStringList nine = FragmentBooks::kFiles;
    nine.sort();
    EXPECT_EQ(files, nine) << "every template file";
    {
        auto w = opened(spc + QStringLiteral("Пустой/"));
        EXPECT_EQ(w->MarkaCount(), 0);
    }
    QDir().mkpath(set + QStringLiteral("sub"));
    ASSERT_TRUE(FragmentFolders::CreateFolder(spc, QStringLiteral("Копия"), QStringLiteral("Основной")));
    EXPECT_EQ(readFile(spc + QStringLiteral("Копия/sp_o.dbf")), readFile(set + QStringLiteral("sp_o.dbf")));
    EXPECT_FALSE(QFileInfo::exists(spc + QStringLiteral("Копия/sub"))) << "files only";
    EXPECT_EQ(FragmentFolders::FillFolderList(spc),
              (QStringList{QStringLiteral("Копия"), QStringLiteral("Основной"), QStringLiteral("Пустой")}));

    ui.messages.expect(QStringLiteral("Удалить папку: \"Копия\"?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("без возможности восстановления?"), ui::MsgResult::No);
    EXPECT_FALSE(FragmentFolders::DeleteFolder(spc, QStringLiteral("Копия")));
    EXPECT_TRUE(QFileInfo::exists(spc + QStringLiteral("Копия/sp_o.dbf")));
    EXPECT_FALSE(FragmentFolders::DeleteFolder(spc, QStringLiteral(".."))) << "no question, nothing removed";
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("nb.ini")));
    ui.messages.expect(QStringLiteral("Удалить папку"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("без возможности"), ui::MsgResult::Yes);
    EXPECT_TRUE(FragmentFolders::DeleteFolder(spc, QStringLiteral("Копия")));
    EXPECT_FALSE(QFileInfo::exists(spc + QStringLiteral("Копия")));
    EXPECT_EQ(ui.messages.pending(), 0);
}

// Choosers that move the main window's record of the open base, its
// collection and region as the real ones do, and answer a position, or throw
// from the step named.
class ScriptedChoosers : public BrandBookDialogs {
public:
    enum class Fail { None, Base, Positions };
    ScriptedChoosers(TForm1& form, basegen::Collection c, PositionKey answer, Fail fail)
        : m_form(form), m_collection(std::move(c)), m_answer(std::move(answer)), m_fail(fail)
    {
    }
    // What the base chooser writes: another base of kind M.
    static MainWindowState::stInstall other()
    {
        MainWindowState::stInstall in;
        in.TipNB = QStringLiteral("M");
        in.PathNB = QStringLiteral("C:\\NB\\OTHER_M\\");
        in.PathDop = QStringLiteral("C:\\NB\\");
        in.NameNB = QStringLiteral("Другая база");
        in.RowBookmark = 5;
        return in;
    }
    int runSelectNormBase() override
    {
        ++bases;
        PartOf<MainWindowState>(m_form).Install = other();
        if (m_fail == Fail::Base)
            throw std::runtime_error("the base chooser failed");
        return baseAnswer;
    }
    int runSelectSbornik(bool only) override
    {
        chooseOnly = only;
        const MainWindowState& state = PartOf<MainWindowState>(m_form);
        installSeen = state.Install.PathNB;
        SbornikState::tSbornik& s = PartOf<SbornikState>(m_form).CurSbornik;
        kodCopySeen = s.KodCopy;
        rowsSeen = {PartOf<RegionState>(m_form).CurRayon.Row, PartOf<RegionState>(m_form).ZonaState.Row};
        s.TIP = m_collection.tip;
        s.SBOR = m_collection.sbor;
        s.Naim = m_collection.name;
        s.KodSbornika = QStringLiteral("chosen");
        s.KodCopy = QStringLiteral("chosen");
        PartOf<RegionState>(m_form).CurRayon.RAYON = QStringLiteral("99");
        PartOf<RegionState>(m_form).CurRayon.Row = 9;
        PartOf<RegionState>(m_form).ZonaState.Row = 9;
        return 1;
    }
    bool runViewCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray&, const QString& header,
                           PositionKey& chosen) override
    {
        seen = {tip, sbor};
        this->header = header;
        if (m_fail == Fail::Positions)
            throw std::runtime_error("the positions list failed");
        chosen = m_answer;
        return true;
    }
    void runCenaZavod(const QString&, const QByteArray&) override {}
    bool runEditTwoColumns(const QString&, dbf::Table&, const QString&, const QString&, const CodeUsers&,
                           QByteArray&) override
    {
        return false;
    }
    int baseAnswer = 1, bases = 0;
    bool chooseOnly = false;
    QString installSeen, kodCopySeen;
    std::pair<int, int> rowsSeen;
    std::pair<QByteArray, QByteArray> seen;
    QString header;

private:
    TForm1& m_form;
    basegen::Collection m_collection;
    PositionKey m_answer;
    Fail m_fail;
};

TEST_F(FragmentBooksTest, ChoosingANormLeavesTheWindowsBaseCollectionAndRegion)
{
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && p.key.size() == 10 && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    const PositionKey answer(norm->key.left(1), norm->key.mid(1, 3), norm->key.mid(4, 3), norm->key.mid(7, 3));
    RegionState& region = PartOf<RegionState>(*form);
    region.CurRayon.Row = 3;
    region.ZonaState.Row = 2;
    PartOf<SbornikState>(*form).CurSbornik.KodCopy = QStringLiteral("Е01");
    const MainWindowState::stInstall install = PartOf<MainWindowState>(*form).Install;
    const SbornikState::tSbornik before = PartOf<SbornikState>(*form).CurSbornik;
    const RegionState::sRayon rayon = region.CurRayon;
    const auto unchanged = [&] {
        const MainWindowState::stInstall& in = PartOf<MainWindowState>(*form).Install;
        EXPECT_EQ(in.PathNB, install.PathNB);
        EXPECT_EQ(in.TipNB, install.TipNB);
        EXPECT_EQ(in.PathDop, install.PathDop);
        EXPECT_EQ(in.NameNB, install.NameNB);
        EXPECT_EQ(in.RowBookmark, install.RowBookmark);
        const SbornikState::tSbornik& now = PartOf<SbornikState>(*form).CurSbornik;
        EXPECT_EQ(now.TIP, before.TIP);
        EXPECT_EQ(now.SBOR, before.SBOR);
        EXPECT_EQ(now.KodSbornika, before.KodSbornika);
        EXPECT_EQ(now.KodCopy, before.KodCopy);
        EXPECT_EQ(region.CurRayon.RAYON, rayon.RAYON);
        EXPECT_EQ(region.CurRayon.Row, 3);
        EXPECT_EQ(region.ZonaState.Row, 2);
    };
    const auto stored = [&](int at) {
        for (const QByteArray& r : records(set + QStringLiteral("sp_o.dbf")))
            if (books_test::at(r, kOMetka) == key(1))
                return books_test::at(r, Slice{at, 11});
        return QByteArray();
    };
    auto w = opened();
    ASSERT_TRUE(w->GotoMetka(key(1)));
    // TIP at 131 (estimate) or TIP_R at 142 (work), each followed by SBOR TABL POZ and DOP.
    const struct {
        bool work, otherBase;
        const char* dop; // the type code of the base chosen from
    } cases[] = {{false, false, "G"}, {true, false, "G"}, {false, true, "M"}, {true, true, "M"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << c.otherBase);
        ScriptedChoosers choosers(*form, plan.collections.back(), answer, ScriptedChoosers::Fail::None);
        ASSERT_TRUE(w->ChooseNormCode(choosers, c.work, c.otherBase));
        unchanged();
        EXPECT_EQ(choosers.bases, c.otherBase ? 1 : 0);
        EXPECT_EQ(choosers.chooseOnly, c.otherBase) << "another base's collections are only chosen";
        EXPECT_EQ(choosers.installSeen, c.otherBase ? ScriptedChoosers::other().PathNB : install.PathNB);
        // Another base: its selections start afresh, as when a base is opened.
        EXPECT_EQ(choosers.kodCopySeen, c.otherBase ? QString() : QStringLiteral("Е01"));
        EXPECT_EQ(choosers.rowsSeen, c.otherBase ? std::pair(0, 0) : std::pair(3, 2));
        EXPECT_EQ(choosers.seen.first, plan.collections.back().tip);
        EXPECT_EQ(choosers.header, QStringLiteral(" Сборник: chosen \"") + plan.collections.back().name + u'"');
        EXPECT_EQ(stored(c.work ? 142 : 131), norm->key + c.dop);
    }
    EXPECT_EQ(w->FormatNormCode(answer, QStringLiteral("G")), norm->code) << "the plan's printable code";
    EXPECT_EQ(w->FormatNormCode(answer, QStringLiteral(" ")), norm->code) << "a blank DOP: the open base's";

    // No base chosen, or a chooser that throws: nothing written, the state as it was.
    const FileBytes before3 = three();
    ScriptedChoosers none(*form, plan.collections.back(), answer, ScriptedChoosers::Fail::None);
    none.baseAnswer = 0;
    EXPECT_FALSE(w->ChooseNormCode(none, false, true));
    EXPECT_EQ(none.installSeen, QString()) << "no collection chooser";
    unchanged();
    for (const auto fail : {ScriptedChoosers::Fail::Base, ScriptedChoosers::Fail::Positions})
        for (const bool otherBase : {false, true}) {
            if (fail == ScriptedChoosers::Fail::Base && !otherBase)
                continue;
            SCOPED_TRACE(testing::Message() << int(fail) << otherBase);
            ScriptedChoosers failing(*form, plan.collections.back(), answer, fail);
            EXPECT_THROW(w->ChooseNormCode(failing, false, otherBase), std::runtime_error);
            unchanged();
        }
    EXPECT_EQ(three(), before3);
}

TEST_F(FragmentBooksTest, TheUnitChooserJumpsByOneLetterInNameOrder)
{
    EdIzmChooser units;
    ASSERT_TRUE(
        units.Open(QStringLiteral("G"), base, root + QStringLiteral("/NB/"), plan.unitCode(QStringLiteral("т"))));
    EXPECT_EQ(units.Name(), QStringLiteral("т")) << "on the brand's unit";
    // The expected unit worked from the plan's names in 1251 order.
    QList<QByteArray> names;
    for (const basegen::Unit& u : plan.units)
        names << CodePage::toAnsi(u.name);
    std::sort(names.begin(), names.end());
    for (const char16_t letter : {u'к', u'м', u'ш', u'Т'}) {
        SCOPED_TRACE(QString(QChar(letter)).toStdString());
        const QByteArray one = CodePage::toAnsi(QString(QChar(letter)));
        QByteArray expected = names.back();
        for (const QByteArray& n : names)
            if (n >= one) {
                expected = n;
                break;
            }
        ASSERT_TRUE(units.Jump(QChar(letter)));
        EXPECT_EQ(units.Name(), CodePage::fromAnsi(expected).trimmed());
        EXPECT_EQ(units.GetKei(), plan.unitCode(CodePage::fromAnsi(expected).trimmed()));
    }
    EXPECT_FALSE(units.Jump(u'+')) << "left to the grid";
    EdIzmChooser none;
    ASSERT_TRUE(none.Open(QStringLiteral("G"), base, root + QStringLiteral("/NB/"), "!"));
    EXPECT_EQ(CodePage::toAnsi(none.Name()), names.front()) << "no unit: the first in name order";
}

TEST_F(FragmentBooksTest, TheOkpChooserSearchesByCodeAndByName)
{
    KodOKPChooser okp;
    ASSERT_TRUE(okp.Open(set, FragmentBooks::PackCode(QStringLiteral("0971100002"), 5)));
    EXPECT_EQ(okp.ShownCode(), QStringLiteral("0971100002"));
    EXPECT_EQ(okp.SearchTitle(), QStringLiteral("Поиск по коду"));
    const struct {
        bool byName;
        const char* typed;
        const char* code;
    } cases[] = {
        {false, "0971100002", "0971100002"},
        {false, "09711", "0971100001"}, // a code begun
        {true, "Уг", "0971100002"},
        {true, "П", "0971100001"},
    };
    for (const auto& c : cases) {
        okp.SetSortByName(c.byName);
        okp.Find(QString::fromUtf8(c.typed));
        EXPECT_EQ(okp.ShownCode(), QString::fromUtf8(c.code)) << c.typed;
    }
    EXPECT_EQ(okp.SearchTitle(), QStringLiteral("Поиск по наименованию"));
    okp.Find(QStringLiteral("Прокат"));
    EXPECT_EQ(okp.GetFullName(), kContinuedOkpName);
    EXPECT_EQ(okp.GetKodOKP(), FragmentBooks::PackCode(QStringLiteral("0971100001"), 5));
}

} // namespace books_test
