#pragma once
// The root codes of a base's contents, shared by the contents book, the
// contents model, its jobs and the window of a node's positions.
//
// A root code is four OEM (866) bytes: a letter and a suffix. A main root ends
// in three bytes 0x11; a sub-root ends in DDD (items by annexes), FFF (items
// not in the contents) or RRR (additions and changes).

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <span>

namespace contents_roots {

inline constexpr char kRootSuffix[] = "\x11\x11\x11";

struct Root {
    const char* Code;  // four bytes
    int8_t Type;       // the type a node under it gets; 0 none
    const char* Types; // the collection types mapped to it, 0-terminated
    int8_t MainRoot;   // index of the main root of a sub-root the model knows; -1 none
};

// Every root code, main roots and their sub-roots, in their fixed order.
std::span<const Root> All();

// The eleven sub-roots the model knows, in their fixed order, and the default
// names of their groups in the same order (UTF-8).
std::span<const int> SubRoots();
std::span<const char* const> SubRootGroupNames();

// The letters (1251) of the old roots the model accepts and of the norm keys
// sorted as a class of their own.
inline constexpr char kListedLetters1251[] = "\xC5\xD6\xD3\xD0\xDD\xCA\xC1\xE5\xF6\xF3\xF0\xFD\xEA\xE1";
bool IsListedLetter1251(char ch);

// The main root code of a collection type: * for a type no root names.
QByteArray RootOfType(int type);

bool IsMainRoot(QByteArrayView code);
// The main root of one of the eleven sub-roots (the whole text); empty otherwise.
QByteArray MainRootOfSubRoot(QByteArrayView code);
// The sub-root the text begins with, of those the model knows; empty when none.
QByteArray SubRootPrefixOf(QByteArrayView text);

} // namespace contents_roots
