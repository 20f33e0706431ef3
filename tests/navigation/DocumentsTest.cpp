// From a position to the folder of its supporting documents, and from a
// resource code to the contents node that stands for it, on the demo base G.

#include "ground/PositionState.h"
#include "navigation/NavigationFixture.h"

#include "core/OpenBase.h"
#include "core/WIniFile.h"
#include "navigation/TForm1Documents.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"

#include <QDir>

using namespace testing_support;

namespace {

class Documents : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        NavigationFixture::TearDown();
    }
    TForm1Documents documents() { return TForm1Documents(*form, view); }
    void setRoot(const QString& root)
    {
        WIniFile().WriteString(part<MainWindowState>().Base.BaseFile(u"nb.ini").str(), "Version", "SupportingDocuments",
                               root);
    }
    QString opened() const { return desktop.opened.isEmpty() ? QString() : desktop.opened.last().toLocalFile(); }

    // Writes a field of a contents node's main row.
    void setNodeField(const QByteArray& id, const char* field, const QString& value)
    {
        WDbfFile::TablePtr t;
        OpenBase::Options options;
        options.index = QStringLiteral("IDR_IND");
        ASSERT_TRUE(OpenBase::OpenFile(t, part<MainWindowState>().Base.BaseFile(u"ZEN\\n_tabl.dbf").str(), options));
        ASSERT_TRUE(t->FindKey({id, CodePage::toOem(u"А")})) << id.toStdString();
        t->Edit();
        t->FieldByName(field).SetAsString(CodePage::toOem(value));
        t->Post();
        WDbfFile().Close(t);
    }
    // Two table nodes of the plan whose names no other node's name holds
    // (the tree finds a node by its name).
    std::vector<const basegen::Node*> tableNodes() const
    {
        std::vector<const basegen::Node*> nodes;
        for (const basegen::Node& n : plan.nodes) {
            if (n.vid != 'T' || nodes.size() == 2)
                continue;
            bool unique = true;
            for (const basegen::Node& other : plan.nodes)
                if (&other != &n && other.name.contains(n.name))
                    unique = false;
            if (unique)
                nodes.push_back(&n);
        }
        return nodes;
    }

    ui::ScriptedDesktop desktop;
};

TEST_F(Documents, TheDeepestExistingFolderOpens)
{
    openOfKind('e');
    const QString root = dir.file("Docs");
    setRoot(QDir::toNativeSeparators(root) + "/");
    QString error;
    const QStringList folders = documents().SupportingDocumentsFolders(error);
    ASSERT_EQ(folders.size(), 4);
    EXPECT_TRUE(folders[0].endsWith("/" + part<PositionState>().Normativ.Kod)) << folders[0].toStdString();
    EXPECT_EQ(QDir::cleanPath(folders[3]), QDir::cleanPath(root));

    // No folder at all, not even the root: a box and no file manager.
    ui.messages.expect(QStringLiteral("Папка обосновывающих документов не найдена"));
    documents().ExternalDocItem1Click();
    EXPECT_TRUE(desktop.opened.isEmpty());

    // Each deeper folder that exists is taken: R, R\C, R\C\T, R\C\T\P.
    for (int depth = 3; depth >= 0; --depth) {
        QDir().mkpath(folders[depth]);
        documents().ExternalDocItem1Click();
        EXPECT_EQ(QDir::cleanPath(opened()), QDir::cleanPath(folders[depth])) << depth;
    }
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(Documents, ACollectionFolderWithoutItsTableFolderOpens)
{
    openOfKind('e');
    setRoot(dir.file("Docs"));
    QString error;
    const QStringList folders = documents().SupportingDocumentsFolders(error);
    QDir().mkpath(folders[2]);
    documents().ExternalDocItem1Click();
    EXPECT_EQ(QDir::cleanPath(opened()), QDir::cleanPath(folders[2]));
}

TEST_F(Documents, ABaseWithoutTheRootNamesTheKey)
{
    openOfKind('e');
    ui.messages.expect(QStringLiteral("SupportingDocuments"));
    documents().ExternalDocItem1Click();
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(Documents, AResourceCodeLeadsToItsContentsNode)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    openOfKind('e');
    const auto nodes = tableNodes();
    ASSERT_EQ(nodes.size(), 2u);
    setNodeField(nodes[0]->id, "KOD_RES", QStringLiteral("С101-0000"));
    setNodeField(nodes[1]->id, "SRC_KOD", QStringLiteral("01.2.03"));

    // Found directly, the code typed with a small first letter.
    const QString name0 = documents().FindOglavlIDByKodRes(QStringLiteral("с101-0000"));
    EXPECT_FALSE(name0.isEmpty());
    EXPECT_TRUE(name0.startsWith(nodes[0]->name.left(20))) << name0.toStdString();
    // Through the longest prefix of the source code (letter dropped), cut at "-" and ".".
    const QString name1 = documents().FindOglavlIDByKodRes(QStringLiteral("С01.2.03.04-0005"));
    EXPECT_TRUE(name1.startsWith(nodes[1]->name.left(20))) << name1.toStdString();
    EXPECT_TRUE(documents().FindOglavlIDByKodRes(QStringLiteral("С02.1-0005")).isEmpty());

    // In variant 2 a material group code without a position goes to the node, silently.
    showVariant2();
    EXPECT_TRUE(documents().GotoOglavlByKodRes(QStringLiteral("с101-0000")));
    EXPECT_EQ(kniga()->GetSelectedID(), nodes[0]->id);
    kniga()->Select(nullptr);
    navigation().GotoKod(QStringLiteral("с101-0000"), 1);
    EXPECT_EQ(kniga()->GetSelectedID(), nodes[0]->id);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // From a resource row of a material group: the node selected by its name,
    // the bookmark of variant 2 left as it was.
    view.pages["KnigaPageControl1"] = 0;
    kniga()->Select(nullptr);
    state.ZakladkaID.Text = {QStringLiteral("Е01"), QStringLiteral("узел"), QString(), QString()};
    const auto zakladka = state.ZakladkaID.Text;
    position.ResursRows.resize(1);
    position.ResursRows[0].Kod = QStringLiteral("С101-0000");
    view.setCurrentRow("StringGridResurs1", 1);
    navigation().GotoInSootSbornikItem1Click();
    EXPECT_EQ(view.pages.value("KnigaPageControl1"), 1);
    EXPECT_EQ(kniga()->GetSelectedID(), nodes[0]->id);
    EXPECT_EQ(state.ZakladkaID.Text, zakladka);
    // Without a node the message comes.
    ui.messages.expect(QStringLiteral("Ресурс С102-0000 не найден в нормативной базе!"));
    navigation().GotoKod(QStringLiteral("С102-0000"), 1);
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

} // namespace
