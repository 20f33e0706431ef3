// The count columns of the positions list ("Стр.", "Рем.", "Монт.", "Сум.")
// over the demo base G: ticked while the norms of the first collection are
// listed, they stay hidden there and show in the materials' collection opened
// next (and in the machines', listed as norms), through "Открыть сборник..."
// or by going to a material's code; unticked, they go.

#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "support/OpenBaseWindowFixture.h"

using namespace testing_support;

namespace {

const QStringList kCounts = {QStringLiteral("Стр."), QStringLiteral("Рем."), QStringLiteral("Монт."),
                             QStringLiteral("Сум.")};

class WhereUsedColumnsWindow : public OpenBaseWindow {
protected:
    // The titles of the columns the positions list shows.
    QStringList shownTitles() const
    {
        QStringList titles;
        const QTableView& grid = *window->DBGrid1;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (!grid.isColumnHidden(c) && grid.columnWidth(c) > 0)
                titles << grid.model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
    QStringList shownCounts() const
    {
        QStringList counts;
        for (const QString& t : shownTitles())
            if (kCounts.contains(t))
                counts << t;
        return counts;
    }
    // The chooser of "Открыть сборник..." answered with the collection whose
    // caption begins with `code`.
    void openCollection(const QString& code)
    {
        ui.dialogs.expect("TSelectSbornikDialog1", [code](QDialog& d) {
            auto& dialog = static_cast<TSelectSbornikDialog1&>(d);
            const QAbstractItemModel& book = *dialog.KnigaTreeView1->model();
            QModelIndex found;
            for (int g = 0; g < book.rowCount() && !found.isValid(); ++g)
                for (int r = 0; r < book.rowCount(book.index(g, 0)) && !found.isValid(); ++r)
                    if (const QModelIndex i = book.index(r, 0, book.index(g, 0)); i.data().toString().startsWith(code))
                        found = i;
            EXPECT_TRUE(found.isValid()) << code.toStdString();
            dialog.KnigaTreeView1->setCurrentIndex(found);
            dialog.NextButton1->click();
            return dialog.result();
        });
        window->action("OpenSbornik1")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.dialogs.pending(), 0);
    }
};

TEST_F(WhereUsedColumnsWindow, TickedOverNormsTheyShowInAResourceCollectionOpenedNext)
{
    openDemo();
    ASSERT_TRUE(shownTitles().contains(QStringLiteral("Код норматива"))) << shownTitles().join(u'|').toStdString();
    QAction* option = window->action("ShowInfoResursForEdNormaItem1");
    ASSERT_FALSE(option->isChecked());
    option->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(option->isChecked());
    EXPECT_TRUE(PartOf<PositionState>(window->form()).NormRes) << "the index built";
    EXPECT_EQ(shownCounts(), QStringList()) << "none over unit rates";

    // The materials, then the machines (listed as norms, their counts shown too).
    for (const auto& [code, codeTitle] : {std::pair{"С101", "Код ресурса"}, std::pair{"Х91", "Код норматива"}}) {
        SCOPED_TRACE(code);
        openCollection(QString::fromUtf8(code));
        ASSERT_TRUE(shownTitles().contains(QString::fromUtf8(codeTitle))) << shownTitles().join(u'|').toStdString();
        EXPECT_EQ(shownCounts(), kCounts) << shownTitles().join(u'|').toStdString();
    }

    option->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownCounts(), QStringList()) << "unticked";
    window->close();
}

TEST_F(WhereUsedColumnsWindow, TickedOverNormsTheyShowInTheCollectionOfAResourceGoneTo)
{
    openDemo();
    QAction* option = window->action("ShowInfoResursForEdNormaItem1");
    option->trigger();
    QCoreApplication::processEvents();
    PartOf<PortTable>(window->form()).Get<Navigator>().GotoKod(QStringLiteral("С101-0001"), 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(shownTitles().contains(QStringLiteral("Код ресурса"))) << shownTitles().join(u'|').toStdString();
    EXPECT_EQ(shownCounts(), kCounts) << shownTitles().join(u'|').toStdString();
    window->close();
}

} // namespace
