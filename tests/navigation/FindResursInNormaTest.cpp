// The norms whose one-slot resource part holds a resource: open and closed
// forms in the order of the norm keys, a machine code typed as digits, a code
// with an apostrophe, nothing found, the protocol beside the found entries.

#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1FindResursInNorma.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "protocols/ProtocolList.h"
#include "protocols/TForm1Protocol.h"
#include "support/DemoBaseFixture.h"

#include <QRegularExpression>

#include <map>
#include <set>

using namespace testing_support;

namespace {

// Checks the search for norms that use a resource, over two layouts of the resource part. A small
// one-slot table, built by makeParts, goes straight to FindResursInNorma; the demo base's six-slot
// part is searched through the menu command, with a scripted port answering its dialog. Findings
// are read from FindLists[0], from the protocol file and from a counter raised by the callback
// that shows the list. Expected results come from the base plan or from a separate walk over the
// slots, so they don't depend on the search being tested.
class FindResursInNormaTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // The protocol's folder has to exist before a search, or the file couldn't be written and
        // an extra message box would appear.
        QDir().mkpath(QFileInfo(TForm1Protocol::ProtocolFile(*form)).path());
    }
    // A one-slot resource part holding (norm, stored resource code) records.
    dbf::Table& makeParts(const QList<std::pair<QByteArray, QByteArray>>& records)
    {
        const QString path = root + QStringLiteral("/parts/r_poz_c.dbf");
        QDir().mkpath(root + QStringLiteral("/parts"));
        QList<core_test::Row> rows;
        // A norm key is ten bytes in the OEM code page, cut as 1 + 3 + 3 + 3: the type at byte 0,
        // then the parts starting at 1, 4 and 7.
        for (const auto& [norm, kod] : records)
            rows.push_back({{"TIP", norm.left(1)},
                            {"SBOR", norm.mid(1, 3)},
                            {"TABL", norm.mid(4, 3)},
                            {"POZ", norm.mid(7, 3)},
                            {"KOD", kod}});
        QList<schema::Field> fields;
        // KOD is ten bytes wide and there is a single RASH_1, which makes this a one-slot part.
        // The demo base packs six such slots into one record.
        for (const auto& [name, width] : {std::pair<const char*, int>{"TIP", 1},
                                          {"SBOR", 3},
                                          {"TABL", 3},
                                          {"POZ", 3},
                                          {"KOD", 10},
                                          {"RASH_1", 6}}) {
            schema::Field f;
            f.name = name;
            f.width = width;
            fields.push_back(f);
        }
        core_test::makeTableOfFields(path, fields, rows);
        OpenBase::Options o;
        // EXPECT is used because gtest's ASSERT macros return without a value and so can't stand
        // in a function that returns a reference. The member "parts" keeps the table open for the
        // test.
        EXPECT_TRUE(OpenBase::OpenFile(parts, path, o));
        return *parts;
    }
    // The first planned positions whose printable code matches.
    std::vector<const basegen::Position*> positions(const QRegularExpression& code, int n)
    {
        std::vector<const basegen::Position*> out;
        // The plan's order is kept, and fewer than n entries come back when too few codes match,
        // so a caller should check the size. The pointers lead into the plan and stay valid only
        // while its list is unchanged.
        for (const basegen::Position& p : plan.positions)
            if (int(out.size()) < n && code.match(p.code.trimmed()).hasMatch())
                out.push_back(&p);
        return out;
    }
    static QByteArray closed(const QByteArray& key)
    {
        // A closed resource is stored with a small first letter. The byte is converted to Unicode
        // and back, since the Cyrillic letter can't be lowered as an ASCII byte. The other nine
        // bytes stay as they are.
        return CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()) + key.mid(1);
    }
    QString norm(const basegen::Position& p)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa(
            {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
    }
    QString protocol()
    {
        // The file is read without text mode, so CR LF stays visible to the checks. The text is
        // ANSI, unlike the OEM table fields. A file that can't be opened reads as an empty
        // protocol.
        QFile f(TForm1Protocol::ProtocolFile(*form));
        f.open(QIODevice::ReadOnly);
        return CodePage::fromAnsi(f.readAll());
    }

    WDbfFile::TablePtr parts;
    int shown = 0;
};

} // namespace

TEST_F(FindResursInNormaTest, OpenAndClosedFormsInTwoNormsAreFoundInTheOrderOfTheNormKeys)
{
    ChecksState& checks = part<ChecksState>();
    // The class in the pattern holds both the Cyrillic Е and the Latin E, so a norm code with
    // either letter is taken.
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 3);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 2);
    ASSERT_EQ(norms.size(), 3u);
    ASSERT_EQ(materials.size(), 2u);
    const basegen::Position& m = *materials[0];
    // Written out of key order; the same norm twice; another resource between.
    makeParts({{norms[2]->key, m.key},
               {norms[0]->key, closed(m.key)},
               {norms[1]->key, materials[1]->key},
               {norms[2]->key, m.key}});
    // The list is emptied so that its size below counts this search alone.
    checks.FindLists[0].Items.clear();
    // The code is passed with blanks around it, which must affect neither the match nor the text
    // of the protocol.
    const int n = TForm1FindResursInNorma(*form).FindResursInNorma(*parts, QStringLiteral("  ") + m.code + u' ',
                                                                   [this] { ++shown; });
    // Of the four records, three match: norms[2] twice and norms[0] once in closed form. The
    // record of norms[1] holds another material. Repeats in one norm are counted separately.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(shown, 1);
    const QString code = m.code.trimmed();
    // CR LF, as every protocol.
    EXPECT_EQ(protocol(), QStringLiteral("1: Ресурс %1 найден в расценке %2\r\n"
                                         "2: Ресурс %1 найден в расценке %3\r\n"
                                         "3: Ресурс %1 найден в расценке %3\r\n")
                              .arg(code, norm(*norms[0]), norm(*norms[2])));
    ASSERT_EQ(checks.FindLists[0].Items.size(), 3u);
    EXPECT_EQ(checks.FindLists[0].Items[0].Text[0], code);
    EXPECT_EQ(checks.FindLists[0].Items[0].Text[1], norm(*norms[0]));
    EXPECT_TRUE(checks.FindLists[0].Items[0].Text[2].isEmpty());
}

TEST_F(FindResursInNormaTest, AMachineTypedAsDigitsIsCompletedAndShownCompleted)
{
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 1);
    const auto machines = positions(QRegularExpression(QStringLiteral("^Х\\d\\d-\\d\\d\\d\\d$")), 1);
    // FAIL leaves the test at once, so machines[0] below is never read from an empty vector.
    if (machines.empty())
        FAIL() << "no machine of the six-digit form in this base";
    const basegen::Position& x = *machines[0];
    makeParts({{norms[0]->key, x.key}});
    // A code like Х91-0101 becomes 910101 here, and CompleteKod has to put back both the letter
    // and the hyphen.
    QString digits = x.code.trimmed().mid(1);
    digits.remove(u'-');
    ASSERT_EQ(TForm1FindResursInNorma::CompleteKod(digits), x.code.trimmed());
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, digits, [this] { ++shown; }), 1);
    EXPECT_TRUE(protocol().contains(QStringLiteral("Ресурс ") + x.code.trimmed() + QStringLiteral(" найден")));
}

TEST_F(FindResursInNormaTest, NothingFoundLeavesAnEmptyProtocolAndSaysSo)
{
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 1);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 2);
    // The part holds only the second material while the first is searched for, so the table isn't
    // empty and still gives no match.
    makeParts({{norms[0]->key, materials[1]->key}});
    const QString code = materials[0]->code.trimmed();
    ui.messages.expect(QStringLiteral("Поиск закончен. Ресурс ") + code +
                       QStringLiteral(" в ресурсной части нормативов не найден."));
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, code, [this] { ++shown; }), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(shown, 0);
    // The protocol is expected as an existing file of zero length: the search creates it even with
    // nothing to write.
    EXPECT_TRUE(QFileInfo::exists(TForm1Protocol::ProtocolFile(*form)));
    EXPECT_TRUE(protocol().isEmpty());
}

TEST_F(FindResursInNormaTest, AnEmptyOrUnsplittableCodeSearchesNothing)
{
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 1);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 1);
    makeParts({{norms[0]->key, materials[0]->key}});
    // A blank code gives -1, which tells "no search was made" from the 0 of a search without
    // findings. The callback is an empty std::function, so calling it would throw.
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, QStringLiteral("   "), {}), -1);
    // Message boxes are tolerated from here on, since the test fixes only the returned value and
    // not what the user is told.
    ui.messages.onUnexpected = [](const QString&) {};
    for (const char* code : {"С1'1-0001", "'; DROP"}) {
        // Both -1 (code refused) and 0 (searched, nothing found) are accepted.
        const int n = TForm1FindResursInNorma(*form).FindResursInNorma(*parts, QString::fromUtf8(code), {});
        EXPECT_LE(n, 0) << code << ": an apostrophe finds nothing and breaks nothing";
    }
    EXPECT_EQ(shown, 0);
}

namespace {

// The find dialog answered from a script; the list window declines.
class ScriptedFindPort : public ProtocolDialogPort {
public:
    bool runProtokolDialog(const QString&, int&, bool, QString&) override { return false; }
    bool runViewProtocolInGrid(int, QString&, QString&) override { return false; }
    // Plays the user's part in the dialog. An answer must be queued before each opening, because
    // takeFirst() needs a non-empty list.
    int runFindNormaDialog(FindNorma& search) override
    {
        // The search is copied before the answer changes it, so "offered" holds what the command
        // put into the dialog.
        offered.push_back(search);
        const auto [result, answer] = answers.takeFirst();
        // Results 1 (open collection) and 6 (whole base) return the search fields, and 10 returns
        // a line of the last list. With any other result, such as 2 for cancel, the search is left
        // untouched.
        if (result == 1 || result == 6) {
            search.byKod = answer.byKod;
            search.kod = answer.kod;
            search.name = answer.name;
            search.fromCurrent = answer.fromCurrent;
        } else if (result == 10) {
            search.protocolNorma = answer.protocolNorma;
            search.protocolResurs = answer.protocolResurs;
        }
        return result;
    }
    QList<std::pair<int, FindNorma>> answers;
    std::vector<FindNorma> offered;
};

// Adds what the menu command needs: the scripted port, the search remembered between openings, and
// callbacks that record their arguments instead of moving a window. pickResurs must run before a
// test relies on resurs, firstNorm or uses.
class FindResursCommandTest : public FindResursInNormaTest {
protected:
    // The first resource of the first norm of the open collection, and the
    // slots of the whole resource part holding it (either letter case).
    void pickResurs()
    {
        PositionState& position = part<PositionState>();
        dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
        for (positions.First(); !positions.Eof() && resurs.isEmpty(); positions.Next()) {
            TForm1ResursParty(*form).ReadResursParty(
                {positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                 positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()},
                true, false, false);
            if (!position.ResursRows2.empty()) {
                resurs = position.ResursRows2.front().Kod.trimmed();
                // The record number is taken inside the loop, because Next() runs once more before
                // the condition ends it, leaving the table a row further on.
                firstNorm = positions.RecNo();
            }
        }
        ASSERT_FALSE(resurs.isEmpty());
        const PositionRecords::RV& row = position.ResursRows2.front();
        // The ten-byte slot is rebuilt from the row's parts as 1 + 3 + 3 + 3, with the first
        // letter raised to the open form, so that it can be compared byte for byte.
        const QByteArray open = CodePage::toOem(CodePage::fromOem(row.TIP).toUpper()) + KeyPart3(row.SBOR) +
                                KeyPart3(row.TABL) + KeyPart3(row.POZ);
        const QByteArray shut = closed(open);
        // Slots are counted, not norms: a norm holding the resource in two slots adds 2, just as
        // the search lists it twice.
        eachSlot([&](const QByteArray&, const QByteArray& slot) { uses += slot == open || slot == shut; });
    }
    // Every slot of the six of every record of the base's resource part, with
    // its norm's key (each part padded to 3). A handle of its own: the reader
    // leaves a range on the window's one.
    void eachSlot(const std::function<void(const QByteArray& norm, const QByteArray& slot)>& visit)
    {
        dbf::Table parts;
        const QFileInfo file(part<MainWindowState>().R_POZ_C_Table->FilePath());
        parts.SetDatabaseName(file.absolutePath());
        parts.SetTableName(file.fileName());
        parts.Open();
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const QByteArray norm =
                parts.FieldByName("TIP").AsString() + KeyPart3(parts.FieldByName("SBOR").AsString()) +
                KeyPart3(parts.FieldByName("TABL").AsString()) + KeyPart3(parts.FieldByName("POZ").AsString());
            // Padding to 60 bytes keeps the cut regular when trailing blanks are missing. Slot s
            // starts at byte s * 10, so slot 2 covers bytes 20 to 29. Unused slots are visited
            // too, as blanks.
            const QByteArray kod = parts.FieldByName("KOD").AsString().leftJustified(60, ' ');
            for (int s = 0; s < 6; ++s)
                visit(norm, kod.mid(s * 10, 10));
        }
    }
    ProtocolDialogPort::FindNorma answer(const QString& kod, int fromCurrent = 0)
    {
        ProtocolDialogPort::FindNorma a;
        a.kod = kod;
        a.fromCurrent = fromCurrent;
        return a;
    }
    TForm1FindResursInNorma::Actions actions()
    {
        TForm1FindResursInNorma::Actions a;
        a.gotoKod = [this](const QString& kod) { gone.push_back(kod); };
        // The command hands over a predicate rather than a row number. It is stored so that a test
        // can try it on codes of its own.
        a.selectResurs = [this](const std::function<bool(const QString&)>& matches) { selected.push_back(matches); };
        a.showFindings = [this] { ++shown; };
        return a;
    }

    ScriptedFindPort port;
    // Passed to the command again and again: it carries the last search into the next opening of
    // the dialog.
    ProtocolDialogPort::FindNorma last;
    QString resurs;
    quint32 firstNorm = 0;
    int uses = 0;
    std::vector<QString> gone;
    std::vector<std::function<bool(const QString&)>> selected;
};

} // namespace

TEST_F(FindResursCommandTest, TheWholeBaseIsWalkedInASixSlotResourcePart)
{
    ChecksState& checks = part<ChecksState>();
    pickResurs();
    ASSERT_GT(uses, 0);
    // The layout decides how the base is searched, so the six slots are checked first; with one
    // slot this test would not reach the walk.
    ASSERT_EQ(GetRashCount(*part<MainWindowState>().R_POZ_C_Table), 6) << "the demo base keeps six resources a record";
    checks.FindLists[0].Items.resize(2); // a former search's findings
    // The code is typed in small letters, while the slots counted in "uses" may be of either case.
    port.answers.append({6, answer(resurs.toLower())});
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    ASSERT_EQ(port.offered.size(), 1u);
    // The flag offered to the dialog follows the command's third argument: true here, false in the
    // second search below.
    EXPECT_TRUE(port.offered[0].sbornikAllowed);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(int(checks.FindLists[0].Items.size()), uses) << "one entry a matching resource, the old ones gone";
    EXPECT_EQ(checks.FindLists[0].Items[0].Text[0].toLower(), resurs.toLower());
    // There are as many line feeds as findings, and as many CR LF pairs as line feeds, so no line
    // ends in a bare LF.
    EXPECT_EQ(protocol().count(u'\n'), uses);
    EXPECT_EQ(protocol().count(QStringLiteral("\r\n")), uses) << "CR LF, as every protocol";
    EXPECT_TRUE(protocol().startsWith(QStringLiteral("1: Ресурс ")));
    EXPECT_EQ(last.kod, resurs.toLower()) << "the search is kept for the next opening";

    // Without its letter the digits find the same rows and maybe more.
    port.answers.append({6, answer(resurs.mid(1))});
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, false, actions());
    // The dialog opens with the code of the first search, not with the digits that are about to be
    // answered.
    EXPECT_EQ(port.offered[1].kod, resurs.toLower());
    EXPECT_FALSE(port.offered[1].sbornikAllowed);
    // Only a lower bound can be given: without the letter, a resource of another type with the
    // same digits matches as well.
    EXPECT_GE(int(checks.FindLists[0].Items.size()), uses);
}

TEST_F(FindResursCommandTest, TheCollectionSearchStopsAtTheFirstNormAndCancelOrNothingFoundKeepsThePlace)
{
    pickResurs();
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
    positions.First();
    port.answers.append({1, answer(resurs)});
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    // The search started from the first row and must stop at the record noted by pickResurs, the
    // first norm with any resources.
    EXPECT_EQ(positions.RecNo(), firstNorm);
    ASSERT_EQ(selected.size(), 1u);
    // The predicate ignores letter case and blanks around the code, but not the letter itself: the
    // same digits after Я are refused.
    EXPECT_TRUE(selected[0](QStringLiteral(" ") + resurs.toLower()));
    EXPECT_FALSE(selected[0](QStringLiteral("Я") + resurs.mid(1)));
    EXPECT_TRUE(part<ChecksState>().FindLists[0].Items.empty()) << "a collection search lists nothing";

    // From the current position onwards, a code nobody uses: the place is kept.
    const quint32 here = positions.RecNo();
    // The 1 asks for a search from the current row onwards, so the table does move before the
    // search fails and has to be brought back.
    port.answers.append({1, answer(QStringLiteral("С999-9999"), 1)});
    // The collection search leaves the code out of its message, whereas the whole-base search over
    // one-slot parts names it.
    ui.messages.expect(QStringLiteral("Поиск закончен. Ресурс в ресурсной части нормативов не найден."));
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    EXPECT_EQ(positions.RecNo(), here);
    EXPECT_EQ(ui.messages.pending(), 0);

    const std::size_t before = selected.size();
    port.answers.append({2, ProtocolDialogPort::FindNorma{}});
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    EXPECT_EQ(selected.size(), before) << "cancel does nothing";
    // Cancel leaves the remembered search alone, so the code of the failed search is still there
    // for the next opening.
    EXPECT_EQ(last.kod, QStringLiteral("С999-9999"));
}

TEST_F(FindResursCommandTest, ALineOfTheLastListGoesToItsNormAndResource)
{
    ProtocolDialogPort::FindNorma line;
    // The norm code has blanks on both sides, and gotoKod must receive it trimmed.
    line.protocolNorma = QStringLiteral(" Е01-01-001-02 ");
    line.protocolResurs = QStringLiteral("С101-0001");
    port.answers.append({10, line});
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    ASSERT_EQ(gone, std::vector<QString>{QStringLiteral("Е01-01-001-02")});
    ASSERT_EQ(selected.size(), 1u);
    // The resource of the line is matched as in a search: a small first letter and a trailing
    // blank still fit.
    EXPECT_TRUE(selected[0](QStringLiteral("с101-0001 ")));

    port.answers.append({10, ProtocolDialogPort::FindNorma{}}); // the button pressed, no line taken
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    // The count stays at 1: an empty norm code must not lead to a jump.
    EXPECT_EQ(gone.size(), 1u);
}

namespace {

// The display code of a stored resource slot, as the resource grid shows it.
QString slotCode(TForm1& form, const QByteArray& slot)
{
    // The form of the code depends on the type of the installed base, so TipNB is passed along.
    // The result comes in OEM and is converted for comparison with the list.
    return CodePage::fromOem(TForm1Lookups(form).MakeKodResursa(slot, PartOf<MainWindowState>(form).Install.TipNB));
}

} // namespace

// The material most used over the base, open in some norms and closed in
// others: the whole-base search lists every norm of either form, typed in
// either case, and the list window shows them all (not one line a code).
TEST_F(FindResursCommandTest, TheWholeBaseFindsEveryNormHoldingTheCodeOpenOrClosed)
{
    ChecksState& checks = part<ChecksState>();
    // The norms of every material code over the six slots of the parts.
    std::map<QByteArray, std::set<QByteArray>> normsOf; // open form -> norm keys
    // Both maps are keyed by the open form. slotsOf counts the slots of either case and closedUses
    // only those with a small letter, so their difference is the number of open uses.
    std::map<QByteArray, int> closedUses, slotsOf;
    eachSlot([&](const QByteArray& norm, const QByteArray& slot) {
        const QString letter = CodePage::fromOem(slot.left(1));
        if (letter.toUpper() != u"С")
            return;
        // Raising the letter brings both forms under one key; otherwise the open and closed uses
        // of a material would look like two resources.
        const QByteArray open = CodePage::toOem(letter.toUpper()) + slot.mid(1);
        normsOf[open].insert(norm);
        ++slotsOf[open];
        closedUses[open] += letter == u"с";
    });
    QByteArray best;
    // A code qualifies when it has closed slots, but fewer than its total: 2 of 5 would do, 0 of 5
    // or 5 of 5 would not. Among these the one in the most norms wins, and on a tie the first in
    // key order stays, as the comparison is strict.
    for (const auto& [open, norms] : normsOf)
        if (closedUses[open] > 0 && closedUses[open] < slotsOf[open] &&
            (best.isEmpty() || norms.size() > normsOf[best].size()))
            best = open;
    ASSERT_FALSE(best.isEmpty()) << "a material both open and closed";
    ASSERT_GT(normsOf[best].size(), 2u);
    const QString code = slotCode(*form, best);
    ASSERT_FALSE(code.isEmpty());

    // The second pass expects the same count as the first, so the findings must replace the former
    // ones and not be added to them.
    for (const QString& typed : {code, code.toLower()}) {
        SCOPED_TRACE(typed.toStdString());
        port.answers.append({6, answer(typed)});
        TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
        // Entries go by slots, while "expected" below goes by norms. A norm holding the material
        // both open and closed gives two entries but one name in the set.
        EXPECT_EQ(int(checks.FindLists[0].Items.size()), slotsOf[best]) << "one entry a slot that holds it";
        const std::vector<ProtocolList::Pair> shownLines =
            ProtocolList::Fill(checks.FindLists[0].Items, checks.FindLists[0].Flag);
        std::set<QString> listed;
        for (const ProtocolList::Pair& line : shownLines) {
            // Letter case is left out of the comparison, since the typed code and the matching
            // slots may differ in it.
            EXPECT_EQ(line.resurs.toLower(), code.toLower());
            listed.insert(line.norma);
        }
        EXPECT_EQ(int(shownLines.size()), slotsOf[best]) << "the list window shows every entry";
        std::set<QString> expected;
        // The names are built from the keys seen in the walk, so a norm that the search misses or
        // adds makes the two sets differ.
        for (const QByteArray& norm : normsOf[best])
            expected.insert(TForm1KodNormativa(*form).MakeKodNormativa(
                {norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}));
        EXPECT_EQ(listed, expected);
    }
}

// A program folder the user may not write to (here a folder stands where the
// protocol file goes, as a file of another user would): the whole-base search
// still runs and lists every finding, and a box names the protocol's file.
TEST_F(FindResursCommandTest, AProtocolThatCannotBeWrittenIsNamedAndTheFindingsAreListedAllTheSame)
{
    ChecksState& checks = part<ChecksState>();
    pickResurs();
    ASSERT_GT(uses, 0);
    const QString path = TForm1Protocol::ProtocolFile(*form);
    // An existing file has to go first, because mkpath can't make a folder where a file of that
    // name stands.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // The message is expected to show the full path with the platform's own separators, so the
    // expected text is built in the same way.
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The walk over six-slot parts, and the statement over one-slot parts.
    ui.messages.expect(QStringLiteral("Не удалось записать протокол поиска в файл ") + shownPath);
    port.answers.append({6, answer(resurs)});
    TForm1FindResursInNorma(*form).FindResursInNormaItem1Click(port, last, true, actions());
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(shown, 1) << "the list of findings is shown";
    EXPECT_EQ(int(checks.FindLists[0].Items.size()), uses);

    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 2);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 1);
    // One norm holds the material open and the other closed, so the search over the one-slot part
    // should return 2.
    makeParts({{norms[0]->key, materials[0]->key}, {norms[1]->key, closed(materials[0]->key)}});
    // The direct call is given an empty list again, since the entries of the whole-base search are
    // still there.
    checks.FindLists[0].Items.clear();
    ui.messages.expect(QStringLiteral("Не удалось записать протокол поиска в файл ") + shownPath);
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, materials[0]->code, [this] { ++shown; }), 2);
    EXPECT_EQ(ui.messages.pending(), 0);
    // The counter runs on from the first search: one showing for each of the two, even though
    // neither protocol could be written.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(checks.FindLists[0].Items.size(), 2u);
    EXPECT_TRUE(QFileInfo(path).isDir()) << "nothing was written in its place";
}
