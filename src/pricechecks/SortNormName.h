#pragma once
// The key by which the norms of a contents node are ordered by name: the
// lower-cased name without blanks, where a number counts by value (natural
// order of TSortCode) and the word in front of it decides its place among
// equal numbers: «до N», «не более N», «N», «не менее N», «свыше N».

#include "core/TSortCode.h"

#include <QString>

namespace SortNormName {

// The name key: every number followed by its marker ("!" after "до" or
// "менее", '"' after "не более", "#" bare, "$" after "не менее", "%" after
// "от", "свыше" or "более"); "не" before another word adds nothing.
QString MakeNameKey(const QString& name);

// The sort key of the norm numbered `running` (1, 2, ...) in its node: the
// name key, a blank and the number, in natural order with "," and "." as
// decimal separators. The number keeps equal names in code order.
TSortCode SortKey(const QString& name, int running);

} // namespace SortNormName
