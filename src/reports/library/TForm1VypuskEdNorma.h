#pragma once
// The release of collections of unit rates through the report library:
// "Выпуск сборников единичных расценок..." (kind 0), "Выпуск ЭСН и ЕР
// (расширенная форма)..." (1), "НЦКР" (2) and "КСЦ" (3). VypuskEdNorma asks
// the parameters (TVypuskEdNormaDialog1) and the regions, RunVypuskEdNorma
// reads the open base through a reader of its own (the window's records and
// region are left alone) and releases the documents.
//
// May call: the tree builders (reports/library/tree), the bridge, the
// base reader (secondbase), the region list (regions/model).

#include "contents/WKnigaIDSelection.h"
#include "ground/RegionState.h"
#include "reports/library/ReportAction.h"
#include "reports/library/tree/VypuskTree.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class RayonsPricingPort;
class TForm1;
class TForm1View;

// The contents choice of an release, kept between releases.
struct VypuskOglavlChoice {
    bool chosen = false;
    QByteArray id; // the contents identifier (OEM, as stored)
    std::vector<WKnigaIDSelection::RV> nodes;
    QString caption, hint;
};

class VypuskEdNormaDialogPort {
public:
    virtual ~VypuskEdNormaDialogPort() = default;
    // TVypuskEdNormaDialog1 preset with `choice` and the base; true on OK,
    // with every key of its section written and `choice` the dialog's.
    virtual bool runVypuskEdNormaDialog(VypuskOglavlChoice& choice, int kind) = 0;
    // TSelectRayonsDialog1 over the base's regions (current-price ones only
    // when asked); true when accepted, `chosen` what was ticked.
    virtual bool runSelectRayonsDialog(const QString& baseFolder, bool currentPriceOnly,
                                       std::vector<RegionState::sRayon>& chosen) = 0;
};

namespace vypusk_messages {
inline const QString kMoreThanOne = QStringLiteral("Выбрано больше 1-го района!");
inline const QString kMoreThanTwo = QStringLiteral("Выбрано больше 2-х районов!");
inline const QString kDone = QStringLiteral("Выпуск сборников закончен.");
inline const QString kVypuskFailed = QStringLiteral("Ошибка при выпуске формы");
inline const QString kVypuskCaption = QStringLiteral("Kalmora");
// After "РТМ" and "Метрополитен": how many documents went out, and where.
inline QString documentsWritten(int count, const QString& folder)
{
    return QStringLiteral("Выпущено документов: %1.\nПапка: %2").arg(count).arg(folder);
}
} // namespace vypusk_messages

// The region rules of an release. Go: `chosen` is the release's list (base-price
// regions first; kinds 4 and 5 the base-price region in front); Again: show
// `message` and ask again; End: the command ends.
enum class RayonCheck { Go, Again, End };
RayonCheck CheckVypuskRayons(int kind, bool accepted, std::vector<RegionState::sRayon>& chosen,
                             const std::vector<RegionState::sRayon>& baseList, QString& message);

// The caption of an release's progress window: its menu text.
QString VypuskCaption(int kind);
// The date the prices of a release are on: the base's BaseCostDate; for
// "НЦКР" and "КСЦ" of a base without one, the periods of the chosen regions
// (PERIOD_W, each once, in their order).
QString VypuskPriceDate(const QString& baseCostDate, const std::vector<RegionState::sRayon>& regions, int kind);

// On the book page "Книга (вариант 2)": its selected node becomes `last`
// (the node collapsed, the tree hidden meanwhile); false elsewhere.
bool TakeBookChoice(TForm1& form, TForm1View& view, VypuskOglavlChoice& last);
// One region of the list: the same RAYON, RAYON_X and POYAS.
bool SameVypuskRayon(const RegionState::sRayon& a, const RegionState::sRayon& b);
// The base-price region of a region, as the window's region list holds it:
// itself for a base-price region, the first region of the list when its
// base is not listed.
RegionState::sRayon VypuskBaseRayon(TForm1& form, const RegionState::sRayon& region);
// The codes of a filter file (field KOD, 866), trimmed; none, after a box,
// when it does not read.
std::optional<QSet<QString>> ReadVypuskFilterFile(const QString& path);

class TForm1VypuskEdNorma {
public:
    // pricing gives the totals of a КСЦ in each region; without it none.
    TForm1VypuskEdNorma(TForm1& form, TForm1View& view, ReportActionHost& host, RayonsPricingPort* pricing);

    // The command; `last` the contents choice kept from the previous release.
    void VypuskEdNorma(int kind, VypuskEdNormaDialogPort& dialogs, VypuskOglavlChoice& last);
    // The run over the chosen regions and nodes, in a progress window whose
    // cancel ends it between positions (the document it was building is not
    // released): false when the base's tables do not open, a document did not go
    // out or the run was cancelled.
    bool RunVypuskEdNorma(const std::vector<RegionState::sRayon>& regions,
                          const std::vector<WKnigaIDSelection::RV>& nodes, const reporttree::VypuskEdNormaParams& p,
                          int kind, const QByteArray& oglavId);

private:
    TForm1& m_form;
    TForm1View& m_view;
    ReportActionHost& m_host;
    RayonsPricingPort* m_pricing;
};
