#pragma once
// "Сделать ресурс прочим..." and "Прочие ресурсы..." of the resource grid of
// an enlarged norm: selected materials leave the resource part for the norm's
// other resources (UKRUP\prochie.dbf), or chosen other resources come back,
// and the consumption of "Н11" is recomputed so that the norm costs the same.
//
// Invariants:
//  1. Nothing is written unless the norm's resource part holds "Н11" and the
//     calculation gave the new percentage; the codes are split and the
//     already-other ones warned about before the percentage is computed, so
//     it counts exactly the resources that move.
//  2. One write guard and one undo step a command, named by its menu text:
//     the resource part, prochie.dbf, the history and "Н11" all or nothing.
//  3. ChangeCount rises once, and only when the command wrote.

#include "attributes/TProchieResurs.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class EditingDialogPort;
class NormaPricing;
class TForm1;
class TForm1View;

class TForm1ProchieResurs {
public:
    static const QString kProchieCaption;   // the menu text of MakeResursProchieItem1
    static const QString kCenaObrazCaption; // the undo step of the price-forming command

    // pricing gives the new percentage of "Н11" and the equipment mark.
    TForm1ProchieResurs(TForm1& form, TForm1View& view, NormaPricing& pricing)
        : m_form(form), m_view(view), m_pricing(pricing)
    {
    }

    // The selected rows of the resource grid made other.
    void MakeResursProchieItem1Click();
    // The norm's other resources shown; those chosen made price-forming.
    void ProchieResursItem1Click(EditingDialogPort& dialogs);
    // The chosen resources back in the resource part of the current norm;
    // true when it wrote.
    bool MakeResursCenaObraz(const std::vector<TProchieResurs::stResurs>& chosen);

    // The record of a resource becoming other of the norm: its code with an
    // upper-case letter, the texts of the grid, the base prices (of the
    // base-price region when the current region has one; an absent price
    // "-1"), determinant and equipment mark.
    TProchieResurs::stResurs ProchieRecord(const PositionKey& norm, const QString& kod, const QString& naim,
                                           const QString& rash, const QString& edIzm);
    // The unit code KEI of the position's main row (O_POZ_Table2 on
    // TSTPR_IND, its tag put back); empty when missing.
    QByteArray GetKeiPoz(const PositionKey& key) const;

private:
    // The norm of the current row of O_POZ_Table: TIP as stored, the rest of 3 bytes.
    PositionKey CurrentNorm() const;
    // The parts of "Н11" for the base kind (TABL and POZ blank-padded to 3)
    // when the norm holds it; else the refusal shown and nothing.
    std::optional<PositionKey> NormH11(const PositionKey& norm, const QString& normKod);
    // A code split for the base kind; the parser's warning when it cannot be.
    std::optional<PositionKey> SplitResurs(const QString& kod) const;

    TForm1& m_form;
    TForm1View& m_view;
    NormaPricing& m_pricing;
};
