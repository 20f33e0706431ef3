#pragma once
// The dialogs of the two-base comparison. The Qt dialogs implement it in ui/;
// tests script it.

#include "comparison/CompareSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

class ImportDialogPort;
struct ZamenaDialogParams;
struct stSborniki;
class PricesDialogPort;
struct SecondBase;

class ComparisonDialogPort {
public:
    virtual ~ComparisonDialogPort() = default;

    // "Выбор НБ" for one second base beside the open base and its current
    // region, `second` preselected: true on "Принять" with the chosen base
    // and region.
    virtual bool chooseSecondBase(SecondBase& second) = 0;
    // TCompareParametersResursTwoNBDialog1 filled from `settings`: true on
    // "Принять" with them read back. hasAltSrc: the positions table has
    // ALT_NORM and SRC_NORM; baseFolder: the version chooser's.
    virtual bool runParameters(CompareSettings& settings, bool hasAltSrc, const QString& baseFolder) = 0;
    // The chooser of the open base's correspondence tables.
    virtual ImportDialogPort& sootDialogs() = 0;
    // The file-open dialog with several files allowed (only for the protocol
    // report): the chosen files in the dialog's order, none when cancelled.
    virtual QStringList chooseProtocolFiles() { return {}; }
    // The base chooser captioned "Выбор прошлой редакции нормативной базы":
    // 1 with the window's installation record filled, else nothing chosen.
    virtual int choosePreviousEdition() { return -1; }
    // The region chooser over the base then in the installation record.
    virtual PricesDialogPort* regionDialogs() { return nullptr; }
    // TCheckListBoxDialog1 captioned `caption` with `items` ticked as
    // `ticks`: true on OK with the ticks read back.
    virtual bool runCheckList(const QString& caption, const QStringList& items, std::vector<bool>& ticks)
    {
        (void)caption;
        (void)items;
        (void)ticks;
        return false;
    }
    // TPrintTableZamenaResursDialog1 set up by `params` over the open base
    // (it keeps its choices in params.section): true on "Принять" with the
    // chosen collections.
    virtual bool runZamenaDialog(const ZamenaDialogParams& params, std::vector<stSborniki>& chosen)
    {
        (void)params;
        (void)chosen;
        return false;
    }
    // TCompareNameResursDialog1 with `set`: true on "Принять" with it read back.
    virtual bool runNameOptions(CleaningSet& set)
    {
        (void)set;
        return false;
    }
};
