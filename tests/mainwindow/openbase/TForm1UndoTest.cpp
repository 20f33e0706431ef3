/*
 * Checks that resetting the undo state deletes the snapshot folder with its contents and clears
 * the flags and the snapshot name but keeps the folder path, and that an empty or zero path
 * deletes nothing.
 */
#include "mainwindow/openbase/TForm1Undo.h"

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
    form.UndoState = {true, true, dir.file("UNDO_NB"), "3", true};
    ASSERT_TRUE(testing_support::writeFile(dir.file("UNDO_NB/1/ZEN/o_poz.dbf"), "x"));
    ASSERT_TRUE(testing_support::writeFile(dir.file("UNDO_NB/undo.ini"), "x"));

    TForm1Undo(form).ResetUndo();
    EXPECT_FALSE(QFileInfo::exists(dir.file("UNDO_NB")));
    EXPECT_FALSE(form.UndoState.Flag1);
    EXPECT_FALSE(form.UndoState.Flag2);
    EXPECT_FALSE(form.UndoState.Flag3);
    EXPECT_EQ(form.UndoState.Snapshot, "");
    EXPECT_EQ(form.UndoState.Folder, dir.file("UNDO_NB"));
}

TEST(TForm1Undo, EmptyOrZeroFolderTouchesNothing)
{
    TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("0/keep.txt"), "x"));
    // A relative "0" now points at the folder holding keep.txt; from another directory the check
    // that the file survives would prove nothing.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const char* folder : {"", "0", " 0 "}) {
        TForm1 form(dir.file("bin"));
        form.UndoState.Folder = QString::fromLatin1(folder);
        form.UndoState.Flag1 = true;
        TForm1Undo(form).ResetUndo();
        EXPECT_FALSE(form.UndoState.Flag1);
        EXPECT_TRUE(QFileInfo::exists(dir.file("0/keep.txt"))) << folder;
    }
    // The current directory belongs to the whole process, so it is moved out of the temporary
    // folder before later tests run.
    QDir::setCurrent(QDir::tempPath());
}

} // namespace
