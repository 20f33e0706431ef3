// The work composition in the position editor on the demo base G: the tab
// shown for у only and the panel placed by the kind letter, the composition
// loaded with its scope and caption, and a changed composition saved on OK in
// the scope chosen in "Состав работ".

#include "domain/TForm1KodNormativa.h"
#include "domain/TSostavText.h"
#include "editor/ui/TAddResursDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TSelectVidSaveSostavRabotDialog1.h"
#include "support/DemoBaseFixture.h"
#include "support/EditorPortsOf.h"
#include "support/ScriptedProtocols.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {

using testing_support::DemoBaseFixture;

class AddResursSostav : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    // The first planned position of a price kind, with or without a
    // composition of its own.
    const basegen::Position* first(char kind, bool own) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind && p.normComposition == own)
                return &p;
        return nullptr;
    }

    // Typed into the memo (setPlainText would clear its modified flag).
    static void type(QPlainTextEdit& memo, const QString& text)
    {
        memo.selectAll();
        memo.insertPlainText(text);
    }

    testing_support::RecordingProtocols protocols;
    EditorPorts editorPorts() { return testing_support::EditorPortsOf(*form, protocols); }

    // The editor opened on a position for editing, the window standing on it.
    std::unique_ptr<TAddResursDialog1> edit(const basegen::Position& p)
    {
        goToPosition(p.key);
        auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
        d->EditMode = true;
        d->Normativ.TIP = p.key.left(1);
        d->Normativ.SBOR = p.key.mid(1, 3);
        d->Normativ.TABL = p.key.mid(4, 3);
        d->Normativ.POZ = p.key.mid(7, 3);
        d->Kod_Edit1->setText(p.code);
        d->FormActivate();
        return d;
    }

    QString stored(const basegen::Position& p, int& scope)
    {
        QString text;
        scope = TSostavText::LoadSostavText(*part<MainWindowState>().SOSTAV_Table, p.key.left(1), p.key.mid(1, 3),
                                            p.key.mid(4, 3), p.code, text);
        return text;
    }

    bool tabShown(TAddResursDialog1& d) const
    {
        return d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.SostavRabotTabSheet1));
    }

    ui::ScriptedDialogs runner;
};

TEST_F(AddResursSostav, TheCompositionIsLoadedWhereTheKindLetterPutsIt)
{
    const struct {
        char kind;
        bool own;
        bool tab;    // the tab "Состав работ" shown
        bool loaded; // the memo holds the stored composition
        const char* caption;
    } cases[] = {
        {'u', false, true, true, "Состав работ для таблицы (F6): "},
        {'e', true, false, true, "Состав работ для нормы (расценки) (F6): "},
        {'e', false, false, true, "Состав работ для таблицы (F6): "},
        {'c', false, false, false, "Состав работ (F6):"},
    };
    for (const auto& c : cases) {
        const basegen::Position* p = first(c.kind, c.own);
        ASSERT_NE(p, nullptr) << c.kind;
        SCOPED_TRACE(p->code.toStdString());
        auto d = edit(*p);
        EXPECT_EQ(tabShown(*d), c.tab);
        EXPECT_EQ(d->Panel3->parentWidget()->objectName(),
                  c.tab ? QStringLiteral("SostavRabotTabSheet1") : QStringLiteral("EdRaszenkaTabSheet1"));
        int scope = 0;
        const QString text = stored(*p, scope);
        EXPECT_EQ(d->SostavRabotMemo1->toPlainText(), c.loaded ? text : QString());
        if (c.loaded) {
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(d->SostavRabotScope, scope);
        }
        EXPECT_TRUE(d->SostavRabotInfoPanel1->text().startsWith(QString::fromUtf8(c.caption)))
            << d->SostavRabotInfoPanel1->text().toStdString();
        EXPECT_FALSE(d->SostavRabotMemo1->document()->isModified());
        // F6 brings the tab up when the memo sits on it.
        QTest::keyClick(d.get(), Qt::Key_F6);
        EXPECT_EQ(d->PageControl2->currentWidget() == d->SostavRabotTabSheet1, c.tab);
    }
}

TEST_F(AddResursSostav, AChangedCompositionIsSavedInTheScopeChosen)
{
    const basegen::Position* p = first('u', false);
    ASSERT_NE(p, nullptr);
    auto d = edit(*p);
    const int loadedScope = d->SostavRabotScope;
    d->Memo1->setPlainText(QStringLiteral("Расценка"));
    d->PageControl1->setCurrentWidget(d->PageControl1->findChild<QWidget*>(QStringLiteral("EdRaszenkaTabSheet1")));

    // Unchanged: nothing asked.
    d->OkButton1->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);

    // Changed: the question preset from the loaded scope, the norm's own chosen.
    auto e = edit(*p);
    e->PageControl1->setCurrentWidget(e->PageControl1->findChild<QWidget*>(QStringLiteral("EdRaszenkaTabSheet1")));
    type(*e->SostavRabotMemo1, QStringLiteral("Разборка и очистка"));
    bool presetTable = false;
    runner.expect(QStringLiteral("TSelectVidSaveSostavRabotDialog1"), [&](QDialog& q) {
        auto& s = static_cast<TSelectVidSaveSostavRabotDialog1&>(q);
        presetTable = s.TableRadioButton1->isChecked();
        s.TekNormaRadioButton1->setChecked(true);
        return int(QDialog::Accepted);
    });
    e->OkButton1->click();
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(presetTable, loadedScope != 1);
    EXPECT_EQ(e->SostavRabotScope, 1);
    int scope = 0;
    // The reader adds a blank after a piece shorter than the field.
    const QString saved = QStringLiteral("Разборка и очистка ");
    EXPECT_EQ(stored(*p, scope), saved);
    EXPECT_EQ(scope, 1);

    // Changed on a page other than "ЕР" and "Укр.": not written.
    auto f = edit(*p);
    f->PageControl1->setCurrentWidget(f->PageControl1->findChild<QWidget*>(QStringLiteral("NoneTabSheet1")));
    type(*f->SostavRabotMemo1, QStringLiteral("Не сохраняется"));
    f->OkButton1->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(stored(*p, scope), saved);
}

} // namespace
