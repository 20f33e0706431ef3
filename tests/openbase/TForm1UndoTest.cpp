#include "openbase/TForm1Undo.h"

#include "ground/TForm1.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using testing_support::TempDir;

namespace {

TEST(TForm1Undo, ResetDeletesTheSnapshotsAndClearsTheState)
{
    TempDir dir;
    TForm1 form(dir.file("bin"));
    form.UndoState.UndoRoot = dir.file("UNDO_NB");
    form.UndoState.UndoCurrent = "3";
    form.UndoState.UndoAvailable = form.UndoState.RedoAvailable = form.UndoState.UndoWalk = true;
    ASSERT_TRUE(testing_support::writeFile(dir.file("UNDO_NB/1/ZEN/o_poz.dbf"), "x"));
    ASSERT_TRUE(testing_support::writeFile(dir.file("UNDO_NB/undo.ini"), "x"));

    TForm1Undo(form).ResetUndo();
    EXPECT_FALSE(QFileInfo::exists(dir.file("UNDO_NB")));
    EXPECT_FALSE(form.UndoState.UndoAvailable);
    EXPECT_FALSE(form.UndoState.RedoAvailable);
    EXPECT_FALSE(form.UndoState.UndoWalk);
    EXPECT_EQ(form.UndoState.UndoCurrent, "");
    EXPECT_EQ(form.UndoState.UndoRoot, dir.file("UNDO_NB"));
}

TEST(TForm1Undo, EmptyOrZeroFolderTouchesNothing)
{
    TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("0/keep.txt"), "x"));
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const char* folder : {"", "0", " 0 "}) {
        TForm1 form(dir.file("bin"));
        form.UndoState.UndoRoot = QString::fromLatin1(folder);
        form.UndoState.UndoAvailable = true;
        TForm1Undo(form).ResetUndo();
        EXPECT_FALSE(form.UndoState.UndoAvailable);
        EXPECT_TRUE(QFileInfo::exists(dir.file("0/keep.txt"))) << folder;
    }
    QDir::setCurrent(QDir::tempPath());
}

} // namespace
