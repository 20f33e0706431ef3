#include "correspondence/SootBases.h"

#include "core/WIniFile.h"
#include "platform/base/NativePath.h"

namespace {

const QString kSource = QStringLiteral("Install2"), kSourceRayon = QStringLiteral("Rayon2");
const QString kReference = QStringLiteral("InstallRuvudoduv"), kReferenceRayon = QStringLiteral("RayonRuvudoduv");
const QString kUse = QStringLiteral("UseNBRuvudoduv");

} // namespace

QString SootBases::IniOf(const QString& baseFolder)
{
    return NativePath::fromNative(baseFolder).file(u"protocol_sootetal.ini").str();
}

SootBases SootBases::Read(const QString& baseFolder)
{
    const QString ini = IniOf(baseFolder);
    SootBases b;
    b.source = SecondBase::Read(ini, kSource, kSourceRayon);
    b.reference = SecondBase::Read(ini, kReference, kReferenceRayon);
    WIniFile().ReadBool(ini, kReference, kUse, b.useReference);
    return b;
}

void SootBases::Write(const QString& baseFolder) const
{
    const QString ini = IniOf(baseFolder);
    source.Write(ini, kSource, kSourceRayon);
    reference.Write(ini, kReference, kReferenceRayon);
    WIniFile().WriteBool(ini, kReference, kUse, useReference);
}
