#pragma once
// The source and reference bases with their regions that the commands of
// "Работа с НБ Ruvudoduv" chose last for a base, kept in that base folder's
// protocol_sootetal.ini: [Install2]/[Rayon2] the source, [InstallRuvudoduv]/
// [RayonRuvudoduv] the reference with UseNBRuvudoduv (default true). A
// missing key leaves its text empty.

#include "secondbase/SecondBase.h"

#include <QString>

struct SootBases {
    SecondBase source;
    SecondBase reference;
    bool useReference = true;

    static QString IniOf(const QString& baseFolder);
    static SootBases Read(const QString& baseFolder);
    void Write(const QString& baseFolder) const;

    // Why a choice cannot be taken, as the chooser's box says it, or empty:
    // the source is the current base in its current region, the reference
    // (when given) is the current base, or the current or the source folder
    // holds no base (ZEN\o_poz.dbf).
    static QString Refusal(const QString& currentFolder, const QString& currentRayon, const QString& sourceFolder,
                           const QString& sourceRayon, const QString* referenceFolder);
};
