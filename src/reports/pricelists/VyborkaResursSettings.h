#pragma once
// The settings of a resource selection, section [VyborkaResurs] of the
// settings file: read and written one key a call in the dialog's order,
// without an error box. A key that cannot be read keeps its default.

#include <QString>

struct VyborkaResursSettings {
    static constexpr int MaskLength = 10;

    // 0 the current collection, 1 all, 2 the chosen ones, 3 by categories.
    int VidDiapason = 0;
    // One character a category of unit-rate collections, "1" ticked.
    QString CheckedSbornikEdNorma = QString(MaskLength, u'0');
    // 0 open resources, 1 closed ones, 2 all.
    int OtkrZakrResurs = 2;
    bool CheckC1 = false;
    bool NotOutputH = true;
    bool UseUdelVes = false;
    QString UdelVes;
    bool UseOtklonCena = false;
    QString OtklonCena;
    bool NoPrintCxxx_9xxx = false;

    // A mask shorter than ten characters padded with "0"; a longer one kept.
    static QString NormalizedMask(const QString& mask);

    // defaultMask: the mask when the file holds none. VidDiapason other than
    // 0, 1, 3 reads as 2; OtkrZakrResurs other than 0, 1 as 2.
    void Read(const QString& iniFile, const QString& defaultMask);
    // UdelVes and OtklonCena written trimmed.
    void Write(const QString& iniFile) const;

    bool operator==(const VyborkaResursSettings&) const = default;
};
