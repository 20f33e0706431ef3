/*
 * Tests the viewer of technical parts on a generated demo base, from finding the parts of a norm
 * to showing the document. The fixture writes the index table and the HTML documents, and viewer()
 * prepares a dialog that loads nothing visible until a test calls FormActivate(). One matching
 * part is shown at once, several go through a selection dialog, and without the index the
 * collections are listed instead. The zoom is kept in the settings file between viewers.
 */
#include "calculation/ui/TTechTDialog1.h"

#include "calculation/ui/TTechTSelectDialog1.h"
#include "core/DeclaredTable.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/TestUiWidgets.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using core_test::oem;

class TechTViewer : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        make('G');
        state.IniFileName = dir.file(QStringLiteral("kalmora.ini"));
        folder = root + QStringLiteral("/NB/DEMO_G");
        // The first norm of the plan is kept as a pointer into the fixture's own plan. The tests
        // dereference it, so the generated plan has to contain at least one norm.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && !norm)
                norm = &p;
    }

    // The codes and bActivate are set before SetParams(), and activation is left to the test,
    // which can queue the expected dialogs and messages first.
    std::unique_ptr<TTechTDialog1> viewer(const QString& kodNorma, const QString& kodSbornik = {})
    {
        auto d = std::make_unique<TTechTDialog1>(*form);
        d->sKodNorma = kodNorma;
        d->sKodSbornik = kodSbornik;
        d->bActivate = true;
        d->SetParams(QStringLiteral("G"), QStringLiteral("K:\\NB\\DEMO_G\\"), false);
        return d;
    }
    void writeTT(const QList<core_test::Row>& rows)
    {
        // The old table is removed first, so the index holds exactly the rows given here.
        QFile::remove(folder + QStringLiteral("/TT/tt.dbf"));
        core_test::makeDeclaredTable(folder + QStringLiteral("/TT/tt.dbf"), schema::TableId::TechT, rows);
    }
    core_test::Row row(const QByteArray& file, const QString& name) const
    {
        // OT and DO both get the code of the same norm, so each row made here matches a viewer
        // opened for that norm.
        return {{"OT", oem(norm->code)}, {"DO", oem(norm->code)}, {"FILENAME", file}, {"NAME", oem(name)}};
    }
    void document(const QString& name, const QString& text)
    {
        QFile f(folder + QStringLiteral("/TT/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text goes into the page as it is, without escaping, so it must not contain markup.
        // The charset is declared because the bytes are UTF-8.
        f.write("<html><head><meta charset=\"utf-8\"></head><body><p>" + text.toUtf8() + "</p></body></html>");
    }
    static QString shown(TTechTDialog1& d) { return d.CppWebBrowser1->toPlainText(); }

    testing_support::ScopedScriptedWidgets widgets;
    QString folder;
    const basegen::Position* norm = nullptr;
};

TEST_F(TechTViewer, TheOnePartOfThePositionIsShownAtItsAnchorAndZoomed)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    auto d = viewer(norm->code);
    d->FormActivate();
    // With a single part there is nothing to choose from, so the panel stays hidden and the list
    // empty.
    EXPECT_TRUE(d->Panel3->isHidden());
    EXPECT_EQ(d->ComboBox1->count(), 0);
    EXPECT_TRUE(d->windowTitle().startsWith(QStringLiteral("Тех. часть: \"Техническая часть сборника")));
    EXPECT_EQ(d->CppWebBrowser1->source().fragment(), QStringLiteral("p2"));
    EXPECT_TRUE(shown(*d).contains(QStringLiteral("Правила применения")));
    const QTextCursor heading = d->CppWebBrowser1->document()->find(QStringLiteral("Правила применения"));
    ASSERT_FALSE(heading.isNull());
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x00, 0x33, 0x66))
        << "the style sheet of the companion folder applies";
    // The size is taken before any zooming and serves as the reference for both scale checks
    // below.
    const double base = d->CppWebBrowser1->font().pointSizeF();
    EXPECT_DOUBLE_EQ(d->CppWebBrowser1->document()->defaultFont().pointSizeF(), base);

    d->TTScaleComboBox1->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit d->TTScaleComboBox1->activated(3);
    int scale = -1;
    WIniFile().ReadInteger(state.GetIniFileName(), "TTechTDialog1", "Scale", scale);
    EXPECT_EQ(scale, 3);
    // Item 3 stands for 160%: a base of 10 points would give 16.
    EXPECT_NEAR(d->CppWebBrowser1->document()->defaultFont().pointSizeF(), base * 1.6, 0.01);
    EXPECT_TRUE(shown(*d).contains(QStringLiteral("Правила применения")));
    // Going back to item 0 must give the base size again. Scaling the already enlarged font by
    // 100% would leave it at 1.6 times the base.
    d->TTScaleComboBox1->setCurrentIndex(0);
    emit d->TTScaleComboBox1->activated(0);
    EXPECT_NEAR(d->CppWebBrowser1->document()->defaultFont().pointSizeF(), base, 0.01) << "zoom is not cumulative";
    EXPECT_TRUE(widgets.messages.shown().isEmpty());
}

TEST_F(TechTViewer, SeveralPartsAreChosenInTheSelectionDialog)
{
    // The index rows name .doc files while the documents on disk are .htm, so the viewer has to
    // look for the page under the changed extension.
    document(QStringLiteral("one.htm"), QStringLiteral("Первая часть"));
    document(QStringLiteral("two.htm"), QStringLiteral("Вторая часть"));
    writeTT({row("one.doc", QStringLiteral("Первая")), row("two.doc", QStringLiteral("Вторая"))});
    // -1 cancels the selection and 1 takes the second part. The same number is then the expected
    // index of the list in the viewer.
    for (const int choice : {-1, 1}) {
        SCOPED_TRACE(choice);
        QStringList listed;
        widgets.dialogs.expect(QStringLiteral("TechTSelectDialog1"), [&](QDialog& dlg) {
            auto& s = static_cast<TTechTSelectDialog1&>(dlg);
            for (int i = 0; i < s.ListBox1->count(); ++i)
                listed.append(s.ListBox1->item(i)->text());
            // The first part is preselected, so choosing row 1 shows that the viewer follows the
            // choice and not the default.
            EXPECT_EQ(s.ListBox1->currentRow(), 0);
            EXPECT_TRUE(s.OkButton1->isEnabled());
            if (choice < 0) {
                s.CancelButton1->click();
            } else {
                s.ListBox1->setCurrentRow(choice);
                s.OkButton1->click();
            }
            return s.result();
        });
        auto d = viewer(norm->code);
        d->FormActivate();
        EXPECT_EQ(listed, QStringList({QStringLiteral("Первая"), QStringLiteral("Вторая")}));
        EXPECT_FALSE(d->Panel3->isHidden());
        EXPECT_EQ(d->ComboBox1->count(), 2);
        // After cancelling, the list still offers both parts, but none is current and no page is
        // shown.
        EXPECT_EQ(d->ComboBox1->currentIndex(), choice);
        EXPECT_EQ(shown(*d).contains(QStringLiteral("Вторая часть")), choice == 1);
        if (choice < 0) {
            EXPECT_TRUE(shown(*d).trimmed().isEmpty());
        }
    }
}

TEST_F(TechTViewer, AMissingOrForeignDocumentIsNotFoundAndNothingOutsideIsRead)
{
    // This file lies one level above TT, just where "../x.htm" would lead. Its text appearing in
    // the viewer would show that the name had been followed out of the folder.
    QFile secret(folder + QStringLiteral("/x.htm"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("<html><body>secret</body></html>");
    secret.close();
    for (const QByteArray& file : {QByteArray("none.doc"), QByteArray("..\\x.htm"), QByteArray("/etc/x"),
                                   QByteArray("a\\b.htm"), QByteArray("../x.htm")}) {
        SCOPED_TRACE(file.toStdString());
        writeTT({row(file, QStringLiteral("Раздел"))});
        // The message names the part by its NAME from the index, not by its file, so it is the
        // same for all the names tried.
        widgets.messages.expect(QStringLiteral("Тех. часть: \"Раздел\" не найдена!"));
        auto d = viewer(norm->code);
        d->FormActivate();
        EXPECT_EQ(widgets.messages.pending(), 0);
        EXPECT_EQ(widgets.messages.shown().last().caption, d->windowTitle());
        EXPECT_FALSE(shown(*d).contains(QStringLiteral("secret")));
    }
}

TEST_F(TechTViewer, WithoutTheIndexTheCollectionsAreListed)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    QFile::remove(folder + QStringLiteral("/TT/tt.dbf"));
    // A recognisable value is put into the current collection, so the last check can show that the
    // viewers left it unchanged.
    sbornik.CurSbornik.TIP = "x";
    {
        auto d = viewer({}, {});
        // With neither a norm nor a collection given, the first entry is current, yet no document
        // is loaded and no message appears.
        d->FormActivate();
        EXPECT_EQ(d->ComboBox1->count(), plan.collections.size());
        EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
        EXPECT_TRUE(shown(*d).trimmed().isEmpty());
        EXPECT_TRUE(widgets.messages.shown().isEmpty());
    }
    // The current collection is selected and its part shown, or missed.
    const QList<TTechTParts::Sbornik> all = TTechTParts::ListSborniki(*form, "K:\\NB\\DEMO_G\\", "G");
    // One collection gets a document and another is used as the one without, so two are needed.
    ASSERT_GE(all.size(), 2);
    const QString kod = all[1].Kod;
    // The file name is derived from the collection code by the same class that lists the
    // collections, so the test does not repeat the naming rule.
    document(TTechTParts(state.CommonDll.get()).SbornikFileName(kod, "G") + ".htm", QStringLiteral("Сборник два"));
    {
        auto d = viewer({}, kod);
        d->FormActivate();
        // The list in the viewer follows the order of ListSborniki(), so all[1] is found at index
        // 1.
        EXPECT_EQ(d->ComboBox1->currentIndex(), 1);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Техническая часть сборника: ") + kod);
        EXPECT_TRUE(shown(*d).contains(QStringLiteral("Сборник два")));
    }
    widgets.messages.expect(QStringLiteral("Тех. часть для сборника ") + all[0].Kod + QStringLiteral(" не найдена!"));
    {
        // No document was written for this collection, so activating has to end in the message
        // queued above.
        auto d = viewer({}, all[0].Kod);
        d->FormActivate();
    }
    EXPECT_EQ(widgets.messages.pending(), 0);
    EXPECT_EQ(sbornik.CurSbornik.TIP, "x");
}

TEST_F(TechTViewer, TheStoredScaleSelectsItsItem)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // The stored number is the index of the item: 3 selects "160%". The 9 selects no scale of its
    // own and falls back to "100%".
    for (const auto& [stored, item] : std::vector<std::pair<int, QString>>{{3, "160%"}, {9, "100%"}}) {
        WIniFile().WriteInteger(state.GetIniFileName(), "TTechTDialog1", "Scale", stored);
        auto d = viewer(norm->code);
        d->FormActivate();
        EXPECT_EQ(d->TTScaleComboBox1->currentText(), item);
    }
}

} // namespace
