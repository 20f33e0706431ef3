/*
 * Walks the norms of the target and, for each one also found in the source, loads the source norm
 * and transfers its identifiers. Both readers must already be open.
 */
#include "tabletools/TResIdImport.h"

#include "platform/base/Exceptions.h"
#include "tabletools/TNbResource.h"

void TResIdImport::Run(TNbResourceSrc& source, TNbResource& target)
{
    m_changed = 0;
    ClearLog();
    // Checked before the first write, so a mismatch leaves the target unchanged.
    if (source.IdFieldWidth() != target.IdFieldWidth())
        throw EBaseLocExcept(QStringLiteral("Ширина поля ID_RES в НБ-источнике (%1) не совпадает с текущей НБ (%2). "
                                            "Замена ID ресурсов не возможна.")
                                 .arg(source.IdFieldWidth())
                                 .arg(target.IdFieldWidth()));
    const auto forward = [this](TDmBase&, const QString& prefix, const QString& text) { Log(prefix, text); };
    source.OnLog = forward;
    target.OnLog = forward;
    try {
        for (bool more = target.FirstNorm(); more; more = target.NextNorm()) {
            // A cancel takes effect between norms, never inside one; the log is still saved.
            if (m_feedback.isCanceled())
                break;
            if (!source.FindNorm(target.NormKey()))
                continue;
            source.LoadNorm();
            m_changed += target.TransferIds(source);
        }
    } catch (...) {
        // The handlers capture this object, so both exits detach them from the readers, which may
        // outlive it.
        source.OnLog = nullptr;
        target.OnLog = nullptr;
        SaveLog();
        throw;
    }
    source.OnLog = nullptr;
    target.OnLog = nullptr;
    SaveLog();
}
