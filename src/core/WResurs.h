#pragma once
// WResurs: the class of a resource or position code, from its first letter
// (Cyrillic, either case) and a few fixed code patterns. An empty code belongs
// to no class.

#include <QString>

class WResurs {
public:
    WResurs();

    QString Description;

    static bool IsTrud(const QString& code);     // з: labour
    static bool IsMaterial(const QString& code); // с: materials
    static bool IsMashina(const QString& code);  // х: machines and mechanisms
    static bool IsKodN(const QString& code);     // н
    static bool IsKodO(const QString& code);     // о
    static bool IsKodP(const QString& code);     // п
    static bool IsKodA(const QString& code);     // а
    static bool IsKodU(const QString& code);     // у
    static bool IsKodT(const QString& code);     // т
    // Begins with one of е ц у р э * к б т.
    static bool IsKodGroupE(const QString& code);
    // The four characters after the first read as a number from 1600 to 1699
    // (leading blanks and a sign allowed, reading stops at a non-digit).
    static bool IsKod1600(const QString& code);
    // Begins with а..я / А..Я (Ё and ё not included); case counts.
    static bool StartsWithLowerRus(const QString& code);
    static bool StartsWithUpperRus(const QString& code);
    // A material code ending in "-0000": a group heading of materials.
    static bool IsMaterialGroup(const QString& code);
    // In a base of type "G": a material code whose part after the first "-"
    // begins with "9" (a code without "-" never is).
    static bool IsGesnMaterial9(const QString& code, const QString& baseType);
};
