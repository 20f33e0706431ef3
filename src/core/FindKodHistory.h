#pragma once
// The history of a code search box in the settings file: section per box and
// base kind, keys "FindKod_1" (newest) to "FindKod_20". The tool bar's code
// box, the word search and the resource chooser keep theirs here.

#include <QString>
#include <QStringList>

namespace FindKodHistory {

inline constexpr int kSize = 20;

// The list after recording `text` (equal items removed, the oldest dropped
// past 20, text first), all 20 keys written to the section.
QStringList SaveFindKodHistory(const QString& text, QStringList items, const QString& iniFile, const QString& section);
// The non-blank entries of the section, trimmed, newest first.
QStringList LoadFindKodHistory(const QString& iniFile, const QString& section);

} // namespace FindKodHistory
