/*
 * Turns a position into its trimmed display name and passes it to the viewer, either whole or as
 * search words stored in the ini file. Both searches test the viewer and its base number 1 before
 * they look up the name.
 */
#include "pricechecks/NameSearchInViewer.h"

#include "basefiles/TForm1Lookups.h"
#include "contents/WAddSlovaInContext.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "menus/ViewerWindows.h"

QString NameSearchInViewer::NameOf(const std::optional<PositionKey>& position) const
{
    // A key with a blank TIP counts as no position.
    if (!position || position->tip.trimmed().isEmpty())
        return {};
    QByteArray kei;
    bool found = false;
    return TForm1Lookups(m_form).GetPositionNaim(position->Position(), kei, found).trimmed();
}

bool NameSearchInViewer::FindFullName(const std::optional<PositionKey>& position)
{
    if (!m_viewer || !m_viewer->IsNBOpen(1))
        return false;
    const QString name = NameOf(position);
    if (name.isEmpty())
        return false;
    m_viewer->FindSameName(1, name);
    return true;
}

bool NameSearchInViewer::AddSlovaToContext(int n, const std::optional<PositionKey>& position)
{
    if (!m_viewer || !m_viewer->IsNBOpen(1))
        return false;
    const QString name = NameOf(position);
    if (name.isEmpty())
        return false;
    const QStringList words = WAddSlovaInContext().AddWords(n, name);
    WIniFile ini;
    const QString& file = PartOf<MainWindowState>(m_form).IniFileName;
    // All five fields are written: value() gives an empty string past the end of the list, so
    // words from an earlier search do not remain.
    for (int k = 1; k <= 5; ++k)
        ini.WriteString(file, QStringLiteral("FindWordsDialog2_1"), QStringLiteral("Edit%1").arg(k),
                        words.value(k - 1));
    m_viewer->FindButton1Click(1);
    return true;
}
