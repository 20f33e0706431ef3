// The contents tree by identifiers in a tree view (offscreen) on the demo base
// of kind G: nothing below the categories read before a node opens, rows
// written meanwhile shown on reopening, colours, bold and images of the
// kinds, and selection by a table code.
#include "contents/ui/WKnigaIDView.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "platform/dbf/Table.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QTreeView>

using testing_support::TempDir;

namespace {

// Builds everything in the constructor: a program folder, a demo base of kind G, the book and its
// binding to a visible tree. The tests only fill the book and open nodes.
class DemoContents : public ::testing::Test {
protected:
    DemoContents() : program(dir.file("bin"), false)
    {
        // Set before the library object is created, so that it starts with this test's program
        // folder.
        TCommonDLL::SetProgramDir(program.path);
        dll = std::make_unique<TCommonDLL>();
        basegen::Options o;
        o.kind = 'G';
        o.installRoot = dir.file("root");
        ui::SilentFeedback feedback;
        base = testing_support::generateBaseOnce(o, feedback).baseFolder;
        kniga = std::make_unique<WKnigaID>(*dll, QStringLiteral("G"));
        std::vector<QIcon> icons;
        // Seven icons, each a different shade of red (0, 30, up to 180), stand in for the images
        // of the node kinds.
        for (int i = 0; i < 7; ++i) {
            QPixmap p(8, 8);
            p.fill(QColor(i * 30, 0, 0));
            icons.emplace_back(p);
        }
        binding = new WKnigaIDView(view, *kniga, icons);
        WKnigaID::Options opts;
        opts.ShowNeVOglavlenii = true;
        kniga->Init(binding, QStringLiteral("G"), base, opts);
        view.resize(600, 800);
        // The view has to be shown, offscreen though it is, since the tests rely on its layout to
        // fetch the rows of opened nodes.
        view.show();
    }
    ~DemoContents() override
    {
        view.hide();
        // The book was built on *dll, so it must go before the library does.
        kniga.reset();
        dll.reset();
        TCommonDLL::SetProgramDir(QString());
    }
    // Finds the first loaded child of that kind. It sees only rows already read, so the parent has
    // to be expanded first; an invalid index means there is none.
    QModelIndex child(const QModelIndex& parent, char vid) const
    {
        for (int r = 0; r < model().rowCount(parent); ++r) {
            const QModelIndex i = model().index(r, 0, parent);
            if (kniga->NodeOf(i)->Rec.Vid == vid)
                return i;
        }
        return {};
    }
    void expand(const QModelIndex& i)
    {
        view.expand(i);
        // The view lays itself out from the event loop; without this the children might not be
        // there for the next line.
        QCoreApplication::processEvents();
    }
    const QAbstractItemModel& model() const { return *view.model(); }

    testing_support::ScopedScriptedUi ui;
    TempDir dir;
    testing_support::TestProgramFolder program;
    std::unique_ptr<TCommonDLL> dll;
    QString base;
    QTreeView view;
    std::unique_ptr<WKnigaID> kniga;
    WKnigaIDView* binding = nullptr;
};

TEST_F(DemoContents, LazyRowsColoursAndSelectionByCode)
{
    ASSERT_TRUE(kniga->Fill());
    QCoreApplication::processEvents();
    ASSERT_GT(model().rowCount(), 1);
    for (int r = 0; r < model().rowCount(); ++r) {
        const QModelIndex cat = model().index(r, 0);
        // Zero rows together with hasChildren is what a lazy node looks like: the view draws a
        // button, yet nothing was read.
        EXPECT_EQ(model().rowCount(cat), 0) << "nothing read before a node opens";
        EXPECT_TRUE(model().hasChildren(cat));
        EXPECT_EQ(model().data(cat, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        EXPECT_TRUE(model().data(cat, Qt::FontRole).value<QFont>().bold());
    }
    const QModelIndex cat = model().index(0, 0);
    expand(cat);
    // The walk goes S, R, T, N, opening each level before looking into it, because child() finds
    // nothing in a closed node.
    const QModelIndex s = child(cat, 'S');
    ASSERT_TRUE(s.isValid());
    EXPECT_EQ(model().data(s, Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    expand(s);
    const QModelIndex r = child(s, 'R');
    ASSERT_TRUE(r.isValid());
    expand(r);
    const QModelIndex t = child(r, 'T');
    ASSERT_TRUE(t.isValid());
    EXPECT_EQ(model().data(t, Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 128));
    EXPECT_FALSE(model().data(t, Qt::DecorationRole).value<QIcon>().isNull());
    expand(t);
    const QModelIndex n = child(t, 'N');
    ASSERT_TRUE(n.isValid());
    // Unlike the nodes above it, a row of kind N is plain and black and carries image number 3.
    EXPECT_FALSE(model().data(n, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model().data(n, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(model().data(n, WKnigaID::ImageRole).toInt(), 3);

    // Closed, changed meanwhile, opened again: the new name shows.
    const QByteArray tableId = kniga->NodeOf(t)->Rec.ID;
    // Closing the parent drops its rows, so `t` may not be used after this. That is why the ID was
    // copied first.
    view.collapse(r);
    QCoreApplication::processEvents();
    EXPECT_EQ(model().rowCount(r), 0);
    {
        // The block lets go of the table before the tree reads the file again.
        WDbfFile::TablePtr contents;
        OpenBase::Options o;
        o.index = QStringLiteral("IDR_IND");
        ASSERT_TRUE(OpenBase::OpenFile(contents, base + "/ZEN/n_tabl.dbf", o));
        // The index key is the ID padded to eight characters followed by the growth letter; letter
        // 0 picks the first row of the table's name.
        ASSERT_TRUE(contents->FindKey({WString::PadRight(tableId, 8), growth::Letter(0)}));
        contents->Edit();
        // The name is held in two fields with different encodings. Both are written, so the tree
        // must show the new one whichever it reads.
        contents->FieldByName("NAIM_W").SetAsText(u"Переименованная", dbf::TextCodec::Ansi);
        contents->FieldByName("NAIM").SetAsText(u"Переименованная");
        contents->Post();
    }
    expand(r);
    // The table is looked up again, as its old index belonged to the dropped rows. Only the end of
    // the caption is compared, leaving whatever precedes the name unchecked.
    EXPECT_TRUE(model().data(child(r, 'T'), Qt::DisplayRole).toString().endsWith(u"Переименованная"));

    // A table code of the base selects that table.
    const QString code = kniga->NodeOf(child(r, 'T'))->Rec.Kod;
    ASSERT_FALSE(code.isEmpty());
    ASSERT_TRUE(kniga->SelectByKodPrefix(code));
    EXPECT_EQ(kniga->Selected()->Rec.Vid, 'T');
    EXPECT_EQ(kniga->Selected()->Rec.Kod, code);
    // The same ID as before the renaming: the code leads to the very table that was edited.
    EXPECT_EQ(kniga->GetSelectedID(), tableId);
    // The selection made through the book has to move the view's current row as well.
    EXPECT_EQ(view.currentIndex(), kniga->SelectedIndex());
}

} // namespace
