#include "reports/pricelists/CtBaseFrmVypusk.h"

#include "core/CcExc.h"
#include "reportengine/CtFrmParameters.h"

namespace {

const int kElementFontSizes[CtBaseFrmVypusk::ElementKinds] = {12, 11, 10, 9, 9, 9, 9, 9, 9, 9, 9};

} // namespace

CtBaseFrmVypusk::CtBaseFrmVypusk(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik)
    : CtBaseFormWord(feedback, outFile), Sbornik(sbornik), ResKind(sbornik.GetLetter())
{
}

void CtBaseFrmVypusk::SetParamKeys()
{
    CtBaseFormWord::SetParamKeys();
    for (int i = 0; i < ElementKinds; ++i) {
        const auto kind = static_cast<unsigned char>(i + 1);
        ElementKeys[i] =
            QStringLiteral("%1_").arg(i + 1, 2, 10, QLatin1Char('0')) + LocalSmetaCalculation::SbornikKindKeyName(kind);
        ElementCaptions[i] = LocalSmetaCalculation::SbornikKindCaption(kind);
    }
}

void CtBaseFrmVypusk::RegisterElementFonts()
{
    for (int i = 0; i < ElementKinds; ++i)
        Params.FontSizes().Set(ElementKeys[i],
                               CtFrmParamFont_Size(ElementKeys[i], ElementCaptions[i],
                                                   FontCut(false, false, false, kElementFontSizes[i]), i + 1));
}

bool CtBaseFrmVypusk::Run()
{
    InitFormInfo();
    if (!PrepareParams())
        return false;
    PrepareEstimate();
    ShowProgress();
    ApplyPageParams(MainPage, 1.0L);
    PrepareLinePages(MainPage);
    try {
        PrepareCollection(Sbornik);
    } catch (const CcExc_OutFormAbortedByCancel&) {
        HideProgress();
        return false;
    } catch (const CtFrmParam_Error&) {
        ShowParamError();
        HideProgress();
        return false;
    } catch (const CtFrmParam_NotFound&) {
        ShowParamError();
        HideProgress();
        return false;
    }
    ApplyPageParams(MainPage, 1.0L);
    return RunOutput(RtfWriter, OutFileName, MainPage, [this] {
        PrintTableHeader();
        PrintCollection(Sbornik);
    });
}
