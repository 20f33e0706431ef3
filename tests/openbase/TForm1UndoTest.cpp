/*
 * Checks that resetting undo removes the snapshot folder from disk and clears the undo flags, and
 * that a meaningless folder name deletes nothing. Each test fills the UndoState of the form's
 * CopyPasteState, calls ResetUndo, then looks at both disk and state.
 */
#include "openbase/TForm1Undo.h"

#include "ground/CopyPasteState.h"
#include "ground/StateParts.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using testing_support::TempDir;

namespace {

TEST(TForm1Undo, ResetDeletesTheSnapshotsAndClearsTheState)
{
    TempDir dir;
    TForm1Ptr form = MakeTForm1(dir.file("bin"));
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    copyPaste.UndoState.UndoRoot = dir.file("UNDO_NB");
    copyPaste.UndoState.UndoCurrent = "3";
    copyPaste.UndoState.UndoAvailable = copyPaste.UndoState.RedoAvailable = copyPaste.UndoState.UndoWalk = true;
    ASSERT_TRUE(testing_support::writeFile(dir.file("UNDO_NB/1/ZEN/o_poz.dbf"), "x"));
    ASSERT_TRUE(testing_support::writeFile(dir.file("UNDO_NB/undo.ini"), "x"));

    TForm1Undo(*form).ResetUndo();
    EXPECT_FALSE(QFileInfo::exists(dir.file("UNDO_NB")));
    EXPECT_FALSE(copyPaste.UndoState.UndoAvailable);
    EXPECT_FALSE(copyPaste.UndoState.RedoAvailable);
    EXPECT_FALSE(copyPaste.UndoState.UndoWalk);
    EXPECT_EQ(copyPaste.UndoState.UndoCurrent, "");
    // The root path survives the reset although the folder it names is gone.
    EXPECT_EQ(copyPaste.UndoState.UndoRoot, dir.file("UNDO_NB"));
}

TEST(TForm1Undo, EmptyOrZeroFolderTouchesNothing)
{
    TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("0/keep.txt"), "x"));
    // Makes the relative name "0" point at the folder that holds keep.txt; from elsewhere the test
    // would pass without proving anything.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const char* folder : {"", "0", " 0 "}) {
        TForm1Ptr form = MakeTForm1(dir.file("bin"));
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        copyPaste.UndoState.UndoRoot = QString::fromLatin1(folder);
        copyPaste.UndoState.UndoAvailable = true;
        TForm1Undo(*form).ResetUndo();
        EXPECT_FALSE(copyPaste.UndoState.UndoAvailable);
        EXPECT_TRUE(QFileInfo::exists(dir.file("0/keep.txt"))) << folder;
    }
    // Leaves the temporary folder before it is removed, since some systems refuse to delete the
    // current directory.
    QDir::setCurrent(QDir::tempPath());
}

} // namespace
