/*
 * Builds the undo object on the installation's form and view; the by-value overload first wraps
 * its ports and has the installation keep them.
 */
#include "undo/InstallUndo.h"

#include "ground/Installation.h"
#include "undo/TForm1UndoSnapshots.h"

TForm1UndoSnapshots& InstallUndo(Installation& in, const HandedLater<UndoPorts>& ports)
{
    return in.provide<TForm1UndoSnapshots>(std::make_unique<TForm1UndoSnapshots>(in.form(), in.view(), ports));
}

TForm1UndoSnapshots& InstallUndo(Installation& in, UndoPorts ports)
{
    return InstallUndo(in, in.keep(std::make_unique<HandedLater<UndoPorts>>(ports)));
}
