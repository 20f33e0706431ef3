// The region pairing of a collection import as a person uses it, over two
// fixture price tables: pairs by button, double click and the blank key,
// Ctrl+A, the messages of missing selections, and the map on "&Принять".

#include "regions/ui/TFormMapFieldsB.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

using namespace testing_support;

namespace {

// The dialogs refer to the tables and to the map, so both live in the fixture and outlast the
// dialog a test holds locally. Members are destroyed in reverse order, which releases the tables
// before the temporary folder that contains their files.
class FormMapFieldsB : public ::testing::Test {
protected:
    // A price table of the given fields in the temporary folder, opened.
    dbf::Table& table(const char* name, const char* fields)
    {
        // TIP becomes a one-character text field; each other name becomes a number of width 15
        // with 2 decimals.
        QList<dbf::FieldDef> defs;
        for (const QString& f : QString::fromLatin1(fields).split(u' '))
            defs.append(dbf::FieldDef{f, f == QStringLiteral("TIP") ? 'C' : 'N', f == QStringLiteral("TIP") ? 1 : 15,
                                      f == QStringLiteral("TIP") ? 0 : 2});
        // The count of tables so far keeps file names apart when one test opens several dialogs:
        // after from and base take 0 and 1, the next pair takes 2 and 3.
        const QString path =
            dir.file(QString::fromLatin1(name) + QString::number(tables.size()) + QStringLiteral(".dbf"));
        dbf::createTable(path, defs);
        // The vector may reallocate as it grows, but the table itself stays in place on the heap,
        // so the returned reference remains valid.
        auto& t = *tables.emplace_back(std::make_unique<dbf::Table>());
        t.SetTableName(path);
        t.Open();
        return t;
    }
    // The dialog is shown without a modal loop, so the test drives it line by line and can look at
    // it between steps.
    std::unique_ptr<TFormMapFieldsB> dialog(const char* collection, const char* base)
    {
        auto d = std::make_unique<TFormMapFieldsB>(
            nullptr, table("from", collection), table("base", base), nullptr, nullptr, map,
            QStringLiteral("Район из Базы"), QStringLiteral("Район из Сборника"), QStringLiteral("Районы из Сборника"));
        d->show();
        return d;
    }
    static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(w, &press);
    }
    // Column 0 is the region of the base and column 1 its partner from the collection; an unpaired
    // row ends in a bare equals sign, as in "Район 03=".
    static QStringList pairs(const TFormMapFieldsB& d)
    {
        QStringList out;
        for (int i = 0; i < d.lvMap->topLevelItemCount(); ++i)
            out << d.lvMap->topLevelItem(i)->text(0) + u'=' + d.lvMap->topLevelItem(i)->text(1);
        return out;
    }

    ScopedScriptedWidgets ui;
    TempDir dir;
    std::vector<std::unique_ptr<dbf::Table>> tables;
    QMap<QString, QString> map;
};

TEST_F(FormMapFieldsB, NoDialogWithoutRegionalFields)
{
    // What decides is the base: without regional fields there the dialog is not needed, even if
    // the collection has some. Plain collection fields against a regional base do need it.
    EXPECT_FALSE(dialog("TIP C2 C3", "TIP C2 C3")->Needed());
    EXPECT_FALSE(dialog("TIP C2_R07", "TIP NAIM")->Needed());
    EXPECT_TRUE(dialog("TIP C2 C3", "TIP C2_R01")->Needed());
}

TEST_F(FormMapFieldsB, PairsByButtonDoubleClickAndBlankThenAccept)
{
    auto d = dialog("TIP C2 C5 C2_R07 C5_R07", "TIP C2_R01 C5_R01 C2_R02 C5_R02 C2_R03 C5_R03");
    ASSERT_TRUE(d->Needed());
    EXPECT_EQ(d->lvMap->headerItem()->text(0), QStringLiteral("Район из Базы"));
    EXPECT_EQ(d->lvFrom->headerItem()->text(0), QStringLiteral("Районы из Сборника"));
    ASSERT_EQ(d->lvFrom->topLevelItemCount(), 1) << "regional fields hide the plain ones";

    // 01 by the button (the first entries are selected), 02 by the blank key.
    clickOn(d->AddButton);
    // Pairing leaves the cursor on the same row, so the next line has to move it to region 02 by
    // hand.
    EXPECT_EQ(d->lvMap->currentItem(), d->lvMap->topLevelItem(0));
    d->lvMap->setCurrentItem(d->lvMap->topLevelItem(1));
    key(d->lvMap, Qt::Key_Space);
    // One region of the collection may serve several regions of the base: 07 is now the partner of
    // both 01 and 02.
    EXPECT_EQ(pairs(*d), (QStringList{"Район 01=Район 07", "Район 02=Район 07", "Район 03="}));
    // Clear the first, then the same pair again by a double click.
    d->lvMap->setCurrentItem(d->lvMap->topLevelItem(0));
    clickOn(d->ClearRowButton);
    EXPECT_EQ(pairs(*d).first(), QStringLiteral("Район 01="));
    d->lvMap->setCurrentItem(d->lvMap->topLevelItem(0));
    d->lvFrom->setCurrentItem(d->lvFrom->topLevelItem(0));
    // Item views take mouse events on their viewport, and visualItemRect gives coordinates in that
    // same viewport.
    doubleClickOn(d->lvFrom->viewport(), d->lvFrom->visualItemRect(d->lvFrom->topLevelItem(0)).center());
    EXPECT_EQ(pairs(*d).first(), QStringLiteral("Район 01=Район 07"));

    clickOn(d->AcceptButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->AskAgain());
    // The map goes from the base field to the collection field. Two pairs with C2 and C5 each give
    // four entries, and region 03, left unpaired, gives none.
    EXPECT_EQ(map, (QMap<QString, QString>{
                       {"C2_R01", "C2_R07"}, {"C5_R01", "C5_R07"}, {"C2_R02", "C2_R07"}, {"C5_R02", "C5_R07"}}));
}

TEST_F(FormMapFieldsB, CtrlAPairsEveryRegionAndAcceptForAllClearsTheQuestion)
{
    // The collection has no regional fields, so its plain prices are offered as one single entry.
    auto d = dialog("TIP C2 C3 C4 C5", "TIP C3_X05 C4_X05 C3_X06");
    EXPECT_EQ(d->lvFrom->topLevelItem(0)->text(0), QStringLiteral("Цены С2-С5"));
    key(d->lvMap, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pairs(*d), (QStringList{"Район 05=Цены С2-С5", "Район 06=Цены С2-С5"}));
    clickOn(d->AcceptAllButton);
    EXPECT_FALSE(d->AskAgain());
    // Only fields present on both sides are mapped. Region 05 has C3 and C4, region 06 has only
    // C3, so there are three entries, and C2 and C5 find no counterpart.
    EXPECT_EQ(map, (QMap<QString, QString>{{"C3_X05", "C3"}, {"C4_X05", "C4"}, {"C3_X06", "C3"}}));
}

TEST_F(FormMapFieldsB, MissingSelectionsAreNamedAndCancelEndsTheImport)
{
    auto d = dialog("TIP C2_R07", "TIP C2_R01");
    // Clearing the selection is what brings the message, so each list is cleared just before the
    // button that depends on it.
    d->lvFrom->clearSelection();
    ui.messages.expect(QStringLiteral("В таблице \"Районы из Сборника\" не выбрано ни одного района!"));
    clickOn(d->AddButton);
    d->lvMap->clearSelection();
    ui.messages.expect(QStringLiteral("Не выбран \"Район из Базы\""));
    clickOn(d->ClearRowButton);
    // Nothing pending means that both messages really appeared.
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(pairs(*d), (QStringList{"Район 01="}));
    EXPECT_TRUE(d->isVisible());
    key(d.get(), Qt::Key_Escape);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Esc must leave the caller's map without a single entry.
    EXPECT_TRUE(map.isEmpty());
}

} // namespace
