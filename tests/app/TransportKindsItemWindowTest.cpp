// "Тип перевозки..." of "Просмотр" in the main window over demo base G: the
// dialog of the kinds of transport is shown for the open base and the item
// does nothing else (no file of the base changes, no change counted); without
// an open base nothing is shown.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

using namespace testing_support;

namespace transport_kinds_item_test {

std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return files;
}

class TransportKindsItem : public OpenBaseWindow {
protected:
    void trigger()
    {
        window->action(QStringLiteral("PerevozkaItem1"))->trigger();
        for (int i = 0; i < 20; ++i) // the dialog opens once the item's own step has closed
            QCoreApplication::processEvents();
    }
};

TEST_F(TransportKindsItem, ShowsTheKindsOfTheOpenBaseAndDoesNothingElse)
{
    trigger(); // no base open yet: nothing shown (an unexpected dialog fails the test)
    EXPECT_FALSE(ui.dialogs.shown().contains(QStringLiteral("TTipPerevozkiDialog1")));

    openDemo();
    const auto before = filesUnder(base);
    const int changes = state().ChangeCount;
    ui.dialogs.expect("TTipPerevozkiDialog1", [](QDialog& d) {
        d.reject();
        return d.result();
    });
    trigger();
    EXPECT_EQ(ui.dialogs.shown().count(QStringLiteral("TTipPerevozkiDialog1")), 1);
    const auto after = filesUnder(base);
    for (const auto& [path, bytes] : before) {
        ASSERT_TRUE(after.count(path)) << path.toStdString();
        EXPECT_EQ(after.at(path), bytes) << path.toStdString();
    }
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) {
            // The dialog's own table, made from its template when the base has none.
            EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("tip_per"), Qt::CaseInsensitive))
                << path.toStdString();
        }
    EXPECT_EQ(state().ChangeCount, changes);
    EXPECT_TRUE(state().O_POZ_Table.Active());
    window->close();
}

} // namespace transport_kinds_item_test
