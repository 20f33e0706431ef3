#include "undo/InstallUndo.h"

#include "ground/Installation.h"
#include "openbase/Navigator.h"
#include "undo/TForm1UndoSnapshots.h"

TForm1UndoSnapshots& InstallUndo(Installation& in)
{
    // The ports its commands cannot work without.
    in.require<Navigator>();
    return in.provide<TForm1UndoSnapshots>(std::make_unique<TForm1UndoSnapshots>(in.form(), in.view()));
}
