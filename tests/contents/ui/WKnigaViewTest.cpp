// Book variant 1 in a tree view (offscreen) on the demo bases of kinds G, M
// and 4: the categories that receive collections, tables on expansion and
// gone on collapse, the material exception, resource collections only, and
// codes typed in either keyboard layout.
#include "contents/ui/WKnigaView.h"
#include "contents/WKniga.h"
#include "contents/WLatToRus.h"
#include "core/TCommonDLL.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>
#include <QTreeView>

#include <map>

using testing_support::TempDir;

namespace {

// What one demo base is expected to show. The tests take every name and count from here, so a
// change in the generated bases is followed in kDemos alone.
struct Demo {
    char kind;
    QStringList groups;         // the root nodes after filling
    QStringList resourceGroups; // with resource collections only
    QString norms;              // a collection of norms, its tables and one with a name over two rows
    int normTables;
    QString longTable;
    QString material; // a material collection
};

// Used twice: SetUpTestSuite generates a base for each entry, and the instantiations at the end
// run every test once per entry.
const Demo kDemos[] = {
    {'G',
     {"Строительные работы", "Монтаж оборудования", "Пусконаладочные работы", "Укрупненные нормативы", "Затраты труда",
      "Материалы, изделия и конструкции", "Оборудование", "Эксплуатация машин", "Перевозка грузов",
      "Железнодорожная перевозка", "Прочие"},
     // The carriage norms Х310 hang under transport.
     {"Затраты труда", "Материалы, изделия и конструкции", "Эксплуатация машин", "Перевозка грузов"},
     "Е01",
     6,
     "Е08",
     "С101"},
    {'M',
     {"Строительные работы", "Монтаж оборудования", "Пусконаладочные работы", "Укрупненные нормативы", "Затраты труда",
      "Материалы, изделия и конструкции", "Эксплуатация машин", "Перевозка грузов", "Прочие"},
     {"Затраты труда", "Материалы, изделия и конструкции", "Эксплуатация машин"},
     "Е3.1",
     6,
     "Е3.8",
     "С1.101"},
    // Kind "4" has one material collection, С1, of one position.
    {'4',
     {"Строительные работы", "Монтаж оборудования", "Укрупненные нормативы", "Материалы, изделия и конструкции"},
     {"Материалы, изделия и конструкции"},
     "Е2-Б",
     6,
     "Е8",
     "С1"},
};

// GoogleTest finds this by argument-dependent lookup and prints "kind G" for a failed parameter
// instead of its raw bytes.
void PrintTo(const Demo& demo, std::ostream* os)
{
    *os << "kind " << demo.kind;
}

// The bases are shared by the whole suite, while the program folder, library, book and view are
// new for each test.
class DemoBook : public ::testing::TestWithParam<Demo> {
protected:
    // Generates the bases of all kinds, not just the one under test, since the parameter is not
    // available at suite level.
    static void SetUpTestSuite()
    {
        s_dir = new TempDir;
        for (const Demo& d : kDemos) {
            basegen::Options o;
            o.kind = d.kind;
            o.installRoot = s_dir->path();
            ui::SilentFeedback feedback;
            // Assigned with [], so a second suite on this fixture replaces the paths left by the
            // first, whose folder is deleted by then.
            s_bases[d.kind] = testing_support::generateBaseOnce(o, feedback).baseFolder;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // `program` is built from `dir`, which works because `dir` is declared before it.
    DemoBook() : program(dir.file("bin"), false)
    {
        TCommonDLL::SetProgramDir(program.path);
        dll = std::make_unique<TCommonDLL>();
        // Bound before any filling, so the tests reach the book's rows only through view.model().
        BindKnigaTree(view, kniga);
        view.resize(600, 800);
        view.show();
    }
    ~DemoBook() override
    {
        view.hide();
        dll.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    // Init has to succeed before Fill. It may be called again on the same book with other options,
    // as the material test does. ASSERT_TRUE returns without a value, so the function must stay
    // void.
    void fill(WKniga::Options options)
    {
        const Demo& d = GetParam();
        ASSERT_TRUE(kniga.Init(*dll, QString(QLatin1Char(d.kind)), s_bases[d.kind], options));
        ASSERT_TRUE(kniga.Fill());
    }
    // The view lays out (and fetches) what it was asked to expand.
    void expand(const QModelIndex& index)
    {
        view.expand(index);
        // Expansion takes effect in the view's delayed layout, so the events have to run before
        // the rows are counted.
        QCoreApplication::processEvents();
    }
    void collapse(const QModelIndex& index)
    {
        view.collapse(index);
        QCoreApplication::processEvents();
    }

    // Without an argument it lists the root nodes. It reports loaded rows only, so a closed
    // collection gives an empty list.
    QStringList captions(const QModelIndex& parent = {}) const
    {
        QStringList out;
        const QAbstractItemModel& m = *view.model();
        for (int r = 0; r < m.rowCount(parent); ++r)
            out << m.index(r, 0, parent).data().toString();
        return out;
    }
    // The collection of that code.
    QModelIndex collection(const QString& code) const
    {
        // Searches the second level only. The ": " after the code keeps a short code from matching
        // a longer one: "С1" does not find "С1.101: ...". An unknown code gives an invalid index.
        const QAbstractItemModel& m = *view.model();
        for (int g = 0; g < m.rowCount(); ++g) {
            const QModelIndex group = m.index(g, 0);
            for (int r = 0; r < m.rowCount(group); ++r)
                if (m.index(r, 0, group).data().toString().startsWith(code + ": "))
                    return m.index(r, 0, group);
        }
        return {};
    }

    static inline TempDir* s_dir = nullptr;
    static inline std::map<char, QString> s_bases;
    TempDir dir;
    testing_support::TestProgramFolder program;
    std::unique_ptr<TCommonDLL> dll;
    testing_support::ScopedScriptedWidgets ui;
    WKniga kniga;
    // Declared after the book, so it is destroyed first and never outlives the book it shows.
    QTreeView view;
};

TEST_P(DemoBook, OnlyTheCategoriesThatReceiveCollectionsAreShownExpanded)
{
    // The same flags are used in most tests here. The first is true only for resource collections
    // alone, the last only where material collections should have buttons at once.
    fill({false, true, true, false});
    // Watches the model until the test ends and aborts on the first inconsistent row count, index
    // or signal.
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(captions(), GetParam().groups);
    const QAbstractItemModel& m = *view.model();
    for (int g = 0; g < m.rowCount(); ++g) {
        const QModelIndex group = m.index(g, 0);
        EXPECT_TRUE(view.isExpanded(group)) << group.data().toString().toStdString();
        // A category without collections should not be listed at all, so an empty one is a
        // failure.
        ASSERT_GT(m.rowCount(group), 0);
        for (int r = 0; r < m.rowCount(group); ++r) {
            WKniga::MyRec rec;
            ASSERT_TRUE(kniga.GetNodeData(m.index(r, 0, group), rec));
            EXPECT_EQ(rec.Kind, WKniga::Sbornik);
            EXPECT_TRUE(m.index(r, 0, group).data().toString().startsWith(rec.Kod + ": "));
        }
    }
    // Level styles: each level its colour, bold by default.
    const QModelIndex group = m.index(0, 0);
    EXPECT_EQ(group.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(m.index(0, 0, group).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    EXPECT_TRUE(group.data(Qt::FontRole).value<QFont>().bold());
    // Level 0 is the categories. The colour has red in its low byte, so 0x0000FF shows as
    // QColor(255, 0, 0), not as blue.
    kniga.SetLevelStyle(0, false, 0x0000FF, 0);
    // The index taken earlier still serves, since a new style changes how rows look and not which
    // rows there are.
    EXPECT_EQ(group.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(group.data(Qt::FontRole).value<QFont>().bold());
}

TEST_P(DemoBook, TablesAreReadOnExpansionAndDroppedOnCollapse)
{
    fill({false, true, true, false});
    const Demo& d = GetParam();
    QAbstractItemModel& m = *view.model();
    const QModelIndex norms = collection(d.norms);
    ASSERT_TRUE(norms.isValid());
    // The button is offered although no table has been read; whether there are any is found out on
    // expansion.
    EXPECT_TRUE(m.hasChildren(norms));
    EXPECT_EQ(m.rowCount(norms), 0);

    expand(norms);
    EXPECT_TRUE(view.isExpanded(norms));
    const QStringList tables = captions(norms);
    EXPECT_EQ(tables.size(), d.normTables) << tables.join(u'\n').toStdString();
    for (const QString& t : tables)
        EXPECT_TRUE(t.startsWith(d.norms + u'-')) << t.toStdString() << " (the collection's own row is no table)";

    collapse(norms);
    // Collapsing throws the rows away but returns the node to its unread state, so the next
    // expansion reads the tables afresh.
    EXPECT_EQ(m.rowCount(norms), 0);
    EXPECT_TRUE(m.hasChildren(norms));
    EXPECT_TRUE(m.canFetchMore(norms));

    // Collapsing the category drops the tables of its collections; the
    // collections come back collapsed.
    expand(norms);
    // Fetched before the collapse; after it the collection is searched for again by its code
    // instead of trusting `norms`.
    const QModelIndex group = norms.parent();
    collapse(group);
    expand(group);
    EXPECT_EQ(m.rowCount(collection(d.norms)), 0);
    // The view must not remember that the collection was open, or it would show an open node
    // without rows.
    EXPECT_FALSE(view.isExpanded(collection(d.norms)));

    // A table name stored over two rows reads whole.
    const QModelIndex longer = collection(d.longTable);
    expand(longer);
    // All captions are joined into one text, as it does not matter which table of the collection
    // has the long name.
    EXPECT_TRUE(captions(longer).join(u'\n').contains(u" условиях")) << captions(longer).join(u'\n').toStdString();
}

// Kinds whose demo base has material collections.
using DemoMaterials = DemoBook;

TEST_P(DemoMaterials, MaterialCollectionsGetTheirButtonOnceTheirCategoryWasCollapsed)
{
    const Demo& d = GetParam();
    fill({false, true, true, false});
    QAbstractItemModel& m = *view.model();
    // At first a material collection has no button while a collection of norms has one, though
    // neither has been read.
    EXPECT_FALSE(m.hasChildren(collection(d.material)));
    EXPECT_TRUE(m.hasChildren(collection(d.norms)));
    const QModelIndex group = collection(d.material).parent();
    collapse(group);
    // Closing and reopening the category gives the material collection the same button as the
    // others.
    expand(group);
    const QModelIndex material = collection(d.material);
    EXPECT_TRUE(m.hasChildren(material));
    expand(material);
    // Expanding reads the collection, finds nothing and takes the button away again.
    EXPECT_FALSE(m.hasChildren(material)) << "the demo's material collections have no tables";

    // With the last flag set the button is there straight after filling, with no collapse needed.
    fill({false, true, true, true});
    EXPECT_TRUE(m.hasChildren(collection(d.material))) << "buttons for material collections asked for";
}

TEST_P(DemoBook, ResourceCollectionsOnly)
{
    fill({true, true, true, false});
    EXPECT_EQ(captions(), GetParam().resourceGroups);
    const QAbstractItemModel& m = *view.model();
    for (int g = 0; g < m.rowCount(); ++g)
        for (int r = 0; r < m.rowCount(m.index(g, 0)); ++r) {
            const QString caption = m.index(r, 0, m.index(g, 0)).data().toString();
            // A collection's caption starts with its code, so the first letter tells resource
            // collections from norms; Х covers the carriage norms.
            EXPECT_TRUE(caption.startsWith(u'З') || caption.startsWith(u'С') || caption.startsWith(u'Х'))
                << caption.toStdString();
        }
}

TEST_P(DemoBook, ACodeTypedInTheLatinLayoutSelectsWhatTheCyrillicOneDoes)
{
    fill({false, true, true, false});
    // The code boxes upper-case each key and convert it.
    auto typed = [](const QString& keys) {
        QString out;
        // Each character is converted by itself, as the boxes do on every key press, so no
        // conversion depends on its neighbours.
        for (QChar c : keys)
            out += WLatToRus::ToRus(c.toUpper());
        return out;
    };
    const Demo& d = GetParam();
    // "Е" is the key "t"; digits, points and "-" stay.
    const QString latin = u't' + d.norms.mid(1).toLower().replace(QChar(u'б'), QChar(u','));
    // Checks the conversion before the book is involved. For kind 4, "Е2-Б" is typed as "t2-,": T
    // gives Е, the comma gives Б, and "2-" stays.
    EXPECT_EQ(typed(latin), d.norms);
    kniga.GotoKod(typed(latin));
    const QString byLatin = kniga.GetSelectedKod();
    // Without clearing, the selection left by the first GotoKod would satisfy the comparison even
    // if the second did nothing.
    kniga.SelectionModel()->clear();
    kniga.GotoKod(d.norms);
    EXPECT_EQ(kniga.GetSelectedKod(), byLatin);
    EXPECT_EQ(byLatin, d.norms);
    EXPECT_EQ(view.currentIndex(), kniga.Selected()) << "the view shows the book's selection";

    // Within an expanded collection a longer code selects its table.
    expand(kniga.Selected());
    // Takes the second table, so that landing on the first row is not enough. The code is what
    // stands before the first colon; with fewer than two tables it is empty and the next line
    // stops the test.
    const QString table = captions(kniga.Selected()).value(1).section(u':', 0, 0);
    ASSERT_FALSE(table.isEmpty());
    kniga.GotoKod(table);
    EXPECT_EQ(kniga.GetSelectedKod(), table);
    EXPECT_TRUE(kniga.IsSelectedTable());
}

// Test names may hold only letters, digits and underscores, so the kind is appended bare: KindG,
// KindM, Kind4.
std::string kindName(const ::testing::TestParamInfo<Demo>& info)
{
    return std::string("Kind") + info.param.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DemoBook, ::testing::ValuesIn(kDemos), kindName);
// DemoMaterials is the same class under another name, but GoogleTest registers tests by the name
// written in TEST_P. Without its own line the material test would run for no kind.
INSTANTIATE_TEST_SUITE_P(Kinds, DemoMaterials, ::testing::ValuesIn(kDemos), kindName);

} // namespace
