#pragma once
// The range edits of the collection print options take resource codes typed
// on either keyboard layout: a typed character is upper-cased (Windows-1251's
// mapping, Cyrillic included), then a key of the Latin layout becomes the
// Cyrillic letter on the same key of the Russian layout (Q Й, C С, { Х, , б,
// > and . a full stop); every other character passes.

#include <QChar>

QChar RangeEditKey(QChar typed);
