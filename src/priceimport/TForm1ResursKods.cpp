/*
 * Gets new resource codes from the user through two dialogs in turn: the first gives the code
 * start and block size, the second the codes themselves. The block size goes through the settings
 * file, so the next run begins with the last accepted one.
 */
#include "priceimport/TForm1ResursKods.h"

#include "priceimport/PriceImportDialogPort.h"

#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

namespace {

const QString kRangeSection = QStringLiteral("GetKodResursForDiapasonDialog");
const QString kKey = QStringLiteral("LastBlockSymbolCount");

} // namespace

int TForm1ResursKods::GenerateResursKods(QString& kod, int n, const std::vector<stTSTP>& taken,
                                         std::vector<stTSTP>& result)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString ini = state.GetIniFileName();
    int blockSize = 4;
    WIniFile().ReadInteger(ini, kRangeSection, kKey, blockSize);
    QString start = kod;
    if (!m_port.runKodMaskDialog(start, blockSize))
        return 0;
    // From here the caller's kod is changed, even to an empty string; a cancelled mask dialog
    // leaves it as it was.
    kod = start.trimmed();
    WIniFile().WriteInteger(ini, kRangeSection, kKey, blockSize);
    if (kod.isEmpty())
        return 0;
    std::vector<stTSTP> kods;
    const size_t before = result.size();
    if (m_port.runEmkostiDialog(kod, taken, n, blockSize, kods)) {
        const TForm1KodNormativa codes(m_form);
        for (size_t i = 0; i < kods.size() && int(i) < n; ++i) {
            stTSTP code = kods[i];
            if (code.showKod.isEmpty())
                code.showKod = codes.MakeKodNormativa({code.TIP, code.SBOR, code.TABL, code.POZ});
            result.push_back(std::move(code));
        }
    }
    // result may already hold codes from before, so only the growth is counted.
    return int(result.size() - before);
}
