// The viewer windows as a person uses them in the main window over demo base
// G, with demo base M beside it: Alt+B, the choosers, the code box, Ctrl+A
// into G, the button that follows the window, and the closing when another
// base opens.
#include "viewer/ui/TFindWordsDialog1.h"
#include "viewer/ui/TNBViewDialog1.h"

#include "calculation/ui/TTechTDialog1.h"
#include "collections/ui/TInputNormaDialog1.h"
#include "contents/ui/TFindInOglavlenieDialog1.h"
#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "ground/SbornikState.h"
#include "ground/TForm1Settings.h"
#include "menus/TForm1MenuState.h"
#include "menus/ViewerWindows.h"
#include "openbase/WZamenaResurs.h"
#include "openbase/ui/TNBInformationDialog1.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "support/GeneratedBaseOnce.h"
#include "support/OpenBaseWindowFixture.h"
#include "tools/BasePlan.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

using testing_support::OpenBaseWindow;

class NBViewWindow : public OpenBaseWindow {
protected:
    void SetUp() override
    {
        OpenBaseWindow::SetUp();
        basegen::Options m = options;
        m.kind = 'M';
        m.baseName = u"Демо МТСН"_s;
        m.zamenaHistory = -1;
        ui::SilentFeedback feedback;
        testing_support::generateBaseOnce(m, feedback);
        planM = basegen::makePlan(m);
        openDemo();
    }

    // The base chooser takes the base of a name; the region chooser its first region.
    void chooseViewed(const QString& name)
    {
        ui.dialogs.expect("TSelectNormBase1", [name](QDialog& d) {
            auto& dialog = static_cast<TSelectNormBase1&>(d);
            dialog.FindEdit1->setText(name);
            dialog.FindNB(false);
            EXPECT_EQ(dialog.CellText(dialog.CurrentRow(), 0), name);
            dialog.NextButton1->click();
            return dialog.result();
        });
        chooseRayon(0);
    }
    TNBViewDialog1* viewer(int n) const { return window->findChild<TNBViewDialog1*>(u"NBViewDialog%1"_s.arg(n)); }
    // Alt+B (or Ctrl+Alt+B): the window shown, its choice run.
    TNBViewDialog1* toggle(int n)
    {
        QAction* item = window->action(u"NBViewItem%1"_s.arg(n));
        EXPECT_NE(item, nullptr);
        item->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return viewer(n);
    }
    void typeCode(TNBViewDialog1& d, const QString& text)
    {
        d.FindKodComboBox1->lineEdit()->clear();
        QTest::keyClicks(d.FindKodComboBox1, text);
        QTest::keyClick(d.FindKodComboBox1, Qt::Key_Return);
    }

    basegen::Plan planM;
};

TEST_F(NBViewWindow, AltBOpensAViewedBaseTypesACodeAndCopiesThePositionIntoG)
{
    EXPECT_EQ(window->action(u"NBViewItem1"_s)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    EXPECT_EQ(window->action(u"NBViewItem2"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    chooseViewed(u"Демо МТСН"_s);
    TNBViewDialog1* d = toggle(1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsNBOpen());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->windowTitle(), u"Просмотр нормативной базы №1"_s);
    EXPECT_TRUE(d->NBNamePanel1->text().startsWith(u" НБ: Демо МТСН. Район: "_s))
        << d->NBNamePanel1->text().toStdString();
    EXPECT_TRUE(window->NBViewButton1->isChecked());
    EXPECT_GT(d->KnigaIDTreeView1->model()->rowCount(), 0);
    PortTable& ports = PartOf<PortTable>(window->form());
    ASSERT_NE(ports.Find<ViewerWindows>(), nullptr);
    EXPECT_TRUE(ports.Find<ViewerWindows>()->IsNBOpen(1));
    EXPECT_FALSE(ports.Find<ViewerWindows>()->IsNBOpen(2));

    // A norm of M typed with a lower-case Latin first letter: "e" is "Е".
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Norm && p.resources > 0 && p.code.startsWith(u'Е') && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    typeCode(*d, u"e"_s + norm->code.mid(1));
    EXPECT_EQ(d->View.SelectedKod(), norm->code);
    EXPECT_EQ(d->FindKodComboBox1->itemText(0), norm->code);
    EXPECT_FALSE(d->C1_Panel->text().isEmpty());
    EXPECT_TRUE(d->EdIzmPanel1->text().startsWith(u" Единица измерения: "_s));

    // The resource page: the rows of the norm's resource part, prices right-aligned, the
    // price cells of closed (capital-letter) resources light grey.
    d->PageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(d->StringGridResurs1->rowCount(), norm->resources);
    int closed = 0;
    for (int r = 0; r < d->StringGridResurs1->rowCount(); ++r) {
        const QString kod = d->StringGridResurs1->item(r, 0)->text();
        ASSERT_FALSE(kod.isEmpty());
        const bool capital = kod.at(0) >= QChar(u'А') && kod.at(0) <= QChar(u'Я');
        closed += capital;
        for (int c : {4, 5}) {
            const QTableWidgetItem* price = d->StringGridResurs1->item(r, c);
            EXPECT_EQ(price->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
            EXPECT_EQ(price->background().color() == QColor(230, 230, 230), capital) << kod.toStdString();
        }
    }
    EXPECT_GT(closed, 0);
    EXPECT_EQ(d->ResursNameMemo1->toPlainText(), d->StringGridResurs1->item(0, 1)->text());
    d->StringGridResurs1->setCurrentCell(1, 0);
    EXPECT_EQ(d->ResursNameMemo1->toPlainText(), d->StringGridResurs1->item(1, 1)->text());
    // Its table node: the strips empty.
    WKnigaID& kniga = *d->View.KnigaID();
    kniga.SelectionModel()->setCurrentIndex(kniga.SelectedIndex().parent(), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(d->C1_Panel->text().isEmpty());
    EXPECT_TRUE(d->EdIzmPanel1->text().isEmpty());
    EXPECT_EQ(d->StringGridResurs1->rowCount(), 1);
    typeCode(*d, u"e"_s + norm->code.mid(1));
    d->PageControl1->setCurrentIndex(0);

    // Ctrl+A: the code question proposes M's code; G gets the position under a code of its own.
    QString proposal;
    // A norm code of G with its last two digits changed to ones G has not.
    const basegen::Plan planG = basegen::makePlan(options);
    QString code;
    for (const basegen::Position& p : planG.positions)
        if (p.role == basegen::Role::Norm && code.isEmpty())
            for (int n = 99; n > 0 && code.isEmpty(); --n) {
                QString c = p.code;
                c.replace(c.size() - 2, 2, QString::number(n).rightJustified(2, u'0'));
                bool taken = false;
                for (const basegen::Position& q : planG.positions)
                    taken = taken || q.code == c;
                if (!taken)
                    code = c;
            }
    ASSERT_FALSE(code.isEmpty());
    ui.dialogs.expect("TInputNormaDialog1", [&](QDialog& dialog) {
        auto& input = static_cast<TInputNormaDialog1&>(dialog);
        EXPECT_EQ(input.windowTitle(), u"Ввод новой расценки"_s);
        proposal = input.Kod_Edit1->text().trimmed();
        input.Kod_Edit1->setText(code);
        input.OkButton1->click();
        return input.result();
    });
    const qint64 rows = state().O_POZ_Table->RecordCount();
    d->CopyItem1->trigger();
    EXPECT_EQ(proposal, norm->code);
    EXPECT_GT(state().O_POZ_Table->RecordCount(), rows);

    // Alt+B again hides the window and releases the button; the base stays open.
    toggle(1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(window->NBViewButton1->isChecked());
    EXPECT_TRUE(d->IsNBOpen());
    toggle(1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->IsNBOpen());
    EXPECT_EQ(d->View.SelectedKod(), norm->code);

    // Another base opened in the main window closes the viewer.
    PartOf<MainWindowState>(window->form()).Base.PublishOpened();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->IsNBOpen());
    EXPECT_FALSE(window->NBViewButton1->isChecked());
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

// The main window's "Перейти на позицию … в окне НБ №1": its current
// position selected in the viewer, the node current there before kept as the
// bookmark; the menus see the window.
TEST_F(NBViewWindow, TheMainWindowsPositionInViewerOne)
{
    TForm1MenuState menus(window->form(), window->view());
    EXPECT_FALSE(menus.Collect().viewer1Visible);
    chooseViewed(u"Демо ГЭСН"_s);
    TNBViewDialog1* d = toggle(1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsNBOpen());
    const MenuConditions c = menus.Collect();
    EXPECT_TRUE(c.viewer1Visible);
    EXPECT_TRUE(c.viewer1Open);
    EXPECT_FALSE(c.viewer2Visible);
    ASSERT_FALSE(c.positionKod.isEmpty());
    const QString before = d->View.KnigaID()->GetNodeKod(d->View.KnigaID()->Selected());
    window->action(u"GotoPositionInWindowNBViewItem1"_s)->trigger();
    EXPECT_EQ(d->View.SelectedKod(), c.positionKod);
    // The bookmark leads back to the node the go-to left.
    d->GotoBookmarkItem1->trigger();
    EXPECT_EQ(d->View.KnigaID()->GetNodeKod(d->View.KnigaID()->Selected()), before);

    // A material code pasted with Shift+Insert is searched at once; Shift+F6 takes
    // the main window there from its collection of unit rates.
    const basegen::Plan planG = basegen::makePlan(options);
    const basegen::Position* material = nullptr;
    for (const basegen::Position& p : planG.positions)
        if (p.role == basegen::Role::Material && !material)
            material = &p;
    ASSERT_NE(material, nullptr);
    ASSERT_NE(c.positionKod.left(1), material->code.left(1));
    d->FindKodComboBox1->lineEdit()->setText(material->code);
    QTest::keyClick(d->FindKodComboBox1, Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(d->View.SelectedKod(), material->code);
    d->GotoInTekNBItem1->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(menus.Collect().positionKod, material->code);
}

// The pages and the tree's tools over M as a person uses them: the extra
// parameters of a machine and a table node, the history of a generated norm,
// F6 and Alt+F6, Shift+F3 with "В таблицах", "Обновить" and a cancelled F4.
TEST_F(NBViewWindow, ThePagesAndTheToolsOfTheTree)
{
    chooseViewed(u"Демо МТСН"_s);
    TNBViewDialog1* d = toggle(1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsNBOpen());
    const auto find = [&](const std::function<bool(const basegen::Position&)>& takes) {
        for (const basegen::Position& p : planM.positions)
            if (takes(p))
                return &p;
        return static_cast<const basegen::Position*>(nullptr);
    };
    const auto page = [&](const QString& caption) {
        for (int i = 0; i < d->PageControl1->count(); ++i)
            if (d->PageControl1->tabText(i) == caption)
                d->PageControl1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        return d->PageControl1->tabText(d->PageControl1->currentIndex()) == caption;
    };
    const auto texts = [](QTableWidget* g, int column) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << (g->item(r, column) ? g->item(r, column)->text() : QString());
        return out;
    };

    // A machine: ten rows, the fuel grid with its five carriers and the money unit.
    const basegen::Position* machine = find([](const auto& p) { return p.role == basegen::Role::Machine; });
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(page(u"Доп. параметры"_s));
    d->FindKod(machine->code);
    ASSERT_EQ(d->View.SelectedKod(), machine->code);
    EXPECT_EQ(d->DopParamStringGrid1->rowCount(), 10);
    EXPECT_EQ(d->DopParamStringGrid1->item(0, 0)->text(), u"Кол-во машинистов"_s);
    EXPECT_EQ(d->DopParamStringGrid1->item(0, 0)->background().color(), QColor(255, 251, 240));
    EXPECT_FALSE(d->DopParamStringGrid2->isHidden());
    EXPECT_EQ(texts(d->DopParamStringGrid2, 0), (QStringList{u"Бензин"_s, u"Диз. топливо"_s, u"Электроэнергия"_s,
                                                             u"Сжатый воздух"_s, u"Гидр. жидкость"_s}));
    EXPECT_EQ(d->DopParamStringGrid2->horizontalHeaderItem(4)->text(), u"Затраты, руб."_s);
    // A table node while the page is in front: one empty row, no fuel grid.
    d->View.KnigaID()->Select(d->View.KnigaID()->GetSelectedParent());
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(d->DopParamStringGrid1, 1), QStringList{QString()});
    EXPECT_TRUE(d->DopParamStringGrid2->isHidden());

    // The history of a generated norm of three resources: five rows, the third
    // (a new chain) shaded, a deletion's status red; clicking its old code names it.
    const basegen::Position* norm =
        find([](const auto& p) { return p.role == basegen::Role::Norm && p.resources > 2; });
    ASSERT_NE(norm, nullptr);
    ASSERT_TRUE(page(u"Протокол редактир. ресурсов"_s));
    d->FindKod(norm->code);
    QTableWidget* history = d->ZamenaResursStringGrid1;
    ASSERT_EQ(history->rowCount(), 5);
    EXPECT_EQ(texts(history, 8), (QStringList{u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(history->item(2, 0)->background().color(), QColor(240, 240, 240));
    EXPECT_EQ(history->item(1, 0)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(history->item(2, 2)->text(), WZamenaResurs::GetStatusCaption(u"У"_s));
    EXPECT_EQ(history->item(2, 2)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(history->item(0, 5)->text(), u"02-01-2024 09:05:07 +03:00"_s);
    const basegen::Position* r2 = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.code == history->item(2, 0)->text())
            r2 = &p;
    ASSERT_NE(r2, nullptr);
    history->setCurrentCell(2, 0);
    EXPECT_TRUE(d->ZamenaResursNameMemo1->toPlainText().contains(r2->name));
    history->setCurrentCell(2, 2);
    EXPECT_TRUE(d->ZamenaResursNameMemo1->toPlainText().isEmpty());
    // The header green over the old pair, brown over the new, olive elsewhere; black lines
    // left of the status and the new code, right of the old pair, the status and the new pair.
    QHeaderView* head = history->horizontalHeader();
    const QImage top = head->grab().toImage();
    const auto header = [&](int c) { return QColor(top.pixel(head->sectionViewportPosition(c) + 3, 2)); };
    const QColor green(0, 128, 64), brown(128, 64, 0), olive(128, 128, 0);
    EXPECT_EQ((std::vector<QColor>{header(0), header(1), header(2), header(3), header(4), header(5)}),
              (std::vector<QColor>{green, green, olive, brown, brown, olive}));
    EXPECT_TRUE(history->isColumnHidden(8));
    const QImage cells = history->viewport()->grab().toImage();
    const int y = history->rowViewportPosition(1) + history->rowHeight(1) / 2;
    const auto black = [&](int x) { return QColor(cells.pixel(x, y)) == QColor(Qt::black); };
    const auto left = [&](int c) { return history->columnViewportPosition(c); };
    const auto right = [&](int c) { return history->columnViewportPosition(c) + history->columnWidth(c) - 2; };
    EXPECT_TRUE(black(left(2)));
    EXPECT_TRUE(black(left(3)));
    EXPECT_TRUE(black(right(1)));
    EXPECT_TRUE(black(right(2)));
    EXPECT_TRUE(black(right(4)));
    EXPECT_FALSE(black(right(0)));
    EXPECT_FALSE(black(left(5)));
    EXPECT_FALSE(black(right(5)));

    // F6 on the norm, a resource row current; elsewhere; Alt+F6 comes back to the row.
    ASSERT_TRUE(page(u"Ресурсы"_s));
    d->StringGridResurs1->setCurrentCell(2, 0);
    const QString resurs = d->StringGridResurs1->item(2, 0)->text();
    d->MakeBookmarkItem1->trigger();
    d->FindKod(machine->code);
    ASSERT_EQ(d->View.SelectedKod(), machine->code);
    d->GotoBookmarkItem1->trigger();
    EXPECT_EQ(d->View.SelectedKod(), norm->code);
    EXPECT_EQ(d->StringGridResurs1->currentRow(), 2);
    EXPECT_EQ(d->StringGridResurs1->item(2, 0)->text(), resurs);

    // "Обновить" keeps the place and the bookmark.
    const TNBView::stZakladkaID mark = d->View.Zakladka;
    d->RefreshItem1->trigger();
    EXPECT_EQ(d->View.SelectedKod(), norm->code);
    EXPECT_EQ(d->View.Zakladka, mark);

    // Shift+F3 "В таблицах" with the first word of the norm's table; then a miss.
    d->View.KnigaID()->Select(d->View.KnigaID()->GetSelectedParent());
    const QString word = d->View.KnigaID()->GetNodeNaim(d->View.KnigaID()->Selected()).section(u' ', 0, 0);
    ASSERT_FALSE(word.isEmpty());
    d->FindKod(norm->code);
    ui.dialogs.expect("TFindInOglavlenieDialog1", [word](QDialog& dialog) {
        auto& f = static_cast<TFindInOglavlenieDialog1&>(dialog);
        EXPECT_FALSE(f.ContinueButton1->isEnabled());
        f.Edit1->setText(word);
        f.ComboBox1->setCurrentIndex(2); // "В таблицах"
        f.OkButton1->click();
        return f.result();
    });
    d->FindInOglavlenieItem1->trigger();
    ASSERT_NE(d->View.KnigaID()->Selected(), nullptr);
    EXPECT_EQ(d->View.KnigaID()->GetNodeVid(d->View.KnigaID()->Selected()), 'T');
    EXPECT_TRUE(d->View.KnigaID()->GetNodeNaim(d->View.KnigaID()->Selected()).contains(word, Qt::CaseInsensitive));
    EXPECT_EQ(d->View.Zakladka, mark);
    d->FindKod(norm->code);
    ui.dialogs.expect("TFindInOglavlenieDialog1", [](QDialog& dialog) {
        auto& f = static_cast<TFindInOglavlenieDialog1&>(dialog);
        EXPECT_TRUE(f.ContinueButton1->isEnabled());
        f.Edit1->setText(u"щщжжыы"_s);
        f.OkButton1->click();
        return f.result();
    });
    ui.messages.expect(u"Поиск закончен. Указанный текст не найден."_s);
    d->FindInOglavlenieItem1->trigger();
    EXPECT_EQ(d->View.SelectedKod(), norm->code);

    // F4 cancelled: the viewer's selection and the main window's records stay.
    const QString install = PartOf<MainWindowState>(window->form()).Install.PathNB;
    const QString sbornik = PartOf<SbornikState>(window->form()).CurSbornik.ID;
    ui.dialogs.expect("TSelectSbornikDialogID", [&](QDialog& dialog) {
        EXPECT_EQ(PartOf<MainWindowState>(window->form()).Install.PathNB, d->View.Install.PathNB);
        dialog.reject();
        return dialog.result();
    });
    d->OpenSbornikItem1->trigger();
    EXPECT_EQ(d->View.SelectedKod(), norm->code);
    EXPECT_EQ(PartOf<MainWindowState>(window->form()).Install.PathNB, install);
    EXPECT_EQ(PartOf<SbornikState>(window->form()).CurSbornik.ID, sbornik);

    // The path page: the lines from the top down to the norm's table.
    ASSERT_TRUE(page(u"Оглавление"_s));
    const QStringList lines = d->OglavlRichEdit1->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(u"> "_s)) << line.toStdString();
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

// The window's tools before and after a base is open; the information
// dialog, the editions, the technical part, the code on the clipboard, the
// price hints and the kind icons of the resource grid.
TEST_F(NBViewWindow, TheInformationTechnicalPartCopyAndKindIcons)
{
    // The first showing with the base chooser cancelled: only the open button works.
    ui.dialogs.expect("TSelectNormBase1", [](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    TNBViewDialog1* d = toggle(1);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->IsNBOpen());
    EXPECT_EQ(d->windowTitle(), u"Просмотр нормативной базы №1"_s);
    const auto tools = [d] {
        return std::vector<bool>{d->SelectRayonButton1->isEnabled(), d->FindLabel1->isEnabled(),
                                 d->FindKodComboBox1->isEnabled(),   d->FindButton1->isEnabled(),
                                 d->NBInfoButton1->isEnabled(),      d->OpenSbornikButton1->isEnabled(),
                                 d->FindContextItem1->isEnabled(),   d->OpenSbornikItem1->isEnabled()};
    };
    EXPECT_EQ(tools(), std::vector<bool>(8, false));
    EXPECT_FALSE(d->TechTButton1->isEnabled());
    EXPECT_TRUE(d->SelectNBButton1->isEnabled());
    EXPECT_EQ(d->FindButton1->text(), u"F3 - Поиск"_s);
    EXPECT_EQ(d->FindContextItem1->shortcut(), QKeySequence(Qt::Key_F3));
    chooseViewed(u"Демо МТСН"_s);
    d->SelectNBButton1->click();
    ASSERT_TRUE(d->IsNBOpen());
    EXPECT_EQ(tools(), std::vector<bool>(8, true));

    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Norm && p.resources > 2 && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    d->FindKod(norm->code);
    ASSERT_EQ(d->View.SelectedKod(), norm->code);
    EXPECT_TRUE(d->TechTButton1->isEnabled());
    EXPECT_EQ(d->C5_Panel->toolTip(), u"С5 - стоимость материалов"_s);

    ui.dialogs.expect("TNBInformationDialog1", [d](QDialog& dialog) {
        auto& info = static_cast<TNBInformationDialog1&>(dialog);
        EXPECT_EQ(info.TipNBPanel1->text(), u" \"Демо МТСН\""_s);
        EXPECT_FALSE(info.PathToNBPanel1->text().isEmpty());
        dialog.reject();
        return dialog.result();
    });
    d->NBInfoButton1->click();
    ui.dialogs.expect("TRedaktInfoDialog1", [](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(d->VersionPanel1, Qt::LeftButton);
    ui.dialogs.expect("TTechTDialog1", [&](QDialog& dialog) {
        auto& techt = static_cast<TTechTDialog1&>(dialog);
        EXPECT_EQ(techt.sKodNorma, norm->code);
        EXPECT_EQ(techt.sTipNB, u"M"_s);
        EXPECT_EQ(techt.sPathNB, d->View.Install.PathNB);
        EXPECT_TRUE(norm->code.startsWith(techt.sKodSbornik));
        dialog.reject();
        return dialog.result();
    });
    d->TechTButton1->click();

    QStringList clipboard;
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});
    d->CopyKodItem1->trigger();
    EXPECT_EQ(clipboard, QStringList{norm->code + u"\r\n"_s});

    // With "ShowIcon" the code cells carry their kind's letter; without it none.
    TForm1Settings settings(PartOf<MainWindowState>(window->form()).GetIniFileName());
    PositionRecords::stResursOrder order = settings.ReadSortResurs();
    const auto letters = [d] {
        QStringList out;
        for (int r = 0; r < d->StringGridResurs1->rowCount(); ++r)
            out << d->StringGridResurs1->item(r, 0)->data(Qt::UserRole).toString();
        return out;
    };
    for (bool icons : {true, false}) {
        SCOPED_TRACE(icons);
        order.ShowIcon = icons;
        settings.WriteSortResurs(order);
        d->PageControl1->setCurrentIndex(1);
        d->FindKod(norm->code);
        ASSERT_EQ(d->StringGridResurs1->rowCount(), norm->resources);
        QStringList expected;
        for (int r = 0; r < d->StringGridResurs1->rowCount(); ++r) {
            const QString first = d->StringGridResurs1->item(r, 0)->text().left(1).toUpper();
            expected << (icons && QStringLiteral("ЗСХОАН").contains(first) ? first : QString());
        }
        EXPECT_EQ(letters(), expected);
        if (icons) {
            EXPECT_NE(expected, QStringList(expected.size(), QString()));
        }
    }

    // A table node: no technical part, no hints, nothing to copy.
    d->View.KnigaID()->Select(d->View.KnigaID()->GetSelectedParent());
    EXPECT_FALSE(d->TechTButton1->isEnabled());
    EXPECT_TRUE(d->C5_Panel->toolTip().isEmpty());
    d->CopyKodItem1->trigger();
    EXPECT_EQ(clipboard.size(), 1);
    WMessage::SetWindowHooks({});
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

// The search protocol as the main window and a person use it: the same name
// listed, a row gone to (the place left the bookmark), its code copied, the
// count, clearing only on Yes; the values copied from the grids and panels.
TEST_F(NBViewWindow, TheSearchProtocolAndTheCopyCommands)
{
    chooseViewed(u"Демо МТСН"_s);
    TNBViewDialog1* d = toggle(1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsNBOpen());
    QStringList clipboard;
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});

    // The main window's "По совпадению наименований" with its current position's name.
    window->action(u"FindFullNameInWindowNBViewItem1"_s)->trigger();
    EXPECT_EQ(d->PageControl1->currentWidget(), d->ProtocolTabSheet1);
    ASSERT_GE(d->ProtocolStringGrid1->rowCount(), 1);

    // A name of M: its positions listed; a person goes to the second.
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Norm && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    d->FindKod(norm->code);
    ASSERT_TRUE(d->View.FindSelectedPoz());
    const QString name = d->View.NormBase().GetNamePoz();
    const basegen::Position* material = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Material && !material)
            material = &p;
    ASSERT_NE(material, nullptr);
    d->FindKod(material->code);
    const int hits = d->FindSameName(name);
    ASSERT_GE(hits, 1);
    ASSERT_EQ(d->ProtocolStringGrid1->rowCount(), hits);
    EXPECT_EQ(d->ProtocolNameRichEdit1->toPlainText(), d->ProtocolStringGrid1->item(0, 1)->text());
    bool listed = false;
    for (int r = 0; r < hits; ++r)
        listed = listed || d->ProtocolStringGrid1->item(r, 0)->text() == norm->code;
    EXPECT_TRUE(listed);
    d->ProtocolStringGrid1->setCurrentCell(hits - 1, 0);
    const QString row = d->ProtocolStringGrid1->item(hits - 1, 0)->text();
    d->ProtocolPopupMenu1Popup();
    EXPECT_TRUE(d->GotoPositionItem1->isEnabled());
    d->GotoPositionItem1->trigger();
    EXPECT_EQ(d->View.SelectedKod(), row);
    EXPECT_EQ(d->View.Zakladka.Kod, material->code);
    d->CopyKodItem2->trigger();
    EXPECT_EQ(clipboard.takeLast(), row + u"\r\n"_s);
    ui.messages.expect(u"Найдено позиций: %1"_s.arg(hits));
    d->InfoFindItem1->trigger();
    ASSERT_FALSE(ui.messages.shown().isEmpty());
    EXPECT_EQ(ui.messages.shown().back().caption, d->windowTitle());
    EXPECT_TRUE(ui.messages.shown().back().taskModal);

    // Saved: code, two blanks, name and CR LF a row, in 1251.
    const QString path = dir.file(u"protocol.txt"_s);
    ui.dialogs.expect("QFileDialog", [&](QDialog& f) {
        EXPECT_EQ(f.windowTitle(), u"Сохранение результатов поиска в файл"_s);
        static_cast<QFileDialog&>(f).selectFile(path);
        return int(QDialog::Accepted);
    });
    d->SaveProtocolInFileItem1->trigger();
    QByteArray golden;
    for (int r = 0; r < hits; ++r)
        golden += CodePage::toAnsi(d->ProtocolStringGrid1->item(r, 0)->text() + u"  "_s +
                                   d->ProtocolStringGrid1->item(r, 1)->text()) +
                  "\r\n";
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), golden);

    // "Очистить протокол?": No and Cancel keep the list, Yes empties it.
    ui.messages.expect(u"Очистить протокол?"_s, ui::MsgResult::No);
    d->ClearProtocolItem1->trigger();
    EXPECT_EQ(d->ProtocolStringGrid1->rowCount(), hits);
    ui.messages.expect(u"Очистить протокол?"_s, ui::MsgResult::Cancel);
    d->ClearProtocolItem1->trigger();
    EXPECT_EQ(d->ProtocolStringGrid1->item(0, 0)->text(), d->ProtocolStringGrid1->item(0, 0)->text());
    EXPECT_EQ(d->ProtocolStringGrid1->rowCount(), hits);
    ui.messages.expect(u"Очистить протокол?"_s, ui::MsgResult::Yes);
    d->ClearProtocolItem1->trigger();
    EXPECT_EQ(d->ProtocolStringGrid1->rowCount(), 1);
    EXPECT_TRUE(d->ProtocolStringGrid1->item(0, 0)->text().isEmpty());
    d->ProtocolPopupMenu1Popup();
    EXPECT_FALSE(d->GotoPositionItem1->isEnabled());
    EXPECT_FALSE(d->CopyKodItem2->isEnabled());
    ui.messages.expect(u"Найдено позиций: 0"_s);
    d->InfoFindItem1->trigger();

    // The resource grid's code, trimmed; a cell of the extra parameters; a card panel's caption.
    d->PageControl1->setCurrentIndex(1);
    d->FindKod(norm->code);
    ASSERT_GE(d->StringGridResurs1->rowCount(), 1);
    d->StringGridResurs1->setCurrentCell(0, 2);
    d->CopyKodResursItem1->trigger();
    EXPECT_EQ(clipboard.takeLast(), d->StringGridResurs1->item(0, 0)->text().trimmed() + u"\r\n"_s);
    d->PageControl1->setCurrentWidget(d->DopParamTabSheet1);
    d->FindKod(material->code);
    d->DopParamStringGrid1->setCurrentCell(0, 1);
    d->CopyValueItem1->trigger();
    EXPECT_EQ(clipboard.takeLast(), d->DopParamStringGrid1->item(0, 1)->text() + u"\r\n"_s);
    ASSERT_FALSE(d->C5_Panel->text().isEmpty());
    d->CopyValueItem3Click(d->C5_Panel);
    EXPECT_EQ(clipboard.takeLast(), d->C5_Panel->text().trimmed() + u"\r\n"_s);
    d->CopyValueItem3Click(d->EdIzmPanel1);
    EXPECT_EQ(clipboard.takeLast(), d->EdIzmPanel1->text().trimmed() + u"\r\n"_s);
    d->CopyValueItem3Click(d->NNPanel1);
    EXPECT_TRUE(clipboard.isEmpty());
    WMessage::SetWindowHooks({});
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

} // namespace

// F3 over the viewed M: the word, typed with blanks around it, searched in the
// selected position's collection; the rows land in the protocol with the name
// shown, and a row gone to there is gone to in the tree.
TEST_F(NBViewWindow, F3SearchesTheViewedBaseByWords)
{
    chooseViewed(u"Демо МТСН"_s);
    TNBViewDialog1* d = toggle(1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsNBOpen());
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Norm && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    d->FindKod(norm->code);
    ASSERT_TRUE(d->View.FindSelectedPoz());
    const QString name = d->View.NormBase().GetNamePoz();
    QString word;
    for (const QString& w : name.split(u' ', Qt::SkipEmptyParts))
        if (w.size() >= 4 && word.isEmpty())
            word = w;
    ASSERT_FALSE(word.isEmpty());
    const QByteArray tip = norm->key.left(1), sbor = norm->key.mid(1, 3);
    EXPECT_TRUE(d->FindButton1->isEnabled());
    // The words come from the viewer's own settings section (the context commands write them there).
    const QString ini = PartOf<MainWindowState>(window->form()).GetIniFileName();
    WIniFile().WriteString(ini, u"FindWordsDialog2_1"_s, u"Edit2"_s, u"записано"_s);

    ui.dialogs.expect("TFindWordsDialog1", [&](QDialog& dialog) {
        auto& f = static_cast<TFindWordsDialog1&>(dialog);
        EXPECT_FALSE(f.NameNormaRadioButton1->isVisibleTo(&f)) << "no composition search over a viewed base";
        EXPECT_TRUE(f.ComboBox1->currentText().startsWith(d->View.SearchKodSbornika() + u':'));
        EXPECT_EQ(f.Edit[1]->text(), u"записано"_s);
        // Four columns, one cream pane under them and no menu on the grid.
        EXPECT_EQ(f.StringGrid1->columnCount(), 4);
        for (auto [column, width] : {std::pair{0, 117}, std::pair{2, 82}, std::pair{3, 64}})
            EXPECT_EQ(f.StringGrid1->columnWidth(column), width) << column;
        auto* pane = f.findChild<QTextEdit*>(u"RichEdit1"_s);
        EXPECT_EQ(f.StringGrid1->contextMenuPolicy(), Qt::PreventContextMenu);
        EXPECT_FALSE(f.StringGrid1->actions().contains(f.CopyItem1));
        for (QLineEdit* e : f.Edit)
            e->clear();
        f.Edit[0]->setText(u" "_s + word + u"  "_s);
        f.RadioButton2->setChecked(true);
        f.CenaCheckBox1->setChecked(false);
        f.FindButton1->click();
        if (pane) {
            EXPECT_TRUE(pane->isVisibleTo(&f));
            EXPECT_FALSE(f.PageControl2->isVisibleTo(&f));
            EXPECT_TRUE(pane->isReadOnly());
            EXPECT_EQ(pane->toPlainText().trimmed(), f.StringGrid1->item(0, 1)->text().trimmed());
            const QImage pixels = pane->viewport()->grab().toImage();
            int cream = 0;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x)
                    cream += pixels.pixelColor(x, y) == QColor(255, 251, 240) ? 1 : 0;
            EXPECT_GT(cream, pixels.width() * pixels.height() / 2);
        } else {
            ADD_FAILURE() << "no pane RichEdit1";
        }
        // Ctrl+C on a result copies nothing.
        QGuiApplication::clipboard()->setText(u"прежнее"_s);
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, u"c"_s);
        QApplication::sendEvent(f.StringGrid1, &copy);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u"прежнее"_s);
        return f.result();
    });
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->KnigaIDTreeView1->setFocus();
    QTest::keyClick(d->KnigaIDTreeView1, Qt::Key_F3);
    EXPECT_EQ(d->PageControl1->currentWidget(), d->ProtocolTabSheet1);
    const int rows = d->ProtocolStringGrid1->rowCount();
    ASSERT_GE(rows, 1);
    bool listed = false;
    for (int r = 0; r < rows; ++r) {
        const QString code = d->ProtocolStringGrid1->item(r, 0)->text();
        listed = listed || code == norm->code;
        const basegen::Position* p = nullptr;
        for (const basegen::Position& q : planM.positions)
            if (q.code == code)
                p = &q;
        ASSERT_NE(p, nullptr) << code.toStdString();
        EXPECT_EQ(p->key.left(4), tip + sbor) << code.toStdString();
        EXPECT_TRUE(d->ProtocolStringGrid1->item(r, 1)->text().toLower().contains(word.toLower()));
    }
    EXPECT_TRUE(listed);
    QString kind;
    EXPECT_FALSE(WIniFile().ReadString(ini, u"FindWordsDialog2_1"_s, u"NameNormaRadioButton"_s, kind))
        << "no kind of search";
    d->ProtocolStringGrid1->setCurrentCell(rows - 1, 0);
    EXPECT_EQ(d->ProtocolNameRichEdit1->toPlainText().trimmed(),
              d->ProtocolStringGrid1->item(rows - 1, 1)->text().trimmed());
    const QString row = d->ProtocolStringGrid1->item(rows - 1, 0)->text();
    d->GotoPositionItem1->trigger();
    EXPECT_EQ(d->View.SelectedKod(), row);
    EXPECT_EQ(d->View.Zakladka.Kod, norm->code);

    // A selected cell of the protocol without the focus is silver with black text.
    d->PageControl1->setCurrentWidget(d->ProtocolTabSheet1);
    d->ProtocolStringGrid1->setCurrentCell(0, 1);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->FindKodComboBox1->setFocus();
    ASSERT_FALSE(d->ProtocolStringGrid1->hasFocus());
    const auto cellPixels = [d](int r, int c) {
        const QRect cell = d->ProtocolStringGrid1->visualRect(d->ProtocolStringGrid1->model()->index(r, c));
        return d->ProtocolStringGrid1->viewport()->grab(cell).toImage();
    };
    const auto count = [](const QImage& image, const std::function<bool(QColor)>& takes) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += takes(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const QImage selected = cellPixels(0, 1);
    EXPECT_GT(count(selected, [](QColor c) { return c == QColor(0xC0, 0xC0, 0xC0); }),
              selected.width() * selected.height() / 2);
    // The viewer on another base: the rows of M keep their codes in red until a search of G.
    chooseViewed(u"Демо ГЭСН"_s);
    ASSERT_TRUE(d->SelectNormBase());
    ui.messages.expect(u"Внимание! Для быстрого поиска нормативов по ключевым словам необходимо обновить словарь "
                       u"используемых слов. Эта процедура займет некоторое время. Начать процесс формирования "
                       u"словаря?"_s,
                       ui::MsgResult::Cancel);
    PartOf<PortTable>(window->form()).Find<ViewerWindows>()->FindButton1Click(1);
    ASSERT_EQ(d->ProtocolStringGrid1->rowCount(), rows) << "the question cancelled keeps the protocol";
    const auto red = [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; };
    EXPECT_GT(count(cellPixels(1, 0), red), 0);
    EXPECT_EQ(count(cellPixels(1, 1), red), 0);
}
