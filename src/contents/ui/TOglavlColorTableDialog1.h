#pragma once
// "Цвета позиций в оглавлении": a colour panel and a button for each kind of
// contents node, and whether headings are bold. A kind's button opens the
// colour dialog on its panel's colour.

#include "contents/KnigaNodeColors.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QPushButton;

class TOglavlColorTableDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TOglavlColorTableDialog1(QWidget* owner = nullptr);

    void SetColors(const KnigaNodeColors& colors);
    // The chosen colours; kind B takes the colour of kind U, the colours
    // the dialog does not show stay as `from` has them.
    KnigaNodeColors GetColors(const KnigaNodeColors& from) const;

    // The colour dialog on the kind's panel; the panel takes the colour
    // when the user confirms it.
    void ChooseColor(KnigaNodeColors::Key kind);
    void HelpButton1Click() {}

    // The panel of a keyed kind; null for a kind the dialog does not show.
    QFrame* Panel(KnigaNodeColors::Key kind) const;
    QPushButton* Button(KnigaNodeColors::Key kind) const;
    quint32 PanelColor(KnigaNodeColors::Key kind) const;

    QCheckBox* FontBoldCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void setPanelColor(KnigaNodeColors::Key kind, quint32 color);

    std::array<QFrame*, KnigaNodeColors::KeyCount> m_panels{};
    std::array<QPushButton*, KnigaNodeColors::KeyCount> m_buttons{};
    std::array<quint32, KnigaNodeColors::KeyCount> m_colors{};
};
