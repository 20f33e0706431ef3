/*
 * Answers the export's dialogs from queues that a test fills beforehand. Each call first records
 * what it was given, then takes the front answer off its queue. An exhausted queue is no failure:
 * it yields a default-built choice, or a folder selection that counts as cancelled.
 */
#pragma once
// The export's dialogs answered from queues: what to unload and the folder,
// every question recorded.

#include "export/CcExport.h"
#include "export/ExportDialogPort.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace testing_support {

struct ScriptedExportDialogs final : ImpEx::ExportDialogPort {
    ImpEx::ExportChoice ChooseWhat(const QString& showCode, const NCommon::CcBaza&, const NCommon::CcCommon&,
                                   const QList<ImpEx::TIP_NAIM>&) override
    {
        shownCodes.append(showCode);
        if (choices.empty())
            return {};
        ImpEx::ExportChoice c = choices.front();
        choices.pop_front();
        return c;
    }
    bool SelectFolder(const QString& prompt, QString& folder) override
    {
        prompts.append(prompt);
        // Taken before folder is overwritten, so this is the path the caller proposed. On a
        // refusal folder keeps that path.
        startFolders.append(folder);
        if (folders.empty())
            return false;
        const QString answer = folders.front();
        folders.pop_front();
        if (answer.isEmpty())
            return false; // Cancel
        folder = answer;
        return true;
    }
    std::deque<ImpEx::ExportChoice> choices;
    std::deque<QString> folders; // an empty entry cancels
    QStringList shownCodes, prompts, startFolders;
};

} // namespace testing_support
