#pragma once
// The prices of the materials of the current region from price ratios of
// other regions: the release price from the estimate/release ratio of the
// base-price region, the estimate price from the release prices' ratio, and
// the estimate price from a reference region. Each walks the main rows of
// the materials, reads through the one region reader and writes only the
// price it computed (the other keeps its bytes); a row without a price row
// is not written.

#include "basefiles/TForm1Normativ.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class CalculationDialogPort;
class TForm1;
class MainWindowState;

namespace ui {
class Feedback;
}

class TForm1CalcCenaMaterial {
public:
    static inline const QString kCaption2ByBase =
        QStringLiteral("Отпускную цену материалов по соотношению сметная/отпускная в базовом уровне...");
    static inline const QString kCaption1ByCena2 =
        QStringLiteral("Сметную цену материалов по соотношению отпускная (тек.)/отпускная (баз.)");
    static inline const QString kCaption1ByEtal =
        QStringLiteral("Сметную цену материалов по соотношению сметных цен в базовом уровне...");
    static inline const QString kProgressText = QStringLiteral("Расчет цен. Ждите...");

    explicit TForm1CalcCenaMaterial(TForm1& form)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_regions(PartOf<RegionState>(form))
    {
    }

    // The passes: the number of positions written. The base region is a
    // list index. They write in the caller's guard; a cancel in the feedback
    // stops between positions.
    int CalcCena2ByBaseRatio(int baseIndex, bool overwrite, ui::Feedback& feedback);
    int CalcCena1ByCena2Ratio(int baseIndex, bool overwrite, ui::Feedback& feedback);
    int CalcCena1ByEtalRayon(const RegionState::sRayon& etal, bool overwrite, ui::Feedback& feedback);

    // The menu commands: ask, run the pass as one command and report. -1
    // when the user declined or the writes were put back, else the count.
    int CalcCena2ForMaterialItem1Click();
    int CalcCena1ForMaterialItem2Click();
    // The reference region is chosen in the calculation's dialog.
    int CalcCena1ForMaterialItem1Click(CalculationDialogPort& dialogs);

    // The main rows of the material positions (keys as stored); false
    // when the positions table cannot be opened (a box said why).
    bool MaterialKeys(std::vector<PositionKey>& keys) const;

    // C1 and C2 of a position in each region of a set, the row sought once
    // (0 and 0 where it has no price row).
    using Cena = std::array<long double, 2>;
    class PriceReads {
    public:
        PriceReads(TForm1& form, std::vector<RegionState::sRayon> regions);
        const std::vector<Cena>& Read(const PositionKey& key);

    private:
        std::vector<RegionState::sRayon> m_regions;
        PositionRecords::stNormativRead m_read;
        TForm1Normativ m_reader;
        std::vector<Cena> m_out;
    };

    // Walks the materials with the progress in `feedback`: `each` reads and
    // writes one position (true when written); stops on cancel. The count
    // written.
    int Walk(ui::Feedback& feedback, const std::function<bool(const PositionKey&)>& each);

    // Runs `pass` as the command `caption` with the progress window: the
    // count, or -1 when the writes were put back. ChangeCount rises once
    // when something was written.
    int RunPass(const QString& caption, const std::function<int(ui::Feedback&)>& pass);
    // A region's trimmed name in double quotes, as the questions show it.
    static QString QuotedName(const QString& name);
    // The closing box of a pass.
    static void ShowCount(const QString& what, int count);

private:
    // The price `target` (0 C1, 1 C2) := the other price of the current
    // region x target/other of the base region (ratio 1 without the other),
    // rounded to cents.
    int pairRatio(int baseIndex, bool overwrite, ui::Feedback& feedback, size_t target);
    int ratioCommand(bool release);
    TForm1& m_form;
    MainWindowState& m_state;
    RegionState& m_regions;
};
