#pragma once
// The contents modification job as the contents book runs it: opened on the
// base and a temporary folder, given its options, run. Failures and the
// user's cancel come as exceptions with their message (ELocException,
// EAbort). The maintenance jobs supply the real one through
// KnigaState::MakeUpgradeContents; without it the command stays disabled.

#include <QString>

class UpgradeContentsJob {
public:
    struct Options {
        bool ReplaceContents = false;
        bool CreateSrcNorm = true;
        bool CreateAltNorm = true;
        bool ReplaceSbornikID = false;
        bool RemoveObsoleteContents = false; // of materials, machines and labour
        bool SubTypeNotZero = false;
    };
    virtual ~UpgradeContentsJob() = default;
    // Folders without their trailing separator.
    virtual void Open(const QString& baseFolder, const QString& tempFolder, const QString& baseType) = 0;
    virtual void SetOptions(const Options& options) = 0;
    // The protocol the job's remarks go to (written at the end of its run).
    virtual void SetLogFile(const QString& path) { (void)path; }
    virtual void Run() = 0;
};
