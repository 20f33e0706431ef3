#pragma once
// The pairs of a resource code and a norm code that searches and checks
// collect (TForm1::FindLists): listed whole or the first pair of each
// resource, copied, saved as numbered lines and turned into a report tree.

#include "core/CcReportElement.h"
#include "ground/ChecksState.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace ProtocolList {

struct Pair {
    Pair(QString r, QString n, QString why = {}) : resurs(std::move(r)), norma(std::move(n)), reason(std::move(why)) {}
    QString resurs, norma;
    QString reason; // the check's protocol line (empty for a search)
};

// The pairs of a list in order; with `unique` only the first of each
// resource code (compared exactly).
std::vector<Pair> Fill(const std::vector<ChecksState::vFind>& items, bool unique);
// The filter item's caption and shortcut for the filter state.
QString FilterCaption(bool unique);
QString FilterShortcut(bool unique);

// A line of the saved file: the number and ":" padded to 5, two blanks, the
// codes padded to 30 (longer ones whole), separated by two blanks, "\n".
QString SaveLine(int number, const Pair& pair);
// Writes the lines in 1251; false (and `error` the box text) when the file
// cannot be created or written; the lines written before stay.
bool Save(const QString& path, const std::vector<Pair>& pairs, QString* error);
// The rows of the keyword search's results as a text file (1251, CR LF): the
// code, two blanks, the name; false (and `error` the box text) on a failure.
bool SaveResults(const QString& path, const QList<QPair<QString, QString>>& rows, QString* error);
// Every pair as resource code, tab, norm code and line feed.
QString CopyAllText(const std::vector<Pair>& pairs);
// The tree of a document of norms by resource: the root named after the first
// pair's resource, a child a pair with its norm. `name` gives a code's name.
void BuildReport(CcReportElement& root, const std::vector<Pair>& pairs,
                 const std::function<QString(const QString& code)>& name);

} // namespace ProtocolList
