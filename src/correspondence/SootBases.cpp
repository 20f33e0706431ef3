/*
 * Loads and saves the bases last chosen for a base folder, and tells why a choice must be refused.
 * Read and Write use the same section and key names, so a renamed key has to change for both at
 * once. Refusal works on the passed folder and region texts alone, so it also serves choices that
 * come from elsewhere.
 */
#include "correspondence/SootBases.h"

#include "core/WIniFile.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"

#include <QFileInfo>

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

QString SootBases::Refusal(const QString& currentFolder, const QString& currentRayon, const QString& sourceFolder,
                           const QString& sourceRayon, const QString* referenceFolder)
{
    // The separator is added only when the folder lacks one, so "D:\Base" and "D:\Base\" lead to
    // the same ZEN\o_poz.dbf. An empty folder is turned down before any path is built from it.
    const auto holdsBase = [](const QString& folder) {
        if (folder.isEmpty() || !QFileInfo(StoredPath::resolve(folder)).isDir())
            return false;
        const bool ends = folder.endsWith(u'\\') || folder.endsWith(u'/');
        return QFileInfo::exists(
            StoredPath::resolve(folder + (ends ? QString() : QStringLiteral("\\")) + QStringLiteral("ZEN\\o_poz.dbf")));
    };
    // Folder and region must both match here, so another region of the current base can be a
    // source; the reference below is refused on its folder alone.
    if (currentFolder == sourceFolder && currentRayon == sourceRayon)
        return QStringLiteral("Внимание! Текушая и исходная НБ совпадают!");
    if (referenceFolder && currentFolder == *referenceFolder)
        return QStringLiteral("Внимание! Текушая НБ и НБ Ruvudoduv совпадают!");
    // The current folder is tested first, so it is the one named when both are unusable.
    for (const QString& folder : {currentFolder, sourceFolder})
        if (!holdsBase(folder))
            return QStringLiteral("Путь ") + folder + QStringLiteral(" не найден!");
    return {};
}
