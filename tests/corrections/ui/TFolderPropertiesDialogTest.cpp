// "Свойства папки" alone, and the editor's "Создать папку..." and
// "Свойства..." through it, on the demo catalogue in a private installation.
// Expected values are worked by hand from the texts typed and the demo's
// folders (MDS81-35 and MDS81-36 of type G, MTSN of type M).

#include "core/TWriteGuard.h"
#include "corrections/DemoCatalogue.h"
#include "corrections/WMDSPopravkiTreeView.h"
#include "corrections/WPopravkiMDS.h"
#include "corrections/ui/TFolderPropertiesDialog1.h"
#include "corrections/ui/TMDSPopravkiDialog1.h"
#include "desk/ui/TCalendarDialog1.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/TListBoxDialog1.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::u8;
using Params = TFolderPropertiesDialog1::Params;
using Content = WMDSPopravkiTreeView::stContent;

// Gives each test a private installation in a temporary directory. Dialogs and message boxes are
// answered by scripts queued beforehand, so a test must queue an answer before the click that
// opens the box: the click runs the dialog to its end before it returns.
class FolderProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/Kalmora";
        basegen::writeTemplates(program);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        root = WPopravkiMDS::GetRootDir(program);
        // The root ends in a slash, so names are appended to it without one (root + "TAKEN"). For
        // an installation in T/Kalmora the root is T/NormDoc/МДС/Поправки/ and this yields
        // T/NormDoc/МДС, the folder where the HTML documents lie.
        docs = QDir::cleanPath(root + "/..");
        ui::installDialogs(&runner);
        // A dialog nobody queued an answer for becomes a test failure that names it.
        runner.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    void TearDown() override
    {
        // A queued answer left over means an expected dialog or box never opened. The refusal
        // tests rely on this check, since they don't look at the boxes themselves.
        EXPECT_EQ(runner.pending(), 0);
        EXPECT_EQ(scripted.messages.pending(), 0);
        // The runner is registered by address and is a member of the fixture, so it has to be
        // unregistered before the fixture is destroyed.
        ui::installDialogs(nullptr);
    }
    // The parameters of a new folder: every text empty, the name editable.
    Params fresh() const
    {
        Params p;
        p.Kinds = {u8("ГЭСН 2001"), u8("МТСН 1998"), u8("ЕРЕР 1984"), u8("СНИР 1991")};
        p.DocumentsFolder = docs;
        p.CatalogueRoot = root;
        Content a, m;
        a.NAME = u8("МДС 81-35");
        a.SUBDIR = "MDS81-35";
        // The trailing blank is deliberate: a name typed as "MDS81-35.HTM" must still be
        // recognised as this document, so the comparison has to ignore both the padding and the
        // case.
        a.FILENAME = "mds81-35.htm ";
        m.NAME = u8("МТСН 81-98");
        m.SUBDIR = "MTSN";
        m.FILENAME = "mtsn.htm";
        m.TIP_NB = "M";
        p.Folders = {a, m};
        return p;
    }
    // Reads the catalogue back through a fresh model, one type after another, so the result is
    // grouped in the order G, M, 4, 1 and tests may index into it. GetContents adds to the list it
    // is given; the list filled by Open is not used. Callers destroy the editor window first, so
    // they see what it left on disk.
    QList<Content> rows()
    {
        WMDSPopravkiTreeView model;
        QList<Content> list, all;
        EXPECT_TRUE(model.Open(root, program, "G", list));
        for (const char* code : {"G", "M", "4", "1"})
            model.GetContents(QString::fromLatin1(code), all);
        model.Close();
        return all;
    }
    std::unique_ptr<TMDSPopravkiDialog1> window()
    {
        QDir().mkpath(dir.path() + "/dict/DOP");
        // The editor gets its guarded writes through this callback. The outcome is kept in lastRun
        // because the click handlers the tests call don't hand it back.
        auto w = std::make_unique<TMDSPopravkiDialog1>(program, [this](const QString& c, const auto& writes) {
            lastRun = TWriteGuard::Run(c, writes);
            return lastRun;
        });
        w->SetParams(dir.path() + "/dict", "G", dir.path() + "/base");
        scripted.messages.onUnexpected = [](const QString&) {}; // no accruals table
        w->FormActivate();
        // The handler is emptied again after activation, so a test that wants to tolerate boxes
        // has to set its own after calling window(); one set earlier is lost.
        scripted.messages.onUnexpected = {};
        return w;
    }

    testing_support::ScopedScriptedUi scripted;
    ui::ScriptedDialogs runner;
    QTemporaryDir dir;
    QString program, root, docs;
    // Changes only when a guarded run takes place. A click that stops before the guard leaves the
    // previous value, which is why the tests that make a folder also look for its directory.
    bool lastRun = true;
};

TEST_F(FolderProperties, TheRegistrationDateIsValidatedNotTakenByPositions)
{
    struct Case {
        const char* shown;
        const char* stored; // null: no date
    };
    // Three outcomes are told apart: a valid date gives eight digits (5.1.2023 becomes 20230105,
    // zeros added), an empty text gives an empty string, and anything else gives a null one.
    // 29.02.2024 passes because 2024 is a leap year; 31.02 and month 13 don't exist, and the
    // year-first form is not accepted.
    const Case cases[] = {
        {"15.01.2023", "20230115"}, {"5.1.2023", "20230105"}, {" 05.01.2023 ", "20230105"}, {"", ""},
        {"31.02.2023", nullptr},    {"2023-01-15", nullptr},  {"15.13.2023", nullptr},      {"29.02.2024", "20240229"}};
    for (const Case& c : cases) {
        const QString got = TFolderPropertiesDialog1::DateToStored(QString::fromLatin1(c.shown));
        if (c.stored) {
            EXPECT_EQ(got, QString::fromLatin1(c.stored)) << c.shown;
            // QString compares a null string equal to an empty one, so the line above can't tell
            // "no date entered" from "invalid date"; this one does.
            EXPECT_FALSE(got.isNull()) << c.shown;
        } else {
            EXPECT_TRUE(got.isNull()) << c.shown;
        }
    }
    EXPECT_EQ(TFolderPropertiesDialog1::DateShown("20230115"), "15.01.2023");
    EXPECT_EQ(TFolderPropertiesDialog1::DateShown(""), "");
}

TEST_F(FolderProperties, TheStoredValuesAreShownAndComeBackAfterOk)
{
    TFolderPropertiesDialog1 d;
    Params p = fresh();
    p.KindIndex = 1;
    p.FileName = "mtsn.htm";
    p.FolderName = "MTSN";
    // A fixed name stands for an existing folder, whose directory is not to be renamed from here.
    p.FolderNameEditable = false;
    p.VidIndex = 1;
    p.B421MDS = true;
    p.SubVerMDS = "2";
    p.RIM = true;
    p.Order = u8("Приказ Минстроя");
    p.RegType = u8("Справочная информация");
    p.RegDate = "20230115";
    p.RegNum = "17";
    d.SetParams(p);
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    // The panel shows the name after one leading blank, which must not get into the result:
    // GetParams gives "mtsn.htm" again below.
    EXPECT_EQ(d.FileNamePanel1->text(), " mtsn.htm");
    EXPECT_TRUE(d.FolderNameEdit1->isReadOnly());
    // The register type is stored in full but shown as its abbreviation, and the full text has to
    // come back after OK.
    EXPECT_EQ(d.REGTYPE_Edit1->text(), u8("СИ"));
    EXPECT_EQ(d.REGDATE_Edit1->text(), "15.01.2023");
    EXPECT_FALSE(d.DopPanel1->isHidden());
    EXPECT_EQ(d.height(), 554);
    // GetParams returns what OK collected, not what SetParams was given, so the index is -1 here
    // although 1 was set.
    EXPECT_EQ(d.GetParams().KindIndex, -1) << "before OK";

    // The blanks at both ends and the line breaks are dropped, and nothing is put in place of a
    // break, so the three words come back run together.
    d.ORDER_Memo1->setPlainText(u8("  Приказ\nМинстроя\r\nРоссии  "));
    d.OkButton1Click(); // its own document does not count as another folder's
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const Params r = d.GetParams();
    EXPECT_EQ(r.KindIndex, 1);
    EXPECT_EQ(r.FileName, "mtsn.htm");
    EXPECT_EQ(r.VidIndex, 1);
    EXPECT_TRUE(r.B421MDS);
    EXPECT_EQ(r.SubVerMDS, "2");
    EXPECT_FALSE(r.BIM);
    EXPECT_TRUE(r.RIM);
    EXPECT_EQ(r.Order, u8("ПриказМинстрояРоссии"));
    EXPECT_EQ(r.RegType, u8("Справочная информация"));
    EXPECT_EQ(r.RegDate, "20230115");
    EXPECT_EQ(r.RegNum, "17");

    d.MDS421CheckBox1->setChecked(false);
    d.MDS421CheckBox1Click();
    EXPECT_TRUE(d.DopPanel1->isHidden());
    // Without the additional panel the window is 148 lower: 554 - 148 = 406.
    EXPECT_EQ(d.height(), 406);
}

TEST_F(FolderProperties, OkIsRefusedWithTheReason)
{
    // The check for an existing directory goes to the disk, so the directory is enough; no
    // catalogue row names it.
    QDir().mkpath(root + "TAKEN");
    struct Case {
        const char* name;
        const char* file;
        const char* date;
        QString box; // empty: accepted
    };
    // Each refused case breaks one rule. The two document cases use folders of different types, G
    // and M, because a document may be linked once across the whole catalogue and not once per
    // type.
    const Case cases[] = {
        {"  ", "", "", u8("Задайте имя директории!")},
        {"TAKEN", "", "", u8("Директория уже существует: ") + QDir::toNativeSeparators(root + "TAKEN")},
        {"NEW", "MDS81-35.HTM", "", u8("Документ \"MDS81-35.HTM\" уже используется в папке \"МДС 81-35\"")},
        {"NEW", "mtsn.htm", "", u8("Документ \"mtsn.htm\" уже используется в папке \"МТСН 81-98\"")},
        {"NEW", "", "31.02.2023", u8("Неверная дата включения в ФРСН: 31.02.2023")},
        {"NEW  ", "new.htm", "5.1.2023", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFolderPropertiesDialog1 d;
        Params p = fresh();
        p.FileName = QString::fromLatin1(c.file);
        d.SetParams(p);
        d.FolderNameEdit1->setText(QString::fromLatin1(c.name));
        d.REGDATE_Edit1->setText(QString::fromLatin1(c.date));
        if (!c.box.isEmpty())
            scripted.messages.expect(c.box, ui::MsgResult::Ok);
        d.OkButton1Click();
        // Rejected is also the result of a dialog that has not been closed yet, so for a refusal
        // this says no more than "not accepted"; the queued box, checked in TearDown, proves the
        // reason.
        EXPECT_EQ(d.result(), c.box.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        if (c.box.isEmpty()) {
            // The accepted case also shows the clean-up: "NEW  " loses its trailing blanks and
            // 5.1.2023 is stored as 20230105.
            EXPECT_EQ(d.GetParams().FolderName, "NEW");
            EXPECT_EQ(d.GetParams().RegDate, "20230105");
        }
    }
}

TEST_F(FolderProperties, TheDocumentMustLieInTheDocumentsFolderAndIsUnlinkedOnYes)
{
    QDir().mkpath(docs + "/other");
    for (const QString& f : {docs + "/new.htm", docs + "/other/far.htm"}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TFolderPropertiesDialog1 d;
    d.SetParams(fresh());
    // Queues the answer to one file dialog. The path is captured by value because the inner
    // function runs later, after choose has returned.
    auto choose = [this](const QString& path) {
        runner.expect("QFileDialog", [path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
    };
    choose(docs + "/new.htm");
    d.SelectFileButton1Click();
    EXPECT_EQ(d.FileNamePanel1->text(), " new.htm");
    // This file exists but lies one level below the documents folder, and that is already refused:
    // the document must be directly in it.
    choose(docs + "/other/far.htm");
    scripted.messages.expect(u8("Выбранный документ HTML должен находиться в папке: ") + QDir::toNativeSeparators(docs),
                             ui::MsgResult::Ok);
    d.SelectFileButton1Click();
    EXPECT_EQ(d.FileNamePanel1->text(), " new.htm") << "the previous one kept";
    scripted.messages.expect(u8("Удалить привязку к документу?"), ui::MsgResult::No);
    d.DeleteFileNameButton1Click();
    EXPECT_EQ(d.FileNamePanel1->text(), " new.htm");
    scripted.messages.expect(u8("Удалить привязку к документу?"), ui::MsgResult::Yes);
    d.DeleteFileNameButton1Click();
    // With no document linked the panel keeps its leading blank and nothing else.
    EXPECT_EQ(d.FileNamePanel1->text(), " ");
}

TEST_F(FolderProperties, TheTypeComesFromTheRegisterListAndTheDateFromTheCalendar)
{
    TFolderPropertiesDialog1 d;
    d.SetParams(fresh());
    runner.expect("TListBoxDialog1", [](QDialog& dialog) {
        auto& list = static_cast<TListBoxDialog1&>(dialog);
        EXPECT_EQ(list.windowTitle(), u8("Тип нормативов из ФРСН"));
        EXPECT_EQ(list.ListBox1->count(), 5);
        list.ListBox1->setCurrentRow(4);
        return int(QDialog::Accepted);
    });
    d.NPATypePanel11Click();
    EXPECT_EQ(d.REGTYPE_Edit1->text(), u8("СИ"));

    // The calendar opens on the date typed in the field. When the text is no valid date, as with
    // 31.02.2023 further down, it opens on today, and closing it without OK leaves even the
    // invalid text alone.
    d.REGDATE_Edit1->setText("5.1.2023");
    runner.expect("TCalendarDialog1", [](QDialog& dialog) {
        auto& calendar = static_cast<TCalendarDialog1&>(dialog);
        EXPECT_EQ(calendar.windowTitle(), u8("Дата ФРСН"));
        EXPECT_EQ(calendar.MonthCalendar1->selectedDate(), QDate(2023, 1, 5));
        calendar.MonthCalendar1->setSelectedDate(QDate(2024, 3, 7));
        return int(QDialog::Accepted);
    });
    d.DatePanelClick();
    EXPECT_EQ(d.REGDATE_Edit1->text(), "07.03.2024");
    d.REGDATE_Edit1->setText("31.02.2023");
    runner.expect("TCalendarDialog1", [](QDialog& dialog) {
        EXPECT_EQ(static_cast<TCalendarDialog1&>(dialog).MonthCalendar1->selectedDate(), QDate::currentDate());
        return int(QDialog::Rejected);
    });
    d.DatePanelClick();
    EXPECT_EQ(d.REGDATE_Edit1->text(), "31.02.2023") << "closed: kept";

    // OK needs a folder name and a valid date, so both are filled in before the results can be
    // read.
    d.FolderNameEdit1->setText("NEW");
    d.REGDATE_Edit1->setText("07.03.2024");
    d.OkButton1Click();
    EXPECT_EQ(d.GetParams().RegType, u8("Справочная информация"));
    EXPECT_EQ(d.GetParams().RegDate, "20240307");
}

TEST_F(FolderProperties, TheEditorMakesAFolderFromTheDialogAndRefusesAnUnsafeName)
{
    auto w = window();
    runner.expect("FolderPropertiesDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TFolderPropertiesDialog1&>(dialog);
        EXPECT_EQ(d.ListBox1->currentRow(), 0) << "ГЭСН 2001, the base's type";
        EXPECT_FALSE(d.FolderNameEdit1->isReadOnly());
        d.FolderNameEdit1->setText("NEW1");
        d.TipPopravkaComboBox1->setCurrentIndex(1);
        d.OkButton1Click();
        // Returning the dialog's own result lets the editor see what the OK handler decided, so a
        // refused OK is not reported as accepted.
        return d.result();
    });
    w->MakeFolderItem1Click();
    // The demo has two folders of type G, so the new one is third, at index 2, and becomes the
    // current item.
    ASSERT_EQ(w->Tree()->topLevelItemCount(), 3);
    EXPECT_EQ(w->Tree()->currentItem(), w->Tree()->topLevelItem(2));
    EXPECT_EQ(w->Tree()->currentItem()->text(0), "") << "no caption until one is typed";
    EXPECT_TRUE(QFileInfo::exists(root + "NEW1/listpop.dbf"));

    runner.expect("FolderPropertiesDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TFolderPropertiesDialog1&>(dialog);
        d.FolderNameEdit1->setText("../x");
        d.OkButton1Click();
        return d.result();
    });
    scripted.messages.expect(u8("Недопустимое имя папки: \"../x\""), ui::MsgResult::Ok);
    w->MakeFolderItem1Click();
    EXPECT_EQ(w->Tree()->topLevelItemCount(), 3);
    w.reset();
    const QList<Content> all = rows();
    ASSERT_EQ(all.size(), 4); // by type: G (MDS81-35, MDS81-36, NEW1), then M
    EXPECT_EQ(all[2].SUBDIR.trimmed(), "NEW1");
    EXPECT_EQ(all[2].TIP_NB.trimmed(), "G");
    // U is what the second entry of the combo box, index 1, is stored as.
    EXPECT_EQ(all[2].VID.trimmed(), "U");
    // From the root, "../x" would land beside it in the documents folder, so that is where a stray
    // directory is looked for.
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(root + "../x")));
}

// A new folder (its directory, the five tables, its row) and a properties
// change with any one write failed: false and the catalogue byte for byte.
TEST_F(FolderProperties, AFolderMadeOrChangedWithAnyWriteFailedLeavesTheCatalogueByteForByte)
{
    scripted.messages.onUnexpected = [](const QString&) {}; // the boxes of the failed runs
    auto w = window();
    // Set a second time because window() empties the handler on its way out.
    scripted.messages.onUnexpected = [](const QString&) {};
    const auto snapshot = [&] {
        testing_support::FileBytes files;
        for (const auto& [path, bytes] : testing_support::filesUnder(root).toStdMap())
            files[path] = bytes;
        return files;
    };
    const auto script = [this](const char* name) {
        runner.expect("FolderPropertiesDialog1", [name](QDialog& dialog) {
            auto& d = static_cast<TFolderPropertiesDialog1&>(dialog);
            // One script serves both halves of the test: a new folder gets the name, while for an
            // existing one the field is read-only and the empty name passed in is ignored.
            if (!d.FolderNameEdit1->isReadOnly())
                d.FolderNameEdit1->setText(QString::fromLatin1(name));
            d.MDS421CheckBox1->setChecked(true);
            d.RMCheckBox1->setChecked(true);
            d.OkButton1Click();
            return d.result();
        });
    };
    testing_support::failEachWrite(snapshot, [&] {
        // Queued inside the operation, since each repetition opens the dialog anew and one queued
        // answer serves one dialog.
        script("NEW2");
        w->MakeFolderItem1Click();
        return lastRun && QFileInfo::exists(root + "NEW2");
    });
    EXPECT_TRUE(QFileInfo::exists(root + "NEW2/koeff.dbf"));
    w->Tree()->setCurrentItem(w->Tree()->topLevelItem(0));
    testing_support::failEachWrite(snapshot, [&] {
        script("");
        w->FolderPropertiesItem1Click();
        return lastRun;
    });
}

// A folder that cannot be made: one box, its text first and the reason below.
TEST_F(FolderProperties, AFolderThatCannotBeMadeSaysSoInOneBoxWithTheReason)
{
    auto w = window();
    scripted.messages.onUnexpected = [](const QString&) {};
    const auto script = [this] {
        runner.expect("FolderPropertiesDialog1", [](QDialog& dialog) {
            auto& d = static_cast<TFolderPropertiesDialog1&>(dialog);
            d.FolderNameEdit1->setText("NEW3");
            d.OkButton1Click();
            return d.result();
        });
    };
    const QString heading = u8("Ошибка при создании папки!\n\n");
    const QString shablon = WMDSPopravkiTreeView::TemplateFolder(program) + "koeff.dbf";
    ASSERT_TRUE(QFile::rename(shablon, shablon + ".away"));
    // Boxes are collected over the whole test, so the count taken here lets mid(before) pick out
    // those of this click alone.
    qsizetype before = scripted.messages.texts().size();
    script();
    w->MakeFolderItem1Click();
    EXPECT_EQ(scripted.messages.texts().mid(before), QStringList{heading + u8("Не найден шаблон: ") + shablon + "!"});
    EXPECT_FALSE(QFileInfo::exists(root + "NEW3"));
    EXPECT_EQ(w->Tree()->topLevelItemCount(), 2);
    // The template must be back before the next part; otherwise each attempt would fail for want
    // of it and not because of the failed write.
    ASSERT_TRUE(QFile::rename(shablon + ".away", shablon));

    const auto snapshot = [&] {
        testing_support::FileBytes files;
        for (const auto& [path, bytes] : testing_support::filesUnder(root).toStdMap())
            files[path] = bytes;
        return files;
    };
    testing_support::failEachWrite(snapshot, [&] {
        before = scripted.messages.texts().size();
        script();
        w->MakeFolderItem1Click();
        const bool made = lastRun && QFileInfo::exists(root + "NEW3");
        const QStringList boxes = scripted.messages.texts().mid(before);
        if (made) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        } else {
            EXPECT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
            EXPECT_TRUE(boxes.value(0).startsWith(heading)) << boxes.value(0).toStdString();
            // The heading ends in two line breaks, which trimming removes when nothing follows: 28
            // characters shrink to 26. A trimmed text longer than 28 therefore has a reason after
            // the heading.
            EXPECT_GT(boxes.value(0).trimmed().size(), heading.size()) << "the reason";
        }
        return made;
    });
}

TEST_F(FolderProperties, TheEditorStoresTheFolderPropertiesAndRefusesADocumentOfAnotherType)
{
    {
        WMDSPopravkiTreeView model;
        QList<Content> list;
        ASSERT_TRUE(model.Open(root, program, "G", list));
        // Links the document to the type M folder before the editor is opened, so the clash below
        // comes from the stored catalogue and from another type than the folder being edited.
        model.SetFileName("MTSN", "mtsn.htm");
        model.Close();
    }
    auto w = window();
    w->Tree()->setCurrentItem(w->Tree()->topLevelItem(1)); // MDS81-36
    runner.expect("FolderPropertiesDialog1", [this](QDialog& dialog) {
        auto& d = static_cast<TFolderPropertiesDialog1&>(dialog);
        EXPECT_EQ(d.FolderNameEdit1->text(), "MDS81-36");
        EXPECT_TRUE(d.FolderNameEdit1->isReadOnly());
        // A folder of type M links mtsn.htm already.
        QFile file(docs + "/mtsn.htm");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // Queued from inside the running script because the file dialog opens on top of the
        // properties dialog, before that one has been answered.
        runner.expect("QFileDialog", [this](QDialog& f) {
            static_cast<QFileDialog&>(f).selectFile(docs + "/mtsn.htm");
            return int(QDialog::Accepted);
        });
        d.SelectFileButton1Click();
        scripted.messages.expect(
            u8("Документ \"mtsn.htm\" уже используется в папке \"МТСН 81-98 Поправки к сметным нормам\""),
            ui::MsgResult::Ok);
        d.OkButton1Click();
        // The refused dialog stays usable: the same one is corrected below by unlinking the
        // document, and the second OK decides the result returned.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        scripted.messages.expect(u8("Удалить привязку к документу?"), ui::MsgResult::Yes);
        d.DeleteFileNameButton1Click();
        d.MDS421CheckBox1->setChecked(true);
        d.BIMCheckBox1->setChecked(true);
        d.REGDATE_Edit1->setText("15.01.2023");
        d.REGNUM_Edit1->setText("42");
        d.OkButton1Click();
        return d.result();
    });
    w->FolderPropertiesItem1Click();
    w.reset();
    const QList<Content> all = rows();
    ASSERT_EQ(all.size(), 3);
    const Content& c = all[1];
    EXPECT_EQ(c.SUBDIR.trimmed(), "MDS81-36");
    EXPECT_EQ(c.FILENAME.trimmed(), "");
    EXPECT_TRUE(c.B_421_MDS);
    EXPECT_TRUE(c.BIM);
    EXPECT_FALSE(c.RIM);
    EXPECT_EQ(c.REGDATE.trimmed(), "20230115");
    EXPECT_EQ(c.REGNUM.trimmed(), "42");
    EXPECT_EQ(c.TIP_NB.trimmed(), "G");
    EXPECT_EQ(all[2].FILENAME.trimmed(), "mtsn.htm") << "the other folder keeps its document";
}

} // namespace
