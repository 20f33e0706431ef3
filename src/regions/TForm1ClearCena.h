#pragma once
// Emptying prices of regions in the price files: every field of the groups of
// chosen current-price regions ("Очистить ценовые поля текущих цен..."), or
// chosen price components of any regions ("Очистить цены ресурсов...").
//
// A field's empty value is 0x11 over a character field's width; a numeric
// field becomes blank. A region's group is found by the tail "_R", "_X" or
// "_P" + its RAYON; C3_X, C4_X and C5_P that another region reads by the
// reader's rule stay. K2_R of the labour file is never emptied. Each command
// is one guard and one undo step named after its menu caption.

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/PriceFieldsDialogPort.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TForm1;
class MainWindowState;

class ViewDialogPort;

class TForm1ClearCena {
public:
    static inline const QString kTekCaption = QStringLiteral("Очистить ценовые поля текущих цен");
    static inline const QString kResursCaption = QStringLiteral("Очистить цены ресурсов");
    static constexpr int kFilePlaces = 11;
    using FilePlaces = std::array<bool, kFilePlaces>; // the items of TCheckCenaDialog1

    explicit TForm1ClearCena(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    struct RayonFields {
        QStringList cleared; // in the file's order
        QStringList kept;    // another region reads them
    };
    // The fields of a price file (`fields`, as named in it) that clearing
    // `region` empties; `labour` for z_poz_l.dbf. `regions` are the base's.
    static RayonFields RayonFieldsToClear(const QStringList& fields, bool labour, const RegionState::sRayon& region,
                                          const std::vector<RegionState::sRayon>& regions);
    // Empties the fields in every record of a price file, through a handle of
    // its own. Throws what the table layer throws: callers run it in a guard.
    static void ClearFields(const QString& path, const QStringList& fields);

    // The field of a component for `region` in a price file of `fields`;
    // empty when the file has none to empty.
    static QString ComponentField(PriceFieldsDialogPort::Component component, const QStringList& fields,
                                  const RegionState::sRayon& region, const QString& baseType);

    // The writes of the commands, one guard and undo step each. False when
    // nothing was written (a failure put everything back and a box said
    // why, or there was nothing to empty). `kept` gets the fields left.
    bool ClearTekCena(const FilePlaces& files, const QList<RegionState::sRayon>& regions, QStringList& kept);
    bool ClearCenaResurs(const PriceFieldsDialogPort::Components& components,
                         const QList<RegionState::sRayon>& regions);

    // The menu commands.
    void ClearAllTekCenaItem1Click(ViewDialogPort& files, PriceFieldsDialogPort& dialogs);
    void ClearCenaResursItem1Click(PriceFieldsDialogPort& dialogs);

private:
    TForm1& m_form;
    MainWindowState& m_state;
};
