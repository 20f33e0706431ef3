// "Открыть/закрыть ресурсы..." on demo base G, the current collection one of
// unit rates: all С, Х and З resources or one code, the current collection or
// all, the protocol, a refused code, Cancel, a failing write at every step, and
// the undo step that takes the run back.

#include "calculation/TForm1OpenCloseNorma.h"

#include "core/OpenBase.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

#include <map>
#include <set>

using namespace testing_support;

namespace {

using Params = TForm1OpenCloseNorma::Params;

// Each test starts from a newly made base G with a collection of kind 'e' open and undo installed,
// so a run that writes can leave a step and the tests can count the steps.
class OpenCloseNorma : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        make('G');
        openCollection(collectionOfKind('e'));
        // The undo folder lies under the test's own root and is set before undo is installed.
        copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        // InstallUndo gives a reference, kept as a pointer because it is known only after the form
        // exists. The fixture does not delete it.
        undo = &InstallUndo(*world, {*navigator});
        world->provide<Protocols>(protocols);
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        // The change log is stopped and the undo logs are let go while the form that holds them
        // still exists, so the base class is torn down last.
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    // Contents by path for the .dbf files of the base folder and its subfolders. Equality of two
    // such maps speaks of the tables only, not of index files.
    FileBytes files() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        FileBytes out;
        QDirIterator it(state.Base.BaseFolder().str(), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }

    // The KOD texts of every resource record, by rate, in the order of the
    // records of a rate.
    std::map<PositionKey, QList<QByteArray>> parts() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        std::map<PositionKey, QList<QByteArray>> out;
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, state.Base.File(schema::TableId::RPozC).str(), 0));
        // A KOD text holds six slots of ten bytes. Padding to 60 makes up for blanks cut from the
        // end, so a slot taken by mid(s * 10, 10) is always a full ten bytes.
        for (t->First(); !t->Eof(); t->Next())
            out[keyOf(*t)].append(t->FieldByName("KOD").AsString().leftJustified(60, ' '));
        WDbfFile().Close(t);
        return out;
    }
    using Kods = std::map<PositionKey, QList<QByteArray>>;
    // A rate without resource records gives an empty list, so the lookup adds nothing to the map
    // and two such rates compare as equal.
    static QList<QByteArray> of(const Kods& kods, const PositionKey& rate)
    {
        const auto it = kods.find(rate);
        return it == kods.end() ? QList<QByteArray>() : it->second;
    }
    static PositionKey keyOf(dbf::Table& t)
    {
        return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
                t.FieldByName("POZ").AsString()};
    }
    // The rates the positions list holds, each once, in its order.
    std::vector<PositionKey> listed() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        std::vector<PositionKey> out;
        // This is the window's own table, not a copy, so it is put back to its first row after the
        // walk. A position is compared only with the one before it, which relies on its rows
        // standing together.
        dbf::Table& t = *state.O_POZ_Table;
        for (t.First(); !t.Eof(); t.Next())
            if (out.empty() || out.back() != keyOf(t))
                out.push_back(keyOf(t));
        t.First();
        return out;
    }
    QString shown(const QByteArray& slot) const { return TForm1UchetResurs(*form).ResursKod(slot); }
    QString rateKod(const PositionKey& k) const { return TForm1KodNormativa(*form).MakeKodNormativa(k).trimmed(); }
    // Only the first byte is exchanged, since a Cyrillic letter takes one byte in the OEM page;
    // the other nine bytes stay as stored.
    static QByteArray withLetter(QByteArray slot, const QString& letter)
    {
        slot.replace(0, 1, CodePage::toOem(letter));
        return slot;
    }
    QString protocolText() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // The protocol is read as ANSI, while the slots of the tables are in the OEM code page.
        return CodePage::fromAnsi(readFile(state.ProtocolFile()));
    }

    // The protocol every С, Х and З slot of the rates makes when they are
    // made not accounted; their KOD texts as the run leaves them.
    QString allToLower(const std::vector<PositionKey>& rates, std::map<PositionKey, QList<QByteArray>>& kods) const
    {
        QString text;
        // The number runs on through all the rates and does not start again at each one. The order
        // of the rates therefore decides the text as much as the slots do.
        int n = 0;
        for (const PositionKey& rate : rates) {
            const auto found = kods.find(rate);
            if (found == kods.end())
                continue;
            for (QByteArray& kod : found->second)
                for (int s = 0; s < 6; ++s) {
                    // Slot s starts at byte s * 10, so slot 2 takes bytes 20 to 29.
                    const QByteArray slot = kod.mid(s * 10, 10);
                    const QString letter = CodePage::fromOem(slot.left(1));
                    const QString code = shown(slot);
                    // Empty slots, other letters, З1000-0001 and the codes starting with С999- are
                    // passed over. The letter is tested in upper case, so a slot already in lower
                    // case is still listed, with the same code on both sides of the line.
                    if (slot.startsWith(' ') || !QStringLiteral("СХЗ").contains(letter.toUpper()) ||
                        code == u"З1000-0001" || code.startsWith(u"С999-") || code.startsWith(u"с999-"))
                        continue;
                    const QByteArray now = withLetter(slot, letter.toLower());
                    kod.replace(s * 10, 10, now);
                    text += QStringLiteral("%1: В расценке %2 ресурс %3 заменен на %4\r\n")
                                .arg(++n)
                                .arg(rateKod(rate), code, shown(now));
                }
        }
        return text;
    }

    // A new command is made for each run, so nothing kept in the object can pass from one run to
    // the next.
    TForm1OpenCloseNorma command() { return TForm1OpenCloseNorma(*form, view); }

    RecordingProtocols protocols;
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(OpenCloseNorma, AllResourcesOfTheCollectionMadeNotAccountedWithTheirProtocol)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto before = parts();
    const std::vector<PositionKey> rates = listed();
    ASSERT_GT(rates.size(), 3u);
    // The expected state is a copy of all records of the base with only the listed rates changed,
    // so a change in another collection would also be found.
    auto expected = before;
    const QString protocol = allToLower(rates, expected);
    ASSERT_FALSE(protocol.isEmpty());
    const int32_t count = state.ChangeCount;

    // The first value 3 takes all С, Х and З resources and 2 takes one code, given as the second.
    // The third makes them not accounted with 1 and accounted with 0, the fourth takes the current
    // collection with 0 and all with 1, and the last asks for the protocol.
    ASSERT_TRUE(command().Run({3, QString(), 1, 0, true}, protocols));
    EXPECT_EQ(parts(), expected) << "only the С, Х, З letters of the collection's rates changed";
    EXPECT_EQ(protocolText(), protocol);
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    // The count grows by one for the whole run, however many slots it changed.
    EXPECT_EQ(state.ChangeCount, count + 1);
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Открыть/закрыть ресурсы..."));

    // Again: every slot is listed although none changes; nothing is written,
    // so no step and no count.
    auto same = expected;
    const QString again = allToLower(rates, same);
    // Each entry ends in one line break, so equal counts mean that the second run lists as many
    // slots as the first, though their letters are already lower case.
    EXPECT_EQ(again.count(u'\n'), protocol.count(u'\n'));
    ASSERT_TRUE(command().Run({3, QString(), 1, 0, true}, protocols));
    EXPECT_EQ(protocolText(), again);
    EXPECT_EQ(parts(), expected);
    EXPECT_EQ(state.ChangeCount, count + 1);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 1);
}

TEST_F(OpenCloseNorma, OneCodeChangesOnlyItsSlotsOfTheOtherCase)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // A material of the collection that some rates hold accounted, some not.
    const std::vector<PositionKey> rates = listed();
    const Kods before = parts();
    // The letter is made upper case for the key, so both spellings of a material are counted under
    // one code: three slots with С and two with с give the pair 3, 2.
    std::map<QByteArray, std::pair<int, int>> cases; // upper-case code: slots upper, lower
    for (const PositionKey& rate : rates)
        for (const QByteArray& kod : of(before, rate))
            for (int s = 0; s < 6; ++s)
                if (const QString letter = CodePage::fromOem(kod.mid(s * 10, 1)); letter.toUpper() == u"С") {
                    auto& [upper, lower] = cases[withLetter(kod.mid(s * 10, 10), QStringLiteral("С"))];
                    ++(letter == u"С" ? upper : lower);
                }
    QByteArray code;
    // The first code in byte order that occurs in both cases is taken. Without the upper-case
    // slots the test could not show that they are left out of the protocol.
    for (const auto& [slot, counts] : cases)
        if (counts.first > 0 && counts.second > 0 && code.isEmpty())
            code = slot;
    ASSERT_FALSE(code.isEmpty());
    const QString typed = shown(code);
    const QByteArray lower = withLetter(code, QStringLiteral("с"));
    Kods expected = before;
    QString protocol;
    int n = 0;
    for (const PositionKey& rate : rates)
        if (auto it = expected.find(rate); it != expected.end())
            for (QByteArray& kod : it->second)
                for (int s = 0; s < 6; ++s)
                    if (kod.mid(s * 10, 10) == lower) {
                        kod.replace(s * 10, 10, code);
                        protocol += QStringLiteral("%1: В расценке %2 ресурс %3 заменен на %4\r\n")
                                        .arg(++n)
                                        .arg(rateKod(rate), shown(lower), typed);
                    }
    // Two separate counts must agree: the slots replaced here and the lower-case ones counted
    // before.
    ASSERT_EQ(n, cases[code].second);
    const int32_t count = state.ChangeCount;

    ASSERT_TRUE(command().Run({2, typed, 0, 0, true}, protocols));
    EXPECT_EQ(parts(), expected) << "the lower-case slots of the collection, no other";
    EXPECT_EQ(protocolText(), protocol) << "the upper-case ones are not listed";
    EXPECT_EQ(protocols.shown.size(), 1);
    EXPECT_EQ(state.ChangeCount, count + 1);

    // Once more: no slot of that case is left; nothing is listed, shown or written.
    ASSERT_TRUE(command().Run({2, typed, 0, 0, true}, protocols));
    // Unlike a run over all resources, a run for one code does not list slots that already have
    // the wanted case. Its second protocol is empty, and the one shown is still that of the first
    // run.
    EXPECT_TRUE(protocolText().isEmpty());
    EXPECT_EQ(protocols.shown.size(), 1);
    EXPECT_EQ(state.ChangeCount, count + 1);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 1);
}

TEST_F(OpenCloseNorma, AllCollectionsVisitEachPositionOnceByItsFirstRow)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // Every position of the base, and whether one has more than one row.
    std::vector<PositionKey> positions;
    bool continued = false;
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        // The order of this index brings the rows of a position together, as the comparison with
        // the last key needs. It also sets the order of the numbered protocol lines.
        o.index = QStringLiteral("TSTPR_IND");
        ASSERT_TRUE(OpenBase::OpenFile(t, state.Base.File(schema::TableId::OPoz).str(), o));
        for (t->First(); !t->Eof(); t->Next()) {
            if (!positions.empty() && positions.back() == keyOf(*t))
                continued = true;
            else
                positions.push_back(keyOf(*t));
        }
    }
    // Without a position of several rows the test would pass even if the run took every row as a
    // position of its own. Such a run would list the same slots again and shift the numbers after
    // them.
    ASSERT_TRUE(continued) << "the base has positions of several rows";
    auto expected = parts();
    const QString protocol = allToLower(positions, expected);
    ASSERT_TRUE(command().Run({3, QString(), 1, 1, true}, protocols));
    EXPECT_EQ(protocolText(), protocol);
    EXPECT_EQ(parts(), expected);
}

TEST_F(OpenCloseNorma, ARefusedCodeEndsTheCommandBeforeAnythingChanges)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    QFile earlier(state.ProtocolFile());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // A marker text, so that a run which emptied or rewrote the protocol before checking the code
    // would be noticed.
    earlier.write("earlier");
    earlier.close();
    const FileBytes before = files();
    ui.messages.expect(QStringLiteral("Код ресурса bad задан неправильно!"));
    EXPECT_FALSE(command().Run({2, QStringLiteral("bad"), 0, 1, true}, protocols));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readFile(state.ProtocolFile()), "earlier");
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(OpenCloseNorma, WithoutTheProtocolNoneIsMadeAndTheEarlierOneGoes)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    QFile earlier(state.ProtocolFile());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // With the last value false the run still does its work and removes the protocol left by an
    // earlier run, so no old text can be taken for that of this run.
    ASSERT_TRUE(command().Run({3, QString(), 1, 0, false}, protocols));
    EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(OpenCloseNorma, CancelKeepsThePositionsDoneAndLeavesTheRest)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto before = parts();
    const std::vector<PositionKey> rates = listed();
    auto all = before;
    // Only the changed records are wanted here; the returned protocol text is dropped.
    allToLower(rates, all);
    // The cancel comes halfway: with 10 rates, at a progress of 5. Run still returns true, because
    // the positions done are kept.
    ui.progress.cancelNextAt(qint64(rates.size() / 2));
    const int32_t count = state.ChangeCount;
    ASSERT_TRUE(command().Run({3, QString(), 1, 0, false}, protocols));
    const auto after = parts();
    // A prefix of the list is done, the rest as it was.
    size_t done = 0;
    // A rate that the run would not change looks the same done or not, so this count may go a
    // little past the point of the cancel. It must still stop before the end of the list.
    while (done < rates.size() && of(after, rates[done]) == of(all, rates[done]))
        ++done;
    ASSERT_GT(done, 0u);
    ASSERT_LT(done, rates.size());
    for (size_t i = done; i < rates.size(); ++i)
        EXPECT_EQ(of(after, rates[i]), of(before, rates[i])) << i;
    // A run cut short counts like a full one: one change and one undo step for what was written.
    EXPECT_EQ(state.ChangeCount, count + 1);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 1);
}

TEST_F(OpenCloseNorma, AFailingWriteAtEveryStepPutsEveryRecordBack)
{
    // A code that few rates of the collection hold.
    std::map<QByteArray, std::set<PositionKey>> holders;
    const auto kods = parts();
    for (const PositionKey& rate : listed())
        for (const QByteArray& kod : of(kods, rate))
            for (int s = 0; s < 6; ++s)
                if (const QByteArray slot = kod.mid(s * 10, 10); !slot.startsWith(' '))
                    holders[slot].insert(rate);
    QString typed;
    size_t fewest = 0;
    // At least two rates are needed so that a write can fail after another rate was changed. The
    // fewest keep the repeated runs short, and the letter must be upper case because the run turns
    // it to lower case.
    for (const auto& [slot, rates] : holders)
        if (rates.size() >= 2 && (fewest == 0 || rates.size() < fewest) && CodePage::fromOem(slot.left(1)).isUpper()) {
            fewest = rates.size();
            typed = shown(slot);
        }
    ASSERT_FALSE(typed.isEmpty());
    // Boxes are let through here because the failing runs show them; their number is checked in
    // the run itself.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [&] {
                      MainWindowState& state = PartOf<MainWindowState>(*form);
                      // The base is closed and opened again for each attempt, so that a run does
                      // not go on with tables left open by the one before it.
                      TForm1CloseBase(*form, view, *controls).CloseNormBase();
                      if (opening().OpenNormBase(0) != 1)
                          return false;
                      // Counted after the opening, so that boxes shown by the opening are not
                      // taken for those of the command.
                      const qsizetype boxes = ui.messages.shown().size();
                      const bool done = command().Run({2, typed, 1, 0, true}, protocols);
                      if (!done) {
                          EXPECT_EQ(ui.messages.shown().size(), boxes + 1) << "one box";
                          EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
                      }
                      return done;
                  });
}

TEST_F(OpenCloseNorma, UndoTakesTheRunBackByteForByte)
{
    const FileBytes before = files();
    ASSERT_TRUE(command().Run({3, QString(), 1, 1, false}, protocols));
    // The run must have changed some table, or the equality after the undo would prove nothing.
    ASSERT_NE(files(), before);
    undo->UndoItem1Click();
    EXPECT_EQ(files(), before);
}

} // namespace
