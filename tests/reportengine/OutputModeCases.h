/*
 * Lists sequences of OutputPage calls with the rows each must produce, as plain data that a test
 * can run in a loop. The calls of a case run in order on one output, because what a call writes
 * depends on the pages held and on the line left by the calls before it. Each case starts with
 * nothing held and no line written. Text that is still held when the calls end does not appear in
 * the expected rows.
 */
#pragma once
// The modes of OutputPage as a table: the calls, each a page of one row, and
// the rows that reach the file (its cell 0 text, "~" for a line page, "~k"
// when that line keeps with the next).

#include <QStringList>

#include <vector>

struct OutputModeCall {
    const char* text; // a page of one row with this text; nullptr: DropHeldPages
    // Mode 0 writes the first held page, the second, then this one. Modes 1 and 3 hold the page as
    // the first or second, replacing what was there. Mode 2 adds to the first held page, mode 4 to
    // the second; with nothing to join, they write at once. For mode 4 a filled first page is
    // enough to start the second.
    int mode;
    // Asks for a line before the page. It is left out where a line already precedes: A with a line
    // after and B with one before give A, "~", B.
    bool before;
    // Asks for a line after the page. With a held page the line is held too, and is dropped with
    // it.
    bool after;
    bool keepAfter = false;
};

struct OutputModeCase {
    const char* what;
    // Order matters: H in mode 1 followed by A in mode 0 gives H, A, while H alone gives nothing.
    std::vector<OutputModeCall> calls;
    QStringList written;
};

// Being inline with a local static, the table exists once however many sources include it, and is
// built at the first call.
inline const std::vector<OutputModeCase>& outputModeCases()
{
    // Traced for the replaced heading: A writes "A" and "~"; S1 asks for a line but one precedes;
    // S2 replaces S1 and again follows the written line; B comes after S2, which ends without a
    // line, so "~" goes between them.
    static const std::vector<OutputModeCase> cases = {
        {"after-line and before-line give one line", {{"A", 0, false, true}, {"B", 0, true, false}}, {"A", "~", "B"}},
        {"a before-line at the start", {{"A", 0, true, false}}, {"~", "A"}},
        {"after-line with keep", {{"A", 0, false, true, true}}, {"A", "~k"}},
        {"held, then written before the next", {{"H", 1, false, false}, {"A", 0, false, false}}, {"H", "A"}},
        {"held and dropped", {{"H", 1, false, false}, {nullptr, 0, false, false}, {"A", 0, false, false}}, {"A"}},
        {"held alone never reaches the file", {{"H", 1, true, true}}, {}},
        {"a second hold replaces the first",
         {{"H1", 1, false, false}, {"H2", 1, false, false}, {"A", 0, false, false}},
         {"H2", "A"}},
        {"the first held page before the second",
         {{"S", 3, false, false}, {"H", 1, false, false}, {"A", 0, false, false}},
         {"H", "S", "A"}},
        {"mode 2 with an empty first held page writes at once; the second stays",
         {{"S", 3, false, false}, {"B", 2, false, false}},
         {"B"}},
        {"... and is written before the next mode 0",
         {{"S", 3, false, false}, {"B", 2, false, false}, {"A", 0, false, false}},
         {"B", "S", "A"}},
        {"mode 2 adds to a held first page",
         {{"H", 1, false, false}, {"B", 2, false, false}, {"A", 0, false, false}},
         {"H", "B", "A"}},
        {"mode 4 adds to the second when the first holds rows",
         {{"H", 1, false, false}, {"B", 4, false, false}, {"A", 0, false, false}},
         {"H", "B", "A"}},
        {"mode 4 with nothing held writes at once", {{"B", 4, false, false}}, {"B"}},
        {"mode 4 adds to a held second page",
         {{"S", 3, false, false}, {"B", 4, false, false}, {nullptr, 0, false, false}, {"A", 0, false, false}},
         {"A"}},
        {"a held after-line stops the next before-line",
         {{"H", 1, false, true}, {"A", 0, true, false}},
         {"H", "~", "A"}},
        {"a written after-line stops a held before-line",
         {{"A", 0, false, true}, {"H", 1, true, false}, {"C", 0, false, false}},
         {"A", "~", "H", "C"}},
        {"a held line keeps with the next", {{"H", 1, false, true, true}, {"A", 0, false, false}}, {"H", "~k", "A"}},
        {"a hold clears the line flag",
         {{"A", 0, false, true}, {"H", 1, false, false}, {"C", 0, true, false}},
         {"A", "~", "H", "~", "C"}},
        // The line state is that of what will precede the next rows, not of
        // a held page that was replaced or dropped.
        {"a replaced heading leaves one line after a written after-line",
         {{"A", 0, false, true}, {"S1", 3, true, false}, {"S2", 3, true, false}, {"B", 0, true, false}},
         {"A", "~", "S2", "~", "B"}},
        {"a replaced first held page the same",
         {{"A", 0, false, true}, {"H1", 1, true, false}, {"H2", 1, true, false}, {"B", 0, false, false}},
         {"A", "~", "H2", "B"}},
        {"a dropped heading leaves the written after-line in force",
         {{"A", 0, false, true}, {"S", 3, true, false}, {nullptr, 0, false, false}, {"B", 0, true, false}},
         {"A", "~", "B"}},
        {"a dropped held line is no line",
         {{"A", 0, false, false}, {"H", 1, false, true}, {nullptr, 0, false, false}, {"B", 0, true, false}},
         {"A", "~", "B"}},
        {"a heading held after a held page follows that page's line",
         {{"H", 1, false, true}, {"S", 3, true, false}, {"B", 0, false, false}},
         {"H", "~", "S", "B"}},
    };
    return cases;
}
