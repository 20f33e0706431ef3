#pragma once
// What the releases against a previous edition or a second base share: the
// edition and its region chosen by the user, the two read-only readers, the
// release date of the root and the handing of a tree to the report library.
//
// 1. EditionPair opens the open base in the window's current region first,
//    then the other base in its own region; when either fails (its box said
//    why) nothing stays open. The other closes before the open base. Both
//    number their brief rows' texts alike (WNormBase::ShareBriefTexts).
// 2. ChoosePreviousEdition puts the window's base and region records back
//    on every way out (prices::SelectOtherBaseRayon).
//
// May call: secondbase's WNormBase, the region chooser of regions/model, the
// name switches of section CompareNameResursDialog, the ReportLibrary handed in.

#include "contents/NameCompare.h"
#include "core/CcReportElement.h"
#include "secondbase/SecondBase.h"
#include "secondbase/WNormBase.h"

#include <QString>

#include <functional>
#include <memory>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;

// A previous edition in one of its regions, and how names are compared.
struct PreviousEdition {
    QString pathNB, tipNB, pathDop; // the previous edition
    QString rayon, rayonX, poyas;   // its region
    NameCompareOptions names;       // the six name switches
};

class EditionPair {
public:
    explicit EditionPair(TForm1& form);

    bool Open(const QString& pathNB, const QString& tipNB, const QString& pathDop, const QString& rayon,
              const QString& rayonX, const QString& poyas);
    bool Open(const PreviousEdition& other);
    bool Open(const SecondBase& other);
    // Open, then the contents and positions tables of both: false when one is missing.
    bool OpenWithContents(const PreviousEdition& other);

    WNormBase mine;
    WNormBase other;
    // Set by OpenWithContents.
    dbf::Table* myContents = nullptr;
    dbf::Table* otherContents = nullptr;
    dbf::Table* myPositions = nullptr;
    dbf::Table* otherPositions = nullptr;

private:
    TForm1& m_form;
};

// The previous edition and its region ("Назад" brings the base chooser
// again) into `into`; false when the user ended it.
bool ChoosePreviousEdition(TForm1& form, ComparisonDialogPort& dialogs, PreviousEdition& into);

// The six name switches of section CompareNameResursDialog through the
// port's dialog, written back on "Принять"; false when cancelled.
bool AskNames(TForm1& form, ComparisonDialogPort& dialogs, NameCompareOptions& names);

// `Rayon_Date`: BaseCostDate of [Version] in the open base's nb.ini, empty without it.
void SetRayonDate(TForm1& form, CcReportElement& root);

// The tree handed to the report library with `templateName`: false when it
// fails ("Ошибка при выпуске формы").
bool HandToReportLibrary(TForm1& form, ReportLibrary& library, const CcReportElement& root,
                         const QString& templateName);

// The tree `build` makes under the busy cursor, then handed over as above;
// false when it makes none.
bool ReleaseToReportLibrary(TForm1& form, ReportLibrary& library,
                            const std::function<std::unique_ptr<CcReportElement>()>& build,
                            const QString& templateName);
