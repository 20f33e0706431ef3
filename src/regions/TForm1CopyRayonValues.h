#pragma once
// "Из другой НБ в текущий район текущей НБ...": the prices of a region of
// another installed base copied into the current region of the open base,
// position by position, for the price files ticked; the positions listed in
// an exclusion file keep theirs.
//
// The other base and the exclusion file are only read. A component's field is
// its stem + the region's RAYON, but C3_X and C4_X go by RAYON_X on each
// side (the reader's rule). A position the other file lacks is looked up once
// more with the "0" after the last "-" of its code dropped or added. The copy
// is one guard and one undo step.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

class TForm1;

class OpenBaseDialogPort;
class PricesDialogPort;
class PriceFieldsDialogPort;
class ViewDialogPort;

class TForm1CopyRayonValues {
public:
    static inline const QString kCaption = QStringLiteral("Из другой НБ в текущий район текущей НБ");
    static constexpr int kFilePlaces = 11;
    using FilePlaces = std::array<bool, kFilePlaces>; // the items of TCheckCenaDialog1

    explicit TForm1CopyRayonValues(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    // The 17 components copied, in order.
    static const QList<QByteArray>& Stems();
    // The field of a stem for a region, upper case.
    static QString StemField(QByteArrayView stem, const RegionState::sRayon& region);
    // The code of the second look-up: the "0" after the last "-" (searched
    // from the last-but-one character back) dropped, or a "0" put after a
    // "-" that is the last-but-one character; empty when there is none.
    static QString AlternativeKod(const QString& kod);

    // The display codes of an exclusion file (its field KOD, trimmed);
    // nullopt when it cannot be read (a box said why).
    static std::optional<QSet<QString>> ReadExclusionFile(const QString& path);

    // The copy into the current region, one guard and undo step: for each
    // ticked file the other base's file of the same kind. False when nothing
    // was written.
    bool CopyRayonValues(const MainWindowState::stInstall& other, const RegionState::sRayon& otherRayon,
                         const FilePlaces& files, const QSet<QString>& excluded);

    // The menu command.
    void CopyRayonValueToOthersNBItem1Click(OpenBaseDialogPort& bases, PricesDialogPort& regions, ViewDialogPort& files,
                                            PriceFieldsDialogPort& dialogs);

private:
    // One file; false when the other file could not be opened (skipped).
    bool copyFile(const QString& path, const QString& otherPath, const RegionState::sRayon& otherRayon,
                  const QSet<QString>& excluded, bool& wrote);

    TForm1& m_form;
    MainWindowState& m_state;
};
