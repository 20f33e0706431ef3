// The window of the norms that use a resource in the main window over demo
// base G: opened for the machine Х91-0001 on its "Строит." tab, Enter on a
// norm goes to it (the first norm listed by golden/normres_counts.py --tabs
// over ZEN/r_poz_c.dbf) and selects the machine's row of its resource part;
// opened again for another tab it stays one window.

#include "edits/PositionEditorServices.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/StoredPath.h"
#include "positions/TNormRes.h"
#include "support/OpenBaseWindowFixture.h"
#include "whereused/ui/TResursStatisticDialog1.h"

#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace testing_support;

namespace {

// Х91-0001: the letter in OEM, collection 91 packed, no table, position 0001.
const QByteArray kMachine = QByteArray::fromHex("951111e6111120555620");

class WhereUsedWindow : public OpenBaseWindow {
protected:
    QList<TResursStatisticDialog1*> statisticWindows() const
    {
        QList<TResursStatisticDialog1*> out;
        for (QDialog* d : window->findChildren<QDialog*>(QStringLiteral("TResursStatisticDialog1")))
            out << static_cast<TResursStatisticDialog1*>(d);
        return out;
    }
};

TEST_F(WhereUsedWindow, EnterOnANormGoesToItAndSelectsTheResource)
{
    openDemo();
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(state().Install.PathNB));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {sourceDir() + QStringLiteral("/tests/whereused/golden/normres_counts.py"), QStringLiteral("--tabs"),
             folder, QString::fromLatin1(kMachine.toHex())});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    const QStringList construction =
        QString::fromUtf8(p.readAllStandardOutput()).section(u'\n', 0, 0).split(u',', Qt::SkipEmptyParts);
    ASSERT_GE(construction.size(), 2);

    RebuildNormRes(window->form(), true);
    ASSERT_NE(CurrentNormRes(window->form()), nullptr);
    ResursStatistic* port = window->form().Ports.Find<ResursStatistic>();
    ASSERT_NE(port, nullptr);
    const PositionKey machine(kMachine.left(1), kMachine.mid(1, 3), kMachine.mid(4, 3), kMachine.mid(7, 3));
    port->OpenResursStatistic(0, machine);
    const QList<TResursStatisticDialog1*> windows = statisticWindows();
    ASSERT_EQ(windows.size(), 1);
    TResursStatisticDialog1& d = *windows.front();
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    ASSERT_EQ(d.PageControl1->currentWidget(), d.StroitelJobStringGrid1);
    ASSERT_EQ(d.StroitelJobStringGrid1->rowCount(), construction.size());

    d.StroitelJobStringGrid1->setCurrentCell(1, 1);
    QTest::keyClick(&d, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(PartOf<PositionState>(window->form()).Normativ.Kod.trimmed(), construction[1]);
    QTableWidget& part = *window->StringGridResurs1;
    ASSERT_TRUE(part.isVisible());
    const QList<QTableWidgetItem*> selected = part.selectedItems();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(part.item(selected.front()->row(), 0)->text().trimmed(), QString::fromUtf8("Х91-0001"));

    port->OpenResursStatistic(3, machine);
    EXPECT_EQ(statisticWindows().size(), 1) << "one window, shown again";
    EXPECT_EQ(d.PageControl1->currentWidget(), d.OthersJobStringGrid1);
}

} // namespace
