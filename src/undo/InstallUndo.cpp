#include "undo/InstallUndo.h"

#include "ground/Installation.h"
#include "undo/TForm1UndoSnapshots.h"

TForm1UndoSnapshots& InstallUndo(Installation& in)
{
    return in.provide<TForm1UndoSnapshots>(std::make_unique<TForm1UndoSnapshots>(in.form(), in.view()));
}
