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
    mode_t mode = 0;
    QByteArray bytes;
    bool operator==(const Entry&) const = default;
};
std::map<QString, Entry> entriesOf(const QString& folder)
{
    std::map<QString, Entry> out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        Entry e{mode_t(st.st_mode & 07777), {}};
        if (it.fileInfo().isFile())
            e.bytes = readFile(path);
        out[path] = e;
    }
    return out;
}

void setFileModes(const QString& folder, mode_t mode)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        ASSERT_EQ(::chmod(QFile::encodeName(it.next()).constData(), mode), 0);
}

TEST_F(OpenBaseWindow, ABaseTheUserCannotWriteOpensReadOnlyAndStaysAsItWas)
{
    if (ranAsUnprivilegedUser())
        return;
    ASSERT_FALSE(writesPastModes());
    setFileModes(base, 0444);
    struct Restore {
        QString folder;
        ~Restore() { setFileModes(folder, 0644); }
    } restore{base};
    const std::map<QString, Entry> before = entriesOf(base);

    openDemoShown();
    EXPECT_EQ(window->windowTitle(),
              caption(PartOf<RegionState>(window->form()).CurRayon.Naim) + QStringLiteral("  (только для чтения)"))
        << "said once, in the caption";
    for (const char* item :
         {"DeleteResursFromNB1", "PasteNorma2", "NewResurs1", "AddResurs2", "UndoItem1", "ImportSbornik1"})
        EXPECT_FALSE(window->action(QString::fromLatin1(item))->isEnabled()) << item;

    // Ctrl+Del in the positions list: nothing asked, nothing deleted.
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    const int rows = model.rowCount();
    ASSERT_GT(rows, 2);
    clickOn(grid.viewport(), grid.visualRect(model.index(1, 1)).center());
    EXPECT_EQ(window->StatusPanels[0]->text(), QStringLiteral("Режим: Только чтение")) << "the grid entered";
    pressKey(Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), rows);

    // The position editor shows the position, but its "Принять" is off; a
    // change typed there is left without a question.
    bool opened = false;
    ui.dialogs.expect("TAddResursDialog1", [&opened](QDialog& d) {
        auto& editor = static_cast<TAddResursDialog1&>(d);
        opened = true;
        EXPECT_TRUE(showActive(d));
        EXPECT_FALSE(editor.OkButton1->isEnabled());
        clickOn(editor.Memo1->viewport());
        typeText(QStringLiteral("другое"));
        pressKey(Qt::Key_Escape);
        return d.result();
    });
    clickOn(grid.viewport(), grid.visualRect(model.index(1, 1)).center());
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened);
    EXPECT_EQ(ui.dialogs.pending(), 0);

    window->close();
    window.reset();
    EXPECT_EQ(entriesOf(base), before) << "no mode, byte or file of the base changed";
}

} // namespace
