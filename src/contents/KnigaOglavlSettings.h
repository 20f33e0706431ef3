#pragma once
// Settings of the contents commands of book variant 2 in the program's
// settings file, read and written one key a call: the book filter
// ("KnigaFilterSettings"), the find ("FindInOglavlenieDialog"), the contents
// modification ("ModifOglavDialog1") and the sort by code ("SortNodeByCode").

#include "contents/WKnigaID.h"

#include <QString>

class TCommonDLL;

// The book filter's fourteen settings, in the order they are written.
struct KnigaFilterSettings {
    bool ClassGruzaEnabled = false;
    bool ClassGruza1 = false, ClassGruza2 = false, ClassGruza3 = false, ClassGruza4 = false;
    bool ClassGruzaPusto = false;
    bool TransportCalcEnabled = false;
    QString KTR;
    bool MassaBruttoEnabled = false;
    int MaskaMassaBrutto = 1; // 1 "Есть масса брутто", else "Нет массы брутто"
    bool VersionEnabled = false;
    QString Version;
    bool ResPredstavitel = false;
    QString KodResPredstavitel;

    // A missing key keeps its default.
    static KnigaFilterSettings Read(const QString& iniFile);
    // Every key, in order; MaskaMassaBrutto as 1 or 0.
    void Write(const QString& iniFile) const;

    // The tree's filter: each typed edition packed as RED stores it
    // (redWidth: RED's width, 0 when the positions have no RED: no edition
    // then), the representative code as REP_KOD_TR stores it (the group off
    // when the price table has no such field).
    WKnigaID::PosFilter MakePosFilter(const TCommonDLL* dll, int redWidth, bool hasRepKod) const;
};

// The find in the contents: the scope letter (' ' the whole contents) and the
// text, in section "FindInOglavlenieDialog" unless another is named.
struct FindInOglavlenieSettings {
    char VidNode = ' ';
    QString Context;
    static FindInOglavlenieSettings Read(const QString& iniFile, const QString& section = {});
    void Write(const QString& iniFile, const QString& section = {}) const;
    // The scope list's index of a letter (0 for one not in the list) and back.
    static int IndexOfVid(char letter);
    static char VidOfIndex(int index);
    static QStringList ScopeItems();
};

// The options of the contents modification; the first only for a base of
// sub-type "0" (neither read nor written otherwise).
struct ModifOglavSettings {
    bool ReplaceContents = false;
    bool CreateSrcNorm = true;
    bool CreateAltNorm = true;
    bool ReplaceSbornikID = false;
    static ModifOglavSettings Read(const QString& iniFile, const QString& subType);
    void Write(const QString& iniFile, const QString& subType) const;
};

// The choice of nodes of the sort by code.
struct SortNodeByCodeSettings {
    bool AllNodes = false;
    bool SelNodes = true;
    bool AllChildren = false;
    static SortNodeByCodeSettings Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};
