#pragma once
// A process that only reads bases (the collection release program) opens
// every base read-only, writable or not: nothing of it is written, no
// upgrade, no copied dictionary, no packing on closing. Set before the
// first base is opened.

namespace OpenBaseMode {

void SetAlwaysReadOnly(bool on);
bool AlwaysReadOnly();

} // namespace OpenBaseMode
