/*
 * Shows where a contents node sits, either through the ShowOglavlLines callback, which takes
 * coloured lines, or as plain text in a rich edit box when no callback is set. The position card's
 * entry point chooses by the active book page: page 0 reads the node identifier from the positions
 * row, and another page asks the tree for the path of its selection.
 */
#include "contents/TForm1KnigaPath.h"

#include "contents/ContentsKeys.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TForm1Oglavl.h"
#include "contents/WKnigaID.h"
#include "ground/KnigaState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/dbf/Table.h"

#include <QStringList>

namespace {

constexpr unsigned kTabsBlack = 0x000000;
const QString kPages = QStringLiteral("KnigaPageControl1");
const QString kPathBox = QStringLiteral("OglavlRichEdit1");

} // namespace

void TForm1KnigaPath::ShowKnigaIDPath()
{
    TForm1& f = m_form;
    KnigaState& book = PartOf<KnigaState>(f);
    std::vector<KnigaState::stPathLine> lines;
    // Without an active tree the list stays empty and is still handed on, so a path left from an
    // earlier selection goes away.
    if (WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f))
        for (const WKnigaID::stOglavl& level : kniga->GetOglavlPath())
            lines.push_back({QStringLiteral("> ") + level.Caption, kniga->GetKindColor(level.Vid)});
    if (book.ShowOglavlLines) {
        book.ShowOglavlLines(lines);
        return;
    }
    QStringList text;
    for (const auto& line : lines)
        text.append(line.Text);
    m_view.setText(kPathBox, text.join(u'\n'));
}

void TForm1KnigaPath::ShowOglavlPath(const QByteArray& id)
{
    TForm1& f = m_form;
    KnigaState& kniga = PartOf<KnigaState>(f);
    // The sorting of collections plays no part in the path.
    const QString path = TForm1Oglavl(f, {}).GetOglavlPath(id);
    if (kniga.ShowOglavlLines)
        kniga.ShowOglavlLines({{path, kTabsBlack}});
    else
        m_view.setText(kPathBox, path);
}

void TForm1KnigaPath::ShowOglavlTab(dbf::Table& positions)
{
    if (m_view.activePage(kPages) != 0) {
        ShowKnigaIDPath();
        return;
    }
    // A table without DED leaves the tab as it is.
    if (const dbf::Field* ded = positions.FindField("DED"))
        ShowOglavlPath(kniga::chopBlanks(ded->AsString()));
}
