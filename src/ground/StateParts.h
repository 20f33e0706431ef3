#pragma once
// The parts of the main window's state reached from a TForm1& without its
// definition. A unit that works on two parts includes their headers and this
// one, and is not rebuilt when another part, or the composition in TForm1.h,
// changes:
//
//     RegionState& regions = PartOf<RegionState>(form);
//
// Every part is one of: MainWindowState, KnigaState, SbornikState,
// PositionState, PositionRecords, EditingState, CopyPasteState, EditorState,
// CalcState, RegionState, IndexState, ChecksState, and the two members
// PortTable (TForm1::Ports) and TForm1Hooks (TForm1::Hooks).

#include <memory>

class QString;
class TForm1;

template <class Part> Part& PartOf(TForm1& form);
template <class Part> const Part& PartOf(const TForm1& form);

// A main-window state made where its definition is not included (tests,
// benchmarks).
struct TForm1Deleter {
    void operator()(TForm1* form) const;
};
using TForm1Ptr = std::unique_ptr<TForm1, TForm1Deleter>;
TForm1Ptr MakeTForm1(const QString& programFolder);

// Another region (or zone) became current (TForm1::RegionChanged).
void RegionChanged(TForm1& form);

// The one main window of the run (TForm1.h).
extern TForm1* Form1;
