#pragma once
// The main window with every subsystem installed over a generated demo base
// G, its dialogs driven through the modal runner: the user's identity, the
// base, the region and the collection chosen as the wizard asks. openDemo()
// is the whole opening as a person does it at the first start.

#include "app/CompositionRoot.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "openbase/ui/TUserNameDialog1.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/grid/ui/GridView.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"
#include "tools/BaseGenerator.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace testing_support {

// The user-name dialog of the first start, answered with a name and an address.
inline void expectUserAccepted(ScopedScriptedWidgets& ui)
{
    ui.dialogs.expect("TUserNameDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TUserNameDialog1&>(d);
        dialog.UsernameEdit1->setText("Тестов");
        dialog.EmailEdit1->setText("t@example.org");
        dialog.OkButton1->click();
        return dialog.result();
    });
}

// The collection chooser of a fresh program folder shows the book of the
// base: its categories, the first collection of the first category selected,
// and chosen.
inline int chooseFirstCollection(QDialog& d)
{
    auto& dialog = static_cast<TSelectSbornikDialog1&>(d);
    const QAbstractItemModel& book = *dialog.KnigaTreeView1->model();
    EXPECT_GT(book.rowCount(), 0);
    EXPECT_EQ(book.index(0, 0).data().toString(), "Строительные работы");
    const QModelIndex first = book.index(0, 0, book.index(0, 0));
    EXPECT_EQ(dialog.KnigaTreeView1->currentIndex(), first) << "no collection was chosen before";
    EXPECT_TRUE(dialog.NextButton1->isEnabled());
    dialog.KnigaTreeView1->setCurrentIndex(first);
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 1);
    EXPECT_EQ(d.windowTitle(), "Выбор сборника");
    return dialog.result();
}

class OpenBaseWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path();
        options.kind = 'G';
        options.installRoot = root;
        options.baseName = QStringLiteral("Демо ГЭСН");
        ui::SilentFeedback feedback;
        base = testing_support::generateBaseOnce(options, feedback).baseFolder;
        basegen::writeTemplates(root + "/bin");
        program = std::make_unique<testing_support::TestProgramFolder>(root + "/bin", false);
        window = std::make_unique<TForm1Window>(root + "/bin");
        InstallSubsystems(*window);
        state().ProgramFileName = program->programName;
        ASSERT_TRUE(window->Construct());
        ASSERT_TRUE(window->FormCreate());
    }

    void TearDown() override
    {
        window.reset();
        StoredPath::clearDriveMap();
        TCommonDLL::SetProgramDir(QString());
    }

    void acceptUser() { expectUserAccepted(ui); }
    void chooseBase(const QString& name)
    {
        ui.dialogs.expect("TSelectNormBase1", [name](QDialog& d) {
            auto& dialog = static_cast<TSelectNormBase1&>(d);
            dialog.FindEdit1->setText(name);
            dialog.FindNB(false);
            EXPECT_EQ(dialog.CellText(dialog.CurrentRow(), 0), name);
            EXPECT_EQ(dialog.CellText(dialog.CurrentRow(), 1), "ГЭСН 2001");
            dialog.NextButton1->click();
            return dialog.result();
        });
    }
    void chooseRayon(int row, const char* button = "next")
    {
        ui.dialogs.expect("TSelectRayonDialog1", [row, button](QDialog& d) {
            auto& dialog = static_cast<TSelectRayonDialog1&>(d);
            dialog.SetCurrentRow(row < 0 ? dialog.RowCount() + row : row);
            if (QByteArray(button) == "cancel")
                dialog.CancelButton1->click();
            else
                dialog.NextButton1->click();
            return dialog.result();
        });
    }
    void chooseSbornik()
    {
        ui.dialogs.expect("TSelectSbornikDialog1", [](QDialog& d) { return chooseFirstCollection(d); });
    }
    // The identity given, the base "Демо ГЭСН", its first region and first
    // collection chosen; the window shown (a view lays out, and so reads,
    // only what it shows).
    void openDemo()
    {
        acceptUser();
        chooseBase("Демо ГЭСН");
        chooseRayon(0);
        chooseSbornik();
        emit window->activated();
        ASSERT_TRUE(state().O_POZ_Table.Active());
        window->show();
        QCoreApplication::processEvents();
    }
    // The same as a person finds it: the window shown and active first, its
    // activation running the wizard.
    void openDemoShown()
    {
        acceptUser();
        chooseBase("Демо ГЭСН");
        chooseRayon(0);
        chooseSbornik();
        ASSERT_TRUE(showActive(*window));
        QTRY_VERIFY(state().O_POZ_Table.Active());
    }
    // Book variant 2, the contents tree, made the active page.
    void showContentsTree()
    {
        window->KnigaPageControl1->setCurrentWidget(window->KnigaIDTabSheet1);
        QCoreApplication::processEvents();
    }
    QString caption(const QString& region) const { return state().ProgramTitle + ": \"Демо ГЭСН\".  Район: " + region; }

    TempDir dir;
    basegen::Options options;
    QString root, base;
    ScopedScriptedWidgets ui;
    std::unique_ptr<testing_support::TestProgramFolder> program;
    MainWindowState& state() const { return PartOf<MainWindowState>(window->form()); }

    std::unique_ptr<TForm1Window> window;
};

} // namespace testing_support
