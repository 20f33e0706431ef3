#pragma once
// TResIdImport: gives the resources of the open base's norms the
// identifiers (ID_RES) the same resources carry in the same norms of a
// source base: matched by code and consumption, then abstract resources by
// code, name and unit; an unmatched resource gets an identifier the source
// norm does not use, with a protocol line.
//
// May call: TNbResource, TDmBase.
//
// Invariants:
//  1. Bases whose ID_RES widths differ are refused before anything is
//     written.
//  2. One source identifier goes to one slot of a norm: a second slot that
//     matches it counts as unmatched.
//  3. Whatever ends a run, the log so far is saved (the caller's guard puts
//     the rows back on a failure).

#include "contentsjobs/TDmBase.h"

class TNbResource;
class TNbResourceSrc;

class TResIdImport : public TDmBase {
public:
    using TDmBase::TDmBase;
    void Run(TNbResourceSrc& source, TNbResource& target);
    // How many slots got another identifier in the last run.
    int Changed() const { return m_changed; }

private:
    int m_changed = 0;
};
