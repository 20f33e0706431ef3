#pragma once
// The parameters the adjustments editor shares with its driver: the folders of
// the open base and of the installation, the base's kind letter, and the
// lists of accruals, units and determinants the frames offer. One block a
// process (GetAdjustGlobalParametrs); each opening of the editor sets the
// folders and the kind again, the lists keep what the driver last put there.

#include "adjustments/Adjustment.h"

#include <map>
#include <vector>

namespace BasAdjust {

class TAdjustGlobalParametrs {
public:
    const Str::CStr& GetPathToPopravki() const { return mPathToPopravki; }
    const Str::CStr& GetPathToNB() const { return mPathToNB; }
    const Str::CStr& GetPathToShablon() const { return mPathToShablon; }
    const Str::CStr& GetPathToCopy() const { return mPathToCopy; }
    const Str::CStr& GetPathToSMD() const { return mPathToSMD; }
    const Str::CStr& GetPathToSMR() const { return mPathToSMR; }
    const Str::CStr& GetPathExtra() const { return mPathExtra; }
    const Str::CStr& GetPathToGlobal() const { return mPathToGlobal; }
    char GetTypeNB() const { return mTypeNB; }
    const std::map<int, TNach>& GetNach() const { return mNach; }
    const std::vector<TEI>& GetEI() const { return mEI; }
    const std::vector<TOpred>& GetOpred() const { return mOpred; }
    bool GetAddRecord() const { return mAddRecord; }

    void SetPathToPopravki(const Str::CStr& path) { mPathToPopravki = path; }
    void SetPathToNB(const Str::CStr& path) { mPathToNB = path; }
    void SetPathToShablon(const Str::CStr& path) { mPathToShablon = path; }
    void SetPathToCopy(const Str::CStr& path) { mPathToCopy = path; }
    void SetPathToSMD(const Str::CStr& path) { mPathToSMD = path; }
    void SetPathExtra(const Str::CStr& path) { mPathExtra = path; }
    void SetPathToGlobal(const Str::CStr& path) { mPathToGlobal = path; }
    void SetPathToSMR(const Str::CStr& path) { mPathToSMR = path; }
    // The kind letter, then the table of global parameters of the kind under
    // the dictionaries folder ("4": h00_loc, "G": h00_gesn, else h00_mtsn).
    // Throws std::runtime_error, the letter already taken, when no
    // dictionaries folder is set.
    void SetTypeNB(char kind);
    void SetNach(const std::map<int, TNach>& nach) { mNach = nach; }
    void SetEI(const std::vector<TEI>& units) { mEI = units; }
    void SetOpred(const std::vector<TOpred>& opred) { mOpred = opred; }
    void SetAddRecord(bool on) { mAddRecord = on; }

private:
    Str::CStr mPathToPopravki;
    Str::CStr mPathToNB;
    Str::CStr mPathToShablon;
    Str::CStr mPathToCopy;
    Str::CStr mPathToSMD;
    Str::CStr mPathExtra;
    Str::CStr mPathToGlobal;
    Str::CStr mPathToSMR;
    char mTypeNB = 'G';
    std::map<int, TNach> mNach;
    std::vector<TEI> mEI;
    std::vector<TOpred> mOpred;
    bool mAddRecord = false;
};

// The block of the process, made at the first call.
TAdjustGlobalParametrs& GetAdjustGlobalParametrs();

} // namespace BasAdjust
