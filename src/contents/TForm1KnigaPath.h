#pragma once
// The contents path line of the main window: the path of the tree's
// selection one line a level (variant 2), of a node on one line (variant 1),
// and the contents tab of the position card showing the path of the shown
// variant. Lines go to TForm1::ShowOglavlLines when the window set it, else
// to OglavlRichEdit1 as text.

#include <QByteArray>

namespace dbf {
class Table;
}
class TForm1;
class TForm1View;

class TForm1KnigaPath {
public:
    TForm1KnigaPath(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    void ShowKnigaIDPath();
    void ShowOglavlPath(const QByteArray& id);
    void ShowOglavlTab(dbf::Table& positions);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
