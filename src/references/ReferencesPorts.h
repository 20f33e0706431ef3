#pragma once
// The ports the reference books use, handed to their install by the
// composition root.

class Navigator;
class Protocols;

struct ReferencesPorts {
    Navigator& navigator; // the extended book's go-to of a norm
    Protocols& protocols; // the extended book's statistics and checks
};
