/*
 * Lets the user edit the colours of the contents nodes on panels built from the kRows table.
 * SetColors copies the colours in, ChooseColor changes one at a time, and GetColors merges them
 * into a copy of the caller's set. The numbers in m_colors are the real state and the panel
 * palettes only display them; setPanelColor writes both, which keeps them in step. All three
 * arrays are indexed by kind, not by row.
 */
#include "contents/ui/TOglavlColorTableDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/DialogRunner.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using K = KnigaNodeColors;

// The kinds the dialog shows, in its order, with their buttons.
const struct {
    // Each kind may appear once: a second row would replace the first one's panel and button in
    // the arrays.
    K::Key kind;
    const char* button;
    const char16_t* caption;
} kRows[] = {
    {K::GroupSbornik, "GROUP_SBORNIK_BitBtn1", u"Группа сборников >>"},
    {K::Sbornik, "SBORNIK_BitBtn1", u"Сборник >>"},
    {K::Kniga, "KNIGABitBtn1", u"Книга >>"},
    {K::Volume, "VOLUME_BitBtn1", u"Том >>"},
    {K::Party, "PARTY_BitBtn1", u"Часть >>"},
    {K::Otdel, "OTDEL_BitBtn1", u"Отдел >>"},
    {K::Razdel, "RAZDEL_BitBtn1", u"Раздел >>"},
    {K::Podrazdel, "PODRAZDEL_BitBtn1", u"Подраздел >>"},
    {K::Group, "GROUP_BitBtn1", u"Группа >>"},
    {K::Podgroup, "PODGROUP_BitBtn1", u"Подгруппа >>"},
    {K::Table, "TABLE_BitBtn1", u"Таблица >>"},
    {K::None, "NONE_BitBtn1", u"Остальное >>"},
};

} // namespace

TOglavlColorTableDialog1::TOglavlColorTableDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("OglavlColorTableDialog1"));
    setWindowTitle(QStringLiteral("Цвета позиций в оглавлении"));

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& r : kRows) {
        auto* panel = new QFrame(group);
        // The panel's name is made from the kind's key by swapping the suffix, so a key "X_Color"
        // gives a panel "X_Panel1".
        panel->setObjectName(
            QString::fromLatin1(K::kKeys[size_t(r.kind)]).replace(QStringLiteral("_Color"), QStringLiteral("_Panel1")));
        panel->setFrameShape(QFrame::Box);
        // Without this the frame would not paint its own background, and the palette colour set by
        // setPanelColor would not show.
        panel->setAutoFillBackground(true);
        panel->setMinimumSize(120, 22);
        auto* button = ui::named(new QPushButton(QString::fromUtf16(r.caption), group), r.button);
        const K::Key kind = r.kind;
        connect(button, &QPushButton::clicked, this, [this, kind] { ChooseColor(kind); });
        grid->addWidget(panel, row, 0);
        grid->addWidget(button, row, 1);
        // Kinds without a row keep the null pointers the arrays start with; Panel, Button and
        // ChooseColor rely on that.
        m_panels[size_t(kind)] = panel;
        m_buttons[size_t(kind)] = button;
        ++row;
    }
    FontBoldCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Жирный цвет заголовков"), this), "FontBoldCheckBox1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(FontBoldCheckBox1);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    // HelpButton1 is null until the button row above has been made, so this connection has to
    // follow it.
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });
}

void TOglavlColorTableDialog1::SetColors(const KnigaNodeColors& colors)
{
    resize(width(), 596);
    for (const auto& r : kRows)
        setPanelColor(r.kind, colors.Color[size_t(r.kind)]);
    FontBoldCheckBox1->setChecked(colors.FontBold);
}

KnigaNodeColors TOglavlColorTableDialog1::GetColors(const KnigaNodeColors& from) const
{
    KnigaNodeColors c = from;
    for (const auto& r : kRows)
        c.Color[size_t(r.kind)] = m_colors[size_t(r.kind)];
    // This kind has no panel, so its colour follows the group of collections and the value from
    // the caller's set is dropped.
    c.Color[K::ActualGs] = c.Color[K::GroupSbornik];
    c.FontBold = FontBoldCheckBox1->isChecked();
    return c;
}

void TOglavlColorTableDialog1::ChooseColor(KnigaNodeColors::Key kind)
{
    // A kind without a row has no panel to paint, and setPanelColor would dereference null.
    if (!m_panels[size_t(kind)])
        return;
    QColorDialog ColorDialog1(ui::fromColorRef(m_colors[size_t(kind)]), this);
    ColorDialog1.setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1.setOption(QColorDialog::DontUseNativeDialog);
    if (ui::execDialog(ColorDialog1) == QDialog::Accepted)
        setPanelColor(kind, ui::toColorRef(ColorDialog1.currentColor()));
}

QFrame* TOglavlColorTableDialog1::Panel(KnigaNodeColors::Key kind) const
{
    return m_panels[size_t(kind)];
}

QPushButton* TOglavlColorTableDialog1::Button(KnigaNodeColors::Key kind) const
{
    return m_buttons[size_t(kind)];
}

// Returns the stored number, which is 0 before SetColors and for a kind without a row.
quint32 TOglavlColorTableDialog1::PanelColor(KnigaNodeColors::Key kind) const
{
    return m_colors[size_t(kind)];
}

// The kind must have a panel; both callers see to that, one by looping over kRows and the other by
// its null test.
void TOglavlColorTableDialog1::setPanelColor(KnigaNodeColors::Key kind, quint32 color)
{
    m_colors[size_t(kind)] = color;
    QPalette palette = m_panels[size_t(kind)]->palette();
    palette.setColor(QPalette::Window, ui::fromColorRef(color));
    m_panels[size_t(kind)]->setPalette(palette);
}

// Esc and F1 end here and are not passed on to QDialog; other keys are.
void TOglavlColorTableDialog1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
    else if (event->key() == Qt::Key_F1)
        HelpButton1Click();
    else
        QDialog::keyReleaseEvent(event);
}
