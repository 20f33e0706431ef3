#pragma once
// Listed source resources copied into the open base as request positions
// ("Добавить ресурс в НБ как заявочный"): each key the source base still
// holds is copied (WNormBase::GetCopyNorma) and handed to `paste`, which
// inserts it and tells the key it was inserted under (the source's own, or
// one the user typed); that position's base row then gets STATUS "З" and the
// list row goes. The status is written to the row found by the inserted key,
// never to a row some cursor happens to stand on.
//
// One undo step: the pasted positions and their status. A key the source
// no longer holds, or a paste refused or cancelled, leaves its list row and
// the base as they were. The source base is only read.
//
// May call: the table engine, WNormBase over the source, the paste given.

#include "domain/PositionKey.h"
#include "ground/CopyPasteState.h"
#include "secondbase/SecondBase.h"

#include <QList>
#include <QString>

#include <functional>

class TForm1;

class SootResRequest {
public:
    explicit SootResRequest(TForm1& form) : m_form(form) {}

    static const QString kCaption; // "Добавить ресурс в НБ как заявочный"

    using Paste = std::function<bool(const CopyPasteState::stCopyNorma& copy, PositionKey& inserted)>;
    // The keys inserted and marked, in the order given.
    QList<PositionKey> Add(const SecondBase& source, const QList<PositionKey>& keys, const Paste& paste);
    // The open base has a base row of the key (a paste without a question
    // would write over it).
    static bool Holds(TForm1& form, const PositionKey& key);

private:
    TForm1& m_form;
};
