// A base whose files the user may not write: the program opens it read-only,
// says so in the caption and on the status bar, keeps the commands that write switched off, and
// leaves every file of the base, its bytes and its mode, as it was. Root may
// write anything, so under root the test runs itself again without its capabilities.

#include "editor/ui/TAddResursDialog1.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"
#include "support/Unprivileged.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

using namespace testing_support;

namespace {

// Every file and folder under a folder: its mode, and a file's bytes.
struct Entry {
    // Only the bits under 07777 go in here, so the file type is not part of the comparison.
    mode_t mode = 0;
    QByteArray bytes;
    // Member-wise equality lets two whole maps be compared at once; since std::map compares its
    // keys too, a file that appeared or vanished counts as a difference just as a changed byte
    // does.
    bool operator==(const Entry&) const = default;
};
// The keys are the paths as the iterator gives them, starting with the folder passed in, so two
// snapshots can be compared only when both were taken with the same folder string.
std::map<QString, Entry> entriesOf(const QString& folder)
{
    std::map<QString, Entry> out;
    // Hidden entries are included so that a dot file left behind in the base shows up as a new
    // key.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Zeroed first, so after a failed stat() the entry holds mode 0 and the failure is
        // reported, with no use of uninitialised memory.
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // The mask drops the file type: a regular file with st_mode 0100444 is stored as 0444.
        Entry e{mode_t(st.st_mode & 07777), {}};
        // A folder keeps empty bytes; what it contains is covered by the entries of its own files.
        if (it.fileInfo().isFile())
            e.bytes = readFile(path);
        out[path] = e;
    }
    return out;
}

// Changes files only and leaves the folders as they are, so a new file could still be created in
// the base; the comparison of snapshots is what would notice that. The function returns void
// because ASSERT_EQ needs it, and a failed chmod() ends this function but not its caller.
void setFileModes(const QString& folder, mode_t mode)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        ASSERT_EQ(::chmod(QFile::encodeName(it.next()).constData(), mode), 0);
}

// The items whose commands write the open base, one by one from the menus.
const char* const kWritingItems[] = {
    "AddNedostPositionItem1",
    "AddNewRayonForTekItem1",
    "AddNewRayonItem1",
    "AddNewResursItem1",
    "AddOKPFromKniga1",
    "AddPosInOglavlItem1",
    "AddResurs1",
    "AddResurs2",
    "AddResursFromKniga1",
    "AddResursFromKniga2",
    "AddTekRayonItem1",
    "AddTekRayonsForSingleBaseRayonItem1",
    "AutoSelectCommonPartyNameItem1",
    "CalcCena1ForMaterialItem1",
    "CalcCena1ForMaterialItem2",
    "CalcCena1ForResursPredstavitelItem1",
    "CalcCena2ForMaterialItem1",
    "CalcCena2ForResursPredstavitelItem1",
    "CalcCenaHandleItem1",
    "CalcCenaHandleItem2",
    "CalcCenaMashineItem1",
    "CalcSredCena1ForMaterialItem1",
    "CalcSredCena1ForOborudItem1",
    "CalcSredCena2ForMaterialItem1",
    "CalcSredCena2ForOborudItem1",
    "CalcSredCenaForMashineItem1",
    "CalcSredCenaForZTMItem1",
    "CalcZPMHandleItem1",
    "CalcZarplataMechItem1",
    "CancelPrivItem1",
    "ChangeFirstResursItem1",
    "ChangeLastResursItem1",
    "ChangeResIdItem1",
    "ChangeResursInSbornikItem1",
    "ChangeResursItem1",
    "CheckAndChangeTrud4ForXItem1",
    "CheckSourceKodItem1",
    "ClearFieldTRUD_2",
    "ClearFieldTRUD_4",
    "ClearRecordForZamenaResursItem1",
    "ClearResursForZamenaResursItem1",
    "ClearStatusIem1",
    "CloneRayonForTekCenaItem1",
    "CloseNormaInSbornikItem1",
    "CloseTransportItem1",
    "CutOglavlItem1",
    "DeleteDoubleRecordItem1",
    "DeleteNoUsedRecordsItem1",
    "DeletePosInOglavlItem1",
    "DeleteRayonItem1",
    "DeleteResurs1",
    "DeleteResurs2",
    "DeleteResursFromNB1",
    "DeleteResursFromNB3",
    "DeleteResursFromNBForVersion1",
    "DeleteResursNotUseInResursParty1",
    "DeleteVersion1",
    "EditTableItem1",
    "ImportCenaFormatKLM1",
    "ImportCenaItem1",
    "ImportSbornik1",
    "InputDopParamForSbornikItem1",
    "InputEdIzmItem1",
    "InputNNPoryadokItem1",
    "InputOpredItem1",
    "InputResursPredstavitelltem1",
    "InputTransportCalcItem1",
    "InputZTForZ1000_0001AllNBItem1",
    "InputZTForZ1000_0001ForTekSbornikItem1",
    "InputZTForZ1000_0001Item1",
    "JobTimeItem1",
    "KodOKPD2Item1",
    "KodOKPItem1",
    "MakeKPrivCenaForEdIzmItem1",
    "MakeResursOtkrZakr1",
    "MakeResursProchieItem1",
    "MakeVersion1",
    "ModifOglavItem1",
    "ModifRASHrpozcdbfItem1",
    "NewResurs1",
    "OglavlParametersItem1",
    "OkruglRashResursForUFItem1",
    "OkruglRashResursIskluchZeroItem1",
    "OpenCloseNormaItem1",
    "OpenNormaInSbornikItem1",
    "PasteNorma1",
    "PasteNorma2",
    "PasteNorma3",
    "PasteOglavlItem1",
    "PerevozkaItem1",
    "PrivOtherItem1",
    "PrivResursPoKodKSRItem1",
    "RabochieToEdRazryadItem1",
    "RedoItem1",
    "RefreshPoryadokItem1",
    "ReplaceCenaAndAddingInFileSootItem1",
    "ReplaceNameNormaRaszenkaItem1",
    "ReplaceNameRaszenkaNormaItem1",
    "ReplaceResursFromKnigaItem1",
    "RunTransportCalcItem1",
    "SetStatusKorzinaItem1",
    "SortNodeByCodeItem1",
    "SortNormaNameItem1",
    "SortRecordsInTableItem1",
    "TransportCalcBookItem1",
    "UndoItem1",
};

// Sorted, because the order in which the window hands out its items is not what the tests compare.
QStringList writingItemNames(const TForm1Window& window)
{
    QStringList names;
    for (const QAction* a : window.writingItems())
        names << a->objectName();
    names.sort();
    return names;
}

// Takes write permission from the files, opens the base, tries a deletion and an edit through the
// keyboard, closes the window and compares the files with the snapshot taken before the opening.
TEST_F(OpenBaseWindow, ABaseTheUserCannotWriteOpensReadOnlyAndStaysAsItWas)
{
    // True means the checks are done with by another run, so this process has nothing left to do.
    if (ranAsUnprivilegedUser())
        return;
    // A process that may write in spite of the mode bits would find the base writable, and nothing
    // below would hold.
    ASSERT_FALSE(writesPastModes());
    // Has to come before the base is opened, so that the program meets the files already
    // unwritable.
    setFileModes(base, 0444);
    // Puts 0644 back when the test body is left, also through a failed ASSERT. Being a local, it
    // is destroyed before the fixture is, so the cleanup that follows finds writable files.
    struct Restore {
        QString folder;
        ~Restore() { setFileModes(folder, 0644); }
    } restore{base};
    // Taken after the chmod, so the expected modes are 0444 and not those the files had earlier.
    const std::map<QString, Entry> before = entriesOf(base);

    openDemoShown();
    EXPECT_EQ(window->windowTitle(),
              caption(PartOf<RegionState>(window->form()).CurRayon.Naim) + QStringLiteral("  (только для чтения)"))
        << "said once, in the caption";
    // A handful looked up by name; the loop further down goes through the window's own list, which
    // proves nothing about an item missing from that list.
    for (const char* item :
         {"DeleteResursFromNB1", "PasteNorma2", "NewResurs1", "AddResurs2", "UndoItem1", "ImportSbornik1"})
        EXPECT_FALSE(window->action(QString::fromLatin1(item))->isEnabled()) << item;
    // With an empty or shortened list the next loop would pass while checking little or nothing,
    // so the size is pinned first.
    ASSERT_EQ(window->writingItems().size(), int(std::size(kWritingItems)));
    for (const QAction* a : window->writingItems())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // Ctrl+Del in the positions list: nothing asked, nothing deleted.
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    const int rows = model.rowCount();
    // Guarantees that row 1, which is clicked below, exists and is not the last one.
    ASSERT_GT(rows, 2);
    // The click gives the grid the focus and makes row 1 current; the status text checked next
    // confirms that the keys will reach the grid.
    clickOn(grid.viewport(), grid.visualRect(model.index(1, 1)).center());
    EXPECT_EQ(window->StatusPanels[0]->text(), QStringLiteral("Режим: Только чтение")) << "the grid entered";
    pressKey(Qt::Key_Delete, Qt::ControlModifier);
    // Lets queued events run, so that a deletion put off until later would still be seen by the
    // row count.
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), rows);

    // The position editor shows the position, but its "Принять" is off; a
    // change typed there is left without a question.
    bool opened = false;
    // Registered before Return is pressed, because the handler plays the user while the dialog is
    // up. The cast inside relies on the class name given here.
    ui.dialogs.expect("TAddResursDialog1", [&opened](QDialog& d) {
        auto& editor = static_cast<TAddResursDialog1&>(d);
        opened = true;
        // The dialog must be the active window, or the typed text and Escape would go elsewhere.
        EXPECT_TRUE(showActive(d));
        EXPECT_FALSE(editor.OkButton1->isEnabled());
        clickOn(editor.Memo1->viewport());
        typeText(QStringLiteral("другое"));
        // No answer to a question is scripted in this test: Escape alone has to end the dialog
        // although the memo was changed.
        pressKey(Qt::Key_Escape);
        return d.result();
    });
    clickOn(grid.viewport(), grid.visualRect(model.index(1, 1)).center());
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    // Without this check an editor that never opened would leave the expectations inside the
    // handler unrun and unnoticed.
    EXPECT_TRUE(opened);
    EXPECT_EQ(ui.dialogs.pending(), 0);

    // Closed and destroyed before the comparison, so that anything written on the way out is
    // caught too.
    window->close();
    window.reset();
    // Still ahead of the Restore destructor, which would otherwise have turned each 0444 into
    // 0644.
    EXPECT_EQ(entriesOf(base), before) << "no mode, byte or file of the base changed";
}

// Compares in both directions: a command marked in the window but absent from kWritingItems fails
// just as one listed there but not marked. A new writing command therefore needs both the mark and
// a line in the list.
TEST_F(OpenBaseWindow, TheItemsMarkedAsWritingAreTheCommandsThatWrite)
{
    QStringList expected;
    for (const char* name : kWritingItems)
        expected << QString::fromLatin1(name);
    // Sorted by the same QString order as writingItemNames(), so the order in which the array is
    // written does not matter.
    expected.sort();
    EXPECT_EQ(writingItemNames(*window), expected);
}

// Records the state of the items on a writable base, switches read-only on and off again, and
// compares after each switch.
TEST_F(OpenBaseWindow, ReadOnlySwitchesOffTheMarkedItemsAndNoOther)
{
    openDemoShown();
    // On a base already read-only the recorded states would be off from the start and the
    // comparison would prove nothing.
    ASSERT_FALSE(state().Base.ReadOnly());
    // Actions without a name are left out, and so are those whose name leads window->action() to
    // another object; the lookups by name below thus reach the very action recorded.
    std::map<QString, bool> before;
    // Every item of the menus, with its state on the writable base.
    for (const QAction* a : window->findChildren<QAction*>())
        if (!a->objectName().isEmpty() && window->action(a->objectName()) == a)
            before[a->objectName()] = a->isEnabled();
    const QStringList marked = writingItemNames(*window);
    // Counts the marked items that are on, each bool adding 0 or 1; at() throws for a marked item
    // that was not recorded, which fails the test too.
    int markedOn = 0;
    for (const QString& name : marked)
        markedOn += before.at(name);
    ASSERT_GT(markedOn, 10) << "a writable base has writing items on";

    // From here a marked item must be off whatever it was before, while an unmarked one must keep
    // its earlier state, on or off.
    window->setBaseReadOnly(true);
    for (const auto& [name, on] : before) {
        const bool now = window->action(name)->isEnabled();
        if (marked.contains(name))
            EXPECT_FALSE(now) << name.toStdString();
        else
            EXPECT_EQ(now, on) << name.toStdString() << " is not a command that writes";
    }
    // Leaving read-only must not simply enable the marked items: one that was off before for
    // another reason has to be off again.
    window->setBaseReadOnly(false);
    for (const auto& [name, on] : before)
        EXPECT_EQ(window->action(name)->isEnabled(), on) << name.toStdString() << " back as it was";
}

} // namespace
