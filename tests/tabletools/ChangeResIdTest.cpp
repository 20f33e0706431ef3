// "Замена ID ресурсов значениями из другой НБ..." on demo base G against a
// copy of it whose identifiers were all altered: the identifiers taken over
// slot by slot (worked out here from the two files' bytes) and an abstract
// resource following its slot, the source's bytes unchanged, one undo step
// over both tables, the collection choice again; the refusals
// (the open base itself with its retry question, a base of kind "M", a source
// without ID_RES, different widths) and each write failed in turn.

#include "collections/Protocols.h"
#include "core/TCommonDLL.h"
#include "edits/TForm1ResourceJobs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TableToolsResourceJobs.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace change_res_id_test {

using testing_support::FileBytes;

// Runs the identifier replacement on demo base G and checks it against the raw bytes of the table
// files, so the expected values do not come from the code under test. makeSource() builds the
// second base as a copy with shifted identifiers, run() sets the answers to the choosers and
// starts the command, and slotsOf() turns the resource part into slots that can be compared by
// index. The tests change the open base first, then take a filesUnder() snapshot, then run,
// because the closing comparisons cover all files of the folder byte for byte.
const QByteArray kBlank(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The full path is the key, so two snapshots of one folder differ when a file was added, removed
// or altered. Snapshots of two different folders are never equal unless both are empty.
FileBytes filesUnder(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

// The target is `to` plus what follows `from` in the path: with from "/nb/G", the file
// "/nb/G/ZEN/a.dbf" goes to `to` + "/ZEN/a.dbf". So neither folder may end in a slash. The old
// target is removed first because QFile::copy does not overwrite.
void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QFile::copy(path, target);
    }
}

// The live records of a table read from its bytes: field name -> bytes.
std::vector<std::map<QByteArray, QByteArray>> records(const QString& path)
{
    const QByteArray bytes = bytesOf(path);
    QString error;
    // A header that cannot be parsed yields no records at all, so callers see an empty list and
    // not an error.
    const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
    std::vector<std::map<QByteArray, QByteArray>> out;
    if (!h)
        return out;
    for (quint32 i = 0; i < h->recordCount; ++i) {
        // Records follow the header at a fixed step: with a header of 200 bytes and records of 50,
        // record 2 starts at 300. The first byte there is the deletion flag, and the field offsets
        // are counted from that byte.
        const qsizetype at = h->headerLength + qsizetype(i) * h->recordLength;
        if (bytes[at] == '*')
            continue;
        std::map<QByteArray, QByteArray> r;
        for (const dbf::FieldDef& f : h->fields)
            r[f.name.toLatin1()] = bytes.mid(at + f.offset, f.width);
        out.push_back(r);
    }
    return out;
}

// Slot by slot: (norm key, slot number in the norm) -> (code, consumption, identifier).
struct SlotInfo {
    QByteArray code, rash, id;
};
// The slots of every norm; `free`: those whose code begins with a blank (the
// empty code, ten blanks) instead of the others.
std::map<QByteArray, std::vector<SlotInfo>> slotsOf(const QString& path, bool free = false)
{
    // Rows of the same norm add to one list in file order. Slot 2 of a row is bytes 20-29 of KOD,
    // 12-17 of RASH_6 and 4-5 of ID_RES. Slots of the other sort are skipped, so an index in the
    // list counts the kept slots and is not the place in the row.
    std::map<QByteArray, std::vector<SlotInfo>> out;
    for (const auto& r : records(path)) {
        const QByteArray key = r.at("TIP") + r.at("SBOR") + r.at("TABL") + r.at("POZ");
        // Padding to 60 keeps all six code positions readable when the field is shorter; the
        // padded slots then count as free.
        const QByteArray kod = r.at("KOD").leftJustified(60, ' ');
        for (int i = 0; i < 6; ++i)
            if ((kod.at(i * 10) == ' ') == free)
                out[key].push_back({kod.mid(i * 10, 10), r.at("RASH_6").mid(i * 6, 6), r.at("ID_RES").mid(i * 2, 2)});
    }
    return out;
}

class ChangeResId : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        jobs = std::make_unique<TableToolsResourceJobs>(*form);
        // The path is kept without its closing slash because copyFolder() and the file names below
        // add their own.
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    // A second base of kind "G" in the installation: a copy of the demo base
    // whose every identifier slice is changed (each byte one further, 0xFF
    // to 0x11).
    QString makeSource()
    {
        // The generated base gives the entry in the installation, while its files are thrown away
        // and replaced by a copy of the open base. Both bases therefore hold the same norms and
        // slots in the same order, which the comparison by index needs.
        const QString second = generate('G', false, QStringLiteral("NB\\SECOND_G"), QStringLiteral("Вторая"));
        QDir(second).removeRecursively();
        copyFolder(folder, second);
        const QString parts = second + QStringLiteral("/ZEN/r_poz_c.dbf");
        QByteArray bytes = bytesOf(parts);
        QString error;
        const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
        EXPECT_TRUE(h);
        const int id = h->indexOf("ID_RES");
        const dbf::FieldDef& f = h->fields[id];
        for (quint32 i = 0; i < h->recordCount; ++i)
            for (int b = 0; b < f.width; ++b) {
                char& c = bytes[h->headerLength + qsizetype(i) * h->recordLength + f.offset + b];
                // No byte maps to itself (0x41 becomes 0x42, 0xFF becomes 0x11), so the identifier
                // of a slot in the source differs from the one in the open base. The cast matters
                // where char is signed: there 0xFF would be -1 and never reach the upper bound.
                c = (unsigned char)c >= 0xFF ? '\x11' : char((unsigned char)c + 1);
            }
        QFile out(parts);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        // The copied index was built for the table before this rewrite, so it is not left beside
        // the new bytes.
        QFile::remove(second + QStringLiteral("/ZEN/r_poz_c.mdx"));
        return second;
    }
    // resursy.dbf in the folder with one abstract resource: the first slot of
    // the first resource row, its identifier as that base holds it.
    void makeAbstract(const QString& base)
    {
        const auto rows = records(base + QStringLiteral("/ZEN/r_poz_c.dbf"));
        ASSERT_FALSE(rows.empty());
        const auto& r = rows.front();
        const QByteArray slot = r.at("KOD").left(10);
        // An empty first slot would make an abstract resource without a code, which could not
        // follow any slot.
        ASSERT_NE(slot, kBlank);
        const QString path = base + QStringLiteral("/resursy.dbf");
        // In place of the book the base comes with, which the window has open.
        part<MainWindowState>().PriceTables[MainWindowState::kPriceFileCount].Close();
        QFile::remove(path);
        dbf::createTable(path, {{"TIP", 'C', 1, 0, 0},
                                {"SBOR", 'C', 3, 0, 0},
                                {"TABL", 'C', 3, 0, 0},
                                {"POZ", 'C', 3, 0, 0},
                                {"TIP_RES", 'C', 1, 0, 0},
                                {"SBOR_RES", 'C', 3, 0, 0},
                                {"TABL_RES", 'C', 3, 0, 0},
                                {"POZ_RES", 'C', 3, 0, 0},
                                {"ID_RES", 'C', 2, 0, 0},
                                {"KEI", 'C', 2, 0, 0},
                                {"NAIM_W", 'C', 10, 0, 0},
                                {"NAIM_W1", 'C', 10, 0, 0}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.Append();
        for (const char* f : {"TIP", "SBOR", "TABL", "POZ"})
            t.FieldByName(f).SetAsString(r.at(f));
        // The ten bytes of a slot are cut as 1 + 3 + 3 + 3: byte 0 is the type, 1-3 the
        // collection, 4-6 the table and 7-9 the position.
        t.FieldByName("TIP_RES").SetAsString(slot.left(1));
        t.FieldByName("SBOR_RES").SetAsString(slot.mid(1, 3));
        t.FieldByName("TABL_RES").SetAsString(slot.mid(4, 3));
        t.FieldByName("POZ_RES").SetAsString(slot.mid(7, 3));
        t.FieldByName("ID_RES").SetAsString(r.at("ID_RES").left(2));
        t.FieldByName("KEI").SetAsString("M3");
        t.FieldByName("NAIM_W").SetAsText(QStringLiteral("Бетон"));
        t.Post();
    }
    // Pass false for `collection` when the command is expected to end before the collection
    // choice; otherwise an answer would be queued that nobody asks for.
    TForm1ResourceJobs::Outcome run(const QString& chosenEnd, bool collection = true)
    {
        chooseBase(chosenEnd);
        if (collection) {
            const basegen::Collection c = plan.collections.at(0);
            // The answer runs later, inside the command, so the collection is captured by value
            // and outlives this block.
            dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
        }
        return TForm1ResourceJobs(*form, *jobs, protocols)
            .ChangeResIdItem1Click(dialogs, view, *controls, openingPorts());
    }
    // A path ending in "/SECOND_G" gives "SECOND_G\", the form in which chooseBase() is given its
    // choice here.
    static QString endOf(const QString& path) { return QFileInfo(path).fileName() + u'\\'; }

    testing_support::RecordingProtocols protocols;
    // Held by pointer because it needs the form, which is there after the base fixture's SetUp().
    std::unique_ptr<TableToolsResourceJobs> jobs;
    QString folder;
};

TEST_F(ChangeResId, TheIdentifiersOfTheSecondBaseAreTakenOverAsOneUndoStep)
{
    const QString second = makeSource();
    // Both bases get a resource for the same slot, but with the identifier of their own resource
    // part, so the two differ. This writes into the open base's folder and must come before the
    // snapshot that undo is compared with.
    makeAbstract(folder);
    makeAbstract(second);
    const QByteArray oldAbstract = records(folder + QStringLiteral("/resursy.dbf"))[0].at("ID_RES");
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    const FileBytes sourceFiles = filesUnder(second);
    const auto before = slotsOf(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
    const auto freeBefore = slotsOf(folder + QStringLiteral("/ZEN/r_poz_c.dbf"), true);
    ASSERT_FALSE(freeBefore.empty()) << "the demo base has free slots";
    const auto source = slotsOf(second + QStringLiteral("/ZEN/r_poz_c.dbf"));
    const int changes = state.ChangeCount;
    // Cleared so that the check below sees the choosers of this run alone.
    dialogs.choosers.clear();

    EXPECT_EQ(run(endOf(second)), TForm1ResourceJobs::Outcome::Done);
    EXPECT_EQ(filesUnder(second), sourceFiles) << "the source is only read";
    EXPECT_TRUE(dialogs.choosers.contains(QStringLiteral("TSelectSbornikDialog1"))) << "the collection choice again";
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Замена ID ресурсов значениями из другой НБ..."));

    // Worked from the bytes: a slot whose code (letter case aside) and
    // consumption stand once in the source norm takes that slot's identifier.
    const auto after = slotsOf(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
    const auto freeAfter = slotsOf(folder + QStringLiteral("/ZEN/r_poz_c.dbf"), true);
    // The sizes are compared first, for the maps and again for each list, because std::equal with
    // three iterators trusts the second range to be as long as the first.
    EXPECT_TRUE(freeAfter.size() == freeBefore.size() &&
                std::equal(freeBefore.begin(), freeBefore.end(), freeAfter.begin(),
                           [](const auto& a, const auto& b) {
                               return a.first == b.first && a.second.size() == b.second.size() &&
                                      std::equal(a.second.begin(), a.second.end(), b.second.begin(),
                                                 [](const SlotInfo& x, const SlotInfo& y) { return x.id == y.id; });
                           }))
        << "free slots keep their identifiers";
    int taken = 0, fresh = 0;
    for (const auto& [norm, cells] : before) {
        const auto& now = after.at(norm);
        ASSERT_EQ(now.size(), cells.size());
        const auto& src = source.at(norm);
        // Counts how often a code and consumption pair occurs in the source norm. Two slots with
        // one code, differing in letter case, and the same consumption give a count of 2, so
        // neither can be chosen for certain. The code goes through QString because upper-casing
        // raw bytes would miss the Cyrillic letters.
        std::map<QByteArray, int> uses;
        for (const SlotInfo& s : src)
            ++uses[CodePage::toOem(CodePage::fromOem(s.code).toUpper()) + s.rash];
        for (size_t i = 0; i < cells.size(); ++i) {
            const QByteArray k = CodePage::toOem(CodePage::fromOem(cells[i].code).toUpper()) + cells[i].rash;
            if (uses[k] == 1) {
                ++taken;
                // Index i names the same slot in both bases, since the source is a copy; with a
                // count of 1 it is also the one match.
                EXPECT_EQ(now[i].id, src[i].id) << norm.toHex().toStdString() << " slot " << i;
            } else {
                // A pair that is not unique in the source must still lose its old identifier,
                // whatever new one it gets.
                ++fresh;
                EXPECT_NE(now[i].id, cells[i].id);
            }
        }
    }
    // Keeps the loop from passing on a base where next to nothing was matched.
    EXPECT_GT(taken, 1000);
    // The abstract resource follows its slot: the source's identifier of that slot.
    const auto abstract = records(folder + QStringLiteral("/resursy.dbf"));
    ASSERT_EQ(abstract.size(), 1u);
    EXPECT_EQ(abstract[0].at("ID_RES"), records(second + QStringLiteral("/resursy.dbf"))[0].at("ID_RES"));
    EXPECT_NE(abstract[0].at("ID_RES"), oldAbstract) << "written";
    // The protocol is written just when some slot had no single match.
    EXPECT_EQ(QFileInfo::exists(state.ProtocolFile()), fresh > 0);

    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

TEST_F(ChangeResId, TheOpenBaseItselfAsksAgainAndCancelChangesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    const QString own = QStringLiteral("Нормативная база, из которой необходимо импортировать ID ресурсов не должна "
                                       "совпадать с текущей.\n\nВыбрать другую НБ?");
    // OK: the chooser again, then Cancel there.
    ui.messages.expect(own, ui::MsgResult::Ok);
    chooseBase(QStringLiteral("DEMO_G\\"));
    // -1 is the Cancel of the second chooser. The command is called directly here because run()
    // would set a base choice of its own.
    dialogs.normBaseAnswers.append([] { return -1; });
    dialogs.choosers.clear();
    EXPECT_EQ(
        TForm1ResourceJobs(*form, *jobs, protocols).ChangeResIdItem1Click(dialogs, view, *controls, openingPorts()),
        TForm1ResourceJobs::Outcome::NotRun);
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectNormBase1"}));
    // Cancel: the command ends.
    ui.messages.expect(own, ui::MsgResult::Cancel);
    // Cancel in the question box gives Refused, while Cancel in the chooser above gave NotRun.
    EXPECT_EQ(run(QStringLiteral("DEMO_G\\"), false), TForm1ResourceJobs::Outcome::Refused);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.messages.shown().last().caption, TForm1ResourceJobs::kChangeResIdCaption);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(state.Install.PathNB.right(7), QStringLiteral("DEMO_G\\")) << "the open base's description back";
    EXPECT_EQ(filesUnder(folder), files);
}

// A listed base whose folder is a link to the open base's is the open base.
TEST_F(ChangeResId, ALinkToTheOpenBaseIsTheOpenBase)
{
    // The link has a name of its own in the list of bases, so comparing the path texts would not
    // find that it is the open base. The generated folder has to go first, because QFile::link
    // fails when the name is taken.
    const QString link = generate('G', false, QStringLiteral("NB\\LINK_G"), QStringLiteral("Ссылка"));
    QDir(link).removeRecursively();
    ASSERT_TRUE(QFile::link(folder, link));
    const FileBytes files = filesUnder(folder);
    ui.messages.expect(QStringLiteral("не должна совпадать с текущей"), ui::MsgResult::Cancel);
    EXPECT_EQ(run(endOf(link), false), TForm1ResourceJobs::Outcome::Refused);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
    EXPECT_EQ(filesUnder(folder), files);
}

TEST_F(ChangeResId, ABaseOfAnotherKindIsRefusedBeforeTheBaseCloses)
{
    const QString other = generate('M', false, QStringLiteral("NB\\OTHER_M"), QStringLiteral("База М"));
    const FileBytes files = filesUnder(folder);
    ui.messages.expect(QStringLiteral("Формат НБ не соответствует данной процедуре. Замена ID ресурсов не возможна."));
    EXPECT_EQ(run(endOf(other), false), TForm1ResourceJobs::Outcome::Refused);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
    EXPECT_EQ(filesUnder(folder), files);
}

// A source whose resource part has no ID_RES: its box, the base opened again,
// nothing written, no change counted; different widths: the failure box.
TEST_F(ChangeResId, ASourceWithoutOrWithOtherIdentifiersWritesNothing)
{
    const QString second = makeSource();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    const int changes = state.ChangeCount;
    const struct {
        const char* what;
        int width; // 0: no ID_RES
        QString box;
    } cases[] = {
        {"no ID_RES", 0,
         QStringLiteral("Формат нормативной базы, из которой производится импорт ID ресурсов, не соответствует "
                        "данной процедуре. Замена ID ресурсов не возможна.")},
        {"18 bytes", 18,
         QStringLiteral("Ширина поля ID_RES в НБ-источнике (18) не совпадает с текущей НБ (12). Замена ID ресурсов "
                        "не возможна.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString parts = second + QStringLiteral("/ZEN/r_poz_c.dbf");
        QFile::remove(parts);
        QFile::remove(second + QStringLiteral("/ZEN/r_poz_c.mdx"));
        // The table has no records, so the refusal must come from the field layout. The open base
        // holds six identifiers of 2 bytes, 12 in all, against the 18 of the second case.
        QList<dbf::FieldDef> defs = {{"TIP", 'C', 1, 0, 0}, {"SBOR", 'C', 3, 0, 0}, {"TABL", 'C', 3, 0, 0},
                                     {"POZ", 'C', 3, 0, 0}, {"KOD", 'C', 60, 0, 0}, {"RASH_6", 'C', 36, 0, 0}};
        if (c.width)
            defs.append({"ID_RES", 'C', c.width, 0, 0});
        dbf::createTable(parts, defs);
        ui.messages.expect(c.box);
        // The exact outcome is left open; the command must merely have got past the choosers.
        EXPECT_NE(run(endOf(second)), TForm1ResourceJobs::Outcome::NotRun);
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_TRUE(state.O_POZ_Table.Active());
        EXPECT_EQ(filesUnder(folder), files);
        EXPECT_EQ(state.ChangeCount, changes);
    }
}

TEST_F(ChangeResId, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    const QString second = makeSource();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    // The boxes shown after a failed write are not announced here, so an empty handler lets them
    // pass.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return filesUnder(folder); },
                                   [&] {
                                       // run() sets the base choice and the collection answer anew
                                       // for each attempt. The base must be open again after a
                                       // failed attempt as well as after a successful one.
                                       const auto outcome = run(endOf(second));
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       return outcome == TForm1ResourceJobs::Outcome::Done;
                                   });
    // Takes back the attempt that reached Done, so the folder must equal the snapshot made before
    // the first one.
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

} // namespace change_res_id_test
