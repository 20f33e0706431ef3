#pragma once
// The ports the where-used commands use, handed to their install by the
// composition root.

class Navigator;
class Protocols;
class SbornikChooser;

struct WhereUsedPorts {
    Protocols& protocols;     // the enlarged-rate import's protocol
    Navigator& navigator;     // the go-to from the resource statistics, and the import's opening
    SbornikChooser& sborniki; // the import's opening of the base again
};
