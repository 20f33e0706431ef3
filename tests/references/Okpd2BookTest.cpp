// The OKPD2 classifier and its book on a small okpd2.dbf: the top level in
// code order, children in the order of their parent's tag (ties in table
// order), names joined from their four parts, the searches by code and by
// name, a branch without its top (a loop, a missing parent), the book's tree
// filled as it opens, "Открыть все" and "Закрыть все", the tree saved as
// text, and "Справочник ОКПД2..." on demo base G.

#include "references/Okpd2Classifier.h"

#include "copypaste/TForm1ProductCodes.h"
#include "core/DeclaredTable.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/PortTable.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/ui/DialogRunner.h"
#include "references/PlantedBook.h"
#include "references/Scripts.h"
#include "references/ui/TOKPD2BookDialog1.h"
#include "support/TestUi.h"
#include "support/Unprivileged.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One row of the planted table: id is the entry's own tag, ded the tag of its parent ("0" for a
// top-level entry) and vid its level, 1 to 3 here. An empty code means that the row gets no
// U_OKPD2 value.
struct Entry {
    const char* id;
    const char* ded;
    const char* vid;
    const char* code;
    QString name; // cut into the four parts at 100 bytes
};

// Record order. The long name's first part fills its field and ends inside a
// word ("Пшени|ца").
const QString kLong = QString(95, QChar(u'А')) + QStringLiteral("Пшеница озимая");
// The position in this list is the record number, and the name searches below check those numbers:
// "20" is record 1, "111" record 6, "40" record 7 and "50" record 9. "12" stands before "11" on
// purpose of the order checks, so table order and code order differ among the children of "10".
// "40" and "41" name each other as parent, and "50" names a parent that does not exist. Inserting
// or moving a row changes the expected numbers.
const QList<Entry> kEntries = {
    {"20", "0", "1", "02", QStringLiteral("Продукция лесного хозяйства")},
    {"10", "0", "1", "01", QStringLiteral("Продукция сельского хозяйства")},
    {"30", "0", "1", "", QStringLiteral("Раздел без кода")},
    {"12", "10", "2", "01.2", QStringLiteral("Услуги в растениеводстве")},
    {"11", "10", "2", "01.1", QStringLiteral("Культуры однолетние")},
    {"111", "11", "3", "01.11", kLong},
    {"40", "41", "2", "99.1", QStringLiteral("Петля")},
    {"41", "40", "2", "", QStringLiteral("Петля вторая")},
    {"50", "999", "2", "77.7", QStringLiteral("Сирота")},
};

// A code as U_OKPD2 stores it: twelve characters, blank-padded on the right,
// two a byte (docs/FORMATS.md, Packed digits).
QByteArray packed(const char* code)
{
    // The loop below reads exactly twelve characters, so the padding keeps its index in range for
    // short codes. A longer code is not cut here, but what follows the twelfth character is
    // ignored.
    QByteArray text = QByteArray(code).leftJustified(12, ' ');
    QByteArray out;
    for (int i = 0; i < 12; i += 2) {
        // Maps a character to four bits: blank 1, '-' 3, '.' 4, digits 5 to 14. Blank lies below
        // the digits and the digits keep their order, so comparing packed bytes compares codes.
        // Other characters have no place in this mapping.
        auto n = [&](char c) { return c == ' ' ? 1 : c == '-' ? 3 : c == '.' ? 4 : 5 + (c - '0'); };
        // The first character of a pair takes the high half. "01.2" becomes 0x56 ('0' is 5, '1' is
        // 6), then 0x47 ('.' is 4, '2' is 7), then four bytes 0x11 for the blanks.
        out += char(n(text[i]) << 4 | n(text[i + 1]));
    }
    return out;
}

// Writes the entries as an okpd2.dbf at the given path, one record for an entry, in list order.
// The folder must exist already; the fixture creates it first.
void plantOkpd2(const QString& path, const QList<Entry>& entries = kEntries)
{
    QList<core_test::Row> rows;
    for (const Entry& e : entries) {
        core_test::Row r{{"ID", e.id}, {"DED", e.ded}, {"VID", e.vid}};
        // Packing an empty code would give six bytes of 0x11. Leaving the field out of the row
        // keeps it blank instead, which is the case the sort order of "30" depends on.
        if (*e.code)
            r["U_OKPD2"] = packed(e.code);
        // The conversion comes before the cut because the field width counts bytes of the ANSI
        // text, not characters of the QString.
        const QByteArray name = CodePage::toAnsi(e.name);
        // Fills NAIM_W1 to NAIM_W4. The long name has 109 bytes: the first part takes 100, the
        // second the remaining 9 ("ца озимая"), and mid() past the end gives empty parts. Bytes
        // beyond 400 would be dropped.
        for (int i = 0; i < 4; ++i)
            r[QByteArray("NAIM_W") + char('1' + i)] = name.mid(i * 100, 100);
        rows << r;
    }
    core_test::makeDeclaredTable(path, schema::TableId::Okpd2, rows);
}

// Builds the expected list for comparison with the classifier's results. QList compares element by
// element, so the order of the ids is checked as well as their presence.
QList<QByteArray> ids(std::initializer_list<const char*> list)
{
    QList<QByteArray> out;
    for (const char* id : list)
        out << id;
    return out;
}

// Gives a test its own temporary directory, a library bound to it and a freshly planted table in
// the subfolder "base". A test may therefore delete records, remove the table or change
// permissions without touching the next one.
class Okpd2 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }
    void SetUp() override
    {
        dll = bindLibraryIn(dir.path());
        // A fatal failure in SetUp keeps the test body from running, so the bodies can dereference
        // dll without a check.
        ASSERT_NE(dll, nullptr);
        folder = dir.path() + QStringLiteral("/base");
        // The table goes one level below the temporary directory, which leaves the directory
        // itself without an okpd2.dbf. The check that Exists() refuses a folder relies on this.
        QDir().mkpath(folder);
        plantOkpd2(folder + QStringLiteral("/okpd2.dbf"));
    }
    // The program directory is set through a static call and so outlives the fixture. Clearing it
    // keeps a later test from starting with a path into a directory that belonged to this one.
    void TearDown() override { TCommonDLL::SetProgramDir(QString()); }

    // Members are destroyed in reverse order, so declaring dir first keeps it alive until dll is
    // gone.
    TempDir dir;
    std::unique_ptr<TCommonDLL> dll;
    QString folder;
};

} // namespace

TEST_F(Okpd2, TheTopLevelIsInCodeOrderAndChildrenKeepTheirTableOrder)
{
    Okpd2Classifier c(*dll);
    QString path;
    // Exists() also hands back the path that Open() takes, so it has to come first.
    ASSERT_TRUE(Okpd2Classifier::Exists(folder, path));
    ASSERT_TRUE(c.Open(path, 0));
    // A blank U_OKPD2 (0x20) sorts before every packed code (0x56 "01", 0x57 "02").
    EXPECT_EQ(c.TopIds(), ids({"30", "10", "20"}));
    // "12" is record 4 and "11" record 5, so table order gives 01.2 before 01.1. Sorting children
    // by code would turn the pair round.
    EXPECT_EQ(c.ChildIds("10"), ids({"12", "11"})) << "equal DED in table order";
    EXPECT_EQ(c.ChildIds("11"), ids({"111"}));
    EXPECT_TRUE(c.ChildIds("20").isEmpty());
    EXPECT_TRUE(c.HasChildren("10"));
    EXPECT_FALSE(c.HasChildren("111"));
    EXPECT_FALSE(c.HasChildren("30"));
    EXPECT_FALSE(Okpd2Classifier::Exists(dir.path(), path));
}

TEST_F(Okpd2, TextsJoinTheNamePartsAndShowTheCode)
{
    Okpd2Classifier c(*dll);
    QString path;
    Okpd2Classifier::Exists(folder, path);
    ASSERT_TRUE(c.Open(path, 0));
    const struct {
        const char* id;
        QString kod, name;
    } cases[] = {
        {"10", QStringLiteral("01"), QStringLiteral("Продукция сельского хозяйства")}, // the first part alone
        {"111", QStringLiteral("01.11"), QString(95, QChar(u'А')) + QStringLiteral("Пшеница озимая")},
        {"30", QString(), QStringLiteral("Раздел без кода")},
        {"77", QString(), QString()}, // no such entry
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.Kod(k.id), k.kod) << k.id;
        EXPECT_EQ(c.Name(k.id), k.name) << k.id;
    }
    // Text() puts two blanks between code and name and keeps them when the code is empty, so the
    // tree and the saved file show such an entry indented by two blanks.
    EXPECT_EQ(c.Text("30"), QStringLiteral("  Раздел без кода")) << "no code: two blanks and the name";
    EXPECT_EQ(c.Text("12"), QStringLiteral("01.2  Услуги в растениеводстве"));
}

TEST_F(Okpd2, TheSearchesFindTheirEntriesAndChainsStopAtALoop)
{
    Okpd2Classifier c(*dll);
    QString path;
    Okpd2Classifier::Exists(folder, path);
    ASSERT_TRUE(c.Open(path, 0));
    // Blanks around the typed code are ignored. "01.1" must not stop at "01.11", which begins with
    // the same characters.
    EXPECT_EQ(c.FindByKod(QStringLiteral("  01.1 ")), QByteArray("11"));
    EXPECT_EQ(c.FindByKod(QStringLiteral("01.11")), QByteArray("111"));
    EXPECT_TRUE(c.FindByKod(QStringLiteral("01.3")).isEmpty());
    EXPECT_TRUE(c.FindByKod(QStringLiteral("01")) == QByteArray("10")) << "the whole key, not a prefix";
    // A chain runs from the entry itself up to its top. The book needs this path to open the
    // branches above an entry that it is to select.
    EXPECT_EQ(c.Chain("111"), ids({"111", "11", "10"}));
    // Without a stop at a tag already seen, "40" and "41" would lead to each other for ever.
    EXPECT_EQ(c.Chain("40"), ids({"40", "41"})) << "41's parent is 40 again";
    // The parent "999" is not in the table, so the chain ends at the entry. An unknown starting
    // tag gives an empty chain instead.
    EXPECT_EQ(c.Chain("50"), ids({"50"}));
    EXPECT_TRUE(c.Chain("999").isEmpty());

    // recNo goes in as the record last found and comes out as the new one; 0 starts at the first
    // record. Passing the same variable again therefore continues the search. The capitals in the
    // query also show that letter case does not matter.
    quint32 recNo = 0;
    EXPECT_EQ(c.FindByName(QStringLiteral("ХОЗЯЙСТВА"), recNo), QByteArray("20"));
    EXPECT_EQ(recNo, 1u);
    EXPECT_EQ(c.FindByName(QStringLiteral("ХОЗЯЙСТВА"), recNo), QByteArray("10")) << "on after the last found";
    EXPECT_EQ(recNo, 2u);
    EXPECT_TRUE(c.FindByName(QStringLiteral("ХОЗЯЙСТВА"), recNo).isEmpty());
    EXPECT_EQ(recNo, 2u) << "unchanged at the end";
    recNo = 0;
    // The first name field ends in "Пшени" and the second starts with "ца", so searching the
    // fields one at a time would miss this word.
    EXPECT_EQ(c.FindByName(QStringLiteral("пшеница"), recNo), QByteArray("111")) << "across the parts' border";
    EXPECT_EQ(recNo, 6u);
    // Record 9 is "Сирота" itself. The search begins after it and must not wrap round to find it
    // again.
    recNo = 9;
    EXPECT_TRUE(c.FindByName(QStringLiteral("сирота"), recNo).isEmpty()) << "the last record was the last found";
}

// "Найти далее" goes on after the record last found though deleted records
// lie before it: with record 1 ("20") deleted, "петля" is record 7 ("40"),
// then record 8 ("41"), then nothing.
TEST_F(Okpd2, TheNameSearchGoesOnAfterTheRecordFoundPastDeletedOnes)
{
    QString path;
    Okpd2Classifier::Exists(folder, path);
    {
        // The scope ends the table's life before the classifier opens the same file, so the
        // deletion is in place by then.
        dbf::Table t;
        t.SetDatabaseName(folder);
        t.SetTableName(QStringLiteral("okpd2.dbf"));
        t.Open();
        t.First();
        ASSERT_EQ(t.FieldByName("ID").AsString(), QByteArray("20"));
        t.Delete();
        t.Close();
    }
    Okpd2Classifier c(*dll);
    ASSERT_TRUE(c.Open(path, 0));
    // Deleting leaves the record numbers alone: "40" stays record 7 although it is now the sixth
    // record not deleted. A search that counted the remaining records as it stepped would report
    // or resume at the wrong place.
    quint32 recNo = 0;
    EXPECT_EQ(c.FindByName(QStringLiteral("петля"), recNo), QByteArray("40"));
    EXPECT_EQ(recNo, 7u);
    EXPECT_EQ(c.FindByName(QStringLiteral("петля"), recNo), QByteArray("41"));
    EXPECT_EQ(recNo, 8u);
    EXPECT_TRUE(c.FindByName(QStringLiteral("петля"), recNo).isEmpty());
    recNo = 0;
    EXPECT_EQ(c.FindByName(QStringLiteral("хозяйства"), recNo), QByteArray("10")) << "the deleted one is not found";
    EXPECT_EQ(recNo, 2u);
}

// The book only reads its table: an index file the table does not claim, or
// a folder that cannot be written, stays as it is and the searches work.
TEST_F(Okpd2, OpeningTheBookWritesNothing)
{
    // Permission bits do not hold back a superuser, so the read-only pass proves something only
    // under an ordinary account.
    if (testing_support::ranAsUnprivilegedUser())
        return;
    QString path;
    Okpd2Classifier::Exists(folder, path);
    // The writable pass has to come first, because it creates the .mdx and the second pass takes
    // away the write permission for the rest of the loop.
    for (const bool readOnlyOnDisk : {false, true}) {
        SCOPED_TRACE(readOnlyOnDisk ? "read-only folder" : "unclaimed .mdx");
        const QString mdx = folder + QStringLiteral("/okpd2.mdx");
        if (!readOnlyOnDisk)
            ASSERT_TRUE(writeFile(mdx, "not claimed: byte 28 is 0"));
        else {
            // Removing a file needs write permission on its folder, so this precedes the change
            // below. The folder keeps its execute bit, without which the table inside could not be
            // reached.
            QFile::remove(mdx);
            QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // Taken after the preparation, so that just the classifier's own doings can make a
        // difference.
        const auto before = filesUnder(folder);
        {
            // The inner scope destroys the classifier before the comparison, so a write made on
            // closing would be noticed too.
            Okpd2Classifier c(*dll);
            ASSERT_TRUE(c.Open(path, 0));
            EXPECT_EQ(c.FindByKod(QStringLiteral("01.11")), QByteArray("111"));
            EXPECT_EQ(c.ChildIds("10"), ids({"12", "11"}));
        }
        EXPECT_EQ(filesUnder(folder), before);
        EXPECT_TRUE(readOnlyOnDisk || QFile::exists(mdx));
    }
    // Write permission comes back so that the temporary directory can be emptied.
    QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// Runs the real book dialog over the planted table. show() drives one dialog from opening to
// closing and leaves the code it returned in kod; ui holds the messages a test expects to appear.
class Okpd2Book : public Okpd2 {
protected:
    void TearDown() override
    {
        // An expected message that was not shown is still pending here and fails the test. The
        // base class's TearDown has to be called by hand because this one overrides it.
        EXPECT_EQ(ui.messages.pending(), 0);
        Okpd2::TearDown();
    }
    // The book on `code`; `steps` act on it while it is shown.
    int show(const std::function<void(TOKPD2BookDialog1&)>& steps, const QString& code = QString(), bool accept = true)
    {
        TOKPD2BookDialog1 dialog(*dll);
        dialog.SetParams(folder, code, accept);
        // The script must be registered before execDialog(), which blocks until the dialog closes
        // and runs the script meanwhile. Capturing steps by reference is sound for the same
        // reason: this function is still on the stack.
        runner.expect(QStringLiteral("TOKPD2BookDialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            // Several rounds, since handling one event can post further ones.
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            steps(static_cast<TOKPD2BookDialog1&>(d));
            QApplication::processEvents();
            // The steps close the dialog themselves with a key or a click. If they do not, the
            // result is still 0, which equals QDialog::Rejected.
            return d.result();
        });
        const int result = ui::execDialog(dialog);
        kod = dialog.GetKod();
        return result;
    }
    static QStringList tops(QTreeWidget* tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0);
        return out;
    }
    static QTreeWidgetItem* top(QTreeWidget* tree, int i) { return tree->topLevelItem(i); }
    static QString current(const TOKPD2BookDialog1& d)
    {
        return d.TreeView1->currentItem() ? d.TreeView1->currentItem()->text(0) : QString();
    }
    // Counts the node and everything below it. A placeholder is an ordinary child item and counts
    // as one too, so the total matches the entries just when the branch is fully loaded.
    static int count(QTreeWidgetItem* node)
    {
        int n = 1;
        for (int i = 0; i < node->childCount(); ++i)
            n += count(node->child(i));
        return n;
    }

    ScopedScriptedUi ui;
    ScriptedRunner scripts;
    // A reference into scripts, which therefore has to be declared before it.
    ui::ScriptedDialogs& runner = scripts.runner;
    QString kod;
};

} // namespace

TEST_F(Okpd2Book, TheTreeFillsAsItOpensAndDropsWhatCloses)
{
    EXPECT_EQ(show([](TOKPD2BookDialog1& d) {
                  QTreeWidget* t = d.TreeView1;
                  EXPECT_EQ(tops(t), (QStringList{QStringLiteral("  Раздел без кода"),
                                                  QStringLiteral("01  Продукция сельского хозяйства"),
                                                  QStringLiteral("02  Продукция лесного хозяйства")}));
                  QTreeWidgetItem* agri = top(t, 1);
                  // A failed ASSERT leaves this lambda alone. show() then returns 0, and the
                  // comparison with Accepted fails as well.
                  ASSERT_EQ(agri->childCount(), 1) << "the placeholder";
                  EXPECT_TRUE(agri->child(0)->text(0).isEmpty());
                  EXPECT_EQ(top(t, 0)->childCount(), 0);
                  EXPECT_TRUE(d.OkButton1->isVisible());
                  EXPECT_FALSE(d.FindContinueSpeedButton1->isEnabled());
                  t->setCurrentItem(agri);
                  pressKey(Qt::Key_Return);
                  ASSERT_TRUE(agri->isExpanded());
                  ASSERT_EQ(agri->childCount(), 2);
                  EXPECT_EQ(agri->child(0)->text(0), QStringLiteral("01.2  Услуги в растениеводстве"));
                  EXPECT_EQ(agri->child(1)->text(0), QStringLiteral("01.1  Культуры однолетние"));
                  // "01.1" has a child entry, so it has a placeholder of its own: expanding a node
                  // loads one level and no more.
                  EXPECT_EQ(agri->child(1)->childCount(), 1);
                  EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("Продукция сельского хозяйства"));
                  agri->setExpanded(false);
                  EXPECT_EQ(agri->childCount(), 1) << "children dropped, the placeholder back";
                  EXPECT_TRUE(agri->child(0)->text(0).isEmpty());
                  // The placeholder has no code; accepting without a node gives an empty one.
                  EXPECT_TRUE(d.Book().GetKod(agri->child(0)).isEmpty());
                  // F5 accepts even with no current node, and the code handed back is then empty.
                  t->setCurrentItem(nullptr);
                  pressKey(Qt::Key_F5);
              }),
              QDialog::Accepted);
    EXPECT_TRUE(kod.isEmpty());
}

TEST_F(Okpd2Book, CodesAndNamesAreFoundDownTheirBranch)
{
    // The first two messages belong to the loop over codes, the third to the name search that runs
    // past its last match.
    ui.messages.expect(QStringLiteral("Код 99.1 не найден!"));
    ui.messages.expect(QStringLiteral("Код 77.7 не найден!"));
    ui.messages.expect(QStringLiteral("Наименование хозяйства не найдено!"));
    EXPECT_EQ(show([](TOKPD2BookDialog1& d) {
                  pressKey(Qt::Key_F3);
                  EXPECT_TRUE(d.KodOKDP2Edit1->hasFocus());
                  typeText(QStringLiteral(" 01.11 "));
                  pressKey(Qt::Key_Return);
                  EXPECT_TRUE(d.TreeView1->hasFocus());
                  EXPECT_EQ(current(d), QStringLiteral("01.11  ") + kLong);
                  EXPECT_EQ(d.Memo1->toPlainText(), kLong);
                  // A loop and a missing parent: no top, the tree as it was.
                  for (const char* code : {"99.1", "77.7"}) {
                      pressKey(Qt::Key_F3);
                      // The edit still holds the code of the previous search, and typing would add
                      // to it.
                      d.KodOKDP2Edit1->clear();
                      typeText(QString::fromLatin1(code));
                      pressKey(Qt::Key_Return);
                      // Both codes are in the table, yet neither chain reaches a top-level entry:
                      // "40" leads to "41" and back, "50" to a missing parent. There is no branch
                      // to open, so the earlier selection has to survive.
                      EXPECT_EQ(current(d), QStringLiteral("01.11  ") + kLong) << code;
                      EXPECT_TRUE(top(d.TreeView1, 1)->isExpanded()) << code;
                  }
                  pressKey(Qt::Key_F7);
                  EXPECT_TRUE(d.NameEdit1->hasFocus());
                  typeText(QStringLiteral("хозяйства"));
                  pressKey(Qt::Key_Return);
                  EXPECT_EQ(current(d), QStringLiteral("02  Продукция лесного хозяйства"));
                  EXPECT_FALSE(top(d.TreeView1, 1)->isExpanded()) << "the tree collapsed before the search";
                  EXPECT_TRUE(d.FindContinueSpeedButton1->isEnabled());
                  pressKey(Qt::Key_F8);
                  EXPECT_EQ(current(d), QStringLiteral("01  Продукция сельского хозяйства"));
                  // The name occurs in records 1 and 2. This third search finds nothing, shows the
                  // last expected message and leaves both the selection and FoundRecNo() at record
                  // 2.
                  clickOn(d.FindContinueSpeedButton1);
                  EXPECT_EQ(current(d), QStringLiteral("01  Продукция сельского хозяйства"));
                  EXPECT_EQ(d.FoundRecNo(), 2u);
                  // The new text differs in the case of one letter, which is enough to disable the
                  // button although the search itself ignores case.
                  d.NameEdit1->setText(QStringLiteral("Хозяйства"));
                  EXPECT_FALSE(d.FindContinueSpeedButton1->isEnabled()) << "a changed name starts again";
                  clickOn(d.OkButton1);
              }),
              QDialog::Accepted);
    EXPECT_EQ(kod, QStringLiteral("01"));
}

TEST_F(Okpd2Book, AStartCodeIsSelectedSilentlyAndACodeNotThereLeavesTheTopLevel)
{
    EXPECT_EQ(show(
                  [](TOKPD2BookDialog1& d) {
                      EXPECT_EQ(current(d), QStringLiteral("01.1  Культуры однолетние"));
                      EXPECT_FALSE(d.OkButton1->isVisible()) << "viewing only";
                      // With accept set to false, F5 must do nothing, and Escape is what closes
                      // the book.
                      pressKey(Qt::Key_F5);
                      EXPECT_TRUE(d.isVisible());
                      pressKey(Qt::Key_Escape);
                  },
                  QStringLiteral(" 01.1"), false),
              QDialog::Rejected);
    EXPECT_EQ(show(
                  [](TOKPD2BookDialog1& d) {
                      for (int i = 0; i < d.TreeView1->topLevelItemCount(); ++i)
                          EXPECT_FALSE(top(d.TreeView1, i)->isExpanded());
                      pressKey(Qt::Key_Escape);
                  },
                  QStringLiteral("55.5")),
              QDialog::Rejected);
}

TEST_F(Okpd2Book, OpenAllLoadsEveryLevelAndTheTreeIsSavedAsItStands)
{
    const QString out = dir.file(QStringLiteral("tree.txt"));
    show([&](TOKPD2BookDialog1& d) {
        // Two save dialogs are expected, the first for the shortcut and the second for the menu
        // handler. Both pick the same file, so the second save also has to replace the first one's
        // longer text.
        runner.expect(QStringLiteral("SaveDialog1"), [&](QDialog& save) {
            auto& f = static_cast<QFileDialog&>(save);
            EXPECT_EQ(f.defaultSuffix(), QStringLiteral("txt"));
            f.selectFile(out);
            return int(QDialog::Accepted);
        });
        runner.expect(QStringLiteral("SaveDialog1"), [&](QDialog& save) {
            static_cast<QFileDialog&>(save).selectFile(out);
            return int(QDialog::Accepted);
        });
        d.OpenAllItem1Click();
        int nodes = 0;
        for (int i = 0; i < d.TreeView1->topLevelItemCount(); ++i)
            nodes += count(top(d.TreeView1, i));
        // Nine entries were planted. "40", "41" and "50" hang below no top-level entry, so opening
        // everything does not reach them.
        EXPECT_EQ(nodes, 6) << "the three tops, 01.2, 01.1 and 01.11";
        EXPECT_TRUE(top(d.TreeView1, 1)->child(1)->isExpanded());
        pressKey(Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        // The format is one line for a node, a tab for each level below the top, ANSI text and CR
        // LF at the end of a line, the last one included.
        const QByteArray all = "  " + CodePage::toAnsi(u"Раздел без кода") + "\r\n01  " +
                               CodePage::toAnsi(u"Продукция сельского хозяйства") + "\r\n\t01.2  " +
                               CodePage::toAnsi(u"Услуги в растениеводстве") + "\r\n\t01.1  " +
                               CodePage::toAnsi(u"Культуры однолетние") + "\r\n\t\t01.11  " + CodePage::toAnsi(kLong) +
                               "\r\n02  " + CodePage::toAnsi(u"Продукция лесного хозяйства") + "\r\n";
        EXPECT_EQ(readFile(out), all);
        d.CloseAllItem1Click();
        for (int i = 0; i < d.TreeView1->topLevelItemCount(); ++i)
            EXPECT_FALSE(top(d.TreeView1, i)->isExpanded());
        // Opens one level after everything was closed: 01.2 and 01.1 appear, while 01.1 stays
        // closed and holds its placeholder at depth two. That gives the line of two tabs below.
        top(d.TreeView1, 1)->setExpanded(true);
        d.SaveToFileItem1Click();
        // A placeholder is a line of tabs alone.
        const QByteArray some = "  " + CodePage::toAnsi(u"Раздел без кода") + "\r\n01  " +
                                CodePage::toAnsi(u"Продукция сельского хозяйства") + "\r\n\t01.2  " +
                                CodePage::toAnsi(u"Услуги в растениеводстве") + "\r\n\t01.1  " +
                                CodePage::toAnsi(u"Культуры однолетние") + "\r\n\t\t\r\n02  " +
                                CodePage::toAnsi(u"Продукция лесного хозяйства") + "\r\n";
        EXPECT_EQ(readFile(out), some);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(Okpd2Book, AMissingTableIsReportedAndTheTreeStaysEmpty)
{
    // SetUp has planted the table already, so it is taken away before the book opens. F5 on the
    // empty tree must still close the book, with an empty code.
    QFile::remove(folder + QStringLiteral("/okpd2.dbf"));
    ui.messages.expect(QStringLiteral("Ошибка при открытии справочника ОКПД2!"));
    show([](TOKPD2BookDialog1& d) {
        EXPECT_EQ(d.TreeView1->topLevelItemCount(), 0);
        pressKey(Qt::Key_F5);
    });
    EXPECT_TRUE(kod.isEmpty());
}

namespace {

class Okpd2OnDemoBase : public PlantedBookFixture {
protected:
    ScriptedRunner scripts;
    ui::ScriptedDialogs& runner = scripts.runner;
};

} // namespace

TEST_F(Okpd2OnDemoBase, TheBookItemFollowsTheFileOfTheStoredFolderAndItsCodeGoesToThePosition)
{
    auto& book = world->provide<OKPD2Book>(std::make_unique<OKPD2BookDialogs>(*form, nullptr));
    EditingDialogs dialogs(*form, nullptr, {nullptr, nullptr, &book});
    ASSERT_TRUE(dialogs.hasOKPD2Book());
    ASSERT_TRUE(state().Install.PathNB.contains(u'\\')) << "a stored Windows path";
    TForm1ProductCodes codes(*form, view);
    codes.SpravochnikiItem1Click(dialogs);
    // The click handler looks for the file anew when it runs, so the same call after planting
    // turns the item on.
    EXPECT_FALSE(view.enabled.value(QStringLiteral("OKPD2BookItem1"))) << "no okpd2.dbf";
    plantOkpd2(folder() + QStringLiteral("okpd2.dbf"));
    codes.SpravochnikiItem1Click(dialogs);
    EXPECT_TRUE(view.enabled.value(QStringLiteral("OKPD2BookItem1")));
    EXPECT_TRUE(view.enabled.value(QStringLiteral("KodOKPD2Item1")));
    // value() gives false for a missing key too. Without this check the next line would pass even
    // if the item had not been set.
    ASSERT_TRUE(view.enabled.contains(QStringLiteral("ResursOKP1")));
    EXPECT_FALSE(view.enabled.value(QStringLiteral("ResursOKP1"))) << "kind M only";

    runner.expect(QStringLiteral("TOKPD2BookDialog1"), [&](QDialog& d) {
        EXPECT_TRUE(showActive(d));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        auto& book = static_cast<TOKPD2BookDialog1&>(d);
        // Opened from the menu item the book is for viewing, so it has no OK button; the later
        // call for a position can accept.
        EXPECT_FALSE(book.OkButton1->isVisible());
        EXPECT_EQ(book.TreeView1->topLevelItemCount(), 3);
        pressKey(Qt::Key_Escape);
        return d.result();
    });
    codes.OKPD2BookItem1Click(dialogs);

    dbf::Table& positions = *state().O_POZ_Table;
    positions.First();
    // The record number is kept because the dialog's work may move the table. With the selection
    // cleared, the code is expected in this first position.
    const quint32 recNo = positions.RecNo();
    state().SelectedRecNos.clear();
    runner.expect(QStringLiteral("TOKPD2BookDialog1"), [&](QDialog& d) {
        EXPECT_TRUE(showActive(d));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        auto& book = static_cast<TOKPD2BookDialog1&>(d);
        pressKey(Qt::Key_F7);
        typeText(QStringLiteral("однолетние"));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(book.TreeView1->currentItem()->text(0), QStringLiteral("01.1  Культуры однолетние"));
        pressKey(Qt::Key_F5);
        return d.result();
    });
    ASSERT_TRUE(codes.KodOKPD2Item1Click(dialogs));
    positions.GotoBookmark(dbf::Bookmark{recNo});
    // The position stores the packed form, not the text: "01.1" is 0x56, 0x46 and four bytes of
    // 0x11.
    EXPECT_EQ(positions.FieldByName("U_OKPD2").AsString(), packed("01.1"));
}

TEST_F(Okpd2OnDemoBase, TheExtraParametersTakeTheirCodeFromTheBookStartingAtTheCodeTyped)
{
    plantOkpd2(folder() + QStringLiteral("okpd2.dbf"));
    auto& book = world->provide<OKPD2Book>(std::make_unique<OKPD2BookDialogs>(*form, nullptr));
    EditingDialogs dialogs(*form, nullptr, {nullptr, nullptr, &book});
    EditingDialogPort::DopParameters values;
    values.BaseFolder = state().Install.PathNB;
    values.U_OKPD2 = QStringLiteral("01.1");
    runner.expect(QStringLiteral("TDopParametersDialog1"), [&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        auto* button = d.findChild<QToolButton*>(QStringLiteral("OKPD2SpeedButton1"));
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("KodOKPD2Edit1"));
        // ASSERT macros return without a value and so do not compile in a lambda that returns int.
        // The failure is recorded by hand and the dialog rejected, before a null pointer is used.
        if (!button || !edit) {
            ADD_FAILURE() << "no OKPD2 controls";
            return int(QDialog::Rejected);
        }
        EXPECT_TRUE(button->isEnabled()) << "the book is there";
        // Registered inside the outer script and before the click, since click() comes back only
        // after the nested book has closed.
        runner.expect(QStringLiteral("TOKPD2BookDialog1"), [&](QDialog& b) {
            EXPECT_TRUE(showActive(b));
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            auto& book = static_cast<TOKPD2BookDialog1&>(b);
            EXPECT_EQ(book.TreeView1->currentItem()->text(0), QStringLiteral("01.1  Культуры однолетние"));
            EXPECT_TRUE(book.OkButton1->isVisible());
            // Moves from 01.1 to the entry below it, so the edit must end with 01.11. Keeping 01.1
            // would not show whether the choice came back.
            book.TreeView1->setCurrentItem(book.TreeView1->currentItem()->child(0));
            pressKey(Qt::Key_F5);
            return b.result();
        });
        button->click();
        EXPECT_EQ(edit->text(), QStringLiteral("01.11"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dialogs.runDopParametersDialog(values));
}
