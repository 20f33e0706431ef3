#pragma once
// The prices of a listed source resource (a row of protocol_soot_res.dbf)
// taken over into a resource of the open base found for it, in the window's
// current region, and, when asked, the pair recorded in sootetal.dbf (DA_NET
// "*", STATUS "H", KV_ the coefficient), so the next list leaves it out.
//
// Units that match through EIex.dbf and names equal up to case, blanks,
// commas and full stops and Latin look-alikes need no confirmation; any
// other pair goes to `ask`, which may change the coefficient (above 0) that
// scales both source prices. With the pair asked for and either code already
// in the file, nothing is written, the warning says why and the answer is
// false. Otherwise the prices and the pair are one undo step named by the
// caption, and the list row goes (the list is a work file, outside it).
//
// May call: the table engine, WNormBase over the source (read only), the
// region price writers and transport's split, the message service.

#include "correspondence/PriceTransfer.h"
#include "domain/PositionKey.h"
#include "secondbase/SecondBase.h"

#include <QString>

#include <functional>
#include <optional>

class TForm1;

class SootResTakeover {
public:
    explicit SootResTakeover(TForm1& form) : m_form(form) {}

    static const QString kAddCaption; // "Заменить цены и добавить в файл соответствия"
    static const QString kNoAddCaption; // "Заменить цены без добавления в файл соответствия"
    static const QString kPairExists; // "Данный ресурс уже существует в файле соответствия!"

    struct Target {
        QString kod; // its first letter decides the kind of price written
        PositionKey key;
        QString unit, naim;
        long double price = 0; // shown only
    };
    // The open base's position of the key as a target: its printable code,
    // name, unit and price in the window's region, read without moving the
    // window's current position; nullopt when the base does not hold it.
    static std::optional<Target> TargetOf(TForm1& form, const PositionKey& key);
    // True when the command ran to its end: prices written and the list row
    // removed. False, with nothing changed: the source key is not in the
    // source base, there is no sootetal.dbf or it does not open, `ask`
    // declined or left no coefficient above 0, or (add) the pair is there.
    bool Run(const SecondBase& source, const PositionKey& sourceKey, const Target& target, bool add,
             const QString& userName, const std::function<bool(PriceTransfer::Pair&)>& ask);

private:
    TForm1& m_form;
};
